# Synchronization client against the stand-in running as its own process on loopback: an initial
# synchronization of one representative's points of sale and value lists (rows per second, the client's
# transport and parsing against its apply, the ratio against the runtime's raw apply), and memory while a
# large group downloads.
add_executable(sync_bench sync/SyncBench.cpp)
target_link_libraries(sync_bench PRIVATE mirvoda_seeder_core mobile)
target_compile_definitions(sync_bench PRIVATE MIRVODA_BACKEND_EXE="$<TARGET_FILE:mirvoda-backend>")
add_dependencies(sync_bench mirvoda-backend)
mirvoda_target_defaults(sync_bench)
