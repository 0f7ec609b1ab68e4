/*
 * Gives the monthly non-beer table its geometry and headings and takes over its rows. layout()
 * sets the boxes, bands and columns itself and leaves the tabs to setMonthlyTabs(), which the beer
 * table calls too.
 */
#include "app/sales/PDVInfoVentasNoCervezaView.h"

#include "kit/controls/Button.h"

PDVInfoVentasNoCervezaView::PDVInfoVentasNoCervezaView(std::vector<InfoNoCervezaRow> rows, QObject* parent)
    : MonthlySalesTableView(layout(), parent), rows_(std::move(rows)) {}

SalesTableView::Layout PDVInfoVentasNoCervezaView::layout() {
    Layout l;
    l.periodBox = QRect(435, 10, 279, 50);
    l.segmentBox = QRect(5, 10, 427, 50);
    l.segmentTitle = QStringLiteral("No Cerveza");
    l.yearBox = QRect(717, 10, 280, 50);
    // Both periods show the same four figures. The offsets count from the band's left edge and end
    // at its width: 210 + 70 = 280.
    const std::vector<Heading> figures = {{0, 70, QStringLiteral("Uds.")},
                                          {70, 70, QStringLiteral("Litros R")},
                                          {140, 70, QStringLiteral("% Litros/AA")},
                                          {210, 70, QStringLiteral("Contr.\nBruta")}};
    l.bands = {{QRect(4, 61, 427, 30), {{0, 187, QStringLiteral("Categoria")}, {187, 240, QStringLiteral("Marca")}}},
               {QRect(434, 61, 280, 30), figures},
               {QRect(717, 61, 280, 30), figures}};
    // The first numbers jump from 11 to 13 and from 16 to 19, so a column's position in the list
    // does not give its number.
    l.columns = {{10, 4, 182, 0, 187},   {11, 187, 235, 187, 240}, {13, 434, 63, 430, 71}, {14, 504, 63, 500, 71},
                 {15, 574, 63, 570, 71}, {16, 644, 63, 640, 70},   {19, 715, 63, 713, 71}, {20, 785, 63, 783, 71},
                 {21, 855, 63, 853, 71}, {22, 925, 63, 923, 70}};
    l.backgrounds = {QRect(0, 0, 427, 44), QRect(430, 0, 280, 44), QRect(714, 0, 421, 44)};
    setMonthlyTabs(l);
    return l;
}
