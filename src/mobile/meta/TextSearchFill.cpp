#include "mobile/meta/TextSearchFill.h"

#include "mobile/core/PersistenceError.h"
#include "mobile/meta/SqlRules.h"
#include "mobile/meta/TextSearchSql.h"
#include "mobile/text/CaseFold.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace mobile::textsearch {

namespace {
namespace FILE_LOCAL {

class Prepared {
public:
    Prepared(sqlite3* db, const std::string& sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) fail(sql);
    }
    ~Prepared() { sqlite3_finalize(stmt_); }
    Prepared(const Prepared&) = delete;
    Prepared& operator=(const Prepared&) = delete;

    sqlite3_stmt* get() const { return stmt_; }
    // Whether a row came.
    bool step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) fail(sqlite3_sql(stmt_));
        return false;
    }
    // Runs a statement that gives no row, bound afresh.
    void run() {
        step();
        sqlite3_reset(stmt_);
    }
    [[noreturn]] void fail(const std::string& sql) const { throw PersistenceError(errc::kSql, sqlite3_errmsg(db_), {sql}); }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// The index's order: its pieces are texts compared byte by byte.
template <typename Entry>
std::vector<std::pair<const std::string*, const Entry*>> inOrder(const std::unordered_map<std::string, Entry>& byPiece) {
    std::vector<std::pair<const std::string*, const Entry*>> out;
    out.reserve(byPiece.size());
    for (const auto& [piece, entry] : byPiece) out.emplace_back(&piece, &entry);
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return *a.first < *b.first; });
    return out;
}

void bindPiece(Prepared& s, const std::string& piece) {
    sqlite3_bind_text(s.get(), 1, piece.data(), static_cast<int>(piece.size()), SQLITE_STATIC);
}

}  // namespace FILE_LOCAL
}  // namespace

void fillFromRows(sqlite3* db, std::string_view table, std::string_view column) {
    using FILE_LOCAL::Prepared;
    std::vector<std::int64_t> rowids;
    std::unordered_map<std::string, std::vector<std::uint32_t>> rowsOfGram;  // positions in rowids, ascending
    std::unordered_map<std::string, std::int64_t> rowsOfPiece;
    {
        Prepared rows(db, "SELECT rowid, " + sqlrules::quote(column) + " FROM " + sqlrules::quote(table) + " WHERE " +
                              sqlrules::quote(column) + " IS NOT NULL ORDER BY rowid");
        while (rows.step()) {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 1));
            const std::string_view text(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(rows.get(), 1)));
            const auto position = static_cast<std::uint32_t>(rowids.size());
            rowids.push_back(sqlite3_column_int64(rows.get(), 0));
            for (auto& gram : text::searchGrams(text)) rowsOfGram[std::move(gram)].push_back(position);
            for (auto& piece : text::countedPieces(text)) ++rowsOfPiece[std::move(piece)];
        }
    }
    {
        // Pieces in order and each piece's rows in order: every entry goes in after the one before.
        Prepared insert(db, "INSERT OR IGNORE INTO " + sqlrules::quote(tableName(table, column)) + " (gram, rid) VALUES (?, ?)");
        for (const auto& [gram, positions] : FILE_LOCAL::inOrder(rowsOfGram)) {
            FILE_LOCAL::bindPiece(insert, *gram);
            for (std::uint32_t position : *positions) {
                sqlite3_bind_int64(insert.get(), 2, rowids[position]);
                insert.run();
            }
        }
    }
    Prepared count(db, "INSERT INTO " + sqlrules::quote(countTableName(table, column)) +
                           " (piece, n) VALUES (?, ?) ON CONFLICT (piece) DO UPDATE SET n = n + excluded.n");
    for (const auto& [piece, rows] : FILE_LOCAL::inOrder(rowsOfPiece)) {
        FILE_LOCAL::bindPiece(count, *piece);
        sqlite3_bind_int64(count.get(), 2, *rows);
        count.run();
    }
}

}  // namespace mobile::textsearch
