# The point-of-sale menu: its rules, the header card, the grouped menu, and its registration.
target_sources(app PRIVATE
  pdvdetail/PVMenuEntries.cpp pdvdetail/PVMenuRules.cpp pdvdetail/PVAgrupRules.cpp pdvdetail/PVHeaderRules.cpp pdvdetail/PVHistoryJump.cpp
  pdvdetail/PVHeadFacts.cpp pdvdetail/PVHeaderCard.cpp pdvdetail/PVAgrupController.cpp pdvdetail/PVHeaderController.cpp
  pdvdetail/PVController.cpp pdvdetail/PVControllerNavigation.cpp pdvdetail/PdvDetailScreens.cpp
)
