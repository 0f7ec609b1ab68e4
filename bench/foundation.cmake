# Foundation benchmarks: background work on the pool beside a thread of its own per task.
add_executable(foundation_bench foundation/BackgroundPoolBench.cpp)
target_link_libraries(foundation_bench PRIVATE foundation benchmark::benchmark)
target_include_directories(foundation_bench PRIVATE ${PROJECT_SOURCE_DIR}/src)
mirvoda_target_defaults(foundation_bench)
