# The sales warehouse's finders on a territory's worth of rows, against raw SQLite running the same
# statements (prints "ratio"), at a size and at twice that size (the per-call cost stays flat).
add_executable(sales_bench sales/SalesBench.cpp)
target_link_libraries(sales_bench PRIVATE pkg_mirvo SQLite3MC::SQLite3MC)
mirvoda_target_defaults(sales_bench)
# Whole loads of the sales dashboards of one point of sale among a territory's, against raw SQLite running the
# statements each load ran, at a size and at twice that size.
add_executable(sales_load_bench sales/SalesLoadBench.cpp)
target_link_libraries(sales_load_bench PRIVATE app SQLite3MC::SQLite3MC)
mirvoda_target_defaults(sales_load_bench)
