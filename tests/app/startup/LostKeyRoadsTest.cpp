// A device whose keys are gone (its key folder lost), or whose vault holds other keys than its databases', with a
// change waiting in the main database's log as a kill leaves it: what the start sets aside is whole, nothing is
// touched before the user agrees, and a start cut short at any step of the registration again or of a package's
// first download is carried to the shell with every package whole by the next one.
#include "DeviceDataFiles.h"
#include "SUP_CMKTCMKTDB.h"
#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPDV_HEAD_LDCTRL.h"
#include "StartupTestSupport.h"
#include "app/startup/StartupTexts.h"
#include "app/startup/VaultPassword.h"
#include "app/sync/DatabaseSyncPackages.h"
#include "mobile/db/Connection.h"
#include "mobile/db/DatabaseKeys.h"
#include "mobile/sync/PackageClient.h"
#include "mobile/sync/WalCheckpointer.h"
#include "mobile/vault/DataVault.h"

#include <csignal>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace startuptest {
namespace {

namespace fs = std::filesystem;
using Delegate = TERVALON_RODEDEAppDelegate;

// How the device lost the keys of its data.
enum class Road {
    LostKeyFolder,    // the same user starts again
    LostKeysAtAWipe,  // another user signs in: the start asks before the data goes
    WrongKeys,        // the vault was made anew: it opens, none of its keys opens the databases
};
const char* name(Road road) {
    switch (road) {
        case Road::LostKeyFolder:
            return "key folder lost";
        case Road::LostKeysAtAWipe:
            return "key folder lost at another user's start";
        case Road::WrongKeys:
            return "vault made anew";
    }
    return "";
}

class LostKeyRoads : public StartupTest {
protected:
    // rep01's device after its first start, with a request waiting that only the main database's log holds: the
    // process that made it was killed before the log was copied into the database.
    void deviceWithAChangeInItsLog() {
        start();
        ASSERT_TRUE(delegate_->shellShown());
        table_ = "\"" + SUP_MIRVOPDV_HEAD_LDCTRL::metaData().table() + "\"";
        mirvo_ = SUP_MIRVOMIRVODB::instance()->path();
        quit();
        ASSERT_TRUE(killedInChild("LostKeyRoads.ChildMakesARequestAndIsKilled", 0, "", standIn_->demo.firstUnassignedKey));
        auto vault = mobile::DataVault::getVault("MirvodaMessagingVault");
        vault->unlock(VaultPassword::obtain(), VaultPassword::kSalt);
        const auto key = mobile::DatabaseKeys(vault, SUP_MIRVOMIRVODB::instance()->package().identity().databaseName).current();
        ASSERT_TRUE(key);
        mirvoKey_ = *key;
        ASSERT_TRUE(fs::exists(mirvo_.string() + "-wal"));
        requests_ = requestsIn(mirvo_, true);
        // Without its log the file lacks the request: a copy without the log loses it.
        ASSERT_EQ(requestsIn(mirvo_, false), requests_ - 1);
    }

    void loseKeys(Road road) {
        if (road == Road::WrongKeys) {
            mobile::DataVault::deleteVault("MirvodaMessagingVault");
            mobile::DataVault::createVault("MirvodaMessagingVault", VaultPassword::obtain(), VaultPassword::kSalt, {},
                                           mobile::DataVault::KdfLimits::minimal());
            return;
        }
        fs::remove_all(keyFolder());
        defaults_ = foundation::UserDefaults::inFolder(folder());
        foundation::UserDefaults::setStandard(defaults_);
        // What the alert asks of the user: the secret settings typed again.
        const synctest::Rep& user = road == Road::LostKeysAtAWipe ? synctest::kRep02 : synctest::kRep01;
        setSetting(QStringLiteral("supusername"), QString::fromLatin1(user.user));
        setSetting(QStringLiteral("ldap_user"), QString::fromLatin1(user.user));
        setSetting(QStringLiteral("ldap_pass"), QString::fromLatin1(user.password));
        setSetting(QStringLiteral("activationcode"), QString::fromLatin1(user.code));
    }

    // The requests a copy of the main database holds, read with the key the device had, on a copy of its own (the
    // copy's log is left as it is).
    std::int64_t requestsIn(const fs::path& copy, bool withLog) {
        const fs::path scratch = root_ / "scratch";
        fs::remove_all(scratch);
        fs::create_directories(scratch);
        fs::copy_file(copy, scratch / "copy.udb");
        if (withLog && fs::exists(copy.string() + "-wal")) fs::copy_file(copy.string() + "-wal", scratch / "copy.udb-wal");
        mobile::Connection c(scratch / "copy.udb", mobile::Connection::Mode::Reader, false, 0, mirvoKey_);
        auto s = c.prepare("SELECT COUNT(*) FROM " + table_);
        return s.step() ? s.int64(0) : -1;
    }

    // The main database set aside once, with the request it held.
    void expectSetAsideWhole() {
        const fs::path copy = mirvo_.string() + ".unreadable-1";
        ASSERT_TRUE(fs::exists(copy));
        EXPECT_FALSE(fs::exists(mirvo_.string() + ".unreadable-2"));
        EXPECT_EQ(requestsIn(copy, true), requests_) << "the request went with the log";
    }

    // The shell, with each package holding its first download whole.
    void expectEveryPackageWhole(Delegate& d) {
        EXPECT_TRUE(d.shellShown());
        EXPECT_FALSE(d.errorSincronizacion());
        EXPECT_EQ(terminated_.load(), -1);
        EXPECT_GT(count("SELECT COUNT(*) FROM mirvo_1_0_pdv_head"), 0);
        for (PackageDatabase p : kPackageDatabases) {
            const auto client = mobile::sync::PackageClient::of(DatabaseSyncPackages::database(p));
            for (const std::string& group : client->dataGroups())
                EXPECT_TRUE(client->isSynchronized(group)) << DatabaseSyncPackages::database(p)->path() << " " << group;
        }
    }

    // Where a child is killed: as the run enters a phase of the registration again, or at a step of a package's first
    // download ("MIRVO:4": the first time MIRVO's synchronization reaches step 4).
    static std::vector<std::string> killPoints() {
        std::vector<std::string> points;
        for (StartupPhase p :
             {StartupPhase::Messaging, StartupPhase::Application, StartupPhase::Databases, StartupPhase::Profiles,
              StartupPhase::Connection, StartupPhase::Subscription, StartupPhase::InitialSynchronization})
            points.push_back(std::to_string(static_cast<int>(p)));
        for (const char* package : {"MIRVO", "CMKT", "JOQ00"})
            for (mobile::sync::SyncStep step : {mobile::sync::SyncStep::HeaderApplied, mobile::sync::SyncStep::Committed})
                points.push_back(std::string(package) + ":" + std::to_string(static_cast<int>(step)));
        return points;
    }

    // Each kill point in turn on the device as the road leaves it: the child takes the road and is killed there, and
    // the start after it ends in the shell with every package whole and the data set aside whole.
    void killedAtEveryStep(Road road) {
        deviceWithAChangeInItsLog();
        if (HasFatalFailure()) return;
        loseKeys(road);
        const fs::path kept = root_ / "lost";
        ASSERT_TRUE(defaults_->synchronize());
        fs::create_directories(kept / "keys");
        if (fs::exists(keyFolder())) fs::copy(keyFolder(), kept / "keys", fs::copy_options::recursive);
        fs::copy(device_, kept / "device", fs::copy_options::recursive);
        for (const std::string& point : killPoints()) {
            SCOPED_TRACE(std::string(name(road)) + ", killed at " + point);
            restoreDevice(kept);
            resetDatabases();
            ASSERT_TRUE(killedInChild("LostKeyRoads.ChildTakesTheRoadAndIsKilled", static_cast<std::size_t>(road), point, {}));
            kit::AlertTestHook::reset();
            Delegate& d = start();
            expectEveryPackageWhole(d);
            expectSetAsideWhole();
            quit();
            if (HasFatalFailure()) return;
        }
    }

    std::string table_;
    std::int64_t requests_ = 0;
    std::string mirvoKey_;
    fs::path mirvo_;
};

// Another user signs in and the keys are gone: until the user agrees, no file of the data, its logs or its secrets
// changes, and "No" changes none; once agreed the main database goes aside with its log, the request in it.
TEST_F(LostKeyRoads, NothingIsTouchedUntilTheUserAgreesAndWhatGoesAsideIsWhole) {
    deviceWithAChangeInItsLog();
    loseKeys(Road::LostKeysAtAWipe);
    const auto before = dataFiles(device_);
    ASSERT_TRUE(before.count(mirvo_.filename().string() + "-wal"));

    Delegate& asked = start();
    EXPECT_FALSE(asked.shellShown());
    ASSERT_TRUE(alertShown(StartupTexts::kClavesPerdidasApartar));
    EXPECT_EQ(differences(before, dataFiles(device_)), std::vector<std::string>{}) << "before the answer";
    tapQuestion(StartupTexts::kNo);
    EXPECT_EQ(terminated_.load(), EXIT_FAILURE);
    quit();
    EXPECT_EQ(differences(before, dataFiles(device_)), std::vector<std::string>{}) << "after \"No\"";

    terminated_ = -1;
    kit::AlertTestHook::reset();
    Delegate& d = start();
    tapQuestion(StartupTexts::kSi);
    EXPECT_TRUE(d.waitForStartup(std::chrono::seconds(120)));
    for (int i = 0; i < 10; ++i) kit::AlertTestHook::processEvents();
    EXPECT_TRUE(d.shellShown());
    expectSetAsideWhole();
    // The vault and its password's store go aside beside the data whose keys they hold.
    EXPECT_TRUE(fs::exists(device_ / "vault" / "MirvodaMessagingVault.vault.unreadable-1"));
    EXPECT_TRUE(fs::exists(device_ / "vault-key" / "secrets.store.unreadable-1"));
}

// A piece that cannot be moved aside stops the start and says so; nothing has gone.
TEST_F(LostKeyRoads, ASetAsideThatFailsStopsTheStartAndIsTold) {
    deviceWithAChangeInItsLog();
    loseKeys(Road::LostKeyFolder);
    // The place of the copy is taken by a folder that is not empty: the log moves, the main database cannot follow.
    fs::create_directories(mirvo_.string() + ".unreadable-1/taken");
    Delegate& d = start();
    EXPECT_FALSE(d.shellShown());
    EXPECT_TRUE(alertShown(StartupTexts::kApartarError)) << alerts().join("\n").toStdString();
    EXPECT_TRUE(fs::exists(mirvo_));
    EXPECT_TRUE(fs::exists(mirvo_.string() + "-wal")) << "the log was left apart from its database";
    EXPECT_FALSE(fs::exists(mirvo_.string() + ".unreadable-1-wal"));
    EXPECT_EQ(requestsIn(mirvo_, true), requests_);
}

// The child of the device's first steps: the user asks for a point of sale outside the list, and the process dies.
TEST_F(LostKeyRoads, ChildMakesARequestAndIsKilled) {
    const auto orders = childOrders();
    if (!orders) GTEST_SKIP() << "run by the tests of the lost keys";
    // The first download's log copy runs beside the shell: waited for, so that it cannot take the request into the
    // file before the kill.
    actAndDie([] { mobile::sync::WalCheckpointer::shared().drain(); },
              [pointOfSale = orders->id] {
                  auto request = SUP_MIRVOPDV_HEAD_LDCTRL::getInstance();
                  request->setUSERID("REP01");
                  request->setPDV_NUMBER(pointOfSale);
                  request->create();
                  std::raise(SIGKILL);
              });
}

// The child of the kill tables: takes the road its orders name (agreeing to set the data aside where it is asked)
// and dies where they say, in the run that follows the answer.
TEST_F(LostKeyRoads, ChildTakesTheRoadAndIsKilled) {
    const auto orders = childOrders();
    if (!orders) GTEST_SKIP() << "run by the kill tables of the lost keys";
    const auto road = static_cast<Road>(orders->scenario);
    const std::string at = orders->at;
    auto env = environment();
    auto runs = std::make_shared<std::atomic<int>>(0);
    const int armedRun = road == Road::LostKeysAtAWipe ? 2 : 1;
    env.phaseEntered = [at, runs, armedRun](StartupPhase p) {
        if (p == StartupPhase::Reset) ++*runs;
        if (*runs != armedRun) return;
        if (std::to_string(static_cast<int>(p)) == at) std::raise(SIGKILL);
        const auto colon = at.find(':');
        if (p != StartupPhase::InitialSynchronization || colon == std::string::npos) return;
        const std::string package = at.substr(0, colon);
        const auto step = static_cast<mobile::sync::SyncStep>(std::stoi(at.substr(colon + 1)));
        for (PackageDatabase db : kPackageDatabases) {
            const auto database = DatabaseSyncPackages::database(db);
            if (database->package().identity().package != package) continue;
            mobile::sync::PackageClient::of(database)->setStepHook([step](mobile::sync::SyncStep s) {
                if (s == step) std::raise(SIGKILL);
            });
        }
    };
    start(std::move(env));
    if (road == Road::LostKeysAtAWipe) {
        tapQuestion(StartupTexts::kSi);
        delegate_->waitForStartup(std::chrono::seconds(120));
    }
    std::_Exit(5);  // the point was never reached
}

TEST_F(LostKeyRoads, ALostKeyFolderCutShortAtAnyStepEndsWithEveryPackageWhole) { killedAtEveryStep(Road::LostKeyFolder); }

TEST_F(LostKeyRoads, ALostKeyFolderAtAWipeCutShortAtAnyStepEndsWithEveryPackageWhole) {
    killedAtEveryStep(Road::LostKeysAtAWipe);
}

TEST_F(LostKeyRoads, WrongKeysCutShortAtAnyStepEndWithEveryPackageWhole) { killedAtEveryStep(Road::WrongKeys); }

}  // namespace
}  // namespace startuptest
