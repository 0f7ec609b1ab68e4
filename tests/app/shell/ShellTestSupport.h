#pragma once
// Shell test helpers: application services whose answers a test sets and whose calls it reads, a home list
// whose count a test sets, a fixture with the whole shell in a window, and screenshots for review.
#include "app/AppTestSupport.h"
#include "app/common/PackageDataWorker.h"
#include "app/network/ZNetworkUtils.h"
#include "app/shell/AppServices.h"
#include "app/shell/HomePaneList.h"
#include "app/shell/MainInterface.h"
#include "app/shell/RootViewController.h"
#include "app/shell/ShellScreens.h"
#include "foundation/Dispatch.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Reachability.h"
#include "kit/Window.h"
#include "kit/alert/AlertTestHook.h"
#include "kit/controller/Animation.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/SplitViewController.h"
#include "support/EventLoopWait.h"
#include "support/HeldRepaints.h"
#include "support/Screenshots.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStringList>

#include <functional>
#include <mutex>
#include <stdexcept>

namespace shelltest {

class FakeServices : public AppServices {
public:
    int connectionStatus() const override { return status; }
    void askForSync() override { ++askForSyncCalls; }
    std::optional<QString> applicationSetting(const QString& name) const override {
        return name == QStringLiteral("custom2") ? custom2 : std::nullopt;
    }
    std::optional<std::int64_t> obtenerOperacionesPendientes() override {
        if (!pending) return std::nullopt;
        std::int64_t total = 0;
        for (const auto& kind : *pending) total += kind.count;
        return total;
    }
    std::optional<std::vector<PendingKindCount>> obtenerOperacionesPendientesPorTipo() override { return pending; }
    void sincronizacionAAN() override { ++aanCalls; }
    void unsubscribe(Package package) override {
        record(QStringLiteral("unsubscribe %1").arg(static_cast<int>(package)));
        if (onUnsubscribe) onUnsubscribe(package);
    }
    void stopConnection(std::chrono::seconds timeout) override {
        record(QStringLiteral("stop %1").arg(timeout.count()));
        if (failStop) throw std::runtime_error("parada");
    }
    void terminate(int code) override {
        record(QStringLiteral("terminate %1").arg(code));
        terminated = code;
    }
    QStringList calls() const {
        std::lock_guard lock(mutex);
        return log;
    }

    int status = 0;
    std::optional<QString> custom2;
    // What the counts find, per kind; none: nothing could be counted.
    std::optional<std::vector<PendingKindCount>> pending = std::vector<PendingKindCount>{};
    int askForSyncCalls = 0;
    std::atomic<int> aanCalls{0};
    bool failStop = false;
    std::function<void(Package)> onUnsubscribe;
    std::atomic<int> terminated{-1};

private:
    void record(const QString& call) {
        std::lock_guard lock(mutex);
        log << call;
    }
    mutable std::mutex mutex;
    QStringList log;
};

// A home list without rows of its own: a test sets the count it reports and reads how often it was asked to
// load again.
class FakeList : public kit::ViewController, public HomePaneList {
public:
    explicit FakeList(int count) : count_(count) {}
    kit::ViewController* viewController() override { return this; }
    int contadorElementos() override { return count_; }
    void refrescarDatos() override {
        ++refreshes;
        count_ = next_;
    }
    // The count after the next refresh.
    void setNext(int count) { next_ = count; }
    int refreshes = 0;

private:
    int count_;
    int next_ = 0;
};

// Runs queued work, deferred deletions included.
inline void pump(int rounds = 5) {
    for (int i = 0; i < rounds; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Runs the event loop until `done` or the time is up (real animations).
inline bool waitUntil(const std::function<bool()>& done, int milliseconds = 3000) {
    return testsupport::turnEventLoopUntil(done, milliseconds);
}

// Whether the background threads and the worker's lanes have ended, waiting up to `wait` for the threads.
inline bool backgroundEnded(std::chrono::milliseconds wait) {
    return foundation::waitForBackgroundThreads(wait) && PackageDataWorker::laneThreads() == 0;
}

// Runs queued work until the screens have settled and background loads and writes have handed over their results:
// a result posted to the main thread may start another load, so it goes round a few times. It waits on the
// workers ending, not on the wall clock.
inline void settle() {
    {
        const testsupport::HeldRepaints repaintOnceSettled;
        for (int i = 0; i < 3; ++i) {
            pump();
            QElapsedTimer timer;
            timer.start();
            while (!backgroundEnded(std::chrono::milliseconds(2)) && timer.elapsed() < 30000) testsupport::processEventsOrWait(2);
            pump();
        }
    }
    // What the repaint posted (a paint may ask for another).
    pump(1);
}

// Runs the event loop until `done`, settling whenever background loads run: a condition that a background read
// brings is waited for however long the read takes on a loaded machine. `milliseconds` bounds only the time with
// no background work running (timers, animations, a condition that never comes); work that never ends fails it
// after two minutes.
inline bool settleUntil(const std::function<bool()>& done, int milliseconds = 3000) {
    QElapsedTimer idle;
    idle.start();
    QElapsedTimer total;
    total.start();
    while (!done()) {
        if (total.elapsed() > 120000) return false;
        if (!backgroundEnded(std::chrono::milliseconds(0))) {
            settle();
            idle.restart();
            continue;
        }
        if (idle.elapsed() > milliseconds) return false;
        testsupport::processEventsOrWait();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// Saves the widget as <name>.png into $MIRVODA_SCREENSHOTS; returns the path (empty when not asked for).
inline QString saveScreenshot(QWidget& widget, const QString& name) {
    return testsupport::saveScreenshot(widget, name + QStringLiteral(".png"));
}

inline void post(const QString& name, const QVariantMap& userInfo = {}) {
    foundation::NotificationCenter::defaultCenter().post(name, nullptr, userInfo);
}

// The whole shell in a window, with instant animations, fake services, a reachable network and the lists a
// test gives (fake ones by default).
class ShellFixture : public apptest::SettingsTest {
public:
    void SetUp() override {
        apptest::SettingsTest::SetUp();
        kit::AlertTestHook::reset();
        instant = std::make_unique<kit::Animation::Instant>();
        network = std::make_shared<foundation::Reachability>(std::make_shared<foundation::NotificationCenter>());
        network->setOverride(foundation::NetworkStatus::ReachableViaWiFi);
        ZNetworkUtils::setReachability(network);
        services = std::make_shared<FakeServices>();
        AppServices::install(services);
        ShellScreens& screens = ShellScreens::shared();
        screens.alertList = [this](navigateMainTableProtocol*) { return alerts = new FakeList(alertCount); };
        screens.taskList = [this](ZTareaListDelegate*) { return tasks = new FakeList(taskCount); };
        screens.noticeList = [this] { return notices = new FakeList(noticeCount); };
    }
    void TearDown() override {
        for (const kit::AlertView& alert : kit::AlertTestHook::visibleAlerts())
            kit::AlertView(alert).dismissWithClickedButtonIndex(0, false);
        shell.reset();
        window.reset();
        pump();
        foundation::waitForBackgroundThreads(std::chrono::seconds(5));
        pump();
        ShellScreens::shared().reset();
        AppServices::install(nullptr);
        ZNetworkUtils::setReachability(nullptr);
        kit::AlertTestHook::reset();
        instant.reset();
        apptest::SettingsTest::TearDown();
    }

    void openShell() {
        window = std::make_unique<kit::Window>();
        window->show();
        shell = std::make_unique<MainInterface>();
        shell->install(*window);
        // The home pane's lists read their rows off the main thread.
        settle();
    }

    DetailViewController* pane() const { return shell->detailViewController(); }
    RootViewController* menu() const { return shell->rootViewController(); }
    kit::NavigationController* menuColumn() const { return menu()->navigationController(); }
    kit::NavigationController* detailColumn() const {
        return qobject_cast<kit::NavigationController*>(shell->splitViewController()->detailViewController());
    }

    std::unique_ptr<kit::Animation::Instant> instant;
    std::shared_ptr<foundation::Reachability> network;
    std::shared_ptr<FakeServices> services;
    std::unique_ptr<kit::Window> window;
    std::unique_ptr<MainInterface> shell;
    int alertCount = 0;
    int taskCount = 0;
    int noticeCount = 0;
    FakeList* alerts = nullptr;
    FakeList* tasks = nullptr;
    FakeList* notices = nullptr;
};

}  // namespace shelltest
