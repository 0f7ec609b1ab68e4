# The activity finders of the week, the partner and the status over a representative's worth of open and
# closed activities, against raw SQLite running the same statements (prints "ratio").
add_executable(activity_bench activities/ActivityFinderBench.cpp)
target_link_libraries(activity_bench PRIVATE pkg_mirvo)
mirvoda_target_defaults(activity_bench)
