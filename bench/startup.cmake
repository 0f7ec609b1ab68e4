# The application's initial synchronization from launch to the shell, against the stand-in started as its own
# process on loopback with the run's demo data (x1, or --scale N).
add_executable(startup_bench startup/StartupSyncBench.cpp)
target_link_libraries(startup_bench PRIVATE app mirvoda_seeder_core)
target_include_directories(startup_bench PRIVATE ${PROJECT_SOURCE_DIR}/src)
mirvoda_built_program_define(_backend_exe startup_bench MIRVODA_BACKEND_EXE mirvoda-backend)
target_compile_definitions(startup_bench PRIVATE "${_backend_exe}")
mirvoda_target_defaults(startup_bench)

# The application's real first start: its own program launched against the stand-in's, as the run command starts them.
add_executable(first_start_bench startup/FirstStartBench.cpp)
target_link_libraries(first_start_bench PRIVATE app mirvoda_seeder_core)
target_include_directories(first_start_bench PRIVATE ${PROJECT_SOURCE_DIR}/src)
mirvoda_built_program_define(_backend_exe first_start_bench MIRVODA_BACKEND_EXE mirvoda-backend)
mirvoda_built_program_define(_app_exe first_start_bench MIRVODA_APP_EXE mirvoda)
target_compile_definitions(first_start_bench PRIVATE "${_backend_exe}" "${_app_exe}")
mirvoda_target_defaults(first_start_bench)
