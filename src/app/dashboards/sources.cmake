# The dashboard contract shared by every owner and dashboard, the sales jump menus, and the distributor dashboards.
target_sources(app PRIVATE
  dashboards/CuadroMandoViewController.cpp dashboards/CuadroMandoOwner.cpp dashboards/DISTCuadroMandoViewController.cpp
  dashboards/InformacionDeVentasMenu.cpp dashboards/InformacionDeVentasViewController.cpp
  dashboards/InformacionDeVentasClienteViewController.cpp
  dashboards/DashboardImages.cpp
  dashboards/DISTCuentaResultadoRules.cpp dashboards/DISTAgrupacionMarcaRules.cpp dashboards/DISTDashboardData.cpp
  dashboards/CuentaResultadoCell.cpp dashboards/CuentaResultadoTables.cpp dashboards/DISTCuentaResultadoView.cpp dashboards/DISTCuentaResultadoViewController.cpp
  dashboards/DISTAgrupacionMarcaView.cpp dashboards/DISTAgrupacionMarcaViewController.cpp dashboards/DashboardScreens.cpp
  ${PROJECT_SOURCE_DIR}/assets/images/dashboards.qrc
)
set_source_files_properties(${PROJECT_SOURCE_DIR}/assets/images/dashboards.qrc PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
