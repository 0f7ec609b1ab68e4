#pragma once
// What the start-up benchmarks share: the demo data seeded for a run's users with secrets made afresh, and raw
// SQLite writing the rows a device ended up with.
#include "StandIn.h"
#include "backend/Backend.h"
#include "common/ProcessClock.h"
#include "common/RawComparison.h"
#include "mobile/db/WriterCache.h"
#include "mobile/vault/DataVault.h"

#include <sodium.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace benchsupport {

// A secret as the run command makes one: 12 random bytes in hexadecimal.
inline std::string secret() {
    unsigned char bytes[12];
    randombytes_buf(bytes, sizeof bytes);
    std::string out;
    for (unsigned char b : bytes) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", b);
        out += hex;
    }
    return out;
}

// The stand-in's data in `folder` as the seeder makes it for a run (`scale` times each user's share); REP02's share
// is there for the server search. With `usersOnly`, only the users and their secrets, as a second run does.
inline void seedStandIn(const std::filesystem::path& folder, const seeder::DemoUser& user, int scale, bool usersOnly) {
    const auto t0 = Steady::now();
    backend::BackendConfig config;
    config.dataDir = folder;
    backend::Backend server(config);
    seeder::registerPackages(server);
    seeder::DemoOptions options = seeder::runDemo({user, {"REP02", secret(), secret()}}, scale);
    if (usersOnly) options.pointsPerUser = options.unassigned = 0;
    seeder::seedDemo(server, options);
    if (!usersOnly) std::printf("seeded x%d in %.1f s\n", scale, since(t0));
}

// The stand-in's data in `folder` for a run: seeded there, or with `seeded` made once in that folder and copied, and
// then only the users set, as a second run of the run command does.
inline void prepareStandInData(const std::filesystem::path& folder, const std::filesystem::path& seeded,
                               const seeder::DemoUser& user, int scale) {
    if (seeded.empty()) return seedStandIn(folder, user, scale, false);
    if (!std::filesystem::exists(seeded / "backend.sqlite")) {
        std::filesystem::create_directories(seeded);
        seedStandIn(seeded, user, scale, false);
    }
    std::filesystem::create_directories(folder);
    std::filesystem::copy(seeded, folder,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    seedStandIn(folder, user, scale, true);
}

// Rows of the package's tables in its database as the device left it.
template <class DbClass>
long long deviceRows(const std::shared_ptr<mobile::DataVault>& vault) {
    sqlite3* from = openRaw(*DbClass::instance(), vault, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
    long long rows = 0;
    for (const auto* entity : DbClass::metaData().entities()) {
        sqlite3_stmt* s = nullptr;
        check(sqlite3_prepare_v2(from, ("SELECT COUNT(*) FROM \"" + entity->table() + "\"").c_str(), -1, &s, nullptr), from);
        if (sqlite3_step(s) == SQLITE_ROW) rows += sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
    }
    sqlite3_close(from);
    return rows;
}

// How the raw side commits: once per synchronization group, or the whole package at once.
enum class RawCommits { PerGroup, PerPackage };

// Seconds raw SQLite takes to write the rows the device holds into an empty database of the package's own schema:
// a plain program with the writer's pragmas, its cache and its encryption, a prepared insert per table and one
// transaction per synchronization group (or one for the package), with the indexes (and text-search triggers) the
// device ends up with in place from the start. The rows are read beforehand and not timed.
template <class DbClass>
double rawApplySeconds(const std::shared_ptr<mobile::DataVault>& vault, RawCommits commits = RawCommits::PerGroup) {
    sqlite3* from = openRaw(*DbClass::instance(), vault, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
    ScratchDatabase<DbClass> scratch("startup_bench_raw");
    // The runtime's own connection, for the SQL functions its triggers call; driven raw.
    std::lock_guard lock(scratch.db().dblock());
    sqlite3* to = scratch.db().writer().handle();
    check(sqlite3_exec(to,
                       ("PRAGMA synchronous=FULL; PRAGMA temp_store=MEMORY; PRAGMA cache_size=-" +
                        std::to_string(mobile::WriterCache::kGroupKiB))
                           .c_str(),
                       nullptr, nullptr, nullptr),
          to);
    // Indexes the device made for the keys it matched rows by, which the schema alone does not have.
    {
        sqlite3_stmt* indexes = nullptr;
        check(sqlite3_prepare_v2(from, "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL", -1,
                                 &indexes, nullptr),
              from);
        while (sqlite3_step(indexes) == SQLITE_ROW) {
            std::string sql = reinterpret_cast<const char*>(sqlite3_column_text(indexes, 1));
            sql.insert(sql.find("INDEX") + 5, " IF NOT EXISTS");
            check(sqlite3_exec(to, sql.c_str(), nullptr, nullptr, nullptr), to);
        }
        sqlite3_finalize(indexes);
    }
    struct Table {
        std::string name;
        int columns = 0;
        std::vector<sqlite3_value*> values;
    };
    double seconds = 0;
    std::set<std::string> written;
    bool open = false;
    for (const auto& [group, members] : DbClass::metaData().groups()) {
        std::vector<Table> tables;
        for (const auto& member : members) {
            const auto* entity = DbClass::metaData().entity(member);
            if (!entity || entity->table().empty() || !written.insert(entity->table()).second) continue;
            Table t{"\"" + entity->table() + "\""};
            sqlite3_stmt* read = nullptr;
            check(sqlite3_prepare_v2(from, ("SELECT * FROM " + t.name).c_str(), -1, &read, nullptr), from);
            t.columns = sqlite3_column_count(read);
            while (sqlite3_step(read) == SQLITE_ROW)
                for (int c = 0; c < t.columns; ++c) t.values.push_back(sqlite3_value_dup(sqlite3_column_value(read, c)));
            sqlite3_finalize(read);
            tables.push_back(std::move(t));
        }
        const auto t0 = Steady::now();
        if (!open) check(sqlite3_exec(to, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), to);
        open = commits == RawCommits::PerPackage;
        for (const auto& t : tables) {
            std::string marks;
            for (int c = 0; c < t.columns; ++c) marks += c ? ",?" : "?";
            sqlite3_stmt* insert = nullptr;
            check(sqlite3_prepare_v2(to, ("INSERT INTO " + t.name + " VALUES (" + marks + ")").c_str(), -1, &insert, nullptr),
                  to);
            for (std::size_t at = 0; t.columns > 0 && at < t.values.size(); at += static_cast<std::size_t>(t.columns)) {
                for (int c = 0; c < t.columns; ++c) sqlite3_bind_value(insert, c + 1, t.values[at + static_cast<std::size_t>(c)]);
                check(sqlite3_step(insert), to);
                sqlite3_reset(insert);
            }
            sqlite3_finalize(insert);
        }
        if (commits == RawCommits::PerGroup) check(sqlite3_exec(to, "COMMIT", nullptr, nullptr, nullptr), to);
        seconds += std::chrono::duration<double>(Steady::now() - t0).count();
        for (auto& t : tables)
            for (auto* v : t.values) sqlite3_value_free(v);
    }
    if (open) {
        const auto t0 = Steady::now();
        check(sqlite3_exec(to, "COMMIT", nullptr, nullptr, nullptr), to);
        seconds += std::chrono::duration<double>(Steady::now() - t0).count();
    }
    sqlite3_close(from);
    return seconds;
}

// The three packages written raw, the faster of two countings: the raw side at its best.
template <class... DbClasses>
double rawApplyBest(const std::shared_ptr<mobile::DataVault>& vault, RawCommits commits = RawCommits::PerGroup) {
    double best = 1e100;
    for (int i = 0; i < 2; ++i) best = std::min(best, (rawApplySeconds<DbClasses>(vault, commits) + ...));
    return best;
}

}  // namespace benchsupport
