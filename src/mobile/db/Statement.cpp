/*
 * Binds, runs and reads one prepared SQLite statement for a connection, and gives it back when the
 * handle ends. The usual path is to bind, step until it returns false, read columns after each
 * step that returned true, and reset before binding again. Failures of binding and stepping go
 * through fail, which hands the code and the SQL to the connection and does not return. A handle
 * with an in-use flag borrows a cached statement; one without a flag finalizes its own.
 */
#include "mobile/db/Statement.h"

#include "mobile/core/PersistenceError.h"
#include "mobile/db/Connection.h"
#include "mobile/meta/DataType.h"

#include <sqlite3.h>

namespace mobile {

Statement::Statement(Connection* connection, sqlite3_stmt* stmt, bool* inUse)
    : connection_(connection), stmt_(stmt), inUse_(inUse) {}

// Only stmt_ of the source is cleared: release() looks at it first, so the emptied handle gives
// nothing back.
Statement::Statement(Statement&& o) noexcept : connection_(o.connection_), stmt_(o.stmt_), inUse_(o.inUse_) { o.stmt_ = nullptr; }

Statement& Statement::operator=(Statement&& o) noexcept {
    if (this != &o) {
        release();
        connection_ = o.connection_;
        stmt_ = o.stmt_;
        inUse_ = o.inUse_;
        o.stmt_ = nullptr;
    }
    return *this;
}

Statement::~Statement() { release(); }

void Statement::release() noexcept {
    if (!stmt_) return;
    ConnectionUse use(connection_->users_);
    if (inUse_) {
        // Rewound and cleared before the flag drops, so the next borrower does not meet this one's
        // position or values. The code sqlite3_reset returns repeats the last step's failure and
        // is ignored.
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        *inUse_ = false;  // the cache's entries never move
    } else {
        sqlite3_finalize(stmt_);
    }
    stmt_ = nullptr;
}

void Statement::fail(int rc) const { connection_->fail(rc, sqlite3_sql(stmt_)); }

void Statement::bindText(int index, std::string_view v) {
    if (int rc = sqlite3_bind_text(stmt_, index, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT); rc != SQLITE_OK)
        fail(rc);
}

void Statement::bind(int index, const Value& v) {
    switch (v.kind()) {
        case ValueKind::Null:
            bindNull(index);
            break;
        case ValueKind::Bool:
        case ValueKind::Int:
        case ValueKind::Long:
            bindInt64(index, v.asLong());
            break;
        case ValueKind::String:
            bindText(index, v.string());
            break;
        default: {
            // Written on the stack and copied by SQLite: the stored text is the value's text form all the same.
            ValueText room;
            bindText(index, v.textView(room));
            break;
        }
    }
}

int Statement::parameterCount() const { return sqlite3_bind_parameter_count(stmt_); }

bool Statement::step() {
    ConnectionUse use(connection_->users_);
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    fail(rc);
}

// Rows are discarded and the statement is not rewound: call reset() before binding again, because
// SQLite refuses to bind a statement that has been stepped since its last reset.
void Statement::run() {
    while (step()) {
    }
}

void Statement::runRewound() {
    ConnectionUse use(connection_->users_);
    int rc;
    while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) fail(rc);
    // Resetting leaves the bindings alone, so a parameter the caller does not bind again keeps its
    // last value.
    sqlite3_reset(stmt_);
}

bool Statement::runRewoundUnlessRefused() {
    ConnectionUse use(connection_->users_);
    int rc;
    while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW) {
    }
    // The low byte is the primary code: the extended code 2067 (a UNIQUE violation) gives 2067 &
    // 0xff = 19, SQLITE_CONSTRAINT, and counts as a refusal. Other failures go to fail.
    if (rc != SQLITE_DONE && (rc & 0xff) != SQLITE_CONSTRAINT) fail(rc);
    sqlite3_reset(stmt_);
    return rc == SQLITE_DONE;
}

void Statement::reset() {
    ConnectionUse use(connection_->users_);
    sqlite3_reset(stmt_);
    // A parameter left unbound before the next run is NULL, not the previous run's value.
    sqlite3_clear_bindings(stmt_);
}

int Statement::columnCount() const { return sqlite3_column_count(stmt_); }
bool Statement::isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
std::int64_t Statement::int64(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string_view Statement::textView(int column) const {
    // The text is fetched before its length: fetching may convert the column to UTF-8, and the
    // byte count must be that of the converted text. NULL gives an empty view, so only isNull()
    // tells it from an empty text.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    if (!p) return {};
    return {p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))};
}

Value Statement::read(int column, const DataType& type) const {
    Value out;
    readInto(column, type, out);
    return out;
}

// The column's value is fetched once and read through the value functions: the connection belongs to the
// calling thread (readers per thread, the writer under its lock), so the unprotected value is safe to read.
void Statement::readInto(int column, const DataType& type, Value& out) const { readInto(column, type.base(), type, out); }

namespace {
namespace FILE_LOCAL {

[[gnu::always_inline]] inline std::string_view textOf(sqlite3_value* v) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? std::string_view(p, static_cast<std::size_t>(sqlite3_value_bytes(v))) : std::string_view();
}

// A stored text where a number or a date is declared goes through the value's conversion rules. Out of the row
// loop's way: rows read every column, and hardly any column needs this.
[[gnu::noinline]] void readConverted(sqlite3_value* v, const DataType& type, Value& out) {
    out = Value(textOf(v)).convertedTo(type);
}

}  // namespace FILE_LOCAL
}  // namespace

void Statement::readInto(int column, TypeBase base, const DataType& type, Value& out) const {
    sqlite3_value* v = sqlite3_column_value(stmt_, column);
    // The type is taken before any text is fetched, since that conversion may change the type
    // SQLite reports.
    const int t = sqlite3_value_type(v);
    if (t == SQLITE_NULL) {
        out.setNull();
        return;
    }
    switch (base) {
        case TypeBase::Long:
            // An integer is taken as stored; other storage, such as the text "42", is read as text
            // and converted to the declared type.
            if (t == SQLITE_INTEGER) return out.setScalar(static_cast<std::int64_t>(sqlite3_value_int64(v)));
            return FILE_LOCAL::readConverted(v, type, out);
        case TypeBase::Int:
            if (t == SQLITE_INTEGER) return out.setScalar(static_cast<std::int32_t>(sqlite3_value_int64(v)));
            return FILE_LOCAL::readConverted(v, type, out);
        case TypeBase::Boolean:
            if (t == SQLITE_INTEGER) return out.setScalar(sqlite3_value_int64(v) != 0);
            return FILE_LOCAL::readConverted(v, type, out);
        case TypeBase::Char:
            return out.setScalar(textToChar(FILE_LOCAL::textOf(v)));
        case TypeBase::Decimal:
            if (t == SQLITE_INTEGER) return out.setScalar(Decimal(static_cast<std::int64_t>(sqlite3_value_int64(v))));
            return out.setScalar(Decimal::fromText(FILE_LOCAL::textOf(v)));
        case TypeBase::Date:
            // A text that parses directly skips the general conversion, which is left for what
            // Date::parse rejects.
            if (auto d = Date::parse(FILE_LOCAL::textOf(v))) return out.setScalar(*d);
            return FILE_LOCAL::readConverted(v, type, out);
        case TypeBase::Time:
            if (auto tm = Time::parse(FILE_LOCAL::textOf(v))) return out.setScalar(*tm);
            return FILE_LOCAL::readConverted(v, type, out);
        case TypeBase::DateTime:
            if (auto dt = DateTime::parse(FILE_LOCAL::textOf(v))) return out.setScalar(*dt);
            return FILE_LOCAL::readConverted(v, type, out);
        default:  // texts
            return out.setText(FILE_LOCAL::textOf(v));
    }
}

std::string Statement::sql() const { return stmt_ ? sqlite3_sql(stmt_) : ""; }

}  // namespace mobile
