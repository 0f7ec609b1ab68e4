# Synchronization control: network checks, error capture, prompt rules, listeners, the controller.
target_sources(app PRIVATE
  sync/SyncPromptRules.cpp sync/ZNetworkUtils.cpp sync/ZCapturaErrores.cpp sync/ZSyncListener.cpp
  sync/VersionNumber.cpp sync/CallBackHandler.cpp sync/CallBackHandlerPackages.cpp
  sync/CallBackHandlerReplay.cpp
)
set_source_files_properties(
  sync/VersionNumber.cpp sync/CallBackHandler.cpp sync/CallBackHandlerPackages.cpp sync/CallBackHandlerReplay.cpp
  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# The synchronization controller and its package operations.
target_sources(app PRIVATE
  sync/ZPk.cpp sync/ZSyncController.cpp sync/ZSyncControllerPackages.cpp sync/ZSyncControllerRuns.cpp
  sync/ZSyncControllerPending.cpp sync/ZSyncControllerGroups.cpp sync/ZSyncControllerClosing.cpp
  sync/DatabaseSyncPackages.cpp sync/DatabaseSyncProfiles.cpp
)
# Compiled on their own, so that adding them never reshuffles the other sources' unity batches.
set_source_files_properties(
  sync/ZPk.cpp sync/ZSyncController.cpp sync/ZSyncControllerPackages.cpp sync/ZSyncControllerRuns.cpp
  sync/ZSyncControllerPending.cpp sync/ZSyncControllerGroups.cpp sync/ZSyncControllerClosing.cpp
  sync/DatabaseSyncPackages.cpp sync/DatabaseSyncProfiles.cpp
  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# Synchronization parameters and group synchronizations.
target_sources(app PRIVATE sync/ZSyncParameter.cpp)
