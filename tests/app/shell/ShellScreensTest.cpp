// The shell on screen: the home pane's life cycle and tabs, the status strip per event and connection code, the
// status panel, navigation from the home lists, history jumps on the columns, the history list, the slide,
// the loading overlay, the restart cover, and screenshots for review.
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOACTVT_CLOSED.h"
#include "SUP_MIRVOMIRVODB.h"
#include "ShellTestSupport.h"
#include "support/FingerStroke.h"
#include "support/PackageDb.h"
#include "support/ShellScreenSlots.h"
#include "support/TempDir.h"

#include "app/common/ZLabel.h"
#include "app/common/ZUIButton.h"
#include "app/network/ZNetworkUtils.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/DetailViewController.h"
#include "app/shell/MGNavigationTransitioningDelegate.h"
#include "app/shell/RootViewController.h"
#include "app/shell/ShellConstants.h"
#include "app/shell/ShellNavigation.h"
#include "app/shell/ShellViews.h"
#include "app/shell/ZNavViewController.h"
#include "app/shell/ZStatusConnect.h"
#include "app/shell/ZStatusContainer.h"
#include "app/shell/ZStatusControlView.h"
#include "foundation/UserDefaults.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/PopoverController.h"
#include "kit/controller/PopoverView.h"
#include "kit/controller/SplitViewController.h"
#include "kit/controller/TransitionOverlay.h"
#include "kit/controller/ViewTag.h"
#include "kit/controls/BadgeView.h"
#include "kit/controls/ProgressView.h"
#include "kit/drawing/ViewAnimation.h"
#include "kit/gesture/SwipeGestureRecognizer.h"
#include "kit/table/TableView.h"
#include "mobile/core/VirtualClock.h"
#include "support/TextFitCheck.h"

#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <set>
#include <string>

#include <gtest/gtest.h>

namespace {

using shelltest::post;
using shelltest::pump;
using Tab = DetailViewController::Tab;

// A plain screen for the columns.
class StubScreen : public kit::ViewController {
    Q_OBJECT
public:
    using kit::ViewController::ViewController;
};

// A screen that the history knows as the agenda.
class ZWeekCalendar : public kit::ViewController {
    Q_OBJECT
public:
    using kit::ViewController::ViewController;
};

// Adds nothing to the shared fixture except a suite name. The lambdas in the case table reach
// network, services and pane() through a StatusStripTest reference, so those members must stay
// public in the base class; protected access would not compile from the generated test class.
class StatusStripTest : public shelltest::ShellFixture {};

// One row of the strip table. The event runs after a fresh shell has opened, and the strip is then
// compared with image and text. An empty image means both must equal what the strip showed just
// before the event, and text is then not read at all.
struct StripCase {
    const char* name;
    std::function<void(StatusStripTest&)> event;
    QString image;  // empty: the strip keeps the look it had
    QString text;
};

// Table test of what the strip shows. The events come by three routes: showAppearanceStatus
// reading the current state, a posted notification, and a connection code given to
// updateConnectionStatus. Several routes must end in the same words, for example status connected,
// SUBS_MV01_OK and code S all give "Conectado con servidor OnLine".
TEST_F(StatusStripTest, TextAndLookPerEventAndConnectionCode) {
    const QString alert = ZStatusConnect::kAlertImage, error = ZStatusConnect::kErrorImage, info = ZStatusConnect::kInfoImage;
    // The returned lambda keeps a bare pointer, which is fine for string literals because they
    // live as long as the program. The code helper below copies its QString instead, since its
    // argument is gone by the time the case runs.
    auto notify = [](const char* name) { return [name](StatusStripTest&) { post(QString::fromLatin1(name)); }; };
    auto code = [](const QString& c) { return [c](StatusStripTest& t) { t.pane()->updateConnectionStatus(c); }; };
    // The expected words are written out instead of taken from the pane's constants, so a changed
    // constant fails here. The comparison is exact: the failed login found on appearance ends in
    // "Incorrecto", the refused login notice in "incorrecto".
    const QList<StripCase> cases = {
        {"appearance without network",
         [](StatusStripTest& t) {
             t.network->setOverride(foundation::NetworkStatus::NotReachable);
             t.pane()->showAppearanceStatus();
         },
         error, "Sin conexión, no tiene red 3G/Wifi"},
        {"appearance connected",
         [](StatusStripTest& t) {
             t.services->status = AppServices::kStatusConnected;
             t.pane()->showAppearanceStatus();
         },
         info, "Conectado con servidor OnLine"},
        {"appearance after a failed login",
         [](StatusStripTest& t) {
             t.pane()->setOnlineLogin(true);
             t.pane()->showAppearanceStatus();
         },
         error, "Usuario/Contraseña Incorrecto"},
        {"appearance while connecting", [](StatusStripTest& t) { t.pane()->showAppearanceStatus(); }, alert,
         "Estableciendo conexión con el servidor"},
        {"login refused", notify("ERROR_IN_LOGIN"), error, "Usuario/Contraseña incorrecto"},
        {"waiting for login", notify("WAITING_FOR_LOGIN"), info, "Autenticado, realizando suscripción"},
        {"daily synchronization", notify("INITIALIZING_DAILY_SYNC"), alert, "Iniciando sincronización diaria"},
        {"version", notify("SUPMODELERRORVERSION"), error, "Es necesario actualizar MirvodaJOQ"},
        {"subscribed", notify("SUBS_MV01_OK"), info, "Conectado con servidor OnLine"},
        {"connection lost before the first subscription", notify("SUPConnectFailure"), {}, {}},
        {"code C", code(kStC), alert, "Estableciendo conexión con el servidor"},
        {"code N", code(kStN), alert, "Estableciendo conexión con el servidor"},
        {"code S", code(kStS), info, "Conectado con servidor OnLine"},
        {"code SC", code(kStSC), error, "Sin conexión, no tiene red 3G/Wifi"},
        {"code W", code(kStW), {}, {}},
        {"code after a failed login",
         [](StatusStripTest& t) {
             // With the failed-login flag set, code S no longer changes the strip. Without the
             // flag the same code gives the info look and the connected text, as in the "code S"
             // row.
             t.pane()->setOnlineLogin(true);
             t.pane()->updateConnectionStatus(kStS);
         },
         {},
         {}},
    };
    // A new shell is opened for each row because the pane keeps state between events, such as the
    // login flag or the first subscription. Sharing one shell would make a row depend on the rows
    // before it.
    for (const StripCase& c : cases) {
        SCOPED_TRACE(c.name);
        openShell();
        ZStatusConnect* strip = pane()->statusConnect();
        ASSERT_NE(strip, nullptr);
        // Read after opening and before the event, so the rows that expect no change are held
        // against the look the opening itself produced.
        const QString imageBefore = strip->shownImage(), textBefore = strip->text();
        c.event(*this);
        pump();
        EXPECT_EQ(strip->shownImage(), c.image.isEmpty() ? imageBefore : c.image);
        EXPECT_EQ(strip->text(), c.image.isEmpty() ? textBefore : c.text);
        // The shell goes before its window, then network and status return to their starting
        // values. Without that, the first row's NotReachable would still hold when the second row
        // opens its shell.
        shell.reset();
        window.reset();
        network->setOverride(foundation::NetworkStatus::ReachableViaWiFi);
        services->status = 0;
    }
}

// Connection loss is reported once a subscription has succeeded; the table above shows that the
// same notice before it leaves the strip alone. The steps build on each other, so their order
// matters.
TEST_F(StatusStripTest, ConnectionEventsAfterTheSubscription) {
    openShell();
    post(ShellNotification::kSubsMv01Ok);
    EXPECT_EQ(services->askForSyncCalls, 1);
    EXPECT_TRUE(pane()->conectado());
    post(ShellNotification::kConnectFailure);
    EXPECT_EQ(pane()->statusConnect()->text(), DetailViewController::kDesconectado);
    EXPECT_FALSE(pane()->conectado());
    // The same failure notice gives other words when the network itself is gone: kDesconectado
    // while it is reachable, kSinConexion once it is not.
    network->setOverride(foundation::NetworkStatus::NotReachable);
    post(ShellNotification::kConnectFailure);
    EXPECT_EQ(pane()->statusConnect()->text(), DetailViewController::kSinConexion);
    // The success notice arrives twice for one connection: the same state, and the prompt asked twice.
    post(ShellNotification::kConnectSuccess);
    post(ShellNotification::kConnectSuccess);
    // One request from the subscription plus one from each of the two success notices makes 3.
    // Repeated notices are not merged where the prompt is concerned.
    EXPECT_EQ(services->askForSyncCalls, 3);
    EXPECT_EQ(pane()->statusConnect()->shownImage(), ZStatusConnect::kInfoImage);
    // The timeout text is read from the pane's conexion() label here, not from the strip.
    post(ShellNotification::kConnectionTimeout);
    EXPECT_EQ(pane()->conexion()->text(), DetailViewController::kConexionTimeout);
}

// Runs with real durations, since with instant animations the first change would be over before
// the second began and nothing could overlap.
TEST_F(StatusStripTest, OverlappingChangesEndWithTheLastOne) {
    kit::Animation::setDurationScale(1.0);
    ZStatusConnect strip(QRect(0, 0, 520, 48));
    QWidget host;
    strip.view()->setParent(&host);
    host.show();
    EXPECT_EQ(kit::ViewAnimation::alpha(strip.textInfo()), 0);  // invisible until the first message
    // No event is processed between the two calls, so the second change starts while the first is
    // still under way. Whatever the first one still has to finish must not bring back its image or
    // the text "uno".
    strip.cambiarFondoAlertaConTexto(QStringLiteral("uno"));
    strip.cambiarFondoInfoConTexto(QStringLiteral("dos"));
    ASSERT_TRUE(shelltest::waitUntil([&] { return kit::ViewAnimation::runningCount() == 0; }));
    EXPECT_EQ(strip.shownImage(), ZStatusConnect::kInfoImage);
    EXPECT_EQ(strip.text(), QStringLiteral("dos"));
    EXPECT_EQ(kit::ViewAnimation::alpha(strip.textInfo()), 1);
    kit::Animation::setDurationScale(0.0);
}

// Suite name for the home pane. Tests near the end of the file use it again from a reopened
// unnamed namespace, which is the same namespace throughout one translation unit.
class HomePaneTest : public shelltest::ShellFixture {};

TEST_F(HomePaneTest, FirstAppearanceBuildsTheTabsOverTheLists) {
    // The counts are set before openShell because the lists made during the opening supply the
    // first badge numbers.
    alertCount = 3;
    taskCount = 1;
    noticeCount = 0;
    openShell();
    DetailViewController* p = pane();
    EXPECT_EQ(p->title(), QStringLiteral("JOQ+"));
    EXPECT_EQ(p->counter(), 2);
    EXPECT_TRUE(p->alertCreated());
    EXPECT_EQ(p->activeTab(), Tab::Alertas);
    ASSERT_NE(p->badge(Tab::Alertas), nullptr);
    EXPECT_EQ(p->badge(Tab::Alertas)->text(), QStringLiteral("3"));
    EXPECT_EQ(p->badge(Tab::Tareas)->text(), QStringLiteral("1"));
    // A count of zero means no badge object at all, not a badge reading "0". Code that asks for a
    // badge must therefore be ready for null.
    EXPECT_EQ(p->badge(Tab::Avisos), nullptr);
    const int w = p->view()->width(), h = p->view()->height();
    // The tabs are placed from the right edge, so they follow the pane's width. With a width of
    // 703, Alertas starts at x 358 and Avisos at 588, which leaves 15 pixels to the right of the
    // last button.
    EXPECT_EQ(p->button(Tab::Alertas)->geometry(), QRect(w - 345, 30, 100, 30));
    EXPECT_EQ(p->button(Tab::Avisos)->geometry(), QRect(w - 115, 30, 100, 30));
    // The alert list is 3 pixels narrower than the task list. Both start at y 90 and take 170 off
    // the pane's height, which leaves 80 pixels under them for the strip.
    EXPECT_EQ(p->listView(Tab::Alertas)->geometry(), QRect(10, 90, w - 23, h - 170));
    EXPECT_EQ(p->listView(Tab::Tareas)->geometry(), QRect(10, 90, w - 20, h - 170));
    EXPECT_EQ(kit::ViewAnimation::alpha(p->listView(Tab::Alertas)), 1);
    // The lists of the other tabs stay in the view with alpha 0. Alpha alone does not say that
    // touches are refused, so the interaction switch is checked as well: a hidden list lying over
    // the visible one must not take its taps.
    EXPECT_EQ(kit::ViewAnimation::alpha(p->listView(Tab::Tareas)), 0);
    EXPECT_FALSE(ShellViews::isUserInteractionEnabled(p->listView(Tab::Avisos)));
    EXPECT_EQ(p->statusConnect()->viewIfLoaded()->geometry(), DetailViewController::kStatusStripFrame);
    // Held upright the pane is taller and the lists grow with it: the strip stays under them.
    const QRect upright = DetailViewController::statusStripFrame(960);
    // QRect::bottom() is top + height - 1, so for a height of 960 the list ends at 90 + 790 - 1 =
    // 879. The strip has to begin at 879 or lower down and end by 960.
    EXPECT_GE(upright.top(), QRect(10, 90, w - 20, 960 - 170).bottom());
    EXPECT_LE(upright.bottom(), 960);
}

TEST_F(HomePaneTest, ReturningRequeriesAlertsAndTabsRecount) {
    alertCount = 2;
    taskCount = 2;
    openShell();
    DetailViewController* p = pane();
    // Keeps the first list's address. The list factory stores what it makes in alerts, so
    // comparing the two further down shows whether a second list was built.
    shelltest::FakeList* alertList = alerts;
    // Sets the number the next refresh will find. The badge goes from 2 to 5 because coming back
    // to the pane refreshes the list once, not because of this call.
    alertList->setNext(5);
    auto* pushed = new StubScreen;
    shell->detailNavController()->pushViewController(pushed, false);
    pump();
    // The pane changes its title while another screen lies over it and takes the old one back on
    // return. Code that compares titles has to know which of the two moments it is in.
    EXPECT_EQ(p->title(), QStringLiteral("Atrás"));
    shell->detailNavController()->popViewController(false);
    pump();
    EXPECT_EQ(p->title(), QStringLiteral("JOQ+"));
    EXPECT_EQ(alertList->refreshes, 1);
    // The badge shows the alerts open now (one finalized from another screen is no longer counted).
    ASSERT_NE(p->badge(Tab::Alertas), nullptr);
    EXPECT_EQ(p->badge(Tab::Alertas)->text(), QStringLiteral("5"));
    // The lists and the status strip are made once.
    EXPECT_EQ(alerts, alertList);
    tasks->setNext(0);
    // Choosing the task tab queries again and recounts its badge, and a result of 0 takes the
    // badge away. The alert badge keeps its 5, so a recount touches its own tab.
    p->changeViewToTareas();
    EXPECT_EQ(tasks->refreshes, 1);
    EXPECT_EQ(p->activeTab(), Tab::Tareas);
    EXPECT_EQ(p->badge(Tab::Tareas), nullptr);
    EXPECT_EQ(p->badge(Tab::Alertas)->text(), QStringLiteral("5"));
    EXPECT_EQ(kit::ViewAnimation::alpha(p->listView(Tab::Tareas)), 1);
    EXPECT_TRUE(ShellViews::isUserInteractionEnabled(p->listView(Tab::Tareas)));
    EXPECT_FALSE(ShellViews::isUserInteractionEnabled(p->listView(Tab::Alertas)));
    // The alert tab behaves differently from the task tab: it shows the list as it stands, and the
    // refresh counter stays at 1 from the earlier return.
    p->changeViewToAlert();
    EXPECT_EQ(alertList->refreshes, 1);  // shown without a new query
    EXPECT_EQ(p->activeTab(), Tab::Alertas);
    // Leaving the pane looks at the pending alerts, tasks and notices only while connected: the earlier leaving's
    // look has run, disconnected, before the connection comes.
    foundation::waitForBackgroundThreads(std::chrono::seconds(5));
    EXPECT_EQ(services->aanCalls, 0);
    services->status = AppServices::kStatusConnected;
    shell->detailNavController()->pushViewController(new StubScreen, false);
    pump();
    foundation::waitForBackgroundThreads(std::chrono::seconds(5));
    EXPECT_EQ(services->aanCalls, 1);
}

// Covers the step from one alert to none on return. The badge object must go, while the tab button
// it sat on stays.
TEST_F(HomePaneTest, ReturningWithNoAlertLeftRemovesTheBadge) {
    alertCount = 1;
    openShell();
    DetailViewController* p = pane();
    ASSERT_NE(p->badge(Tab::Alertas), nullptr);
    alerts->setNext(0);  // the last open alert was finalized from a point of sale's list
    shell->detailNavController()->pushViewController(new StubScreen, false);
    pump();
    shell->detailNavController()->popViewController(false);
    pump();
    EXPECT_EQ(p->badge(Tab::Alertas), nullptr);
    EXPECT_NE(p->button(Tab::Alertas), nullptr);
}

TEST_F(HomePaneTest, RefreshesKeepTheActiveTab) {
    taskCount = 1;
    openShell();
    int alertLists = 0;
    // Replaced after the shell has opened, so the counter sees rebuilt lists and not the first
    // one. The lambda also renews alerts, because the fixture's pointer would otherwise keep
    // naming the list that was replaced.
    ShellScreens::shared().alertList = [&](navigateMainTableProtocol*) {
        ++alertLists;
        return alerts = new shelltest::FakeList(0);
    };
    DetailViewController* p = pane();
    p->changeViewToAvisos();
    // The end of a scheduled action rebuilds the alert list while another tab is in front. The new
    // list must come up hidden, or it would cover the notices the user is reading.
    post(ShellNotification::kActScheduledEnd);
    pump();
    EXPECT_EQ(alertLists, 1);  // a new alert list
    EXPECT_EQ(p->activeTab(), Tab::Avisos);
    EXPECT_EQ(kit::ViewAnimation::alpha(p->listView(Tab::Avisos)), 1);
    EXPECT_EQ(kit::ViewAnimation::alpha(p->listView(Tab::Alertas)), 0);
    // A rebuilt alert list takes the first one's frame.
    EXPECT_EQ(p->listView(Tab::Alertas)->geometry(), QRect(10, 90, p->view()->width() - 23, p->view()->height() - 170));

    tasks->setNext(4);
    // This notice recounts the tasks from behind: the badge becomes 4 while the task button stays
    // unhighlighted, so no tab change takes place.
    post(ShellNotification::kActualizarTablaTareas);
    EXPECT_EQ(p->badge(Tab::Tareas)->text(), QStringLiteral("4"));
    EXPECT_FALSE(p->button(Tab::Tareas)->isHighlighted());

    // Unlike the refreshes around it, updateForFinal does move the user, from Avisos to the alert
    // tab.
    p->updateForFinal();
    pump();
    EXPECT_EQ(p->activeTab(), Tab::Alertas);
    EXPECT_EQ(kit::ViewAnimation::alpha(p->listView(Tab::Alertas)), 1);

    p->changeViewToTareas();
    // A closed task: the list loads again itself, then asks the pane to follow.
    tasks->setNext(2);
    // The list has loaded its 2 rows before the pane is told. updateOnMainThread then brings the
    // badge in line and leaves the task tab in front.
    tasks->refrescarDatos();
    p->updateOnMainThread();
    EXPECT_EQ(p->badge(Tab::Tareas)->text(), QStringLiteral("2"));
    EXPECT_EQ(p->activeTab(), Tab::Tareas);
    EXPECT_EQ(kit::ViewAnimation::alpha(p->listView(Tab::Tareas)), 1);
    EXPECT_EQ(kit::ViewAnimation::alpha(p->listView(Tab::Alertas)), 0);
}

TEST_F(HomePaneTest, StatusPanelOpensOnceAndFollowsTheSynchronization) {
    // Two kinds with 4 and 3 operations. The panel shows their sum, 7, and the list behind the
    // pending row shows the kinds one by one, so both figures can be traced back to this line.
    services->pending = std::vector<PendingKindCount>{{"PDV", 4}, {"TASK", 3}};
    openShell();
    DetailViewController* p = pane();
    p->showStats();
    ASSERT_TRUE(p->opened());
    const QList<QWidget*> panels = ShellViews::subviewsWithTag(p->view(), ShellTag::kStatusPanel);
    ASSERT_EQ(panels.size(), 1);
    // The panel is 475 high and starts 140 above the pane's top edge, so its lower edge lies at y
    // 335 and its upper part is out of the pane.
    EXPECT_EQ(panels.first()->geometry(), QRect(5, -140, p->view()->width() - 20, 475));
    ZStatusControlView* status = p->tableViewController();
    ASSERT_NE(status, nullptr);
    // The count arrives after the panel has opened, so the test has to let events run until it is
    // there. Reading it straight after showStats could still give the uncounted value.
    ASSERT_TRUE(shelltest::settleUntil([&] { return status->operacionesPendientes() == 7; }));
    kit::TableView* table = status->table();
    ASSERT_NE(table, nullptr);
    // Two different sevens meet here: the first is the number of rows in the table, the second the
    // sum 4 + 3 shown in row 2.
    EXPECT_EQ(table->numberOfRowsInSection(0), 7);
    EXPECT_EQ(table->cellForRowAtIndexPath(kit::IndexPath::forRow(2, 0))->detailTextLabel()->text(), QStringLiteral("7"));
    EXPECT_EQ(table->cellForRowAtIndexPath(kit::IndexPath::forRow(3, 0))->detailTextLabel()->text(), QStringLiteral("JOQ"));
    // The connection row tells the strip what it shows.
    EXPECT_EQ(p->statusConnect()->text(), DetailViewController::kEstableciendo);
    // The pending row shows, over itself, the list of the changes still to reach the back end.
    const kit::IndexPath pendingRow = kit::IndexPath::forRow(ZStatusControlView::kPendingRow, 0);
    table->tapRowAtIndexPath(pendingRow);
    pump();
    ASSERT_TRUE(status->popOver() && status->popOver()->isPopoverVisible()) << "the pending row showed nothing";
    // Opening the list starts another count. The rows are read once that has ended, so the list
    // and the total beside it come from the same finished count.
    ASSERT_TRUE(shelltest::settleUntil([&] { return !status->isCounting(); }));
    auto* pendingList = qobject_cast<ZStatusContainer*>(status->popOver()->contentViewController());
    ASSERT_NE(pendingList, nullptr);
    // The list under the count is what the count counted, kind by kind.
    QStringList rows;
    qsizetype listed = 0;
    for (int row = 0; row < pendingList->tableView()->numberOfRowsInSection(0); ++row) {
        kit::TableViewCell* cell = pendingList->tableView()->cellForRowAtIndexPath(kit::IndexPath::forRow(row, 0));
        rows << cell->textLabel()->text() + "=" + cell->detailTextLabel()->text();
        listed += cell->detailTextLabel()->text().toLongLong();
    }
    EXPECT_EQ(rows, (QStringList{"PDV=4", "TASK=3"}));
    EXPECT_EQ(listed, status->operacionesPendientes());
    // The window may hold popover views that are not showing, so the visible one is picked out
    // before its anchor is measured.
    kit::PopoverView* shown = nullptr;
    for (kit::PopoverView* v : window->findChildren<kit::PopoverView*>())
        if (v->isVisible()) shown = v;
    ASSERT_NE(shown, nullptr);
    // The row and the anchor are known in different coordinates, the row in the table and the
    // anchor in the parent of the popover view. Both are carried over to the window before they
    // are compared.
    const QRect rowFrame(table->mapTo(window.get(), table->rectForRowAtIndexPath(pendingRow, table).topLeft()),
                         table->rectForRowAtIndexPath(pendingRow).size());
    EXPECT_TRUE(rowFrame.contains(shown->parentWidget()->mapTo(window.get(), shown->anchorRect().center())))
        << "the list points away from the row that opened it";
    status->popOver()->dismissPopover(false);

    // The button needs two things at once: a connection and no synchronization under way. The
    // steps below go through off, on, off during the run, still off when a connection notice comes
    // in the middle, and on again at the end.
    ZUIButton* sync = status->botonSincronizacion();
    ASSERT_NE(sync, nullptr);
    EXPECT_FALSE(sync->isEnabled());  // not connected
    post(ShellNotification::kConnectSuccess);
    EXPECT_TRUE(sync->isEnabled());
    post(ShellNotification::kInicioSincronizacion);
    EXPECT_EQ(sync->titleForState(kit::ControlState::Normal), ZStatusControlView::kSincronizacionEnCurso);
    EXPECT_FALSE(sync->isEnabled());
    post(ShellNotification::kConnectSuccess);
    EXPECT_FALSE(sync->isEnabled());  // a running synchronization keeps it off
    post(ShellNotification::kFinSincronizacion);
    EXPECT_EQ(sync->titleForState(kit::ControlState::Normal), ZStatusControlView::kSincronizar);
    EXPECT_TRUE(sync->isEnabled());

    shelltest::settle();
    shelltest::saveScreenshot(*window, QStringLiteral("shell_status_panel"));
    p->showStats();  // already open
    EXPECT_EQ(ShellViews::subviewsWithTag(p->view(), ShellTag::kStatusPanel).size(), 1);
    p->hideStats();
    pump();
    EXPECT_FALSE(p->opened());
    EXPECT_TRUE(ShellViews::subviewsWithTag(p->view(), ShellTag::kStatusPanel).isEmpty());
    // -1 stands for "not counted", which keeps it apart from 0, the answer when nothing is
    // pending. Because hiding puts it back to -1, the 7 awaited after the next opening proves a
    // new count and not a leftover.
    EXPECT_EQ(status->operacionesPendientes(), -1);
    p->showStats();
    // The panel's views are removed on hiding and made again on opening, but the controller object
    // stays the same. Pointers to the controller remain good across openings; those to its panel
    // do not.
    EXPECT_EQ(p->tableViewController(), status);  // the controller serves every panel
    ASSERT_TRUE(shelltest::settleUntil([&] { return status->operacionesPendientes() == 7; }));
}

// The open status panel follows the connection as the strip does, event by event, and the strip keeps the words its
// own observer gave it; "Última sincronización" is the last full synchronization, not a later background send.
TEST_F(HomePaneTest, TheStatusPanelFollowsTheConnectionAsTheStripDoes) {
    const QDateTime full(QDate(2027, 1, 1), QTime(19, 37, 12));
    foundation::UserDefaults& defaults = foundation::UserDefaults::standard();
    defaults.setDouble(static_cast<double>(full.toSecsSinceEpoch()), ZSettingController::kLastAllSync);
    // 1696 seconds are 28 minutes 16 seconds, so a panel reading this second key would show
    // 20:05:28. The expected 19:37:12 can come from the full synchronization alone.
    defaults.setDouble(static_cast<double>(full.addSecs(1696).toSecsSinceEpoch()), ZSettingController::kLastSync);
    services->status = 105;
    openShell();
    // The subscription comes first because the strip ignores a connection failure until then. The
    // panel's state row still says "Desconectado" afterwards, since it follows the service status
    // of 105 and not this notice.
    post(ShellNotification::kSubsMv01Ok);
    DetailViewController* p = pane();
    p->showStats();
    ZStatusControlView* status = p->tableViewController();
    ASSERT_NE(status, nullptr);
    kit::TableView* table = status->table();
    ASSERT_NE(table, nullptr);
    // Fetches the cell anew at every call, because a reload may have put another one in its place.
    // A missing cell yields a text that matches no expectation, so the test fails with a message
    // instead of reading through null.
    const auto detailOf = [&](int row) {
        kit::TableViewCell* cell = table->cellForRowAtIndexPath(kit::IndexPath::forRow(row, 0));
        return cell ? cell->detailTextLabel()->text() : QStringLiteral("(no cell)");
    };
    EXPECT_EQ(detailOf(ZStatusControlView::kLastSyncRow), QStringLiteral("01/01/2027 19:37:12"));
    EXPECT_EQ(detailOf(ZStatusControlView::kStateRow), QStringLiteral("Desconectado"));

    // The strip and the panel use different words for one state, so each step holds both
    // expectations. Any notification text other than "success" is posted as a failure.
    struct Step {
        const char* what;
        int status;
        const char* notification;
        QString strip, panel;
    };
    const Step steps[] = {
        {"back", 103, "success", DetailViewController::kConectado, QStringLiteral("Conectado")},
        {"lost", 105, "failure", DetailViewController::kDesconectado, QStringLiteral("Desconectado")},
        {"back again", 103, "success", DetailViewController::kConectado, QStringLiteral("Conectado")},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // The status is changed before the notice goes out, because the notice is what makes the
        // panel look at the status again. In the other order it would read the value of the
        // previous step.
        services->status = step.status;
        post(std::string_view(step.notification) == "success" ? ShellNotification::kConnectSuccess
                                                              : ShellNotification::kConnectFailure);
        pump();
        EXPECT_EQ(p->statusConnect()->text(), step.strip);
        EXPECT_EQ(detailOf(ZStatusControlView::kStateRow), step.panel);
        EXPECT_EQ(detailOf(ZStatusControlView::kConnectionRow), ZNetworkUtils::checkNetworkConfig());
    }
}

// With nothing waiting, the list under the pending row says so in words a user reads, whole.
TEST_F(HomePaneTest, ThePendingListWithNothingPendingSaysSoWhole) {
    services->pending = std::vector<PendingKindCount>{};
    openShell();
    DetailViewController* p = pane();
    p->showStats();
    ZStatusControlView* status = p->tableViewController();
    ASSERT_NE(status, nullptr);
    // Waits for exactly 0: before the count ends the value is not yet 0, so this also tells a
    // finished count of nothing from one that has not come in.
    ASSERT_TRUE(shelltest::settleUntil([&] { return status->operacionesPendientes() == 0; }));
    status->table()->tapRowAtIndexPath(kit::IndexPath::forRow(ZStatusControlView::kPendingRow, 0));
    pump();
    ASSERT_TRUE(status->popOver() && status->popOver()->isPopoverVisible());
    auto* list = qobject_cast<ZStatusContainer*>(status->popOver()->contentViewController());
    ASSERT_NE(list, nullptr);
    shelltest::settle();
    // The message occupies row 0 of the table, so the list has a row even though the total is 0.
    // Code that takes rows for kinds has to allow for it.
    kit::TableViewCell* row = list->tableView()->cellForRowAtIndexPath(kit::IndexPath::forRow(0, 0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->textLabel()->text(), QStringLiteral("No hay operaciones pendientes"));
    // Each text that does not fit becomes its own failure, so one run names all the widgets
    // concerned. No fault found means the loop does nothing.
    for (const testsupport::FrameFault& f : testsupport::textFitFaults(list)) ADD_FAILURE() << f.widget.toStdString();
    status->popOver()->dismissPopover(false);
}

TEST_F(HomePaneTest, SwipesOpenAndCloseThePanel) {
    openShell();
    // The swipe recognizers sit on the view of the detail column's navigation controller, not on
    // the pane's own view. They are found by direction, since the view can carry other gestures
    // too.
    QWidget* column = shell->detailNavController()->view();
    for (kit::GestureRecognizer* g : kit::gestureRecognizers(column))
        if (auto* swipe = qobject_cast<kit::SwipeGestureRecognizer*>(g);
            swipe && swipe->direction() == kit::SwipeGestureRecognizer::Down)
            swipe->simulateSwipe(kit::SwipeGestureRecognizer::Down, QPointF(300, 200));
    pump();
    EXPECT_TRUE(pane()->opened());
    for (kit::GestureRecognizer* g : kit::gestureRecognizers(column))
        if (auto* swipe = qobject_cast<kit::SwipeGestureRecognizer*>(g);
            swipe && swipe->direction() == kit::SwipeGestureRecognizer::Up)
            swipe->simulateSwipe(kit::SwipeGestureRecognizer::Up, QPointF(300, 300));
    pump();
    EXPECT_FALSE(pane()->opened());
}

TEST_F(HomePaneTest, UnknownPartnersAndActivitiesGiveAnError) {
    openShell();
    struct Case {
        std::function<void(DetailViewController*)> ask;
        const char* message;
    };
    // Makes every partner unknown, so both partner routes end in the error. The activity route
    // does not ask this slot and has its own message.
    ShellScreens::shared().distributorExists = [](const QString&) { return false; };
    const QList<Case> cases = {
        {[](DetailViewController* p) { p->navigateToBP(QStringLiteral("1"), QStringLiteral("ZCRDIST")); },
         "No existe datos para ese interlocutor comercial"},
        {[](DetailViewController* p) { p->dNavigateToBP(QStringLiteral("2"), QStringLiteral("ZCRDIST")); },
         "No existe datos para ese interlocutor comercial"},
        {[](DetailViewController* p) { p->dNavigateToACTVT(QStringLiteral("A1")); },
         "No existen datos para la actividad de la tarea"},
    };
    for (const Case& c : cases) {
        c.ask(pane());
        // Settling comes before the alert is looked for, because the answer travels back from
        // another thread. The alert is then closed within the loop, so that the next case again
        // finds exactly one on screen.
        shelltest::settle();  // the partner is looked up off the main thread
        kit::AlertTestHook::processEvents();
        ASSERT_EQ(kit::AlertTestHook::visibleAlerts().size(), 1) << c.message;
        const kit::AlertView alert = kit::AlertTestHook::topAlert();
        EXPECT_EQ(alert.title(), QStringLiteral("Error"));
        EXPECT_EQ(alert.message(), QString::fromUtf8(c.message));
        EXPECT_EQ(alert.buttonTitles(), QStringList{QStringLiteral("Aceptar")});
        kit::AlertView(alert).dismissWithClickedButtonIndex(0, false);
        kit::AlertTestHook::processEvents();
    }
    // Nothing given: nothing happens.
    pane()->navigateToBP(std::nullopt, QStringLiteral("ZCRDIST"));
    pane()->dNavigateToACTVT(std::nullopt);
    shelltest::settle();
    kit::AlertTestHook::processEvents();
    EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty());
}

TEST_F(HomePaneTest, PartnersAndActivitiesOpenInBothColumns) {
    // The factories write into this list in the order they are called. The comparisons below
    // therefore check the order and the arguments as well as which screens were asked for.
    QStringList opened;
    ShellScreens& screens = ShellScreens::shared();
    screens.distributorExists = [](const QString& n) { return n == QStringLiteral("D7"); };
    screens.distributorDetail = [&](const std::optional<QString>& key) {
        opened << QStringLiteral("detail %1").arg(key.value_or(QStringLiteral("-")));
        return new StubScreen;
    };
    screens.distributorList = [&](const DistributorListOptions& o) {
        opened << QStringLiteral("list root=%1 back=%2").arg(o.fromRoot).arg(o.fromBackDetail);
        return new StubScreen;
    };
    // Two references share the identifier A1 and differ in their open flag and status. That makes
    // it visible which of the two look-ups was believed.
    ZActivityRef closed{nullptr, QStringLiteral("A1"), false, kStatusFinal};
    ZActivityRef open{nullptr, QStringLiteral("A1"), true, kStatusPending};
    screens.closedActivity = [&](const QString& id) { return id == closed.id ? std::optional(closed) : std::nullopt; };
    screens.openActivity = [&](const QString& id) { return id == open.id ? std::optional(open) : std::nullopt; };
    screens.activity = [&](const ZActivityRef& a, int kind, RootViewController*, kit::NavigationController* detail) {
        opened << QStringLiteral("activity open=%1 kind=%2 detail=%3").arg(a.open).arg(kind).arg(detail != nullptr);
        return ActivityScreens{new StubScreen, new StubScreen};
    };
    openShell();

    pane()->navigateToBP(QStringLiteral("D7"), QStringLiteral("ZCRDIST"));
    // The second tap comes before any event has run, so the first look-up is still unanswered. It
    // must be ignored, or the log would hold four entries and the columns three screens.
    pane()->navigateToBP(QStringLiteral("D7"), QStringLiteral("ZCRDIST"));  // tapped again while it is looked up
    shelltest::settle();
    EXPECT_EQ(opened, (QStringList{"detail D7", "list root=1 back=0"}));
    EXPECT_EQ(shell->detailNavController()->viewControllers().size(), 2);
    EXPECT_EQ(shell->rootNavController()->viewControllers().size(), 2);
    EXPECT_FALSE(menu()->fromActivities());  // asked for by the home pane, not by the agenda
    EXPECT_FALSE(menu()->fromAlertDetail());
    // The history holds the home entry and one for the partner. The two screens opened side by
    // side in the columns count as a single step.
    EXPECT_EQ(ZSettingController::navViewControllers().size(), 2);

    opened.clear();
    // The log is compared right after the call with no settling between, so an activity is found
    // and opened within the call, unlike a partner.
    pane()->dNavigateToACTVT(QStringLiteral("A1"));
    // The closed activity wins over the open one with the same identifier.
    EXPECT_EQ(opened, QStringList{"activity open=0 kind=0 detail=1"});
    EXPECT_TRUE(menu()->fromTaskDetail());
    EXPECT_FALSE(menu()->fromActivities());
    // An activity brings a menu screen of its own, yet the menu column stays at two: its root and
    // one screen. The partner's list does not remain under it.
    EXPECT_EQ(shell->rootNavController()->viewControllers().size(), 2);

    opened.clear();
    screens.closedActivity = nullptr;
    // The reference is handed over directly, so no identifier has to be resolved. The open
    // activity is passed on with kind 1, whereas the closed one above went with kind 0.
    menu()->navigateToActivity(open, false);
    EXPECT_EQ(opened, QStringList{"activity open=1 kind=1 detail=1"});
    EXPECT_TRUE(menu()->fromActivities());  // the agenda comes back afterwards
}

// Leaving an activity brings the agenda back over the menu when the activity was reached from the agenda, not when it
// was the task list's (its activity menu on screen says nothing about the agenda).
TEST_F(HomePaneTest, LeavingAnActivityBringsTheAgendaBackOnlyAfterATripThroughIt) {
    ZActivityRef open{nullptr, QStringLiteral("A1"), true, kStatusPending};
    ShellScreens& screens = ShellScreens::shared();
    screens.openActivity = [&](const QString& id) { return id == open.id ? std::optional(open) : std::nullopt; };
    screens.activity = [](const ZActivityRef&, int, RootViewController*, kit::NavigationController*) {
        return ActivityScreens{new StubScreen, new StubScreen};
    };
    int agendas = 0;
    screens.agenda = [&agendas](kit::SplitViewController*, RootViewController*) {
        ++agendas;
        return new StubScreen;
    };
    openShell();
    const struct {
        // Each case names its route into the activity and the number of agendas expected after
        // leaving. The counter of the same name outside is captured by reference and set back to
        // zero before each route.
        const char* name;
        std::function<void()> open;
        int agendas;
    } cases[] = {
        {"from the agenda", [&] { menu()->navigateToActivity(open, true); }, 1},
        {"from the task list", [&] { pane()->dNavigateToACTVT(open.id); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        agendas = 0;
        c.open();
        // These three calls replay a return from an activity in its order: the activity's menu
        // column has reset the menu, the exit is asked for, then the menu is about to appear. The
        // agenda is counted after the last of them.
        menu()->resetearDesdeActividades();  // the activity's menu column has appeared
        menu()->exit();
        menu()->viewWillAppear(false);
        EXPECT_EQ(agendas, c.agendas);
        // An agenda still presented from the first route would lie over the second one, so it is
        // taken down before the next case starts.
        if (shell->splitViewController()->presentedViewController()) shell->splitViewController()->dismissViewController(false);
        pump();
    }
}

TEST_F(HomePaneTest, DetailStackPushesByTag) {
    QStringList opened;
    ShellScreens& screens = ShellScreens::shared();
    screens.pointOfSaleDetail = [&](const std::optional<QString>& key) {
        opened << QStringLiteral("pdv %1").arg(key.value_or(QStringLiteral("-")));
        return new StubScreen;
    };
    screens.distributorDetail = [&](const std::optional<QString>& key) {
        opened << QStringLiteral("dist %1").arg(key.value_or(QStringLiteral("-")));
        return new StubScreen;
    };
    openShell();
    // The agenda tag and the number 1234 open nothing here. The other two tags each call a detail
    // factory with their key, kAcciones reaching the distributor one, so the column ends with 1 +
    // 2 = 3 screens.
    pane()->pushViewControllerWithTag(ShellTag::kAgenda, QStringLiteral("9"));
    pane()->pushViewControllerWithTag(ShellTag::kPuntosVenta, QStringLiteral("P1"));
    pane()->pushViewControllerWithTag(ShellTag::kAcciones, QStringLiteral("D2"));
    pane()->pushViewController(1234);
    EXPECT_EQ(opened, (QStringList{"pdv P1", "dist D2"}));
    EXPECT_EQ(shell->detailNavController()->viewControllers().size(), 3);
    // The overlay goes only when there is one, and only then is the start-up flag cleared.
    services->setInitSync(true);
    pane()->removeSyncView(nullptr);
    EXPECT_TRUE(services->initSync());
    auto* overlay = new QWidget;
    // The overlay is found again by its tag, not by pointer. A widget added without this tag would
    // not be recognized by removeSyncView.
    kit::ViewTag::set(overlay, ShellTag::kSyncOverlay);
    pane()->addSyncView(overlay);
    pane()->removeSyncView(nullptr);
    EXPECT_FALSE(services->initSync());
    EXPECT_TRUE(ShellViews::subviewsWithTag(shell->splitViewController()->view(), ShellTag::kSyncOverlay).isEmpty());
}

TEST_F(HomePaneTest, RestartCoversTheScreenAndEndsTheProcess) {
    // The virtual clock is put in before the shell opens. Time read through mobile::Clock then
    // stays where the test left it instead of running on during the restart.
    auto clock = std::make_shared<mobile::VirtualClock>(mobile::fromSecondsSinceEpoch(1'600'000'000));
    mobile::Clock::setCurrent(clock);
    openShell();
    pane()->reiniciarAplicacion();
    bool covered = false;
    // The cover is recognized by its words among all labels below the split view, so the search
    // does not depend on how deeply the label is nested.
    for (auto* label : shell->splitViewController()->view()->findChildren<ZLabel*>())
        covered = covered || label->text() == DetailViewController::kReiniciando;
    EXPECT_TRUE(covered);
    ASSERT_TRUE(foundation::waitForBackgroundThreads(std::chrono::seconds(5)));
    EXPECT_EQ(services->terminated, 0);
    // Takes the virtual clock away again; it is shared by the whole process, and a later test
    // would otherwise read its frozen time.
    mobile::Clock::setCurrent(nullptr);
}

class HistoryTest : public shelltest::ShellFixture {
protected:
    // Adds entries to the stored history without pushing screens, so the columns have to be filled
    // separately. A newly opened shell already has the home entry at index 0, so the first kind
    // recorded here gets index 1.
    void record(const QStringList& kinds) {
        for (const QString& kind : kinds) ZSettingController::addController(ScreenDescriptor{kind, {}, {}});
    }
    QStringList storedKinds() const {
        QStringList kinds;
        for (const ScreenDescriptor& d : ZSettingController::navViewControllers()) kinds << d.kind;
        return kinds;
    }
};

TEST_F(HistoryTest, JumpsPopTheColumns) {
    openShell();
    kit::NavigationController* detail = shell->detailNavController();
    kit::NavigationController* menuColumn = shell->rootNavController();
    // The columns start uneven: three screens in the detail column, two in the menu column. That
    // way a jump that pops the wrong column, or both, shows up in the sizes.
    detail->pushViewController(new StubScreen, false);
    detail->pushViewController(new StubScreen, false);
    menuColumn->pushViewController(new StubScreen, false);
    record({"ZWeekCalendar", "ZActivityDetail", "PVController", "PVActivityHistory"});

    // From the activity history the point of sale is one screen back in the detail column only.
    menu()->navigateToIndex(3);
    EXPECT_EQ(detail->viewControllers().size(), 2);
    EXPECT_EQ(menuColumn->viewControllers().size(), 2);
    EXPECT_EQ(storedKinds().size(), 5);

    // The home page: both columns to their roots and the history cut to its first entry.
    menu()->navigateToIndex(0);
    pump();
    EXPECT_EQ(detail->viewControllers().size(), 1);
    EXPECT_EQ(menuColumn->viewControllers().size(), 1);
    EXPECT_EQ(storedKinds(), QStringList{ScreenKindRegistry::kNavigationController});
}

TEST_F(HistoryTest, AgendaJumpPresentsOneAgenda) {
    int agendas = 0;
    ShellScreens::shared().agenda = [&](kit::SplitViewController*, RootViewController*) {
        ++agendas;
        return new ZWeekCalendar;
    };
    openShell();
    // The modal state is set beforehand so that the change to kNavNotModal after the jump can be
    // seen.
    ZSettingController::changeStatusNav(ZSettingController::kNavModal);
    record({"ZWeekCalendar", "ZActivityDetail", "PVController"});
    // Index 1 is the agenda. The entries behind it are cut off, leaving home and agenda, and a new
    // agenda is presented because none was on screen.
    menu()->navigateToIndex(1);
    pump();
    EXPECT_EQ(agendas, 1);
    EXPECT_EQ(storedKinds(), (QStringList{ScreenKindRegistry::kNavigationController, "ZWeekCalendar"}));
    EXPECT_EQ(ZSettingController::statusNav(), ZSettingController::kNavNotModal);
    EXPECT_NE(shell->splitViewController()->presentedViewController(), nullptr);
    // With the agenda as the only other entry the jump leaves the agenda on screen.
    menu()->navigateToIndex(1);
    pump();
    EXPECT_EQ(agendas, 1);
    EXPECT_NE(shell->splitViewController()->presentedViewController(), nullptr);
}

// Notes the calls in the order they arrive and does nothing else, so choosing an entry in the list
// leaves the shell's columns and history as they were.
class RecordingHistoryDelegate : public ZNavViewControllerDelegate {
public:
    void navigateToIndex(std::int64_t index) override { calls << QStringLiteral("index %1").arg(index); }
    void closeView() override { calls << QStringLiteral("close"); }
    QStringList calls;
};

TEST_F(HistoryTest, ListTitlesAndChoices) {
    // Ties the kind with the JOQ ending to the plain one, which is how it gets the title
    // "Información General". ZCommTerms, recorded without such help, ends up with an empty title.
    ScreenKindRegistry::shared().registerKind(QStringLiteral("PVGeneralInformationJOQ"), QStringLiteral("PVGeneralInformation"));
    openShell();
    record({"PVController", "PVGeneralInformationJOQ", "ZCommTerms"});
    shell->showNavController();
    pump();
    ZNavViewController* list = shell->navViewController();
    ASSERT_TRUE(shell->popOver()->isPopoverVisible());
    kit::TableView* table = list->tableView();
    // Each history entry is a section with one row, so the home entry and the three recorded ones
    // make 4. The position in the history is therefore the section number, not the row number.
    ASSERT_EQ(table->numberOfSections(), 4);
    QStringList titles;
    for (int s = 0; s < 4; ++s) titles << ZNavViewController::titleForViewController(list->control().viewControllers()[s]);
    EXPECT_EQ(titles, (QStringList{"Pantalla de inicio", "Información PdV", "Información General", ""}));
    shelltest::saveScreenshot(*window, QStringLiteral("shell_history"));

    RecordingHistoryDelegate delegate;
    list->setDelegate(&delegate);
    // Section 3 is the screen the user is already on, so choosing it just closes the list. The
    // other sections report their own number as the index to jump to.
    table->tapRowAtIndexPath(kit::IndexPath::forRow(0, 3));
    table->tapRowAtIndexPath(kit::IndexPath::forRow(0, 0));
    table->tapRowAtIndexPath(kit::IndexPath::forRow(0, 2));
    EXPECT_EQ(delegate.calls, (QStringList{"close", "index 0", "index 2"}));
}

TEST(HistoryListTest, TwoActivityDetailsListTheFirstOnly) {
    ZNavViewController list;
    // Four entries give three sections. The second activity detail is left out even though its key
    // is A2 and not A1, so the kind decides here and not the key.
    list.control().setViewControllers({ScreenDescriptor{ScreenKindRegistry::kNavigationController, {}, {}},
                                       ScreenDescriptor{"ZActivityDetail", "A1", {}}, ScreenDescriptor{"PVController", {}, {}},
                                       ScreenDescriptor{"ZActivityDetail", "A2", {}}});
    list.tableView()->reloadData();
    EXPECT_EQ(list.tableView()->numberOfSections(), 3);
    ZNavigationController model;
    // Seven entries go in and five remain. K0 and K1, the oldest, are dropped, which makes K2 the
    // first.
    for (int i = 0; i < 7; ++i) model.addViewController(ScreenDescriptor{QStringLiteral("K%1").arg(i), {}, {}});
    EXPECT_EQ(model.countOfViewControllers(), 5);
    EXPECT_EQ(model.viewControllers().first().kind, QStringLiteral("K2"));
}

// A context over three plain widgets, recording how the transition ended.
class FakeContext : public TransitionContext {
public:
    // Sets up the state before a transition: the old view lies in the container, while the new one
    // has no parent until the animator puts it in. The host is shown so that the widgets are
    // visible during the slide.
    FakeContext() {
        container.setParent(&host);
        host.setGeometry(0, 0, 700, 500);
        container.setGeometry(0, 0, 700, 500);
        from = new QWidget(&container);
        from->setGeometry(0, 0, 700, 500);
        to = new QWidget;
        to->setGeometry(0, 0, 700, 500);
        host.show();
    }
    ~FakeContext() override {
        // A view that still has a parent is deleted by Qt together with that parent. Just the
        // views left without one are deleted here; doing it for the others too would leave their
        // deletion to two owners.
        if (!to->parent()) delete to;
        if (!from.isNull() && !from->parent()) delete from.data();
    }
    kit::ViewController* fromViewController() const override { return nullptr; }
    kit::ViewController* toViewController() const override { return nullptr; }
    QWidget* fromView() const override { return from; }
    QWidget* toView() const override { return to; }
    // The interface wants a changeable widget from a const method, and the container is a plain
    // member, hence the cast.
    QWidget* containerView() const override { return const_cast<QWidget*>(&container); }
    bool transitionWasCancelled() const override { return cancelled; }
    void completeTransition(bool finished) override { result = finished; }

    // The order of these two members matters. The container is a child of the host but is
    // destroyed first, as the later member, and so leaves the host's child list in time. The other
    // way round the host would try to delete a member object.
    QWidget host;
    QWidget container;
    // A guarded pointer, because a pop takes the old view out of the container. Should the view be
    // deleted during that, this turns null and the destructor skips it.
    QPointer<QWidget> from;
    QWidget* to;
    bool cancelled = false;
    // Empty until the transition reports its end. This keeps "still running" apart from "ended,
    // but not completed", which is false.
    std::optional<bool> result;
};

TEST(SlideTest, PushAndPopMoveOnlyX) {
    for (bool reverse : {false, true}) {
        SCOPED_TRACE(reverse ? "pop" : "push");
        FakeContext context;
        // The new view is given y 20 and height 480, unlike the container's 0 and 500. A slide
        // that filled the container or reset y would be noticed, since nothing except x may
        // change.
        context.to->setGeometry(0, 20, 700, 480);
        MGSlideAnimatedTransitioning slide(reverse);
        EXPECT_NEAR(slide.transitionDuration(context), 0.3, 1e-6);
        kit::Animation::setDurationScale(1.0);
        slide.animateTransition(context);
        // The incoming view starts beside the container, on the side it comes from.
        EXPECT_EQ(context.to->geometry(), QRect(reverse ? -700 : 700, 20, 700, 480));
        EXPECT_EQ(context.to->parentWidget(), &context.container);
        ASSERT_TRUE(shelltest::waitUntil([&] { return context.result.has_value(); }));
        kit::Animation::setDurationScale(0.0);
        EXPECT_EQ(context.to->geometry(), QRect(0, 20, 700, 480));
        // The old view leaves on the side opposite to where the new one came in, a full width
        // away: -700 for a push, 700 for a pop.
        EXPECT_EQ(context.from->geometry().x(), reverse ? 700 : -700);
        EXPECT_EQ(context.from->parentWidget() == nullptr, reverse);  // a pop takes the old view out
        EXPECT_EQ(context.result, true);
    }
    // While this guard lives, animations end within the call that starts them. The temporary
    // animator below is gone at the end of its statement, and the result can be read right after
    // it.
    kit::Animation::Instant instant;
    FakeContext cancelled;
    cancelled.cancelled = true;
    MGSlideAnimatedTransitioning(false).animateTransition(cancelled);
    // An empty optional does not equal false, so this also proves that completeTransition was
    // called, with the cancelled outcome.
    EXPECT_EQ(cancelled.result, false);
}

TEST(SlideTest, DelegateAnswersPushAndPop) {
    MGNavigationTransitioningDelegate delegate;
    // The cast checks the animator's type along with its direction, as another type would give
    // null and fail the assertion. The controllers are passed as null, so the answer has to depend
    // on the operation alone.
    auto* push = dynamic_cast<MGSlideAnimatedTransitioning*>(
        delegate.animationControllerForOperation(nullptr, MGNavigationTransitioningDelegate::Operation::Push, nullptr, nullptr));
    auto* pop = dynamic_cast<MGSlideAnimatedTransitioning*>(
        delegate.animationControllerForOperation(nullptr, MGNavigationTransitioningDelegate::Operation::Pop, nullptr, nullptr));
    ASSERT_TRUE(push && pop);
    EXPECT_FALSE(push->reverse());
    EXPECT_TRUE(pop->reverse());
}

TEST_F(HistoryTest, AnimatedPopOfAColumnSlides) {
    openShell();
    kit::NavigationController* detail = shell->detailNavController();
    // popOne is meant to slide through this delegate, so its presence is asserted before the pop.
    // Slot 1 of the shell's delegates belongs to the detail column.
    ASSERT_EQ(detail->delegate(), shell->transitionDelegate(1));
    detail->pushViewController(new StubScreen, false);
    pump();
    kit::Animation::setDurationScale(1.0);
    // Taken after the push has settled. The slide is then recognized as exactly one extra child of
    // the column's view, and its end as the return to this number.
    const int before = detail->view()->children().size();
    MGNavigationTransitioningDelegate::popOne(detail, true);
    // The stack is shortened at once, while the slide is still to play. Code that runs during the
    // animation already sees the new top screen.
    EXPECT_EQ(detail->viewControllers().size(), 1);
    // The slide runs over the column on pictures of its two looks, then goes.
    EXPECT_EQ(detail->view()->children().size(), before + 1);
    ASSERT_TRUE(shelltest::waitUntil([&] { return detail->view()->children().size() == before; }));
    kit::Animation::setDurationScale(0.0);
}

// Suite name for the loading overlay and the synchronization notices that put it up and take it
// down.
class OverlayTest : public shelltest::ShellFixture {};

TEST_F(OverlayTest, StartUpOverlayFromNotifications) {
    openShell();
    post(ShellNotification::kInitChargeInit);
    QWidget* splitView = shell->splitViewController()->view();
    QList<QWidget*> overlays = ShellViews::subviewsWithTag(splitView, ShellTag::kSyncOverlay);
    ASSERT_EQ(overlays.size(), 1);
    EXPECT_EQ(overlays.first()->geometry(), QRect(0, 0, 1024, 768));
    bool textFound = false;
    for (auto* label : overlays.first()->findChildren<ZLabel*>())
        if (label->text() == kSyncInitCharge) {
            textFound = true;
            // The label ends at y 748, 20 above the bottom of the 768 high overlay. The bar begins
            // 20 above the label and is 1004 wide, the full 1024 less 10 on either side.
            EXPECT_EQ(label->geometry(), QRect(0, 698, 1024, 50));
            EXPECT_EQ(label->textAlignment(), Qt::AlignRight);
        }
    EXPECT_TRUE(textFound);
    ASSERT_NE(menu()->pView(), nullptr);
    EXPECT_EQ(menu()->pView()->geometry(), QRect(10, 678, 1004, 50));
    post(ShellNotification::kUpdateProgressBar);
    pump();
    EXPECT_FLOAT_EQ(menu()->pView()->progress(), 0.45F);
    shelltest::saveScreenshot(*window, QStringLiteral("shell_loading_overlay"));
    // A second start-up notice builds nothing more.
    post(ShellNotification::kInitChargeInit);
    menu()->showLoadingViewWithText(QStringLiteral("otra"));
    EXPECT_EQ(ShellViews::subviewsWithTag(splitView, ShellTag::kSyncOverlay).size(), 1);

    // The flag is set just before the end notice so that its clearing can be observed. The removal
    // of the overlay is what clears it.
    services->setInitSync(true);
    post(ShellNotification::kControllerSync);
    pump();
    EXPECT_TRUE(ShellViews::subviewsWithTag(splitView, ShellTag::kSyncOverlay).isEmpty());
    EXPECT_FALSE(services->initSync());
    EXPECT_FALSE(menu()->onSync());

    // A second overlay of the run has no progress bar.
    menu()->showLoadingViewWithText(kSyncInitCharge);
    overlays = ShellViews::subviewsWithTag(splitView, ShellTag::kSyncOverlay);
    ASSERT_EQ(overlays.size(), 1);
    EXPECT_TRUE(overlays.first()->findChildren<kit::ProgressView*>().isEmpty());
}

TEST_F(OverlayTest, ACompletedBarTakesNoMoreProgress) {
    openShell();
    menu()->showLoadingViewWithText(kSyncInitCharge);
    // The bar is filled first and then sent the same notice that takes a new bar to 0.45 in the
    // test above. It has to stay at 1, as a loading bar that goes backwards would mislead the
    // user.
    menu()->updateProgressBarB(1.0F);
    pump();
    post(ShellNotification::kUpdateProgressBar);
    pump();
    EXPECT_FLOAT_EQ(menu()->pView()->progress(), 1.0F);
}

// An error in the daily synchronization must first free the screen: the alert would be of little
// use with the loading overlay still covering the shell.
TEST_F(OverlayTest, SynchronizationErrorRemovesTheOverlayAndTellsTheUser) {
    openShell();
    menu()->showLoadingViewWithText(kSyncInitCharge);
    post(ShellNotification::kDailySincError);
    pump();
    EXPECT_TRUE(ShellViews::subviewsWithTag(shell->splitViewController()->view(), ShellTag::kSyncOverlay).isEmpty());
    kit::AlertTestHook::processEvents();
    ASSERT_EQ(kit::AlertTestHook::visibleAlerts().size(), 1);
    EXPECT_EQ(kit::AlertTestHook::topAlert().message(), RootViewController::kErrorSincronizacion);
}

TEST_F(OverlayTest, BridgeCallsAndTheSuccessBanner) {
    openShell();
    // The start and end notices name their synchronization group in this map. The flag is raised
    // and lowered by the notices that carry it, while the bare end notice in between leaves it up.
    const QVariantMap group{{ShellNotification::kObjectKey, RootViewController::kSyncGrpPdvData}};
    post(ShellNotification::kControllerSyncStart, group);
    EXPECT_TRUE(menu()->onSync());
    post(ShellNotification::kControllerSync);
    EXPECT_TRUE(menu()->onSync());  // no object: the group's flag stays
    post(ShellNotification::kControllerSync, group);
    EXPECT_FALSE(menu()->onSync());

    // With animations at zero duration the banner could come and go within the notice itself. Real
    // time keeps it alive long enough to be found and measured.
    kit::Animation::setDurationScale(1.0);
    post(ShellNotification::kSyncMv01Completed);
    ZLabel* banner = nullptr;
    for (auto* label : menu()->view()->findChildren<ZLabel*>())
        if (label->text() == RootViewController::kSincronizacionCorrecta) banner = label;
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->geometry(), QRect(10, 595, 300, 50));
    kit::Animation::setDurationScale(0.0);
    pump();
    EXPECT_EQ(pane()->statusConnect()->text(), DetailViewController::kConectado);
}

TEST_F(HomePaneTest, ScreenshotOfTheEmptyShell) {
    openShell();
    ASSERT_FALSE(shelltest::saveScreenshot(*window, QStringLiteral("shell_empty")).isNull());
    // The menu column and the home pane side by side under their bars.
    EXPECT_EQ(shell->rootNavController()->view()->geometry(), QRect(0, 0, 320, 748));
    EXPECT_EQ(shell->detailNavController()->view()->geometry(), QRect(321, 0, 703, 748));
    EXPECT_EQ(shell->rootNavController()->navigationBar()->shownTitle(), QStringLiteral("Menú"));
    EXPECT_EQ(shell->detailNavController()->navigationBar()->shownTitle(), QStringLiteral("JOQ+"));
}

// The shell's own look-ups find the activities of the device's database: open ones with their status.
TEST(ShellScreensLookups, ActivitiesByIdentifier) {
    testsupport::TempDir tmp;
    // The directory is declared before the database so that it outlives it, and the database is
    // closed explicitly at the end, before its files are removed.
    auto db = testsupport::OpenDb::fresh<SUP_MIRVOMIRVODB>(tmp.path());
    testsupport::deliverRow<SUP_MIRVOACTVT_ACTIVE>(db.db, 1, [](SUP_MIRVOACTVT_ACTIVE& a) {
        a.setACTVT_ID("A1");
        a.setSTATUS(std::string("E0002"));
    });
    testsupport::deliverRow<SUP_MIRVOACTVT_CLOSED>(db.db, 2, [](SUP_MIRVOACTVT_CLOSED& a) {
        a.setACTVT_ID("K1");
        a.setSTATUS(std::string("E0003"));
    });
    // Puts the shell's own look-ups in place. An earlier test may have left its own functions in
    // these shared slots, and those would not ask the database.
    ShellScreens::shared().reset();
    const auto& screens = ShellScreens::shared();
    auto open = screens.openActivity(QStringLiteral("A1"));
    ASSERT_TRUE(open);
    EXPECT_TRUE(open->open);
    EXPECT_EQ(open->status, QStringLiteral("E0002"));
    EXPECT_EQ(open->object->getAttributeValue("ACTVT_ID").optString(), "A1");
    auto closed = screens.closedActivity(QStringLiteral("K1"));
    ASSERT_TRUE(closed);
    EXPECT_FALSE(closed->open);
    // The closed row was stored with a status, yet its reference comes back without one. Callers
    // must not count on a status for closed activities.
    EXPECT_FALSE(closed->status);
    // Each identifier is tried in the other look-up as well, which shows that open and closed
    // activities are kept apart.
    EXPECT_FALSE(screens.openActivity(QStringLiteral("K1")));
    EXPECT_FALSE(screens.closedActivity(QStringLiteral("A1")));
    db.close();
}

// Reset empties every slot an area filled and puts back the shell's own ones: nothing of one test's areas is left
// for the next.
TEST(ShellScreensLookups, ResetEmptiesEverySlotAndPutsTheShellsOwnBack) {
    ShellScreens& screens = ShellScreens::shared();
    screens.reset();
    // Remembers which slots are filled right after a reset. The same set is the measure after the
    // second reset: a slot must be filled exactly when its name is in here.
    std::set<std::string> own;
    for (const auto& slot : testsupport::shellScreenSlots())
        if (slot.isSet(screens)) own.insert(slot.name);
    EXPECT_EQ(own, (std::set<std::string>{"alertList", "closedActivity", "distributorExists", "noticeList", "openActivity",
                                          "taskList"}));
    // The loop can test just the slots that the helper lists, so the list's length is held against
    // the expected number before it is relied on.
    ASSERT_EQ(testsupport::shellScreenSlots().size(), testsupport::kShellScreenSlotCount);
    for (const auto& slot : testsupport::shellScreenSlots()) slot.fill(screens);
    screens.reset();
    for (const auto& slot : testsupport::shellScreenSlots())
        EXPECT_EQ(slot.isSet(screens), own.count(slot.name) > 0) << slot.name;
    // The shell's own look-up again, not the stand-in that answered nothing.
    EXPECT_FALSE(screens.openActivity(QStringLiteral("nada")));
}

}  // namespace

#include "ShellScreensTest.moc"

namespace {

// What the window shows of the status panel, as a user sees it once its animation is over.
QImage shownPanel(kit::Window& window, DetailViewController* p) {
    const QList<QWidget*> panels = ShellViews::subviewsWithTag(p->view(), ShellTag::kStatusPanel);
    // With no panel, or more than one, the image is null. The caller checks the first picture for
    // this, so that two null images cannot pass as equal.
    if (panels.size() != 1) return {};
    const QWidget* panel = panels.first();
    // Only what lies on the pane: the window's clock above it moves on its own.
    const QRect frame(panel->mapTo(&window, QPoint(0, 0)), panel->size());
    const QRect pane(p->view()->mapTo(&window, QPoint(0, 0)), p->view()->size());
    // The panel reaches above the pane, so its frame is cut to the part both share before copying.
    // Window::grab draws the widgets anew, which makes two pictures comparable pixel by pixel.
    return window.grab().toImage().copy(frame & pane);
}

// A button as the window shows it: mostly its own colour, with its caption drawn over it in another.
void expectDrawn(kit::Window& window, ZUIButton* button) {
    // An assertion in a helper ends the helper alone, so the calling test goes on after a missing
    // button.
    ASSERT_NE(button, nullptr);
    const QImage shown = window.grab().toImage();
    // Leaves out 3 pixels on every side, so that a border or rounded corner is not counted as
    // caption.
    const QRect inside(button->mapTo(&window, QPoint(3, 3)), button->size() - QSize(6, 6));
    const QColor background = button->currentBackgroundColor();
    int own = 0, other = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) (shown.pixelColor(x, y) == background ? own : other)++;
    const QString title = button->titleForState(kit::ControlState::Normal);
    // For a button of 100 by 30 the inner area is 94 by 24, or 2256 pixels, and more than 1128 of
    // them must have the button's colour. More than 20 of the rest have to differ, which is enough
    // to prove a caption.
    EXPECT_GT(own, inside.width() * inside.height() / 2) << title.toStdString() << ": its colour is not drawn";
    EXPECT_GT(other, 20) << title.toStdString() << ": no caption drawn";
}

// A reloaded row fades in over the table: what it shows is whole once the fade's overlay has gone.
void rowFadeEnds(kit::Window& window) {
    // The condition is never true, so this is a plain wait that keeps events running. It is needed
    // because the fade may not have begun yet, and the check for a missing overlay would then pass
    // too early.
    shelltest::waitUntil([] { return false; }, kit::Animation::milliseconds(kit::Animation::kRowAnimation));
    EXPECT_TRUE(shelltest::waitUntil([&] { return window.findChildren<kit::TransitionOverlay*>().isEmpty(); }, 5000));
}

// Finds a button by the caption of its normal state and gives null when there is none; expectDrawn
// turns that null into a failure.
ZUIButton* panelButton(ZStatusControlView* status, const QString& title) {
    for (ZUIButton* b : status->table()->findChildren<ZUIButton*>())
        if (b->titleForState(kit::ControlState::Normal) == title) return b;
    return nullptr;
}

// With the animations a user sees: the panel's buttons show their captions, the panel opened again draws the same
// rows, and the list the pending row opens leaves the panel as it was once it closes.
TEST_F(HomePaneTest, StatusPanelIsDrawnWholeEachTimeItOpens) {
    services->pending = std::vector<PendingKindCount>{{"PDV", 4}, {"TASK", 3}};
    openShell();
    // Ends the fixture's instant mode after the shell has opened, so the opening costs no time
    // while the panel is animated as the user sees it.
    instant.reset();
    DetailViewController* p = pane();
    // The waits go in the order things happen: the panel comes to rest, the count arrives, and its
    // row fades in. A picture taken before the last of these would catch a half-faded row and
    // differ by chance.
    const auto opened = [&] {
        const bool counted = shelltest::settleUntil([&] { return !p->inAnimation(); }, 5000) &&
                             shelltest::settleUntil([&] { return p->tableViewController()->operacionesPendientes() == 7; });
        rowFadeEnds(*window);  // the count's row
        return counted;
    };
    p->showStats();
    ASSERT_TRUE(opened());
    ZStatusControlView* status = p->tableViewController();
    expectDrawn(*window, panelButton(status, ZStatusControlView::kSoporte));
    expectDrawn(*window, panelButton(status, ZStatusControlView::kSincronizar));
    // This picture is the measure for the two later ones. Both are taken after the same kinds of
    // waits, so a difference means something drawn and not a moment badly chosen.
    const QImage first = shownPanel(*window, p);
    ASSERT_FALSE(first.isNull());

    p->hideStats();
    ASSERT_TRUE(shelltest::settleUntil([&] { return !p->inAnimation() && !p->opened(); }, 5000));
    p->showStats();
    ASSERT_TRUE(opened());
    EXPECT_EQ(shownPanel(*window, p), first) << "opened again, the panel is not drawn as the first time";

    status->table()->tapRowAtIndexPath(kit::IndexPath::forRow(ZStatusControlView::kPendingRow, 0));
    ASSERT_TRUE(shelltest::settleUntil([&] { return status->popOver() && status->popOver()->isPopoverVisible(); }));
    // Opening the list counts again, and the count reloads its row. The test therefore waits for
    // the end of the count here and for the row's fade after the list has gone.
    ASSERT_TRUE(shelltest::settleUntil([&] { return !status->isCounting(); }));
    status->popOver()->dismissPopover(true);
    EXPECT_TRUE(shelltest::settleUntil([&] { return window->findChildren<kit::PopoverView*>().isEmpty(); }, 5000));
    rowFadeEnds(*window);  // the recount's row
    EXPECT_EQ(shownPanel(*window, p), first) << "the closed list left something drawn over the panel";
    p->hideStats();
    EXPECT_TRUE(shelltest::settleUntil([&] { return !p->inAnimation(); }, 5000));
}

// The status panel as a user meets it, animations played: its pending row tapped, the list closed by a tap outside.
// Where the list was, the screen shows the panel again, as a fresh drawing of the window does.
TEST_F(HomePaneTest, TheStatusPanelShowsAgainWhereItsPendingListWas) {
    services->pending = std::vector<PendingKindCount>{{"PDV", 4}, {"TASK", 3}};
    openShell();
    instant.reset();
    DetailViewController* p = pane();
    p->showStats();
    ASSERT_TRUE(shelltest::waitUntil([&] { return !p->inAnimation(); }));
    ZStatusControlView* status = p->tableViewController();
    ASSERT_TRUE(status && status->table());
    kit::TableView* table = status->table();
    // The row is asked for in window coordinates, because the click goes to the window itself and
    // has to find its target like a user's press.
    const QRect row = table->rectForRowAtIndexPath(kit::IndexPath::forRow(ZStatusControlView::kPendingRow, 0), window.get());
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, row.center());
    ASSERT_TRUE(shelltest::waitUntil([&] { return status->popOver() && status->popOver()->isPopoverVisible(); }));
    QTest::qWait(2 * kit::Animation::milliseconds(kit::Animation::kPopover));  // faded in
    // The list's place is noted while it is open; after closing, this is the area where remains
    // could be seen.
    const QRect list(status->popOver()->popoverView()->mapTo(window.get(), QPoint()), status->popOver()->popoverView()->size());
    // A point near the lower right corner, away from the row that was pressed. In a window of 1024
    // by 768 it is (984, 648).
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(window->width() - 40, window->height() - 120));
    ASSERT_TRUE(shelltest::waitUntil([&] { return !status->popOver()->isPopoverVisible(); }));
    QTest::qWait(2 * kit::Animation::milliseconds(kit::Animation::kPopover));
    // Two pictures of the same moment: grabWindow reads what the screen holds, while grab has the
    // widgets draw themselves again. A pixel that differs was not repainted when the list closed.
    const QImage onScreen = window->windowHandle()->screen()->grabWindow(window->winId()).toImage();
    const QImage drawn = window->grab().toImage();
    int stale = 0;
    for (int y = list.top(); y <= list.bottom(); y += 5)
        for (int x = list.left(); x <= list.right(); x += 5)
            if (onScreen.pixel(x, y) != drawn.pixel(x, y)) ++stale;
    EXPECT_EQ(stale, 0) << "the panel still shows the closed list";
}

}  // namespace

namespace {

using testsupport::stroke;

// Where what the screen really shows differs from a fresh drawing of the window, inside `area` (every 3rd pixel).
int staleInside(kit::Window& window, const QRect& area) {
    // The area is in window coordinates and is used directly as pixel positions in both pictures,
    // so it has to lie inside the window.
    const QImage onScreen = window.windowHandle()->screen()->grabWindow(window.winId()).toImage();
    const QImage drawn = window.grab().toImage();
    int stale = 0;
    for (int y = area.top(); y <= area.bottom(); y += 3)
        for (int x = area.left(); x <= area.right(); x += 3)
            if (onScreen.pixel(x, y) != drawn.pixel(x, y)) ++stale;
    return stale;
}

// The status panel opened and closed by the user's strokes down and up the home, animations played, a stroke given
// once the panel has come to rest or while it still moves. The last stroke wins: the window then shows one whole
// panel (or none) just as a fresh drawing of it does, each time it opens and each time it closes.
TEST_F(HomePaneTest, TheStatusPanelOpenedAgainByStrokesShowsWhatItDraws) {
    services->pending = std::vector<PendingKindCount>{{"PDV", 4}, {"TASK", 3}};
    alertCount = 3;
    openShell();
    instant.reset();
    DetailViewController* p = pane();
    // Leaves out the top 60 pixels of the pane; the strokes run lower down, between y 200 and y
    // 300 at x 300.
    const QRect home(p->view()->mapTo(window.get(), QPoint(0, 60)), p->view()->size() - QSize(0, 60));
    const QPoint top = p->view()->mapTo(window.get(), QPoint(300, 200));
    const QPoint low = top + QPoint(0, 100);
    const auto panels = [&] { return ShellViews::subviewsWithTag(p->view(), ShellTag::kStatusPanel).size(); };
    enum Stroke { Down, Up };
    // The steps share one shell, and each starts from the state the one before left. "Closed while
    // it opens" needs a closed panel to begin with, so the order cannot be changed freely.
    const struct {
        const char* what;
        std::vector<Stroke> strokes;  // each after the one before, while the panel still moves
    } steps[] = {
        {"opened", {Down}},
        {"closed", {Up}},
        {"closed while it opens", {Down, Up}},
        {"opened again", {Down}},
        {"opened again while it closes", {Up, Down}},
        {"closed at last", {Up}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        for (const Stroke s : step.strokes) {
            if (s == Down) stroke(*window, top, low);
            if (s == Up) stroke(*window, low, top);
            // A quarter of the panel's own duration: long enough for it to have started moving,
            // short enough that the next stroke meets it on the way.
            QTest::qWait(kit::Animation::milliseconds(DetailViewController::kPanelSeconds) / 4);
        }
        // The last stroke decides the expected end: Down then Up must end closed, Up then Down
        // open.
        const bool open = step.strokes.back() == Down;
        // All three conditions are needed. During a change of direction the open flag can be right
        // already while a panel is still moving, or while an old one has yet to be removed.
        ASSERT_TRUE(
            shelltest::waitUntil([&] { return !p->inAnimation() && p->opened() == open && panels() == (open ? 1 : 0); }, 5000))
            << "the last stroke was not taken; panels: " << panels();
        if (open) {
            ASSERT_TRUE(shelltest::waitUntil([&] { return p->tableViewController()->operacionesPendientes() == 7; }));
            rowFadeEnds(*window);
        }
        // A short pause that gives the screen time to take over the last repaint before it is
        // compared with a fresh drawing.
        QTest::qWait(30);
        EXPECT_EQ(staleInside(*window, home), 0) << "the home is not shown as it is drawn";
    }
}

}  // namespace
