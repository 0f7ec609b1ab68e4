# What every dashboard and its owners share: the dashboard contract, the sales jump menus, and the profit-and-loss
# rules, cells and tables the distributor and point-of-sale dashboards both draw.
target_sources(app PRIVATE
  dashboardbase/CuadroMandoViewController.cpp
  dashboardbase/InformacionDeVentasMenu.cpp dashboardbase/InformacionDeVentasViewController.cpp
  dashboardbase/InformacionDeVentasClienteViewController.cpp
  dashboardbase/DISTCuentaResultadoRules.cpp dashboardbase/CuentaResultadoCell.cpp dashboardbase/CuentaResultadoTables.cpp
)
