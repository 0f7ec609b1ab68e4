# The sales warehouse's finders on a territory's worth of rows, against raw SQLite running the same
# statements (prints "ratio"), at a size and at twice that size (the per-call cost stays flat).
add_executable(sales_bench sales/SalesBench.cpp)
target_link_libraries(sales_bench PRIVATE pkg_mirvo SQLite::SQLite3)
mirvoda_target_defaults(sales_bench)
