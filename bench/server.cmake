# Load of the stand-in server: 50 devices synchronizing at once on loopback; prints its figures.
add_executable(server_load ServerLoad.cpp)
target_link_libraries(server_load PRIVATE backend_core)
mirvoda_target_defaults(server_load)
add_test(NAME server_load COMMAND server_load --devices 50)
set_tests_properties(server_load PROPERTIES LABELS load TIMEOUT 600
                     ENVIRONMENT "MIRVODA_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp;TZ=Europe/Madrid")
