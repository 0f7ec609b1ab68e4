// The financial screens driven as a user would over a package fixture: the profit and loss opened by a point-of-
// sale owner, its segment flip and a tab leaving; the installed base with its rows, the order button by role, the
// reasons and the order form that covers the dashboard without making it leave; routes and payments pushed; the
// financial situation's "Consultar" with its alerts, answers and re-reads; the back-end conditions with the
// rappel sheet. Screenshots are saved for review.
#include "app/common/CommonTestSupport.h"
#include "app/dashboards/DashboardOwnerFakes.h"
#include "app/shell/ShellTestSupport.h"
#include "support/ClockAt.h"

#include "SUP_JOQ00CLIE_ACTIVOS.h"
#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_JOQ00PDV_JOQ.h"
#include "SUP_JOQ00PDV_JOQ_REL.h"
#include "SUP_MIRVOCREDIT_LIMIT_JOQ.h"
#include "SUP_MIRVODEBT_JOQ.h"
#include "SUP_MIRVOFRENTES_CUST.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOMOTIVOS_CUST.h"
#include "SUP_MIRVOORIGINS.h"
#include "SUP_MIRVOOTHER_DATA_JOQ.h"
#include "SUP_MIRVOPAYMENT_FORM_JOQ_CUST.h"
#include "SUP_MIRVOPDV_ACCUM_AGNO_CR_JOQ.h"
#include "SUP_MIRVOPDV_ACTIVOS_DW.h"
#include "SUP_MIRVOPDV_COMMT_RAPPEL.h"
#include "SUP_MIRVOPDV_COMM_TERMS.h"
#include "SUP_MIRVOPDV_CR_JOQ.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_IB_DW.h"
#include "SUP_MIRVOPDV_RAPPEL.h"
#include "SUP_MIRVOPDV_VISITAS_DW.h"
#include "SUP_MIRVOROUTES_JOQ.h"
#include "app/common/PdVItemSeleccionado.h"
#include "app/dashboardbase/InformacionDeVentasViewController.h"
#include "app/finance/CondicionesComercialesViewController.h"
#include "app/finance/FinanceScreens.h"
#include "app/finance/IBViewController.h"
#include "app/finance/PDVCuentaResultadoJOQView.h"
#include "app/finance/PDVCuentaResultadoJOQViewController.h"
#include "app/finance/RappelDetailViewController.h"
#include "app/finance/RappelViewController.h"
#include "app/finance/SituacionFinancieraViewController.h"
#include "app/finance/ZIBLinks.h"
#include "app/finance/pagosBloqueosViewController.h"
#include "app/finance/rutasFrecuenciasViewController.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/ShellNavigation.h"
#include "app/sync/CallBackNotifications.h"
#include "foundation/Dispatch.h"
#include "foundation/NotificationCenter.h"
#include "kit/KitInput.h"
#include "kit/alert/AlertTestHook.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/PopoverController.h"
#include "kit/controller/TransitionOverlay.h"
#include "kit/controller/ViewTag.h"
#include "kit/controls/Button.h"
#include "kit/controls/Label.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "mobile/entity/DeliveredRows.h"
#include "support/PackageDb.h"
#include "support/StatementCount.h"
#include "support/TempDir.h"
#include "support/TextFitCheck.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>

namespace {

using dashtest::NoticeOwner;
using shelltest::pump;
using shelltest::settleUntil;
using Texts = std::map<std::string, std::string>;

// Reads a label by its tag in a row of section 0. A missing cell and a missing label come back as
// marked texts, so a check for an empty text passes only when the label is there and empty.
QString cellText(kit::TableView* table, int row, int tag) {
    auto* cell = table->cellForRowAtIndexPath(kit::IndexPath::forRow(row, 0));
    if (!cell) return QStringLiteral("<no cell>");
    auto* label = qobject_cast<kit::Label*>(kit::viewWithTag(cell->contentView(), tag));
    return label ? label->text() : QStringLiteral("<no label>");
}

// Here an empty result stands for a missing cell, a missing label and an empty text alike, so a
// check for an empty text does not prove that the row exists.
QString detailText(kit::TableView* table, int row) {
    auto* cell = table->cellForRowAtIndexPath(kit::IndexPath::forRow(row, 0));
    return cell && cell->detailTextLabel() ? cell->detailTextLabel()->text() : QString();
}

QStringList alertMessages() {
    QStringList out;
    for (const kit::AlertView& a : kit::AlertTestHook::visibleAlerts()) out << a.message();
    return out;
}

void dismissAlerts() {
    // The loop's alert is const, so the call that dismisses it goes through a copy. The pump
    // afterwards lets the closing take effect before the next check asks which alerts are visible.
    for (const kit::AlertView& alert : kit::AlertTestHook::visibleAlerts())
        kit::AlertView(alert).dismissWithClickedButtonIndex(0, false);
    pump();
}

// Gives each test two newly opened stores, a shell and the point of sale P1. Tests put rows first,
// then open a screen either as a dashboard with an owner, through open, or straight on the detail
// stack, through push, and wait with settleUntil because the screens load in the background.
class FinanceScreensTest : public shelltest::ShellFixture {
public:
    // The order matters: the stores are open before the shell starts and before any screen can
    // read them, and the finance screens are installed once there is a shell.
    void SetUp() override {
        shelltest::ShellFixture::SetUp();
        set(ZSettingController::syncUserKey(), QStringLiteral("rep01"));
        db = testsupport::OpenDb::fresh<SUP_MIRVOMIRVODB>(tmp.path());
        joq = testsupport::OpenDb::fresh<SUP_JOQ00JOQ00DB>(tmp.path());
        openShell();
        FinanceScreens::install();
        // The selected point of sale is a single shared object that outlives a test, so it is
        // cleared here and again in TearDown.
        PdVItemSeleccionado::getInstance().reset();
        // This has to stay the first row put: it gets the key 100, under which the rename test
        // delivers the same row again. The other fields are filled in as empty texts.
        put<SUP_MIRVOPDV_HEAD>({{"PDV_KEY", "P1"},
                                {"NAME", "Bar Uno"},
                                {"STREET", ""},
                                {"FLAG_WF", ""},
                                {"HORECA_TXT", ""},
                                {"FRENTE_TXT", ""},
                                {"FRENTE_COD", "FA"}});
    }
    void TearDown() override {
        // The port's functions hold a pointer to the fixture, so they are taken away before
        // anything else goes. The stores are closed last, once the shell whose screens read them
        // is down.
        SituacionFinancieraViewController::setPort(nullptr);
        shelltest::ShellFixture::TearDown();
        PdVItemSeleccionado::getInstance().reset();
        joq.close();
        db.close();
    }

    // Delivers one row as a synchronization would, finding each attribute by its name and setting
    // it from text, so numbers and dates are written as strings. Attributes not named stay unset,
    // which tests use for missing values. Without a second argument the row goes to db; rows for
    // joq have to name it.
    template <class T>
    void put(const Texts& texts, testsupport::OpenDb* into = nullptr) {
        // The key goes up with every row in either store, so no put replaces an earlier row. A
        // test that wants to change a row has to keep its key and deliver it directly.
        testsupport::deliverRow<T>((into ? into : &db)->db, nextKey++, [&](T& row) {
            for (const auto& [name, value] : texts)
                row.setAttributeValue(T::metaData().attribute(name)->id(), mobile::Value(value));
        });
    }

    // P1 of typology 1, the user its team leader (or another role), with an active client.
    void selectP1(const char* relation) {
        // The user is written in capitals while SetUp stores "rep01"; the leader's button is
        // enabled with this pair, so the two spellings have to count as the same user.
        put<SUP_JOQ00PDV_JOQ>({{"PDV", "P1"}, {"USERID", "REP01"}, {"TIPOLOGIA", "01"}}, &joq);
        put<SUP_JOQ00PDV_JOQ_REL>({{"PDV", "P1"}, {"USERID", "REP01"}, {"RELTYP", relation}}, &joq);
        put<SUP_JOQ00CLIE_ACTIVOS>(
            {{"PDV", "P1"}, {"CODCLIE", "C1"}, {"DISTRIBUIDOR", "D01"}, {"VKORG", "ES01"}, {"VTWEG", "10"}, {"SPART", "01"}},
            &joq);
        // The selection comes last, when the rows about the point of sale, its relation and its
        // client are in the store.
        PdVItemSeleccionado::getInstance().update(QStringLiteral("P1"));
    }

    // C1 and C2 both belong to front FA, which is P1's, but C1 asks for an installed base and C2
    // for none; C3 belongs to another front. With an installed base P1 is therefore offered C1
    // alone.
    void orderValueLists() {
        put<SUP_MIRVOMOTIVOS_CUST>({{"CATEGORY", "C1"}, {"DESCRIPTION", "Cambio de grifo"}, {"VALIDACION_BI", "1"}});
        put<SUP_MIRVOMOTIVOS_CUST>({{"CATEGORY", "C2"}, {"DESCRIPTION", "Primera instalación"}, {"VALIDACION_BI", "2"}});
        put<SUP_MIRVOMOTIVOS_CUST>({{"CATEGORY", "C3"}, {"DESCRIPTION", "Retirada"}, {"VALIDACION_BI", "1"}});
        put<SUP_MIRVOFRENTES_CUST>({{"CATEGORY", "C1"}, {"FRENTE", "FA"}});
        put<SUP_MIRVOFRENTES_CUST>({{"CATEGORY", "C2"}, {"FRENTE", "FA"}});
        put<SUP_MIRVOFRENTES_CUST>({{"CATEGORY", "C3"}, {"FRENTE", "RC"}});
    }

    // Builds what a dashboard expects to find beneath it: a screen on the root stack, the owner on
    // the detail stack, and the owner's entry in the navigation history. Tests that count the
    // history rely on that entry.
    NoticeOwner* pushOwner() {
        shell->rootNavController()->pushViewController(new kit::ViewController, false);
        auto* owner = new NoticeOwner;
        owner->key = QStringLiteral("P1");
        shell->detailNavController()->pushViewController(owner, false);
        ShellNavigation::record(owner, owner->key);
        pump();
        return owner;
    }

    // Opens the board the way an owner does, with the owner also as the delegate that logs the
    // calls. The result is null when the opening is refused, so callers assert it before they go
    // on.
    template <class Board>
    Board* open(NoticeOwner* owner, Board* board) {
        CuadroMandoOpening opening;
        opening.owner = owner;
        opening.key = owner->key;
        opening.delegate = owner;
        // The owner is only marked as covered here; what it is told later is read from its calls.
        opening.markOwner = [owner] { owner->covered = true; };
        if (!CuadroMandoOwner::open(board, opening)) return nullptr;
        pump();
        return board;
    }

    // For screens that need no owner: they go on top of the detail stack without animation and
    // without an entry in the history made here.
    template <class Screen>
    Screen* push(Screen* screen) {
        shell->detailNavController()->pushViewController(screen, false);
        pump();
        return screen;
    }

    // Declared before the stores, and so destroyed after them: the directory outlives the
    // databases opened in it.
    testsupport::TempDir tmp;
    testsupport::OpenDb db;
    testsupport::OpenDb joq;
    std::int64_t nextKey = 100;
};

TEST_F(FinanceScreensTest, ProfitAndLossShowsEachConceptOnceInOrderAndLeavesByATab) {
    // Stored out of order, concept 04 missing; the year to date reaches only the month before.
    for (const char* code : {"17", "02", "01", "05", "03", "14", "06", "07", "08", "09", "10", "11", "12", "13", "15", "16"})
        put<SUP_MIRVOPDV_CR_JOQ>({{"ID_PDV", "P1"},
                                  {"CODCONCEP", code},
                                  {"CODIGMES", "201603"},
                                  {"DESCONCEP", std::string("Concepto ") + code},
                                  {"EUROS", "1234567.4"},
                                  {"EUROS_HL", "12.5"},
                                  {"PORC_VB", "31.26"}});
    // An older month of a concept that is also in the newer one. If months were mixed, the grid
    // would show 17 rows instead of 16.
    put<SUP_MIRVOPDV_CR_JOQ>({{"ID_PDV", "P1"}, {"CODCONCEP", "01"}, {"CODIGMES", "201602"}, {"DESCONCEP", "Anterior"}});
    put<SUP_MIRVOPDV_ACCUM_AGNO_CR_JOQ>(
        {{"ID_PDV", "P1"}, {"CODCONCEP", "01"}, {"CODIGMES", "201602"}, {"DESCONCEP", "Acumulado"}, {"EUROS", "99"}});

    NoticeOwner* owner = pushOwner();
    // The pointer clears itself when the board is deleted, which may happen while the test still
    // waits for it to leave.
    QPointer<PDVCuentaResultadoJOQViewController> board =
        open(owner, new PDVCuentaResultadoJOQViewController(QStringLiteral("P1")));
    ASSERT_TRUE(board);
    // The table is created, loads and then has rows, each at its own time, so all three are asked
    // for before anything is read.
    ASSERT_TRUE(settleUntil([&] {
        return board->distribuidorVC() && !board->distribuidorVC()->loading() && !board->distribuidorVC()->rows().empty();
    }));
    pump();
    // Each table takes the latest month of its own rows, so the month and the year to date can
    // differ: March here, February there.
    EXPECT_EQ(board->codigmes(), "201603");
    EXPECT_EQ(board->codigmesACCUM(), "201602");
    EXPECT_EQ(board->navigationBarTitle(), "Cuenta de Resultados: Bar Uno");
    PDVCuentaResultadoJOQView* month = board->distribuidorVC();
    EXPECT_EQ(month->titulo()->text(), "Mes actual (marzo/2016)");
    kit::TableView* grid = month->tableDistCuentaRes();
    ASSERT_EQ(grid->numberOfRowsInSection(0), 16);
    EXPECT_EQ(cellText(grid, 0, 10), "Concepto 01");
    // Without concept 04 the fourth row is 05; no empty row keeps its place.
    EXPECT_EQ(cellText(grid, 3, 10), "Concepto 05");
    EXPECT_EQ(cellText(grid, 15, 10), "Concepto 17");
    EXPECT_EQ(cellText(grid, 0, 11), "1.234.567");
    EXPECT_EQ(cellText(grid, 0, 12), "12,50");
    EXPECT_EQ(cellText(grid, 0, 13), "31,3 %");
    // Tag 10 is the description and the figures follow from 11, so 17 is the seventh figure, which
    // no row here sets.
    EXPECT_EQ(cellText(grid, 0, 17), "");
    std::vector<int> emphasised;
    // Positions count the rows shown, not the concepts: 01, 02, 03 and 05 take 0 to 3, 06 to 13
    // take 4 to 11, so 14 stands at 12 and 17 at 15.
    for (std::size_t i = 0; i < month->rows().size(); ++i)
        if (month->rows()[i].emphasised) emphasised.push_back(static_cast<int>(i));
    EXPECT_EQ(emphasised, (std::vector<int>{3, 12, 15}));  // concepts 05, 14 and 17
    commontest::saveScreenshot(*board->view(), QStringLiteral("finance_profit_and_loss_month"));

    board->ibSegControl()->setSelectedSegmentIndex(1);
    // The flip is started by the control event, so it is sent by hand after the index is set.
    board->ibSegControl()->sendActionsForControlEvents(kit::ControlEvent::ValueChanged);
    pump();
    PDVCuentaResultadoJOQACCUMView* year = board->distribuidorACCUMVC();
    ASSERT_TRUE(year);
    EXPECT_EQ(board->shownTable(), year);
    // The year's table is already the one shown while its rows may still be on their way.
    ASSERT_TRUE(settleUntil([&] { return !year->loading() && year->rows().size() == 1; }));
    EXPECT_EQ(year->titulo()->text(), "Año actual (2016)");
    EXPECT_EQ(cellText(year->tableDistCuentaRes(), 0, 11), "99");
    commontest::saveScreenshot(*board->view(), QStringLiteral("finance_profit_and_loss_year"));

    year->tabButton(3)->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
    pump();
    // Once the board leaves it may be deleted at any turn of the event loop, so a board already
    // gone counts as having left.
    EXPECT_TRUE(settleUntil([&] { return board.isNull() || board->leaving(); }));
    // The owner is first told to become active again and then which area to open; the order is
    // part of the check.
    EXPECT_EQ(owner->calls, (QStringList{"activarCuadroMando", "AAEE"}));
}

// A later month a synchronization brings shows in the open profit and loss, in the table the user chose.
TEST_F(FinanceScreensTest, ProfitAndLossShowsTheLaterMonthASynchronizationBringsInTheTableChosen) {
    // Both tables start with February only, so that March can come solely from the rows put later.
    put<SUP_MIRVOPDV_CR_JOQ>({{"ID_PDV", "P1"}, {"CODCONCEP", "01"}, {"CODIGMES", "201602"}, {"DESCONCEP", "Febrero"}});
    put<SUP_MIRVOPDV_ACCUM_AGNO_CR_JOQ>(
        {{"ID_PDV", "P1"}, {"CODCONCEP", "01"}, {"CODIGMES", "201602"}, {"DESCONCEP", "Hasta febrero"}});
    NoticeOwner* owner = pushOwner();
    QPointer<PDVCuentaResultadoJOQViewController> board =
        open(owner, new PDVCuentaResultadoJOQViewController(QStringLiteral("P1")));
    ASSERT_TRUE(board);
    ASSERT_TRUE(settleUntil([&] { return board->distribuidorVC() && !board->distribuidorVC()->rows().empty(); }));
    board->ibSegControl()->setSelectedSegmentIndex(1);
    board->ibSegControl()->sendActionsForControlEvents(kit::ControlEvent::ValueChanged);
    ASSERT_TRUE(settleUntil([&] { return board->shownTable() == board->distribuidorACCUMVC(); }));

    // Rows put in the store do not reach the open board by themselves; the notice of a finished
    // synchronization below makes it read again.
    put<SUP_MIRVOPDV_CR_JOQ>({{"ID_PDV", "P1"}, {"CODCONCEP", "01"}, {"CODIGMES", "201603"}, {"DESCONCEP", "Marzo"}});
    put<SUP_MIRVOPDV_ACCUM_AGNO_CR_JOQ>(
        {{"ID_PDV", "P1"}, {"CODCONCEP", "01"}, {"CODIGMES", "201603"}, {"DESCONCEP", "Hasta marzo"}});
    shelltest::post(CallBackNotifications::kFinSincronizacion);
    ASSERT_TRUE(settleUntil([&] {
        // The year's table is asked for anew on each pass, as the reload may put another object in
        // the place of the former one.
        PDVCuentaResultadoJOQACCUMView* year = board->distribuidorACCUMVC();
        return board->codigmesACCUM() == "201603" && year && !year->loading() && year->rows().size() == 1;
    }));
    PDVCuentaResultadoJOQACCUMView* year = board->distribuidorACCUMVC();
    EXPECT_EQ(board->shownTable(), year) << "the year the user chose is still shown";
    EXPECT_EQ(cellText(year->tableDistCuentaRes(), 0, 10), "Hasta marzo");
    EXPECT_EQ(board->codigmes(), "201603");
    // The month's table is hidden but has to follow as well, or a flip back would show February.
    EXPECT_EQ(board->distribuidorVC()->codigmes(), "201603");
    // The board is closed within the test, so that it does not go on reading while the stores are
    // closed.
    board->closeModal();
    pump();
}

// Writes into a log which of the watched widgets paints, in order.
class PaintOrder : public QObject {
public:
    void watch(QWidget* widget, const char* name) {
        // The name is stored before the filter is installed: eventFilter looks it up with at,
        // which throws for a widget that is not in the map.
        names_[widget] = name;
        widget->installEventFilter(this);
    }
    std::vector<std::string> log;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) log.push_back(names_.at(watched));
        // False passes the event on, so the watched widget still paints as usual.
        return false;
    }

private:
    // Keyed by QObject because that is the type in which Qt hands the watched object to the
    // filter.
    std::map<QObject*, std::string> names_;
};

// A tap on "Año" or "Mes" shows at once: the switch is drawn with its new choice before the flip takes the snapshots
// of the tables, which hold the main thread for a good part of a second on the tablet.
TEST_F(FinanceScreensTest, TheYearMonthSwitchShowsTheTapBeforeTheFlip) {
    put<SUP_MIRVOPDV_CR_JOQ>({{"ID_PDV", "P1"}, {"CODCONCEP", "01"}, {"CODIGMES", "201603"}, {"DESCONCEP", "Ventas"}});
    put<SUP_MIRVOPDV_ACCUM_AGNO_CR_JOQ>({{"ID_PDV", "P1"}, {"CODCONCEP", "01"}, {"CODIGMES", "201603"}, {"DESCONCEP", "Año"}});
    NoticeOwner* owner = pushOwner();
    QPointer<PDVCuentaResultadoJOQViewController> board =
        open(owner, new PDVCuentaResultadoJOQViewController(QStringLiteral("P1")));
    ASSERT_TRUE(board);
    ASSERT_TRUE(settleUntil([&] { return board->distribuidorVC() && !board->distribuidorVC()->loading(); }));
    pump();
    kit::SegmentedControl* segments = board->ibSegControl();
    // While this object lives, animations end at once and there would be no running flip to look
    // at. It is set up again at the end of the test.
    instant.reset();  // the flip as the user sees it
    // The list is built before the first turn, so both tables' views have to exist before any tap.
    // The first tap leaves the month for the year, the second leads back.
    for (const auto& [segment, leaving] :
         {std::pair<int, QWidget*>{1, board->distribuidorVC()->view()}, {0, board->distribuidorACCUMVC()->view()}}) {
        SCOPED_TRACE(segment);
        // Each tap gets a log of its own. Qt removes the filter from both widgets when this object
        // is destroyed at the end of the turn.
        PaintOrder order;
        order.watch(segments, "switch");
        order.watch(leaving, "table");
        const QRect chosen = segments->rectForSegment(segment);
        // A tap is a press and a release at the same point; on the release no button is held any
        // more, which the event has to say.
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent tap(type, QPointF(chosen.center()), segments->mapToGlobal(QPointF(chosen.center())), Qt::LeftButton,
                            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            // The event is delivered before the call returns, so whatever the tap paints on the
            // spot is in the log when the checks start. No pump may come between, or a later paint
            // of the switch could be taken for an early one.
            QApplication::sendEvent(segments, &tap);
        }
        ASSERT_EQ(segments->selectedSegmentIndex(), segment);
        ASSERT_EQ(board->view()->findChildren<kit::TransitionOverlay*>().size(), 1u) << "the tap started the flip";
        // Taking a snapshot makes the table paint, so its first entry marks the start of the
        // flip's work. The switch's first entry has to stand before it: in a log of switch, table
        // the places are 0 and 1.
        const auto drawn = std::find(order.log.begin(), order.log.end(), "switch");
        const auto snapshot = std::find(order.log.begin(), order.log.end(), "table");
        EXPECT_TRUE(drawn != order.log.end() && drawn < snapshot)
            << "the switch showed its new choice only after the flip's snapshots";
        // The flip is ended by hand, so the second tap does not meet one still running and the
        // count of overlays starts from none.
        for (kit::TransitionOverlay* flip : board->view()->findChildren<kit::TransitionOverlay*>()) flip->finish();
        pump();
    }
    instant = std::make_unique<kit::Animation::Instant>();
    // After both taps the month is shown again, so the flips that were ended by hand really
    // changed the table.
    EXPECT_EQ(board->shownTable(), board->distribuidorVC());
}

TEST_F(FinanceScreensTest, ProfitAndLossWithoutFiguresFallsBackToTheCurrentMonth) {
    // A day in a month with no figures stored.
    testsupport::ClockAt clock(QDateTime(QDate(2024, 3, 7), QTime(12, 0)));
    NoticeOwner* owner = pushOwner();
    // P9 has no row in either store: no figures to take a month from and no name for the title.
    QPointer<PDVCuentaResultadoJOQViewController> board =
        open(owner, new PDVCuentaResultadoJOQViewController(QStringLiteral("P9")));
    ASSERT_TRUE(board);
    ASSERT_TRUE(settleUntil([&] { return board->distribuidorVC() && !board->distribuidorVC()->loading(); }));
    pump();
    // With nothing stored, both months come from the clock set above, March 2024.
    EXPECT_EQ(board->codigmes(), "202403");
    EXPECT_EQ(board->codigmesACCUM(), "202403");
    EXPECT_EQ(board->navigationBarTitle(), "Cuenta de Resultados");
    EXPECT_EQ(board->distribuidorVC()->tableDistCuentaRes()->numberOfRowsInSection(0), 0);
    board->closeModal();
    pump();
    // A plain close tells the owner only that the dashboard was cancelled; leaving by a tab or a
    // menu choice gives two calls instead.
    EXPECT_EQ(owner->calls, QStringList{"cancelarCuadroMando"});
}

TEST_F(FinanceScreensTest, TheSalesMenuOpensOverTheProfitAndLossAndItsChoiceLeaves) {
    NoticeOwner* owner = pushOwner();
    QPointer<PDVCuentaResultadoJOQViewController> board =
        open(owner, new PDVCuentaResultadoJOQViewController(QStringLiteral("P9")));
    ASSERT_TRUE(board);
    ASSERT_TRUE(settleUntil([&] { return board->distribuidorVC() && !board->distribuidorVC()->loading(); }));
    pump();
    // Held weakly, because the menu's choice below may delete the board together with this table.
    QPointer<PDVCuentaResultadoJOQView> month = board->distribuidorVC();

    month->metodoDelegadoCondiciones(nullptr);
    pump();
    QPointer<kit::PopoverController> first = month->popoverControl();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isPopoverVisible());
    auto* menu = qobject_cast<InformacionDeVentasViewController*>(first->contentViewController());
    ASSERT_TRUE(menu);
    // The menu keeps its delegate as an interface pointer, whose address can differ from that of
    // the whole object, so the table is cast to the same interface before the comparison.
    EXPECT_EQ(menu->delegate(), static_cast<InformacionDeVentasDelegate*>(month.data()));

    // Opening it again lets the former popover go.
    month->metodoDelegadoCondiciones(nullptr);
    QPointer<kit::PopoverController> second = month->popoverControl();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->isPopoverVisible());
    // Qt deletes an object marked with deleteLater only when its event is handled. Sending those
    // events now shows whether the former popover was really given up, without waiting for the
    // event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());

    // A choice closes the menu before the dashboard leaves for the owner's area.
    month->selectedOption(2);
    // The table may be gone with the board by now; if it is still there, it must have let go of
    // the popover.
    EXPECT_TRUE(month.isNull() || !month->popoverControl());
    EXPECT_TRUE(second.isNull() || !second->isPopoverVisible());
    EXPECT_TRUE(settleUntil([&] { return board.isNull() || board->leaving(); }));
    EXPECT_EQ(owner->calls, (QStringList{"activarCuadroMando", "CuentasResultado"}));
}

TEST_F(FinanceScreensTest, InstalledBaseShowsItsListsAndTheLeaderOrdersWithoutLeaving) {
    // The value lists and the leader's role go in before the board opens, as its first load
    // decides whether the order button is there and enabled.
    orderValueLists();
    selectP1("ZPDVJE");
    // The code has a blank before it and a line break after it, and the cell is expected to show
    // it trimmed, as "IB-1".
    put<SUP_MIRVOPDV_IB_DW>({{"ID_PDV", "P1"},
                             {"COD_BI", " IB-1\n"},
                             {"ENFRIADOR", "Enfriador 2"},
                             {"COL_ACC", "Torre"},
                             {"MARCA", "Marca A"},
                             {"NUM_COLUMNAS", "4"}});
    put<SUP_MIRVOPDV_ACTIVOS_DW>({{"ID_PDV", "P1"}, {"ACTIVO", "Nevera"}, {"CANTIDAD", "2.5"}});
    put<SUP_MIRVOPDV_VISITAS_DW>({{"ID_PDV", "P1"},
                                  {"TIPO", "PREV"},
                                  {"FECHA", "2024-03-07"},
                                  {"EQUIPO", "Grifo"},
                                  {"MARCA", "Marca A"},
                                  {"RESULTADO", "Correcto"}});
    // This visit has no date at all: it has to come after the dated one and leave its date cell
    // empty.
    put<SUP_MIRVOPDV_VISITAS_DW>({{"ID_PDV", "P1"}, {"TIPO", "PREV"}, {"EQUIPO", "Torre"}, {"RESULTADO", "Pendiente"}});
    put<SUP_MIRVOPDV_VISITAS_DW>({{"ID_PDV", "P1"},
                                  {"TIPO", "AVLI"},
                                  {"FECHA", "2023-11-20"},
                                  {"EQUIPO", "Enfriador de doble circuito"},
                                  {"MARCA", "Marca B"},
                                  {"RESULTADO", "Reparado"}});
    std::vector<WebPageScreenRequest> forms;
    // The form's factory is replaced by one that records each request and returns an empty screen,
    // so the test can read what the form would be opened with and no page is loaded.
    ShellScreens::shared().webPageWithRequest = [&forms](const WebPageScreenRequest& r) -> kit::ViewController* {
        forms.push_back(r);
        return new kit::ViewController;
    };

    NoticeOwner* owner = pushOwner();
    QPointer<IBViewController> board = open(owner, new IBViewController(QStringLiteral("P1")));
    ASSERT_TRUE(board);
    // A load can be counted while the loading panel is still up, so both are awaited.
    ASSERT_TRUE(settleUntil([&] { return board->loadsDone() > 0 && !board->loadingShown(); }));
    pump();
    EXPECT_EQ(board->navigationBarTitle(), "Información IdB: Bar Uno");
    IBView* page = board->vistaCuadro();
    kit::TableView* ib = page->table(IBView::kIB);
    ASSERT_EQ(ib->numberOfRowsInSection(0), 1);
    EXPECT_EQ(cellText(ib, 0, 10), "IB-1");
    EXPECT_EQ(cellText(ib, 0, 14), "4");
    EXPECT_EQ(cellText(page->table(IBView::kOA), 0, 11), "2,5") << "in Spanish form: a point would read as a thousands mark";
    kit::TableView* prev = page->table(IBView::kHVP);
    ASSERT_EQ(prev->numberOfRowsInSection(0), 2);
    EXPECT_EQ(cellText(prev, 0, 10), "07/03/2024") << "newest first";
    EXPECT_EQ(cellText(prev, 1, 10), "") << "a visit without date";
    kit::TableView* breakdown = page->table(IBView::kHVA);
    EXPECT_EQ(cellText(breakdown, 0, 11), "Enfriador de doble circuito");
    EXPECT_EQ(cellText(breakdown, 0, 12), "Reparado") << "the brand of a breakdown visit is not shown";
    std::vector<int> xs;
    // The first button starts at 159, the value that origenBotones gives for a width of 1024 and
    // buttons of 705 in all.
    for (int tag : {0, 2, 3, 6}) xs.push_back(board->jumpButton(tag)->x());
    EXPECT_EQ(xs, (std::vector<int>{159, 371, 524, 694}));
    ASSERT_TRUE(board->boton());
    EXPECT_TRUE(board->boton()->isEnabled());
    commontest::saveScreenshot(*board->view(), QStringLiteral("finance_installed_base"));

    // The reasons of a point of sale with installed base and front FA: only C1.
    board->mostrarLinks();
    pump();
    ASSERT_TRUE(board->pop() && board->pop()->isPopoverVisible());
    ZIBLinks* links = board->links();
    // Both C1 and C2 belong to front FA, but C2 is for a point of sale without installed base, so
    // one reason is left.
    ASSERT_EQ(links->listadoLinks().size(), 1u);
    EXPECT_EQ(links->listadoLinks()[0].category, "C1");
    // One row of 61 makes the whole height.
    EXPECT_EQ(links->preferredContentSize(), QSize(320, 61));
    commontest::saveScreenshot(*window, QStringLiteral("finance_installed_base_reasons"));

    // Counted with the board open, so both checks below measure against its presence: the form
    // must add no entry, and closing the board must remove exactly one.
    const int history = ZSettingController::navViewControllers().size();
    links->botonDeFila(0)->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
    // The form appears some time after the tap, once its request has been put together.
    ASSERT_TRUE(settleUntil([&] { return board->presentedViewController() != nullptr; }));
    pump();
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_TRUE(forms[0].url.startsWith(QStringLiteral("https://"))) << forms[0].url.toStdString();
    EXPECT_EQ(forms[0].tipo, 1);
    EXPECT_EQ(forms[0].pdv, QStringLiteral("P1"));
    EXPECT_EQ(forms[0].motivo, QStringLiteral("C1"));
    EXPECT_EQ(forms[0].codigo, QStringLiteral("C1"));
    // The sales organization is that of P1's active client, put in by selectP1.
    EXPECT_EQ(forms[0].orgventa, QStringLiteral("ES01"));
    EXPECT_FALSE(board->leaving()) << "the form covers the dashboard, which has not gone";
    EXPECT_EQ(ZSettingController::navViewControllers().size(), history);
    EXPECT_TRUE(owner->calls.isEmpty());

    // The form closes: the dashboard loads again; "Atrás" then leaves once.
    board->presentedViewController()->dismissViewController(false);
    // The first load was counted before the form opened, so a count above one can only come from
    // its closing.
    ASSERT_TRUE(settleUntil([&] { return board->loadsDone() > 1; }));
    board->closeModal();
    pump();
    EXPECT_EQ(owner->calls, QStringList{"cancelarCuadroMando"});
    EXPECT_EQ(ZSettingController::navViewControllers().size(), history - 1);
    EXPECT_EQ(ZSettingController::statusNav(), QStringLiteral("nomando"));
}

// The longest descriptions of the demo data show whole in their 110-point columns, on two smaller lines where
// one line at the smallest readable size is too short; a short text keeps its one line of 11.
TEST_F(FinanceScreensTest, InstalledBaseDescriptionsShowWholeInTheirColumns) {
    selectP1("ZPDVJE");
    // The two rows differ only in the cooler: the first text is too long for one line, the second
    // is the short one whose size and single line are checked in the loop.
    for (const char* cooler : {"Enfriador sobremostrador 3 vías", "Enfriador 2"})
        put<SUP_MIRVOPDV_IB_DW>({{"ID_PDV", "P1"},
                                 {"COD_BI", "1000501"},
                                 {"ENFRIADOR", cooler},
                                 {"COL_ACC", "Columna cromada 2 grifos"},
                                 {"MARCA", "Roble Viejo"},
                                 {"NUM_COLUMNAS", "4"}});
    put<SUP_MIRVOPDV_VISITAS_DW>({{"ID_PDV", "P1"},
                                  {"TIPO", "PREV"},
                                  {"FECHA", "2024-03-07"},
                                  {"EQUIPO", "Torre iluminada 1 grifo"},
                                  {"MARCA", "Marca A"},
                                  {"RESULTADO", "Pendiente de repuesto"}});
    NoticeOwner* owner = pushOwner();
    QPointer<IBViewController> board = open(owner, new IBViewController(QStringLiteral("P1")));
    ASSERT_TRUE(board);
    ASSERT_TRUE(settleUntil([&] { return board->loadsDone() > 0 && !board->loadingShown(); }));
    pump();
    IBView* page = board->vistaCuadro();
    int labels = 0;
    for (IBView::Section t : {IBView::kIB, IBView::kHVP})
        for (int row = 0; row < page->table(t)->numberOfRowsInSection(0); ++row)
            for (int tag = 10; tag < 15; ++tag) {
                auto* cell = page->table(t)->cellForRowAtIndexPath(kit::IndexPath::forRow(row, 0));
                auto* label = cell ? qobject_cast<kit::Label*>(kit::viewWithTag(cell->contentView(), tag)) : nullptr;
                // A row need not fill all five tags, and empty labels say nothing about fit, so
                // only labels with text are checked and counted.
                if (!label || label->text().isEmpty()) continue;
                ++labels;
                EXPECT_TRUE(label->showsWholeText())
                    << label->text().toStdString() << " in " << label->width() << "x" << label->height();
                // Showing the whole text is not enough: a label could reach it by shrinking, so
                // the size has a lower limit of 10.
                EXPECT_GE(label->font().pixelSize(), 10) << label->text().toStdString();
                if (label->text() == QStringLiteral("Enfriador 2")) {
                    EXPECT_EQ(label->font().pixelSize(), 11);
                    EXPECT_EQ(label->numberOfLines(), 1);
                }
            }
    // The two installed-base rows have at most 2 x 5 = 10 texts, so twelve are reached only when
    // the visits table shows its row too. Without this count, empty tables would pass the loop
    // unchecked.
    EXPECT_GE(labels, 12) << "the rows were not shown";
    commontest::saveScreenshot(*board->view(), QStringLiteral("finance_installed_base_long_texts"));
}

// After the order form, the reason list is gone with it: the first tap on a jump button jumps.
TEST_F(FinanceScreensTest, AfterTheOrderFormTheFirstTapOnAJumpButtonJumps) {
    orderValueLists();
    selectP1("ZPDVJE");
    // Only the way back from the form matters here, so the request is not kept.
    ShellScreens::shared().webPageWithRequest = [](const WebPageScreenRequest&) -> kit::ViewController* {
        return new kit::ViewController;
    };
    NoticeOwner* owner = pushOwner();
    QPointer<IBViewController> board = open(owner, new IBViewController(QStringLiteral("P1")));
    ASSERT_TRUE(board);
    ASSERT_TRUE(settleUntil([&] { return board->loadsDone() > 0 && !board->loadingShown(); }));
    board->mostrarLinks();
    pump();
    ASSERT_TRUE(board->pop() && board->pop()->isPopoverVisible());
    board->links()->botonDeFila(0)->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
    ASSERT_TRUE(settleUntil([&] { return board->presentedViewController() != nullptr; }));
    // The popover object is still there after the choice; what counts is that it no longer shows.
    EXPECT_FALSE(board->pop()->isPopoverVisible()) << "the reason list closes with its choice";
    board->presentedViewController()->dismissViewController(false);
    // The board loads again after the form, and a loading panel still up could take the click
    // meant for the button.
    ASSERT_TRUE(settleUntil([&] { return board->loadsDone() > 1 && !board->loadingShown(); }));
    pump();
    kit::Button* general = board->jumpButton(0);
    ASSERT_TRUE(general);
    // A mouse click is sent instead of the control's event, because a popover left open would
    // swallow the first click and an event sent straight to the button would not notice.
    kittest::click(general, general->rect().center());
    ASSERT_TRUE(settleUntil([&] { return owner->calls.contains(QStringLiteral("InfGeneral")); }))
        << owner->calls.join(',').toStdString();
}

// The button shows once the dashboard has read the value lists, and follows them through a synchronization.
TEST_F(FinanceScreensTest, TheOrderButtonFollowsTheRoleAndTheValueLists) {
    struct Case {
        const char* name;
        bool lists;
        const char* relation;
        bool exists, enabled;
    };
    const Case cases[] = {
        {"team leader", true, "ZPDVJE", true, true},
        {"another role", true, "ZPDVE1", true, false},
        {"no value lists", false, "ZPDVJE", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The former case's stores are closed before new ones are opened in the same directory, so
        // no case sees the lists or roles of the one before.
        db.close();
        joq.close();
        db = testsupport::OpenDb::fresh<SUP_MIRVOMIRVODB>(tmp.path());
        joq = testsupport::OpenDb::fresh<SUP_JOQ00JOQ00DB>(tmp.path());
        if (c.lists) orderValueLists();
        selectP1(c.relation);
        NoticeOwner* owner = pushOwner();
        QPointer<IBViewController> board = open(owner, new IBViewController(QStringLiteral("P1")));
        ASSERT_TRUE(board);
        ASSERT_TRUE(settleUntil([&] { return board->loadsDone() > 0 && !board->loadingShown(); }));
        // Whether the button exists and whether it is enabled are separate answers: without lists
        // there is none, and for another role it is there but cannot be pressed.
        EXPECT_EQ(board->boton() != nullptr, c.exists);
        if (board->boton()) {
            EXPECT_EQ(board->boton()->isEnabled(), c.enabled);
        }
        if (!c.lists) {
            // Lists a synchronization brings put the button up on the open dashboard.
            orderValueLists();
            // The count is taken before the notice, so the wait below ends only with a load that
            // began after it.
            const int loads = board->loadsDone();
            shelltest::post(CallBackNotifications::kFinSincronizacion);
            ASSERT_TRUE(settleUntil([&] { return board->loadsDone() > loads && !board->loadingShown(); }));
            ASSERT_TRUE(board->boton());
            EXPECT_TRUE(board->boton()->isEnabled());
        }
        // The board has to be gone before the next case closes the stores it reads.
        board->closeModal();
        pump();
    }
}

TEST_F(FinanceScreensTest, RoutesAndPaymentsShowTheBackEndsValues) {
    put<SUP_MIRVOROUTES_JOQ>({{"ID_PDV", "P1"}, {"ROUTE_NAME", "Ruta Norte"}});
    put<SUP_MIRVOROUTES_JOQ>({{"ID_PDV", "P1"}, {"ROUTE_NAME", "Ruta Centro"}});
    // The phone sale is empty, so its row must still be listed, with no text. The payment code
    // "A0B" holds two forms with a zero between them.
    put<SUP_MIRVOOTHER_DATA_JOQ>({{"ID_PDV", "P1"},
                                  {"SALE_PRE", "Semanal (L)"},
                                  {"SALE_TELE", ""},
                                  {"PAYMENT_FORM", "A0B"},
                                  {"PAYMENT_STATUS", "30 días"},
                                  {"BLOCKS", "Bloqueo de pedidos"}});
    put<SUP_MIRVOPAYMENT_FORM_JOQ_CUST>({{"PAYMENT_FORM_ID", "A"}, {"PAYMENT_FORM_DES", "Contado"}});
    put<SUP_MIRVOPAYMENT_FORM_JOQ_CUST>({{"PAYMENT_FORM_ID", "B"}, {"PAYMENT_FORM_DES", "Recibo domiciliado"}});

    auto* routes = push(new rutasFrecuenciasViewController(QStringLiteral("P1")));
    ASSERT_TRUE(settleUntil([&] { return routes->loadsDone() > 0; }));
    pump();
    EXPECT_EQ(routes->title(), "Rutas y Frecuencias: Bar Uno");
    EXPECT_EQ(routes->ibTableRutas()->numberOfRowsInSection(0), 2);
    // The two frequencies are fixed rows, one for each kind of sale, whether or not they have a
    // value; the routes have one row for each stored route.
    EXPECT_EQ(routes->ibTableFrecuencias()->numberOfRowsInSection(0), 2);
    EXPECT_EQ(detailText(routes->ibTableFrecuencias(), 0), "Semanal (L)");
    EXPECT_EQ(detailText(routes->ibTableFrecuencias(), 1), "");
    EXPECT_FALSE(routes->navigationItem()->hidesBackButton()) << "no master menu beside it: the way back is its own";
    // A route a synchronization brings shows on the open screen.
    put<SUP_MIRVOROUTES_JOQ>({{"ID_PDV", "P1"}, {"ROUTE_NAME", "Ruta Sur"}});
    const int loads = routes->loadsDone();
    shelltest::post(CallBackNotifications::kFinSincronizacion);
    // Waiting for one more load than before makes sure that the third route is read from the store
    // after the notice.
    ASSERT_TRUE(settleUntil([&] { return routes->loadsDone() > loads; }));
    EXPECT_EQ(routes->ibTableRutas()->numberOfRowsInSection(0), 3);
    commontest::saveScreenshot(*window, QStringLiteral("finance_routes"));

    // This screen goes on top of the routes, which stay on the stack, so there is more than one
    // screen to go back over.
    auto* payments = push(new pagosBloqueosViewController(QStringLiteral("P1")));
    ASSERT_TRUE(settleUntil([&] { return payments->loadsDone() > 0; }));
    pump();
    EXPECT_EQ(payments->title(), "Condición de Pago y Bloqueo: Bar Uno");
    EXPECT_EQ(payments->bar()->topItem()->title(), "Condiciones de Pagos y Bloqueos de Bar Uno");
    EXPECT_EQ(payments->formaPago(), "Contado\nRecibo domiciliado\n");
    EXPECT_EQ(payments->condPago(), "30 días");
    EXPECT_EQ(detailText(payments->ibTableBloq(), 0), "Bloqueo de pedidos");
    commontest::saveScreenshot(*window, QStringLiteral("finance_payments"));

    // Back to the menu's first screen: two steps down the stack.
    const int before = shell->detailNavController()->viewControllers().size();
    // With at least three screens on the stack, ending at two proves that something was taken off.
    ASSERT_GE(before, 3);
    payments->navigateBack();
    pump();
    EXPECT_EQ(shell->detailNavController()->viewControllers().size(), 2);
}

// Replaces the back end with functions that log what they are asked and, at the right moment,
// store the answer rows. A test sets back.answer and the origins, opens the screen and calls
// consultar; the screen's own code runs in between.
class FinancialSituationTest : public FinanceScreensTest {
public:
    // The back end's side of a query: after the search's synchronization the answers are stored.
    struct Backend {
        // Guards groups and async, which the port's functions write during a query. The tests read
        // them without the lock, after the query has ended.
        std::mutex mutex;
        QStringList groups;
        QList<bool> async;
        bool connected = true;
        // Stores the rows that the back end would send; left empty, the query ends without an
        // answer.
        std::function<void()> answer;
    };
    void SetUp() override {
        FinanceScreensTest::SetUp();
        // The functions capture the fixture, so the port must not outlive it; the base class's
        // TearDown takes it away.
        SituacionFinancieraViewController::setPort([this] {
            SituacionFinancieraQuery::Port p;
            p.connected = [this] { return back.connected; };
            p.changeGroups = [] { return std::string("SyncGrpPdvData,SyncGrpFIStatusJOQ"); };
            p.synchronize = [this](const std::string& groups) {
                // The answer is copied under the lock and called after its release, so storing
                // rows does not hold up another call that wants to log.
                std::function<void()> answer;
                {
                    std::lock_guard lock(back.mutex);
                    back.groups << QString::fromStdString(groups);
                    // Only the synchronization that includes the data group brings the answer. The
                    // searches themselves synchronize another group alone, and an answer stored
                    // then would come too early.
                    if (groups.find("SyncGrpPdvData") != std::string::npos) answer = back.answer;
                }
                if (answer) answer();
            };
            p.asyncReplay = [this](bool on) {
                std::lock_guard lock(back.mutex);
                back.async << on;
            };
            return p;
        });
    }
    void origin(const char* bp) { put<SUP_MIRVOORIGINS>({{"PDV_KEY", "P1"}, {"CLID", "ZDOR"}, {"BP_ID", bp}}); }
    // An empty currency makes a record that exists but says that there is no credit data, which is
    // not the same as storing no record.
    void credit(const char* currency) {
        put<SUP_MIRVOCREDIT_LIMIT_JOQ>({{"KLIMK", "15000"}, {"OBLIG", "1234.5"}, {"AGOTA", "45.25"}, {"DBWAE", currency}});
    }
    void debt(const char* number) {
        put<SUP_MIRVODEBT_JOQ>({{"DOC_NO", number},
                                {"DOC_TYPE", "RV"},
                                {"PSTNG_DATE", "2024-01-15"},
                                {"LOC_CURRCY", "EUR"},
                                {"LC_AMOUNT", "1234.5"},
                                {"REF_DOC_NO_LONG", "F-1"}});
    }
    SituacionFinancieraViewController* openScreen() {
        auto* screen = push(new SituacionFinancieraViewController(QStringLiteral("P1")));
        // The title carries the name read from the store, so waiting for it means that this first
        // read is over before a test acts.
        settleUntil([&] { return screen->title() == "Situación Financiera: Bar Uno"; });
        return screen;
    }
    // Asserting needs a function without result, so a failed wait ends only this helper and the
    // test goes on to its own checks.
    void consultar(SituacionFinancieraViewController* screen) {
        screen->doReset();
        ASSERT_TRUE(settleUntil([&] { return !screen->querying(); }, 5000));
        pump();
    }
    Backend back;
};

TEST_F(FinancialSituationTest, WithoutOriginsOrConnectionNothingIsAsked) {
    auto* screen = openScreen();
    // The connection is up in this first query, so the alert comes from the missing origins alone.
    // The second query has an origin and no connection, which isolates the other reason.
    consultar(screen);
    EXPECT_EQ(alertMessages(), QStringList{SituacionFinancieraViewController::kSinOrigenes});
    dismissAlerts();
    origin("DOR:12345");
    back.connected = false;
    consultar(screen);
    EXPECT_EQ(alertMessages(), QStringList{SituacionFinancieraViewController::kSinConexion});
    EXPECT_TRUE(back.groups.isEmpty());
    EXPECT_TRUE(SUP_MIRVOCREDIT_LIMIT_JOQ::getPendingObjects().empty()) << "no operation is queued";
    // No value at all means that no query has read the credit yet, unlike a query that found none.
    EXPECT_FALSE(screen->creditData().has_value());
}

TEST_F(FinancialSituationTest, ConsultarQueuesTheSearchesAndShowsTheAnswers) {
    // One origin has a prefix and one has none, so both ways of taking the customer number go
    // through the search.
    origin("DOR:12345");
    origin("678");
    back.answer = [this] {
        credit("EUR");
        debt("100");
        debt("101");
    };
    auto* screen = openScreen();
    consultar(screen);
    // The credit search and the debt search are each sent on their own, and the groups with the
    // data follow once both are out.
    EXPECT_EQ(back.groups, (QStringList{"SyncGrpFIStatusJOQ", "SyncGrpFIStatusJOQ", "SyncGrpPdvData,SyncGrpFIStatusJOQ"}));
    // Replay is switched off once before the searches and on once after them, not around each one.
    EXPECT_EQ(back.async, (QList<bool>{false, true})) << "replay stays synchronous through the searches";
    EXPECT_TRUE(alertMessages().isEmpty());
    EXPECT_FALSE(screen->loadingShown());
    ASSERT_EQ(screen->deudaData().size(), 2u) << "the device's own request rows are no open items";
    // Two things are asked: that the credit was read, and that the reading found a record.
    ASSERT_TRUE(screen->creditData() && *screen->creditData());
    // One search of each kind for both customers.
    int searches = 0;
    // The table holds the device's request beside the answer; only the request has a list of
    // partners, which is how the loop picks it out.
    for (const auto& r : SUP_MIRVOCREDIT_LIMIT_JOQ::findAll())
        if (auto partners = r->CREDIT_LIMIT_JOQ_SEARCHI_PARTNER()) {
            ++searches;
            ASSERT_EQ(partners->size(), 2u);
            // The prefix is dropped and zeros fill the number up to ten digits: "DOR:12345" gives
            // "0000012345".
            EXPECT_EQ(partners->at(0)->KUNNR(), "0000012345");
            EXPECT_EQ(partners->at(1)->KUNNR(), "0000000678");
        }
    EXPECT_EQ(searches, 1);
    kit::TableView* credito = screen->ibLimiteCreditoTable();
    ASSERT_EQ(credito->numberOfRowsInSection(0), 3);
    EXPECT_EQ(detailText(credito, 0), "15.000 EUR");
    EXPECT_EQ(detailText(credito, 2), "45,2 %");
    EXPECT_EQ(cellText(screen->ibDeudaTable(), 0, 14), "1.234,50 EUR ");
    EXPECT_EQ(cellText(screen->ibDeudaTable(), 0, 13), " ") << "no baseline date";
    commontest::saveScreenshot(*window, QStringLiteral("finance_financial_situation"));

    // Every second end of a data synchronization reads again, without a new message.
    auto& center = foundation::NotificationCenter::defaultCenter();
    // Posts one end and lets the screen settle, so each check below sees the effect of exactly one
    // notice.
    const auto ended = [&center] {
        center.post(CallBackNotifications::kConsultaDCTerminada);
        shelltest::settle();
    };
    debt("102");
    ended();
    // The first end of a pair changes nothing, although the new item is already stored; the second
    // one reads it. The next pair repeats this, which shows that the count starts over after a
    // read.
    EXPECT_EQ(screen->deudaData().size(), 2u);
    ended();
    EXPECT_EQ(screen->deudaData().size(), 3u);
    debt("103");
    ended();
    EXPECT_EQ(screen->deudaData().size(), 3u);
    ended();
    EXPECT_EQ(screen->deudaData().size(), 4u);
    pump();
    EXPECT_TRUE(alertMessages().isEmpty());

    // A lost connection is reported even when no query is running.
    center.post(CallBackNotifications::kConnectFailure);
    pump();
    EXPECT_EQ(alertMessages(), QStringList{SituacionFinancieraViewController::kConexionPerdida});
}

// Neither "Consultar" nor a re-read reads on the main thread: from the tap, or the notice, until both tables are drawn
// the main thread starts no statement, and the tables show what the store then holds.
TEST_F(FinancialSituationTest, ConsultarAndItsReReadsReadNothingOnTheMainThread) {
    origin("DOR:12345");
    back.answer = [this] {
        credit("EUR");
        debt("100");
    };
    auto* screen = openScreen();
    auto& center = foundation::NotificationCenter::defaultCenter();
    // Each case first changes the store, then acts, and names the number of open items that the
    // screen must show at the end.
    const struct {
        const char* what;
        std::function<void()> before;  // what the store gets first, not counted
        std::function<void()> act;
        std::size_t debts;
    } cases[] = {
        {"Consultar", [] {}, [screen] { screen->doReset(); }, 1},
        {"the second end of a data synchronization", [this] { debt("101"); },
         [&center] {
             // Two notices, because a single end of a synchronization reads nothing.
             center.post(CallBackNotifications::kConsultaDCTerminada);
             center.post(CallBackNotifications::kConsultaDCTerminada);
         },
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        // Created after the case's own rows are stored, since those are written on this thread and
        // would be counted. It watches both stores.
        testsupport::StatementCount count({db.db.get(), joq.db.get()});
        c.act();
        // The second case starts no query, so querying alone would be false from the start; the
        // number of items tells that the new reading has arrived.
        ASSERT_TRUE(settleUntil([&] { return !screen->querying() && screen->deudaData().size() == c.debts; }, 5000));
        pump();  // the tables drawn
        EXPECT_EQ(detailText(screen->ibLimiteCreditoTable(), 0), "15.000 EUR");
        // The document numbers start at 100, so with one item the last row shows 99 + 1 = 100 and
        // with two 101, each with the cell's closing blank.
        EXPECT_EQ(cellText(screen->ibDeudaTable(), static_cast<int>(c.debts) - 1, 10), QStringLiteral("%1 ").arg(99 + c.debts));
        EXPECT_EQ(count.count(), 0) << "read on the main thread: " << count.first();
    }
}

// A rename that a synchronization brings shows in the title of the screen open.
TEST_F(FinancialSituationTest, TheTitleFollowsARenameASynchronizationBrings) {
    auto* screen = openScreen();
    // The key 100 is that of the row SetUp put first, so this replaces P1's row instead of adding
    // a second one. Only the name differs.
    testsupport::deliverRow<SUP_MIRVOPDV_HEAD>(db.db, 100, [](SUP_MIRVOPDV_HEAD& h) {
        h.setPDV_KEY("P1");
        h.setNAME(std::string("Bar Dos"));
        h.setSTREET("");
        h.setFLAG_WF("");
        h.setHORECA_TXT("");
        h.setFRENTE_TXT("");
        h.setFRENTE_COD(std::string("FA"));
    });
    shelltest::post(CallBackNotifications::kFinSincronizacion);
    EXPECT_TRUE(settleUntil([&] { return screen->title() == "Situación Financiera: Bar Dos"; })) << screen->title().toStdString();
}

TEST_F(FinancialSituationTest, AnAnswerWithoutDataGivesItsMessage) {
    origin("12345");
    // A credit record without currency and no debt rows: both parts are missing, so the one
    // message for both is expected and not two alerts.
    back.answer = [this] { credit(""); };
    auto* screen = openScreen();
    consultar(screen);
    EXPECT_EQ(alertMessages(), QStringList{FinanceRules::kSinCreditoNiDeuda});
    EXPECT_EQ(detailText(screen->ibLimiteCreditoTable(), 0), "") << "no credit data: the texts without values";
}

TEST_F(FinanceScreensTest, ConditionsAndRappelsShowTheirRowsAndTheSheetCloses) {
    put<SUP_MIRVOPDV_COMM_TERMS>({{"ID_PDV", "P1"},
                                  {"CODMAT", "M1"},
                                  {"DESMAT", "Barril 30 l"},
                                  {"AMOUNT", "12.5"},
                                  {"UNIT", "%"},
                                  {"_BY", "1"},
                                  {"MAT_UNIT", "HL"},
                                  {"DATE_INI", "2016-03-01"},
                                  {"DATE_END", "2016-12-31"}});
    // R1 has no condition rows and R2 has one, so the list offers one agreement that cannot be
    // opened and one that can.
    put<SUP_MIRVOPDV_RAPPEL>({{"ID_PDV", "P1"}, {"AGREEMENT_COD", "R1"}, {"DESAGR", "Sin condiciones"}});
    put<SUP_MIRVOPDV_RAPPEL>({{"ID_PDV", "P1"},
                              {"AGREEMENT_COD", "R2"},
                              {"DESAGR", "Volumen anual"},
                              {"PERIOD", "Anual"},
                              {"DATE_VALID_INI", "2016-01-01"},
                              {"DATE_VALID_END", "2016-12-31"}});
    put<SUP_MIRVOPDV_COMMT_RAPPEL>(
        {{"ID_PDV", "P1"}, {"AGREEMENT_COD", "R2"}, {"CODMAT", "M2"}, {"AMOUNT", "1234.5"}, {"UNIT", "EUR"}});

    auto* conditions = push(new CondicionesComercialesViewController(QStringLiteral("P1")));
    ASSERT_TRUE(settleUntil([&] { return conditions->loadsDone() > 0; }));
    pump();
    EXPECT_EQ(conditions->title(), "Cond. Comeriales: Bar Uno");
    kit::TableView* table = conditions->ibBonificacionesTable();
    ASSERT_EQ(table->numberOfRowsInSection(0), 1);
    // The cell adds a blank to the text of the amount and unit, here after the percent sign.
    EXPECT_EQ(cellText(table, 0, 12), "12,50     % ");
    EXPECT_EQ(cellText(table, 0, 13), "1 ");
    EXPECT_EQ(cellText(table, 0, 14), " HL ");
    EXPECT_EQ(cellText(table, 0, 15), "01/03/2016 - 31/12/2016 ");
    commontest::saveScreenshot(*window, QStringLiteral("finance_conditions"));

    conditions->mostrarRappeles();
    ASSERT_TRUE(settleUntil([&] { return conditions->presentedViewController() != nullptr; }));
    auto* sheet = qobject_cast<kit::NavigationController*>(conditions->presentedViewController());
    ASSERT_TRUE(sheet);
    // The value call gives a null pointer when the stack is empty, so the assertion below fails
    // cleanly instead of reading past the end.
    auto* list = qobject_cast<RappelViewController*>(sheet->viewControllers().value(0));
    ASSERT_TRUE(list);
    ASSERT_TRUE(settleUntil([&] { return list->loadsDone() > 0; }));
    pump();
    EXPECT_EQ(list->title(), "Rappeles de Bar Uno");
    EXPECT_EQ(list->ibRappelTable()->numberOfRowsInSection(0), 2);
    EXPECT_EQ(RappelViewController::validez(list->rappelData()[1]), "Desde 01/01/2016   Hasta 31/12/2016  ");
    commontest::saveScreenshot(*window, QStringLiteral("finance_rappels"));
    // Each agreement's validity shows whole beside the disclosure indicator.
    const auto faults = testsupport::screenFaults(*window);
    EXPECT_TRUE(faults.empty()) << testsupport::describeFaults(faults).toStdString();

    // An agreement without conditions answers with an alert and pushes nothing, which the stack's
    // size of one confirms.
    list->abrirAcuerdo(0);
    pump();
    EXPECT_EQ(alertMessages(), QStringList{RappelViewController::kSinInformacion});
    dismissAlerts();
    EXPECT_EQ(sheet->viewControllers().size(), 1);

    list->abrirAcuerdo(1);
    // The conditions are read before the detail is pushed, so the second screen has to be awaited.
    ASSERT_TRUE(settleUntil([&] { return sheet->viewControllers().size() == 2; }));
    auto* detail = qobject_cast<RappelDetailViewController*>(sheet->viewControllers().value(1));
    ASSERT_TRUE(detail);
    ASSERT_TRUE(settleUntil([&] { return detail->title() == "Condiciones de Rappel: R2"; }));
    EXPECT_EQ(detail->bandTitle(), "Volumen anual");
    EXPECT_EQ(cellText(detail->ibRappelDetailTable(), 0, 12), "1.234,50 EUR  ");
    commontest::saveScreenshot(*window, QStringLiteral("finance_rappel_detail"));

    // Going back from the detail closes the whole sheet, not just this one screen, so the
    // conditions present nothing afterwards.
    detail->backAction();
    ASSERT_TRUE(settleUntil([&] { return conditions->presentedViewController() == nullptr; }));
}

// The conditions of an agreement scrolled into their middle when synchronizations end: one that takes away a condition
// above the top row and changes the amount of the top one leaves the top row where it was, showing its new amount; one
// that takes the agreement away says so once and lists nothing of it.
TEST_F(FinanceScreensTest, TheRappelsConditionsFollowASynchronizationUnderTheUser) {
    put<SUP_MIRVOPDV_RAPPEL>({{"ID_PDV", "P1"}, {"AGREEMENT_COD", "R2"}, {"DESAGR", "Volumen anual"}});
    // put has already raised the counter, so the agreement's key is one below it, and the next
    // row, the first condition, gets the counter's present value.
    const std::int64_t agreement = nextKey - 1;
    const std::int64_t first = nextKey;
    // The codes run from M10 to M69, all with two digits, so their order as text is the order of
    // i. Used again below to deliver the same condition with a new amount.
    const auto condition = [&](int i, const char* amount) {
        return Texts{{"ID_PDV", "P1"},
                     {"AGREEMENT_COD", "R2"},
                     {"CODMAT", "M" + std::to_string(10 + i)},
                     {"AMOUNT", amount},
                     {"UNIT", "EUR"}};
    };
    for (int i = 0; i < 60; ++i) put<SUP_MIRVOPDV_COMMT_RAPPEL>(condition(i, "10"));

    auto* conditions = push(new CondicionesComercialesViewController(QStringLiteral("P1")));
    ASSERT_TRUE(settleUntil([&] { return conditions->loadsDone() > 0; }));
    conditions->mostrarRappeles();
    ASSERT_TRUE(settleUntil([&] { return conditions->presentedViewController() != nullptr; }));
    auto* sheet = qobject_cast<kit::NavigationController*>(conditions->presentedViewController());
    ASSERT_TRUE(sheet);
    auto* list = qobject_cast<RappelViewController*>(sheet->viewControllers().value(0));
    ASSERT_TRUE(list && settleUntil([&] { return list->loadsDone() > 0; }));
    list->abrirAcuerdo(0);
    ASSERT_TRUE(settleUntil([&] { return sheet->viewControllers().size() == 2; }));
    auto* detail = qobject_cast<RappelDetailViewController*>(sheet->viewControllers().value(1));
    ASSERT_TRUE(detail);
    kit::TableView* table = detail->ibRappelDetailTable();
    ASSERT_TRUE(settleUntil([&] { return table->numberOfRowsInSection(0) == 60; }));
    pump();
    // Rows are 22 high, so the offset 665 puts the top edge 5 points into row 30, whose upper edge
    // lies at 660. The odd 5 shows later whether the exact place is kept and not just the row.
    table->setContentOffset({0, 30 * 22 + 5});
    const auto top = [&] { return table->indexPathForRowAtPoint({10, table->contentOffset().y()}); };
    ASSERT_TRUE(top());
    const QString topKey = table->keyForRow(*top());
    // A row's key joins its material code and its store key, so it stays the same when rows above
    // it go: row 30 is M40 with the key first + 30.
    ASSERT_EQ(topKey, QStringLiteral("M40/%1").arg(first + 30));

    {
        mobile::DeliveredRows rows(db.db, SUP_MIRVOPDV_COMMT_RAPPEL::metaData());
        // This is M15, in row 5 and so above the visible part: without a correction the list would
        // slip up by one row of 22.
        rows.remove({mobile::Value(first + 5)});
        rows.commit();
    }
    // The same key with another amount replaces the top row in place, so its code and its row key
    // do not change.
    testsupport::deliverRow<SUP_MIRVOPDV_COMMT_RAPPEL>(db.db, first + 30, [&](SUP_MIRVOPDV_COMMT_RAPPEL& row) {
        for (const auto& [name, value] : condition(30, "99"))
            row.setAttributeValue(SUP_MIRVOPDV_COMMT_RAPPEL::metaData().attribute(name)->id(), mobile::Value(value));
    });
    shelltest::post(CallBackNotifications::kFinSincronizacion);
    ASSERT_TRUE(settleUntil([&] { return table->numberOfRowsInSection(0) == 59; }));
    pump();
    ASSERT_TRUE(top());
    EXPECT_EQ(table->keyForRow(*top()), topKey) << "the list moved under the user";
    // M40 is now row 29, with its upper edge at 638, so the offset has to be 643 for the same 5
    // points.
    EXPECT_EQ(table->contentOffset().y() - table->rectForRowAtIndexPath(*top()).top(), 5);
    EXPECT_EQ(cellText(table, top()->row, 12), "99,00 EUR  ");
    EXPECT_TRUE(alertMessages().isEmpty());

    {
        mobile::DeliveredRows rows(db.db, SUP_MIRVOPDV_RAPPEL::metaData());
        rows.remove({mobile::Value(agreement)});
        rows.commit();
        mobile::DeliveredRows gone(db.db, SUP_MIRVOPDV_COMMT_RAPPEL::metaData());
        // The condition removed earlier is left out, which leaves the 59 rows still stored.
        for (std::int64_t k = first; k < first + 60; ++k)
            if (k != first + 5) gone.remove({mobile::Value(k)});
        gone.commit();
    }
    // The alert stays open between the runs, so a second message would make the list two long: the
    // same check that asks for the notice in the first run forbids a repeat in the next.
    for (int run = 0; run < 2; ++run) {
        shelltest::post(CallBackNotifications::kFinSincronizacion);
        // Every read the end started has answered: a second notice would show now.
        foundation::waitForBackgroundThreads(std::chrono::seconds(5));
        pump();
        EXPECT_EQ(table->numberOfRowsInSection(0), 0);
        EXPECT_EQ(alertMessages(), QStringList{RappelDetailViewController::kAcuerdoRetirado}) << "run " << run;
    }
    dismissAlerts();
}

}  // namespace
