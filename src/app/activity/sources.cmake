# Activity record, closing and creation: the activity service, the creation form; added to the app library.
target_sources(app PRIVATE
  activity/ZActivityControl.cpp activity/ZActivityControlStore.cpp
  activity/ActivityPendingClosings.cpp activity/ActivityArea.cpp activity/CreationRules.cpp
  activity/ActivityBars.cpp activity/CategoryTables.cpp activity/ZObjectiveSelector.cpp activity/ActivityCreationData.cpp activity/ZCreacionActividad.cpp
  activity/ZCreacionActividadScreen.cpp activity/ActivityClosing.cpp activity/ActivityCommentWriter.cpp activity/ActivityHeader.cpp activity/ActivityDetailModel.cpp
  activity/ActivityDetailStore.cpp activity/ZActivityDetail.cpp
)
# The survey, quota and result form.
target_sources(app PRIVATE activity/ActivitySurvey.cpp activity/ActivityQuota.cpp activity/ActivityFormRules.cpp
  activity/ActivityFormStore.cpp activity/ZResultContainer.cpp activity/ZActivityForm.cpp activity/ZACDPopOverContain.cpp activity/ZActivityRoot.cpp)
