# The agenda's planner: a week's build against its activities (queries counted) and the pending filter against
# its candidates.
add_executable(agenda_bench agenda/PlannerBench.cpp)
target_link_libraries(agenda_bench PRIVATE app benchmark::benchmark)
target_include_directories(agenda_bench PRIVATE ${PROJECT_SOURCE_DIR}/src)
mirvoda_target_defaults(agenda_bench)
