# A point of sale's back-end financial screens: profit and loss, installed base, routes, payments, financial
# situation, back-end conditions and rappels.
target_sources(app PRIVATE
  finance/FinanceRules.cpp finance/FinanceData.cpp
  finance/PDVCuentaResultadoJOQView.cpp finance/PDVCuentaResultadoJOQViewController.cpp
  finance/IBView.cpp finance/ZIBLinks.cpp finance/IBViewController.cpp
  finance/FinanceChrome.cpp finance/FinancePdvScreen.cpp finance/rutasFrecuenciasViewController.cpp finance/pagosBloqueosViewController.cpp
  finance/SituacionFinancieraQuery.cpp finance/SituacionFinancieraViewController.cpp
  finance/CondicionesComercialesViewController.cpp finance/RappelViewController.cpp finance/RappelDetailViewController.cpp
  finance/FinanceScreens.cpp
)
