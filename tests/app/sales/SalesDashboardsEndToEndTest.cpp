// The sales dashboards over the stand-in's demo year: a representative's device synchronizes, a point of sale of
// its list is opened in both dashboards, and every table shows the back end's latest month (or day) of that point
// of sale: its products, a subtotal per brand or category and the point-of-sale total the back end stores.
#include "app/common/CommonTestSupport.h"
#include "app/dashboards/DashboardOwnerFakes.h"
#include "app/sales/PDVInfoVentasDiarioCervezaView.h"
#include "app/sales/PDVInfoVentasDiarioNoCervezaView.h"
#include "app/sales/PDVInfoVentasDiarioViewController.h"
#include "app/sales/PDVInfoVentasNoCervezaView.h"
#include "app/sales/PDVInfoVentasView.h"
#include "app/sales/PDVInfoVentasViewController.h"
#include "app/sales/SalesCellFormat.h"
#include "app/sales/SalesTitle.h"
#include "app/shell/LiveDeviceFixture.h"
#include "app/shell/ShellNavigation.h"
#include "app/shell/ShellTestSupport.h"
#include "kit/controller/ViewTag.h"
#include "kit/controls/Label.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "mobile/db/DatabaseScope.h"
#include "sync/SyncFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {
namespace FILE_LOCAL {

using nlohmann::json;

// A missing column reads as JSON null and comes back as "", so absent and null columns compare
// alike. A string is returned without its JSON quotes; another value is dumped, so a numeric 5
// becomes "5".
std::string textOf(const json& row, const char* column) {
    const json& v = row.value(column, json());
    return v.is_string() ? v.get<std::string>() : v.is_null() ? std::string() : v.dump();
}

// What one table of the back end's latest period of a point of sale must show.
struct Expected {
    // Fixed-width digits, so comparing two periods as text also compares them in time. Stays empty
    // when the point of sale has no rows.
    std::string period;                   // "yyyyMM" or "yyyyMMdd"
    // A multiset, because two lines with the same description must both be found in the table.
    std::multiset<std::string> products;  // DESPRODU of the product lines (DESMARCA for non-beer lines)
    // Counts distinct codes, not rows of the subtotal table, so the table is expected to have a
    // stored subtotal for each code its products use.
    std::size_t groups = 0;               // brands or categories
    // Stays empty when the back end has no "-" row for the month.
    std::string total;                    // litres of the "-" row, shown with the table's separators
};

// Expected figures are read straight from the back end with expected(), while the shown figures
// travel through synchronization, the device's database, the load and the table cells, so
// expectTable() compares two independent routes. SetUp must synchronize and choose the point of
// sale first, since expected() filters by `point` and pushOwner() hands it to the owner. The tests
// then call pushOwner() once and open() for each dashboard on that same owner.
class SalesDashboardsEndToEnd : public shelltest::LiveDeviceFixture {
public:
    void SetUp() override {
        shelltest::LiveDeviceFixture::SetUp();
        enrolDevice(8);
        device->client()->synchronize();
        scope = std::make_unique<mobile::DatabaseScope>(device->mirvo);
        // The first of REP01's points of sale that has sales.
        for (const auto& r : standIn->backend->rows("MIRVO", "PDV_VTAS_SKU_DW")) {
            // The keys are numeric text; std::stoll throws on a key that does not start with a
            // number, which would fail the set-up rather than skip the row.
            const std::string key = r.at("ID_PDV");
            // The range is half open and eight keys wide: a first key of 100 would admit 100 to
            // 107. Among those the smallest key by text order is kept, so the choice does not
            // depend on the order in which the back end returns its rows.
            if (std::stoll(key) >= std::stoll(standIn->demo.firstKeyOfUser[0]) &&
                std::stoll(key) < std::stoll(standIn->demo.firstKeyOfUser[0]) + 8 && (point.empty() || key < point))
                point = key;
        }
        openShell();
    }
    void TearDown() override {
        shelltest::LiveDeviceFixture::TearDown();
        scope.reset();
    }

    // The back end's rows of the point of sale in the latest period of `products` (by CODIGMES, then CODIGDIA).
    Expected expected(const char* products, const char* groups, const char* groupCode, const char* name, bool daily) {
        // Three passes: find the latest period, collect the products and group codes of that
        // period, then look up the stored total. The period has to be complete before the second
        // pass, because it filters by equality with it.
        Expected e;
        auto periodOf = [&](const json& r) { return textOf(r, "CODIGMES") + (daily ? textOf(r, "CODIGDIA") : std::string()); };
        for (const auto& r : standIn->backend->rows("MIRVO", products))
            if (textOf(r, "ID_PDV") == point) e.period = std::max(e.period, periodOf(r));
        // Several products share a brand or category, so a set reduces them to one entry for each
        // expected subtotal line.
        std::set<std::string> codes;
        for (const auto& r : standIn->backend->rows("MIRVO", products)) {
            if (textOf(r, "ID_PDV") != point || periodOf(r) != e.period) continue;
            e.products.insert(textOf(r, name));
            codes.insert(textOf(r, groupCode));
        }
        e.groups = codes.size();
        // The total is matched by month even for the daily tables: "20240307" is cut to "202403"
        // before the comparison. The litres go through SalesCellFormat::number, since the test
        // compares label text and not the raw figure.
        for (const auto& r : standIn->backend->rows("MIRVO", groups))
            if (textOf(r, "ID_PDV") == point && textOf(r, "CODIGMES") == e.period.substr(0, 6) && textOf(r, groupCode) == "-")
                e.total = SalesCellFormat::number(QString::fromStdString(textOf(r, "LITROS")), 0).toStdString();
        return e;
    }

    // Builds the navigation state a dashboard is opened from: a plain controller on the root
    // stack, and an owner on the detail stack that is recorded under the key of the point of sale.
    // The returned pointer is not owned by the caller.
    dashtest::NoticeOwner* pushOwner() {
        shell->rootNavController()->pushViewController(new kit::ViewController, false);
        auto* owner = new dashtest::NoticeOwner;
        owner->key = QString::fromStdString(point);
        shell->detailNavController()->pushViewController(owner, false);
        ShellNavigation::record(owner, owner->key);
        shelltest::pump();
        return owner;
    }
    // Opens a dashboard for the owner's key and returns once its first load has been shown, or
    // returns null when CuadroMandoOwner::open refuses. Callers assert on the result before using
    // it.
    template <class Board>
    Board* open(dashtest::NoticeOwner* owner) {
        auto* board = new Board(owner->key);
        CuadroMandoOpening opening;
        opening.owner = owner;
        opening.key = owner->key;
        opening.delegate = owner;
        // Captures the raw owner pointer, so the owner must still exist when the callback runs.
        opening.markOwner = [owner] { owner->covered = true; };
        if (!CuadroMandoOwner::open(board, opening)) return nullptr;
        // Both conditions are needed: before the first load starts no loading display is up
        // either, so testing loadingShown() alone could end the wait too early.
        shelltest::settleUntil([board] { return board->loadNumber() > 0 && !board->loadingShown(); });
        shelltest::pump();
        return board;
    }
    // The table's product texts (label `nameTag`, which heads the subtotal lines too), the number of subtotal lines
    // and the litres (label `litresTag`) of its last line.
    static void expectTable(SalesTableView* view, const Expected& e, int nameTag, int litresTag) {
        // The ASSERT macros return from this function only; the calling test carries on with its
        // next step after such a failure.
        kit::TableView* table = view->tableInfVentas();
        const int rows = table->numberOfRowsInSection(0);
        // One line for each product, one for each group and one total: four products in two brands
        // give 4 + 2 + 1 = 7 rows. Checking this first keeps the loop from reporting a mismatch
        // for each row of a wrong table.
        ASSERT_EQ(rows, static_cast<int>(e.products.size() + e.groups + 1));
        std::multiset<std::string> shown;
        int subtotals = 0;
        for (int row = 0; row < rows; ++row) {
            // Each row is brought into view and the interface pumped before its cell is requested,
            // because a null cell ends the check.
            table->scrollToRowAtIndexPath(kit::IndexPath::forRow(row, 0), kit::TableViewScrollPosition::None, false);
            shelltest::pump();
            auto* cell = table->cellForRowAtIndexPath(kit::IndexPath::forRow(row, 0));
            ASSERT_NE(cell, nullptr);
            auto label = [&](int tag) {
                auto* l = qobject_cast<kit::Label*>(kit::viewWithTag(cell->contentView(), tag));
                // A missing or differently typed view gives a marker text, so a wrong tag shows up
                // as a readable mismatch and not as a null dereference.
                return l ? l->text().toStdString() : std::string("<no label>");
            };
            const std::string heading = label(nameTag);
            // A prefix test: rfind from position 0 can match at the start only. It relies on no
            // product description beginning with "Total", since such a line would be counted as a
            // subtotal.
            if (heading.rfind("Total", 0) == 0)
                ++subtotals;
            else
                shown.insert(label(nameTag));
            // The total must be the last line, and its litres are the one figure compared here;
            // the figures of product and subtotal lines are not read.
            if (row == rows - 1) {
                EXPECT_EQ(heading, "Total PdV:");
                EXPECT_EQ(label(litresTag), e.total);
            }
        }
        // Compares contents and repetitions but not order.
        EXPECT_EQ(shown, e.products);
        // The extra one is the "Total PdV:" line, whose heading has the same prefix as the
        // subtotals.
        EXPECT_EQ(subtotals, static_cast<int>(e.groups + 1));
    }

    std::unique_ptr<mobile::DatabaseScope> scope;
    // Empty until SetUp finds a point of sale with sales, which the test asserts before anything
    // else.
    std::string point;
};

TEST_F(SalesDashboardsEndToEnd, BothDashboardsShowTheBackEndsLatestFiguresOfThePointOfSale) {
    ASSERT_FALSE(point.empty());
    const Expected monthBeer = expected("PDV_VTAS_SKU_DW", "PDV_VTAS_MARCA_DW", "CODMARCA", "DESPRODU", false);
    const Expected monthOther = expected("PDV_VTAS_SKU_NOCERV_DW", "PDV_VTAS_CATEG_NOCERV_DW", "CODCATEG", "DESMARCA", false);
    const Expected dayBeer = expected("PDV_VTAS_SKU_D_DW", "PDV_VTAS_MARCA_D_DW", "CODMARCA", "DESPRODU", true);
    const Expected dayOther = expected("PDV_VTAS_SKU_NOCERV_D_DW", "PDV_VTAS_CATEG_NOCERV_D_DW", "CODCATEG", "DESMARCA", true);
    // Without products the expected table would shrink to a single total line and the beer
    // comparisons would prove little. The non-beer expectations have no such guard.
    ASSERT_FALSE(monthBeer.products.empty());
    ASSERT_FALSE(dayBeer.products.empty());
    // The index is set before the event is sent, so a handler that reads the selected segment
    // already sees 1, the non-beer table.
    const auto flip = [](kit::SegmentedControl* segment) {
        segment->setSelectedSegmentIndex(1);
        segment->sendActionsForControlEvents(kit::ControlEvent::ValueChanged);
        shelltest::pump();
    };

    dashtest::NoticeOwner* owner = pushOwner();
    // A QPointer turns null when the controller is destroyed; the wait after closeModal() depends
    // on that.
    QPointer<PDVInfoVentasViewController> month = open<PDVInfoVentasViewController>(owner);
    ASSERT_TRUE(month);
    EXPECT_EQ(month->codigMes().toStdString(), monthBeer.period);
    EXPECT_EQ(month->vistaCuadroInfV2()->tituloActual()->text(),
              SalesTitle::monthly(QString::fromStdString(monthBeer.period)).actual);
    // The tags select labels inside the cells: beer tables carry the product text in 12 and the
    // litres in 14. Non-beer tables carry the text in 11, with the litres in 14 for the month and
    // in 13 for the day.
    expectTable(month->vistaCuadroInfV2(), monthBeer, 12, 14);
    commontest::saveScreenshot(*month->view(), QStringLiteral("sales_e2e_monthly_beer"));
    // The monthly dashboard has its non-beer half behind this switch, so that part is skipped when
    // it is off. The daily dashboard below is flipped without asking.
    if (PDVInfoVentasViewController::withNonBeer()) {
        flip(month->ibSegControl());
        expectTable(month->vistaCuadroInfVDiario(), monthOther, 11, 14);
        commontest::saveScreenshot(*month->view(), QStringLiteral("sales_e2e_monthly_nonbeer"));
    }
    // The monthly dashboard must be gone before the daily one is opened, because both use the same
    // owner and its record of calls.
    month->closeModal();
    shelltest::settleUntil([&] { return month.isNull(); });
    shelltest::pump();

    QPointer<PDVInfoVentasDiarioViewController> day = open<PDVInfoVentasDiarioViewController>(owner);
    ASSERT_TRUE(day);
    EXPECT_EQ(day->vistaCuadroInfV2()->tituloActual()->text(), SalesTitle::daily(QString::fromStdString(dayBeer.period)).actual);
    expectTable(day->vistaCuadroInfV2(), dayBeer, 12, 14);
    commontest::saveScreenshot(*day->view(), QStringLiteral("sales_e2e_daily_beer"));
    flip(day->ibSegControl());
    expectTable(day->vistaCuadroInfVDiario(), dayOther, 11, 13);
    day->closeModal();
    shelltest::settleUntil([&] { return day.isNull(); });
    shelltest::pump();
    // One cancel notice for each closed dashboard, in order; a duplicate or missing notice changes
    // the list.
    EXPECT_EQ(owner->calls, (QStringList{"cancelarCuadroMando", "cancelarCuadroMando"}));
}

}  // namespace FILE_LOCAL
}  // namespace
