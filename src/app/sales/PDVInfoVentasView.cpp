/*
 * Lays out the monthly beer table and takes over its rows. layout() builds three bands, for the
 * product, the month and the year to date, with a column for each heading; only the segment box
 * depends on kAppType. The finished value goes to the base constructor before rows_ exists.
 */
#include "app/sales/PDVInfoVentasView.h"

#include "app/config/Edition.h"

PDVInfoVentasView::PDVInfoVentasView(std::vector<InfoVentaRow> rows, QObject* parent)
    : MonthlySalesTableView(layout(), parent), rows_(std::move(rows)) {}

SalesTableView::Layout PDVInfoVentasView::layout() {
    Layout l;
    l.periodBox = QRect(223, 10, 349, 50);
    // The other edition shows no segment title.
    if (kAppType != "QELT") l.segmentBox = QRect(5, 10, 215, 50);
    // The title is set in either case; for "QELT" the segment box keeps its default.
    l.segmentTitle = QStringLiteral("Cerveza");
    l.yearBox = QRect(575, 10, 422, 50);
    l.bands = {
        {QRect(4, 61, 215, 30),
         {{0, 70, QStringLiteral("Marca")}, {70, 50, QStringLiteral("Cód. Prod.")}, {120, 95, QStringLiteral("Producto")}}},
        {QRect(222, 61, 350, 30),
         {{0, 70, QStringLiteral("Uds.")},
          {70, 70, QStringLiteral("Litros R")},
          {140, 70, QStringLiteral("% Litros/AA")},
          {210, 70, QStringLiteral("% Dcto R s/VB")},
          {280, 70, QStringLiteral("Dcto €/Litro")}}},
        {QRect(575, 61, 422, 30),
         {{0, 70, QStringLiteral("Uds.")},
          {70, 70, QStringLiteral("Litros R")},
          {140, 70, QStringLiteral(" % Litros/AA")},
          {210, 70, QStringLiteral("% Dcto R s/VB")},
          {280, 70, QStringLiteral("Dcto €/Litro")},
          {350, 72, QStringLiteral("Var pp Dcto R/AA")}}}};
    // The 3 + 5 + 6 headings match these fourteen entries, numbered 10 to 23. Inside a band, the
    // last two numbers of an entry reach one past the next start (0 + 71 = 71 against 70), and the
    // band's last entry ends on its background's edge (120 + 95 = 215).
    l.columns = {{10, 4, 63, 0, 71},     {11, 74, 43, 70, 51},   {12, 124, 87, 120, 95}, {13, 222, 62, 218, 71},
                 {14, 292, 63, 288, 71}, {15, 362, 63, 358, 71}, {16, 432, 63, 428, 71}, {17, 502, 63, 498, 71},
                 {18, 576, 62, 572, 70}, {19, 645, 63, 641, 71}, {20, 715, 63, 711, 71}, {21, 785, 63, 781, 71},
                 {22, 855, 63, 851, 71}, {23, 925, 63, 921, 72}};
    l.backgrounds = {QRect(0, 0, 215, 44), QRect(218, 0, 351, 44), QRect(572, 0, 421, 44)};
    setMonthlyTabs(l);
    return l;
}
