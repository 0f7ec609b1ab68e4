# A point of sale's profit and loss, installed base and visits as the financial screens read them, at 10,000
# points of sale and twice that: the per-call cost and the plan of each read (its index).
add_executable(finance_bench finance/FinanceBench.cpp)
target_link_libraries(finance_bench PRIVATE pkg_mirvo SQLite3MC::SQLite3MC)
mirvoda_target_defaults(finance_bench)
