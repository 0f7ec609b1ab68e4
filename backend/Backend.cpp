#include "backend/Backend.h"

#include "backend/DownloadStream.h"
#include "backend/Membership.h"
#include "backend/PasswordHasher.h"
#include "backend/ServerTime.h"
#include "backend/TableStore.h"
#include "backend/WriteScope.h"
#include "mobile/log/Logger.h"

#include <sodium.h>

#include <algorithm>
#include <cctype>

namespace backend {

using nlohmann::json;
namespace wire = mobile::wire;

namespace backend_detail {

std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

std::string randomHex(std::size_t bytes) {
    std::vector<unsigned char> buf(bytes);
    randombytes_buf(buf.data(), buf.size());
    std::string hex(bytes * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), buf.data(), buf.size());
    hex.pop_back();
    return hex;
}

// Session tokens are stored only as digests: a copy of the store gives no usable token.
std::string digestHex(const std::string& text) {
    unsigned char out[32];
    crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(text.data()), text.size(), nullptr, 0);
    std::string hex(sizeof out * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), out, sizeof out);
    hex.pop_back();
    return hex;
}

constexpr int kSchemaVersion = 9;

const char* const kSchema = R"SQL(
CREATE TABLE users (user_id TEXT PRIMARY KEY, password_hash TEXT NOT NULL, activation_hash TEXT NOT NULL);
CREATE TABLE devices (device_id TEXT PRIMARY KEY, user_id TEXT NOT NULL, app_id TEXT NOT NULL,
                      name TEXT NOT NULL, created_at TEXT NOT NULL);
CREATE TABLE sessions (token_hash TEXT PRIMARY KEY, device_id TEXT NOT NULL, user_id TEXT NOT NULL,
                       expires_at INTEGER NOT NULL);
CREATE TABLE subscriptions (device_id TEXT NOT NULL, package TEXT NOT NULL, remote_id TEXT NOT NULL,
                            PRIMARY KEY (device_id, package));
CREATE TABLE settings (name TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL);
CREATE TABLE layouts (tid INTEGER PRIMARY KEY, package TEXT NOT NULL, entity TEXT NOT NULL, definition TEXT NOT NULL,
                      UNIQUE (package, entity));
CREATE TABLE replay_done (device_id TEXT NOT NULL, package TEXT NOT NULL, request_id INTEGER NOT NULL,
                          result TEXT NOT NULL, done_at INTEGER NOT NULL,
                          PRIMARY KEY (device_id, package, request_id));
CREATE TABLE membership (user_id TEXT NOT NULL, tid INTEGER NOT NULL, rowkey TEXT NOT NULL, tag TEXT NOT NULL,
                         PRIMARY KEY (user_id, tid, rowkey));
CREATE INDEX membership_by_row ON membership (tid, rowkey);
CREATE TABLE device_rows (device_id TEXT NOT NULL, tid INTEGER NOT NULL, rowkey TEXT NOT NULL, ver INTEGER NOT NULL,
                          PRIMARY KEY (device_id, tid, rowkey)) WITHOUT ROWID;
CREATE TABLE sync_tokens (token TEXT PRIMARY KEY, device_id TEXT NOT NULL, package TEXT NOT NULL,
                          reset_tids TEXT NOT NULL, created_at INTEGER NOT NULL);
CREATE INDEX sync_tokens_by_device ON sync_tokens (device_id, package);
CREATE TABLE staged (token TEXT NOT NULL, tid INTEGER NOT NULL, rowkey TEXT NOT NULL, ver INTEGER NOT NULL,
                     deleted INTEGER NOT NULL, PRIMARY KEY (token, tid, rowkey)) WITHOUT ROWID;
CREATE TABLE pull_queries (device_id TEXT NOT NULL, package TEXT NOT NULL, entity TEXT NOT NULL,
                           params TEXT NOT NULL, PRIMARY KEY (device_id, package, entity));
CREATE TABLE sis (device_id TEXT NOT NULL, package TEXT NOT NULL, grp TEXT NOT NULL, enable INTEGER NOT NULL,
                  interval INTEGER NOT NULL, app_name TEXT NOT NULL, address TEXT NOT NULL,
                  PRIMARY KEY (device_id, package, grp));
CREATE TABLE device_logs (id INTEGER PRIMARY KEY, device_id TEXT NOT NULL, package TEXT NOT NULL, record TEXT NOT NULL);
CREATE TABLE signals (package TEXT NOT NULL, grp TEXT NOT NULL, user_id TEXT NOT NULL, ver INTEGER NOT NULL,
                      PRIMARY KEY (package, grp, user_id));
INSERT INTO counters (name, value) VALUES ('rowver', 0), ('keyid', 0), ('messageid', 0);
INSERT INTO settings (name, value) VALUES ('custom2', '10800');
)SQL";

// Version 2: rows a search offered a user for loading, and the loads accepted.
const char* const kSchemaStep2 = R"SQL(
CREATE TABLE load_offers (user_id TEXT NOT NULL, tid INTEGER NOT NULL, rowkey TEXT NOT NULL,
                          PRIMARY KEY (user_id, tid, rowkey)) WITHOUT ROWID;
CREATE TABLE load_log (id INTEGER PRIMARY KEY, user_id TEXT NOT NULL, device_id TEXT NOT NULL, tid INTEGER NOT NULL,
                       rowkey TEXT NOT NULL, at TEXT NOT NULL);
)SQL";

// Devices whose first download was acknowledged; the others are pruned once they are old enough. Devices of
// an earlier store that have rows or replays are taken as synchronized.
const char* const kSchemaStep3 = R"SQL(
CREATE TABLE first_syncs (device_id TEXT PRIMARY KEY, at INTEGER NOT NULL) WITHOUT ROWID;
INSERT OR IGNORE INTO first_syncs (device_id, at) SELECT DISTINCT device_id, 0 FROM device_rows;
INSERT OR IGNORE INTO first_syncs (device_id, at) SELECT DISTINCT device_id, 0 FROM replay_done;
)SQL";

// Version 4: devices that proved their user's password (guesses from elsewhere never lock them out), and the
// packages whose first download a device acknowledged (its first synchronization is complete when every
// package it subscribed to has one). Devices of an earlier store count as having done both.
const char* const kSchemaStep4 = R"SQL(
ALTER TABLE devices ADD COLUMN proven INTEGER NOT NULL DEFAULT 0;
UPDATE devices SET proven = 1 WHERE device_id IN (SELECT device_id FROM sessions) OR device_id IN (SELECT device_id FROM first_syncs);
CREATE TABLE acked_packages (device_id TEXT NOT NULL, package TEXT NOT NULL, PRIMARY KEY (device_id, package)) WITHOUT ROWID;
INSERT OR IGNORE INTO acked_packages (device_id, package)
    SELECT device_id, package FROM subscriptions WHERE device_id IN (SELECT device_id FROM first_syncs);
CREATE INDEX device_logs_by_device ON device_logs (device_id, id);
)SQL";

// Version 5: what a download read (its version and each table's rule, once every mark of it is in), and per
// device and table the download of it the device last acknowledged: a table nothing changed in since is
// answered without reading it.
const char* const kSchemaStep5 = R"SQL(
ALTER TABLE sync_tokens ADD COLUMN read_at INTEGER;
ALTER TABLE sync_tokens ADD COLUMN tables TEXT NOT NULL DEFAULT '[]';
CREATE TABLE device_tables (device_id TEXT NOT NULL, tid INTEGER NOT NULL, ver INTEGER NOT NULL, rule TEXT NOT NULL,
                            PRIMARY KEY (device_id, tid)) WITHOUT ROWID;
)SQL";

// Version 6: users, devices and sessions live in the account store, which took them over from here.
const char* const kSchemaStep6 = R"SQL(
DROP TABLE sessions;
DROP TABLE devices;
DROP TABLE users;
)SQL";

// Version 7: a device's rows name the device by a number of its own instead of repeating its id on each of them
// (the narrower rows make a large download's writes and its next reading of them cheaper). Numbers are never
// given twice.
const char* const kSchemaStep7 = R"SQL(
CREATE TABLE device_numbers (num INTEGER PRIMARY KEY AUTOINCREMENT, device_id TEXT NOT NULL UNIQUE);
INSERT INTO device_numbers (device_id) SELECT DISTINCT device_id FROM device_rows ORDER BY device_id;
CREATE TABLE device_rows_numbered (device INTEGER NOT NULL, tid INTEGER NOT NULL, rowkey TEXT NOT NULL, ver INTEGER NOT NULL,
                                   PRIMARY KEY (device, tid, rowkey)) WITHOUT ROWID;
INSERT INTO device_rows_numbered (device, tid, rowkey, ver)
    SELECT n.num, r.tid, r.rowkey, r.ver FROM device_rows r JOIN device_numbers n ON n.device_id = r.device_id;
DROP TABLE device_rows;
ALTER TABLE device_rows_numbered RENAME TO device_rows;
)SQL";

// Version 8: each replay outcome names the download that last carried it to its device, and whether the device
// acknowledged one that did; only acknowledged outcomes give way to newer ones. Outcomes of an earlier store
// count as acknowledged, as they were treated.
const char* const kSchemaStep8 = R"SQL(
ALTER TABLE replay_done ADD COLUMN sent INTEGER NOT NULL DEFAULT 0;
ALTER TABLE replay_done ADD COLUMN acked INTEGER NOT NULL DEFAULT 1;
CREATE INDEX replay_done_unacked ON replay_done (device_id, package, acked, sent);
ALTER TABLE sync_tokens ADD COLUMN delivery INTEGER NOT NULL DEFAULT 0;
INSERT OR IGNORE INTO counters (name, value) VALUES ('delivery', 0);
)SQL";

// Version 9: the messages queued for a device, in the order of the row versions (the cursor of its polls).
const char* const kSchemaStep9 = R"SQL(
CREATE TABLE IF NOT EXISTS device_messages (ver INTEGER PRIMARY KEY, device_id TEXT NOT NULL, package TEXT NOT NULL,
                              entity TEXT NOT NULL, body TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS device_messages_by_device ON device_messages (device_id, package, ver);
)SQL";

std::int64_t userVersion(Database& db) {
    auto v = db.prepare("PRAGMA user_version");
    v.step();
    return v.integer(0);
}

std::int64_t epochNow() { return std::chrono::duration_cast<std::chrono::seconds>(serverNow().time_since_epoch()).count(); }

}  // namespace backend_detail

bool Backend::isPlatformGroup(const std::string& group) {
    std::string g = group;
    std::transform(g.begin(), g.end(), g.begin(), [](unsigned char c) { return std::tolower(c); });
    return g == "system" || g == "initialsync" || g == "unsubscribe";
}

Backend::Backend(BackendConfig config) : config_(std::move(config)) {
    if (sodium_init() < 0) throw std::runtime_error("the cryptography library cannot start");
    if (config_.hashOpsLimit == 0) config_.hashOpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
    if (config_.hashMemLimit == 0) config_.hashMemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (config_.maxConcurrentHashes < 1) config_.maxConcurrentHashes = 1;
    if (!config_.hasher) config_.hasher = SecretHasher::helpers();
    hashSlots_ = std::make_unique<HashSlots>(config_.maxConcurrentHashes, config_.maxSuspectHashesWaiting);
    std::filesystem::create_directories(config_.dataDir);
    storeFile_ = config_.dataDir / "backend.sqlite";
    deviceCredentials_ = std::make_unique<DeviceCredentials>(
        DeviceCredentials::loadKey(config_.credentialKey, config_.credentialKeyFile.empty() ? config_.dataDir / "credential.key"
                                                                                            : config_.credentialKeyFile));
    sodium_memzero(config_.credentialKey.data(), config_.credentialKey.size());
    config_.credentialKey.clear();
    // What the devices send and are sent, their key ranges among it: owner only.
    makeOwnerOnly(storeFile_);
    db_ = std::make_unique<Database>(storeFile_);
    readers_ = ReaderPool::create(storeFile_, 32);
    checkpointer_ = std::make_unique<Checkpointer>(storeFile_);
    checkpointer_->watch(*db_);

    const auto version = backend_detail::userVersion(*db_);
    if (version < 0 || version > backend_detail::kSchemaVersion)
        throw std::runtime_error("the store has an unknown schema version " + std::to_string(version));
    if (version < 5) {
        Transaction tx(*db_);
        if (version < 1) db_->exec(backend_detail::kSchema);
        if (version < 2) db_->exec(backend_detail::kSchemaStep2);
        if (version < 3) db_->exec(backend_detail::kSchemaStep3);
        if (version < 4) db_->exec(backend_detail::kSchemaStep4);
        db_->exec(backend_detail::kSchemaStep5);
        db_->exec("PRAGMA user_version = 5");
        tx.commit();
    }
    // The accounts are in their own store before they leave this one: a crash between the two steps leaves
    // them in both, and the next start only drops them here.
    accounts_ = std::make_unique<AccountStore>(config_.dataDir / "accounts.sqlite", version < 6 ? db_.get() : nullptr);
    if (version < 6) {
        Transaction tx(*db_);
        db_->exec(backend_detail::kSchemaStep6);
        db_->exec("PRAGMA user_version = 6");
        tx.commit();
    }
    if (version < 7) {
        Transaction tx(*db_);
        db_->exec(backend_detail::kSchemaStep7);
        db_->exec("PRAGMA user_version = 7");
        tx.commit();
    }
    if (version < 8) {
        Transaction tx(*db_);
        // A store put back to an earlier version by hand may have the columns already.
        auto has = db_->prepare("SELECT 1 FROM pragma_table_info('replay_done') WHERE name = 'sent'");
        if (!has.step()) db_->exec(backend_detail::kSchemaStep8);
        db_->exec("PRAGMA user_version = 8");
        tx.commit();
    }
    if (version < 9) {
        Transaction tx(*db_);
        db_->exec(backend_detail::kSchemaStep9);
        db_->exec("PRAGMA user_version = 9");
        tx.commit();
    }
    auto c = db_->prepare("SELECT value FROM counters WHERE name = 'rowver'");
    if (c.step()) rowVersion_ = c.integer(0);
    publishedVersion_ = rowVersion_;

    // Downloads staged but never acknowledged by a device that went away, old replay outcomes and sessions.
    const auto now = backend_detail::epochNow();
    accounts_->removeExpiredSessions(now);
    Transaction tx(*db_);
    auto oldTokens = db_->prepare("DELETE FROM staged WHERE token IN (SELECT token FROM sync_tokens WHERE created_at < ?)");
    oldTokens.bind(1, now - 7 * 86400).run();
    auto oldTokenRows = db_->prepare("DELETE FROM sync_tokens WHERE created_at < ?");
    oldTokenRows.bind(1, now - 7 * 86400).run();
    auto oldReplays = db_->prepare("DELETE FROM replay_done WHERE done_at < ?");
    oldReplays.bind(1, now - 30 * 86400).run();
    const auto gone = pruneUnsynced(*db_, unsyncedDeviceCandidates());
    tx.commit();
    accounts_->removeDevices(gone);

    // Layouts registered in an earlier run come back with their tables.
    auto stored = db_->prepare("SELECT tid, definition FROM layouts ORDER BY tid");
    while (stored.step()) {
        auto layout = TableLayout::fromJson(json::parse(stored.text(1)));
        registry_.put(registry_.make(layout, stored.integer(0)));
    }
    markWriter_ = std::make_unique<MarkWriter>(*this);
}

Backend::~Backend() { wakePollers(); }

std::vector<std::string> Backend::unsyncedDeviceCandidates() const {
    return accounts_->devicesRegisteredBefore(formatServerTime(serverNow() - config_.unsyncedDeviceLifetime));
}

std::vector<std::string> Backend::pruneUnsynced(Database& db, const std::vector<std::string>& devices) {
    std::vector<std::string> gone;
    {
        auto synced = db.prepare("SELECT 1 FROM first_syncs WHERE device_id = ?");
        for (const auto& device : devices) {
            synced.reset();
            synced.bind(1, device);
            if (!synced.step()) gone.push_back(device);
        }
    }
    forgetDevices(db, gone);
    if (!gone.empty()) MLOG_INFO("%d devices never synchronized pruned", static_cast<int>(gone.size()));
    return gone;
}

void Backend::forgetDevices(Database& db, const std::vector<std::string>& devices) {
    for (const auto& device : devices) {
        for (const char* sql :
             {"DELETE FROM staged WHERE token IN (SELECT token FROM sync_tokens WHERE device_id = ?1)",
              "DELETE FROM sync_tokens WHERE device_id = ?1",
              "DELETE FROM device_rows WHERE device = (SELECT num FROM device_numbers WHERE device_id = ?1)",
              "DELETE FROM device_numbers WHERE device_id = ?1", "DELETE FROM device_tables WHERE device_id = ?1",
              "DELETE FROM subscriptions WHERE device_id = ?1", "DELETE FROM pull_queries WHERE device_id = ?1",
              "DELETE FROM sis WHERE device_id = ?1", "DELETE FROM replay_done WHERE device_id = ?1",
              "DELETE FROM device_logs WHERE device_id = ?1", "DELETE FROM acked_packages WHERE device_id = ?1",
              "DELETE FROM first_syncs WHERE device_id = ?1", "DELETE FROM device_messages WHERE device_id = ?1",
              "DELETE FROM counters WHERE substr(name, 1, length('replayed/' || ?1 || '/')) = 'replayed/' || ?1 || '/'"}) {
            auto stmt = db.prepare(sql);
            stmt.bind(1, device).run();
        }
    }
}

void Backend::pruneOldestDevicesOf(const std::string& user) {
    auto devices = accounts_->devicesOf(user);
    if (config_.maxDevicesPerUser < 1 || devices.size() < static_cast<std::size_t>(config_.maxDevicesPerUser)) return;
    // Room for the one registering: those left longest go, with everything kept for them.
    devices.resize(devices.size() - static_cast<std::size_t>(config_.maxDevicesPerUser) + 1);
    {
        WriteScope scope(*this);
        forgetDevices(scope.db(), devices);
        scope.commit();
    }
    accounts_->removeDevices(devices);
    MLOG_INFO("%d devices of %@ left longest pruned for a new one", static_cast<int>(devices.size()),
              mobile::escapeControls(user));
}

int Backend::pruneUnsyncedDevices() {
    auto candidates = unsyncedDeviceCandidates();
    {
        // Most registrations find nothing due, and take no writer for it.
        auto r = openReader();
        auto synced = r->prepare("SELECT 1 FROM first_syncs WHERE device_id = ?");
        std::erase_if(candidates, [&](const std::string& device) {
            synced.reset();
            synced.bind(1, device);
            return synced.step();
        });
    }
    if (candidates.empty()) return 0;
    std::vector<std::string> gone;
    {
        WriteScope scope(*this);
        gone = pruneUnsynced(scope.db(), candidates);
        scope.commit();
    }
    // Their data first: a crash before this finds them again at the next start.
    accounts_->removeDevices(gone);
    return static_cast<int>(gone.size());
}

ReaderPool::Lease Backend::openReader() const { return readers_->acquire(); }

// --- set-up ---

void Backend::registerLayout(const TableLayout& layout) {
    std::lock_guard writeLock(writeMutex_);
    std::unique_lock layoutLock(layoutMutex_);
    Transaction tx(*db_);
    std::int64_t tid = 0;
    auto find = db_->prepare("SELECT tid FROM layouts WHERE package = ? AND entity = ?");
    find.bind(1, layout.package).bind(2, layout.entity);
    if (find.step()) {
        tid = find.integer(0);
    } else {
        auto next = db_->prepare("SELECT COALESCE(MAX(tid), 0) + 1 FROM layouts");
        next.step();
        tid = next.integer(0);
    }
    TablePtr table = registry_.make(layout, tid);  // validates
    auto put = db_->prepare(
        "INSERT INTO layouts (tid, package, entity, definition) VALUES (?, ?, ?, ?) "
        "ON CONFLICT(tid) DO UPDATE SET definition = excluded.definition");
    put.bind(1, tid).bind(2, layout.package).bind(3, layout.entity).bind(4, layout.toJson().dump()).run();
    TableStore::createTable(*db_, *table);
    tx.commit();
    registry_.put(table);
}

void Backend::declareGroup(const std::string& package, const std::string& group) {
    std::unique_lock lock(layoutMutex_);
    registry_.declareGroup(package, group);
}

std::vector<TableLayout> Backend::layouts() const {
    std::shared_lock lock(layoutMutex_);
    std::vector<TableLayout> out;
    for (const auto& p : registry_.packages())
        for (const auto& t : registry_.tablesOf(p)) out.push_back(t->layout);
    return out;
}

TablePtr Backend::table(const std::string& package, const std::string& entity) const {
    std::shared_lock lock(layoutMutex_);
    return registry_.find(package, entity);
}

bool Backend::knownPackage(const std::string& package) const {
    if (std::find(config_.packages.begin(), config_.packages.end(), package) != config_.packages.end()) return true;
    std::shared_lock lock(layoutMutex_);
    auto ps = registry_.packages();
    return std::find(ps.begin(), ps.end(), package) != ps.end();
}

std::string Backend::hashSecret(const std::string& secret) {
    hashSlots_->enter(false);
    HashSlots::Place place(*hashSlots_);
    return config_.hasher->hash(secret, {config_.hashOpsLimit, config_.hashMemLimit});
}

bool Backend::verifySecret(const std::string& hash, const std::string& secret, bool suspect) {
    if (!hashSlots_->enter(suspect))
        throw ApiError(429, wire::ErrorCode::TooManyRequests, "too many failed attempts; try again later").withRetryAfter(1);
    HashSlots::Place place(*hashSlots_);
    ++secretChecks_;
    return config_.hasher->verify(hash, secret);
}

const std::string& Backend::decoyHash() {
    // Made with this back end's own hash cost, so that checking it takes as long as a real one.
    std::call_once(decoyOnce_, [this] { decoyHash_ = hashSecret(backend_detail::randomHex(16)); });
    return decoyHash_;
}

void Backend::addUser(const std::string& user, const std::string& password, const std::string& activationCode) {
    const std::string id = backend_detail::upper(user);
    if (id.empty() || id.size() > 100) throw ApiError(400, "invalid user name");
    // Hash before taking the writer: hashing is slow on purpose.
    std::string pw = hashSecret(password);
    std::string code = hashSecret(activationCode);
    accounts_->putUser(id, UserSecrets{std::move(pw), std::move(code)});
}

void Backend::setSetting(const std::string& name, const std::string& value) {
    WriteScope scope(*this);
    auto stmt = scope.db().prepare(
        "INSERT INTO settings (name, value) VALUES (?, ?) ON CONFLICT(name) DO UPDATE SET value = excluded.value");
    stmt.bind(1, name).bind(2, value).run();
    scope.commit();
}

std::optional<std::string> Backend::setting(const std::string& name) const {
    auto r = openReader();
    auto stmt = r->prepare("SELECT value FROM settings WHERE name = ?");
    stmt.bind(1, name);
    if (!stmt.step()) return std::nullopt;
    return stmt.text(0);
}

wire::Settings Backend::settings() const {
    auto r = openReader();
    auto stmt = r->prepare("SELECT name, value FROM settings ORDER BY name");
    wire::Settings s;
    while (stmt.step()) s.values.emplace(stmt.text(0), stmt.text(1));
    return s;
}

void Backend::registerOperation(const std::string& operation, OperationHandler handler) {
    std::lock_guard lock(handlerMutex_);
    handlers_["*/*/" + operation] = std::make_shared<const OperationHandler>(std::move(handler));
}

void Backend::registerOperation(const std::string& package, const std::string& entity, const std::string& operation,
                                OperationHandler handler) {
    std::lock_guard lock(handlerMutex_);
    handlers_[backend_detail::upper(package) + "/" + backend_detail::upper(entity) + "/" + operation] =
        std::make_shared<const OperationHandler>(std::move(handler));
}

std::shared_ptr<const OperationHandler> Backend::findHandler(const std::string& package, const std::string& entity,
                                                             const std::string& operation) const {
    std::lock_guard lock(handlerMutex_);
    auto it = handlers_.find(backend_detail::upper(package) + "/" + backend_detail::upper(entity) + "/" + operation);
    if (it == handlers_.end()) it = handlers_.find("*/*/" + operation);
    return it == handlers_.end() ? nullptr : it->second;
}

std::vector<std::string> Backend::handlerNames() const {
    std::lock_guard lock(handlerMutex_);
    std::vector<std::string> out;
    for (const auto& [name, handler] : handlers_) out.push_back(name);
    return out;
}

void Backend::scriptFailure(const ScriptedFailure& failure) {
    std::lock_guard lock(handlerMutex_);
    failures_.push_back(failure);
}

void Backend::clearScriptedFailures() {
    std::lock_guard lock(handlerMutex_);
    failures_.clear();
}

void Backend::setAvailable(bool available, int retryAfterSeconds) {
    retryAfter_ = retryAfterSeconds;
    available_ = available;
}

// --- the back end's data ---

void Backend::upsertRows(const std::string& package, const std::string& entity, const std::vector<json>& rows) {
    WriteScope scope(*this);
    TablePtr t = scope.table(package, entity);
    if (!t) throw ApiError(404, "unknown entity " + package + "." + entity);
    for (const auto& row : rows) {
        std::string error;
        auto checked = TableStore::normalizeRow(*t, row, true, error);
        if (!checked) throw ApiError(400, entity + ": " + error);
        json full = TableStore::find(scope.db(), *t, TableStore::keyText(*t, *checked)).value_or(json::object());
        for (const auto& [k, v] : checked->items()) full[k] = v;
        std::string missing;
        auto complete = TableStore::normalizeRow(*t, full, false, missing);
        if (!complete) throw ApiError(400, entity + ": " + missing);
        scope.writeRow(*t, *complete);
    }
    scope.commit();
}

void Backend::deleteRows(const std::string& package, const std::string& entity, const std::vector<json>& keys) {
    WriteScope scope(*this);
    TablePtr t = scope.table(package, entity);
    if (!t) throw ApiError(404, "unknown entity " + package + "." + entity);
    for (const auto& key : keys) {
        std::string error;
        auto checked = TableStore::normalizeRow(*t, key, true, error);
        if (!checked) throw ApiError(400, entity + ": " + error);
        scope.eraseRow(*t, TableStore::keyText(*t, *checked));
    }
    scope.commit();
}

std::optional<json> Backend::findRow(const std::string& package, const std::string& entity, const json& key) const {
    TablePtr t = table(package, entity);
    if (!t) return std::nullopt;
    std::string error;
    auto checked = TableStore::normalizeRow(*t, key, true, error);
    if (!checked) return std::nullopt;
    auto r = openReader();
    return TableStore::find(*r, *t, TableStore::keyText(*t, *checked));
}

std::vector<json> Backend::rows(const std::string& package, const std::string& entity) const {
    TablePtr t = table(package, entity);
    std::vector<json> out;
    if (!t) return out;
    auto r = openReader();
    auto stmt = r->prepare("SELECT " + TableStore::selectList(*t, "t") + " FROM " + quoteIdentifier(t->storeTable) +
                           " t ORDER BY t.\"_key\"");
    while (stmt.step()) out.push_back(TableStore::readRow(stmt, *t, 0));
    return out;
}

void Backend::addMembership(const std::string& user, const std::string& package, const std::string& entity, const json& key,
                            const std::string& tag) {
    WriteScope scope(*this);
    TablePtr t = scope.table(package, entity);
    if (!t) throw ApiError(404, "unknown entity " + package + "." + entity);
    std::string error;
    auto checked = TableStore::normalizeRow(*t, key, true, error);
    if (!checked) throw ApiError(400, entity + ": " + error);
    scope.addMember(backend_detail::upper(user), *t, TableStore::keyText(*t, *checked), tag);
    scope.commit();
}

void Backend::removeMembership(const std::string& user, const std::string& package, const std::string& entity, const json& key) {
    WriteScope scope(*this);
    TablePtr t = scope.table(package, entity);
    if (!t) throw ApiError(404, "unknown entity " + package + "." + entity);
    std::string error;
    auto checked = TableStore::normalizeRow(*t, key, true, error);
    if (!checked) throw ApiError(400, entity + ": " + error);
    scope.removeMember(backend_detail::upper(user), *t, TableStore::keyText(*t, *checked));
    scope.commit();
}

std::vector<wire::LogRecord> Backend::deviceLogs(const std::string& deviceId) const {
    auto r = openReader();
    auto stmt = r->prepare("SELECT record FROM device_logs WHERE device_id = ? ORDER BY id");
    stmt.bind(1, deviceId);
    std::vector<wire::LogRecord> out;
    while (stmt.step()) out.push_back(wire::LogRecord::fromJson(json::parse(stmt.text(0))));
    return out;
}

// --- registration, login, subscription ---

wire::PingResponse Backend::ping() const {
    wire::PingResponse p;
    p.serverTime = formatServerTime(serverNow());
    return p;
}

bool Backend::refuseIfLockedOut(const std::string& user, const PasswordGuard::Source& source) {
    // Answered without a hash: a locked-out guesser costs nothing.
    if (int wait = passwordGuard_.lockedFor(user, source); wait > 0)
        throw ApiError(429, wire::ErrorCode::TooManyRequests, "too many failed attempts; try again later").withRetryAfter(wait);
    return passwordGuard_.suspect(user, source);
}

wire::RegisterResponse Backend::registerDevice(const wire::RegisterRequest& request, const std::string& address) {
    const std::string user = backend_detail::upper(request.user);
    const PasswordGuard::Source source{address, {}, false};
    const bool suspect = refuseIfLockedOut(user, source);
    std::string activationHash;
    if (auto secrets = accounts_->user(user)) activationHash = std::move(secrets->activationHash);
    const bool known = !activationHash.empty();
    // An unknown user costs the same check as a wrong code, so the answer does not tell which it was.
    const bool ok = verifySecret(known ? activationHash : decoyHash(), request.activationCode.value, suspect) && known;
    if (!ok) {
        passwordGuard_.failed(user, source);
        MLOG_WARN("registration refused for %@", mobile::escapeControls(user));
        throw ApiError(403, wire::ErrorCode::RegistrationRefused, "registration refused: unknown user or wrong activation code");
    }
    passwordGuard_.succeeded(user, source);
    wire::RegisterResponse response;
    response.deviceId = backend_detail::randomHex(16);
    response.user = user;
    // Each registration keeps its own copy of the user's rows: the ones never synchronized go in time.
    pruneUnsyncedDevices();
    pruneOldestDevicesOf(user);
    accounts_->addDevice(response.deviceId, user, request.appId.substr(0, 100), request.deviceName.substr(0, 200),
                         formatServerTime(serverNow()));
    response.settings = settings();
    MLOG_INFO("device registered for %@", mobile::escapeControls(user));
    return response;
}

wire::LoginResponse Backend::login(const wire::LoginRequest& request, const std::string& address) {
    const bool passwordGiven = !request.password.value.empty();
    std::optional<Caller> caller;
    if (!request.credential.value.empty())
        caller = authenticateCredential(request.deviceId, request.user, request.credential.value, address, !passwordGiven);
    const bool byCredential = caller.has_value();
    std::optional<DeviceCredentials::Claim> renewal;
    if (!caller) {
        if (!passwordGiven) throw ApiError(401, "wrong user or password");
        // The generation before the check: a password changed meanwhile revokes the credential given for this one.
        const auto before = accounts_->device(request.deviceId);
        caller = authenticatePassword(request.deviceId, request.user, request.password.value, address);
        if (before)
            renewal = DeviceCredentials::Claim{caller->deviceId, before->credentialGeneration,
                                               backend_detail::epochNow() + config_.deviceCredentialLifetime.count()};
    }
    wire::LoginResponse response;
    std::string token = backend_detail::randomHex(32);
    const auto now = serverNow();
    const auto expires =
        std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count() + config_.sessionLifetime.count();
    if (byCredential)
        accounts_->openSession(backend_detail::digestHex(token), caller->deviceId, caller->user, expires, formatServerTime(now));
    else
        accounts_->addSession(backend_detail::digestHex(token), caller->deviceId, caller->user, expires);
    response.token.value = std::move(token);
    response.expiresIn = config_.sessionLifetime.count();
    response.user = caller->user;
    response.settings = settings();
    if (renewal) {
        response.credential.value = deviceCredentials_->issue(*renewal, caller->user);
        response.credentialExpiresIn = config_.deviceCredentialLifetime.count();
    }
    return response;
}

std::optional<Caller> Backend::authenticateCredential(const std::string& deviceId, const std::string& user,
                                                      const std::string& credential, const std::string& address, bool lastCheck) {
    const std::string id = backend_detail::upper(user);
    const auto device = accounts_->device(deviceId);
    const PasswordGuard::Source source{address, deviceId, device && device->proven && device->user == id};
    refuseIfLockedOut(id, source);
    if (!device) throw ApiError(403, wire::ErrorCode::RegistrationRefused, "unknown device: register it again");
    const auto claim = deviceCredentials_->check(credential, id);
    // A pruned device is unknown above; a changed password raised the generation.
    const bool ok = claim && claim->deviceId == deviceId && device->user == id &&
                    claim->generation == device->credentialGeneration && claim->expiresAt > backend_detail::epochNow();
    if (!ok) {
        MLOG_WARN("device credential of %@ refused", mobile::escapeControls(id));
        // With a password to check next, that check is the one counted.
        if (lastCheck) passwordGuard_.failed(id, source);
        return std::nullopt;
    }
    passwordGuard_.succeeded(id, source);
    // Seen with the session it opens, in one write.
    return Caller{deviceId, id};
}

void Backend::logout(const std::string& deviceId, const std::string& token) {
    accounts_->removeSession(backend_detail::digestHex(token), deviceId);
}

Caller Backend::authenticateToken(const std::string& deviceId, const std::string& token) {
    auto user = accounts_->sessionUser(backend_detail::digestHex(token), deviceId, backend_detail::epochNow());
    if (!user) throw ApiError(401, "the session is unknown or has expired");
    return Caller{deviceId, std::move(*user)};
}

Caller Backend::authenticatePassword(const std::string& deviceId, const std::string& user, const std::string& password,
                                     const std::string& address) {
    const std::string id = backend_detail::upper(user);
    std::string hash;
    std::string deviceUser;
    bool deviceKnown = false;
    bool proven = false;
    if (auto device = accounts_->device(deviceId)) {
        deviceKnown = true;
        deviceUser = std::move(device->user);
        proven = device->proven && deviceUser == id;
    }
    if (auto secrets = accounts_->user(id)) hash = std::move(secrets->passwordHash);
    const PasswordGuard::Source source{address, deviceId, proven};
    const bool suspect = refuseIfLockedOut(id, source);
    if (!deviceKnown) throw ApiError(403, wire::ErrorCode::RegistrationRefused, "unknown device: register it again");
    // A device that sends its password with each request proves it once a session; its other requests meanwhile
    // wait for that one check instead of each taking a hash.
    const bool cacheable = proven && !hash.empty();
    const std::string digest = cacheable ? credentials_.digest(deviceId, id, password, hash) : std::string();
    std::optional<CredentialCache::Turn> turn;
    if (cacheable) {
        if (credentials_.fresh(digest)) return Caller{deviceId, id};
        turn.emplace(credentials_, digest);
        if (credentials_.fresh(digest)) return Caller{deviceId, id};
    }
    // An unknown user costs the same check as a wrong password, so the time of the answer tells nothing.
    const bool ok = verifySecret(hash.empty() ? decoyHash() : hash, password, suspect) && !hash.empty();
    // A session is bound to a device registered to the same user: another user's device id gives nothing,
    // and its answer is a wrong password's, or it would tell a right password from a wrong one.
    if (!ok || deviceUser != id) {
        passwordGuard_.failed(id, source);
        if (ok)
            MLOG_WARN("login of %@ refused on a device registered to another user", mobile::escapeControls(id));
        else
            MLOG_WARN("login refused for %@", mobile::escapeControls(id));
        throw ApiError(401, "wrong user or password");
    }
    passwordGuard_.succeeded(id, source);
    if (cacheable) {
        credentials_.remember(digest);
    } else {
        accounts_->markProven(deviceId, id);
    }
    accounts_->sawDevice(deviceId, formatServerTime(serverNow()));
    return Caller{deviceId, id};
}

std::optional<std::string> Backend::checkUserPassword(const std::string& user, const std::string& password,
                                                      const std::string& address) {
    const std::string id = backend_detail::upper(user);
    const PasswordGuard::Source source{address, {}, false};
    const bool suspect = refuseIfLockedOut(id, source);
    std::string hash;
    if (auto secrets = accounts_->user(id)) hash = std::move(secrets->passwordHash);
    // Web pages send the password with each request: proved once from an address, it is not hashed again for
    // the requests from there that follow.
    const std::string digest = hash.empty() ? std::string() : credentials_.digest("address:" + address, id, password, hash);
    std::optional<CredentialCache::Turn> turn;
    if (!digest.empty()) {
        if (credentials_.fresh(digest)) return id;
        turn.emplace(credentials_, digest);
        if (credentials_.fresh(digest)) return id;
    }
    // An unknown user costs the same check as a wrong password.
    const bool ok = verifySecret(hash.empty() ? decoyHash() : hash, password, suspect) && !hash.empty();
    if (!ok) {
        passwordGuard_.failed(id, source);
        return std::nullopt;
    }
    passwordGuard_.succeeded(id, source);
    credentials_.remember(digest);
    return id;
}

std::string Backend::remoteId(Database& db, const std::string& deviceId, const std::string& package) const {
    auto stmt = db.prepare("SELECT remote_id FROM subscriptions WHERE device_id = ? AND package = ?");
    stmt.bind(1, deviceId).bind(2, package);
    if (!stmt.step()) return {};
    return stmt.text(0);
}

wire::SubscribeResponse Backend::subscribe(const Caller& caller, const std::string& package) {
    if (!knownPackage(package)) throw ApiError(404, "unknown package " + package);
    wire::SubscribeResponse response;
    response.package = package;
    {
        // A device subscribed already (its every connect) takes no writer.
        auto r = openReader();
        response.remoteId = remoteId(*r, caller.deviceId, package);
    }
    if (!response.remoteId.empty()) {
        std::shared_lock lock(layoutMutex_);
        response.groups = registry_.groups(package);
    } else {
        WriteScope scope(*this);
        response.remoteId = remoteId(scope.db(), caller.deviceId, package);
        if (response.remoteId.empty()) {
            response.remoteId = backend_detail::randomHex(8);
            auto stmt = scope.db().prepare("INSERT INTO subscriptions (device_id, package, remote_id) VALUES (?, ?, ?)");
            stmt.bind(1, caller.deviceId).bind(2, package).bind(3, response.remoteId).run();
        }
        response.groups = scope.registry().groups(package);
        scope.commit();
    }
    for (const char* g : {"unsubscribe", "system", "initialSync"}) response.groups.push_back(g);
    return response;
}

void Backend::unsubscribe(const Caller& caller, const std::string& package) {
    WriteScope scope(*this);
    auto& db = scope.db();
    discardStaged(db, caller.deviceId, package);
    for (const auto& t : scope.registry().tablesOf(package)) {
        for (const char* sql : {"DELETE FROM device_rows WHERE device = (SELECT num FROM device_numbers WHERE device_id = ?) "
                                "AND tid = ?",
                                "DELETE FROM device_tables WHERE device_id = ? AND tid = ?"}) {
            auto rows = db.prepare(sql);
            rows.bind(1, caller.deviceId).bind(2, t->tid).run();
        }
    }
    for (const char* sql : {"DELETE FROM subscriptions WHERE device_id = ? AND package = ?",
                            "DELETE FROM pull_queries WHERE device_id = ? AND package = ?",
                            "DELETE FROM sis WHERE device_id = ? AND package = ?"}) {
        auto stmt = db.prepare(sql);
        stmt.bind(1, caller.deviceId).bind(2, package).run();
    }
    scope.commit();
}

}  // namespace backend
