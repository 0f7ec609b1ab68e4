#pragma once
// One SQLite connection to a package database, with a cache of prepared statements. A connection
// is used by one thread at a time: the writer under the package's write lock, a reader by the one
// thread it belongs to.
#include "mobile/db/ConnectionUse.h"
#include "mobile/db/Statement.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;

namespace mobile {

class KeptStatement;

class Connection {
public:
    enum class Mode { Writer, Reader };

    // Opens (creating when asked) the file; WAL with synchronous=FULL; readers are query-only. With a key the
    // file is encrypted under it (a new file is created so); a wrong or missing key raises errc::kDatabaseKey.
    Connection(const std::filesystem::path& file, Mode mode, bool create, int pageSize = 0, std::string_view key = {});
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Runs one or more statements without results. "truncate table X" runs as DELETE FROM X.
    void exec(std::string_view sql);
    // A statement from the cache (prepared once per text); a second concurrent use of the same text
    // gets a statement of its own.
    Statement prepare(std::string_view sql);
    // The statement kept for `sql`, a text of the metadata (which outlives the connection), prepared at its first
    // use and bound from run to run (KeptStatement). For the writes that run once per change, one use at a time:
    // the caller binds and runs it before it asks for the same text again.
    KeptStatement& keep(const std::string& sql);
    std::int64_t changes() const;
    // Rows written by the statements completed on this connection since it opened.
    std::int64_t totalChanges() const;
    bool inTransaction() const;
    Mode mode() const { return mode_; }
    // A writer keeping a write-ahead log (not an in-memory database): only then may its commits go unsynced.
    bool writeAheadLog() const { return wal_; }
    // Between these two (outside a transaction), a commit is not synced: it stays atomic and in order in the log,
    // and syncLog() or the next synced commit makes it durable.
    void relaxSync();
    void restoreSync();
    // Syncs the log file: every commit made so far is durable when it returns.
    void syncLog();
    // The writer's everyday cache: a batch of changes touches more pages than SQLite's default holds.
    static constexpr int kStandardCacheKiB = 8 * 1024;
    // The most the page cache holds, in KiB (memory is taken as pages are used; lowering it gives back clean pages).
    void setCacheKiB(int kib);
    // Changes with every commit, of this connection or another.
    std::uint32_t dataVersion();
    sqlite3* handle() const { return db_; }
    // Runs before every statement this connection prepares or executes (a write held back for it goes first).
    void setBeforeStatement(std::function<void()> f) { beforeStatement_ = std::move(f); }

    // The text as SQLite understands it: the "truncate table" form becomes DELETE FROM.
    static std::string translate(std::string_view sql);
    [[noreturn]] void fail(int rc, std::string_view sql) const;

    // The key a connection of this runtime gives SQLite before its first statement (and with a rekey): the keys are
    // random and as long as the cipher's, so the derivation from them runs once.
    static void applyKey(sqlite3* db, std::string_view key);
    // Whether the file begins with SQLite's plain header: an encrypted file shows none.
    static bool plainFile(const std::filesystem::path& file);

private:
    friend class Statement;

    struct Cached {
        sqlite3_stmt* stmt = nullptr;
        bool inUse = false;
    };
    // Looked up by the caller's text as it is: no copy of it at every use. The hash reads the length and the
    // text's two ends only: statements run hundreds of characters long, the map hashes its own keys again as it
    // walks a bucket, and texts alike at both ends with the same length only share a bucket.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept {
            constexpr std::size_t kHead = 16, kTail = 48;
            if (s.size() <= kHead + kTail) return std::hash<std::string_view>{}(s);
            const std::size_t head = std::hash<std::string_view>{}(s.substr(0, kHead));
            const std::size_t tail = std::hash<std::string_view>{}(s.substr(s.size() - kTail));
            return head ^ (tail * 31) ^ (s.size() * 0x9E3779B97F4A7C15ULL);
        }
    };
    using Entry = std::pair<const std::string, Cached>;
    // The texts prepared last, by where their caller keeps them: a change prepares the same few texts of its
    // metadata every time. A match of place and length is confirmed by the text itself, never taken on trust.
    struct Recent {
        const char* data = nullptr;
        std::size_t size = 0;
        Entry* entry = nullptr;
    };
    Entry* find(std::string_view sql);

    sqlite3* db_ = nullptr;
    Mode mode_;
    bool wal_ = false;
    std::unordered_map<std::string, Cached, TextHash, std::equal_to<>> cache_;
    std::array<Recent, 8> recent_{};
    std::size_t recentNext_ = 0;
    std::function<void()> beforeStatement_;
    ConnectionUsers users_;
    // Found by the place of their text: a handful, one per write a change makes for each class it has met.
    std::vector<std::unique_ptr<KeptStatement>> kept_;
};

}  // namespace mobile
