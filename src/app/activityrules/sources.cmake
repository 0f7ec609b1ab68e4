# The activity service's pure rules, shared by the activity screens and the agenda, and the partner check they share.
target_sources(app PRIVATE activityrules/ActivityRules.cpp activityrules/PartnerHead.cpp)
