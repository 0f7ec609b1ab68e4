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
  sync/ZPk.cpp sync/ZSyncController.cpp sync/ZSyncControllerStubs.cpp
  sync/DatabaseSyncPackages.cpp sync/DatabaseSyncProfiles.cpp
)
# Synchronization parameters and group synchronizations.
target_sources(app PRIVATE sync/ZSyncParameter.cpp)
