/*
 * Keeps a table of notes from which half-done fills can be reversed. Each noted table has a row
 * with seq 0 and a null sql, followed by its restore statements in order. undo() turns these rows
 * into one list of statements and runs it in a single transaction, together with the removal of
 * the notes.
 */
#include "mobile/db/UnfinishedFills.h"

#include "mobile/db/Connection.h"
#include "mobile/log/Logger.h"
#include "mobile/meta/SqlRules.h"

#include <cstdint>

namespace mobile {

namespace {
namespace FILE_LOCAL {

// One row per table with `seq` 0, and its restore statements after it.
void ensure(Connection& c) {
    c.exec(std::string("CREATE TABLE IF NOT EXISTS ") + UnfinishedFills::kTable +
           " (tbl TEXT NOT NULL, seq INTEGER NOT NULL, sql TEXT, PRIMARY KEY (tbl, seq))");
}

bool exists(Connection& c) {
    auto s = c.prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    s.bindText(1, UnfinishedFills::kTable);
    return s.step();
}

// Drops the table's notes from `seq` on: 0 for all of them, 1 for what brings back what it lacked.
void forget(Connection& c, const std::string& table, std::int64_t seq) {
    auto s = c.prepare(std::string("DELETE FROM ") + UnfinishedFills::kTable + " WHERE tbl = ? AND seq >= ?");
    s.bindText(1, table);
    s.bindInt64(2, seq);
    s.run();
}

}  // namespace FILE_LOCAL
}  // namespace

void UnfinishedFills::note(Connection& c, const std::string& table, const std::vector<std::string>& restore) {
    FILE_LOCAL::ensure(c);
    // Older notes go first, or the new rows would collide with them on the primary key (tbl, seq).
    FILE_LOCAL::forget(c, table, 0);
    auto insert = c.prepare(std::string("INSERT INTO ") + kTable + " (tbl, seq, sql) VALUES (?, ?, ?)");
    // Runs one past the size because row 0 is the marker: two restore statements give seq 0, 1 and
    // 2.
    for (std::size_t i = 0; i <= restore.size(); ++i) {
        insert.reset();
        insert.bindText(1, table);
        insert.bindInt64(2, static_cast<std::int64_t>(i));
        if (i == 0)
            insert.bindNull(3);
        else
            insert.bindText(3, restore[i - 1]);
        insert.run();
    }
}

// Row 0 stays, so an undo still empties the table but no longer recreates what is already there.
void UnfinishedFills::restored(Connection& c, const std::string& table) { FILE_LOCAL::forget(c, table, 1); }

void UnfinishedFills::clear(Connection& c) {
    if (FILE_LOCAL::exists(c)) c.exec(std::string("DELETE FROM ") + kTable);
}

bool UnfinishedFills::undo(Connection& c) {
    if (!FILE_LOCAL::exists(c)) return false;
    std::vector<std::string> statements;
    std::size_t tables = 0;
    {
        // The block ends this query before the transaction below deletes from the table it reads.
        // Ordering by seq puts each table's DELETE ahead of its restore statements.
        auto s = c.prepare(std::string("SELECT tbl, sql FROM ") + kTable + " ORDER BY tbl, seq");
        while (s.step()) {
            const bool first = s.isNull(1);
            tables += first ? 1 : 0;
            statements.push_back(first ? "DELETE FROM " + sqlrules::quote(s.text(0)) : s.text(1));
        }
    }
    if (statements.empty()) return false;
    MLOG_WARN("%@ tables filled by work that did not end are emptied again", std::to_string(tables));
    c.exec("BEGIN IMMEDIATE");
    try {
        for (const auto& sql : statements) c.exec(sql);
        c.exec(std::string("DELETE FROM ") + kTable);
        c.exec("COMMIT");
    } catch (...) {
        // A failing ROLLBACK is swallowed so that the caller gets the error that stopped the undo.
        try {
            c.exec("ROLLBACK");
        } catch (...) {
        }
        throw;
    }
    return true;
}

}  // namespace mobile
