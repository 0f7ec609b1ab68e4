# The point-of-sale menu: its rules, the header card, the grouped menu with its jump menus, and its registration.
target_sources(app PRIVATE
  pdvdetail/PVMenuRules.cpp pdvdetail/PVAgrupRules.cpp pdvdetail/PVHeaderRules.cpp pdvdetail/PVHistoryJump.cpp
  pdvdetail/PVHeadFacts.cpp pdvdetail/InformacionDeVentasMenu.cpp pdvdetail/InformacionDeVentasViewController.cpp
  pdvdetail/InformacionDeVentasClienteViewController.cpp pdvdetail/PVAgrupController.cpp pdvdetail/PVHeaderController.cpp
  pdvdetail/PVController.cpp pdvdetail/PdvDetailScreens.cpp
)
