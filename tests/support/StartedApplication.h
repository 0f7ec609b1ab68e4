#pragma once
// The application as its main starts it, for the tests of what the start-up carries, opens or repairs: a device with
// its own data folder, key folder and user defaults, the in-process stand-in's authority and settings, the real
// application delegate on a window, encrypted databases under the vault, the start-up's phases in their own order;
// and what it showed (status texts, alerts, the status it would have ended the process with).
//
// A start can also be made in a child process on the same device, which acts as the user would and is killed at
// a point the test names; the next start() of the parent is then the tablet switched on again.
#include "SUP_CMKTCMKTDB.h"
#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_MIRVOMIRVODB.h"
#include "app/AppAreas.h"
#include "app/common/ZImages.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/AppServices.h"
#include "app/shell/ShellScreens.h"
#include "app/startup/InitializingView.h"
#include "app/startup/TERVALON_RODEDEAppDelegate.h"
#include "app/startup/WorkKeys.h"
#include "app/support/ZSincronizacionProceso.h"
#include "foundation/Dispatch.h"
#include "foundation/UserDefaults.h"
#include "kit/Window.h"
#include "kit/alert/AlertTestHook.h"
#include "kit/controller/Animation.h"
#include "mobile/core/Clock.h"
#include "mobile/core/Paths.h"
#include "mobile/core/VirtualClock.h"
#include "support/EventLoopWait.h"
#include "support/Screenshots.h"
#include "support/SelfChild.h"
#include "support/TempDir.h"
#include "sync/SyncFixture.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStringList>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace testsupport {

class StartedApplication : public ::testing::Test {
public:
    static void SetUpTestSuite() { ZImages::registerResources(); }

    // What a parent tells the child it starts on its device: which case, which user's action, where to die.
    struct ChildOrders {
        std::filesystem::path device;
        std::size_t scenario = 0;
        std::string at;
        std::string id;
    };
    static std::optional<ChildOrders> childOrders() {
        const char* device = std::getenv("MIRVODA_STARTED_CHILD_DEVICE");
        const char* scenario = std::getenv("MIRVODA_STARTED_CHILD_SCENARIO");
        const char* at = std::getenv("MIRVODA_STARTED_CHILD_AT");
        const char* id = std::getenv("MIRVODA_STARTED_CHILD_ID");
        if (!device || !scenario || !at || !id) return std::nullopt;
        return ChildOrders{device, std::stoul(scenario), at, id};
    }

    void SetUp() override {
        kit::AlertTestHook::reset();
        resetDatabases();
        if (const auto orders = childOrders()) {
            // The parent's device as it left it: its settings name the parent's stand-in.
            device_ = orders->device;
            useDeviceFolders();
            return;
        }
        // A table case sets up again: each set-up gets folders of its own.
        root_ = dir_.path() / ("run" + std::to_string(setUps_++));
        device_ = root_ / "device";
        std::filesystem::create_directories(device_);
        useDeviceFolders();
        standIn_.reset();
        standIn_ = std::make_unique<synctest::StandIn>(root_ / "backend", pointsPerUser(),
                                                       [this](seeder::DemoOptions& o) { shapeDemo(o); });
        std::filesystem::copy_file(standIn_->http->caFile(), device_ / "server-ca.pem");
        setSetting(QStringLiteral("supservername"), QStringLiteral("127.0.0.1"));
        setSetting(QStringLiteral("supserverport"), QString::number(standIn_->http->port()));
        setSetting(QStringLiteral("supusername"), QString::fromLatin1(synctest::kRep01.user));
        setSetting(QStringLiteral("activationcode"), QString::fromLatin1(synctest::kRep01.code));
        setSetting(QStringLiteral("ldap_user"), QString::fromLatin1(synctest::kRep01.user));
        setSetting(QStringLiteral("ldap_pass"), QString::fromLatin1(synctest::kRep01.password));
    }

    void TearDown() override {
        quit();
        resetDatabases();
        AppServices::install(nullptr);
        kit::AlertTestHook::reset();
        for (const auto& alert : kit::AlertTestHook::visibleAlerts())
            kit::AlertView(alert).dismissWithClickedButtonIndex(0, false);
        if (areasInstalled_) ShellScreens::shared().reset();
        mobile::Clock::setCurrent(nullptr);
        mobile::Paths::setKeyFolder({});
    }

    // The demo data of the stand-in: its points of sale per user, and whatever else a suite needs.
    virtual int pointsPerUser() const { return 4; }
    virtual void shapeDemo(seeder::DemoOptions&) {}

    static void resetDatabases() {
        for (auto db : {SUP_MIRVOMIRVODB::instance(), SUP_CMKTCMKTDB::instance(), SUP_JOQ00JOQ00DB::instance()})
            mobile::sync::PackageClient::forget(db.get());
        SUP_MIRVOMIRVODB::resetInstance();
        SUP_CMKTCMKTDB::resetInstance();
        SUP_JOQ00JOQ00DB::resetInstance();
    }

    QString folder() const { return QString::fromStdString(device_.string()); }
    void setSetting(const QString& key, const QString& value) { defaults_->deviceSettings().setValue(key, value); }
    // The key folder the device's secrets and the vault's password are kept in: the device's own.
    std::filesystem::path keyFolder() const { return mobile::Paths::keyFolder(); }

    // Every area installed, as the application's main installs them before its delegate.
    void installAreas() {
        AppAreas::install();
        areasInstalled_ = true;
    }

    // What main builds, with the waits and the vault's key derivation cut down and the end of the process recorded.
    TERVALON_RODEDEAppDelegate::Environment environment() {
        TERVALON_RODEDEAppDelegate::Environment env;
        env.terminate = [this](int status) { terminated_ = status; };
        env.vaultLimits = mobile::DataVault::KdfLimits::minimal();
        env.bottleParameters = false;
        env.retryPause = std::chrono::milliseconds(100);
        env.registrationPoll = std::chrono::milliseconds(100);
        env.connectionPoll = std::chrono::milliseconds(100);
        env.registrationTimeout = std::chrono::seconds(20);
        env.connectionTimeout = std::chrono::seconds(20);
        // The background sending waits on a clock of its own that never moves: these tests watch the start-up and
        // the screens, the sending's own tests move its clock.
        env.sendingClock = std::make_shared<mobile::VirtualClock>(mobile::SystemTime{});
        return env;
    }

    // Launches the application and waits for its start-up to end.
    TERVALON_RODEDEAppDelegate& start(TERVALON_RODEDEAppDelegate::Environment env) {
        quit();
        texts_.clear();
        window_ = std::make_unique<kit::Window>();
        delegate_ = std::make_unique<TERVALON_RODEDEAppDelegate>(*window_, std::move(env));
        delegate_->didFinishLaunchingWithOptions();
        QObject::connect(delegate_->iView(), &InitializingView::statusChanged, [this](const QString& text) {
            texts_ << text;
            shoot(text);
        });
        EXPECT_TRUE(delegate_->waitForStartup(std::chrono::seconds(120)));
        for (int i = 0; i < 10; ++i) kit::AlertTestHook::processEvents();
        return *delegate_;
    }
    TERVALON_RODEDEAppDelegate& start() { return start(environment()); }

    // The process ends: the delegate and its window go, the databases close.
    void quit() {
        // The delegate's start-up work may still run on workers that call back into it: let it end first. On a
        // loaded machine a synchronization takes many times its usual seconds; the bound only keeps a stuck worker
        // from hanging the suite, and says so.
        QElapsedTimer waited;
        waited.start();
        bool ended = false;
        while (!(ended = foundation::waitForBackgroundThreads(std::chrono::milliseconds(0))) && waited.elapsed() < 120000)
            processEventsOrWait();
        if (!ended) ADD_FAILURE() << "start-up workers still running after two minutes";
        delegate_.reset();
        window_.reset();
        resetDatabases();
    }

    // The user's synchronization, as the support screen runs it (its own thread; the main thread turns meanwhile);
    // false when it did not end in time.
    static bool runUserSynchronization() {
        ZSincronizacionProceso proceso(nullptr, {}, nullptr, {});
        proceso.marcarInicio();
        std::thread run([&] { proceso.ejecutar(); });
        QElapsedTimer waited;
        waited.start();
        while (proceso.enCurso() && waited.elapsed() < 120000) processEventsOrWait();
        const bool ended = !proceso.enCurso();
        run.join();
        return ended;
    }

    // Starts the child test `filter` on this device with the orders; the device is let go first, as a process that
    // ends lets it go. True when the child died of its kill.
    bool killedInChild(const std::string& filter, std::size_t scenario, const std::string& at, const std::string& id) {
        quit();
        EXPECT_TRUE(defaults_->synchronize());
        foundation::UserDefaults::setStandard(nullptr);
        defaults_.reset();
        const int status = runSelfAsChild(filter, {"MIRVODA_STARTED_CHILD_DEVICE=" + device_.string(),
                                                   "MIRVODA_STARTED_CHILD_SCENARIO=" + std::to_string(scenario),
                                                   "MIRVODA_STARTED_CHILD_AT=" + at, "MIRVODA_STARTED_CHILD_ID=" + id});
        defaults_ = foundation::UserDefaults::inFolder(folder());
        foundation::UserDefaults::setStandard(defaults_);
        EXPECT_TRUE(diedOfSigkill(status)) << "the child ended otherwise: " << status;
        return diedOfSigkill(status);
    }

    // In the child: the application started on the parent's device as main starts it, then `act` run as the user
    // runs it once the start-up is over; `arm` sets where the process dies. Never returns.
    [[noreturn]] void actAndDie(const std::function<void()>& arm, const std::function<void()>& act) {
        start();
        if (!delegate_->shellShown()) std::_Exit(6);
        arm();
        act();
        std::_Exit(5);  // the point was never reached
    }

    // In the child: the application started on the parent's device with `env` (whose hooks end the process where
    // the test wants it); never returns.
    [[noreturn]] void startAndDie(TERVALON_RODEDEAppDelegate::Environment env) {
        start(std::move(env));
        std::_Exit(5);  // the point was never reached
    }

    // The start-up ended in the shell with the user's list, no alert and no end of the process.
    void expectShellWithData(TERVALON_RODEDEAppDelegate& d) {
        EXPECT_TRUE(d.shellShown());
        EXPECT_FALSE(d.errorSincronizacion());
        EXPECT_EQ(terminated_.load(), -1);
        EXPECT_TRUE(alerts().isEmpty()) << alerts().join("\n").toStdString();
        EXPECT_GT(count("SELECT COUNT(*) FROM mirvo_1_0_pdv_head"), 0);
    }

    // The alerts on screen, as texts "title|message".
    QStringList alerts() const {
        QStringList out;
        for (const auto& alert : kit::AlertTestHook::visibleAlerts()) out << alert.title() + "|" + alert.message();
        return out;
    }
    bool alertShown(const QString& message) const {
        for (const auto& alert : kit::AlertTestHook::visibleAlerts())
            if (alert.message() == message) return true;
        return false;
    }
    // Taps the first button of the alert with this message.
    void dismiss(const QString& message) {
        for (const auto& alert : kit::AlertTestHook::visibleAlerts())
            if (alert.message() == message) kit::AlertTestHook::tap(alert, 0);
        kit::AlertTestHook::processEvents();
    }

    // The start-up screen as it shows `text`, once a process: every start shows the same screen for the same text.
    void shoot(const QString& text) {
        if (!delegate_ || !delegate_->iView()) return;
        saveScreenshotOnce(*delegate_->iView()->view(), screenshotFileName(QStringLiteral("startup-"), text));
    }

    std::int64_t count(const std::string& sql) {
        auto s = SUP_MIRVOMIRVODB::instance()->reader().prepare(sql);
        s.step();
        return s.int64(0);
    }

    TempDir dir_;
    int setUps_ = 0;
    std::filesystem::path root_;
    std::filesystem::path device_;
    std::shared_ptr<foundation::UserDefaults> defaults_;
    std::unique_ptr<synctest::StandIn> standIn_;
    kit::Animation::Instant instant_;
    std::unique_ptr<kit::Window> window_;
    std::unique_ptr<TERVALON_RODEDEAppDelegate> delegate_;
    QStringList texts_;
    std::atomic<int> terminated_{-1};

private:
    void useDeviceFolders() {
        mobile::Paths::setDataFolder(device_);
        // A key folder of the device's own (the suites' shared one is for tests that lose none): a test that loses
        // it, or puts it back, touches no other test's keys.
        mobile::Paths::setKeyFolder(device_.parent_path() / (device_.filename().string() + "-keys"));
        WorkKeys::install();
        defaults_ = foundation::UserDefaults::inFolder(folder());
        foundation::UserDefaults::setStandard(defaults_);
    }

    bool areasInstalled_ = false;
};

}  // namespace testsupport
