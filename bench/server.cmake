# Load of the stand-in server: 50 devices synchronizing at once on loopback; prints its figures. As a test it
# checks that every device gets its data under that load, with the cheapest password hashes (the interactive
# ones are most of its processor time and prove nothing about the load).
add_executable(server_load ServerLoad.cpp)
target_link_libraries(server_load PRIVATE backend_core)
mirvoda_target_defaults(server_load)
mirvoda_server_allocator(server_load)
set_target_properties(server_load PROPERTIES MIRVODA_RUN_BY_TESTS ON)
add_test(NAME server_load COMMAND server_load --devices 50 --hashes minimal)
set_tests_properties(server_load PROPERTIES LABELS load TIMEOUT 600
                     ENVIRONMENT "MIRVODA_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp;TZ=Europe/Madrid")
# The same devices spread over loopback addresses, each of its own.
add_test(NAME server_load_addresses COMMAND server_load --devices 50 --addresses 50 --hashes minimal)
set_tests_properties(server_load_addresses PROPERTIES LABELS load TIMEOUT 600
                     ENVIRONMENT "MIRVODA_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp;TZ=Europe/Madrid")
# What one client's burst costs the others: connects at once, and requests that each carry a password.
add_executable(client_limits_bench ClientLimits.cpp)
target_link_libraries(client_limits_bench PRIVATE backend_core)
mirvoda_target_defaults(client_limits_bench)
mirvoda_server_allocator(client_limits_bench)
# Guessing and idle sockets from many loopback addresses while another user is timed; prints its figures.
add_executable(attack_probe AttackProbe.cpp)
target_link_libraries(attack_probe PRIVATE backend_web)
mirvoda_target_defaults(attack_probe)
mirvoda_server_allocator(attack_probe)
