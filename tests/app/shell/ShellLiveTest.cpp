// The shell as the application delegate leaves it after a start-up against the in-process stand-in: the menu
// column and the home pane, the status strip and panel following the client's connection, the pending-operation
// count through a change on the device and a full resynchronization, and the navigation-history popover.
#include "SUP_MIRVOPDV_HEAD.h"
#include "app/SupportScreens.h"
#include "app/operations/ZOperaciones.h"
#include "app/shell/DetailViewController.h"
#include "app/shell/MainInterface.h"
#include "app/shell/ShellScreens.h"
#include "app/shell/ZNavViewController.h"
#include "app/shell/ZStatusConnect.h"
#include "app/shell/ZStatusContainer.h"
#include "app/shell/ZStatusControlView.h"
#include "app/startup/StartupTestSupport.h"
#include "app/support/ZSincronizacion.h"
#include "app/sync/SyncPromptRules.h"
#include "app/sync/ZSyncController.h"
#include "foundation/Dispatch.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/PopoverController.h"
#include "kit/controller/SplitViewController.h"
#include "kit/gesture/GestureRecognizer.h"
#include "kit/gesture/LongPressGestureRecognizer.h"
#include "kit/gesture/SwipeGestureRecognizer.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "support/EventLoopWait.h"
#include "support/Screenshots.h"

#include <QApplication>
#include <QElapsedTimer>

#include <functional>
#include <set>
#include <string>

namespace shelllive {
namespace {

// Runs the main thread's queued work (deferred deletions included) until `done` or the time is up.
bool waitUntil(const std::function<bool()>& done, int milliseconds = 20000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > milliseconds) return false;
        testsupport::processEventsOrWait();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

void pump() {
    waitUntil([] { return false; }, 100);
}

QString detailOf(kit::TableView* table, int row) {
    kit::TableViewCell* cell = table ? table->cellForRowAtIndexPath(kit::IndexPath::forRow(row, 0)) : nullptr;
    return cell ? cell->detailTextLabel()->text() : QStringLiteral("(sin celda)");
}

class ShellLive : public startuptest::StartupTest {
public:
    void SetUp() override {
        StartupTest::SetUp();
        // As the application's entry does before the delegate starts.
        SupportScreens::install();
    }
    void TearDown() override {
        if (MainInterface* s = shell()) s->closeNavPopover(false);
        quit();
        foundation::waitForBackgroundThreads(std::chrono::seconds(10));
        pump();
        ShellScreens::shared().reset();
        StartupTest::TearDown();
    }

    MainInterface* shell() const { return delegate_ ? delegate_->mainInterface() : nullptr; }
    DetailViewController* pane() const { return shell() ? shell()->detailViewController() : nullptr; }
    // The screen presented over the shell, if any.
    kit::ViewController* presented() const {
        kit::SplitViewController* split = shell() ? shell()->splitViewController() : nullptr;
        return split ? split->presentedViewController() : nullptr;
    }

    // Starts the application and waits for the home pane to show what the start-up told it.
    void startShell() {
        start();
        ASSERT_TRUE(delegate_->shellShown());
        ASSERT_NE(pane(), nullptr);
        window_->show();
        ASSERT_TRUE(waitUntil([&] { return pane()->statusConnect() && pane()->conectado(); }))
            << "the home pane never heard of the connection";
        pump();
    }

    // Opens the status panel with a swipe down the home pane and waits until its pending row shows a count.
    ZStatusControlView* openPanel() {
        for (kit::GestureRecognizer* g : kit::gestureRecognizers(shell()->detailNavController()->view()))
            if (auto* swipe = qobject_cast<kit::SwipeGestureRecognizer*>(g);
                swipe && swipe->direction() == kit::SwipeGestureRecognizer::Down)
                swipe->simulateSwipe(kit::SwipeGestureRecognizer::Down, QPointF(300, 200));
        EXPECT_TRUE(pane()->opened());
        ZStatusControlView* status = nullptr;
        const bool counted = waitUntil([&] {
            status = pane()->tableViewController();
            return status && status->table() && !status->isCounting() && status->operacionesPendientes() >= 0;
        });
        EXPECT_TRUE(counted) << "the panel never counted";
        return counted ? status : nullptr;
    }

    // "Sincronizar" in the panel opens the full resynchronization over the shell; its own button runs it.
    // Returns the screen once the run has ended (null when it did not open or never ended).
    QPointer<ZSincronizacion> runResynchronization(ZStatusControlView* status) {
        status->botonSincronizacion()->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
        pump();
        QPointer<ZSincronizacion> screen(dynamic_cast<ZSincronizacion*>(presented()));
        EXPECT_FALSE(screen.isNull()) << "the resynchronization screen did not open";
        if (!screen) return screen;
        screen->botonSincronizacion()->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
        const bool ended = waitUntil([&] { return screen && !screen->enCurso(); }, 90000);
        EXPECT_TRUE(ended) << "the run did not end";
        pump();
        return ended ? screen : QPointer<ZSincronizacion>();
    }

    std::set<std::string> deviceFiles() const {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::recursive_directory_iterator(device_)) names.insert(e.path().string());
        return names;
    }

    void shot(const QString& name) {
        if (qEnvironmentVariableIsEmpty("MIRVODA_SCREENSHOTS")) return;
        EXPECT_FALSE(testsupport::saveScreenshot(*window_, name + QStringLiteral(".png")).isEmpty()) << name.toStdString();
    }

    // A front change on the first point of sale the demo data gave the device, handed to the replay queue.
    std::string changeAFront() {
        auto heads = SUP_MIRVOPDV_HEAD::findAllOrderedByName();
        EXPECT_FALSE(heads.empty());
        if (heads.empty()) return {};
        auto h = heads.front();
        const std::string front = h->FRENTE_COD() == std::optional<std::string>("RC") ? "FC" : "RC";
        h->setFRENTE_COD(front);
        h->PDV_HEAD_CHANGE_FRENTE();
        h->submitPending();
        return h->PDV_KEY();
    }
};

TEST_F(ShellLive, ShellShownBeforeAnySynchronization) {
    // A device whose client has not started and whose databases do not exist yet: the shell still shows both
    // columns, waits for the connection and counts nothing pending.
    window_ = std::make_unique<kit::Window>();
    window_->show();
    MainInterface bare;
    bare.install(*window_);
    pump();
    ASSERT_NE(bare.rootViewController(), nullptr);
    ASSERT_NE(bare.detailViewController(), nullptr);
    EXPECT_TRUE(bare.rootNavController()->view()->isVisible());
    EXPECT_TRUE(bare.detailNavController()->view()->isVisible());
    EXPECT_EQ(bare.rootNavController()->navigationBar()->shownTitle(), QStringLiteral("Menú"));
    EXPECT_EQ(bare.detailNavController()->navigationBar()->shownTitle(), QStringLiteral("JOQ+"));
    DetailViewController* p = bare.detailViewController();
    ASSERT_NE(p->statusConnect(), nullptr);
    EXPECT_EQ(p->statusConnect()->text(), DetailViewController::kEstableciendo);
    shot(QStringLiteral("shell-empty"));

    const std::set<std::string> before = deviceFiles();
    p->showStats();
    ASSERT_TRUE(waitUntil([&] {
        ZStatusControlView* s = p->tableViewController();
        return s && s->table() && !s->isCounting() && s->operacionesPendientes() >= 0;
    }));
    kit::TableView* table = p->tableViewController()->table();
    EXPECT_EQ(detailOf(table, 1), QStringLiteral("Esperando conexión"));
    EXPECT_EQ(detailOf(table, ZStatusControlView::kPendingRow), QStringLiteral("0"));
    EXPECT_FALSE(p->tableViewController()->botonSincronizacion()->isEnabled());
    // Counting made no database: the start-up still finds a first installation.
    EXPECT_EQ(deviceFiles(), before);
    p->hideStats();
    pump();
    bare.closeNavPopover(false);
}

TEST_F(ShellLive, StatusFollowsTheClientConnection) {
    startShell();
    MainInterface* s = shell();
    EXPECT_TRUE(s->rootNavController()->view()->isVisible());
    EXPECT_TRUE(s->detailNavController()->view()->isVisible());
    EXPECT_EQ(s->rootNavController()->navigationBar()->shownTitle(), QStringLiteral("Menú"));
    EXPECT_EQ(pane()->statusConnect()->text(), DetailViewController::kConectado);
    EXPECT_EQ(pane()->statusConnect()->shownImage(), ZStatusConnect::kInfoImage);
    shot(QStringLiteral("shell-after-sync"));

    ZStatusControlView* status = openPanel();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(detailOf(status->table(), 1), QStringLiteral("Conectado"));
    ASSERT_NE(status->botonSincronizacion(), nullptr);
    EXPECT_TRUE(status->botonSincronizacion()->isEnabled());

    // The client stops: the strip, the panel's row and its button follow; it connects again: back.
    auto app = delegate_->SUPMirvoda();
    ASSERT_TRUE(app);
    app->stopConnection(std::chrono::seconds(20));
    ASSERT_TRUE(waitUntil([&] { return pane()->statusConnect()->text() == DetailViewController::kDesconectado; }))
        << pane()->statusConnect()->text().toStdString();
    EXPECT_EQ(pane()->statusConnect()->shownImage(), ZStatusConnect::kErrorImage);
    EXPECT_FALSE(pane()->conectado());
    EXPECT_FALSE(status->botonSincronizacion()->isEnabled());
    status->table()->reloadData();
    pump();
    EXPECT_EQ(detailOf(status->table(), 1), QStringLiteral("Desconectado"));
    // Drawing that row tells the strip the connection is down: it shows the wait for the server.
    EXPECT_EQ(pane()->statusConnect()->text(), DetailViewController::kEstableciendo);
    EXPECT_EQ(pane()->statusConnect()->shownImage(), ZStatusConnect::kAlertImage);

    // Meanwhile the last full synchronization has grown old: coming back, the home pane asks for one.
    auto& defaults = foundation::UserDefaults::standard();
    defaults.setDouble(defaults.doubleForKey(ZSyncController::kLastAllSync) - 2 * 86400, ZSyncController::kLastAllSync);
    app->startConnection(std::chrono::seconds(20));
    ASSERT_TRUE(waitUntil([&] { return pane()->statusConnect()->text() == DetailViewController::kConectado; }))
        << pane()->statusConnect()->text().toStdString();
    EXPECT_TRUE(pane()->conectado());
    EXPECT_TRUE(status->botonSincronizacion()->isEnabled());
    status->table()->reloadData();
    pump();
    EXPECT_EQ(detailOf(status->table(), 1), QStringLiteral("Conectado"));

    ASSERT_TRUE(waitUntil([&] { return !kit::AlertTestHook::visibleAlerts().isEmpty(); }, 5000)) << "no prompt";
    const kit::AlertView prompt = kit::AlertTestHook::topAlert();
    EXPECT_EQ(prompt.title(), QStringLiteral("Sincronización Diaria"));
    EXPECT_EQ(prompt.buttonTitleAtIndex(1), SyncPromptRules::kAnswerYes);
    kit::AlertTestHook::tap(prompt, 1);
    pump();
    QPointer<ZSincronizacion> screen(dynamic_cast<ZSincronizacion*>(presented()));
    ASSERT_FALSE(screen.isNull()) << "the answer did not open the resynchronization screen";
    EXPECT_FALSE(screen->enCurso());
    screen->cerrarVista();
    EXPECT_TRUE(waitUntil([&] { return !presented(); }, 5000));
}

TEST_F(ShellLive, PendingChangeIsCountedUntilTheResynchronizationSendsIt) {
    startShell();
    ZStatusControlView* status = openPanel();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(detailOf(status->table(), ZStatusControlView::kPendingRow), QStringLiteral("0"));

    const std::string key = changeAFront();
    ASSERT_FALSE(key.empty());
    // Touching the row counts again.
    status->table()->tapRowAtIndexPath(kit::IndexPath::forRow(ZStatusControlView::kPendingRow, 0));
    ASSERT_TRUE(waitUntil([&] { return !status->isCounting() && status->operacionesPendientes() == 1; }))
        << status->operacionesPendientes();
    EXPECT_EQ(detailOf(status->table(), ZStatusControlView::kPendingRow), QStringLiteral("1"));
    // The row opened the list of what it counts: the changed point of sale.
    ASSERT_TRUE(status->popOver() && status->popOver()->isPopoverVisible());
    auto* listed = qobject_cast<ZStatusContainer*>(status->popOver()->contentViewController());
    ASSERT_NE(listed, nullptr);
    ASSERT_EQ(listed->tableView()->numberOfRowsInSection(0), 1);
    kit::TableViewCell* row = listed->tableView()->cellForRowAtIndexPath(kit::IndexPath::forRow(0, 0));
    EXPECT_EQ(row->textLabel()->text() + "=" + row->detailTextLabel()->text(), QStringLiteral("PDV=1"));
    status->popOver()->dismissPopover(false);
    shot(QStringLiteral("shell-status-panel"));

    // The full resynchronization over the home pane sends the change.
    QPointer<ZSincronizacion> screen = runResynchronization(status);
    ASSERT_FALSE(screen.isNull());
    EXPECT_EQ(screen->texto()->text(), QStringLiteral("Sincronización Completada"));
    ASSERT_TRUE(waitUntil([&] { return screen.isNull() || !presented(); }, 10000)) << "the screen stays open";

    auto head = SUP_MIRVOPDV_HEAD::findByPrimaryKey(key);
    ASSERT_TRUE(head);
    EXPECT_FALSE(head->isPending());
    EXPECT_EQ(ZOperaciones::obtenerOperacionesPendientes(), 0);
    // The run closed the panel; opened again, it counts nothing pending.
    ASSERT_TRUE(waitUntil([&] { return !pane()->opened() && !pane()->inAnimation(); }));
    status = openPanel();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->operacionesPendientes(), 0);
    EXPECT_EQ(detailOf(status->table(), ZStatusControlView::kPendingRow), QStringLiteral("0"));
    // The synchronization is over for the pane as well: it can be asked for again.
    EXPECT_FALSE(pane()->sincronizando());
    ASSERT_NE(status->botonSincronizacion(), nullptr);
    EXPECT_EQ(status->botonSincronizacion()->titleForState(kit::ControlState::Normal), ZStatusControlView::kSincronizar);
    EXPECT_TRUE(status->botonSincronizacion()->isEnabled());
    EXPECT_EQ(pane()->statusConnect()->text(), DetailViewController::kConectado);
}

TEST_F(ShellLive, FailedResynchronizationKeepsTheChangeAndCanBeRunAgain) {
    startShell();
    const std::string key = changeAFront();
    ASSERT_FALSE(key.empty());
    ZStatusControlView* status = openPanel();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->operacionesPendientes(), 1);

    // The server goes away before the run.
    const int port = standIn_->http->port();
    standIn_->http->stop();
    QPointer<ZSincronizacion> screen = runResynchronization(status);
    ASSERT_FALSE(screen.isNull());
    EXPECT_EQ(screen->texto()->text(), QStringLiteral("Se ha producido un error al sincronizar"));
    EXPECT_EQ(presented(), screen.data()) << "a failed run keeps its screen open";
    shot(QStringLiteral("shell-resync-server-gone"));
    auto head = SUP_MIRVOPDV_HEAD::findByPrimaryKey(key);
    ASSERT_TRUE(head);
    EXPECT_TRUE(head->isPending());
    EXPECT_NE(delegate_->connectionStatus(), AppServices::kStatusConnected);
    EXPECT_TRUE(waitUntil([&] { return pane()->statusConnect()->text() != DetailViewController::kConectado; }, 5000))
        << pane()->statusConnect()->text().toStdString();
    screen->cerrarVista();
    ASSERT_TRUE(waitUntil([&] { return !presented(); }, 5000));
    ASSERT_TRUE(waitUntil([&] { return !status->isCounting(); }));
    EXPECT_EQ(status->operacionesPendientes(), 1);

    // The server is back and the client connects again: the panel, built anew, offers the run again, and this
    // time the change goes.
    backend::ServiceOptions options;
    options.port = port;
    standIn_->http = std::make_unique<backend::HttpService>(*standIn_->backend, options);
    standIn_->http->start();
    delegate_->SUPMirvoda()->startConnection(std::chrono::seconds(20));
    ASSERT_TRUE(waitUntil([&] { return pane()->statusConnect()->text() == DetailViewController::kConectado; }));
    pane()->hideStats();
    ASSERT_TRUE(waitUntil([&] { return !pane()->opened() && !pane()->inAnimation(); }));
    status = openPanel();
    ASSERT_NE(status, nullptr);
    EXPECT_FALSE(pane()->sincronizando());
    EXPECT_EQ(status->botonSincronizacion()->titleForState(kit::ControlState::Normal), ZStatusControlView::kSincronizar);
    ASSERT_TRUE(status->botonSincronizacion()->isEnabled());
    screen = runResynchronization(status);
    ASSERT_FALSE(screen.isNull());
    EXPECT_EQ(screen->texto()->text(), QStringLiteral("Sincronización Completada"));
    EXPECT_FALSE(SUP_MIRVOPDV_HEAD::findByPrimaryKey(key)->isPending());
}

TEST_F(ShellLive, HistoryPopoverListsTheHomePage) {
    startShell();
    MainInterface* s = shell();
    // Press and hold on the home pane's bar.
    kit::LongPressGestureRecognizer* hold = nullptr;
    for (kit::GestureRecognizer* g : kit::gestureRecognizers(s->detailNavController()->navigationBar()))
        if (auto* h = qobject_cast<kit::LongPressGestureRecognizer*>(g)) hold = h;
    ASSERT_NE(hold, nullptr);
    hold->simulateLongPress();
    pump();
    ASSERT_NE(s->popOver(), nullptr);
    EXPECT_TRUE(s->popOver()->isPopoverVisible());
    ZNavViewController* list = s->navViewController();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->tableView()->numberOfSections(), 1);
    kit::TableViewCell* home = list->tableView()->cellForRowAtIndexPath(kit::IndexPath::forRow(0, 0));
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->textLabel()->text(), QStringLiteral("Pantalla de inicio"));
    shot(QStringLiteral("shell-history"));
    // Choosing the page on screen closes the list.
    list->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(0, 0));
    pump();
    EXPECT_FALSE(s->popOver()->isPopoverVisible());
}

TEST_F(ShellLive, ServicesKeptByAWorkerOutliveTheDelegate) {
    // A restart or a count on a worker holds the services it started with; the delegate may go meanwhile.
    startShell();
    const std::shared_ptr<AppServices> kept = AppServices::sharedPtr();
    ASSERT_EQ(kept->connectionStatus(), AppServices::kStatusConnected);
    quit();
    EXPECT_EQ(kept->connectionStatus(), 0);
    EXPECT_FALSE(kept->connected());
    EXPECT_FALSE(kept->applicationSetting(QStringLiteral("custom2")).has_value());
    kept->stopConnection(std::chrono::seconds(1));
    EXPECT_EQ(terminated_.load(), -1);
}

}  // namespace
}  // namespace shelllive
