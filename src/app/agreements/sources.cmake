# Special agreements: the dashboard of a point of sale's agreements, its pages and tabs, the condition
# details and the earlier agreements screen; added to the app library.
target_sources(app PRIVATE
  agreements/AgreementRules.cpp
)
