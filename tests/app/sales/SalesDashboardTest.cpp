// The sales dashboards driven as a user would: opened by a point-of-sale owner over demo-like rows, the
// figures in the tables, a segment flip, a tab leaving with the owner notice, repeated close requests, and
// screenshots of the four tables.
#include "app/common/CommonTestSupport.h"
#include "app/dashboards/DashboardOwnerFakes.h"
#include "app/shell/ShellTestSupport.h"

#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_VTAS_MARCA_DW.h"
#include "SUP_MIRVOPDV_VTAS_MARCA_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_SKU_DW.h"
#include "SUP_MIRVOPDV_VTAS_SKU_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_SKU_NOCERV_DW.h"
#include "SUP_MIRVOPDV_VTAS_SKU_NOCERV_D_DW.h"
#include "app/sales/PDVInfoVentasDiarioCervezaView.h"
#include "app/sales/PDVInfoVentasDiarioNoCervezaView.h"
#include "app/sales/PDVInfoVentasDiarioViewController.h"
#include "app/sales/PDVInfoVentasNoCervezaView.h"
#include "app/sales/PDVInfoVentasView.h"
#include "app/sales/PDVInfoVentasViewController.h"
#include "app/shell/ShellNavigation.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/PopoverController.h"
#include "kit/controller/ViewTag.h"
#include "kit/controls/Button.h"
#include "kit/controls/Label.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "support/PackageDb.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using dashtest::NoticeOwner;
using shelltest::pump;
using shelltest::settleUntil;
using Texts = std::map<std::string, std::string>;

// Runs the monthly and daily sales dashboards inside a real shell, over a fresh database filled
// with one point of sale. A test first pushes a recording owner, then opens a board on it; opening
// waits until the first load has ended, so the tables can be read at once. Input goes in as
// control events or direct calls, and output is read from labels found by tag. Leaving is seen in
// two places: the QPointer to the board turns null when the board is destroyed, and the owner's
// calls list holds the notices it received, in order.
class SalesDashboardTest : public shelltest::ShellFixture {
public:
    void SetUp() override {
        shelltest::ShellFixture::SetUp();
        // The database has to be open before the first put, which writes through db.db.
        db = testsupport::OpenDb::fresh<SUP_MIRVOMIRVODB>(tmp.path());
        openShell();
        put<SUP_MIRVOPDV_HEAD>(
            {{"PDV_KEY", "P1"}, {"NAME", "Bar Uno"}, {"STREET", ""}, {"FLAG_WF", ""}, {"HORECA_TXT", ""}, {"FRENTE_TXT", ""}});
        // Two products of brand A and one of B: the brand changes once, so the tables have both a
        // repeated brand and a new one to show. The litres add up to 1234.56 + 10 + 5 = 1249.56.
        for (auto [brand, code, litros] :
             {std::tuple{"A", "1", "1234.56"}, std::tuple{"A", "2", "10"}, std::tuple{"B", "3", "5"}}) {
            put<SUP_MIRVOPDV_VTAS_SKU_DW>({{"ID_PDV", "P1"},
                                           {"CODMARCA", brand},
                                           {"CODPRODU", code},
                                           {"CODIGMES", "202403"},
                                           {"DESMARCA", std::string("Marca ") + brand},
                                           {"DESPRODU", "Tercio"},
                                           {"LITROS", litros},
                                           {"VAR_LITROS", "-2.5"}});
            put<SUP_MIRVOPDV_VTAS_SKU_D_DW>({{"ID_PDV", "P1"},
                                             {"CODMARCA", brand},
                                             {"CODPRODU", code},
                                             {"CODIGMES", "202403"},
                                             {"CODIGDIA", "07"},
                                             {"DESMARCA", std::string("Marca ") + brand},
                                             {"LITROS", litros}});
        }
        // Subtotals and the total are stored rows of their own, "-" being the total. With the
        // three products they make the six rows the beer tables are expected to have.
        for (const char* b : {"A", "B", "-"}) {
            put<SUP_MIRVOPDV_VTAS_MARCA_DW>({{"ID_PDV", "P1"}, {"CODMARCA", b}, {"CODIGMES", "202403"}, {"LITROS", "1249.56"}});
            put<SUP_MIRVOPDV_VTAS_MARCA_D_DW>({{"ID_PDV", "P1"}, {"CODMARCA", b}, {"CODIGMES", "202403"}, {"LITROS", "1249.56"}});
        }
        put<SUP_MIRVOPDV_VTAS_SKU_NOCERV_DW>({{"ID_PDV", "P1"},
                                              {"CODCATEG", "REF"},
                                              {"CODMARCA", "R1"},
                                              {"CODIGMES", "202403"},
                                              {"DESCATEG", "Refrescos"},
                                              {"DESMARCA", "Cola"},
                                              {"CONTR_BRUTA", "1234.5"}});
        // This day is 06 while the daily beer rows have 07, so a title taken from the other
        // table's rows would show.
        put<SUP_MIRVOPDV_VTAS_SKU_NOCERV_D_DW>({{"ID_PDV", "P1"},
                                                {"CODCATEG", "REF"},
                                                {"CODMARCA", "R1"},
                                                {"CODIGMES", "202403"},
                                                {"CODIGDIA", "06"},
                                                {"DESCATEG", "Refrescos"},
                                                {"DESMARCA", "Cola"}});
    }
    // The shell goes first, so that nothing in it is still using the database when that is closed.
    void TearDown() override {
        shelltest::ShellFixture::TearDown();
        db.close();
    }

    // Writes one row of type T, setting just the attributes named in texts, each looked up by name
    // in the type's metadata. The key comes from one counter shared by all tables, so two rows
    // never get the same key, whatever their types.
    template <class T>
    void put(const Texts& texts) {
        testsupport::deliverRow<T>(db.db, nextKey++, [&](T& row) {
            for (const auto& [name, value] : texts)
                row.setAttributeValue(T::metaData().attribute(name)->id(), mobile::Value(value));
        });
    }

    // Puts the owner on the detail stack and records it under the key "P1", the same value as
    // ID_PDV in the stored rows. It must run before open, which takes the key and the delegate
    // from this owner.
    NoticeOwner* pushOwner() {
        shell->rootNavController()->pushViewController(new kit::ViewController, false);
        auto* owner = new NoticeOwner;
        owner->key = QStringLiteral("P1");
        shell->detailNavController()->pushViewController(owner, false);
        ShellNavigation::record(owner, owner->key);
        pump();
        return owner;
    }

    // Creates the board, lets the test configure it and only then opens it, so a setting such as
    // setShowsNonBeer(false) is in place from the start. Returns null when the opening is refused,
    // which the callers check before using the board.
    template <class Board>
    Board* open(NoticeOwner* owner, const std::function<void(Board&)>& configure = {}) {
        auto* board = new Board(QStringLiteral("P1"));
        if (configure) configure(*board);
        CuadroMandoOpening opening;
        opening.owner = owner;
        opening.key = owner->key;
        opening.delegate = owner;
        opening.markOwner = [owner] { owner->covered = true; };
        if (!CuadroMandoOwner::open(board, opening)) return nullptr;
        // A load number above zero is part of the condition because loadRunning is also false
        // before the first load has begun; without it the wait could end at once, with empty
        // tables.
        settleUntil([board] { return board->loadNumber() > 0 && !board->loadRunning() && !board->loadingShown(); });
        pump();
        return board;
    }

    // Reads one column of a row in section 0; the tag is the column number, for example 10 for the
    // brand and 14 for the litres. A missing cell or label comes back as a marker text, so the
    // comparison fails with a readable reason instead of a crash.
    static QString text(SalesTableView* view, int row, int tag) {
        auto* cell = view->tableInfVentas()->cellForRowAtIndexPath(kit::IndexPath::forRow(row, 0));
        if (!cell) return QStringLiteral("<no cell>");
        auto* label = qobject_cast<kit::Label*>(kit::viewWithTag(cell->contentView(), tag));
        return label ? label->text() : QStringLiteral("<no label>");
    }

    // Declared before db, so it is destroyed after it: the directory outlives the database inside
    // it.
    testsupport::TempDir tmp;
    testsupport::OpenDb db;
    std::int64_t nextKey = 100;
};

TEST_F(SalesDashboardTest, TheMonthlyDashboardShowsTheMonthFlipsToNonBeerAndLeavesByATab) {
    NoticeOwner* owner = pushOwner();
    // The board is destroyed when it closes, so it is held by a QPointer; a raw pointer would
    // dangle and could not tell the test that the board has gone.
    QPointer<PDVInfoVentasViewController> board = open<PDVInfoVentasViewController>(owner);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->navigationBarTitle(), "Información de Ventas: Bar Uno");
    PDVInfoVentasView* beer = board->vistaCuadroInfV2();
    ASSERT_TRUE(beer);
    EXPECT_EQ(beer->tituloActual()->text(), "Mes Actual (marzo/2024)");
    EXPECT_EQ(beer->tituloAA()->text(), "Acumulado (2024)");
    ASSERT_EQ(beer->tableInfVentas()->numberOfRowsInSection(0), 6);  // A1 A2 ΣA B3 ΣB total
    EXPECT_EQ(text(beer, 0, 10), "Marca A");
    EXPECT_EQ(text(beer, 0, 14), "1.235");
    EXPECT_EQ(text(beer, 0, 15), "-2,5 %");
    EXPECT_EQ(text(beer, 1, 10), "");
    EXPECT_EQ(text(beer, 5, 12), "Total PdV:");
    // The tab row keeps to the middle of the table's view, whatever its width.
    const int origin = beer->tabButton(0)->x();
    beer->view()->resize(beer->view()->width() - 100, beer->view()->height());
    // Centred content moves by half of the change: 100 less in width shifts the first tab 50 to
    // the left. The distance from the first tab to the last stays at 705, so the row moves without
    // being squeezed.
    EXPECT_EQ(beer->tabButton(0)->x(), origin - 50);
    EXPECT_EQ(beer->tabButton(6)->x() - beer->tabButton(0)->x(), 705);
    // Gives the view its old width back before the screenshot.
    beer->view()->resize(beer->view()->width() + 100, beer->view()->height());
    commontest::saveScreenshot(*board->view(), QStringLiteral("sales_monthly_beer"));

    board->ibSegControl()->setSelectedSegmentIndex(1);
    // The test sends the event itself after setting the index, and the board's reaction to it is
    // what swaps the tables.
    board->ibSegControl()->sendActionsForControlEvents(kit::ControlEvent::ValueChanged);
    pump();
    PDVInfoVentasNoCervezaView* other = board->vistaCuadroInfVDiario();
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->view()->isVisible());
    EXPECT_FALSE(beer->view()->isVisible());
    EXPECT_EQ(text(other, 0, 16), "1.234,50");
    commontest::saveScreenshot(*board->view(), QStringLiteral("sales_monthly_nonbeer"));

    other->tabButton(3)->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
    pump();
    // The notices are compared only once the board has gone, when the whole departure has run.
    settleUntil([&] { return board.isNull(); });
    EXPECT_EQ(owner->calls, (QStringList{"activarCuadroMando", "AAEE"}));
}

TEST_F(SalesDashboardTest, TheJumpMenuLeavesForTheOutputsAndOverlappingLoadsShowOneCompleteLoad) {
    NoticeOwner* owner = pushOwner();
    QPointer<PDVInfoVentasViewController> board = open<PDVInfoVentasViewController>(owner);
    ASSERT_TRUE(board);
    // Two appearances in a row: the tables show the rows of one complete load, not both, and no overlay comes back.
    board->viewDidAppear(false);
    board->viewDidAppear(false);
    // Checked while the loads just asked for may still be running: a repeated appearance must not
    // bring the overlay back even for a moment.
    EXPECT_FALSE(board->loadingShown());
    ASSERT_TRUE(settleUntil([&] { return !board->loadRunning(); }));
    pump();
    // One load from the opening and one for each of the two extra appearances. The rows must still
    // be 6 and not 12, which is what appending a second result to the first would give.
    EXPECT_EQ(board->loadNumber(), 3);
    EXPECT_EQ(board->vistaCuadroInfV2()->tableInfVentas()->numberOfRowsInSection(0), 6);

    PDVInfoVentasView* beer = board->vistaCuadroInfV2();
    beer->tabButton(6)->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
    pump();
    ASSERT_TRUE(beer->popoverControl());
    EXPECT_TRUE(beer->popoverControl()->isPopoverVisible());
    commontest::saveScreenshot(*window, QStringLiteral("sales_monthly_jump_menu"));
    // Hands the choice to the table directly, in place of a tap in the menu. Option 1 leads to
    // InformacionSalidas.
    beer->selectedOption(1);
    settleUntil([&] { return board.isNull(); });
    EXPECT_EQ(owner->calls, (QStringList{"activarCuadroMando", "InformacionSalidas"}));
}

// Both monthly tables, beer and non-beer, open the sales jump menu from their "Información de Ventas" tab, and the
// menu's choice leaves for profit and loss.
TEST_F(SalesDashboardTest, EachMonthlyTableOpensTheJumpMenuFromItsSalesTab) {
    for (int segment : {0, 1}) {
        // A new owner for each round starts with an empty calls list, so the exact comparison at
        // the end sees this round's notices alone.
        NoticeOwner* owner = pushOwner();
        QPointer<PDVInfoVentasViewController> board = open<PDVInfoVentasViewController>(owner);
        ASSERT_TRUE(board) << segment;
        ASSERT_TRUE(settleUntil([&] { return !board->loadRunning(); }));
        board->ibSegControl()->setSelectedSegmentIndex(segment);
        board->ibSegControl()->sendActionsForControlEvents(kit::ControlEvent::ValueChanged);
        pump();
        // The two tables are of different classes, so one branch is cast to their common base to
        // give the conditional a single type.
        MonthlySalesTableView* table =
            segment == 0 ? static_cast<MonthlySalesTableView*>(board->vistaCuadroInfV2()) : board->vistaCuadroInfVDiario();
        ASSERT_TRUE(table && table->view()->isVisible()) << segment;
        table->tabButton(MonthlySalesTableView::kJumpMenuTag)->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
        pump();
        ASSERT_TRUE(table->popoverControl() && table->popoverControl()->isPopoverVisible()) << segment;
        table->selectedOption(2);
        settleUntil([&] { return board.isNull(); });
        EXPECT_EQ(owner->calls, (QStringList{"activarCuadroMando", "CuentasResultado"})) << segment;
    }
}

TEST_F(SalesDashboardTest, TheDailyDashboardShowsEachTablesDayAndClosesOnceForRepeatedRequests) {
    NoticeOwner* owner = pushOwner();
    QPointer<PDVInfoVentasDiarioViewController> board = open<PDVInfoVentasDiarioViewController>(owner);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->navigationBarTitle(), "Información de Salidas: Bar Uno");
    PDVInfoVentasDiarioCervezaView* beer = board->vistaCuadroInfV2();
    // The title joins the stored month and day: 202403 and 07 make 07 marzo 2024.
    EXPECT_EQ(beer->tituloActual()->text(), "07 marzo 2024");
    EXPECT_EQ(beer->tableInfVentas()->numberOfRowsInSection(0), 6);
    commontest::saveScreenshot(*board->view(), QStringLiteral("sales_daily_beer"));
    board->ibSegControl()->setSelectedSegmentIndex(1);
    board->ibSegControl()->sendActionsForControlEvents(kit::ControlEvent::ValueChanged);
    pump();
    PDVInfoVentasDiarioNoCervezaView* other = board->vistaCuadroInfVDiario();
    EXPECT_EQ(other->tituloActual()->text(), "06 marzo 2024");
    EXPECT_EQ(other->tableInfVentas()->numberOfRowsInSection(0), 1) << "no category or total rows stored";
    commontest::saveScreenshot(*board->view(), QStringLiteral("sales_daily_nonbeer"));

    // A pinch asks on every step of the gesture.
    other->closeModal();
    // The second request arrives before the test has waited for the first to finish. The owner
    // must still hear of a single cancellation, so the list is compared whole.
    other->closeModal();
    settleUntil([&] { return board.isNull(); });
    pump();
    EXPECT_EQ(owner->calls, QStringList{"cancelarCuadroMando"});
}

// "Atrás" closes the monthly dashboard with animation and the daily one without.
template <class Board>
struct ClosingRecorder : Board {
    using Board::Board;
    // Notes the flag before passing the call on, so the board still closes in its normal way.
    void viewWillDisappear(bool animated) override {
        closedAnimated = animated;
        Board::viewWillDisappear(animated);
    }
    // Static because it is read after the board has been destroyed. Each Board type gets its own
    // copy, so the monthly and daily results do not mix. It stays empty if the view never
    // disappears, and an empty optional equals neither true nor false, so a missing call fails
    // both checks.
    static inline std::optional<bool> closedAnimated;
};

TEST_F(SalesDashboardTest, OnlyTheMonthlyDashboardClosesAnimated) {
    // Takes the base class so that one lambda serves both boards. It returns only when the board
    // is gone, which leaves the shell free for the next owner and board.
    const auto close = [&](CuadroMandoViewController* board) {
        QPointer<CuadroMandoViewController> alive(board);
        ASSERT_TRUE(board);
        board->closeModal();
        settleUntil([&] { return alive.isNull(); });
        pump();
    };
    close(open<ClosingRecorder<PDVInfoVentasViewController>>(pushOwner()));
    EXPECT_EQ(ClosingRecorder<PDVInfoVentasViewController>::closedAnimated, true);
    close(open<ClosingRecorder<PDVInfoVentasDiarioViewController>>(pushOwner()));
    EXPECT_EQ(ClosingRecorder<PDVInfoVentasDiarioViewController>::closedAnimated, false);
}

TEST_F(SalesDashboardTest, FlippingBackAndForthEndsOnTheChosenTableAndWithoutNonBeerOnlyAtrasStays) {
    NoticeOwner* owner = pushOwner();
    QPointer<PDVInfoVentasViewController> board = open<PDVInfoVentasViewController>(owner);
    ASSERT_TRUE(board);
    // Captures board by reference, so the same lambda drives the second board once the variable
    // has been given a new value.
    auto flip = [&](int index) {
        board->ibSegControl()->setSelectedSegmentIndex(index);
        board->ibSegControl()->sendActionsForControlEvents(kit::ControlEvent::ValueChanged);
        pump();
    };
    // Each flip ends with exactly one table in the container; flipping to the table shown changes nothing.
    for (const int index : {1, 1, 0, 0, 1}) {
        // The sequence covers a change in both directions as well as a repeated choice of either
        // table.
        flip(index);
        EXPECT_EQ(board->vistaCuadroInfV2()->view()->isVisible(), index == 0) << index;
        EXPECT_EQ(board->vistaCuadroInfVDiario()->view()->isVisible(), index == 1) << index;
        // The beer view keeps its parent while the other table is shown: it is hidden, not taken
        // out of the container.
        EXPECT_EQ(board->vistaCuadroInfV2()->view()->parentWidget(), board->vistaInfV2());
    }
    board->closeModal();
    settleUntil([&] { return board.isNull(); });
    pump();

    // The edition without the non-beer table: no segment in the bar, nothing to flip, only "Atrás", which closes.
    owner->calls.clear();
    // The same owner is used again, which is why its calls were cleared: the notices of the first
    // closing would otherwise be part of the last comparison.
    board = open<PDVInfoVentasViewController>(owner, [](PDVInfoVentasViewController& b) { b.setShowsNonBeer(false); });
    ASSERT_TRUE(board);
    EXPECT_FALSE(board->ibSegControl()->isVisible());
    EXPECT_EQ(board->navBar()->topItem()->rightBarButtonItem(), nullptr);
    EXPECT_EQ(board->vistaCuadroInfVDiario(), nullptr);
    EXPECT_EQ(board->vistaCuadroInfV2()->tableInfVentas()->numberOfRowsInSection(0), 6);
    // The control still exists although it is not visible, so the event can be sent; with no
    // second table to go to, the beer table must stay in view.
    flip(1);
    EXPECT_TRUE(board->vistaCuadroInfV2()->view()->isVisible());
    commontest::saveScreenshot(*board->view(), QStringLiteral("sales_monthly_beer_only"));
    kit::BarButtonItem* atras = board->navBar()->topItem()->leftBarButtonItem();
    ASSERT_NE(atras, nullptr);
    EXPECT_EQ(atras->title(), QStringLiteral("Atrás"));
    // Closes through the button's own action instead of calling closeModal, which also proves that
    // the button is connected.
    atras->trigger();
    settleUntil([&] { return board.isNull(); });
    pump();
    EXPECT_EQ(owner->calls, QStringList{"cancelarCuadroMando"});
}

}  // namespace
