# Synchronization client against the stand-in running as its own process on loopback: an initial
# synchronization of one representative's points of sale and value lists (rows per second, the client's
# transport and parsing against its apply, the ratio against the runtime's raw apply), and memory while a
# large group downloads.
add_executable(sync_bench sync/SyncBench.cpp)
target_link_libraries(sync_bench PRIVATE mirvoda_seeder_core mobile)
mirvoda_built_program_define(_backend_exe sync_bench MIRVODA_BACKEND_EXE mirvoda-backend)
target_compile_definitions(sync_bench PRIVATE "${_backend_exe}")
mirvoda_target_defaults(sync_bench)

# The main package's download applied without the network: the applying thread's own cost per row.
add_executable(applier_bench sync/ApplierBench.cpp)
target_link_libraries(applier_bench PRIVATE mirvoda_seeder_core mobile)
mirvoda_target_defaults(applier_bench)
