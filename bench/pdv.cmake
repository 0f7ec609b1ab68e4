# Point-of-sale list: opening, scrolling and filtering 1,000 and 10,000 points of sale; the filter query beside
# the same query written by hand in SQLite.
add_executable(pdv_list_bench pdv/PdvListBench.cpp)
target_link_libraries(pdv_list_bench PRIVATE app benchmark::benchmark)
target_include_directories(pdv_list_bench PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
mirvoda_target_defaults(pdv_list_bench)
