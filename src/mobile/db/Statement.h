#pragma once
// A prepared statement borrowed from a connection. Binding is 1-based as in SQLite; columns are
// 0-based. When the handle goes away the statement is reset and returned to the connection's cache.
#include "mobile/values/Value.h"

#include <sqlite3.h>

#include <string>
#include <string_view>

namespace mobile {

class Connection;
class DataType;
enum class TypeBase : unsigned char;

class Statement {
public:
    Statement() = default;
    // `inUse`: the cache entry's flag, cleared when the statement goes back; null for a statement of its own.
    Statement(Connection* connection, sqlite3_stmt* stmt, bool* inUse);
    Statement(Statement&& o) noexcept;
    Statement& operator=(Statement&& o) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    // Inline: rows bind every parameter of every row, and a call per parameter costs as much as the bind.
    void bindNull(int index) {
        if (const int rc = sqlite3_bind_null(stmt_, index); rc != SQLITE_OK) fail(rc);
    }
    void bindInt64(int index, std::int64_t v) {
        if (const int rc = sqlite3_bind_int64(stmt_, index, v); rc != SQLITE_OK) fail(rc);
    }
    void bindText(int index, std::string_view v);
    // As bindText, but the text is not copied: it must outlive the statement's next run.
    void bindStaticText(int index, std::string_view v) {
        // A null pointer would bind NULL: an empty text stays a text.
        const char* p = v.data() ? v.data() : "";
        if (const int rc = sqlite3_bind_text(stmt_, index, p, static_cast<int>(v.size()), SQLITE_STATIC); rc != SQLITE_OK)
            fail(rc);
    }
    // Binds a value by its kind: integers and booleans as integers, everything else as text.
    void bind(int index, const Value& v);
    // As bind, but a text is not copied: the value must outlive the statement's next run.
    void bindStatic(int index, const Value& v) {
        switch (v.kind()) {
            case ValueKind::Null:
                return bindNull(index);
            case ValueKind::Bool:
            case ValueKind::Int:
            case ValueKind::Long:
                return bindInt64(index, v.integer());
            case ValueKind::String:
                return bindStaticText(index, v.string());
            default:
                return bind(index, v);  // written as text and copied
        }
    }
    int parameterCount() const;

    // Advances to the next row; false when there is none.
    bool step();
    // Runs the statement to its end (for statements without rows).
    void run();
    // As run, and the statement left ready to run again with its bindings kept: for a caller that binds the next
    // run over this one's.
    void runRewound();
    // As runRewound, but a row a constraint refuses gives false instead of an error. Only for a statement SQLite
    // runs without a statement journal (one row, no REPLACE): a refusal then changed nothing.
    bool runRewoundUnlessRefused();
    // Makes the statement ready to run again with new bindings.
    void reset();

    int columnCount() const;
    bool isNull(int column) const;
    std::int64_t int64(int column) const;
    std::string_view textView(int column) const;  // valid until the next step
    std::string text(int column) const { return std::string(textView(column)); }
    // The column read as a value of the data type (texts parsed into decimals and dates).
    Value read(int column, const DataType& type) const;
    // The same, written into `out` (its text's storage reused); the column is fetched once.
    void readInto(int column, const DataType& type, Value& out) const;
    // The same for a reader that holds the type's base at hand.
    void readInto(int column, TypeBase base, const DataType& type, Value& out) const;
    std::string sql() const;

private:
    void release() noexcept;
    [[noreturn]] void fail(int rc) const;

    Connection* connection_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    bool* inUse_ = nullptr;
};

}  // namespace mobile
