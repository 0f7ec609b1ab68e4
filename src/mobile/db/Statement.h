#pragma once
// A prepared statement borrowed from a connection. Binding is 1-based as in SQLite; columns are
// 0-based. When the handle goes away the statement is reset and returned to the connection's cache.
#include "mobile/values/Value.h"

#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace mobile {

class Connection;
class DataType;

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

    void bindNull(int index);
    void bindInt64(int index, std::int64_t v);
    void bindText(int index, std::string_view v);
    // As bindText, but the text is not copied: it must outlive the statement's next run.
    void bindStaticText(int index, std::string_view v);
    // Binds a value by its kind: integers and booleans as integers, everything else as text.
    void bind(int index, const Value& v);
    // As bind, but a text is not copied: the value must outlive the statement's next run.
    void bindStatic(int index, const Value& v);
    int parameterCount() const;

    // Advances to the next row; false when there is none.
    bool step();
    // Runs the statement to its end (for statements without rows).
    void run();
    // As run, but a row a constraint refuses gives false (the statement reset) instead of an error. Only for a
    // statement SQLite runs without a statement journal (one row, no REPLACE): a refusal then changed nothing.
    bool runUnlessRefused();
    // Makes the statement ready to run again with new bindings.
    void reset();
    // As reset, keeping the bindings: for a caller that binds every parameter again before the next run (clearing
    // them first is work the rebinding does anyway).
    void rewind();

    int columnCount() const;
    bool isNull(int column) const;
    std::int64_t int64(int column) const;
    std::string_view textView(int column) const;  // valid until the next step
    std::string text(int column) const { return std::string(textView(column)); }
    // The column read as a value of the data type (texts parsed into decimals and dates).
    Value read(int column, const DataType& type) const;
    // The same, written into `out` (its text's storage reused); the column is fetched once.
    void readInto(int column, const DataType& type, Value& out) const;
    std::string sql() const;

private:
    void release() noexcept;
    [[noreturn]] void fail(int rc) const;

    Connection* connection_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    bool* inUse_ = nullptr;
};

}  // namespace mobile
