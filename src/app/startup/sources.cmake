# Start-up: launch options, the application delegate and its start-up sequence, the start-up screen.
target_sources(app PRIVATE
  startup/LaunchOptions.cpp
)
