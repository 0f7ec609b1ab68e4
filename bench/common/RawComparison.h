#pragma once
// What the benchmarks share to set the runtime beside raw SQLite: the best of a few timed runs, a temporary
// folder, a bulk writer that fills a package table by attribute names, a statement stepped raw that reads
// every column in its stored type, the query plan of a statement, a package database made afresh beside its raw
// connection, and finders timed both ways at a size and at twice that size.
#include "common/Encryption.h"
#include "mobile/db/Database.h"
#include "mobile/db/DatabaseScope.h"
#include "mobile/meta/EntityMetaData.h"

#include <sqlite3.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace benchsupport {

using Clock = std::chrono::steady_clock;
using Texts = std::vector<std::pair<const char*, std::string>>;

// The fastest of `repeats` runs, in seconds: the least disturbed by the rest of the machine.
inline double best(int repeats, const std::function<void()>& work) {
    double b = 1e100;
    for (int i = 0; i < repeats; ++i) {
        const auto t0 = Clock::now();
        work();
        b = std::min(b, std::chrono::duration<double>(Clock::now() - t0).count());
    }
    return b;
}

// Two digits, as months and days are coded.
inline std::string two(int n) { return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10); }

// A ten-digit business key, as the back end pads them.
inline std::string tenDigits(long n) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%010ld", n);
    return buf;
}

// A folder of its own under the system's temporary folder, removed at the end.
class TempFolder {
public:
    explicit TempFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() /
                (name + "-" + std::to_string(::getpid()) + "-" + std::to_string(++count_))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    static inline int count_ = 0;
};

// Writes rows in one transaction, one prepared insert per table (each table is always given the same columns):
// the bench's texts by attribute name, and the surrogate key.
class RowWriter {
public:
    explicit RowWriter(mobile::Database& db) : lock_(db.dblock()), writer_(db.writer()) { writer_.exec("BEGIN"); }
    ~RowWriter() { writer_.exec("COMMIT"); }
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;

    void insert(const mobile::EntityMetaData& m, const Texts& texts, std::int64_t key) {
        auto it = statements_.find(m.table());
        if (it == statements_.end()) {
            std::string cols, marks;
            for (const auto& [name, value] : texts) {
                cols += "\"" + m.attribute(name)->column() + "\",";
                marks += "?,";
            }
            cols += "\"" + m.attribute("surrogateKey")->column() + "\"";
            marks += "?";
            if (m.hasPendingState()) {  // a downloaded row: nothing pending
                cols +=
                    ",\"pending\",\"_pc\",\"_rp\",\"_rf\",\"_rc\",\"_ds\",\"cvpOperation_length\",\"cvpOperationLobs_length\"";
                marks += ",0,'N',0,0,0,0,0,0";
            }
            it = statements_
                     .emplace(m.table(),
                              writer_.prepare("INSERT INTO \"" + m.table() + "\" (" + cols + ") VALUES (" + marks + ")"))
                     .first;
        }
        auto& s = it->second;
        s.reset();
        int p = 1;
        for (const auto& t : texts) s.bind(p++, mobile::Value(t.second));
        s.bindInt64(p, key);
        s.run();
    }

private:
    std::unique_lock<std::remove_reference_t<decltype(std::declval<mobile::Database&>().dblock())>> lock_;
    mobile::Connection& writer_;
    std::map<std::string, mobile::Statement> statements_;
};

inline void check(int rc, sqlite3* raw) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(raw));
        std::exit(1);
    }
}

// The statement run raw: bound texts, every row stepped and each column read in its stored type.
inline std::size_t rawRun(sqlite3* raw, sqlite3_stmt* s, const std::vector<std::string>& values) {
    sqlite3_reset(s);
    for (std::size_t i = 0; i < values.size(); ++i)
        check(sqlite3_bind_text(s, static_cast<int>(i + 1), values[i].data(), static_cast<int>(values[i].size()), SQLITE_STATIC),
              raw);
    std::size_t rows = 0;
    volatile std::int64_t sink = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < sqlite3_column_count(s); ++c) {
            if (sqlite3_column_type(s, c) == SQLITE_INTEGER)
                sink = sink + sqlite3_column_int64(s, c);
            else
                sink = sink + sqlite3_column_bytes(s, c) + (sqlite3_column_text(s, c) ? 1 : 0);
        }
    }
    return rows;
}

// The pages `work` read into the connection's cache (each read from the file, and decrypted, again).
inline double pagesReadIn(sqlite3* db, const std::function<void()>& work) {
    int misses = 0, highest = 0;
    sqlite3_db_status(db, SQLITE_DBSTATUS_CACHE_MISS, &misses, &highest, 1);
    work();
    sqlite3_db_status(db, SQLITE_DBSTATUS_CACHE_MISS, &misses, &highest, 1);
    return misses;
}

// What SQLite does with the statement, its steps joined by "; ".
inline std::string plan(sqlite3* raw, const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(raw, ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &s, nullptr);
    std::string out;
    while (sqlite3_step(s) == SQLITE_ROW)
        out += std::string(out.empty() ? "" : "; ") + reinterpret_cast<const char*>(sqlite3_column_text(s, 3));
    sqlite3_finalize(s);
    return out;
}

// A finder as the runtime runs it: its statement, the values one call binds, and the call through the
// generated class; both sides count the rows they read.
struct Finder {
    const char* name;
    std::string sql;
    std::function<std::vector<std::string>(int)> values;
    std::function<std::size_t(int)> run;
};

// Binds a data set's package databases for the calling thread until the next call (the benchmarks run on the main
// thread): each new scope is opened before the one it replaces is closed.
inline void bindScopes(const std::vector<std::shared_ptr<mobile::Database>>& dbs) {
    static std::vector<std::unique_ptr<mobile::DatabaseScope>> scopes;
    scopes.resize(std::max(scopes.size(), dbs.size()));
    for (std::size_t i = 0; i < dbs.size(); ++i) scopes[i] = std::make_unique<mobile::DatabaseScope>(dbs[i]);
}

// A package database made afresh in a folder of its own and bound to the calling thread; `raw()` opens a plain
// SQLite connection on its file. Everything is closed and the folder removed at the end.
template <class DbClass>
class ScratchDatabase {
public:
    explicit ScratchDatabase(const std::string& name) : folder_(name), db_(DbClass::newInstance(folder_.path())) {
        db_->createDatabase();
        vault_ = encryptIfAsked(*db_);
        scope_ = std::make_unique<mobile::DatabaseScope>(db_);
    }
    ~ScratchDatabase() {
        if (raw_) sqlite3_close(raw_);
        db_->closeConnection();
    }
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;

    mobile::Database& db() { return *db_; }
    sqlite3* raw() {
        if (!raw_) raw_ = openRaw(*db_, vault_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        return raw_;
    }

private:
    TempFolder folder_;
    std::shared_ptr<mobile::Database> db_;
    std::shared_ptr<mobile::DataVault> vault_;
    std::unique_ptr<mobile::DatabaseScope> scope_;
    sqlite3* raw_ = nullptr;
};

// Each finder `calls` times on items spread over `size`, raw and through the runtime, the best of three each:
// a line per finder (names padded to `width`), with its plan when `withPlan`. Returns each finder's runtime
// cost per call.
inline std::vector<double> compareFinders(sqlite3* raw, const std::vector<Finder>& finders, int size, int calls, int width,
                                          bool withPlan) {
    std::vector<double> perCall;
    for (const auto& finder : finders) {
        sqlite3_stmt* s = nullptr;
        check(sqlite3_prepare_v2(raw, finder.sql.c_str(), -1, &s, nullptr), raw);
        std::size_t rawRows = 0, rows = 0;
        const double rawTime = best(3, [&] {
            rawRows = 0;
            for (int c = 0; c < calls; ++c) rawRows += rawRun(raw, s, finder.values((c * 7919) % size));
        });
        const double runtime = best(3, [&] {
            rows = 0;
            for (int c = 0; c < calls; ++c) rows += finder.run((c * 7919) % size);
        });
        sqlite3_finalize(s);
        perCall.push_back(runtime / calls);
        std::printf("  %-*s rows/call %5.1f  raw %7.1f us  runtime %7.1f us  ratio %.2f%s\n", width, finder.name,
                    static_cast<double>(rows) / calls, rawTime / calls * 1e6, runtime / calls * 1e6, rawTime / runtime,
                    rows == rawRows ? "" : "  (row counts differ!)");
        if (withPlan) std::printf("    plan: %s\n", plan(raw, finder.sql).c_str());
    }
    return perCall;
}

// `measure` at `size` and at twice that size (it returns a cost per call of each named item), then each item's
// cost at twice the size relative to the first, under `title` ("per-call cost at twice the rows").
inline void atTwoSizes(int size, int larger, const char* title, const std::vector<const char*>& names, int width,
                       const std::function<std::vector<double>(int)>& measure) {
    const auto first = measure(size);
    const auto second = measure(larger);
    std::printf("%s, relative to the first size (1.0: flat):\n", title);
    for (std::size_t i = 0; i < names.size(); ++i) std::printf("  %-*s %.2f\n", width, names[i], second[i] / first[i]);
}

inline void atSizeAndTwice(int size, const char* title, const std::vector<const char*>& names, int width,
                           const std::function<std::vector<double>(int)>& measure) {
    atTwoSizes(size, 2 * size, title, names, width, measure);
}

// The names of the finders, in their order.
inline std::vector<const char*> namesOf(const std::vector<Finder>& finders) {
    std::vector<const char*> names;
    for (const auto& f : finders) names.push_back(f.name);
    return names;
}

}  // namespace benchsupport
