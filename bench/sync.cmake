# Synchronization client against the stand-in running as its own process on loopback: an initial
# synchronization of one representative's points of sale and value lists (rows per second, the client's
# transport and parsing against its apply, the ratio against the runtime's raw apply), and memory while a
# large group downloads.
add_executable(sync_bench sync/SyncBench.cpp)
target_link_libraries(sync_bench PRIVATE mirvoda_seeder_core mobile)
# Relative to the benchmark's folder, so that its object is the same in any clone and comes from the cache.
target_compile_definitions(sync_bench PRIVATE
  MIRVODA_BACKEND_EXE="$<PATH:RELATIVE_PATH,$<TARGET_FILE:mirvoda-backend>,$<TARGET_FILE_DIR:sync_bench>>")
add_dependencies(sync_bench mirvoda-backend)
mirvoda_target_defaults(sync_bench)

# The main package's download applied without the network: the applying thread's own cost per row.
add_executable(applier_bench sync/ApplierBench.cpp)
target_link_libraries(applier_bench PRIVATE mirvoda_seeder_core mobile)
mirvoda_target_defaults(applier_bench)
