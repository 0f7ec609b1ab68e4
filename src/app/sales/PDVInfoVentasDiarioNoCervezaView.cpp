/*
 * Gives the daily non-beer table its fixed geometry and headings and takes over its rows. layout()
 * builds the whole Layout value for the base constructor, which runs before rows_ exists; being
 * static, it needs no member.
 */
#include "app/sales/PDVInfoVentasDiarioNoCervezaView.h"

#include "kit/controls/Button.h"

PDVInfoVentasDiarioNoCervezaView::PDVInfoVentasDiarioNoCervezaView(std::vector<InfoNoCervezaRow> rows, QObject* parent)
    : SalesTableView(layout(), parent), rows_(std::move(rows)) {}

SalesTableView::Layout PDVInfoVentasDiarioNoCervezaView::layout() {
    Layout l;
    l.periodBox = QRect(223, 10, 349, 50);
    l.segmentBox = QRect(5, 10, 215, 50);
    l.segmentTitle = QStringLiteral("No Cerveza");
    l.yearBox = QRect(575, 10, 422, 50);
    l.bands = {
        {QRect(4, 61, 215, 30), {{0, 107, QStringLiteral("Categoria")}, {107, 108, QStringLiteral("Marca")}}},
        {QRect(222, 61, 348, 30),
         {{0, 116, QStringLiteral("Uds.")}, {116, 116, QStringLiteral("Litros R")}, {232, 116, QStringLiteral("% Litros/AA")}}},
        {QRect(575, 61, 421, 30),
         {{0, 140, QStringLiteral("UDS")}, {140, 140, QStringLiteral("Litros")}, {280, 140, QStringLiteral("% Litros/AA")}}}};
    // The last two numbers of an entry are a start and a width that tile the backgrounds below:
    // 218 + 116 = 334, 334 + 116 = 450, 450 + 116 = 566, the right edge of the second background
    // (218 + 348).
    l.columns = {{10, 4, 105, 0, 107},     {11, 109, 105, 107, 108}, {12, 222, 106, 218, 116}, {13, 338, 106, 334, 116},
                 {14, 454, 106, 450, 116}, {15, 576, 130, 572, 140}, {16, 716, 130, 712, 140}, {17, 854, 130, 852, 140}};
    l.backgrounds = {QRect(0, 0, 215, 44), QRect(218, 0, 348, 44), QRect(572, 0, 420, 44)};
    l.tabsY = 615;
    l.tabsTotal = 628;
    l.tabs = {{0, 202, 50, 0, QStringLiteral("B_Informacion_General_JOQ.png")},
              {212, 143, 51, 2, QStringLiteral("B_Actividades_JOQ.png")},
              {365, 123, 51, 3, QStringLiteral("B_Acuerdos_Especiales_JOQ.png")},
              {498, 160, 51, 5, QStringLiteral("B_Informacion_Idb_JOQ.png")}};
    return l;
}
