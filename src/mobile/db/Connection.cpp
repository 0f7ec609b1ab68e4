#include "mobile/db/Connection.h"

#include "mobile/core/PersistenceError.h"
#include "mobile/db/KeptStatement.h"
#include "mobile/db/SqlFunctions.h"
#include "mobile/db/StatementGuard.h"

#include <sqlite3.h>

// The system's sqlite3.h would build, then fail at link time or, worse, open databases without their key.
#ifndef SQLITE3MC_VERSION_STRING
#error "the encrypting SQLite's sqlite3.h is not the one included"
#endif

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <string>

namespace mobile {

namespace {
// SQLite counts every allocation it makes under one process-wide lock, a cost on each row written; nothing here
// reads the counts. Set as the program loads, before SQLite starts (later it is refused and changes nothing).
[[maybe_unused]] const int noMemoryCounts = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
}  // namespace

void Connection::applyKey(sqlite3* db, std::string_view key) {
    sqlite3mc_config_cipher(db, "chacha20", "kdf_iter", 1);
    if (sqlite3_key_v2(db, "main", key.data(), static_cast<int>(key.size())) != SQLITE_OK)
        throw PersistenceError(errc::kDatabaseKey, "the package database's key is refused", {});
}

bool Connection::plainFile(const std::filesystem::path& file) {
    static constexpr char kHeader[] = "SQLite format 3";
    char head[sizeof kHeader] = {};
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const ssize_t n = ::read(fd, head, sizeof head);
    ::close(fd);
    return n == static_cast<ssize_t>(sizeof head) && std::equal(head, head + sizeof head, kHeader);
}

Connection::Connection(const std::filesystem::path& file, Mode mode, bool create, int pageSize, std::string_view key)
    : mode_(mode) {
    // Its own settings are part of opening it, not a statement of whoever asked for it.
    const statementguard::Allowance opening("a connection's settings as it opens");
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (create) {
        flags |= SQLITE_OPEN_CREATE;
        // The user's data: owner only. SQLite gives the journal and WAL files the database file's mode.
        const std::string name = file.string();
        if (!name.empty() && name != ":memory:" && name.rfind("file:", 0) != 0)
            if (int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600); fd >= 0) ::close(fd);
    }
    int rc = sqlite3_open_v2(file.string().c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::string msg = db_ ? sqlite3_errmsg(db_) : "cannot open database";
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw PersistenceError(rc == SQLITE_CANTOPEN ? errc::kDatabaseMissing : errc::kSql, msg, {file.string()});
    }
    sqlite3_extended_result_codes(db_, 1);
    // Plans never depend on the values bound: otherwise a statement whose LIMIT, OFFSET or a compared value is a
    // parameter is compiled again at every new binding, and the statement cache saves nothing on it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_QPSG, 1, nullptr);
    // A reader waits briefly for a checkpoint instead of failing; the writer waits for a lock held
    // by another process (a second copy of the application) rather than failing at once.
    sqlite3_busy_timeout(db_, 5000);
    try {
        if (!key.empty()) applyKey(db_, key);
        // A connection that cannot read the file must not write it as it closes: the checkpoint would copy the log
        // into the file under the wrong key (or none) and delete the log.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // The first read of the file tells a wrong or missing key from any other failure.
        if (int check = sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
            (check & 0xff) == SQLITE_NOTADB)
            throw PersistenceError(errc::kDatabaseKey,
                                   key.empty() ? "the package database is encrypted and no key was given"
                                               : "the package database cannot be read with its key",
                                   {file.string()});
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        registerSqlFunctions(db_, this);
        if (mode == Mode::Writer) {
            if (create && pageSize > 0) exec("PRAGMA page_size=" + std::to_string(pageSize));
            {
                auto journal = prepare("PRAGMA journal_mode=WAL");
                wal_ = journal.step() && journal.textView(0) == "wal";
            }
            exec("PRAGMA synchronous=FULL");
            // The pages a savepoint would have to restore go to a journal in memory, not to a temporary file.
            exec("PRAGMA temp_store=MEMORY");
            // A batch of changes touches more pages than the default cache holds: spilling them to the log in
            // the middle of the transaction costs writes that the commit makes anyway.
            setCacheKiB(kStandardCacheKiB);
            // A row replaced on a key conflict fires its delete triggers too: the text indexes drop its pieces.
            exec("PRAGMA recursive_triggers=ON");
        } else {
            exec("PRAGMA query_only=1");
            // A screen's list reads more pages than the default cache holds: past it every read of the list
            // decrypts its pages again.
            setCacheKiB(kStandardCacheKiB);
        }
    } catch (...) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw;
    }
}

Connection::~Connection() {
    kept_.clear();
    for (auto& [sql, c] : cache_) sqlite3_finalize(c.stmt);
    sqlite3_close_v2(db_);
}

std::string Connection::translate(std::string_view sql) {
    std::size_t i = 0;
    while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
    static constexpr std::string_view kTruncate = "truncate table ";
    if (sql.size() - i > kTruncate.size()) {
        bool match = true;
        for (std::size_t k = 0; k < kTruncate.size() && match; ++k)
            match = std::tolower(static_cast<unsigned char>(sql[i + k])) == kTruncate[k];
        if (match) return "DELETE FROM " + std::string(sql.substr(i + kTruncate.size()));
    }
    return std::string(sql);
}

void Connection::fail(int rc, std::string_view sql) const {
    std::string msg = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    throw PersistenceError(errc::kSql, msg, {std::string(sql)});
}

void Connection::exec(std::string_view sql) {
    statementguard::check(sql);
    if (beforeStatement_) beforeStatement_();
    ConnectionUse use(users_);
    std::string text = translate(sql);
    char* err = nullptr;
    int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        std::string msg = err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        throw PersistenceError(errc::kSql, msg, {text});
    }
}

Connection::Entry* Connection::find(std::string_view sql) {
    for (const Recent& r : recent_)
        if (r.data == sql.data() && r.size == sql.size() && r.entry->first == sql) return r.entry;
    auto it = cache_.find(sql);
    if (it == cache_.end()) return nullptr;
    recent_[recentNext_] = {sql.data(), sql.size(), &*it};
    recentNext_ = (recentNext_ + 1) % recent_.size();
    return &*it;
}

Statement Connection::prepare(std::string_view sql) {
    statementguard::check(sql);
    if (beforeStatement_) beforeStatement_();
    ConnectionUse use(users_);
    Entry* found = find(sql);
    if (found && !found->second.inUse) {
        found->second.inUse = true;
        return Statement(this, found->second.stmt, &found->second.inUse);
    }
    std::string text = translate(sql);
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v3(db_, text.c_str(), static_cast<int>(text.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK) fail(rc, text);
    if (found) return Statement(this, stmt, nullptr);  // the cached one is busy
    auto [pos, inserted] = cache_.emplace(std::string(sql), Cached{stmt, true});
    return Statement(this, stmt, &pos->second.inUse);
}

KeptStatement& Connection::keep(const std::string& sql) {
    statementguard::check(sql);
    if (beforeStatement_) beforeStatement_();
    for (const auto& k : kept_)
        if (k->madeFor(sql)) return *k;
    ConnectionUse use(users_);
    const std::string text = translate(sql);
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v3(db_, text.c_str(), static_cast<int>(text.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK) fail(rc, text);
    Statement owned(this, stmt, nullptr);  // finalized with the kept statement
    return *kept_.emplace_back(std::make_unique<KeptStatement>(sql, std::move(owned), sqlite3_bind_parameter_count(stmt)));
}

std::int64_t Connection::changes() const { return sqlite3_changes64(db_); }

std::int64_t Connection::totalChanges() const { return sqlite3_total_changes64(db_); }

bool Connection::inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

void Connection::setCacheKiB(int kib) { exec("PRAGMA cache_size=-" + std::to_string(kib)); }

// The level takes effect when the pragma is prepared, so it is run afresh each time rather than cached.
void Connection::relaxSync() { exec("PRAGMA synchronous=NORMAL"); }

void Connection::restoreSync() { exec("PRAGMA synchronous=FULL"); }

void Connection::syncLog() {
    ConnectionUse use(users_);
    sqlite3_file* log = nullptr;
    int rc = sqlite3_file_control(db_, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log);
    // No log open: nothing was written to it.
    if (rc == SQLITE_OK && log && log->pMethods) rc = log->pMethods->xSync(log, SQLITE_SYNC_NORMAL);
    if (rc != SQLITE_OK) throw PersistenceError(errc::kSql, sqlite3_errstr(rc), {"sync of the write-ahead log"});
}

std::uint32_t Connection::dataVersion() {
    ConnectionUse use(users_);
    unsigned int version = 0;
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_DATA_VERSION, &version);
    return version;
}

}  // namespace mobile
