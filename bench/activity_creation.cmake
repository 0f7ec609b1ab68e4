# The activity-creation form over many points of sale: the candidates read once when the type is chosen, and a
# keystroke of the partner search as one pass over them without a query.
add_executable(activity_creation_bench activities/CreationFormBench.cpp)
target_link_libraries(activity_creation_bench PRIVATE app benchmark::benchmark)
target_include_directories(activity_creation_bench PRIVATE ${PROJECT_SOURCE_DIR}/src)
mirvoda_target_defaults(activity_creation_bench)
