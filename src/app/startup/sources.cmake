# Start-up: launch options, the application delegate and its start-up sequence, the start-up screen.
target_sources(app PRIVATE
  startup/LaunchOptions.cpp
  startup/InitializingView.cpp
  startup/VaultPassword.cpp
  startup/VaultKeyAhead.cpp
  startup/ApplicationLifeCycle.cpp
  startup/ConnectionWait.cpp
  startup/WorkKeys.cpp
  startup/StepAhead.cpp
  startup/StartupRun.cpp
  startup/SharedStartupState.cpp
  startup/EarlyDatabaseCreation.cpp
  startup/TERVALON_RODEDEAppDelegate.cpp
  startup/TERVALON_RODEDEAppDelegateServices.cpp
  startup/TERVALON_RODEDEAppDelegateStartup.cpp
  startup/TERVALON_RODEDEAppDelegateSteps.cpp
)
