#pragma once
// What the benchmarks share to set the runtime beside raw SQLite: the best of a few timed runs, a temporary
// folder, a bulk writer that fills a package table by attribute names, a statement stepped raw that reads
// every column in its stored type, and the query plan of a statement.
#include "mobile/db/Database.h"
#include "mobile/meta/EntityMetaData.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <system_error>
#include <unistd.h>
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
        : path_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()) + "-" + std::to_string(++count_))) {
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
                cols += ",\"pending\",\"_pc\",\"_rp\",\"_rf\",\"_rc\",\"_ds\",\"cvpOperation_length\",\"cvpOperationLobs_length\"";
                marks += ",0,'N',0,0,0,0,0,0";
            }
            it = statements_.emplace(m.table(), writer_.prepare("INSERT INTO \"" + m.table() + "\" (" + cols + ") VALUES (" + marks + ")")).first;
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
        check(sqlite3_bind_text(s, static_cast<int>(i + 1), values[i].data(), static_cast<int>(values[i].size()), SQLITE_STATIC), raw);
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

// What SQLite does with the statement, its steps joined by "; ".
inline std::string plan(sqlite3* raw, const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(raw, ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &s, nullptr);
    std::string out;
    while (sqlite3_step(s) == SQLITE_ROW) out += std::string(out.empty() ? "" : "; ") + reinterpret_cast<const char*>(sqlite3_column_text(s, 3));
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

}  // namespace benchsupport
