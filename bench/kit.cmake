# Kit benchmarks: scrolling a long table end to end (cells created, time per step).
add_executable(kit_bench kit/TableScrollBench.cpp)
target_link_libraries(kit_bench PRIVATE kit Qt6::Widgets benchmark::benchmark)
target_include_directories(kit_bench PRIVATE ${PROJECT_SOURCE_DIR}/src)
mirvoda_target_defaults(kit_bench)
