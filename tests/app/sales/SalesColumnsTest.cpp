// The beer sales tables at their own frames with the longest texts of the demo data: a 7-digit product code, a
// long product name and brand, and figures in the thousands, each shown whole in its column.
#include "app/sales/PDVInfoVentasDiarioCervezaView.h"
#include "app/sales/PDVInfoVentasView.h"
#include "app/shell/ShellTestSupport.h"
#include "kit/controls/Label.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <functional>
#include <memory>

namespace {

InfoVenta longestProduct() {
    InfoVenta v;
    v.marca = QStringLiteral("Roble Viejo Especial");
    v.codigo = QStringLiteral("1000501");
    v.referencia = QStringLiteral("Roble Viejo Doble Malta 33 cl");
    for (InfoText* figure : {&v.uds, &v.litros, &v.udsAA, &v.litrosAA}) *figure = QStringLiteral("123456.78");
    for (InfoText* figure : {&v.variacion, &v.variacionAA, &v.dcto, &v.dctoAA}) *figure = QStringLiteral("-12.34");
    return v;
}

struct SalesTableCase {
    const char* name;
    std::function<std::unique_ptr<SalesTableView>(std::vector<InfoVentaRow>)> make;
};

void PrintTo(const SalesTableCase& c, std::ostream* os) { *os << c.name; }

class SalesColumns : public ::testing::TestWithParam<SalesTableCase> {};

TEST_P(SalesColumns, ShowEachTextWhole) {
    // Twice the same product, so that the second row is a reused cell filled again.
    auto view = GetParam().make({longestProduct(), longestProduct()});
    view->view()->resize(1024, 768);
    view->view()->show();
    view->tableInfVentas()->reloadData();
    shelltest::pump();
    for (int row : {0, 1}) {
        kit::TableViewCell* cell = view->tableInfVentas()->cellForRowAtIndexPath(kit::IndexPath::forRow(row, 0));
        ASSERT_NE(cell, nullptr);
        // A figure as stored ("123456.78") reads wrongly beside the Spanish ones: every figure is grouped by "."
        // and has its decimals after ",".
        static const QRegularExpression raw(QStringLiteral("^-?(\\d{4,}|\\d+\\.\\d{1,2})([,.]\\d+)?( %)?$"));
        for (kit::Label* label : cell->contentView()->findChildren<kit::Label*>()) {
            if (label->text().isEmpty()) continue;
            EXPECT_TRUE(label->showsWholeText())
                << "row " << row << ": \"" << label->text().toStdString() << "\" in " << label->width() << "x" << label->height();
            if (label->text() != longestProduct().codigo) {
                EXPECT_FALSE(raw.match(label->text()).hasMatch())
                    << "row " << row << ": \"" << label->text().toStdString() << "\"";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, SalesColumns,
                         ::testing::Values(SalesTableCase{"Monthly",
                                                          [](std::vector<InfoVentaRow> rows) {
                                                              return std::unique_ptr<SalesTableView>(
                                                                  new PDVInfoVentasView(std::move(rows)));
                                                          }},
                                           SalesTableCase{"Daily",
                                                          [](std::vector<InfoVentaRow> rows) {
                                                              return std::unique_ptr<SalesTableView>(
                                                                  new PDVInfoVentasDiarioCervezaView(std::move(rows)));
                                                          }}),
                         [](const ::testing::TestParamInfo<SalesTableCase>& p) { return std::string(p.param.name); });

}  // namespace
