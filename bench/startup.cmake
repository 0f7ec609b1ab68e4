# The application's initial synchronization from launch to the shell, against the stand-in started as its own
# process on loopback with the run's demo data (x1, or --scale N).
add_executable(startup_bench startup/StartupSyncBench.cpp)
target_link_libraries(startup_bench PRIVATE app mirvoda_seeder_core)
target_include_directories(startup_bench PRIVATE ${PROJECT_SOURCE_DIR}/src)
# Relative to the benchmark's folder, so that its object is the same in any clone and comes from the cache.
target_compile_definitions(startup_bench PRIVATE
  MIRVODA_BACKEND_EXE="$<PATH:RELATIVE_PATH,$<TARGET_FILE:mirvoda-backend>,$<TARGET_FILE_DIR:startup_bench>>")
add_dependencies(startup_bench mirvoda-backend)
mirvoda_target_defaults(startup_bench)

# The application's real first start: its own program launched against the stand-in's, as the run command starts them.
add_executable(first_start_bench startup/FirstStartBench.cpp)
target_link_libraries(first_start_bench PRIVATE app mirvoda_seeder_core)
target_include_directories(first_start_bench PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(first_start_bench PRIVATE
  MIRVODA_BACKEND_EXE="$<PATH:RELATIVE_PATH,$<TARGET_FILE:mirvoda-backend>,$<TARGET_FILE_DIR:first_start_bench>>"
  MIRVODA_APP_EXE="$<PATH:RELATIVE_PATH,$<TARGET_FILE:mirvoda>,$<TARGET_FILE_DIR:first_start_bench>>")
add_dependencies(first_start_bench mirvoda-backend mirvoda)
mirvoda_target_defaults(first_start_bench)
