// Two representatives' devices against one stand-in: registration, connection, subscription, synchronization of
// their own data, a change replayed with success and one refused on purpose, each settled with its callback.
#include "SyncFixture.h"

#include "SUP_MIRVOFRENTE_VENTAS_CUST.h"
#include "SUP_MIRVOLogRecordImpl.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "mobile/sync/SyncError.h"
#include "mobile/sync/WalCheckpointer.h"

#include <sqlite3.h>

#include <fstream>
#include <future>
#include <iterator>
#include <set>
#include <thread>

using namespace synctest;
namespace ConnectionStatus = mobile::sync::ConnectionStatus;
namespace SyncState = mobile::sync::SyncState;

namespace {
namespace FILE_LOCAL {

struct ListenerLog : sync::SyncStatusListener {
    void onGetSyncStatusChange(const sync::SyncStatusInfo& info) override {
        states.push_back(info.state);
        received += info.bytesReceived;
        sent += info.bytesSent;
        if (!info.currentMBO.empty()) mbos.insert(info.currentMBO);
    }
    std::vector<int> states;
    std::int64_t received = 0, sent = 0;
    std::set<std::string> mbos;
};

std::set<std::string> headKeys(Device& d) {
    mobile::DatabaseScope scope(d.mirvo);
    std::set<std::string> keys;
    for (const auto& h : SUP_MIRVOPDV_HEAD::findAll()) keys.insert(h->PDV_KEY());
    return keys;
}

class SyncClientTest : public ::testing::Test {
protected:
    testsupport::TempDir tmp;
    StandIn standIn{tmp / "server"};
};

TEST_F(SyncClientTest, TwoRepresentativesGetTheirOwnDataAndTheSharedValueLists) {
    Device a(standIn, tmp / "a", kRep01), b(standIn, tmp / "b", kRep02);
    for (Device* d : {&a, &b}) {
        d->enrol();
        EXPECT_TRUE(d->app->isRegistered());
        EXPECT_EQ(d->app->connectionStatus(), ConnectionStatus::kConnected);
        EXPECT_TRUE(d->handler->saw("login"));
        EXPECT_TRUE(d->handler->saw("subscribe"));
        EXPECT_EQ(d->appCallback->registrations,
                  (std::vector<int>{sync::RegistrationStatus::kRegistering, sync::RegistrationStatus::kRegistered}));
        // The settings came with the registration: "Custom4 - 5.0" starts the device's version check.
        EXPECT_NE(std::find(d->appCallback->settings.begin(), d->appCallback->settings.end(), "Custom4 - 5.0"),
                  d->appCallback->settings.end());
    }
    EXPECT_NE(a.app->deviceId(), b.app->deviceId());

    ListenerLog listener;
    a.client()->synchronize({}, &listener);
    b.client()->synchronize();

    const auto keysA = headKeys(a), keysB = headKeys(b);
    EXPECT_EQ(keysA.size(), 40u);
    EXPECT_EQ(keysB.size(), 40u);
    for (const auto& k : keysA) EXPECT_FALSE(keysB.count(k)) << k;
    EXPECT_TRUE(keysA.count(standIn.demo.firstKeyOfUser[0]));
    {
        mobile::DatabaseScope scope(b.mirvo);
        EXPECT_EQ(SUP_MIRVOFRENTE_VENTAS_CUST::findAll().size(), 5u);
    }

    // Every state in order, the rows' class named, bytes counted both ways.
    ASSERT_FALSE(listener.states.empty());
    EXPECT_EQ(listener.states.front(), SyncState::kStarting);
    EXPECT_EQ(listener.states.back(), SyncState::kDone);
    // Each group's exchange passes its states in order, from connecting to committing (table and data
    // alternate while rows of several classes come).
    std::vector<int> cycle;
    for (int st : listener.states) {
        if (st == SyncState::kConnecting) {
            EXPECT_TRUE(std::is_sorted(cycle.begin(), cycle.end()));
            cycle.clear();
        }
        if (st >= SyncState::kConnecting && st <= SyncState::kCommittingDownload)
            cycle.push_back(st == SyncState::kReceivingData ? SyncState::kReceivingTable : st);
    }
    EXPECT_EQ(cycle.back(), SyncState::kCommittingDownload);
    EXPECT_TRUE(listener.mbos.count("PDV_HEAD"));
    EXPECT_GT(listener.received, 10000);
    EXPECT_GT(listener.sent, 0);

    // The status callbacks bracket the synchronization with the package's groups in order.
    const auto events = a.handler->events();
    auto first = std::find_if(events.begin(), events.end(), [](const std::string& e) { return e.rfind("status1:", 0) == 0; });
    ASSERT_NE(first, events.end());
    EXPECT_EQ(first->rfind("status1:SyncGrpClosedActvtLoadCtrl,SyncGrpPdvDistrDW,", 0), 0u) << *first;
    EXPECT_EQ(events.back().rfind("status4:", 0), 0u);
    EXPECT_TRUE(a.handler->saw("import:SUP_MIRVOPDV_HEAD"));
    EXPECT_TRUE(a.client()->isSynchronized("SyncGrpPdvData"));
    EXPECT_TRUE(a.client()->getLastSynchronizationTime("SyncGrpPdvData").has_value());
    EXPECT_FALSE(a.client()->isSynchronized("unsubscribe"));

    // A second synchronization brings nothing new and changes nothing.
    a.handler->clear();
    a.client()->synchronize("SyncGrpPdvData");
    EXPECT_EQ(headKeys(a), keysA);
    EXPECT_FALSE(a.handler->saw("import"));
}

TEST_F(SyncClientTest, AChangeAndARefusedChangeAreSettledWithTheirCallbacks) {
    Device a(standIn, tmp / "a", kRep01);
    a.enrol();
    a.client()->synchronize();
    const std::string own = standIn.demo.firstKeyOfUser[0];
    std::string second;
    std::int64_t ownKey = 0, secondKey = 0;
    {
        mobile::DatabaseScope scope(a.mirvo);
        auto head = SUP_MIRVOPDV_HEAD::findByPrimaryKey(own);
        ASSERT_TRUE(head);
        ownKey = head->surrogateKey();
        head->setFRENTE_COD(std::string("RC"));
        head->PDV_HEAD_CHANGE_FRENTE();
        head->submitPending();
        for (const auto& h : SUP_MIRVOPDV_HEAD::findAll())
            if (h->PDV_KEY() != own) {
                second = h->PDV_KEY();
                secondKey = h->surrogateKey();
                h->setFRENTE_COD(std::string("RP"));
                h->PDV_HEAD_CHANGE_FRENTE();
                h->submitPending();
                break;
            }
    }
    const std::string message = "Error del sistema central: el PdV está bloqueado";
    standIn.backend->scriptFailure({"update", second, "PDV_HEAD", message, 500, 1});
    a.handler->clear();
    a.client()->synchronize("SyncGrpPdvData");

    EXPECT_TRUE(a.handler->saw("replaySuccess:PDV_HEAD:" + std::to_string(ownKey)));
    EXPECT_TRUE(a.handler->saw("replayFailure:PDV_HEAD:" + std::to_string(secondKey)));
    mobile::DatabaseScope scope(a.mirvo);
    auto head = SUP_MIRVOPDV_HEAD::findByPrimaryKey(own);
    EXPECT_FALSE(head->isPending());
    EXPECT_EQ(head->FRENTE_COD(), std::optional<std::string>("RC"));
    EXPECT_EQ(head->FRENTE_TXT(), "Reparto Compartido");  // as the back end completed it
    EXPECT_EQ(head->surrogateKey(), ownKey);              // the screens' objects stay valid
    // The refused change stays on the device, marked failed, with the back end's message.
    auto refused = SUP_MIRVOPDV_HEAD::findByPrimaryKey(second);
    EXPECT_TRUE(refused->isPending());
    EXPECT_NE(refused->replayFailure(), 0);
    auto logs = refused->getLogRecords();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]->message(), std::optional<std::string>(message));
    EXPECT_TRUE(a.mirvo->isReplayQueueEmpty());
    EXPECT_EQ(standIn.backend->findRow("MIRVO", "PDV_HEAD", {{"PDV_KEY", own}})->at("FRENTE_COD"), "RC");
}

TEST_F(SyncClientTest, RefusedCredentialsReachTheCallbacksAndTheStatus) {
    Device a(standIn, tmp / "a", {"rep01", "wrong", "code-01"});
    Device c(standIn, tmp / "c", {"rep01", "pw-01", "wrong-code"});
    struct Case {
        const char* what;
        std::function<void()> call;
        int code;
    };
    try {
        c.app->registerApplication(std::chrono::seconds(120));
        FAIL() << "a wrong activation code registered";
    } catch (const sync::SynchronizationError& e) {
        EXPECT_EQ(e.kind(), sync::SynchronizationError::Kind::RegistrationRefused);
        EXPECT_EQ(e.serverCode(), 580);
    }
    EXPECT_EQ(c.appCallback->statusList().back(), ConnectionStatus::kError);
    EXPECT_EQ(c.appCallback->codes.back(), 580);
    EXPECT_FALSE(c.app->isRegistered());

    a.app->registerApplication(std::chrono::seconds(120));
    EXPECT_THROW(a.app->startConnection(std::chrono::seconds(30)), sync::SynchronizationError);
    EXPECT_TRUE(a.handler->saw("loginFailure"));
    EXPECT_EQ(a.app->connectionStatus(), ConnectionStatus::kError);
    // A synchronization with those credentials fails the same way, reported with status 5.
    a.handler->clear();
    EXPECT_THROW(a.client()->synchronize("SyncGrpPdvData"), sync::SynchronizationError);
    EXPECT_TRUE(a.handler->saw("loginFailure"));
    EXPECT_EQ(a.handler->events().back(), "status5:SyncGrpPdvData");
}

TEST_F(SyncClientTest, ConnectionStatusesFollowStartAndStop) {
    Device a(standIn, tmp / "a", kRep01);
    a.app->registerApplication(std::chrono::seconds(120));
    a.app->startConnection(std::chrono::seconds(0));  // in the background
    for (int i = 0; i < 500 && a.app->connectionStatus() != ConnectionStatus::kConnected; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(a.app->connectionStatus(), ConnectionStatus::kConnected);
    a.app->stopConnection(std::chrono::seconds(120));
    EXPECT_EQ(a.app->connectionStatus(), ConnectionStatus::kDisconnected);
    const auto statuses = a.appCallback->statusList();
    const std::vector<int> tail(statuses.end() - 2, statuses.end());
    EXPECT_EQ(tail, (std::vector<int>{ConnectionStatus::kDisconnecting, ConnectionStatus::kDisconnected}));
    EXPECT_NE(std::find(statuses.begin(), statuses.end(), ConnectionStatus::kConnecting), statuses.end());
    {
        std::lock_guard lock(a.appCallback->mutex_);
        EXPECT_TRUE(a.appCallback->deviceStatuses.empty()) << "each change is told once, as a connection status";
    }
    // A synchronization logs in again by itself.
    a.client()->subscribe();
    EXPECT_EQ(a.app->connectionStatus(), ConnectionStatus::kConnected);
}

// A login by name and password becomes the profile's, and the last one that succeeded lets the same user in
// without the server; a refused one lets nobody in.
TEST_F(SyncClientTest, LoginToSyncAndOfflineLogin) {
    Device a(standIn, tmp / "a", kRep01);
    a.app->registerApplication(std::chrono::seconds(120));
    auto client = a.client();
    EXPECT_FALSE(client->offlineLogin(kRep01.user, {kRep01.password})) << "no login yet";
    EXPECT_THROW(client->loginToSync(kRep01.user, {"not-the-password"}), sync::SynchronizationError);
    EXPECT_FALSE(client->offlineLogin(kRep01.user, {"not-the-password"}));

    client->loginToSync("REP01", {kRep01.password});
    EXPECT_EQ(client->synchronizationProfile().userName(), "REP01");
    EXPECT_TRUE(client->offlineLogin(kRep01.user, {kRep01.password}));
    EXPECT_TRUE(client->offlineLogin("REP01", {kRep01.password}));
    EXPECT_FALSE(client->offlineLogin(kRep01.user, {"pw-02"}));
    EXPECT_FALSE(client->offlineLogin(kRep02.user, {kRep01.password}));
    // The verifier holds no password in clear.
    std::ifstream in(a.mirvo->path().string() + ".login");
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(kept.empty());
    EXPECT_EQ(kept.find(kRep01.password), std::string::npos);
}

// A synchronization begun in the background is listed until it ends, whether it succeeds or fails.
TEST_F(SyncClientTest, BackgroundSynchronizationsAreListedUntilTheyEnd) {
    Device a(standIn, tmp / "a", kRep01);
    a.enrol();
    auto client = a.client();
    std::promise<void> reached, release;
    auto released = release.get_future().share();
    std::atomic<bool> once{false};
    client->setStepHook([&](sync::SyncStep step) {
        if (step == sync::SyncStep::BeforeRequest && !once.exchange(true)) {
            reached.set_value();
            released.wait();
        }
    });
    EXPECT_TRUE(client->getBackgroundSyncRequests().empty());
    client->beginSynchronize("SyncGrpPdvData", std::nullopt, false, nullptr);
    reached.get_future().wait();
    const auto running = client->getBackgroundSyncRequests();
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(running[0].groups, std::vector<std::string>{"SyncGrpPdvData"});
    EXPECT_FALSE(running[0].serverInitiated);
    release.set_value();
    client->waitForBackgroundSynchronizations();
    EXPECT_TRUE(client->getBackgroundSyncRequests().empty());
    client->setStepHook(nullptr);

    // One that fails at once leaves the list as well.
    client->disableSync();
    client->beginSynchronize("SyncGrpPdvData", std::nullopt, false, nullptr);
    client->waitForBackgroundSynchronizations();
    EXPECT_TRUE(client->getBackgroundSyncRequests().empty());
    client->enableSync();
}

// The registration leaves the status connected: a caller waiting for a background start must not read that
// status as the start's answer before the login has been taken or refused.
TEST_F(SyncClientTest, ABackgroundStartIsUnderWayUntilItsLoginIsAnswered) {
    const struct {
        const char* name;
        const char* password;
        int status;
    } cases[] = {{"login taken", "pw-01", ConnectionStatus::kConnected}, {"login refused", "wrong", ConnectionStatus::kError}};
    int device = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Device a(standIn, tmp / ("start" + std::to_string(device++)), {"rep01", c.password, "code-01"});
        a.app->registerApplication(std::chrono::seconds(120));
        ASSERT_EQ(a.app->connectionStatus(), ConnectionStatus::kConnected);
        a.app->startConnection(std::chrono::seconds(0));
        EXPECT_TRUE(a.app->connectionStarting() || a.app->connectionStatus() == c.status);
        for (int i = 0; i < 3000 && a.app->connectionStarting(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_FALSE(a.app->connectionStarting());
        EXPECT_EQ(a.app->connectionStatus(), c.status);
        a.app->stopConnection(std::chrono::seconds(0));
    }
}

// Whoever waits for the status reads the settings of the answer that set it: a minimum version the server raised
// since the last start is there by the time the status says connected, at the registration and at a login.
TEST_F(SyncClientTest, AnAnswersSettingsAreThereWhenItsStatusIsTold) {
    struct SeesSettings : RecordingApplicationCallback {
        std::weak_ptr<sync::Application> app;
        std::vector<std::string> seen;  // the minimum version at each status "connected"
        void onConnectionStatusChanged(int status, int errorCode, const std::string& message) override {
            RecordingApplicationCallback::onConnectionStatusChanged(status, errorCode, message);
            auto a = app.lock();
            if (status != ConnectionStatus::kConnected || !a) return;
            const std::string minimum = a->applicationSetting("custom4").value_or("none");
            std::lock_guard lock(mutex_);
            seen.push_back(minimum);
        }
    };
    Device a(standIn, tmp / "a", kRep01);
    auto callback = std::make_shared<SeesSettings>();
    callback->app = a.app;
    a.app->setApplicationCallback(callback);

    standIn.backend->setSetting("custom4", "6.1");
    a.app->registerApplication(std::chrono::seconds(120));
    standIn.backend->setSetting("custom4", "7.2");
    a.app->startConnection(std::chrono::seconds(0));  // in the background, as the start-up waits for it
    for (int i = 0; i < 3000 && (a.app->connectionStarting() || a.app->connectionStatus() != ConnectionStatus::kConnected); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(a.app->connectionStatus(), ConnectionStatus::kConnected);
    EXPECT_EQ(a.app->applicationSetting("custom4").value_or("none"), "7.2");
    std::lock_guard lock(callback->mutex_);
    EXPECT_EQ(callback->seen, (std::vector<std::string>{"6.1", "7.2"}));
}

TEST_F(SyncClientTest, CallersThatNeedASessionTogetherShareOneLogin) {
    // The connection started in the background and the three packages subscribing at once: each password check
    // costs the server a slot, so one login serves them all, whichever comes first.
    Device a(standIn, tmp / "a", kRep01);
    a.app->registerApplication(std::chrono::seconds(120));
    a.app->startConnection(std::chrono::seconds(0));
    std::vector<std::thread> subscribers;
    for (const auto* db : {&a.mirvo, &a.cmkt, &a.joq}) subscribers.emplace_back([&a, db] { a.client(*db)->subscribe(); });
    for (auto& t : subscribers) t.join();
    a.app->stopConnection(std::chrono::seconds(0));  // the background connection has ended too
    EXPECT_EQ(a.handler->count("subscribe"), 3u);
    EXPECT_EQ(a.handler->count("login"), 1u);
}

TEST_F(SyncClientTest, CallbacksUnderThePackageLockDoNotBlockReadersOnOtherThreads) {
    // A handler that hands its work to another thread and waits for it: the other thread reads the package
    // while the client holds the write lock, which readers never take.
    struct ReadingHandler : RecordingHandler {
        std::weak_ptr<mobile::Database> db;  // the database holds this handler
        std::atomic<int> rowsSeen{-1};
        void onReplaySuccess(const std::shared_ptr<mobile::LocalEntity>& e) override {
            RecordingHandler::onReplaySuccess(e);
            std::thread reader([this] {
                mobile::DatabaseScope scope(db.lock());
                rowsSeen = static_cast<int>(SUP_MIRVOPDV_HEAD::findAll().size());
            });
            reader.join();
        }
    };
    Device a(standIn, tmp / "a", kRep01);
    auto handler = std::make_shared<ReadingHandler>();
    handler->db = a.mirvo;
    a.mirvo->registerCallbackHandler(handler);
    a.enrol();
    a.client()->synchronize("SyncGrpPdvData");
    {
        mobile::DatabaseScope scope(a.mirvo);
        auto head = SUP_MIRVOPDV_HEAD::findAll().front();
        head->setFRENTE_COD(std::string("FC"));
        head->PDV_HEAD_CHANGE_FRENTE();
        head->submitPending();
    }
    a.client()->synchronize("SyncGrpPdvData");
    EXPECT_EQ(handler->rowsSeen.load(), 40);
}

TEST_F(SyncClientTest, AsynchronousReplayAndABackgroundSynchronization) {
    Device a(standIn, tmp / "a", kRep01);
    a.enrol();
    a.client()->synchronize("SyncGrpPdvData");
    a.client()->synchronizationProfile().setAsyncReplay(true);
    std::int64_t key = 0;
    {
        mobile::DatabaseScope scope(a.mirvo);
        auto head = SUP_MIRVOPDV_HEAD::findAll().front();
        key = head->surrogateKey();
        head->setFRENTE_COD(std::string("FC"));
        head->PDV_HEAD_CHANGE_FRENTE();
        head->submitPending();
    }
    // With asynchronous replay a batch record goes up with the waiting object records.
    std::vector<std::string> operations;
    a.client()->setStepHook([&](sync::SyncStep s) {
        if (s != sync::SyncStep::BeforeRequest) return;
        auto q = a.mirvo->reader().prepare("SELECT \"f\", \"c\" FROM mirvo_1_0_operationreplay ORDER BY \"b\"");
        while (q.step()) operations.push_back(q.text(0) + "@" + q.text(1));
    });
    auto listener = std::make_shared<ListenerLog>();
    a.handler->clear();
    a.client()->beginSynchronize("SyncGrpPdvData", std::string("SincronizacionTareas"), false, listener);
    a.client()->waitForBackgroundSynchronizations();
    EXPECT_EQ(operations, (std::vector<std::string>{"update@MIRVO.PDV_HEAD_rs", "batchNotify@MIRVODB"}));
    EXPECT_TRUE(a.handler->saw("replaySuccess:PDV_HEAD:" + std::to_string(key)));
    EXPECT_EQ(a.handler->events().back(), "status4:SyncGrpPdvData");
    EXPECT_EQ(a.handler->lastUserContext, std::optional<std::string>("SincronizacionTareas"));
    EXPECT_NE(a.handler->callbackThread, std::this_thread::get_id());  // the client's own thread
    EXPECT_EQ(listener->states.back(), SyncState::kDone);
    EXPECT_TRUE(a.mirvo->isReplayQueueEmpty());  // the completed batch record went too
}

TEST_F(SyncClientTest, LogRecordsTravelAndUnsubscribingStartsTheDataAfresh) {
    Device a(standIn, tmp / "a", kRep01);
    a.enrol();
    a.client()->synchronize("SyncGrpPdvData");
    {
        // The package's own log records go up with the replay queue once submitted.
        mobile::DatabaseScope scope(a.mirvo);
        a.mirvo->getLogger().error("Fallo de prueba del dispositivo");
        SUP_MIRVOMIRVODB::submitLogRecords();
    }
    a.client()->synchronize("system");
    const auto logs = standIn.backend->deviceLogs(a.app->deviceId());
    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(logs.back().message, "Fallo de prueba del dispositivo");
    EXPECT_TRUE(a.mirvo->isReplayQueueEmpty());

    a.client()->unsubscribe();
    EXPECT_FALSE(a.client()->isSubscribed());
    EXPECT_FALSE(a.client()->isSynchronized("SyncGrpPdvData"));
    try {
        a.client()->synchronize("SyncGrpPdvData");
        FAIL() << "an unsubscribed package synchronized";
    } catch (const sync::SynchronizationError& e) {
        EXPECT_EQ(e.serverCode(), 409);
    }
    a.client()->subscribe();
    a.client()->synchronize("SyncGrpPdvData");  // the whole group again, over what the device holds
    EXPECT_EQ(headKeys(a).size(), 40u);
}

int autoCheckpointPages(mobile::Database& db) {
    std::lock_guard lock(db.dblock());
    auto s = db.writer().prepare("PRAGMA wal_autocheckpoint");
    return s.step() ? static_cast<int>(s.int64(0)) : -1;
}

// Rows of a table in the database file alone, as a copy without its log reads them.
std::int64_t rowsInFileAlone(const std::filesystem::path& file, const std::filesystem::path& copy, const std::string& table) {
    std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
    sqlite3* db = nullptr;
    std::int64_t rows = -1;
    if (sqlite3_open_v2(copy.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, ("SELECT COUNT(*) FROM \"" + table + "\"").c_str(), -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            rows = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return rows;
}

// A group's commit leaves copying the log into the file to the checkpointer: no commit of the synchronization
// checkpoints on the applying thread, the writer's automatic checkpoints are back once it ends, and the file
// alone then holds what was downloaded.
TEST_F(SyncClientTest, TheLogOfASynchronizationIsCopiedIntoTheFileBesideIt) {
    Device a(standIn, tmp / "a", kRep01);
    a.enrol();
    const int before = autoCheckpointPages(*a.mirvo);
    ASSERT_GT(before, 0);
    std::vector<int> atCommits;
    a.client()->setStepHook([&](sync::SyncStep step) {
        if (step == sync::SyncStep::Committed) atCommits.push_back(autoCheckpointPages(*a.mirvo));
    });
    a.client()->synchronize("SyncGrpPdvData");
    a.client()->setStepHook(nullptr);
    ASSERT_FALSE(atCommits.empty());
    EXPECT_EQ(atCommits, std::vector<int>(atCommits.size(), 0));
    EXPECT_EQ(autoCheckpointPages(*a.mirvo), before);

    sync::WalCheckpointer::shared().drain();
    const std::string table = SUP_MIRVOPDV_HEAD::metaData().table();
    const std::int64_t held = a.count("SELECT COUNT(*) FROM \"" + table + "\"");
    ASSERT_GT(held, 0);
    EXPECT_EQ(rowsInFileAlone(a.mirvo->path(), tmp / "copy.udb", table), held);
}

}  // namespace FILE_LOCAL
}  // namespace
