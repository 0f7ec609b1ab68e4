// The start-up sequence against the in-process stand-in: first installation, a second start, a refused
// activation code, a database whose first creation fails, a server that does not answer, a version below the
// server's minimum, and the wipe of an earlier installation that holds unsent changes.
#include "SUP_CMKTCMKTDB.h"
#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_MIRVOACTVT_TYPE_CUST.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_HEAD_LDCTRL.h"
#include "StartupTestSupport.h"
#include "app/common/ZLabel.h"
#include "app/operations/Intents.h"
#include "app/shell/DetailViewController.h"
#include "app/shell/MainInterface.h"
#include "app/shell/RootViewController.h"
#include "app/sso/SSOSession.h"
#include "app/startup/StartupTexts.h"
#include "app/startup/VaultKeyAhead.h"
#include "app/startup/VaultPassword.h"
#include "app/support/ZSoporte.h"
#include "app/sync/DatabaseSyncPackages.h"
#include "app/sync/PendingSender.h"
#include "app/sync/ZSyncController.h"
#include "app/sync/ZSyncParameter.h"
#include "backend/ReplayContext.h"
#include "foundation/DataFolder.h"
#include "foundation/DateFormatter.h"
#include "foundation/NotificationCenter.h"
#include "kit/controller/Animation.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/ViewController.h"
#include "mobile/companion/CompanionRows.h"
#include "mobile/core/PersistenceError.h"
#include "mobile/core/SystemClock.h"
#include "mobile/core/VirtualClock.h"
#include "mobile/db/Connection.h"
#include "mobile/db/DatabaseKeys.h"
#include "mobile/sync/SyncError.h"
#include "support/EventLoopWait.h"

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace startuptest {
namespace {

using Delegate = TERVALON_RODEDEAppDelegate;

// Rows the user's list holds once the start-up has synchronized.
constexpr const char* kHeads = "SELECT COUNT(*) FROM mirvo_1_0_pdv_head";

TEST_F(StartupTest, FirstInstallationReachesTheShellWithTheInitialSynchronization) {
    // The initial synchronization's success banner is shown once the shell is there (animated slowly, so that it is
    // still on screen when the start-up ends however loaded the machine).
    kit::Animation::setDurationScale(20.0);
    Delegate& d = start();
    kit::Animation::setDurationScale(0.0);
    ASSERT_NE(d.mainInterface(), nullptr);
    int banners = 0;
    for (ZLabel* label : d.mainInterface()->rootViewController()->view()->findChildren<ZLabel*>())
        banners += label->text() == RootViewController::kSincronizacionCorrecta ? 1 : 0;
    EXPECT_EQ(banners, 1);
    EXPECT_TRUE(d.shellShown());
    EXPECT_FALSE(d.errorSincronizacion());
    EXPECT_EQ(terminated_.load(), -1);
    EXPECT_TRUE(alerts().isEmpty()) << alerts().join("\n").toStdString();
    // The steps in the order the user sees them.
    const QStringList expected{InitializingView::kCreatingDataBase,
                               QStringLiteral("Registrando el dispositivo como rep01. Esperando respuesta"),
                               QStringLiteral("Identificándose como REP01. Esperando respuesta"), InitializingView::kSync};
    QStringList seen;
    for (const QString& t : texts_)
        if (expected.contains(t) && (seen.isEmpty() || seen.last() != t)) seen << t;
    EXPECT_EQ(seen, expected) << texts_.join(" / ").toStdString();
    ASSERT_NE(d.iView(), nullptr);
    ASSERT_NE(d.iView()->pBar(), nullptr);
    EXPECT_FLOAT_EQ(d.iView()->pBar()->progress(), 1.0f);  // the steps add up to more than 1: capped
    EXPECT_GT(count(kHeads), 0);
    // The value lists the screens read are cached when the shell shows.
    EXPECT_FALSE(d.frenteCusto().empty());
    EXPECT_FALSE(d.custo().empty());
    // The creation screen's activity types: each list holds only its own codes.
    const std::vector<
        std::pair<const std::vector<std::shared_ptr<SUP_MIRVOACTVT_TYPE_CUST>>*, std::function<bool(const std::string&)>>>
        typeLists = {
            {&d.actvtGACusto(),
             [](const std::string& c) { return c.rfind("ZA", 0) == 0 || c == "ZP60" || c == "ZP70" || c == "ZP80"; }},
            {&d.actvtGCCusto(), [](const std::string& c) { return c.rfind("ZS", 0) == 0; }},
            {&d.actvtGEN(), [](const std::string& c) { return c.rfind("ZG", 0) == 0; }},
        };
    for (const auto& [list, belongs] : typeLists) {
        ASSERT_FALSE(list->empty());
        for (const auto& t : *list) EXPECT_TRUE(belongs(t->ACTVT_TYPE())) << t->ACTVT_TYPE();
    }
    EXPECT_GT(foundation::UserDefaults::standard().doubleForKey(ZSyncController::kLastAllSync), 0);
    EXPECT_EQ(ZSettingController::upperCaseOldSyncUser(), QStringLiteral("REP01"));
    EXPECT_TRUE(d.connected());
    // The vault keeps the device's identity; its password (made for this device) and the user's secrets are
    // nowhere on disk in clear.
    EXPECT_TRUE(mobile::DataVault::vaultExists("MirvodaMessagingVault"));
    const std::string vaultPassword = VaultPassword::obtain().value;
    EXPECT_GE(vaultPassword.size(), 32u);
    // The package databases were made under keys that only the vault holds.
    std::vector<std::string> secrets{vaultPassword, std::string(synctest::kRep01.password), std::string(synctest::kRep01.code)};
    for (const auto& db : {SUP_MIRVOMIRVODB::instance(), SUP_CMKTCMKTDB::instance(), SUP_JOQ00JOQ00DB::instance()}) {
        EXPECT_TRUE(db->encrypted()) << db->path();
        auto key = mobile::DatabaseKeys(d.messagingvault(), db->package().identity().databaseName).current();
        ASSERT_TRUE(key) << db->path();
        secrets.push_back(*key);
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(device_)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const std::string& secret : secrets) EXPECT_EQ(content.find(secret), std::string::npos) << entry.path();
    }
    // Every child the first synchronization brought points to the parent its copied key names (none when no parent
    // has it), for every link the packages declare.
    std::int64_t linked = 0;
    for (const auto& db : {SUP_MIRVOMIRVODB::instance(), SUP_CMKTCMKTDB::instance(), SUP_JOQ00JOQ00DB::instance()}) {
        const mobile::PackageMetaData& package = db->package();
        for (const mobile::EntityMetaData* child : package.entities()) {
            if (child->table().empty()) continue;
            for (const auto& rel : child->relationships()) {
                const mobile::EntityMetaData* parent = rel.isList || rel.foreignKey < 0 ? nullptr : package.entity(rel.target);
                const mobile::AttributeMetaData* from = parent ? parent->attribute(rel.copyFrom) : nullptr;
                const mobile::AttributeMetaData* to = parent ? child->attribute(rel.copyTo) : nullptr;
                if (!from || !to || !from->stored() || parent->keys().size() != 1) continue;
                const auto quoted = [](const std::string& name) { return "\"" + name + "\""; };
                const std::string copied = "c." + quoted(to->column());
                const std::string fk = "c." + quoted(child->attribute(rel.foreignKey).column());
                const std::string found = "(SELECT p." + quoted(parent->attribute(parent->keys().front()).column()) + " FROM " +
                                          quoted(parent->table()) + " p WHERE p." + quoted(from->column()) + " = " + copied +
                                          (parent->hasPendingState() ? " ORDER BY p.\"pending\"" : "") + " LIMIT 1)";
                auto s = db->reader().prepare("SELECT COUNT(*), COUNT(" + fk + "), SUM(" + fk + " IS NOT " + found + ") FROM " +
                                              quoted(child->table()) + " c WHERE " + copied + " IS NOT NULL");
                ASSERT_TRUE(s.step());
                EXPECT_EQ(s.int64(2), 0) << child->name() << " -> " << parent->name();
                linked += s.int64(1);
            }
        }
    }
    EXPECT_GT(linked, 0);
}

// Databases an earlier build left plain are encrypted at the next start, with every row and the change not sent yet.
TEST_F(StartupTest, PlainDatabasesAreEncryptedAtTheNextStartWithEverythingInThem) {
    auto plain = environment();
    plain.encryptDatabases = false;
    start(plain);
    ASSERT_TRUE(delegate_->shellShown());
    const auto dbs = {SUP_MIRVOMIRVODB::instance(), SUP_CMKTCMKTDB::instance(), SUP_JOQ00JOQ00DB::instance()};
    for (const auto& db : dbs) ASSERT_FALSE(db->encrypted()) << db->path();
    requestUnassignedPointOfSale();
    const auto heads = count(kHeads);
    ASSERT_GT(heads, 0);
    ASSERT_EQ(SUP_MIRVOPDV_HEAD_LDCTRL::getPendingObjects().size(), 1u);
    quit();

    Delegate& d = start();
    EXPECT_TRUE(d.shellShown());
    for (const auto& db : dbs) EXPECT_TRUE(db->encrypted()) << db->path();
    EXPECT_EQ(count(kHeads), heads);
    ASSERT_EQ(SUP_MIRVOPDV_HEAD_LDCTRL::getPendingObjects().size(), 1u);
    EXPECT_EQ(SUP_MIRVOPDV_HEAD_LDCTRL::getPendingObjects()[0]->PDV_NUMBER(), standIn_->demo.firstUnassignedKey);
}

// The child of the kill tests of the start-up: the application started on the parent's device, killed as it
// enters the phase its orders name, or a number of milliseconds into the encryption of the databases.
TEST_F(StartupTest, ChildStartsAndIsKilled) {
    const auto orders = childOrders();
    if (!orders) GTEST_SKIP() << "run by the kill tests of the start-up";
    auto env = environment();
    const std::string at = orders->at;
    env.phaseEntered = [at](StartupPhase p) {
        if (at.rfind("ms:", 0) == 0) {
            if (p != StartupPhase::Messaging) return;
            const int ms = std::stoi(at.substr(3));
            std::thread([ms] {
                std::this_thread::sleep_for(std::chrono::milliseconds(ms));
                std::raise(SIGKILL);
            }).detach();
        } else if (std::to_string(static_cast<int>(p)) == at) {
            std::raise(SIGKILL);
        }
    };
    startAndDie(env);
}

// Plain databases are encrypted by the start that finds them; that start is killed as it begins, during and right
// after the encryption: every start after it opens the databases with every row and pending change, encrypted.
TEST_F(StartupTest, AStartKilledWhileItEncryptsTheDatabasesLosesNothing) {
    auto plain = environment();
    plain.encryptDatabases = false;
    start(plain);
    ASSERT_TRUE(delegate_->shellShown());
    requestUnassignedPointOfSale();
    const auto heads = count(kHeads);
    ASSERT_GT(heads, 0);
    quit();
    // The plain device as it stands, for every round to start from.
    namespace fs = std::filesystem;
    const fs::path keys = keyFolder(), kept = root_ / "plain";
    ASSERT_TRUE(defaults_->synchronize());
    fs::create_directories(kept);
    fs::copy(device_, kept / "device", fs::copy_options::recursive);
    fs::copy(keys, kept / "keys", fs::copy_options::recursive);
    const auto phase = [](StartupPhase p) { return std::to_string(static_cast<int>(p)); };
    const std::vector<std::string> points{phase(StartupPhase::Messaging), "ms:0", "ms:3", "ms:10",
                                          phase(StartupPhase::Application)};
    for (const std::string& point : points) {
        SCOPED_TRACE("killed at " + point);
        restoreDevice(kept);
        ASSERT_FALSE(SUP_MIRVOMIRVODB::instance()->encrypted());
        resetDatabases();
        ASSERT_TRUE(killedInChild("StartupTest.ChildStartsAndIsKilled", 0, point, {}));
        Delegate& d = start();
        EXPECT_TRUE(d.shellShown());
        EXPECT_TRUE(alerts().isEmpty()) << alerts().join("\n").toStdString();
        for (const auto& db : {SUP_MIRVOMIRVODB::instance(), SUP_CMKTCMKTDB::instance(), SUP_JOQ00JOQ00DB::instance()})
            EXPECT_TRUE(db->encrypted()) << db->path();
        EXPECT_EQ(count(kHeads), heads);
        const auto pending = SUP_MIRVOPDV_HEAD_LDCTRL::getPendingObjects();
        ASSERT_EQ(pending.size(), 1u);
        EXPECT_EQ(pending.front()->PDV_NUMBER(), standIn_->demo.firstUnassignedKey);
        quit();
    }
}

// Looks at what each creation of a package database leaves behind: nothing in clear, at its place or aside.
class CheckedCreation : public DatabaseSyncPackages {
public:
    void createDatabase(PackageDatabase package) override {
        DatabaseSyncPackages::createDatabase(package);
        const auto db = database(package);
        std::lock_guard lock(mutex_);
        ++made_;
        for (const auto& file : {db->path(), db->asidePath()})
            if (mobile::Connection::plainFile(file)) plain_.push_back(file.string());
    }
    int made() const {
        std::lock_guard lock(mutex_);
        return made_;
    }
    std::vector<std::string> plain() const {
        std::lock_guard lock(mutex_);
        return plain_;
    }

private:
    mutable std::mutex mutex_;
    int made_ = 0;
    std::vector<std::string> plain_;
};

// The databases of a new installation are made while the vault's key is derived, and are encrypted from their
// first byte all the same.
TEST_F(StartupTest, ANewInstallationWritesNoDatabaseInClear) {
    auto packages = std::make_shared<CheckedCreation>();
    auto env = environment();
    env.vaultLimits = mobile::DataVault::KdfLimits::interactive();  // a derivation as long as a user's
    env.packages = packages;
    Delegate& d = start(env);
    EXPECT_TRUE(d.shellShown());
    EXPECT_EQ(packages->made(), 3);
    EXPECT_EQ(packages->plain(), std::vector<std::string>{});
    for (PackageDatabase p : {PackageDatabase::MIRVO, PackageDatabase::CMKT, PackageDatabase::JOQ00}) {
        EXPECT_TRUE(DatabaseSyncPackages::database(p)->encrypted());
        EXPECT_FALSE(std::filesystem::exists(DatabaseSyncPackages::database(p)->asidePath()));
    }
}

// A new vault's key that cannot be derived ends the start as one that failed at the vault's own step: no vault, and
// the start goes on without one.
TEST_F(StartupTest, ANewVaultWhoseKeyCannotBeDerivedIsNotWritten) {
    auto env = environment();
    env.vaultLimits = {0, 0};  // refused by the derivation
    Delegate& d = start(env);
    EXPECT_EQ(d.messagingvault(), nullptr);
    EXPECT_FALSE(mobile::DataVault::vaultExists("MirvodaMessagingVault"));
    EXPECT_TRUE(d.shellShown());
    EXPECT_TRUE(alerts().isEmpty()) << alerts().join("\n").toStdString();
}

// The key a launch started for the new vault is the one the first run takes, and the run lets it go: a later run
// starts its own.
TEST_F(StartupTest, TheFirstRunTakesTheVaultKeyStartedAtLaunch) {
    auto env = environment();
    env.vaultLimits = {0, 0};  // a key of the run's own would make no vault
    env.launchVaultKey = std::make_shared<VaultKeyAhead>("MirvodaMessagingVault", mobile::DataVault::KdfLimits::minimal());
    const std::weak_ptr<VaultKeyAhead> launched = env.launchVaultKey;
    Delegate& d = start(std::move(env));
    EXPECT_TRUE(d.shellShown());
    ASSERT_NE(d.messagingvault(), nullptr);
    EXPECT_FALSE(d.messagingvault()->isLocked());
    EXPECT_TRUE(launched.expired());
    EXPECT_TRUE(alerts().isEmpty()) << alerts().join("\n").toStdString();
}

// Holds the making of the main database until the device is registered, or for a bound: a start-up that registers
// only once its databases are made, or once they have taken the vault's keys, never finds it registered here. The
// database is held as its making holds it.
class CreationAwaitingRegistration : public DatabaseSyncPackages {
public:
    explicit CreationAwaitingRegistration(std::function<bool()> registered) : registered_(std::move(registered)) {}
    void createDatabase(PackageDatabase package) override {
        const auto db = database(package);
        std::lock_guard making(db->dblock());
        if (package == PackageDatabase::MIRVO) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            std::unique_lock lock(mutex_);
            while (!registered_() && std::chrono::steady_clock::now() < until) wake_.wait_for(lock, std::chrono::milliseconds(5));
            registeredMeanwhile_ = registered_();
        }
        DatabaseSyncPackages::createDatabase(package);
    }
    bool registeredMeanwhile() const {
        std::lock_guard lock(mutex_);
        return registeredMeanwhile_;
    }

private:
    std::function<bool()> registered_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool registeredMeanwhile_ = false;
};

// A new installation registers while its databases are made, and the user still sees the steps in their order.
TEST_F(StartupTest, ANewInstallationRegistersWhileItsDatabasesAreMade) {
    auto packages = std::make_shared<CreationAwaitingRegistration>([this] {
        const auto app = delegate_ ? delegate_->SUPMirvoda() : nullptr;
        return app && app->isRegistered();
    });
    auto env = environment();
    env.packages = packages;
    Delegate& d = start(env);
    EXPECT_TRUE(d.shellShown());
    EXPECT_FALSE(d.errorSincronizacion());
    EXPECT_TRUE(packages->registeredMeanwhile());
    EXPECT_TRUE(alerts().isEmpty()) << alerts().join("\n").toStdString();
    // The server's minimum version that came with the registration is recorded, as after one made in its place.
    const auto minimum = d.SUPMirvoda()->applicationSetting("custom4");
    ASSERT_TRUE(minimum);
    EXPECT_EQ(foundation::UserDefaults::standard().stringForKey(ZSettingController::kSupVersion),
              std::optional<QString>(QString::fromStdString(*minimum)));
}

// A first start registers while the new vault's key is derived (held here until the device is registered, for a
// bound: a start that registers only once the vault is made never finds it registered there), and the identity the
// registration brought is in the vault once it is made: the next start's application object finds the device there.
TEST_F(StartupTest, ANewInstallationRegistersWhileItsVaultKeyIsDerived) {
    struct Held {
        std::mutex mutex;
        bool registeredMeanwhile = false;
    };
    auto held = std::make_shared<Held>();  // the worker may tell it after this body
    auto env = environment();
    env.launchVaultKey =
        std::make_shared<VaultKeyAhead>("MirvodaMessagingVault", mobile::DataVault::KdfLimits::minimal(), [this, held] {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            bool registered = false;
            while (!registered && std::chrono::steady_clock::now() < until) {
                const auto app = delegate_ ? delegate_->SUPMirvoda() : nullptr;
                registered = app && app->isRegistered();
                if (!registered) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            std::lock_guard lock(held->mutex);
            held->registeredMeanwhile = registered;
        });
    Delegate& d = start(std::move(env));
    EXPECT_TRUE(d.shellShown());
    EXPECT_FALSE(d.errorSincronizacion());
    EXPECT_TRUE(alerts().isEmpty()) << alerts().join("\n").toStdString();
    {
        std::lock_guard lock(held->mutex);
        EXPECT_TRUE(held->registeredMeanwhile);
    }
    ASSERT_NE(d.messagingvault(), nullptr);
    mobile::sync::Application::Options nextStart;
    nextStart.vault = d.messagingvault();
    nextStart.stateFolder = std::filesystem::path(folder().toStdString()) / "next-start";
    const auto next = mobile::sync::Application::create(nextStart);
    EXPECT_TRUE(next->isRegistered());
    EXPECT_EQ(next->deviceId(), d.SUPMirvoda()->deviceId());
}

// Holds each synchronization of a package until the other two packages of its round (the first three calls are the
// download, the next three the resets) have begun, for a bound: one run after another never sees its round begun.
class SynchronizationsAtOnce : public DatabaseSyncPackages {
public:
    void synchronize(PackageDatabase package) override {
        {
            std::unique_lock lock(mutex_);
            const int round = begun_++ / 3;
            changed_.notify_all();
            // Long enough for any machine; a round one package at a time waits it out and is caught by the test.
            const bool together = changed_.wait_for(lock, std::chrono::seconds(10), [&] { return begun_ >= 3 * (round + 1); });
            if (together) ++togetherIn_[round];
        }
        DatabaseSyncPackages::synchronize(package);
    }
    // How many of each round's synchronizations saw the whole round begun.
    std::map<int, int> togetherIn() const {
        std::lock_guard lock(mutex_);
        return togetherIn_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    int begun_ = 0;
    std::map<int, int> togetherIn_;
};

// A first start downloads the three packages at once, and then sends and synchronizes their resets at once: each
// package has its own database and server answer, and the resets still reach the server.
TEST_F(StartupTest, AFirstStartSynchronizesThePackagesAtOnceForTheDownloadAndForTheResets) {
    auto packages = std::make_shared<SynchronizationsAtOnce>();
    auto env = environment();
    env.packages = packages;
    Delegate& d = start(env);
    EXPECT_TRUE(d.shellShown());
    EXPECT_FALSE(d.errorSincronizacion());
    EXPECT_TRUE(alerts().isEmpty()) << alerts().join("\n").toStdString();
    EXPECT_EQ(packages->togetherIn(), (std::map<int, int>{{0, 3}, {1, 3}}));
    // The resets were replayed by the server as their synchronizations went.
    EXPECT_TRUE(SUP_MIRVOMIRVODB::isReplayQueueEmpty());
    EXPECT_TRUE(SUP_CMKTCMKTDB::isReplayQueueEmpty());
    EXPECT_FALSE(SUP_MIRVOMIRVODB::hasPendingOperations());
    EXPECT_FALSE(SUP_CMKTCMKTDB::hasPendingOperations());
}

// Until its first requests a first start needs nothing of the window's thread, which is painting the start-up screen
// for the first time: the run sends the bottle parameters' request (the web sign-in behind it is the longest wait
// before the log-in) and gets to its registration while that thread does not turn, and then goes on to the shell.
TEST_F(StartupTest, AFirstStartGetsToItsRegistrationAndItsWebRequestWithoutWaitingForTheWindowsThread) {
    struct Reached {
        std::mutex mutex;
        std::condition_variable changed;
        bool connection = false;
        bool webRequestByThen = false;
        int webRequests = 0;
    };
    auto reached = std::make_shared<Reached>();  // the run may tell it after this body
    // The web service answers at once, with nothing to store.
    SSOSession::setShared([reached](const QNetworkRequest&, const QByteArray&, const QByteArray&, ZURLSession::Completion done) {
        {
            std::lock_guard lock(reached->mutex);
            ++reached->webRequests;
        }
        ZURLSession::Response unavailable;
        unavailable.statusCode = 503;
        done(unavailable);
    });
    auto env = environment();
    env.bottleParameters = true;
    env.phaseEntered = [reached](StartupPhase p) {
        if (p != StartupPhase::Connection) return;
        std::lock_guard lock(reached->mutex);
        reached->connection = true;
        reached->webRequestByThen = reached->webRequests > 0;
        reached->changed.notify_all();
    };
    quit();
    window_ = std::make_unique<kit::Window>();
    delegate_ = std::make_unique<Delegate>(*window_, std::move(env));
    delegate_->didFinishLaunchingWithOptions();
    {
        // This thread is the window's: it waits here without turning its event loop. Long enough for any machine.
        std::unique_lock lock(reached->mutex);
        EXPECT_TRUE(reached->changed.wait_for(lock, std::chrono::seconds(30), [&] { return reached->connection; }));
        EXPECT_TRUE(reached->webRequestByThen);
    }
    EXPECT_TRUE(delegate_->waitForStartup(std::chrono::seconds(120)));
    for (int i = 0; i < 10; ++i) kit::AlertTestHook::processEvents();
    SSOSession::setShared({});
    EXPECT_TRUE(delegate_->shellShown());
    EXPECT_FALSE(delegate_->errorSincronizacion());
    EXPECT_TRUE(alerts().isEmpty()) << alerts().join("\n").toStdString();
    std::lock_guard lock(reached->mutex);
    EXPECT_EQ(reached->webRequests, 1);
}

// The vault that held the databases' keys is gone (a new one opens, empty): the files no key opens are kept aside,
// the user is told, and the run synchronizes as a first one.
TEST_F(StartupTest, DatabasesWhoseKeysWereLostAreKeptAsideAndSynchronizedAnew) {
    start();
    ASSERT_TRUE(delegate_->shellShown());
    const auto heads = count(kHeads);
    ASSERT_GT(heads, 0);
    quit();
    mobile::DataVault::deleteVault("MirvodaMessagingVault");
    mobile::DataVault::createVault("MirvodaMessagingVault", VaultPassword::obtain(), VaultPassword::kSalt, {},
                                   mobile::DataVault::KdfLimits::minimal());

    Delegate& d = start();
    EXPECT_TRUE(d.shellShown());
    EXPECT_FALSE(d.errorSincronizacion());
    EXPECT_EQ(terminated_.load(), -1);
    EXPECT_EQ(alerts(), QStringList{StartupTexts::kImportante + "|" +
                                    StartupTexts::kBaseDatosIlegible.arg(QStringLiteral("MIRVO, CMKT, JOQ00"))});
    EXPECT_EQ(count(kHeads), heads);
    for (PackageDatabase p : {PackageDatabase::MIRVO, PackageDatabase::CMKT, PackageDatabase::JOQ00}) {
        const auto db = DatabaseSyncPackages::database(p);
        EXPECT_TRUE(db->encrypted()) << db->path();
        EXPECT_TRUE(std::filesystem::exists(db->path().string() + ".unreadable-1")) << db->path();
    }
}

// The key folder is lost while a change waits (the vault's password and the secret settings went with it): the start
// meets it as a lost vault, says so, keeps the databases aside whole and synchronizes anew once the user has typed
// the secret settings again; the start after it is an ordinary one.
TEST_F(StartupTest, ALostKeyFolderIsMetAsALostVault) {
    start();
    ASSERT_TRUE(delegate_->shellShown());
    const auto heads = count(kHeads);
    requestUnassignedPointOfSale();
    quit();
    std::filesystem::remove_all(keyFolder());
    // What the alert asks of the user: the secrets typed again.
    defaults_ = foundation::UserDefaults::inFolder(folder());
    foundation::UserDefaults::setStandard(defaults_);
    setSetting(QStringLiteral("activationcode"), QString::fromLatin1(synctest::kRep01.code));
    setSetting(QStringLiteral("ldap_pass"), QString::fromLatin1(synctest::kRep01.password));

    Delegate& d = start();
    EXPECT_TRUE(d.shellShown());
    EXPECT_FALSE(d.errorSincronizacion());
    EXPECT_EQ(terminated_.load(), -1);
    EXPECT_EQ(alerts(), QStringList{StartupTexts::kImportante + "|" + StartupTexts::kClavesPerdidas});
    EXPECT_EQ(count(kHeads), heads);
    EXPECT_TRUE(SUP_MIRVOPDV_HEAD_LDCTRL::getPendingObjects().empty()) << "the change went with the databases set aside";
    for (PackageDatabase p : {PackageDatabase::MIRVO, PackageDatabase::CMKT, PackageDatabase::JOQ00}) {
        const auto db = DatabaseSyncPackages::database(p);
        EXPECT_TRUE(db->encrypted()) << db->path();
        EXPECT_TRUE(std::filesystem::exists(db->path().string() + ".unreadable-1")) << db->path();
    }
    for (const auto& alert : kit::AlertTestHook::visibleAlerts()) kit::AlertView(alert).dismissWithClickedButtonIndex(0, false);
    kit::AlertTestHook::reset();

    Delegate& again = start();
    EXPECT_TRUE(again.shellShown());
    EXPECT_TRUE(alerts().isEmpty()) << alerts().join("\n").toStdString();
    EXPECT_EQ(count(kHeads), heads);
}

// Another user signs in while a change waits, and the key folder is gone: the earlier data must go, and nothing in it
// can be read or sent. The device's own files and secrets as that start finds them.
class LostKeysAtAWipe : public StartupTest {
protected:
    void loseKeysWithAChangeWaiting() {
        start();
        ASSERT_TRUE(delegate_->shellShown());
        requestUnassignedPointOfSale();
        quit();
        std::filesystem::remove_all(keyFolder());
        defaults_ = foundation::UserDefaults::inFolder(folder());
        foundation::UserDefaults::setStandard(defaults_);
        setSetting(QStringLiteral("supusername"), QString::fromLatin1(synctest::kRep02.user));
        setSetting(QStringLiteral("ldap_user"), QString::fromLatin1(synctest::kRep02.user));
        setSetting(QStringLiteral("ldap_pass"), QString::fromLatin1(synctest::kRep02.password));
        setSetting(QStringLiteral("activationcode"), QString::fromLatin1(synctest::kRep02.code));
    }
    // Each package database where it was, or set aside whole (and no longer in its place).
    void expectDatabases(bool setAside) {
        for (PackageDatabase p : {PackageDatabase::MIRVO, PackageDatabase::CMKT, PackageDatabase::JOQ00}) {
            const auto db = DatabaseSyncPackages::database(p);
            const std::filesystem::path kept = db->path().string() + ".unreadable-1";
            EXPECT_EQ(std::filesystem::exists(kept), setAside) << db->path();
            EXPECT_FALSE(std::filesystem::exists(db->path().string() + ".unreadable-2")) << db->path();
            if (!setAside) {
                EXPECT_TRUE(std::filesystem::exists(db->path())) << db->path();
            }
        }
    }
    // The new user's list, with nothing of the earlier data waiting.
    void expectStartedAfresh(Delegate& d) {
        EXPECT_TRUE(d.shellShown());
        EXPECT_FALSE(d.errorSincronizacion());
        EXPECT_GT(count(kHeads), 0);
        EXPECT_TRUE(SUP_MIRVOPDV_HEAD_LDCTRL::getPendingObjects().empty());
        EXPECT_EQ(ZSettingController::upperCaseOldSyncUser(), QStringLiteral("REP02"));
    }
    const QString question = StartupTexts::kImportante + "|" + StartupTexts::kClavesPerdidasApartar;
};

// The start says what happened and asks: until the user agrees nothing moves, and every start asks again (never the
// advice to check a connection that is fine); once agreed, the data goes aside whole and the new user starts afresh.
TEST_F(LostKeysAtAWipe, TheDataIsSetAsideWithTheUsersConsent) {
    loseKeysWithAChangeWaiting();
    Delegate& refused = start();
    EXPECT_FALSE(refused.shellShown());
    EXPECT_EQ(alerts(), QStringList{question});
    expectDatabases(false);
    tapQuestion(StartupTexts::kNo);
    EXPECT_EQ(terminated_.load(), EXIT_FAILURE);
    expectDatabases(false);

    terminated_ = -1;
    Delegate& d = start();
    EXPECT_FALSE(d.shellShown());
    EXPECT_EQ(alerts(), QStringList{question});
    tapQuestion(StartupTexts::kSi);
    EXPECT_TRUE(d.waitForStartup(std::chrono::seconds(120)));
    for (int i = 0; i < 10; ++i) kit::AlertTestHook::processEvents();
    expectStartedAfresh(d);
    EXPECT_EQ(terminated_.load(), -1);
    EXPECT_TRUE(alerts().isEmpty()) << alerts().join("\n").toStdString();
    expectDatabases(true);

    Delegate& again = start();
    EXPECT_TRUE(again.shellShown());
    EXPECT_TRUE(alerts().isEmpty()) << alerts().join("\n").toStdString();
}

// The child of the kill test below: it agrees to set the data aside, and dies as the run that follows enters the phase
// its orders name.
TEST_F(LostKeysAtAWipe, ChildAgreesAndIsKilled) {
    const auto orders = childOrders();
    if (!orders) GTEST_SKIP() << "run by the kill test of the lost keys at a wipe";
    auto env = environment();
    auto resets = std::make_shared<std::atomic<int>>(0);
    env.phaseEntered = [at = orders->at, resets](StartupPhase p) {
        if (p == StartupPhase::Reset) ++*resets;
        if (*resets > 1 && std::to_string(static_cast<int>(p)) == at) std::raise(SIGKILL);
    };
    start(std::move(env));
    tapQuestion(StartupTexts::kSi);
    delegate_->waitForStartup(std::chrono::seconds(120));
    std::_Exit(5);  // the point was never reached
}

// A start killed once the data is set aside, or while the new vault and databases are made: the next start asks
// nothing more, keeps the copies it set aside (none twice) and starts the new user afresh.
TEST_F(LostKeysAtAWipe, AStartKilledAfterTheConsentGoesOn) {
    loseKeysWithAChangeWaiting();
    namespace fs = std::filesystem;
    const fs::path keys = keyFolder(), kept = root_ / "lost";
    ASSERT_TRUE(defaults_->synchronize());
    fs::create_directories(kept / "keys");
    // The new secret settings are kept under keys made anew.
    if (fs::exists(keys)) fs::copy(keys, kept / "keys", fs::copy_options::recursive);
    fs::copy(device_, kept / "device", fs::copy_options::recursive);
    const auto phase = [](StartupPhase p) { return std::to_string(static_cast<int>(p)); };
    for (const std::string& point : {phase(StartupPhase::Provisioning), phase(StartupPhase::Application)}) {
        SCOPED_TRACE("killed at " + point);
        restoreDevice(kept);
        resetDatabases();
        ASSERT_TRUE(killedInChild("LostKeysAtAWipe.ChildAgreesAndIsKilled", 0, point, {}));
        expectDatabases(true);
        Delegate& d = start();
        expectStartedAfresh(d);
        EXPECT_TRUE(alerts().isEmpty()) << alerts().join("\n").toStdString();
        expectDatabases(true);
        quit();
    }
}

// What earlier starts set aside unread is kept only a while: the start removes a copy past its time and keeps a recent
// one, and the support sheet says what is there and until when.
TEST_F(StartupTest, TheStartRemovesDataSetAsideLongAgoAndTheSupportSheetNamesWhatIsLeft) {
    start();
    ASSERT_TRUE(delegate_->shellShown());
    quit();
    const auto now = mobile::Clock::current().now();
    const auto copy = [&](const char* name, std::chrono::hours age) {
        const auto p = device_ / name;
        std::ofstream(p, std::ios::binary) << std::string(3 * 1024 * 1024, 'x');
        std::filesystem::last_write_time(p, std::chrono::time_point_cast<std::filesystem::file_time_type::duration>(
                                                std::chrono::file_clock::from_sys(now - age)));
        return p;
    };
    const auto old = copy("MIRVO1_0.udb.unreadable-1", std::chrono::hours(24 * 31));
    const auto recent = copy("MIRVO1_0.udb.unreadable-2", std::chrono::hours(24 * 2));

    Delegate& d = start();
    EXPECT_TRUE(d.shellShown());
    EXPECT_TRUE(alerts().isEmpty()) << alerts().join("\n").toStdString();
    EXPECT_FALSE(std::filesystem::exists(old));
    EXPECT_TRUE(std::filesystem::exists(recent));

    ZSoporte sheet;
    sheet.view();
    const QString counting = sheet.datosApartados();
    QElapsedTimer waited;
    waited.start();
    while (sheet.datosApartados() == counting && waited.elapsed() < 10000) testsupport::processEventsOrWait();
    const QString until = foundation::DateFormatter(QStringLiteral("dd/MM/yyyy"))
                              .stringFromDate(QDateTime::fromSecsSinceEpoch(
                                  static_cast<qint64>(mobile::secondsSinceEpoch(now + std::chrono::hours(24 * 28)))));
    EXPECT_EQ(sheet.datosApartados(), QStringLiteral("1 copia, 3 MB, hasta el ") + until);
    foundation::waitForBackgroundThreads(std::chrono::seconds(10));
}

// What the first synchronization sends for its user is on the device: every synchronized object's parameter and
// the personalization key of each package.
TEST_F(StartupTest, TheFirstInstallationStoresTheUsersSynchronizationParameters) {
    Delegate& d = start();
    ASSERT_TRUE(d.shellShown());
    std::size_t entities = 0;
    for (const auto& db : {SUP_MIRVOMIRVODB::instance(), SUP_CMKTCMKTDB::instance(), SUP_JOQ00JOQ00DB::instance()}) {
        for (const auto& p : mobile::CompanionRows::synchronizationParameters(db)) {
            ++entities;
            EXPECT_TRUE(p.userDefined) << p.entity;
            EXPECT_EQ(p.value.value_or("(null)"), "REP01") << p.entity;
        }
        EXPECT_EQ(mobile::CompanionRows::personalizationKeys(db)["PK_USERID"], "REP01") << db->path();
    }
    EXPECT_EQ(entities, static_cast<std::size_t>(ZSyncParameter::entidadesSincronizadas().size()));
}

// The databases, settings, vault and logs hold the representative's customers: no other local user reads them.
TEST_F(StartupTest, TheDataFolderAndEveryFileInItAreTheOwnersOnly) {
    foundation::initDataFolder(folder());  // as the application's main does
    Delegate& d = start();
    ASSERT_TRUE(d.shellShown());
    quit();
    namespace fs = std::filesystem;
    EXPECT_EQ(fs::status(device_).permissions() & fs::perms::all, fs::perms::owner_all);
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(device_)) {
        const auto perms = entry.symlink_status().permissions();
        EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none) << entry.path();
        files += entry.is_regular_file() ? 1 : 0;
    }
    EXPECT_GT(files, 3);
}

// The prompt counts the pending operations off the main thread: it is up, or not, once that count is in.
void askForSyncAndSettle(TERVALON_RODEDEAppDelegate& d) {
    d.askForSync();
    while (!foundation::waitForBackgroundThreads(std::chrono::milliseconds(5))) QCoreApplication::processEvents();
    kit::AlertTestHook::processEvents();
}

TEST_F(StartupTest, SecondStartShowsTheShellAtOnceAndDoesNotSynchronizeAgain) {
    start();
    ASSERT_TRUE(delegate_->shellShown());
    // From the end of every start-up on, what waits goes by itself while connected.
    ASSERT_TRUE(delegate_->pendingSender());
    EXPECT_TRUE(delegate_->pendingSender()->started());
    const double firstSync = foundation::UserDefaults::standard().doubleForKey(ZSyncController::kLastAllSync);

    Delegate& d = start();
    EXPECT_TRUE(d.shellShown());
    ASSERT_TRUE(d.pendingSender());
    EXPECT_TRUE(d.pendingSender()->started());
    EXPECT_FALSE(d.errorSincronizacion());
    EXPECT_FALSE(texts_.contains(QStringLiteral("Registrando el dispositivo como rep01. Esperando respuesta")));
    EXPECT_FALSE(texts_.contains(InitializingView::kSync));
    EXPECT_EQ(foundation::UserDefaults::standard().doubleForKey(ZSyncController::kLastAllSync), firstSync);
    EXPECT_TRUE(d.connected());
    EXPECT_GT(count(kHeads), 0);

    // The prompt: due when no full synchronization happened today, once until it is answered.
    foundation::UserDefaults::standard().setDouble(firstSync - 2 * 86400, ZSyncController::kLastAllSync);
    askForSyncAndSettle(d);
    ASSERT_EQ(kit::AlertTestHook::visibleAlerts().size(), 1);
    EXPECT_TRUE(d.estaMostrando());
    askForSyncAndSettle(d);
    EXPECT_EQ(kit::AlertTestHook::visibleAlerts().size(), 1);
    const kit::AlertView prompt = kit::AlertTestHook::topAlert();
    EXPECT_EQ(prompt.title(), QStringLiteral("Sincronización Diaria"));
    kit::AlertTestHook::tap(prompt, 0);  // "No"
    kit::AlertTestHook::processEvents();
    EXPECT_FALSE(d.estaMostrando());
    EXPECT_EQ(terminated_.load(), -1) << "the prompt does not end the application";
    EXPECT_GT(foundation::UserDefaults::standard().doubleForKey(StartupTexts::kLastAsk), 0);
    askForSyncAndSettle(d);
    EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty()) << "asked again within the interval";

    // Back from the background: the screens hear "EXITAPP", the connection stops and the prompt stays silent.
    QStringList posted;
    auto token = foundation::NotificationCenter::defaultCenter().addObserver(
        StartupTexts::kExitApp, nullptr, nullptr, [&posted](const foundation::Notification& n) { posted << n.name; });
    foundation::UserDefaults::standard().removeObjectForKey(StartupTexts::kLastAsk);
    // The window was hidden, then the user brings it back: the moments come from the application's state.
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_TRUE(posted.isEmpty()) << "a window that only lost the focus keeps its connection";
    emit qApp->applicationStateChanged(Qt::ApplicationHidden);
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(posted, QStringList{StartupTexts::kExitApp});
    EXPECT_FALSE(d.connected());
    askForSyncAndSettle(d);
    EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty());

    // Closing the window is the leaving: the editing screens hear "EXITAPP" and keep what they hold.
    posted.clear();
    d.window().close();
    EXPECT_EQ(posted, QStringList{StartupTexts::kExitApp});
}

// A tablet held upright at launch: the window is 768x1024, the menu column gives way to the "Menú" button of the
// home pane, whose popover shows the menu; held sideways again at the next start, the columns are side by side.
TEST_F(StartupTest, AStartHeldUprightShowsTheShellInPortrait) {
    start();
    ASSERT_TRUE(delegate_->shellShown());
    auto upright = environment();
    upright.launchOrientation = kit::InterfaceOrientation::Portrait;
    Delegate& d = start(std::move(upright));
    ASSERT_TRUE(d.shellShown());
    ASSERT_TRUE(d.mainInterface());
    EXPECT_EQ(d.window().size(), QSize(768, 1024));
    DetailViewController* pane = d.mainInterface()->detailViewController();
    ASSERT_TRUE(pane);
    kit::BarButtonItem* menu = pane->navigationItem()->rightBarButtonItem();
    ASSERT_TRUE(menu) << "no Menú button in portrait";
    EXPECT_EQ(menu->title(), DetailViewController::kMenu);
    RootViewController* list = d.mainInterface()->rootViewController();
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->navigationController()->view()->isVisible()) << "the menu column stays beside the pane";
    menu->trigger();
    kit::AlertTestHook::processEvents();
    EXPECT_TRUE(list->navigationController()->view()->isVisible()) << "the Menú popover shows the menu";

    Delegate& again = start();
    EXPECT_EQ(again.window().size(), QSize(1024, 768));
    ASSERT_TRUE(again.mainInterface());
    EXPECT_FALSE(again.mainInterface()->detailViewController()->navigationItem()->rightBarButtonItem());
}

// An action a crash cut short is carried to its end by the next start, once, before the start-up goes on.
TEST_F(StartupTest, TheNextStartCarriesAnActionACrashCutShort) {
    start();
    ASSERT_TRUE(delegate_->shellShown());
    std::atomic<int> carried{0};
    Intents::declare({QStringLiteral("prueba"), {{"carried", [&carried](Intent&) {
                                                      ++carried;
                                                      return true;
                                                  }}}});
    Intents::record({QStringLiteral("prueba"), QStringLiteral("1"), {}});
    Delegate& d = start();
    EXPECT_TRUE(d.shellShown());
    EXPECT_EQ(carried.load(), 1);
    EXPECT_TRUE(Intents::unfinished().empty());
    start();
    EXPECT_EQ(carried.load(), 1) << "carried once";
}

// The run script's second run: the stand-in starts again on its data, the user's password and activation code
// are made afresh (the seeder sets only the users), and the settings name the server with its port. The port
// kept from the first run names the same server, so the device keeps its data; another port is another server.
TEST_F(StartupTest, ASecondRunOnTheSameDataAndPortKeepsTheData) {
    struct Case {
        const char* name;
        bool samePort;
        bool wiped;
    };
    const Case cases[]{{"the port kept in run/", true, false}, {"a port of its own", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const int port = standIn_->http->port();
        setSetting(QStringLiteral("supservername"), QStringLiteral("127.0.0.1:%1").arg(port));
        start();
        ASSERT_TRUE(delegate_->shellShown());
        const double firstSync = foundation::UserDefaults::standard().doubleForKey(ZSyncController::kLastAllSync);
        quit();

        // The stand-in stops with the application and starts again on the same folder.
        standIn_->http->stop();
        standIn_->http.reset();
        standIn_->backend.reset();
        standIn_->backend = std::make_unique<backend::Backend>(testsupport::testBackendConfig(root_ / "backend"));
        seeder::registerPackages(*standIn_->backend);
        seeder::registerHandlers(*standIn_->backend);
        standIn_->backend->addUser(synctest::kRep01.user, "pw-second-run", "code-second-run");
        backend::ServiceOptions service;
        service.tls = true;
        service.port = c.samePort ? port : 0;
        standIn_->http = std::make_unique<backend::HttpService>(*standIn_->backend, service);
        const int secondPort = standIn_->http->start();
        ASSERT_EQ(secondPort == port, c.samePort);
        setSetting(QStringLiteral("supservername"), QStringLiteral("127.0.0.1:%1").arg(secondPort));
        setSetting(QStringLiteral("supserverport"), QString::number(secondPort));
        setSetting(QStringLiteral("activationcode"), QStringLiteral("code-second-run"));
        setSetting(QStringLiteral("ldap_pass"), QStringLiteral("pw-second-run"));

        Delegate& d = start();
        EXPECT_TRUE(d.shellShown());
        EXPECT_FALSE(d.errorSincronizacion());
        EXPECT_TRUE(d.connected());
        EXPECT_EQ(texts_.contains(InitializingView::kSync), c.wiped) << texts_.join(" / ").toStdString();
        EXPECT_EQ(foundation::UserDefaults::standard().doubleForKey(ZSyncController::kLastAllSync) != firstSync, c.wiped);
        EXPECT_GT(count(kHeads), 0);
        quit();
    }
}

TEST_F(StartupTest, RefusedActivationCodeStopsWithTheFailureShown) {
    setSetting(QStringLiteral("activationcode"), QStringLiteral("wrong-code"));
    Delegate& d = start();
    EXPECT_FALSE(d.shellShown());
    EXPECT_TRUE(d.errorSincronizacion());
    EXPECT_EQ(d.iView()->statusText(), InitializingView::kLoginFailure);
    ASSERT_TRUE(alertShown(StartupTexts::kRegistroError)) << alerts().join("\n").toStdString();
    dismiss(StartupTexts::kRegistroError);
    EXPECT_EQ(terminated_.load(), EXIT_FAILURE);
}

// A password changed elsewhere is told the same way on a first installation and on a returning device, at once
// rather than after the connection wait.
TEST_F(StartupTest, RefusedPasswordShowsTheLoginAlertOnEveryKindOfStart) {
    const struct {
        const char* name;
        bool returning;
    } cases[] = {{"firstInstallation", false}, {"returningDevice", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        terminated_ = -1;
        if (c.returning) {
            start();
            ASSERT_TRUE(delegate_->shellShown());
            quit();
            kit::AlertTestHook::reset();
        }
        standIn_->backend->addUser(synctest::kRep01.user, "changed-elsewhere", synctest::kRep01.code);
        auto env = environment();
        env.connectionTimeout = std::chrono::seconds(90);
        env.registrationTimeout = std::chrono::seconds(90);
        QElapsedTimer took;
        took.start();
        Delegate& d = start(env);
        EXPECT_LT(took.elapsed(), 60000) << "the start-up waited for the connection time-out";
        EXPECT_TRUE(d.errorSincronizacion());
        EXPECT_FALSE(d.connected());
        EXPECT_NE(d.iView()->statusText(), InitializingView::kConnectionTimeout);
        ASSERT_TRUE(alertShown(StartupTexts::kLoginFailed)) << alerts().join("\n").toStdString();
        dismiss(StartupTexts::kLoginFailed);
        EXPECT_EQ(terminated_.load(), EXIT_FAILURE);
        TearDown();
    }
}

TEST_F(StartupTest, UnprovisionedDeviceEndsWithAFailureStatus) {
    defaults_->deviceSettings().remove(QStringLiteral("supusername"));
    Delegate& d = start();
    EXPECT_FALSE(d.shellShown());
    ASSERT_TRUE(alertShown(StartupTexts::kNoProvisioning)) << alerts().join("\n").toStdString();
    dismiss(StartupTexts::kNoProvisioning);
    EXPECT_EQ(terminated_.load(), EXIT_FAILURE);
}

// Long waits run in virtual time: the registration's two minutes and the connection's wait.
class StartupServerDownTest : public StartupTest {
public:
    void stopServer() { standIn_->http->stop(); }
    Delegate::Environment slowEnvironment() {
        auto env = environment();
        env.registrationTimeout = std::chrono::seconds(120);
        env.connectionTimeout = std::chrono::seconds(180);
        env.retryPause = std::chrono::milliseconds(5000);
        env.registrationPoll = std::chrono::milliseconds(5000);
        env.connectionPoll = std::chrono::milliseconds(10000);
        return env;
    }
};

TEST_F(StartupServerDownTest, FirstInstallationGivesUpAfterTheRegistrationTimeout) {
    stopServer();
    mobile::Clock::setCurrent(std::make_shared<mobile::VirtualClock>(mobile::SystemClock::settingNow()));
    Delegate& d = start(slowEnvironment());
    EXPECT_FALSE(d.shellShown());
    EXPECT_TRUE(d.errorSincronizacion());
    EXPECT_FALSE(d.startupRunning());
    EXPECT_EQ(d.iView()->statusText(), InitializingView::kConnectionTimeout);
    EXPECT_TRUE(alertShown(StartupTexts::kRegistroError));
}

TEST_F(StartupServerDownTest, ReturningUserSeesTheShellAndTheConnectionWaitEnds) {
    start();
    ASSERT_TRUE(delegate_->shellShown());
    quit();
    stopServer();
    mobile::Clock::setCurrent(std::make_shared<mobile::VirtualClock>(mobile::SystemClock::settingNow()));
    Delegate& d = start(slowEnvironment());
    EXPECT_TRUE(d.shellShown());
    EXPECT_TRUE(d.errorSincronizacion()) << "the next connection starts the sequence again";
    EXPECT_FALSE(d.startupRunning());
    EXPECT_TRUE(alerts().isEmpty()) << alerts().join("\n").toStdString();
}

TEST_F(StartupTest, VersionBelowTheServersMinimumStopsTheStartUp) {
    start();
    ASSERT_TRUE(delegate_->shellShown());
    quit();
    // Compared as dotted numbers: "99.10" is above any version of this build, "0.9" below.
    standIn_->backend->setSetting("custom4", "0.9");
    start();
    EXPECT_FALSE(delegate_->errorSincronizacion());
    EXPECT_TRUE(alerts().isEmpty()) << alerts().join("\n").toStdString();
    quit();

    standIn_->backend->setSetting("custom4", "99.10");
    // Read as each run ends: the connection's return may start the run again, which forgets the last run's failure
    // as it begins. Shared, since a later run may end after this test's body.
    auto endedFailing = std::make_shared<std::atomic<int>>(0);
    auto env = environment();
    env.phaseEntered = [endedFailing](StartupPhase phase) {
        auto* running = TERVALON_RODEDEAppDelegate::shared();
        if (phase == StartupPhase::Ended && running && running->errorSincronizacion()) ++*endedFailing;
    };
    start(std::move(env));
    EXPECT_GT(endedFailing->load(), 0) << "no run ended with the version's failure";
    bool versionAlert = false;
    for (const auto& alert : kit::AlertTestHook::visibleAlerts())
        versionAlert = versionAlert || alert.message().contains(QStringLiteral("Nueva Versión: 99.10"));
    EXPECT_TRUE(versionAlert) << alerts().join("\n").toStdString();
    EXPECT_EQ(terminated_.load(), -1);
}

// A change the server has not taken yet: a request to load a point of sale outside the user's list.
class StartupWipeTest : public StartupTest {
public:
    void SetUp() override {
        StartupTest::SetUp();
        standIn_->backend->registerOperation("MIRVO", "PDV_HEAD_LDCTRL", "create", [this](backend::ReplayContext& ctx) {
            std::lock_guard lock(mutex_);
            loaded_.push_back(ctx.row().value("PDV_NUMBER", std::string()));
            ctx.apply(backend::ReplayContext::Change::Create);
        });
    }
    void leaveUnsentChange() {
        auto request = requestUnassignedPointOfSale();
        request->submitPending();
        // A request to the back end is not the user's work, but the server has not taken it yet.
        ASSERT_FALSE(SUP_MIRVOMIRVODB::hasPendingOperations());
        ASSERT_FALSE(SUP_MIRVOMIRVODB::isReplayQueueEmpty());
    }
    std::vector<std::string> loaded() {
        std::lock_guard lock(mutex_);
        return loaded_;
    }
    std::mutex mutex_;
    std::vector<std::string> loaded_;
};

TEST_F(StartupWipeTest, UnsentChangesGoToTheServerBeforeTheWipe) {
    start();
    ASSERT_TRUE(delegate_->shellShown());
    leaveUnsentChange();
    quit();
    // No full synchronization on record: this start wipes and synchronizes from scratch.
    foundation::UserDefaults::standard().removeObjectForKey(ZSyncController::kLastAllSync);
    Delegate& d = start();
    EXPECT_EQ(loaded(), std::vector<std::string>{standIn_->demo.firstUnassignedKey});
    EXPECT_TRUE(d.shellShown());
    EXPECT_FALSE(d.errorSincronizacion());
    EXPECT_FALSE(SUP_MIRVOMIRVODB::hasPendingOperations());
}

TEST_F(StartupWipeTest, ChangesThatCannotBeSentStopTheWipe) {
    struct Case {
        const char* name;
        std::function<void(StartupWipeTest&)> change;
        QString message;
    };
    const std::vector<Case> cases{
        {"server down",
         [](StartupWipeTest& t) {
             foundation::UserDefaults::standard().removeObjectForKey(ZSyncController::kLastAllSync);
             t.standIn_->http->stop();
             // The connection's wait in virtual time.
             mobile::Clock::setCurrent(std::make_shared<mobile::VirtualClock>(mobile::SystemClock::settingNow()));
         },
         StartupTexts::kPendientesSinEnviar},
        {"another user", [](StartupWipeTest& t) { t.setSetting(QStringLiteral("ldap_user"), QStringLiteral("rep02")); },
         QString(StartupTexts::kPendientesOtroUsuario).arg(QStringLiteral("REP01"), QStringLiteral("127.0.0.1"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case on a device of its own.
        TearDown();
        SetUp();
        start();
        ASSERT_TRUE(delegate_->shellShown());
        leaveUnsentChange();
        quit();
        c.change(*this);
        Delegate& d = start();
        EXPECT_FALSE(d.shellShown());
        ASSERT_TRUE(alertShown(c.message)) << alerts().join("\n").toStdString();
        EXPECT_TRUE(loaded().empty());
        // Nothing was wiped: the change is still there, waiting.
        EXPECT_TRUE(SUP_MIRVOMIRVODB::databaseExists());
        EXPECT_FALSE(SUP_MIRVOMIRVODB::isReplayQueueEmpty());
        EXPECT_EQ(SUP_MIRVOPDV_HEAD_LDCTRL::getPendingObjects().size(), 1u);
        EXPECT_GT(count(kHeads), 0);
        dismiss(c.message);
        EXPECT_EQ(terminated_.load(), EXIT_FAILURE);
        quit();
    }
}

// The first full synchronization of the main package fails while it is switched on.
class FailingFirstSynchronization : public DatabaseSyncPackages {
public:
    void synchronize(PackageDatabase package) override {
        if (failing && package == PackageDatabase::MIRVO)
            throw mobile::sync::SynchronizationError(mobile::sync::SynchronizationError::Kind::Network,
                                                     mobile::sync::errc::kNetwork, "connection lost");
        DatabaseSyncPackages::synchronize(package);
    }
    std::atomic<bool> failing{true};
};

TEST_F(StartupTest, FailedFirstSynchronizationWaitsForTheNextConnection) {
    auto packages = std::make_shared<FailingFirstSynchronization>();
    auto env = environment();
    env.packages = packages;
    QStringList posted;
    auto token = foundation::NotificationCenter::defaultCenter().addObserver(
        StartupTexts::kHDailySincError, nullptr, nullptr, [&posted](const foundation::Notification& n) { posted << n.name; });
    Delegate& d = start(env);
    // The application goes on: no shell, no alert that ends it, the failure on record.
    EXPECT_FALSE(d.shellShown());
    EXPECT_TRUE(d.errorSincronizacion());
    EXPECT_EQ(terminated_.load(), -1);
    EXPECT_EQ(posted, QStringList{StartupTexts::kHDailySincError});
    EXPECT_EQ(foundation::UserDefaults::standard().doubleForKey(ZSyncController::kLastAllSync), 0);

    // The connection is there again: the callback handler asks, and a whole new run succeeds.
    packages->failing = false;
    d.necesitaSuscribir();
    EXPECT_TRUE(d.waitForStartup(std::chrono::seconds(120)));
    kit::AlertTestHook::processEvents();
    EXPECT_TRUE(d.shellShown());
    EXPECT_FALSE(d.errorSincronizacion());
    EXPECT_GT(count(kHeads), 0);
    EXPECT_TRUE(alerts().isEmpty()) << alerts().join("\n").toStdString();
}

// The first creation of one package database fails half-way, as on a full disk: what it wrote (aside, while the
// vault is still opening) is no database.
class FailingFirstCreation : public DatabaseSyncPackages {
public:
    explicit FailingFirstCreation(PackageDatabase failing) : failing_(failing) {}
    void createDatabase(PackageDatabase package) override {
        if (package == failing_ && !failed_.exchange(true)) {
            std::ofstream(database(package)->asidePath(), std::ios::binary) << std::string(64 * 1024, 'x');
            throw mobile::PersistenceError(mobile::errc::kSql, "database or disk is full", {});
        }
        DatabaseSyncPackages::createDatabase(package);
    }
    bool failed() const { return failed_.load(); }

private:
    const PackageDatabase failing_;
    std::atomic<bool> failed_{false};
};

TEST_F(StartupTest, ADatabaseWhoseFirstCreationFailsIsMadeAgainAndTheRunGoesOn) {
    for (PackageDatabase package : {PackageDatabase::JOQ00, PackageDatabase::MIRVO, PackageDatabase::CMKT}) {
        SCOPED_TRACE("failing package " + std::to_string(static_cast<int>(package)));
        TearDown();
        SetUp();
        auto packages = std::make_shared<FailingFirstCreation>(package);
        auto env = environment();
        env.packages = packages;
        Delegate& d = start(env);
        EXPECT_TRUE(packages->failed());
        expectShellWithData(d);
        quit();
    }
}

// Counts the first synchronization's steps (subscriptions and synchronizations of the packages) and stops
// the stand-in just before the chosen one.
class StoppingSynchronization : public DatabaseSyncPackages {
public:
    StoppingSynchronization(int stopAt, std::function<void()> stop) : stopAt_(stopAt), stop_(std::move(stop)) {}
    void subscribe(PackageDatabase package) override {
        step();
        DatabaseSyncPackages::subscribe(package);
    }
    void synchronize(PackageDatabase package) override {
        step();
        DatabaseSyncPackages::synchronize(package);
    }
    void synchronize(PackageDatabase package, const std::string& groups) override {
        step();
        DatabaseSyncPackages::synchronize(package, groups);
    }
    int steps() const { return steps_.load(); }

private:
    void step() {
        if (steps_++ == stopAt_ && stop_) stop_();
    }
    int stopAt_;
    std::function<void()> stop_;
    std::atomic<int> steps_{0};
};

TEST_F(StartupTest, AFirstSynchronizationStoppedAtAnyStepRunsAgainOnTheNextStart) {
    // How many steps a first synchronization takes.
    auto counting = std::make_shared<StoppingSynchronization>(-1, nullptr);
    auto env = environment();
    env.packages = counting;
    start(env);
    ASSERT_TRUE(delegate_->shellShown());
    const int steps = counting->steps();
    ASSERT_GT(steps, 3);
    quit();

    for (int stopAt = 0; stopAt < steps; ++stopAt) {
        SCOPED_TRACE("stand-in stopped before step " + std::to_string(stopAt));
        TearDown();
        SetUp();
        auto stopping = std::make_shared<StoppingSynchronization>(stopAt, [this] { standIn_->http->stop(); });
        auto failing = environment();
        failing.packages = stopping;
        Delegate& first = start(failing);
        EXPECT_FALSE(first.shellShown());
        EXPECT_TRUE(first.errorSincronizacion());
        quit();

        // The stand-in is back (on a new port): the next start runs the first synchronization again.
        standIn_->http->start();
        setSetting(QStringLiteral("supserverport"), QString::number(standIn_->http->port()));
        for (const auto& alert : kit::AlertTestHook::visibleAlerts())
            kit::AlertView(alert).dismissWithClickedButtonIndex(0, false);
        kit::AlertTestHook::reset();
        Delegate& again = start();
        EXPECT_TRUE(again.shellShown());
        EXPECT_FALSE(again.errorSincronizacion());
        EXPECT_TRUE(alerts().isEmpty()) << alerts().join("\n").toStdString();
        EXPECT_EQ(terminated_.load(), -1);
        EXPECT_GT(count(kHeads), 0);
        EXPECT_GT(foundation::UserDefaults::standard().doubleForKey(ZSyncController::kLastAllSync), 0);
    }
}

TEST_F(StartupTest, AConnectionWhileAFailingRunEndsStartsTheNextRun) {
    auto packages = std::make_shared<FailingFirstSynchronization>();
    auto env = environment();
    env.packages = packages;
    // The connection comes back while the failed run is finishing its resets (or just after): the request
    // must neither start a second run beside it nor be lost.
    auto asked = std::make_shared<std::atomic<bool>>(false);
    auto token = foundation::NotificationCenter::defaultCenter().addObserver(
        StartupTexts::kInitChargeInit, nullptr, nullptr, [this, packages, asked](const foundation::Notification&) {
            if (asked->exchange(true) || !delegate_) return;
            packages->failing = false;
            delegate_->necesitaSuscribir();
        });
    Delegate& d = start(env);
    EXPECT_TRUE(asked->load());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!d.shellShown() && std::chrono::steady_clock::now() < deadline) d.waitForStartup(std::chrono::seconds(1));
    EXPECT_TRUE(d.shellShown());
    EXPECT_FALSE(d.errorSincronizacion());
}

// The phases a run enters, in their order: a first installation's through the initial synchronization, a second
// start's without it.
TEST_F(StartupTest, TheStartUpsPhasesFollowInTheirOrder) {
    using P = StartupPhase;
    const std::vector<P> connected{P::Controller, P::Reset,    P::Provisioning, P::Messaging,   P::Application,
                                   P::Databases,  P::Profiles, P::Connection,   P::Subscription};
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "first installation" : "second start");
        auto seen = std::make_shared<std::vector<P>>();
        auto env = environment();
        env.phaseEntered = [seen](P p) { seen->push_back(p); };  // one run: one thread appends
        Delegate& d = start(env);
        ASSERT_TRUE(d.shellShown());
        std::vector<P> expected = connected;
        if (first) expected.push_back(P::InitialSynchronization);
        expected.push_back(P::Ended);
        EXPECT_EQ(*seen, expected);
        EXPECT_EQ(d.phase(), P::Ended);
        quit();
    }
}

// The process ends as the start-up enters a phase (as a crash would): the next start carries the start-up to the
// shell, synchronized, as if the first had never been cut short.
TEST_F(StartupTest, AStartUpCutShortAtAnyPhaseReachesTheShellOnTheNextStart) {
    for (int phase = static_cast<int>(StartupPhase::Controller); phase < static_cast<int>(StartupPhase::Ended); ++phase) {
        const auto cut = static_cast<StartupPhase>(phase);
        SCOPED_TRACE("cut at phase " + std::to_string(phase));
        TearDown();
        SetUp();
        terminated_ = -1;
        auto env = environment();
        env.phaseEntered = [cut](StartupPhase p) {
            if (p == cut) throw std::runtime_error("cut short");
        };
        Delegate& first = start(env);
        EXPECT_FALSE(first.shellShown());
        EXPECT_EQ(terminated_.load(), EXIT_FAILURE);
        EXPECT_EQ(first.phase(), StartupPhase::Ended);
        quit();

        terminated_ = -1;
        expectShellWithData(start());
        EXPECT_GT(foundation::UserDefaults::standard().doubleForKey(ZSyncController::kLastAllSync), 0)
            << "the first full synchronization was never done";
        quit();
    }
}

TEST_F(StartupTest, ARerunNeverOverlapsARunStillGoing) {
    start();
    Delegate& d = *delegate_;
    ASSERT_TRUE(d.startStartup());
    EXPECT_FALSE(d.startStartup()) << "second request while the first runs";
    EXPECT_TRUE(d.waitForStartup(std::chrono::seconds(60)));
}

// A later run (the connection back after a failure, or any rerun) finds the shell on screen and leaves the user in it:
// the switch to the shell happens once in the process.
TEST_F(StartupTest, ARerunOnceTheShellIsShownLeavesTheUserInTheSameShell) {
    Delegate& d = start();
    MainInterface* shell = d.mainInterface();
    ASSERT_NE(shell, nullptr);
    auto* opened = new kit::ViewController;
    shell->detailNavController()->pushViewController(opened, false);
    ASSERT_TRUE(d.startStartup());
    ASSERT_TRUE(d.waitForStartup(std::chrono::seconds(60)));
    kit::AlertTestHook::processEvents();
    EXPECT_FALSE(d.errorSincronizacion());
    EXPECT_TRUE(d.shellShown());
    ASSERT_EQ(d.mainInterface(), shell) << "the shell was built again";
    EXPECT_EQ(shell->detailNavController()->topViewController(), opened);
}

// What a run has learnt is read with its phase: as a run begins, the last run's failure and its created database are
// already forgotten, and a run's end is seen with its own outcome.
TEST_F(StartupTest, ARunsPhaseIsReadWithThatRunsFacts) {
    auto packages = std::make_shared<FailingFirstSynchronization>();
    auto env = environment();
    env.packages = packages;
    auto seen = std::make_shared<std::vector<StartupState>>();  // the runs follow each other, never side by side
    env.phaseEntered = [this, seen](StartupPhase) { seen->push_back(delegate_->state()); };
    Delegate& d = start(env);
    ASSERT_TRUE(d.errorSincronizacion());
    packages->failing = false;
    d.necesitaSuscribir();
    ASSERT_TRUE(d.waitForStartup(std::chrono::seconds(120)));
    kit::AlertTestHook::processEvents();
    ASSERT_TRUE(d.shellShown());

    std::vector<bool> outcomes;  // failed, per run, as its end was seen
    for (const StartupState& s : *seen) {
        SCOPED_TRACE(static_cast<int>(s.phase));
        if (s.phase == StartupPhase::Controller) {
            EXPECT_FALSE(s.errorSincronizacion) << "the last run's failure seen as the next begins";
            EXPECT_FALSE(s.created);
        }
        if (s.phase == StartupPhase::Ended) outcomes.push_back(s.errorSincronizacion);
    }
    EXPECT_EQ(outcomes, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace startuptest
