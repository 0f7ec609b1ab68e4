// The package database's encryption: the key its connections use, the vault that keeps it, and the rekeys.
#include "mobile/core/PersistenceError.h"
#include "mobile/db/Database.h"
#include "mobile/db/DatabaseKeys.h"
#include "mobile/db/WriterCache.h"
#include "mobile/log/Logger.h"
#include "mobile/values/Value.h"
#include "mobile/vault/SetAsideCopies.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>
#include <stdexcept>
#include <utility>

namespace mobile {

namespace {

std::filesystem::path withSuffix(std::filesystem::path p, const char* suffix) {
    p += suffix;
    return p;
}

void syncPath(const std::filesystem::path& p, int flags) {
    const int fd = ::open(p.c_str(), flags | O_CLOEXEC);
    if (fd < 0) throw PersistenceError(errc::kDatabaseKey, "cannot open a file of the rekey", {p.string()});
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced) throw PersistenceError(errc::kDatabaseKey, "cannot make a file of the rekey durable", {p.string()});
}

void run(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : sqlite3_errmsg(db);
        sqlite3_free(err);
        throw PersistenceError(errc::kDatabaseKey, msg, {sql});
    }
}

// Sets the connection's journal mode; a mode SQLite keeps refusing would leave the file in a mode nobody expects.
void setJournalMode(Connection& c, const std::string& mode) {
    auto set = c.prepare("PRAGMA journal_mode=" + mode);
    if (!set.step() || set.textView(0) != mode)
        throw PersistenceError(errc::kSql, "the journal mode could not be set", {"journal_mode=" + mode});
}

// Puts the copy under `key`: a file in WAL mode cannot be rekeyed, the private copy leaves it for the time.
void rekeyCopy(const std::filesystem::path& copy, const std::string& oldKey, const std::string& key) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        throw PersistenceError(errc::kDatabaseKey, "cannot open the copy of the rekey", {copy.string()});
    }
    try {
        if (!oldKey.empty()) Connection::applyKey(db, oldKey);
        run(db, "PRAGMA journal_mode=DELETE");
        sqlite3mc_config_cipher(db, "chacha20", "kdf_iter", 1);
        if (sqlite3_rekey_v2(db, "main", key.data(), static_cast<int>(key.size())) != SQLITE_OK)
            throw PersistenceError(errc::kDatabaseKey, sqlite3_errmsg(db), {copy.string()});
        run(db, "PRAGMA journal_mode=WAL");
    } catch (...) {
        sqlite3_close_v2(db);
        throw;
    }
    sqlite3_close_v2(db);
}

}  // namespace

std::optional<DatabaseKeys> Database::keys() const {
    if (!vault_) return std::nullopt;
    return DatabaseKeys(vault_, package_.identity().databaseName);
}

bool Database::encrypted() const { return databaseExists() && !Connection::plainFile(path()); }

std::string Database::openingKey() {
    std::lock_guard lock(keyMutex_);
    if (key_) return *key_;
    auto k = keys();
    if (!k || !databaseExists() || Connection::plainFile(path())) return {};
    auto opens = [this](const std::string& key) {
        try {
            Connection probe(path(), Connection::Mode::Reader, false, 0, key);
            return true;
        } catch (const PersistenceError& e) {
            if (e.code() != errc::kDatabaseKey) throw;
            return false;
        }
    };
    if (auto current = k->current(); current && opens(*current)) {
        key_ = *current;
    } else if (auto next = k->next(); next && opens(*next)) {
        // A rekey put the file in place and stopped before it said so.
        k->promoteNext();
        key_ = *next;
    } else {
        throw PersistenceError(errc::kDatabaseKey, "the package database cannot be opened with the keys the vault holds",
                               {path().string()});
    }
    return *key_;
}

void Database::useVault(std::shared_ptr<DataVault> vault) {
    std::lock_guard lock(writeLock_);
    vaultAwaited_ = false;
    {
        std::lock_guard keyLock(keyMutex_);
        vault_ = std::move(vault);
        key_.reset();
    }
    closeConnection();
    std::error_code ec;
    std::filesystem::remove(withSuffix(path(), ".rekey"), ec);
    if (auto aside = std::exchange(asideKey_, std::nullopt); aside && vault_ && !databaseExists())
        placeAside(*aside);
    else
        removeAside();
    if (!vault_ || !databaseExists()) return;
    if (Connection::plainFile(path())) {
        MLOG_INFO("package database %@: encrypting it", package_.identity().databaseName);
        rekey(DatabaseKeys::generate());
    } else {
        openingKey();  // a vault that holds no key of the file is told at once
    }
}

void Database::awaitVault() {
    std::lock_guard lock(writeLock_);
    useVault(nullptr);
    vaultAwaited_ = true;
}

std::filesystem::path Database::asidePath() const { return withSuffix(path(), ".new"); }

void Database::createAside(bool encrypted) {
    removeAside();
    std::string key = encrypted ? DatabaseKeys::generate() : std::string();
    try {
        Connection c(asidePath(), Connection::Mode::Writer, true, package_.identity().pageSize, key);
        // A file made aside is placed whole or removed, never recovered: its schema goes straight into the file,
        // each page encrypted once, where a log would have every page written, read back and written again.
        // The cache holds the whole schema, so no page leaves it half made.
        setJournalMode(c, "memory");
        c.setCacheKiB(WriterCache::kGroupKiB);
        c.exec("BEGIN IMMEDIATE");
        try {
            migrate(c);
            c.exec("COMMIT");
        } catch (...) {
            c.exec("ROLLBACK");
            throw;
        }
        // Placed, it is a package database like any other: in WAL mode, with nothing in a log.
        setJournalMode(c, "wal");
    } catch (...) {
        removeAside();
        throw;
    }
    asideKey_ = std::move(key);
}

// The vault keeps the key before the file is in place: a crash between the two leaves no file that nobody can open.
// An empty key places a plain file.
void Database::placeAside(const std::string& key) {
    if (!key.empty()) {
        std::optional<DatabaseKeys> k;
        {
            std::lock_guard keyLock(keyMutex_);
            k = keys();
        }
        k->setCurrent(key);
    }
    std::error_code ec;
    for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(withSuffix(path(), suffix), ec);
    std::filesystem::rename(asidePath(), path());
    syncPath(folder_, O_RDONLY | O_DIRECTORY);
    removeAside();
    std::lock_guard keyLock(keyMutex_);
    key_ = key;
}

void Database::removeAside() {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(withSuffix(asidePath(), suffix), ec);
}

std::filesystem::path Database::setAsideUnreadable() {
    std::lock_guard lock(writeLock_);
    closeConnection();
    const std::filesystem::path kept = SetAsideCopies::setAside(path());
    syncPath(folder_, O_RDONLY | O_DIRECTORY);
    deleteDatabase();
    return kept;
}

void Database::generateEncryptionKey() {
    std::lock_guard lock(writeLock_);
    rekey(DatabaseKeys::generate());
}

void Database::changeEncryptionKey(const Secret& key) {
    if (key.value.empty()) throw PersistenceError(errc::kDatabaseKey, "an empty key would leave the database in clear", {});
    std::lock_guard lock(writeLock_);
    rekey(key.value);
}

// Crash-safe with the file in WAL mode: the rows are copied into a private file, the copy is put under the new key,
// made durable and renamed over the file. The vault holds the new key as the next one before the rename and as the
// current one after: whichever point a crash stops at, one of the two opens the file, with every row.
void Database::rekey(const std::string& key) {
    if (txDepth_ > 0) throw std::logic_error("rekeying a package database inside a transaction");
    std::optional<DatabaseKeys> k;
    {
        std::lock_guard keyLock(keyMutex_);
        k = keys();
    }
    if (!k) throw PersistenceError(errc::kDatabaseKey, "no vault keeps the package database's key", {path().string()});
    if (!databaseExists())
        throw PersistenceError(errc::kDatabaseMissing, "the package database does not exist", {path().string()});
    const std::string oldKey = openingKey();
    closeConnection();

    const std::filesystem::path copy = withSuffix(path(), ".rekey");
    std::error_code ec;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) std::filesystem::remove(withSuffix(copy, suffix), ec);
    // Owner only, as the file it replaces; VACUUM INTO fills an empty file.
    if (int fd = ::open(copy.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600); fd >= 0)
        ::close(fd);
    else
        throw PersistenceError(errc::kDatabaseKey, "cannot make the copy of the rekey", {copy.string()});
    try {
        {
            Connection source(path(), Connection::Mode::Writer, false, 0, oldKey);
            auto into = source.prepare("VACUUM INTO ?");
            into.bind(1, Value(copy.string()));
            into.step();
            into = Statement();
            // The log is emptied so that no frame of the old file outlives the rename.
            auto checkpoint = source.prepare("PRAGMA wal_checkpoint(TRUNCATE)");
            if (checkpoint.step() && checkpoint.int64(0) != 0)
                throw PersistenceError(errc::kDatabaseKey, "the package database is in use: its log cannot be emptied", {});
        }
        rekeyCopy(copy, oldKey, key);
        syncPath(copy, O_RDONLY);
    } catch (...) {
        std::filesystem::remove(copy, ec);
        std::filesystem::remove(withSuffix(copy, "-journal"), ec);
        throw;
    }
    k->setNext(key);
    for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(withSuffix(path(), suffix), ec);
    std::filesystem::rename(copy, path());
    syncPath(folder_, O_RDONLY | O_DIRECTORY);
    k->promoteNext();
    std::lock_guard keyLock(keyMutex_);
    key_ = key;
}

}  // namespace mobile
