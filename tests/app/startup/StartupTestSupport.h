#pragma once
// A device for the start-up: its own data folder and user defaults, the in-process stand-in's authority and
// settings, the application delegate on a window, and what it showed (status texts, alerts, the status it
// would have ended the process with).
#include "../../sync/SyncFixture.h"
#include "app/common/ZImages.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/AppServices.h"
#include "app/startup/InitializingView.h"
#include "app/startup/TERVALON_RODEDEAppDelegate.h"
#include "foundation/UserDefaults.h"
#include "kit/Window.h"
#include "kit/alert/AlertTestHook.h"
#include "kit/controller/Animation.h"
#include "mobile/core/Paths.h"
#include "mobile/core/VirtualClock.h"
#include "support/Screenshots.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <QElapsedTimer>
#include <atomic>
#include <filesystem>
#include <memory>
#include "foundation/Dispatch.h"

namespace startuptest {

inline void resetDatabases() {
    for (auto db : {SUP_MIRVOMIRVODB::instance(), SUP_CMKTCMKTDB::instance(), SUP_JOQ00JOQ00DB::instance()})
        mobile::sync::PackageClient::forget(db.get());
    SUP_MIRVOMIRVODB::resetInstance();
    SUP_CMKTCMKTDB::resetInstance();
    SUP_JOQ00JOQ00DB::resetInstance();
}

class StartupTest : public ::testing::Test {
public:
    static void SetUpTestSuite() { ZImages::registerResources(); }

    void SetUp() override {
        // A table case sets up again: each set-up gets folders of its own.
        root_ = dir_.path() / ("run" + std::to_string(setUps_++));
        device_ = root_ / "device";
        std::filesystem::create_directories(device_);
        mobile::Paths::setDataFolder(device_);
        defaults_ = foundation::UserDefaults::inFolder(folder());
        foundation::UserDefaults::setStandard(defaults_);
        resetDatabases();
        standIn_.reset();
        standIn_ = std::make_unique<synctest::StandIn>(root_ / "backend", 4);
        std::filesystem::copy_file(standIn_->http->caFile(), device_ / "server-ca.pem");
        setSetting(QStringLiteral("supservername"), QStringLiteral("127.0.0.1"));
        setSetting(QStringLiteral("supserverport"), QString::number(standIn_->http->port()));
        setSetting(QStringLiteral("supusername"), QString::fromLatin1(synctest::kRep01.user));
        setSetting(QStringLiteral("activationcode"), QString::fromLatin1(synctest::kRep01.code));
        setSetting(QStringLiteral("ldap_user"), QString::fromLatin1(synctest::kRep01.user));
        setSetting(QStringLiteral("ldap_pass"), QString::fromLatin1(synctest::kRep01.password));
        kit::AlertTestHook::reset();
    }

    void TearDown() override {
        quit();
        resetDatabases();
        AppServices::install(nullptr);
        kit::AlertTestHook::reset();
        for (const auto& alert : kit::AlertTestHook::visibleAlerts())
            kit::AlertView(alert).dismissWithClickedButtonIndex(0, false);
        mobile::Clock::setCurrent(nullptr);
    }

    QString folder() const { return QString::fromStdString(device_.string()); }
    void setSetting(const QString& key, const QString& value) { defaults_->deviceSettings().setValue(key, value); }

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
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!ended) ADD_FAILURE() << "start-up workers still running after two minutes";
        delegate_.reset();
        window_.reset();
        resetDatabases();
    }

    // The start-up ended in the shell with the user's list, no alert and no end of the process.
    void expectShellWithData(TERVALON_RODEDEAppDelegate& d) {
        EXPECT_TRUE(d.shellShown());
        EXPECT_FALSE(d.errorSincronizacion());
        EXPECT_EQ(terminated_.load(), -1);
        EXPECT_TRUE(alerts().isEmpty()) << alerts().join("\n").toStdString();
        EXPECT_GT(count("SELECT COUNT(*) FROM mirvo_1_0_pdv_head"), 0);
    }

    // The alert on screen with this title, as texts "title|message"; empty when there is none.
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

    void shoot(const QString& text) {
        if (qEnvironmentVariableIsEmpty("MIRVODA_SCREENSHOTS") || !delegate_ || !delegate_->iView()) return;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const QString name = QStringLiteral("startup-%1-%2.png").arg(QString::fromLatin1(info->name())).arg(shots_++);
        Q_UNUSED(text);
        testsupport::saveScreenshot(*delegate_->iView()->view(), name);
    }

    std::int64_t count(const std::string& sql) {
        auto s = SUP_MIRVOMIRVODB::instance()->reader().prepare(sql);
        s.step();
        return s.int64(0);
    }

    testsupport::TempDir dir_;
    int setUps_ = 0;
    std::filesystem::path root_;
    std::filesystem::path device_;
    std::shared_ptr<foundation::UserDefaults> defaults_;
    std::unique_ptr<synctest::StandIn> standIn_;
    kit::Animation::Instant instant_;
    std::unique_ptr<kit::Window> window_;
    std::unique_ptr<TERVALON_RODEDEAppDelegate> delegate_;
    QStringList texts_;
    int shots_ = 0;
    std::atomic<int> terminated_{-1};
};

}  // namespace startuptest
