# Synchronization control: error capture, prompt rules, listeners, the callback handler, the
# controller with its package operations, and the synchronization parameters.
target_sources(app PRIVATE
  sync/SyncPromptRules.cpp sync/ZCapturaErrores.cpp sync/ZSyncListener.cpp
  sync/VersionNumber.cpp sync/CallBackHandler.cpp sync/CallBackHandlerPackages.cpp sync/CallBackHandlerReplay.cpp
  sync/ZPk.cpp sync/ZSyncController.cpp sync/ZSyncControllerPackages.cpp sync/ZSyncControllerRuns.cpp
  sync/ZSyncControllerPending.cpp sync/ZSyncControllerGroups.cpp sync/ZSyncControllerClosing.cpp
  sync/DatabaseSyncPackages.cpp sync/DatabaseSyncProfiles.cpp
  sync/ZSyncParameter.cpp
  sync/CMKTErrorReportStore.cpp
  sync/CallBackHandlerActivities.cpp
  sync/RefusedChanges.cpp sync/RefusalNaming.cpp sync/RefusalNotice.cpp
  sync/PendingSender.cpp
)
