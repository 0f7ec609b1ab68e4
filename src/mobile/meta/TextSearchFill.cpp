/*
 * Fills a column's text search tables from the rows already stored. It reads the whole column
 * once, gathers grams and piece counts in memory, then writes both in sorted order. Memory use
 * therefore grows with the amount of text.
 */
#include "mobile/meta/TextSearchFill.h"

#include "mobile/db/Connection.h"
#include "mobile/meta/SqlRules.h"
#include "mobile/meta/TextSearchSql.h"
#include "mobile/text/CaseFold.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace mobile::textsearch {

namespace {
namespace FILE_LOCAL {

// The index's order: its pieces are texts compared byte by byte.
template <typename Entry>
std::vector<std::pair<const std::string*, const Entry*>> inOrder(const std::unordered_map<std::string, Entry>& byPiece) {
    // Sorts pointers instead of copying the texts, so the map must outlive the result and stay
    // unchanged meanwhile.
    std::vector<std::pair<const std::string*, const Entry*>> out;
    out.reserve(byPiece.size());
    for (const auto& [piece, entry] : byPiece) out.emplace_back(&piece, &entry);
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return *a.first < *b.first; });
    return out;
}

}  // namespace FILE_LOCAL
}  // namespace

// Counts are added to those already stored, so running this twice over the same rows would count
// them twice.
void fillFromRows(Connection& c, std::string_view table, std::string_view column) {
    std::vector<std::int64_t> rowids;
    std::unordered_map<std::string, std::vector<std::uint32_t>> rowsOfGram;  // positions in rowids, ascending
    std::unordered_map<std::string, std::int64_t> rowsOfPiece;
    {
        Statement rows = c.prepare("SELECT rowid, " + sqlrules::quote(column) + " FROM " + sqlrules::quote(table) + " WHERE " +
                                   sqlrules::quote(column) + " IS NOT NULL ORDER BY rowid");
        while (rows.step()) {
            const std::string_view text = rows.textView(1);
            // Lists hold 32-bit positions in place of 64-bit rowids, which keeps them smaller.
            // With rowids 10, 12 and 15, a gram found in the first and last row has positions 0
            // and 2, written below as 10 and 15.
            const auto position = static_cast<std::uint32_t>(rowids.size());
            rowids.push_back(rows.int64(0));
            for (auto& gram : text::searchGrams(text)) rowsOfGram[std::move(gram)].push_back(position);
            for (auto& piece : text::countedPieces(text)) ++rowsOfPiece[std::move(piece)];
        }
    }
    {
        // Pieces in order and each piece's rows in order: every entry goes in after the one before.
        Statement insert =
            c.prepare("INSERT OR IGNORE INTO " + sqlrules::quote(tableName(table, column)) + " (gram, rid) VALUES (?, ?)");
        for (const auto& [gram, positions] : FILE_LOCAL::inOrder(rowsOfGram)) {
            // Bound once per gram and kept for all its rows; the text lives in rowsOfGram, which
            // outlasts the statement.
            insert.bindStaticText(1, *gram);
            for (std::uint32_t position : *positions) {
                insert.bindInt64(2, rowids[position]);
                insert.runRewound();
            }
        }
    }
    // A piece already stored with n = 3 and found twice more here ends at 5.
    Statement count = c.prepare("INSERT INTO " + sqlrules::quote(countTableName(table, column)) +
                                " (piece, n) VALUES (?, ?) ON CONFLICT (piece) DO UPDATE SET n = n + excluded.n");
    for (const auto& [piece, rows] : FILE_LOCAL::inOrder(rowsOfPiece)) {
        count.bindStaticText(1, *piece);
        count.bindInt64(2, *rows);
        count.runRewound();
    }
}

}  // namespace mobile::textsearch
