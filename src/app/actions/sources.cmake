# Marketing actions: the follow-up of a confirmed action; added to the app library.
target_sources(app PRIVATE
  actions/ActionReplayRules.cpp
)
