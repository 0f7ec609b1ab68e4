# Distributor list: opening, searching and filtering 5,000 distributors; the filter beside the same query by hand.
add_executable(distributor_list_bench distributors/DistributorListBench.cpp)
target_link_libraries(distributor_list_bench PRIVATE app benchmark::benchmark)
target_include_directories(distributor_list_bench PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
mirvoda_target_defaults(distributor_list_bench)
