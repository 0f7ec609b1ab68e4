/*
 * Keeps name-to-text rows in a table of the package database. Reads use the reader connection and
 * take a missing database or table for an empty store, so they create nothing. Writes hold the
 * database's write lock while they create the table if needed and change it through the writer
 * connection. Synchronization times are stored as decimal seconds under a key made from the
 * group's name.
 */
#include "mobile/sync/SyncStateStore.h"

#include "mobile/core/PersistenceError.h"
#include "mobile/db/Database.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace mobile::sync {

namespace {
namespace FILE_LOCAL {

// Recognized by SQLite's message text; other errors have to reach the caller.
bool missingTable(const PersistenceError& e) { return std::string(e.what()).find("no such table") != std::string::npos; }

}  // namespace FILE_LOCAL
}  // namespace

void SyncStateStore::ensure(Connection& writer) {
    writer.exec(std::string("CREATE TABLE IF NOT EXISTS ") + kTable + " (name TEXT PRIMARY KEY, value TEXT NOT NULL)");
}

std::optional<std::string> SyncStateStore::get(const std::string& name) const {
    if (!db_.databaseExists()) return std::nullopt;
    try {
        // Declared before the statement, so it is destroyed after it.
        const Database::ReadInFlight reading(db_);
        auto s = db_.reader().prepare(std::string("SELECT value FROM ") + kTable + " WHERE name = ?");
        s.bindText(1, name);
        if (s.step()) return s.text(0);
    } catch (const PersistenceError& e) {
        if (!FILE_LOCAL::missingTable(e)) throw;
    }
    return std::nullopt;
}

std::map<std::string, std::string> SyncStateStore::withPrefix(const std::string& prefix) const {
    std::map<std::string, std::string> out;
    if (!db_.databaseExists()) return out;
    try {
        const Database::ReadInFlight reading(db_);
        // Compared by substr rather than LIKE, so that "%" and "_" in a prefix stand for
        // themselves and case counts. For "lastSync:" the first 9 characters of each name are
        // compared; an empty prefix matches every row.
        auto s = db_.reader().prepare(std::string("SELECT name, value FROM ") + kTable +
                                      " WHERE substr(name, 1, length(?)) = ? ORDER BY name");
        s.bindText(1, prefix);
        s.bindText(2, prefix);
        while (s.step()) out.emplace(s.text(0), s.text(1));
    } catch (const PersistenceError& e) {
        if (!FILE_LOCAL::missingTable(e)) throw;
    }
    return out;
}

void SyncStateStore::put(const std::string& name, const std::string& value) {
    std::lock_guard lock(db_.dblock());
    Connection& w = db_.writer();
    ensure(w);
    auto s = w.prepare(std::string("INSERT INTO ") + kTable +
                       " (name, value) VALUES (?, ?) ON CONFLICT(name) DO UPDATE SET value = excluded.value");
    s.bindText(1, name);
    s.bindText(2, value);
    s.run();
}

void SyncStateStore::erase(const std::string& name) {
    std::lock_guard lock(db_.dblock());
    Connection& w = db_.writer();
    ensure(w);
    auto s = w.prepare(std::string("DELETE FROM ") + kTable + " WHERE name = ?");
    s.bindText(1, name);
    s.run();
}

void SyncStateStore::eraseAll() {
    if (!db_.databaseExists()) return;
    std::lock_guard lock(db_.dblock());
    Connection& w = db_.writer();
    ensure(w);
    w.exec(std::string("DELETE FROM ") + kTable);
}

std::optional<SystemTime> SyncStateStore::lastSynchronization(const std::string& group) const {
    auto v = get(lastSyncKey(group));
    if (!v) return std::nullopt;
    char* end = nullptr;
    const double seconds = std::strtod(v->c_str(), &end);
    // strtod leaves the end at the start when it finds no number; such a text counts as never
    // synchronized.
    if (end == v->c_str()) return std::nullopt;
    return fromSecondsSinceEpoch(seconds);
}

void SyncStateStore::setLastSynchronization(const std::string& group, SystemTime when) {
    char text[64];
    // Three decimals keep milliseconds: 12.3456 is stored as "12.346", so a time read back can
    // differ slightly from the one given.
    std::snprintf(text, sizeof text, "%.3f", secondsSinceEpoch(when));
    put(lastSyncKey(group), text);
}

}  // namespace mobile::sync
