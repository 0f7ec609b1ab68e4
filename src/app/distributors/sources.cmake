# The distributor screens.
target_sources(app PRIVATE distributors/DistributorRules.cpp
  distributors/DSTBRootView.cpp distributors/DSTRBFilter.cpp distributors/DSTRBDetail.cpp distributors/DSTRBDAgrup.cpp
  distributors/DSTRBDHeader.cpp distributors/DSTRBComment.cpp distributors/DSTRBLogic.cpp
  distributors/DistributorScreens.cpp distributors/DistributorHeaderModel.cpp)
