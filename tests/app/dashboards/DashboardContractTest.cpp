// The contract between a dashboard and its owner, in the whole shell: the opening steps, the leaving steps by
// "Atrás" and by each tab, chaining one dashboard to the next, the owner notices, a close while leaving, history
// jumps over a dashboard, the title label from a worker and the load behind the overlay. Screenshots for review.
#include "DashboardOwnerFakes.h"
#include "app/shell/ShellTestSupport.h"

#include "app/settings/ZSettingController.h"
#include "app/shell/ShellNavigation.h"
#include "foundation/Dispatch.h"
#include "kit/KitInput.h"
#include "kit/alert/AlertTestHook.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/ViewTag.h"
#include "kit/controls/Button.h"
#include "kit/controls/Label.h"
#include "support/Gate.h"

#include <QAbstractButton>

#include <atomic>
#include <stdexcept>

#include <gtest/gtest.h>

namespace {

using dashtest::NoticeOwner;
using dashtest::Owner;
using dashtest::ProfitBoard;
using dashtest::PurchasesBoard;
using shelltest::pump;
using shelltest::settleUntil;
using Tab = DISTCuadroMandoViewController::Tab;

// Copies the recorded history as a list of kinds, in its stored order. Tests compare whole lists,
// so a lost, added or reordered entry shows, where comparing sizes would miss a swap.
QStringList historyKinds() {
    QStringList kinds;
    for (const ScreenDescriptor& entry : ZSettingController::navViewControllers()) kinds << entry.kind;
    return kinds;
}

// Recognises dashboards by the end of their recorded class name: "dashtest::ProfitBoard" and
// "dashtest::PurchasesBoard" both count. A new fake dashboard must keep the "Board" suffix or its
// entry goes uncounted here.
int dashboardEntries() {
    int count = 0;
    for (const QString& kind : historyKinds())
        if (kind.endsWith(QStringLiteral("Board"))) ++count;
    return count;
}

// Shared base of the tests below. The base fixture's SetUp must come before openShell, and the
// tests then start from pushOwner, which needs the opened shell.
class DashboardContractTest : public shelltest::ShellFixture {
public:
    void SetUp() override {
        shelltest::ShellFixture::SetUp();
        openShell();
    }

    // The owner in the detail column, under a list in the menu column (as a partner's list and detail are; the
    // home menu would take the detail column back to its root whenever it reappears).
    template <class O>
    O* pushOwner() {
        shell->rootNavController()->pushViewController(new kit::ViewController, false);
        auto* owner = new O;
        shell->detailNavController()->pushViewController(owner, false);
        // Puts the owner's own entry in the history before the test goes on. Any "before" count or
        // list taken after pushOwner therefore includes it, and a leaving dashboard must leave it
        // in place.
        ShellNavigation::record(owner, owner->key);
        pump();
        return owner;
    }

    // Null when nothing is presented over the split view, which is how the tests recognise that a
    // dashboard has finished leaving.
    kit::ViewController* covering() const { return shell->splitViewController()->presentedViewController(); }
    // Also true when nothing covers the split view, so on its own it does not prove that a
    // dashboard is open. Waits that need one test covering() as well.
    bool settled() const { return !covering() || covering()->appearance() == kit::ViewController::Appearance::Appeared; }
};

TEST_F(DashboardContractTest, OpeningMarksTheOwnerRecordsTheDashboardAndPresentsItOverTheSplitView) {
    Owner* owner = pushOwner<Owner>();
    const int before = historyKinds().size();
    ProfitBoard* board = owner->openBoard<ProfitBoard>();
    ASSERT_TRUE(board);
    ASSERT_TRUE(settleUntil([&] { return board->appearance() == kit::ViewController::Appearance::Appeared; }));

    EXPECT_EQ(ZSettingController::statusNav(), ZSettingController::kNavModal);
    EXPECT_TRUE(services->activities());
    EXPECT_TRUE(owner->covered);
    EXPECT_TRUE(owner->pushing);
    EXPECT_EQ(covering(), board);
    // Each cast picks one base of the owner, so the stored delegate is compared with that same
    // base part of the object. The dashboard holds two of them and the shell's navigation
    // controller a third.
    EXPECT_EQ(board->delegate(), static_cast<CuadroDeMandoDelegate*>(owner));
    EXPECT_EQ(board->delegateDist(), static_cast<CuadroDeMandoDISTDelegate*>(owner));
    EXPECT_EQ(shell->navViewController()->delegate(), static_cast<ZNavViewControllerDelegate*>(owner));
    const QList<ScreenDescriptor> history = ZSettingController::navViewControllers();
    // Stops the test here if the size is wrong, because last() on an empty list is not valid.
    ASSERT_EQ(history.size(), before + 1);
    EXPECT_EQ(history.last().kind, QStringLiteral("dashtest::ProfitBoard"));
    EXPECT_EQ(history.last().key, QStringLiteral("D0001"));

    // The chrome: "Atrás" on the left of the bar's top item, the tab strip at the foot in its order.
    kit::BarButtonItem* back = board->navBar()->topItem()->leftBarButtonItem();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->title(), QStringLiteral("Atrás"));
    // The two arrays run in step with tabs(): at i = 1 the second tab must carry tag 2 and stand
    // at x = 274. Reordering the tabs means reordering both arrays.
    const int tags[] = {0, 2, 3, 5, 6};
    const int xs[] = {62, 274, 444, 614, 804};
    const kit::Button* previous = nullptr;
    for (int i = 0; i < 5; ++i) {
        kit::Button* tab = board->tabButton(DISTCuadroMandoViewController::tabs()[static_cast<size_t>(i)].tab);
        ASSERT_TRUE(tab) << i;
        if (tags[i] != 0) {  // 0 is every view's tag
            EXPECT_EQ(kit::viewWithTag(board->view(), tags[i]), tab);
        }
        EXPECT_EQ(tab->geometry().topLeft(), QPoint(xs[i], 670));
        // No tab lies under the next: a tap on either end takes its own.
        if (previous) {
            // QRect::right() is left + width - 1, so neighbours may touch but not share a column.
            // The first tab, at x = 62, may be at most 212 wide: 62 + 212 - 1 = 273, just under
            // the next one's 274.
            EXPECT_LT(previous->geometry().right(), tab->geometry().left()) << i;
        }
        previous = tab;
    }
    board->setNavigationBarTitle(QStringLiteral("Cuenta de Resultado: BEBIDAS DEL SUR"));
    pump();
    shelltest::saveScreenshot(*window, QStringLiteral("dashboard_contract_open"));
}

TEST_F(DashboardContractTest, ATitleHandedOverByAWorkerReachesTheBarAndReplacesTheEarlierLabel) {
    Owner* owner = pushOwner<Owner>();
    ProfitBoard* board = owner->openBoard<ProfitBoard>();
    ASSERT_TRUE(board);
    board->setNavigationBarTitle(QStringLiteral("primero"));
    // A guarded pointer, so the end of the test can tell that the replaced label was destroyed and
    // not merely taken off the bar.
    QPointer<QWidget> first = board->navBar()->topItem()->titleView();
    QPointer<ProfitBoard> target(board);
    // The worker only passes the guarded pointer on. It is tested and used in the inner block, on
    // the main thread, so a dashboard deleted in between is skipped and the widgets are not
    // touched from the worker.
    foundation::performInBackground([target] {
        foundation::mainAsync([target] {
            if (target) target->setNavigationBarTitle(QStringLiteral("Informe de Compras"));
        });
    });
    ASSERT_TRUE(settleUntil([&] { return board->navigationBarTitle() == QStringLiteral("Informe de Compras"); }));
    auto* label = qobject_cast<kit::Label*>(board->navBar()->topItem()->titleView());
    ASSERT_TRUE(label);
    EXPECT_NE(label, first.data());
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(label->font().pixelSize(), 20);
    EXPECT_EQ(label->textColor(), QColor(Qt::white));
    // Gives the event loop a turn before the old label is checked, so a deletion put off until
    // then has been carried out.
    pump();
    EXPECT_TRUE(first.isNull());
}

enum class Leave { Atras, DatosLogis, Activities, Comment };

// One way of leaving and what the owner must hear. "notices" chooses between NoticeOwner and plain
// Owner; "calls" is the exact list expected, in order, and is empty when the owner should hear
// nothing.
struct LeaveCase {
    const char* name;
    bool notices;
    Leave leave;
    QStringList calls;
};

class DashboardLeaving : public DashboardContractTest, public ::testing::WithParamInterface<LeaveCase> {};

// Runs once per LeaveCase. Whatever the way out, the history, the status and the owner's covered
// mark must end as they were before the opening; only the calls differ from case to case.
TEST_P(DashboardLeaving, DropsItsEntryStoresNomandoAndTellsTheOwnerOnlyWhatItOffers) {
    const LeaveCase& c = GetParam();
    Owner* owner = c.notices ? pushOwner<NoticeOwner>() : pushOwner<Owner>();
    const QStringList before = historyKinds();
    QPointer<ProfitBoard> board = owner->openBoard<ProfitBoard>();
    ASSERT_TRUE(board);
    ASSERT_TRUE(settleUntil([&] { return settled(); }));

    switch (c.leave) {
        case Leave::Atras: {
            // "Atrás" is left by a real click on the bar's widget, so the wiring of the button is
            // tested too. The tab cases call the dashboard's navigate methods directly.
            QWidget* back = board->navBar()->widgetForItem(board->navBar()->topItem()->leftBarButtonItem());
            ASSERT_TRUE(back);
            kittest::click(back, back->rect().center());
            break;
        }
        case Leave::DatosLogis:
            board->navigateDatosLogis();
            break;
        case Leave::Activities:
            board->navigateActivities();
            break;
        case Leave::Comment:
            board->navigateComment();
            break;
    }
    ASSERT_TRUE(settleUntil([&] { return !covering(); }));
    // Compares order as well as content: with notices, DatosLogis must give "cancelarCuadroMando"
    // first and "distDatosLogis" second.
    EXPECT_EQ(owner->calls, c.calls);
    EXPECT_EQ(historyKinds(), before);
    EXPECT_EQ(ZSettingController::statusNav(), ZSettingController::kNavNotModal);
    EXPECT_FALSE(owner->covered);
    pump();
    // The dashboard must be destroyed after leaving, not just hidden. The pump before this lets a
    // postponed deletion happen.
    EXPECT_TRUE(board.isNull());
}

// The Comment case uses an owner without notices, so its tab call is expected alone. The closing
// lambda turns each name into part of the test's name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DashboardLeaving,
    ::testing::Values(
        LeaveCase{"AtrasWithNotices", true, Leave::Atras, {QStringLiteral("cancelarCuadroMando")}},
        LeaveCase{"AtrasWithoutNotices", false, Leave::Atras, {}},
        LeaveCase{
            "DatosLogis", true, Leave::DatosLogis, {QStringLiteral("cancelarCuadroMando"), QStringLiteral("distDatosLogis")}},
        LeaveCase{"Activities", true, Leave::Activities, {QStringLiteral("cancelarCuadroMando"), QStringLiteral("distActiv")}},
        LeaveCase{"Comment", false, Leave::Comment, {QStringLiteral("distComment")}}),
    [](const ::testing::TestParamInfo<LeaveCase>& param) { return std::string(param.param.name); });

TEST_F(DashboardContractTest, AChainedTabLeavesExactlyOneDashboardEntryAndTheOwnerHearsActivar) {
    NoticeOwner* owner = pushOwner<NoticeOwner>();
    const int before = historyKinds().size();
    QPointer<ProfitBoard> first = owner->openBoard<ProfitBoard>();
    ASSERT_TRUE(first);
    ASSERT_TRUE(settleUntil([&] { return settled(); }));
    first->navigateCR();
    // The next dashboard is again a ProfitBoard, so its type cannot tell the two apart and the
    // pointers are compared. If the first is already deleted, first.data() is null, and the
    // covering() test before it keeps the comparison meaningful.
    ASSERT_TRUE(settleUntil([&] { return covering() && covering() != first.data() && settled(); }))
        << owner->calls.join(QLatin1Char(',')).toStdString() << " " << (covering() ? "covered" : "none");
    // The first dashboard may or may not be deleted by now; if it still exists, its chain flag
    // must be set.
    EXPECT_TRUE(first.isNull() || first->aCM());
    EXPECT_EQ(owner->calls, (QStringList{QStringLiteral("activarCuadroMando"), QStringLiteral("distCR")}));
    EXPECT_EQ(ZSettingController::statusNav(), ZSettingController::kNavModal);
    // One more than before, not two: the first dashboard's entry went when the second was
    // recorded.
    EXPECT_EQ(historyKinds().size(), before + 1);
    EXPECT_EQ(dashboardEntries(), 1);
    EXPECT_EQ(historyKinds().last(), QStringLiteral("dashtest::ProfitBoard"));

    // On to the purchases dashboard, which gives no notice and has no chain flag, and back out with "Atrás".
    auto* second = qobject_cast<ProfitBoard*>(covering());
    ASSERT_TRUE(second);
    owner->calls.clear();
    second->navigateIC();
    // Here the kind changes, so the cast alone shows that the new dashboard has replaced the old
    // one.
    ASSERT_TRUE(settleUntil([&] { return qobject_cast<PurchasesBoard*>(covering()) && settled(); }));
    EXPECT_EQ(dashboardEntries(), 1);
    EXPECT_EQ(historyKinds().last(), QStringLiteral("dashtest::PurchasesBoard"));
    auto* purchases = qobject_cast<PurchasesBoard*>(covering());
    owner->calls.clear();
    purchases->navigateCR();
    ASSERT_TRUE(settleUntil([&] { return qobject_cast<ProfitBoard*>(covering()) && settled(); }));
    // Only the tab's own call: leaving the purchases dashboard adds neither "activarCuadroMando"
    // nor "cancelarCuadroMando", though this owner takes notices.
    EXPECT_EQ(owner->calls, QStringList{QStringLiteral("distCR")});
    EXPECT_FALSE(purchases && purchases->aCM());
    EXPECT_EQ(dashboardEntries(), 1);
    qobject_cast<ProfitBoard*>(covering())->closeModal();
    ASSERT_TRUE(settleUntil([&] { return !covering(); }));
    EXPECT_EQ(dashboardEntries(), 0);
    EXPECT_EQ(historyKinds().size(), before);
    EXPECT_EQ(ZSettingController::statusNav(), ZSettingController::kNavNotModal);
}

TEST_F(DashboardContractTest, ASecondCloseWhileLeavingDoesNothing) {
    NoticeOwner* owner = pushOwner<NoticeOwner>();
    const QStringList before = historyKinds();
    QPointer<ProfitBoard> board = owner->openBoard<ProfitBoard>();
    ASSERT_TRUE(board);
    ASSERT_TRUE(settleUntil([&] { return settled(); }));
    // A pinch asks on every step, then "Atrás" and a tab follow: one leaving, the owner's entry stays.
    board->closeModal();
    // A close may delete the dashboard, so the guarded pointer is tested before each further call.
    if (board) board->closeModal();
    if (board) board->closeModal(false);
    if (board) board->navigateCR();
    ASSERT_TRUE(settleUntil([&] { return !covering(); }));
    EXPECT_EQ(historyKinds(), before);
    // A single notice shows that the repeated closes were ignored. The late navigateCR was too, or
    // "distCR" would be in the list.
    EXPECT_EQ(owner->calls, QStringList{QStringLiteral("cancelarCuadroMando")});
    EXPECT_EQ(ZSettingController::statusNav(), ZSettingController::kNavNotModal);
}

TEST_F(DashboardContractTest, AHistoryJumpClosesTheDashboardFirstAndItsOwnEntryOnlyClosesThePopover) {
    Owner* owner = pushOwner<Owner>();
    const QStringList before = historyKinds();
    QPointer<ProfitBoard> board = owner->openBoard<ProfitBoard>();
    ASSERT_TRUE(board);
    ASSERT_TRUE(settleUntil([&] { return settled(); }));

    // Closing the popover alone must leave the dashboard presented and the status modal.
    owner->closeView();
    EXPECT_EQ(covering(), board.data());
    EXPECT_EQ(ZSettingController::statusNav(), ZSettingController::kNavModal);

    owner->navigateToIndex(1);
    EXPECT_TRUE(owner->wasModal);
    ASSERT_TRUE(settleUntil([&] { return !covering(); }));
    // The jump takes away the dashboard's entry and nothing else; the entries that were there
    // before the opening stay, in order.
    EXPECT_EQ(historyKinds(), before);
    EXPECT_EQ(ZSettingController::statusNav(), ZSettingController::kNavNotModal);
    // Without a dashboard the jump reads "nomando" and closes nothing.
    owner->navigateToIndex(0);
    EXPECT_FALSE(owner->wasModal);
    EXPECT_EQ(historyKinds(), before);
}

TEST_F(DashboardContractTest, APointOfSaleOwnerRecordsASecondInstanceAndAnOpeningOverAnotherScreenIsRefused) {
    NoticeOwner* owner = pushOwner<NoticeOwner>();
    const int before = historyKinds().size();
    auto* shown = new ProfitBoard;
    // A second instance used only for the history record, while "shown" is the one presented. The
    // guarded pointer lets the test see when it is destroyed.
    QPointer<ProfitBoard> recorded = new ProfitBoard;
    CuadroMandoOpening opening;
    opening.owner = owner;
    opening.key = QStringLiteral("P0042");
    opening.delegate = owner;
    opening.historyInstance = recorded;
    ASSERT_TRUE(CuadroMandoOwner::open(shown, opening));
    // Checked straight after open() with no pump: the opening owns the recorded instance and has
    // already destroyed it on return.
    EXPECT_TRUE(recorded.isNull());
    EXPECT_EQ(ZSettingController::navViewControllers().size(), before + 1);
    EXPECT_EQ(ZSettingController::navViewControllers().last().key, QStringLiteral("P0042"));
    EXPECT_EQ(shown->delegate(), static_cast<CuadroDeMandoDelegate*>(owner));
    // The opening named only one delegate, so the other stays null.
    EXPECT_EQ(shown->delegateDist(), nullptr);

    QPointer<ProfitBoard> refused = new ProfitBoard;
    QPointer<ProfitBoard> refusedCopy = new ProfitBoard;
    // The same opening is used again, but its history instance must be replaced because the first
    // one no longer exists.
    opening.historyInstance = refusedCopy;
    EXPECT_FALSE(CuadroMandoOwner::open(refused, opening));
    // A refused opening still disposes of both instances, so the caller must not delete or use
    // them after a false result.
    EXPECT_TRUE(refused.isNull());
    EXPECT_TRUE(refusedCopy.isNull());
    EXPECT_EQ(ZSettingController::navViewControllers().size(), before + 1);
    EXPECT_EQ(covering(), shown);
}

TEST_F(DashboardContractTest, TheLoadRunsBehindTheOverlayAndAGoneDashboardReceivesNothing) {
    Owner* owner = pushOwner<Owner>();
    QPointer<ProfitBoard> board = owner->openBoard<ProfitBoard>();
    ASSERT_TRUE(board);
    ScreenModel<int> model(board, "del cuadro de prueba", ReadFailure::toldByScreen());
    // Atomic because the worker writes it and the main thread reads it.
    std::atomic<bool> onWorker{false};
    board->loadBehindOverlay(model, [&] {
        onWorker = !foundation::isMainThread();
        return 1;
    });
    // True before the event loop has run again, so the overlay is up as soon as the call returns.
    EXPECT_TRUE(board->loadingShown());
    ASSERT_TRUE(settleUntil([&] { return model.shown(); }));
    EXPECT_TRUE(onWorker);
    EXPECT_FALSE(board->loadingShown());
    EXPECT_FALSE(board->loadRunning());

    // A failing read takes the overlay away and is told; what was shown stays.
    board->loadBehindOverlay(model, []() -> int { throw std::runtime_error("sin tabla"); });
    ASSERT_TRUE(settleUntil([&] { return !board->loadingShown(); }));
    EXPECT_EQ(model.state(), ScreenModel<int>::State::Failed);
    // The state says Failed, yet the value 1 from the first load is kept.
    EXPECT_EQ(model.model(), 1);
    ASSERT_EQ(kit::AlertTestHook::visibleAlerts().size(), 1);
    EXPECT_EQ(kit::AlertTestHook::topAlert().title(), QStringLiteral("Error"));
    // Dismisses the alert so that it does not stay up during the steps that follow.
    kit::AlertTestHook::tap(kit::AlertTestHook::topAlert(), 0);

    // A quick second choice wins over a slow first one that answers after it. While a read is held, the wait runs
    // the event loop only: settling would wait for the held read to end.
    testsupport::Gate slow;
    // This read stays blocked until slow.open(). It uses the gate by reference, so the worker must
    // have ended before the gate goes out of scope.
    board->loadBehindOverlay(model, [&] {
        slow.wait();
        return 2;
    });
    board->loadBehindOverlay(model, [] { return 3; });
    ASSERT_TRUE(shelltest::waitUntil([&] { return model.shown(); }, 30000));
    EXPECT_FALSE(board->loadingShown());
    slow.open();
    // Waiting for the worker and then pumping gives the late 2 its chance to arrive. Without both,
    // the check for 3 could pass just because the slow answer was still on its way.
    foundation::waitForBackgroundThreads(std::chrono::seconds(5));
    pump();
    EXPECT_EQ(model.model(), 3);

    // The dashboard leaves while its data are read: the result goes nowhere.
    testsupport::Gate leaving;
    bool late = false;
    // Set from now on only if a result is shown, so it would catch the 4 reaching the model after
    // the dashboard has gone.
    model.onShown([&](int) { late = true; });
    board->loadBehindOverlay(model, [&] {
        leaving.wait();
        return 4;
    });
    board->closeModal(false);
    // The dashboard must be gone before the gate opens; otherwise the read could still finish for
    // a living screen and the test would prove nothing.
    ASSERT_TRUE(shelltest::waitUntil([&] { return board.isNull(); }));
    leaving.open();
    foundation::waitForBackgroundThreads(std::chrono::seconds(5));
    pump();
    EXPECT_FALSE(late);
}

}  // namespace
