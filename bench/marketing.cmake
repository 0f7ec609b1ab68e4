# The stand-in's marketing area in process: seeding its demo data, and the cost of the on-demand loads, a
# lead's status change and a quota read as the number of leads grows; prints its figures.
add_executable(marketing_bench marketing/MarketingBench.cpp)
target_link_libraries(marketing_bench PRIVATE mirvoda_seeder_core)
mirvoda_target_defaults(marketing_bench)
