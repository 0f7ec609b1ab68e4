#pragma once
// A thin layer over SQLite for the stand-in's own store: connections, prepared statements with bound values
// (the only way a value from outside reaches SQL), and scoped transactions and savepoints. A connection keeps the
// statements it prepared once they are done with, reset and unbound, for the next use of the same SQL: requests
// prepare the same few statements over and over, and parsing one costs more than most of them take to run.
// A statement written in the code (`Sql`) is kept by the address of its text, and one made once and kept by its
// owner (`OwnedSql`) by its serial number, both found without reading the text; one whose text is made up at each
// use (`prepareText`) is kept by its text.
#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace backend {

class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

class Database;

// The text of a statement as the code writes it. Only a constant can make one, so its text never changes and its
// address names it for the program's life.
class Sql {
public:
    consteval Sql(const char* text) : text_(text), size_(std::char_traits<char>::length(text)) {}
    std::string_view text() const { return {text_, size_}; }
    const char* site() const { return text_; }

private:
    const char* text_;
    std::size_t size_;
};

// The text of a statement made once at run time and kept by its owner (a registered table's row statements). It is
// named by a serial number no other text ever gets, so a text made after its owner is gone is never taken for it.
class OwnedSql {
public:
    OwnedSql() = default;
    explicit OwnedSql(std::string text);
    const std::string& text() const { return text_; }
    std::uint64_t serial() const { return serial_; }

private:
    std::string text_;
    std::uint64_t serial_ = 0;
};

class Statement {
public:
    Statement(Database& db, Sql sql);
    Statement(Database& db, const OwnedSql& sql);
    Statement(Database& db, std::string_view sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;

    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
    Statement& bind(int index, std::string_view value);
    Statement& bind(int index, const std::string& value) { return bind(index, std::string_view(value)); }
    Statement& bind(int index, const char* value) { return bind(index, std::string_view(value)); }
    Statement& bindNull(int index);
    // Integers, strings, booleans (as 0/1) and null; anything else is stored as its JSON text.
    Statement& bindJson(int index, const nlohmann::json& value);

    // True while a row is ready.
    bool step();
    // Steps to the end (for statements without rows).
    void run();
    void reset();

    int columnCount() const;
    std::string columnName(int i) const;
    bool isNull(int i) const;
    std::int64_t integer(int i) const;
    std::string text(int i) const;
    // The text in place, valid until the next step or reset.
    std::string_view textView(int i) const;
    // As textView, or nothing for null: one lookup where a test for null and a read would be two.
    std::optional<std::string_view> textOrNull(int i) const;
    // Integer columns as JSON integers, text as strings, null as null.
    nlohmann::json value(int i) const;

private:
    void open(std::vector<sqlite3_stmt*>* idle, std::string_view sql);

    Database* owner_;
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    std::vector<sqlite3_stmt*>* idle_ = nullptr;  // where it goes back to when done; none: finalized
};

class Database {
public:
    // Opens (and creates) the file in WAL mode with a busy timeout.
    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void exec(std::string_view sql);
    Statement prepare(Sql sql) { return Statement(*this, sql); }
    Statement prepare(const OwnedSql& sql) { return Statement(*this, sql); }
    // For SQL made up at run time (names of registered tables, lists of marks).
    Statement prepareText(std::string_view sql) { return Statement(*this, sql); }
    int changes() const { return sqlite3_changes(db_); }
    sqlite3* handle() const { return db_; }
    // No transaction open and no statement in use: another user may have the connection.
    bool atRest() const;
    // The SQL texts whose statements a connection keeps at most: SQL made up at run time is not kept past it.
    static constexpr std::size_t kKeptTexts = 256;

private:
    friend class Statement;
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    static constexpr std::size_t kKeptPerText = 4;  // the same query nested in itself
    std::unordered_map<std::string, std::vector<sqlite3_stmt*>, TextHash, std::equal_to<>> kept_;
    std::unordered_map<const char*, std::vector<sqlite3_stmt*>> keptBySite_;
    std::unordered_map<std::uint64_t, std::vector<sqlite3_stmt*>> keptBySerial_;
    int inUse_ = 0;  // statements alive
    // A connection serves one thread at a time (it is opened without SQLite's own lock); a second thread that
    // reaches it while another is at work gets an error instead of corrupting the store.
    class Use {
    public:
        explicit Use(const Database& db);
        ~Use() { db_.users_.fetch_sub(1, std::memory_order_release); }
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        const Database& db_;
    };

    sqlite3* db_ = nullptr;
    mutable std::atomic<int> users_{0};
};

// BEGIN IMMEDIATE ... COMMIT; rolled back when left without commit().
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    void commit();

private:
    Database& db_;
    bool open_ = true;
};

// A nested unit of work: released on success, rolled back when left without release().
class Savepoint {
public:
    explicit Savepoint(Database& db);
    ~Savepoint();
    void release();
    void rollback();

private:
    Database& db_;
    bool open_ = true;
};

// Creates the file if need be and leaves it readable and writable by its owner only (SQLite gives its side files
// the same mode): for stores that keep secrets or their hashes.
void makeOwnerOnly(const std::filesystem::path& file);

// "name" with inner quotes doubled. Only for names already checked against the registered layouts.
std::string quoteIdentifier(std::string_view name);

}  // namespace backend
