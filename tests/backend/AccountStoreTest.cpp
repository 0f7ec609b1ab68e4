// Users, devices and sessions live in a store of their own: a folder an earlier version wrote (accounts in the
// data store) keeps its sessions and devices, and a log-in or a registration never waits for the data's writer.
#include "BackendFixture.h"
#include "DeviceStoreFiles.h"

#include "backend/DownloadStream.h"
#include "backend/Sqlite.h"

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace backendtest;

namespace {
namespace FILE_LOCAL {

// The accounts as the earlier layout kept them, in the data store, and the device rows of that layout.
const char* const kEarlierAccounts = R"SQL(
DROP TABLE device_rows;
DROP TABLE device_numbers;
CREATE TABLE device_rows (device_id TEXT NOT NULL, tid INTEGER NOT NULL, rowkey TEXT NOT NULL, ver INTEGER NOT NULL,
                          PRIMARY KEY (device_id, tid, rowkey)) WITHOUT ROWID;
CREATE TABLE users (user_id TEXT PRIMARY KEY, password_hash TEXT NOT NULL, activation_hash TEXT NOT NULL);
CREATE TABLE devices (device_id TEXT PRIMARY KEY, user_id TEXT NOT NULL, app_id TEXT NOT NULL,
                      name TEXT NOT NULL, created_at TEXT NOT NULL, proven INTEGER NOT NULL DEFAULT 0);
CREATE TABLE sessions (token_hash TEXT PRIMARY KEY, device_id TEXT NOT NULL, user_id TEXT NOT NULL,
                       expires_at INTEGER NOT NULL);
INSERT INTO users SELECT user_id, password_hash, activation_hash FROM accounts.users;
INSERT INTO devices SELECT device_id, user_id, app_id, name, created_at, proven FROM accounts.devices;
INSERT INTO sessions SELECT token_hash, device_id, user_id, expires_at FROM accounts.sessions;
PRAGMA user_version = 5;
)SQL";

// Turns a closed folder into the one the earlier version wrote: the accounts back in the data store, no store of
// their own.
void rewriteAsEarlierLayout(const std::filesystem::path& dir) {
    putDeviceStateBackInTheDataStore(dir);
    {
        backend::Database store(dir / "backend.sqlite");
        store.prepare("ATTACH DATABASE ? AS accounts").bind(1, (dir / "accounts.sqlite").string()).run();
        store.exec(kEarlierAccounts);
        store.exec("DETACH DATABASE accounts");
    }
    for (const char* name : {"accounts.sqlite", "accounts.sqlite-wal", "accounts.sqlite-shm"})
        std::filesystem::remove(dir / name);
}

bool hasTable(const std::filesystem::path& file, const char* table) {
    backend::Database store(file);
    auto stmt = store.prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    stmt.bind(1, table);
    return stmt.step();
}

// The id of a device the user registers with the activation code.
std::string registeredDevice(backend::Backend& server, const std::string& user, const std::string& code) {
    wire::RegisterRequest reg;
    reg.user = user;
    reg.activationCode.value = code;
    return server.registerDevice(reg).deviceId;
}

wire::LoginRequest loginOf(const std::string& deviceId, const std::string& user, const std::string& password) {
    wire::LoginRequest login;
    login.deviceId = deviceId;
    login.user = user;
    login.password.value = password;
    return login;
}

TEST(AccountStore, AFolderOfTheEarlierLayoutKeepsItsUsersDevicesAndSessions) {
    testsupport::TempDir tmp;
    const auto dir = tmp.path() / "server";
    std::string token, otherToken, deviceId, otherDevice;
    {
        backend::Backend server(testsupport::testBackendConfig(dir));
        server.addUser("rep01", "pw-01", "code-01");
        server.addUser("rep02", "pw-02", "code-02");
        deviceId = registeredDevice(server, "rep01", "code-01");
        token = server.login(loginOf(deviceId, "rep01", "pw-01")).token.value;
        otherDevice = registeredDevice(server, "rep02", "code-02");
        otherToken = server.login(loginOf(otherDevice, "rep02", "pw-02")).token.value;
        server.logout(otherDevice, otherToken);
    }
    rewriteAsEarlierLayout(dir);
    ASSERT_TRUE(hasTable(dir / "backend.sqlite", "sessions"));

    backend::Backend server(testsupport::testBackendConfig(dir));
    EXPECT_EQ(server.authenticateToken(deviceId, token).user, "REP01");
    // What made a session invalid still does: ended, or shown on another device.
    EXPECT_THROW(server.authenticateToken(otherDevice, otherToken), backend::ApiError);
    EXPECT_THROW(server.authenticateToken(otherDevice, token), backend::ApiError);
    // The password hashes came along, and with them the device's proof of its user.
    EXPECT_EQ(server.authenticatePassword(deviceId, "rep01", "pw-01").user, "REP01");
    EXPECT_THROW(server.authenticatePassword(deviceId, "rep01", "wrong"), backend::ApiError);
    auto device = server.accounts().device(deviceId);
    ASSERT_TRUE(device);
    EXPECT_TRUE(device->proven);

    // The accounts left the data store, and their own is its owner's only.
    EXPECT_FALSE(hasTable(dir / "backend.sqlite", "sessions"));
    EXPECT_FALSE(hasTable(dir / "backend.sqlite", "users"));
    struct stat st {};
    ASSERT_EQ(::stat((dir / "accounts.sqlite").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Started again after the accounts were carried over, the folder opens as it is: nothing is carried twice, and
// nothing that changed since is undone.
TEST(AccountStore, AStartAfterTheMoveKeepsWhatChangedSince) {
    testsupport::TempDir tmp;
    const auto dir = tmp.path() / "server";
    std::string deviceId, token;
    {
        backend::Backend server(testsupport::testBackendConfig(dir));
        server.addUser("rep01", "pw-01", "code-01");
        deviceId = registeredDevice(server, "rep01", "code-01");
        token = server.login(loginOf(deviceId, "rep01", "pw-01")).token.value;
    }
    rewriteAsEarlierLayout(dir);
    {
        backend::Backend server(testsupport::testBackendConfig(dir));
        server.logout(deviceId, token);
    }
    backend::Backend server(testsupport::testBackendConfig(dir));
    EXPECT_THROW(server.authenticateToken(deviceId, token), backend::ApiError);
    EXPECT_EQ(server.authenticatePassword(deviceId, "rep01", "pw-01").user, "REP01");
}

// A replay whose handler keeps the data's writer until it is told, or until a broken build makes that wait
// pointless: the log-ins meanwhile are the test.
struct HeldWriter {
    std::mutex mutex;
    std::condition_variable changed;
    bool holding = false;
    bool loggedIn = false;
    bool loggedInWhileHeld = false;

    void hold() {
        std::unique_lock lock(mutex);
        holding = true;
        changed.notify_all();
        // The bound only ends a run in which the log-in waits for this writer.
        changed.wait_for(lock, std::chrono::seconds(20), [&] { return loggedIn; });
        loggedInWhileHeld = loggedIn;
    }
    void waitUntilHeld() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return holding; });
    }
    void loginDone() {
        std::lock_guard lock(mutex);
        loggedIn = true;
        changed.notify_all();
    }
};

TEST(AccountStore, AStoreOfTheLayoutBeforeKeepsItsAccountsAndTheNetworksProvenFromThen) {
    testsupport::TempDir tmp;
    const auto file = tmp.path() / "accounts.sqlite";
    {
        backend::AccountStore store(file, nullptr);
        store.putUser("REP01", {"pw-hash", "code-hash"});
        store.addDevice("D1", "REP01", "app", "tablet", "2026-01-01 09:00:00");
    }
    {
        // As the layout before left it: no networks.
        backend::Database db(file);
        db.exec("DROP TABLE user_networks; PRAGMA user_version = 3;");
    }
    backend::AccountStore store(file, nullptr);
    ASSERT_TRUE(store.user("REP01").has_value());
    EXPECT_EQ(store.user("REP01")->passwordHash, "pw-hash");
    EXPECT_EQ(store.device("D1")->user, "REP01");
    // The most lately proven stay, a network proven again among them.
    store.proveNetwork("REP01", "127.0.1.0/24", "2026-01-01 09:00:00", 2);
    store.proveNetwork("REP01", "127.0.2.0/24", "2026-01-01 09:00:01", 2);
    store.proveNetwork("REP01", "127.0.1.0/24", "2026-01-01 09:00:02", 2);
    store.proveNetwork("REP01", "127.0.3.0/24", "2026-01-01 09:00:03", 2);
    EXPECT_EQ(store.provenNetworks("REP01"), (std::vector<std::string>{"127.0.1.0/24", "127.0.3.0/24"}));
    EXPECT_TRUE(store.provenNetworks("REP02").empty());
}

// The log-ins' commits leave the copying of the store's log back to a thread of its own, as the data store's do.
TEST(AccountStore, ItsLogIsCopiedBackBesideTheLogIns) {
    testsupport::TempDir tmp;
    backend::AccountStore store(tmp.path() / "accounts.sqlite", nullptr);
    store.putUser("REP01", {"pw-hash", "code-hash"});
    store.addDevice("D1", "REP01", "app", "tablet", "2026-01-01 09:00:00");
    // Each session a few pages of the log: well past the point at which a checkpoint is asked for.
    for (int i = 0; i < 3000 && store.checkpoints() == 0; ++i) {
        store.openSession("digest-" + std::to_string(i), "D1", "REP01", 4102444800, "2026-01-01 09:00:00", 4);
        if (i > 1000) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_GT(store.checkpoints(), 0);
}

TEST(AccountStore, LogInsAndRegistrationsGoOnWhileALongWriteHoldsTheDataWriter) {
    Server server(false);
    server.loadTestData();
    HeldWriter held;
    server.backend->registerOperation("MIRVO", "PDV_HEAD", "PDV_HEAD_CLOSE", [&](backend::ReplayContext&) { held.hold(); });
    const backend::Caller writer = testsupport::connectDevice(*server.backend, "rep01", "pw-01", "code-01", "MIRVO");
    std::thread longWrite([&] {
        wire::SyncRequest r;
        r.package = "MIRVO";
        r.groups = {"SyncGrpPdvData"};
        r.replay = {record(1, "PDV_HEAD", "PDV_HEAD_CLOSE", {{"PDV_KEY", "A1"}})};
        server.backend->synchronize(writer, r);
    });
    held.waitUntilHeld();

    const std::string deviceId = registeredDevice(*server.backend, "rep02", "code-02");
    const std::string token = server.backend->login(loginOf(deviceId, "rep02", "pw-02")).token.value;
    const std::string user = server.backend->authenticateToken(deviceId, token).user;
    server.backend->logout(deviceId, token);
    held.loginDone();
    longWrite.join();

    EXPECT_TRUE(held.loggedInWhileHeld);
    EXPECT_EQ(user, "REP02");
    EXPECT_THROW(server.backend->authenticateToken(deviceId, token), backend::ApiError);
}

}  // namespace FILE_LOCAL
}  // namespace
