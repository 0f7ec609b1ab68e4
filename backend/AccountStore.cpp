/*
 * Keeps users, devices, sessions and proven networks in an SQLite file. Writes share the
 * connection `db_` under `writeMutex_`, and those of several statements run in a transaction so
 * that they land together or not at all. Reads take a connection from the pool and do not wait for
 * that mutex. Sessions are found by the digest of their token together with the device, and
 * credentials given to a device are revoked by raising its generation. The schema is brought up to
 * date in the constructor, before the pool is opened.
 */
#include "backend/AccountStore.h"

#include <algorithm>

namespace backend {

namespace {

// A new step needs this number raised and the step run in both branches of migrate(): the upgrade
// and the new store.
constexpr int kAccountsVersion = 4;

const char* const kAccountsSchema = R"SQL(
CREATE TABLE users (user_id TEXT PRIMARY KEY, password_hash TEXT NOT NULL, activation_hash TEXT NOT NULL);
CREATE TABLE devices (device_id TEXT PRIMARY KEY, user_id TEXT NOT NULL, app_id TEXT NOT NULL, name TEXT NOT NULL,
                      created_at TEXT NOT NULL, proven INTEGER NOT NULL DEFAULT 0);
CREATE INDEX devices_by_creation ON devices (created_at);
CREATE TABLE sessions (token_hash TEXT PRIMARY KEY, device_id TEXT NOT NULL, user_id TEXT NOT NULL,
                       expires_at INTEGER NOT NULL);
CREATE INDEX sessions_by_device ON sessions (device_id);
CREATE INDEX sessions_by_user ON sessions (user_id);
)SQL";

// Version 2: when each device was last seen proving its user's password or opening a session, so that the
// one a user left longest goes first when the user has too many. Devices of an earlier store were last seen
// when they registered.
const char* const kAccountsStep2 = R"SQL(
ALTER TABLE devices ADD COLUMN last_seen TEXT NOT NULL DEFAULT '';
UPDATE devices SET last_seen = created_at;
CREATE INDEX devices_by_user ON devices (user_id, last_seen);
)SQL";

// Version 3: each device's credential generation; raising it revokes every device credential given before.
const char* const kAccountsStep3 = R"SQL(
ALTER TABLE devices ADD COLUMN credential_gen INTEGER NOT NULL DEFAULT 0;
)SQL";

// Version 4: the networks each user proved a secret from lately, so that a user guessed at from elsewhere still
// goes ahead from them after a restart.
const char* const kAccountsStep4 = R"SQL(
CREATE TABLE user_networks (user_id TEXT NOT NULL, network TEXT NOT NULL, proven_at TEXT NOT NULL,
                            PRIMARY KEY (user_id, network));
)SQL";

// What an earlier data store kept of the accounts, table by table, in the columns both layouts share.
struct CarriedTable {
    const char* name;
    // Used for both the SELECT and the INSERT, so values pair up by position. It is joined into
    // the SQL as text and must stay a constant.
    const char* columns;
    // Must equal the number of names in `columns`: it sets how many parameters are written and how
    // many values are copied.
    int count;
};
// Only columns of the first schema may stand here, because the copy runs before the later steps
// add theirs.
constexpr CarriedTable kCarried[] = {
    {"users", "user_id, password_hash, activation_hash", 3},
    {"devices", "device_id, user_id, app_id, name, created_at, proven", 6},
    {"sessions", "token_hash, device_id, user_id, expires_at", 4},
};

// The device ids a query of one parameter gives, in its order.
std::vector<std::string> deviceIds(ReaderPool& readers, Sql sql, const std::string& value) {
    auto r = readers.acquire();
    // Declared after the reader, so the statement is destroyed before the reader is let go.
    auto stmt = r->prepare(sql);
    stmt.bind(1, value);
    std::vector<std::string> out;
    while (stmt.step()) out.push_back(stmt.text(0));
    return out;
}

bool hasTable(Database& db, const char* name) {
    auto stmt = db.prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    stmt.bind(1, name);
    return stmt.step();
}

}  // namespace

AccountStore::AccountStore(const std::filesystem::path& file, Database* earlier) {
    makeOwnerOnly(file);
    db_ = std::make_unique<Database>(file);
    // Its reads are single lookups: past the ceiling a commit may wait for them, and the log starts over.
    checkpointer_ = std::make_unique<Checkpointer>(file, 1000, kLogCeiling, Checkpointer::Reads::Short);
    checkpointer_->watch(*db_);
    migrate(earlier);
    // Opened after the migration, so no reader meets a file without its tables.
    readers_ = ReaderPool::create(file, 16);
}

// Takes one of three ways: nothing for a store at the current version, the missing steps for an
// older one, or the whole schema for a new file at version 0. `earlier` is read in the last case
// alone, so a store that is already set up is not filled from it again.
void AccountStore::migrate(Database* earlier) {
    auto v = db_->prepare("PRAGMA user_version");
    v.step();
    const auto version = v.integer(0);
    // Ends the read; a statement left on its row would keep a read open across the schema changes
    // below.
    v.reset();
    if (version == kAccountsVersion) return;
    if (version >= 1 && version < kAccountsVersion) {
        Transaction tx(*db_);
        // A store at version 2 skips this step and runs the third and fourth.
        if (version < 2) db_->exec(kAccountsStep2);
        if (version < 3) db_->exec(kAccountsStep3);
        // Needs no condition while 4 is the newest version, since whatever gets here is older;
        // once a fifth step exists it needs one like those above.
        db_->exec(kAccountsStep4);
        db_->exec("PRAGMA user_version = " + std::to_string(kAccountsVersion));
        tx.commit();
        return;
    }
    // A negative version, or one above the current such as 5, is refused before anything is
    // changed.
    if (version != 0) throw std::runtime_error("the account store has an unknown schema version " + std::to_string(version));
    // One step: a crash on the way leaves an empty store at version 0, which the next start fills again.
    Transaction tx(*db_);
    db_->exec(kAccountsSchema);
    if (earlier) {
        for (const auto& t : kCarried) {
            // A table the earlier store does not have is skipped and stays empty here.
            if (!hasTable(*earlier, t.name)) continue;
            auto read = earlier->prepareText(std::string("SELECT ") + t.columns + " FROM " + t.name);
            std::string marks = "?";
            // One mark per column: a count of 3 gives "?, ?, ?".
            for (int i = 1; i < t.count; ++i) marks += ", ?";
            auto write = db_->prepareText(std::string("INSERT INTO ") + t.name + " (" + t.columns + ") VALUES (" + marks + ")");
            while (read.step()) {
                // A statement that has run must be reset before it takes new values.
                write.reset();
                // Columns are read from 0, but parameters are numbered from 1.
                for (int i = 0; i < t.count; ++i) write.bindJson(i + 1, read.value(i));
                write.run();
            }
        }
    }
    // Has to follow the copy: this step sets last_seen from created_at, and devices carried over
    // after it would keep an empty last_seen and sort as the longest unseen.
    db_->exec(kAccountsStep2);
    db_->exec(kAccountsStep3);
    db_->exec(kAccountsStep4);
    db_->exec("PRAGMA user_version = " + std::to_string(kAccountsVersion));
    tx.commit();
}

void AccountStore::proveNetwork(const std::string& user, const std::string& network, const std::string& at, int kept) {
    std::lock_guard lock(writeMutex_);
    Transaction tx(*db_);
    {
        // Proving a known network again only moves its time. The inner block destroys both
        // statements before the commit.
        auto put = db_->prepare(
            "INSERT INTO user_networks (user_id, network, proven_at) VALUES (?, ?, ?) "
            "ON CONFLICT(user_id, network) DO UPDATE SET proven_at = excluded.proven_at");
        put.bind(1, user).bind(2, network).bind(3, at).run();
        // Keeps the user's `kept` latest networks: with 2 kept and networks proved at 10:00, 11:00
        // and 12:00, the first goes. Times are compared as text, so they must come in a format
        // that sorts by time.
        auto trim = db_->prepare(
            "DELETE FROM user_networks WHERE user_id = ?1 AND network NOT IN "
            "(SELECT network FROM user_networks WHERE user_id = ?1 ORDER BY proven_at DESC, network LIMIT ?2)");
        trim.bind(1, user).bind(2, kept).run();
    }
    tx.commit();
}

std::vector<std::string> AccountStore::provenNetworks(const std::string& user) const {
    auto r = readers_->acquire();
    // Oldest first, the reverse of the order the trimming uses.
    auto stmt = r->prepare("SELECT network FROM user_networks WHERE user_id = ? ORDER BY proven_at, network");
    stmt.bind(1, user);
    std::vector<std::string> out;
    while (stmt.step()) out.push_back(stmt.text(0));
    return out;
}

// Adds the user or replaces both secrets. Either way the user's sessions are dropped and the
// devices' credentials revoked in the same commit, even when the secrets given equal the old ones,
// so nothing opened with the former secrets outlives them.
void AccountStore::putUser(const std::string& user, const UserSecrets& secrets) {
    std::lock_guard lock(writeMutex_);
    Transaction tx(*db_);
    {
        auto put = db_->prepare(
            "INSERT INTO users (user_id, password_hash, activation_hash) VALUES (?, ?, ?) "
            "ON CONFLICT(user_id) DO UPDATE SET password_hash = excluded.password_hash, "
            "activation_hash = excluded.activation_hash");
        put.bind(1, user).bind(2, secrets.passwordHash).bind(3, secrets.activationHash).run();
        auto drop = db_->prepare("DELETE FROM sessions WHERE user_id = ?");
        drop.bind(1, user).run();
        auto revoke = db_->prepare("UPDATE devices SET credential_gen = credential_gen + 1 WHERE user_id = ?");
        revoke.bind(1, user).run();
    }
    tx.commit();
}

std::optional<UserSecrets> AccountStore::user(const std::string& user) const {
    auto r = readers_->acquire();
    auto stmt = r->prepare("SELECT password_hash, activation_hash FROM users WHERE user_id = ?");
    stmt.bind(1, user);
    if (!stmt.step()) return std::nullopt;
    return UserSecrets{stmt.text(0), stmt.text(1)};
}

void AccountStore::addDevice(const std::string& deviceId, const std::string& user, const std::string& appId,
                             const std::string& name, const std::string& createdAt) {
    std::lock_guard lock(writeMutex_);
    // Six columns from five values: ?5 uses the creation time again, so a new device counts as
    // last seen when it registered.
    auto stmt =
        db_->prepare("INSERT INTO devices (device_id, user_id, app_id, name, created_at, last_seen) VALUES (?, ?, ?, ?, ?, ?5)");
    stmt.bind(1, deviceId).bind(2, user).bind(3, appId).bind(4, name).bind(5, createdAt).run();
}

void AccountStore::sawDevice(const std::string& deviceId, const std::string& at) {
    std::lock_guard lock(writeMutex_);
    // Sets the time without comparing it to the one stored; an unknown device changes no row.
    auto stmt = db_->prepare("UPDATE devices SET last_seen = ? WHERE device_id = ?");
    stmt.bind(1, at).bind(2, deviceId).run();
}

std::vector<std::string> AccountStore::devicesOf(const std::string& user) const {
    // The device left unseen longest comes first; equal times fall back on creation and then the
    // id, so the order is fixed.
    return deviceIds(*readers_, "SELECT device_id FROM devices WHERE user_id = ? ORDER BY last_seen, created_at, device_id",
                     user);
}

std::optional<DeviceAccount> AccountStore::device(const std::string& deviceId) const {
    auto r = readers_->acquire();
    auto stmt = r->prepare("SELECT user_id, proven, credential_gen FROM devices WHERE device_id = ?");
    stmt.bind(1, deviceId);
    if (!stmt.step()) return std::nullopt;
    return DeviceAccount{stmt.text(0), stmt.integer(1) != 0, stmt.integer(2)};
}

void AccountStore::markProven(const std::string& deviceId, const std::string& user) {
    std::lock_guard lock(writeMutex_);
    // The user must match as well: a device registered to somebody else stays unmarked.
    auto stmt = db_->prepare("UPDATE devices SET proven = 1 WHERE device_id = ? AND user_id = ?");
    stmt.bind(1, deviceId).bind(2, user).run();
}

std::vector<std::string> AccountStore::devicesRegisteredBefore(const std::string& createdBefore) const {
    // A text comparison like the others on times, and a strict one: a device created at exactly
    // the given time is not listed.
    return deviceIds(*readers_, "SELECT device_id FROM devices WHERE created_at < ? ORDER BY created_at", createdBefore);
}

void AccountStore::removeDevices(const std::vector<std::string>& deviceIds) {
    if (deviceIds.empty()) return;
    std::lock_guard lock(writeMutex_);
    Transaction tx(*db_);
    {
        // Sessions are deleted by hand because the schema ties them to devices with no foreign
        // key. Both statements are prepared once and reset for each id.
        auto sessions = db_->prepare("DELETE FROM sessions WHERE device_id = ?");
        auto devices = db_->prepare("DELETE FROM devices WHERE device_id = ?");
        for (const auto& id : deviceIds) {
            sessions.reset();
            sessions.bind(1, id).run();
            devices.reset();
            devices.bind(1, id).run();
        }
    }
    tx.commit();
}

// The caller must hold `writeMutex_` and have a transaction open: the insert and the trimming are
// two statements that belong in one commit.
void AccountStore::insertSessionLocked(const std::string& tokenDigest, const std::string& deviceId, const std::string& user,
                                       std::int64_t expiresAt, int kept) {
    auto add = db_->prepare("INSERT INTO sessions (token_hash, device_id, user_id, expires_at) VALUES (?, ?, ?, ?)");
    add.bind(1, tokenDigest).bind(2, deviceId).bind(3, user).bind(4, expiresAt).run();
    // The newest `kept` stay (rowids grow with each insert): a device that logs in without end holds no more rows.
    auto trim = db_->prepare(
        "DELETE FROM sessions WHERE device_id = ?1 AND rowid NOT IN "
        "(SELECT rowid FROM sessions WHERE device_id = ?1 ORDER BY rowid DESC LIMIT ?2)");
    // At least one is kept, as a limit of 0 would delete the session just added. With 2 kept,
    // rowids 4, 7 and 9 lose 4.
    trim.bind(1, deviceId).bind(2, std::max(kept, 1)).run();
}

// Leaves the device's last_seen as it is; openSession() moves it in the same commit as the new
// session.
void AccountStore::addSession(const std::string& tokenDigest, const std::string& deviceId, const std::string& user,
                              std::int64_t expiresAt, int kept) {
    std::lock_guard lock(writeMutex_);
    Transaction tx(*db_);
    insertSessionLocked(tokenDigest, deviceId, user, expiresAt, kept);
    tx.commit();
}

void AccountStore::openSession(const std::string& tokenDigest, const std::string& deviceId, const std::string& user,
                               std::int64_t expiresAt, const std::string& seenAt, int kept) {
    std::lock_guard lock(writeMutex_);
    Transaction tx(*db_);
    insertSessionLocked(tokenDigest, deviceId, user, expiresAt, kept);
    {
        auto seen = db_->prepare("UPDATE devices SET last_seen = ? WHERE device_id = ?");
        seen.bind(1, seenAt).bind(2, deviceId).run();
    }
    tx.commit();
}

void AccountStore::removeSession(const std::string& tokenDigest, const std::string& deviceId) {
    std::lock_guard lock(writeMutex_);
    // Both must match, so a token given with another device's id removes nothing. The device's
    // credentials stay valid, unlike in endSession().
    auto stmt = db_->prepare("DELETE FROM sessions WHERE token_hash = ? AND device_id = ?");
    stmt.bind(1, tokenDigest).bind(2, deviceId).run();
}

void AccountStore::endSession(const std::string& tokenDigest, const std::string& deviceId) {
    std::lock_guard lock(writeMutex_);
    Transaction tx(*db_);
    {
        auto drop = db_->prepare("DELETE FROM sessions WHERE token_hash = ? AND device_id = ?");
        drop.bind(1, tokenDigest).bind(2, deviceId).run();
        // Runs whether or not a session matched above, so credentials are revoked even if the
        // session had already expired and been removed. The device's other sessions stay.
        auto revoke = db_->prepare("UPDATE devices SET credential_gen = credential_gen + 1 WHERE device_id = ?");
        revoke.bind(1, deviceId).run();
    }
    tx.commit();
}

std::optional<std::string> AccountStore::sessionUser(const std::string& tokenDigest, const std::string& deviceId,
                                                     std::int64_t now) const {
    auto r = readers_->acquire();
    // The join asks that the device still exists and belongs to the session's user, so a leftover
    // session row of a removed device gives nobody. A session is good up to and including its
    // expiry: one that expires at 100 is accepted at 100 and refused at 101.
    auto stmt = r->prepare(
        "SELECT s.user_id FROM sessions s JOIN devices d ON d.device_id = s.device_id AND d.user_id = s.user_id "
        "WHERE s.token_hash = ? AND s.device_id = ? AND s.expires_at >= ?");
    stmt.bind(1, tokenDigest).bind(2, deviceId).bind(3, now);
    if (!stmt.step()) return std::nullopt;
    return stmt.text(0);
}

void AccountStore::removeExpiredSessions(std::int64_t now) {
    std::lock_guard lock(writeMutex_);
    // Strictly below, to agree with sessionUser(): a session in its last second is still accepted
    // there and must not be deleted here.
    auto stmt = db_->prepare("DELETE FROM sessions WHERE expires_at < ?");
    stmt.bind(1, now).run();
}

std::int64_t AccountStore::sessionCount(const std::string& deviceId) const {
    auto r = readers_->acquire();
    // An empty id counts the sessions of all devices; ?1 stands twice but is bound once.
    auto stmt = r->prepare("SELECT COUNT(*) FROM sessions WHERE ?1 = '' OR device_id = ?1");
    stmt.bind(1, deviceId);
    // COUNT gives one row even for an empty table, so the result of the step needs no check.
    stmt.step();
    return stmt.integer(0);
}

}  // namespace backend
