# The action screens: opening the activation status view of an action with 1,000 and 5,000 activations (cells
# built for the rows on screen, each point-of-sale name read once per list), the sort by name alone, and the
# brand filter over 500 actions in one query.
add_executable(actions_bench actions/ActionsBench.cpp)
target_link_libraries(actions_bench PRIVATE app benchmark::benchmark)
target_include_directories(actions_bench PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
mirvoda_target_defaults(actions_bench)
