# Activity record, closing and creation: the activity service, the creation form; added to the app library.
target_sources(app PRIVATE
  activity/ActivityRules.cpp activity/ZActivityControl.cpp activity/ZActivityControlStore.cpp
  activity/ActivityPendingClosings.cpp activity/ActivityArea.cpp activity/CreationRules.cpp
  activity/ActivityBars.cpp activity/ZObjectiveSelector.cpp activity/ZCreacionActividad.cpp
  activity/ZCreacionActividadScreen.cpp activity/ActivityClosing.cpp activity/ActivityCommentWriter.cpp activity/ActivityHeader.cpp activity/ZActivityDetail.cpp
)
# The survey, quota and result-form sources compile on their own, so that the other areas' unity units stay as
# they were.
set(activity_own_units activity/ActivitySurvey.cpp activity/ActivityQuota.cpp activity/ActivityFormRules.cpp
  activity/ZResultContainer.cpp activity/ZActivityForm.cpp activity/ZACDPopOverContain.cpp activity/ZActivityRoot.cpp)
target_sources(app PRIVATE ${activity_own_units})
set_source_files_properties(${activity_own_units} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
