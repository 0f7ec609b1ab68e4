# The volume-potential screen of one point of sale among 5,000 own categories: the lines in display order with the
# table's texts, the monthly report and the dump, at N and 2N lines (queries per build stay flat).
add_executable(volume_bench segmentation/VolumePotentialBench.cpp)
target_link_libraries(volume_bench PRIVATE app benchmark::benchmark)
target_include_directories(volume_bench PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
mirvoda_target_defaults(volume_bench)
