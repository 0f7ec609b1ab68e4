#pragma once
// Benchmarks run on package databases encrypted as the application's are (a key that a vault holds), as the
// product ships; the raw-SQLite sides open the same files with the same library, cipher and key. `--plain` on the
// command line (or MIRVODA_BENCH_PLAIN=1) runs them on plain databases.
#include "mobile/db/Connection.h"
#include "mobile/db/Database.h"
#include "mobile/db/DatabaseKeys.h"
#include "mobile/vault/DataVault.h"

#include <sqlite3.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace benchsupport {

inline bool& plainAsked() {
    static bool plain = false;
    return plain;
}

// Takes `--plain` out of the arguments (the benchmark's own options are read after), noting that it was there.
inline void readPlainOption(int& argc, char** argv) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--plain")
            plainAsked() = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
}

inline bool encryptedRun() {
    const char* v = std::getenv("MIRVODA_BENCH_PLAIN");
    return !plainAsked() && !(v && std::string(v) == "1");
}

inline const char* encryptionLabel() { return encryptedRun() ? "encrypted" : "plain"; }

// In an encrypted run: a vault of its own in the database's folder, given to the database (which encrypts it).
inline std::shared_ptr<mobile::DataVault> encryptIfAsked(mobile::Database& db) {
    if (!encryptedRun()) return nullptr;
    auto vault = mobile::DataVault::createVault("bench-keys", mobile::Secret{"bench"}, "bench-salt", db.folder() / "vault",
                                                mobile::DataVault::KdfLimits::minimal());
    db.useVault(vault);
    return vault;
}

// A raw connection on the database's file, keyed from the vault when there is one, with the page cache and plan
// rule the runtime's connections take: a raw side with SQLite's default 2 MiB cache decrypts and reads again pages
// the runtime's 8 MiB keeps, and the runtime would come out faster than raw for that alone.
inline sqlite3* openRaw(const mobile::Database& db, const std::shared_ptr<mobile::DataVault>& vault, int flags) {
    sqlite3* raw = nullptr;
    sqlite3_open_v2(db.path().string().c_str(), &raw, flags, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_ENABLE_QPSG, 1, nullptr);
    if (vault)
        if (auto key = mobile::DatabaseKeys(vault, db.package().identity().databaseName).current())
            mobile::Connection::applyKey(raw, *key);
    const std::string cache = "PRAGMA cache_size=-" + std::to_string(mobile::Connection::kStandardCacheKiB);
    sqlite3_exec(raw, cache.c_str(), nullptr, nullptr, nullptr);
    return raw;
}

}  // namespace benchsupport
