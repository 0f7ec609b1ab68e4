# The home page's alert summary over many open alerts: queries run and cards filled against cards on screen.
add_executable(alert_summary_bench alerts/AlertSummaryBench.cpp)
target_link_libraries(alert_summary_bench PRIVATE app benchmark::benchmark)
target_include_directories(alert_summary_bench PRIVATE ${PROJECT_SOURCE_DIR}/src)
mirvoda_target_defaults(alert_summary_bench)
