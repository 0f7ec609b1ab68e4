# The point-of-sale sales dashboards: row records, loads, tables and screens.
target_sources(app PRIVATE
  sales/SalesMeasure.cpp sales/SalesTitle.cpp sales/InfoVenta.cpp sales/InfoMarca.cpp sales/InfoVentaNoCerveza.cpp
  sales/InfoCatNoCerveza.cpp sales/PDVInfoVentasLoad.cpp sales/PDVInfoVentasDiarioLoad.cpp sales/SalesCellFormat.cpp
  sales/SalesCells.cpp sales/InfoNoCerveza.cpp
)
target_sources(app PRIVATE
  sales/SalesTableView.cpp sales/MonthlySalesTableView.cpp sales/PDVInfoVentasView.cpp sales/PDVInfoVentasNoCervezaView.cpp
  sales/PDVInfoVentasDiarioCervezaView.cpp sales/PDVInfoVentasDiarioNoCervezaView.cpp
)
target_sources(app PRIVATE
  sales/PDVInfoVentasViewController.cpp sales/PDVInfoVentasDiarioViewController.cpp sales/SalesScreens.cpp
  sales/SalesDashboardViewController.cpp
)
