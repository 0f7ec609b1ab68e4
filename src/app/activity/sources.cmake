# Activity record, closing and creation: the activity service, the creation form; added to the app library.
target_sources(app PRIVATE
  activity/ActivityRules.cpp activity/ZActivityControl.cpp activity/ZActivityControlStore.cpp
  activity/ActivityPendingClosings.cpp activity/ActivityScreens.cpp
)
