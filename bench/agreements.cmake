# Opening a point of sale's special-agreements page on 20,000 agreements and 300,000 profitability lines,
# against raw SQLite running the same statements (prints rows read per open and "ratio").
add_executable(agreements_bench agreements/AgreementBench.cpp)
target_link_libraries(agreements_bench PRIVATE pkg_mirvo SQLite3MC::SQLite3MC)
mirvoda_target_defaults(agreements_bench)
