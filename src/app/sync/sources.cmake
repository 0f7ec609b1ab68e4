# Synchronization control: network checks, error capture, prompt rules, listeners, the controller.
target_sources(app PRIVATE
  sync/SyncPromptRules.cpp sync/ZNetworkUtils.cpp sync/ZCapturaErrores.cpp sync/ZSyncListener.cpp
  sync/VersionNumber.cpp
)
