#include "backend/Sqlite.h"

#include "mobile/log/Logger.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace backend {

Database::Use::Use(const Database& db) : db_(db) {
    if (db_.users_.fetch_add(1, std::memory_order_acquire) != 0) {
        db_.users_.fetch_sub(1, std::memory_order_release);
        throw std::logic_error("a store connection was reached by two threads at once");
    }
}

Statement::Statement(Database& owner, Sql sql) : owner_(&owner), db_(owner.handle()) {
    Database::Use use(owner);
    open(&owner.keptBySite_[sql.site()], sql.text());
}

OwnedSql::OwnedSql(std::string text) : text_(std::move(text)) {
    static std::atomic<std::uint64_t> last{0};
    serial_ = ++last;
}

Statement::Statement(Database& owner, const OwnedSql& sql) : owner_(&owner), db_(owner.handle()) {
    Database::Use use(owner);
    // Texts of owners gone (tables registered anew) stay within the same bound as texts made up at each use.
    auto it = owner.keptBySerial_.find(sql.serial());
    if (it == owner.keptBySerial_.end() && owner.keptBySerial_.size() < Database::kKeptTexts)
        it = owner.keptBySerial_.try_emplace(sql.serial()).first;
    open(it != owner.keptBySerial_.end() ? &it->second : nullptr, sql.text());
}

Statement::Statement(Database& owner, std::string_view sql) : owner_(&owner), db_(owner.handle()) {
    Database::Use use(owner);
    auto it = owner.kept_.find(sql);
    if (it == owner.kept_.end() && owner.kept_.size() < Database::kKeptTexts)
        it = owner.kept_.try_emplace(std::string(sql)).first;
    open(it != owner.kept_.end() ? &it->second : nullptr, sql);
}

void Statement::open(std::vector<sqlite3_stmt*>* idle, std::string_view sql) {
    idle_ = idle;
    if (idle_ && !idle_->empty()) {
        stmt_ = idle_->back();
        idle_->pop_back();
    }
    if (!stmt_) {
        int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
        if (rc != SQLITE_OK) throw SqliteError(rc, std::string("SQL prepare failed: ") + sqlite3_errmsg(db_));
    }
    ++owner_->inUse_;
}

Statement::~Statement() {
    if (!stmt_) return;
    try {
        Database::Use use(*owner_);
        --owner_->inUse_;
        // Reset, it holds no snapshot and no lock; unbound, it keeps none of its last values.
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        if (idle_ && idle_->size() < Database::kKeptPerText)
            idle_->push_back(stmt_);
        else
            sqlite3_finalize(stmt_);
    } catch (const std::logic_error& e) {
        // Never finalized under another thread's feet; the connection finalizes it when it closes.
        MLOG_ERROR("%@", e.what());
    }
}

Statement::Statement(Statement&& other) noexcept : owner_(other.owner_), db_(other.db_), stmt_(other.stmt_), idle_(other.idle_) {
    other.stmt_ = nullptr;
}

Statement& Statement::bind(int index, std::int64_t value) {
    sqlite3_bind_int64(stmt_, index, value);
    return *this;
}

Statement& Statement::bind(int index, std::string_view value) {
    sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::bindNull(int index) {
    sqlite3_bind_null(stmt_, index);
    return *this;
}

Statement& Statement::bindJson(int index, const nlohmann::json& value) {
    if (value.is_null()) return bindNull(index);
    if (value.is_number_integer()) return bind(index, value.get<std::int64_t>());
    if (value.is_boolean()) return bind(index, static_cast<std::int64_t>(value.get<bool>() ? 1 : 0));
    if (value.is_string()) return bind(index, value.get_ref<const std::string&>());
    return bind(index, value.dump());
}

bool Statement::step() {
    Database::Use use(*owner_);
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw SqliteError(rc, std::string("SQL step failed: ") + sqlite3_errmsg(db_));
}

void Statement::run() {
    while (step()) {
    }
}

void Statement::reset() {
    Database::Use use(*owner_);
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int Statement::columnCount() const { return sqlite3_column_count(stmt_); }

std::string Statement::columnName(int i) const { return sqlite3_column_name(stmt_, i); }

bool Statement::isNull(int i) const { return sqlite3_column_type(stmt_, i) == SQLITE_NULL; }

std::int64_t Statement::integer(int i) const { return sqlite3_column_int64(stmt_, i); }

std::string Statement::text(int i) const {
    const unsigned char* t = sqlite3_column_text(stmt_, i);
    return t ? std::string(reinterpret_cast<const char*>(t), static_cast<std::size_t>(sqlite3_column_bytes(stmt_, i)))
             : std::string();
}

std::string_view Statement::textView(int i) const {
    const unsigned char* t = sqlite3_column_text(stmt_, i);
    return t ? std::string_view(reinterpret_cast<const char*>(t), static_cast<std::size_t>(sqlite3_column_bytes(stmt_, i)))
             : std::string_view();
}

std::optional<std::string_view> Statement::textOrNull(int i) const {
    const unsigned char* t = sqlite3_column_text(stmt_, i);
    // A null pointer is mostly a null value; the type is asked only then.
    if (!t)
        return sqlite3_column_type(stmt_, i) == SQLITE_NULL ? std::nullopt : std::optional<std::string_view>(std::string_view());
    return std::string_view(reinterpret_cast<const char*>(t), static_cast<std::size_t>(sqlite3_column_bytes(stmt_, i)));
}

nlohmann::json Statement::value(int i) const {
    switch (sqlite3_column_type(stmt_, i)) {
        case SQLITE_NULL:
            return nullptr;
        case SQLITE_INTEGER:
            return integer(i);
        default:
            return text(i);
    }
}

Database::Database(const std::filesystem::path& file) {
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw SqliteError(rc, "cannot open the store: " + msg);
    }
    sqlite3_busy_timeout(db_, 10000);
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=NORMAL");
    exec("PRAGMA foreign_keys=ON");
    // Savepoints' statement journals (one per replayed change) and sorts stay in memory, not in temporary files.
    exec("PRAGMA temp_store=MEMORY");
    // The file is read, not mapped: a connection drops its mapping at every read that follows another's write (with
    // writes always under way, nearly every read), and unmapping it stops every core the process runs on to flush
    // its address cache; reading the pages costs less than that.
    exec("PRAGMA mmap_size=0");
}

Database::~Database() {
    for (auto& [sql, statements] : kept_)
        for (sqlite3_stmt* s : statements) sqlite3_finalize(s);
    for (auto& [site, statements] : keptBySite_)
        for (sqlite3_stmt* s : statements) sqlite3_finalize(s);
    for (auto& [serial, statements] : keptBySerial_)
        for (sqlite3_stmt* s : statements) sqlite3_finalize(s);
    sqlite3_close_v2(db_);
}

bool Database::atRest() const {
    if (inUse_ != 0 || !sqlite3_get_autocommit(db_)) return false;
    for (sqlite3_stmt* s = sqlite3_next_stmt(db_, nullptr); s; s = sqlite3_next_stmt(db_, s))
        if (sqlite3_stmt_busy(s)) return false;
    return true;
}

void Database::exec(std::string_view sql) {
    Use use(*this);
    char* err = nullptr;
    std::string text(sql);
    int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        std::string msg = err ? err : sqlite3_errmsg(db_);
        sqlite3_free(err);
        throw SqliteError(rc, "SQL failed: " + msg);
    }
}

Transaction::Transaction(Database& db) : db_(db) { db_.prepare("BEGIN IMMEDIATE").run(); }

Transaction::~Transaction() {
    if (open_) {
        try {
            db_.prepare("ROLLBACK").run();
        } catch (...) {
        }
    }
}

void Transaction::commit() {
    db_.prepare("COMMIT").run();
    open_ = false;
}

// Savepoints are taken for every unit and every replayed record: their statements are kept prepared like any other.
// They always nest (one lives inside the scope of the one before), so one name serves them all: SQLite releases or
// rolls back to the most recent savepoint of a name, which is the innermost one still open.
Savepoint::Savepoint(Database& db) : db_(db) { db_.prepare("SAVEPOINT nested").run(); }

Savepoint::~Savepoint() {
    if (open_) {
        try {
            rollback();
        } catch (...) {
        }
    }
}

void Savepoint::release() {
    db_.prepare("RELEASE nested").run();
    open_ = false;
}

void Savepoint::rollback() {
    db_.prepare("ROLLBACK TO nested").run();
    db_.prepare("RELEASE nested").run();
    open_ = false;
}

void makeOwnerOnly(const std::filesystem::path& file) {
    if (int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600); fd >= 0) {
        ::fchmod(fd, 0600);
        ::close(fd);
    }
}

std::string quoteIdentifier(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

}  // namespace backend
