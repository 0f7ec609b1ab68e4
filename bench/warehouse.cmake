# The profit-and-loss and purchases warehouse as the distributor dashboards read it, on 200,000 rows, against
# raw SQLite running the same statements (prints "ratio"), at a size and at twice that size.
add_executable(warehouse_bench warehouse/WarehouseBench.cpp)
target_link_libraries(warehouse_bench PRIVATE pkg_mirvo SQLite3MC::SQLite3MC)
mirvoda_target_defaults(warehouse_bench)
