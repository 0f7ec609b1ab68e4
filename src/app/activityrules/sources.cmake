# The activity service's pure rules, shared by the activity screens and the agenda.
target_sources(app PRIVATE activityrules/ActivityRules.cpp)
