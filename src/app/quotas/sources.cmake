# The quota of a marketing action and its controller, shared by the actions, the activity forms and the agenda.
target_sources(app PRIVATE quotas/ZCuota.cpp quotas/ZControlCupo.cpp)
