# The distributor screens.
target_sources(app PRIVATE distributors/DistributorRules.cpp)
