# The distributor dashboards: their rules, data, views and controllers, and their registration.
target_sources(app PRIVATE
  dashboards/DISTCuadroMandoViewController.cpp dashboards/DashboardImages.cpp
  dashboards/DISTAgrupacionMarcaRules.cpp dashboards/DISTDashboardData.cpp
  dashboards/DISTCuentaResultadoView.cpp dashboards/DISTCuentaResultadoViewController.cpp
  dashboards/DISTAgrupacionMarcaView.cpp dashboards/DISTAgrupacionMarcaViewController.cpp dashboards/DashboardScreens.cpp
  ${PROJECT_SOURCE_DIR}/assets/images/dashboards.qrc
)
set_source_files_properties(${PROJECT_SOURCE_DIR}/assets/images/dashboards.qrc PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
