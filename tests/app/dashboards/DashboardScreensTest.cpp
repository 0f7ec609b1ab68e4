// The two distributor dashboards as a representative sees them, over the whole shell with a distributor's
// warehouse lines in the local database: the month and year-to-date tables (each for its own latest month), the
// rows in concept order with the subtotals emphasised, the title with the distributor's name, the switch between
// the tables, the purchases with the total last and red variations, a distributor of another key that merely
// starts alike, and the tab strip chaining one dashboard to the other. Screenshots for review.
#include "DashboardOwnerFakes.h"
#include "app/shell/ShellTestSupport.h"
#include "support/ClockAt.h"

#include "SUP_MIRVODIST_ACCUM_AGNO_CR_DW.h"
#include "SUP_MIRVODIST_ACCUM_AGNO_MARCA_DW.h"
#include "SUP_MIRVODIST_CR_DW.h"
#include "SUP_MIRVODIST_MARCA_DW.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVORESELLER.h"
#include "app/dashboards/DISTAgrupacionMarcaView.h"
#include "app/dashboards/DISTAgrupacionMarcaViewController.h"
#include "app/dashboards/DISTCuentaResultadoView.h"
#include "app/dashboards/DISTCuentaResultadoViewController.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/ShellNavigation.h"
#include "app/sync/CallBackNotifications.h"
#include "foundation/Dispatch.h"
#include "kit/controller/TransitionOverlay.h"
#include "kit/controller/ViewTag.h"
#include "kit/controls/Label.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "support/PackageDb.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using shelltest::pump;
using shelltest::settleUntil;

// Replaces the base's light boards with the two real dashboards. Its two tab handlers record the
// call and open the next board at once; unlike the base versions they do not go through tab(), so
// they neither dismiss what covers the owner nor clear the covered flag themselves.
class DistOwner : public dashtest::Owner {
    Q_OBJECT
public:
    void distCR() override {
        record("distCR");
        open(new DISTCuentaResultadoViewController(key));
    }
    void distIC() override {
        record("distIC");
        open(new DISTAgrupacionMarcaViewController(key));
    }
    // Fills the opening the way the base's openBoard does, but for a board built by the caller.
    // The result of CuadroMandoOwner::open is dropped here, so a test has to look at covering() to
    // learn whether the board is really on screen.
    void open(DISTCuadroMandoViewController* board) {
        CuadroMandoOpening opening;
        opening.owner = this;
        opening.key = key;
        // Just the profit and loss gets the notice delegate; for the purchases the cast yields
        // null, so that board has nobody to notify when it leaves. Both still get the delegate
        // that chains the tabs.
        opening.delegate = qobject_cast<DISTCuentaResultadoViewController*>(board) ? this : nullptr;
        opening.delegateDist = this;
        opening.historyDelegate = this;
        opening.markOwner = [this] { covered = true; };
        CuadroMandoOwner::open(board, opening);
    }
};

// Runs each test on a fresh database, a fixed clock and a whole shell with the distributor's
// screen in the detail side. Tests first store rows through the helpers, then open a board from
// the owner, wait with loaded() and read the cells as text.
class DashboardScreensTest : public shelltest::ShellFixture {
public:
    // The order matters: the database and the clock are in place before the shell opens, so
    // everything the shell starts already sees them. The owner is pushed and recorded in the
    // navigation history before any board opens over it.
    void SetUp() override {
        shelltest::ShellFixture::SetUp();
        db = testsupport::OpenDb::fresh<SUP_MIRVOMIRVODB>(dir_ / "db");
        // With this date a dashboard that finds no figures falls back to month 202602.
        clock.emplace(QDateTime(QDate(2026, 2, 17), QTime(12, 0)));
        openShell();
        shell->rootNavController()->pushViewController(new kit::ViewController, false);
        owner = new DistOwner;
        owner->key = QStringLiteral("D0001");
        shell->detailNavController()->pushViewController(owner, false);
        ShellNavigation::record(owner, owner->key);
        pump();
    }
    // Background work is waited for and its results pumped while the shell, the clock and the
    // database still exist. Closing the database first could leave a running load without it.
    void TearDown() override {
        foundation::waitForBackgroundThreads(std::chrono::seconds(5));
        pump();
        clock.reset();
        shelltest::ShellFixture::TearDown();
        db.close();
    }

    // Stores one row of any entity by attribute name. An empty optional is written as an empty
    // value, and attributes not named are not set here, which is how tests get blank columns. Each
    // name must exist in T's metadata, because the lookup is dereferenced directly.
    template <class T>
    void deliver(const std::map<std::string, std::optional<std::string>>& texts) {
        testsupport::deliverRow<T>(db.db, nextKey++, [&](T& row) {
            for (const auto& [name, value] : texts)
                row.setAttributeValue(T::metaData().attribute(name)->id(), value ? mobile::Value(*value) : mobile::Value());
        });
    }
    void distributor(const char* number, const char* name) {
        testsupport::deliverRow<SUP_MIRVORESELLER>(db.db, nextKey++, [&](SUP_MIRVORESELLER& r) {
            r.setRESLLER_NUM(number);
            r.setNAME(std::string(name));
        });
    }
    // One profit-and-loss line, for the month or the year-to-date entity. The fixed figures are
    // exact ties, so they reveal half-to-even rounding: 12.345 with two decimals gives 12,34, 7.25
    // with one gives 7,2 and -10.25 gives -10,2. The remaining columns are left unset.
    template <class T>
    void line(const char* dist, const char* month, const char* code, const char* text, const char* euros) {
        deliver<T>({{"CODDISTRIB", dist},
                    {"CODIGMES", month},
                    {"CODCONCEP", code},
                    {"DESCONCEP", text},
                    {"EUROS", euros},
                    {"EUROS_HL", "12.345"},
                    {"PORC_VB", "7.25"},
                    {"VAR_EUROS", "-10.25"}});
    }
    // One purchases row, fixed to distributor D0001. Brand code "-" marks the total; vol decides
    // the position of the other brands.
    template <class T>
    void brand(const char* month, const char* code, const char* text, const char* vol, const char* var) {
        deliver<T>({{"CODDISTRIB", "D0001"},
                    {"CODIGMES", month},
                    {"CODMARCA", code},
                    {"DESMARCA", text},
                    {"VOL", vol},
                    {"VOL_AA", "10"},
                    {"VAR_VOL", var},
                    {"PORC_PESO", "25"},
                    {"PORC_PESO_AA", "20"}});
    }

    // The controller presented over the split view, where the dashboards open; tests cast it to
    // the board they expect, and a wrong or missing board gives null.
    kit::ViewController* covering() const { return shell->splitViewController()->presentedViewController(); }
    // Waits for both conditions, since a board may have appeared while its figures are still
    // loading. The result is false if they are not met in time, so callers assert it before
    // reading any table.
    bool loaded(CuadroMandoViewController* board) {
        return settleUntil(
            [&] { return board->appearance() == kit::ViewController::Appearance::Appeared && !board->loadingShown(); });
    }
    // Reads a cell by label tag: 10 is the description and 11 onwards are the figures, so tag 11 +
    // i shows figures[i]. The "(no label)" answer keeps a missing cell or label apart from a
    // figure that is rightly blank.
    static QString cellText(kit::TableView* table, int row, int tag) {
        kit::TableViewCell* cell = table->cellForRowAtIndexPath(kit::IndexPath{0, row});
        auto* l = cell ? qobject_cast<kit::Label*>(kit::viewWithTag(cell->contentView(), tag)) : nullptr;
        return l ? l->text() : QStringLiteral("(no label)");
    }

    testsupport::OpenDb db;
    // Optional so that SetUp can start the fixed time and TearDown can end it at a chosen point,
    // before the shell goes.
    std::optional<testsupport::ClockAt> clock;
    // Shared by all the entities, so no two rows delivered in a test have the same key.
    std::int64_t nextKey = 100;
    DistOwner* owner = nullptr;
};

TEST_F(DashboardScreensTest, ProfitAndLossShowsEachTableForItsOwnLatestMonthInConceptOrder) {
    distributor("D0001", "BEBIDAS DEL SUR");
    distributor("D00012", "OTRO");
    using M = SUP_MIRVODIST_CR_DW;
    using Y = SUP_MIRVODIST_ACCUM_AGNO_CR_DW;
    // An older month of the same distributor: it must not add a fourth row to the December table.
    line<M>("D0001", "201611", "01", "Ventas viejas", "1");
    // Stored as 14, 01, 05 so that the expected order 01, 05, 14 cannot come from the order of
    // storage.
    line<M>("D0001", "201612", "14", "Margen de contribución", "300.5");
    line<M>("D0001", "201612", "01", "Ventas brutas cerveza", "1234567.5");
    line<M>("D0001", "201612", "05", "Ventas netas", "1000");
    // Another distributor whose key starts with this one's, and a later month: never this dashboard's.
    line<M>("D00012", "201701", "01", "Ajena", "9");
    // The year to date stops at November while the month figures reach December, so a board that
    // used one month for both tables would fail.
    line<Y>("D0001", "201611", "01", "Ventas acumuladas", "2500");
    line<Y>("D00012", "201701", "01", "Ajena", "9");

    owner->open(new DISTCuentaResultadoViewController(owner->key));
    auto* board = qobject_cast<DISTCuentaResultadoViewController*>(covering());
    ASSERT_TRUE(board);
    ASSERT_TRUE(loaded(board));
    EXPECT_EQ(board->codigmes(), "201612");
    EXPECT_EQ(board->codigmesACCUM(), "201611");
    EXPECT_EQ(board->navigationBarTitle(), "Cuenta de Resultados: BEBIDAS DEL SUR");
    DISTCuentaResultadoView* month = board->distribuidorVC();
    ASSERT_EQ(board->shownTable(), month);
    EXPECT_EQ(month->titleText(), "Mes Actual (diciembre/2016)");
    ASSERT_EQ(month->rows().size(), 3u);
    EXPECT_EQ(cellText(month->table(), 0, 10), "Ventas brutas cerveza");
    // 1234567.5 lies halfway between two integers and goes to the even one, 1234568.
    EXPECT_EQ(cellText(month->table(), 0, 11), "1.234.568");
    EXPECT_EQ(cellText(month->table(), 0, 12), "12,34");
    EXPECT_EQ(cellText(month->table(), 0, 13), "7,2 %");
    EXPECT_EQ(cellText(month->table(), 0, 17), "-10,2");
    // This column was not stored, so it must be blank and not a zero.
    EXPECT_EQ(cellText(month->table(), 0, 14), "");
    EXPECT_EQ(cellText(month->table(), 1, 10), "Ventas netas");
    EXPECT_TRUE(month->rows()[1].emphasised);
    EXPECT_TRUE(month->rows()[2].emphasised);
    shelltest::saveScreenshot(*window, QStringLiteral("dist_cuenta_resultado_mes"));

    EXPECT_TRUE(board->view()->findChildren<kit::TransitionOverlay*>().isEmpty()) << "the first table shows without a flip";
    board->ibSegControl()->setSelectedSegmentIndex(1);
    // Without the instant-animation guard the flip overlay stays long enough to be inspected. The
    // test then finishes it by hand and restores the guard, so later transitions do not wait.
    instant.reset();  // the flip as the user sees it
    board->changeView(1);
    const auto flips = board->view()->findChildren<kit::TransitionOverlay*>();
    ASSERT_EQ(flips.size(), 1);
    EXPECT_EQ(flips[0]->kind(), kit::TransitionOverlay::Kind::FlipFromLeft);
    flips[0]->finish();
    instant = std::make_unique<kit::Animation::Instant>();
    ASSERT_TRUE(settleUntil([&] { return !board->loadingShown(); }));
    DISTCuentaResultadoView* year = board->distribuidorACCUMVC();
    ASSERT_EQ(board->shownTable(), year);
    EXPECT_EQ(year->titleText(), QString::fromUtf8("Año Actual (2016)"));
    ASSERT_EQ(year->rows().size(), 1u);
    EXPECT_EQ(cellText(year->table(), 0, 11), "2.500");
    pump();
    shelltest::saveScreenshot(*window, QStringLiteral("dist_cuenta_resultado_acumulado"));

    // Without figures: the current month, empty tables, the name still in the title.
    board->navigateCR();
    // The tab for the board already shown still opens a new one, so the wait is for a covering
    // controller other than the old board, which is compared by address and not used again.
    ASSERT_TRUE(settleUntil([&] { return covering() && covering() != board; }));
}

TEST_F(DashboardScreensTest, ADistributorWithoutFiguresShowsTheCurrentMonthAndEmptyTables) {
    distributor("D0001", "BEBIDAS DEL SUR");
    owner->open(new DISTCuentaResultadoViewController(owner->key));
    auto* board = qobject_cast<DISTCuentaResultadoViewController*>(covering());
    ASSERT_TRUE(board);
    ASSERT_TRUE(loaded(board));
    EXPECT_EQ(board->codigmes(), "202602");
    EXPECT_EQ(board->codigmesACCUM(), "202602");
    EXPECT_TRUE(board->distribuidorVC()->rows().empty());
    EXPECT_EQ(board->navigationBarTitle(), "Cuenta de Resultados: BEBIDAS DEL SUR");
}

TEST_F(DashboardScreensTest, PurchasesShowTheBrandsByVolumeWithTheTotalLastAndTheTabsChainTheDashboards) {
    distributor("D0001", "BEBIDAS DEL SUR");
    using M = SUP_MIRVODIST_MARCA_DW;
    using Y = SUP_MIRVODIST_ACCUM_AGNO_MARCA_DW;
    // The total is stored first and has the largest volume, so neither storage order nor plain
    // volume order would put it last. Cierzo, 35.5, must also pass Aurora, 9.5, though its code
    // comes later.
    brand<M>("201612", "-", "TOTAL", "45", "3.5");
    brand<M>("201612", "M01", "Aurora", "9.5", "-2.25");
    brand<M>("201612", "M02", "Cierzo", "35.5", "12");
    // Aurora has no year-to-date row, so its year block must stay blank while Cierzo's is matched
    // by brand.
    brand<Y>("201612", "M02", "Cierzo", "400", "1");
    brand<Y>("201612", "-", "TOTAL", "500", "-1");

    owner->open(new DISTAgrupacionMarcaViewController(owner->key));
    auto* board = qobject_cast<DISTAgrupacionMarcaViewController*>(covering());
    ASSERT_TRUE(board);
    ASSERT_TRUE(loaded(board));
    EXPECT_EQ(board->codigmes(), "201612");
    EXPECT_EQ(board->navigationBarTitle(), "Informe Compra Distribuidor: BEBIDAS DEL SUR");
    DISTAgrupacionMarcaView* table = board->vistaCuadroDA2();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->tituloActual()->text(), "Real diciembre 2016");
    EXPECT_EQ(table->tituloAA()->text(), "Acumulado (2016)");
    ASSERT_EQ(table->rows().size(), 3u);
    EXPECT_EQ(cellText(table->table(), 0, 10), "Cierzo");
    EXPECT_EQ(cellText(table->table(), 0, 16), "400,0");
    EXPECT_EQ(cellText(table->table(), 1, 10), "Aurora");
    EXPECT_EQ(cellText(table->table(), 1, 13), "-2,2 %");
    EXPECT_EQ(cellText(table->table(), 1, 16), "");
    EXPECT_EQ(cellText(table->table(), 2, 10), "TOTAL");
    EXPECT_TRUE(table->rows()[2].total);
    EXPECT_TRUE(table->rows()[2].yearVariationNegative);
    shelltest::saveScreenshot(*window, QStringLiteral("dist_agrupacion_marca"));

    // The profit-and-loss tab: this dashboard leaves without a notice, the other one opens; one dashboard entry.
    board->navigateCR();
    ASSERT_TRUE(settleUntil([&] { return qobject_cast<DISTCuentaResultadoViewController*>(covering()); }));
    // Counts the history entries of both dashboard kinds. Two would mean that the purchases board
    // left its entry behind when the profit and loss took its place.
    int entries = 0;
    for (const auto& e : ZSettingController::navViewControllers())
        if (e.kind.startsWith(QStringLiteral("DIST"))) ++entries;
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(ZSettingController::statusNav(), ZSettingController::kNavModal);
}

// A later month a synchronization brings shows in the open dashboards: the profit and loss keeps the table the user
// chose, the purchases retitle their table.
TEST_F(DashboardScreensTest, AnOpenDashboardShowsTheLaterMonthASynchronizationBrings) {
    distributor("D0001", "BEBIDAS DEL SUR");
    using M = SUP_MIRVODIST_CR_DW;
    using Y = SUP_MIRVODIST_ACCUM_AGNO_CR_DW;
    line<M>("D0001", "201611", "01", "Ventas de noviembre", "1");
    line<Y>("D0001", "201611", "01", "Acumulado a noviembre", "2");
    brand<SUP_MIRVODIST_MARCA_DW>("201611", "M01", "Aurora", "9.5", "1");

    owner->open(new DISTCuentaResultadoViewController(owner->key));
    auto* board = qobject_cast<DISTCuentaResultadoViewController*>(covering());
    ASSERT_TRUE(board);
    ASSERT_TRUE(loaded(board));
    ASSERT_EQ(board->codigmes(), "201611");
    // The year is chosen before the synchronization, so the reload has a choice to preserve; on
    // the default table a reset would go unnoticed.
    board->ibSegControl()->setSelectedSegmentIndex(1);
    board->changeView(1);
    // The null check matters: before the year table exists both sides could be null and compare
    // equal.
    ASSERT_TRUE(settleUntil([&] { return board->shownTable() && board->shownTable() == board->distribuidorACCUMVC(); }));

    line<M>("D0001", "201612", "01", "Ventas de diciembre", "3");
    line<Y>("D0001", "201612", "01", "Acumulado a diciembre", "4");
    shelltest::post(CallBackNotifications::kFinSincronizacion);
    // Both months are awaited because each is worked out from its own entity and either could
    // change first.
    ASSERT_TRUE(settleUntil([&] { return board->codigmes() == "201612" && board->codigmesACCUM() == "201612"; }));
    ASSERT_TRUE(loaded(board));
    // The table is asked for again after the reload, so the test does not rely on a pointer taken
    // before it.
    DISTCuentaResultadoView* year = board->distribuidorACCUMVC();
    ASSERT_TRUE(year);
    EXPECT_EQ(board->shownTable(), year) << "the year the user chose is still shown";
    EXPECT_EQ(board->ibSegControl()->selectedSegmentIndex(), 1);
    EXPECT_EQ(year->codigmes(), "201612");
    // December replaces November in the table; a second row would mean the old month was still
    // listed.
    ASSERT_EQ(year->rows().size(), 1u);
    EXPECT_EQ(cellText(year->table(), 0, 10), "Acumulado a diciembre");
    // The month table, hidden behind the year, has to move to December as well.
    EXPECT_EQ(board->distribuidorVC()->codigmes(), "201612");

    board->navigateIC();
    // The settling result is ignored on purpose of the second cast: if the purchases board never
    // arrives the lambda returns null and the assertion below stops the test.
    auto* purchases = [&] {
        settleUntil([&] { return qobject_cast<DISTAgrupacionMarcaViewController*>(covering()); });
        return qobject_cast<DISTAgrupacionMarcaViewController*>(covering());
    }();
    ASSERT_TRUE(purchases);
    ASSERT_TRUE(loaded(purchases));
    // The purchases still open in November although the profit and loss has moved on, since their
    // own entity has no December row yet.
    ASSERT_EQ(purchases->codigmes(), "201611");
    brand<SUP_MIRVODIST_MARCA_DW>("201612", "M02", "Cierzo", "35.5", "12");
    shelltest::post(CallBackNotifications::kFinSincronizacion);
    ASSERT_TRUE(settleUntil([&] { return purchases->codigmes() == "201612"; }));
    ASSERT_TRUE(loaded(purchases));
    DISTAgrupacionMarcaView* table = purchases->vistaCuadroDA2();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->tituloActual()->text(), "Real diciembre 2016");
    // Aurora belongs to November, so Cierzo is the single row left once the board has moved to
    // December.
    ASSERT_EQ(table->rows().size(), 1u);
    EXPECT_EQ(cellText(table->table(), 0, 10), "Cierzo");
}

}  // namespace

#include "DashboardScreensTest.moc"
