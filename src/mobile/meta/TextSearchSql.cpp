#include "mobile/meta/TextSearchSql.h"

#include "mobile/db/SqlFunctions.h"
#include "mobile/meta/SqlRules.h"
#include "mobile/text/CaseFold.h"
#include "mobile/text/TextLines.h"

namespace mobile::textsearch {

// The names carry the folding's version: an index folded another way (the first kept accents) is another index,
// made afresh when the database opens.
std::string tableName(std::string_view table, std::string_view column) {
    return sqlrules::indexSqlName(table, "search2_" + std::string(column));
}

std::string countTableName(std::string_view table, std::string_view column) {
    return sqlrules::indexSqlName(table, "count2_" + std::string(column));
}

std::vector<std::string> dropEarlierFoldings(std::string_view table, std::string_view column) {
    std::vector<std::string> out;
    for (const char* kind : {"search_", "count_"}) {
        const std::string base = sqlrules::indexSqlName(table, kind + std::string(column));
        for (const char* when : {"_ai", "_ad", "_au"}) out.push_back("DROP TRIGGER IF EXISTS " + sqlrules::quote(base + when));
        out.push_back("DROP TABLE IF EXISTS " + sqlrules::quote(base));
    }
    return out;
}

std::vector<std::string> tableNames(std::string_view table, std::string_view column) {
    return {tableName(table, column), countTableName(table, column)};
}

namespace {
namespace FILE_LOCAL {

// Every row's pieces added to the index and counted, in the index's order (TextSearchFill.h): a statement that sorts
// them all costs several times as much.
std::string fillFromRows(std::string_view table, std::string_view column) {
    return "SELECT " + std::string(sqlnames::kSearchFill) + "(" + sqlrules::literal(table) + ", " + sqlrules::literal(column) +
           ")";
}

std::string ridIndex(std::string_view table, std::string_view column) {
    return sqlrules::quote(tableName(table, column) + "_rid");
}

// The counts of the pieces of one and two characters. Replaced rows fire their delete triggers too (the writer
// turns recursive triggers on), so every write passes through one of these.
std::vector<std::string> countSchema(std::string_view table, std::string_view column) {
    const std::string N = sqlrules::quote(countTableName(table, column));
    const std::string T = sqlrules::quote(table);
    const std::string C = sqlrules::quote(column);
    const std::string base = countTableName(table, column);
    auto pieces = [&](const char* row) {
        return "SELECT value FROM json_each(" + std::string(sqlnames::kSearchPieces) + "(" + row + "." + C + "))";
    };
    const std::string add = "INSERT INTO " + N + " (piece, n) SELECT value, 1 FROM (" + pieces("new") +
                            ") WHERE true ON CONFLICT (piece) DO UPDATE SET n = n + 1";
    const std::string drop = "UPDATE " + N + " SET n = n - 1 WHERE piece IN (" + pieces("old") + "); DELETE FROM " + N +
                             " WHERE n <= 0 AND piece IN (" + pieces("old") + ")";
    return {
        "CREATE TABLE IF NOT EXISTS " + N + " (piece TEXT PRIMARY KEY NOT NULL, n INTEGER NOT NULL) WITHOUT ROWID",
        "CREATE TRIGGER IF NOT EXISTS " + sqlrules::quote(base + "_ai") + " AFTER INSERT ON " + T + " BEGIN " + add + "; END",
        "CREATE TRIGGER IF NOT EXISTS " + sqlrules::quote(base + "_ad") + " AFTER DELETE ON " + T + " BEGIN " + drop + "; END",
        "CREATE TRIGGER IF NOT EXISTS " + sqlrules::quote(base + "_au") + " AFTER UPDATE OF " + C + " ON " + T + " BEGIN " +
            drop + "; " + add + "; END",
        // Counted again from the rows there are, whatever the table held.
        "DELETE FROM " + N,
    };
}

}  // namespace FILE_LOCAL
}  // namespace

std::vector<std::string> schema(std::string_view table, std::string_view column) {
    using FILE_LOCAL::countSchema;
    const std::string S = sqlrules::quote(tableName(table, column));
    const std::string T = sqlrules::quote(table);
    const std::string C = sqlrules::quote(column);
    const std::string base = tableName(table, column);
    auto fill = [&](const char* row) {
        return "INSERT OR IGNORE INTO " + S + " (gram, rid) SELECT value, " + row + ".rowid FROM json_each(" +
               sqlnames::kSearchGrams + "(" + row + "." + C + "))";
    };
    std::vector<std::string> out = {
        "CREATE TABLE IF NOT EXISTS " + S + " (gram TEXT NOT NULL, rid INTEGER NOT NULL, PRIMARY KEY (gram, rid)) WITHOUT ROWID",
        "CREATE INDEX IF NOT EXISTS " + FILE_LOCAL::ridIndex(table, column) + " ON " + S + " (rid)",
        // A new row may take the id of a row gone without its trigger: its pieces go first.
        "CREATE TRIGGER IF NOT EXISTS " + sqlrules::quote(base + "_ai") + " AFTER INSERT ON " + T + " BEGIN DELETE FROM " + S +
            " WHERE rid = new.rowid; " + fill("new") + "; END",
        "CREATE TRIGGER IF NOT EXISTS " + sqlrules::quote(base + "_ad") + " AFTER DELETE ON " + T + " BEGIN DELETE FROM " + S +
            " WHERE rid = old.rowid; END",
        "CREATE TRIGGER IF NOT EXISTS " + sqlrules::quote(base + "_au") + " AFTER UPDATE OF " + C + " ON " + T +
            " BEGIN DELETE FROM " + S + " WHERE rid = old.rowid; " + fill("new") + "; END",
    };
    for (auto& stmt : countSchema(table, column)) out.push_back(std::move(stmt));
    out.push_back(FILE_LOCAL::fillFromRows(table, column));
    return out;
}

std::vector<std::string> triggerNames(std::string_view table, std::string_view column) {
    std::vector<std::string> out;
    for (const std::string& base : tableNames(table, column))
        for (const char* when : {"_ai", "_ad", "_au"}) out.push_back(base + when);
    return out;
}

std::vector<std::string> refill(std::string_view table, std::string_view column) {
    const std::string S = sqlrules::quote(tableName(table, column));
    return {
        "DROP INDEX IF EXISTS " + FILE_LOCAL::ridIndex(table, column),
        "DELETE FROM " + S,
        "DELETE FROM " + sqlrules::quote(countTableName(table, column)),
        FILE_LOCAL::fillFromRows(table, column),
        "CREATE INDEX IF NOT EXISTS " + FILE_LOCAL::ridIndex(table, column) + " ON " + S + " (rid)",
    };
}

std::string candidates(std::string_view table, std::string_view column, std::string_view needle, std::vector<Value>& values) {
    const std::string folded = text::foldNeedle(needle);
    const std::size_t length = text::characterCount(folded);
    if (length == 0) return {};
    const std::string from = "SELECT rid FROM " + sqlrules::quote(tableName(table, column)) + " WHERE ";
    if (length < 3) {
        // A shorter needle begins the pieces that hold it: the range of pieces it begins. U+10FFFF sorts after every
        // character a text holds.
        values.emplace_back(folded);
        values.emplace_back(folded + "\xF4\x8F\xBF\xBF");
        return from + "gram >= ? AND gram < ?";
    }
    const auto grams = text::needleGrams(folded);
    if (grams.size() == 1) {
        values.emplace_back(grams.front());
        return from + "gram = ?";
    }
    // The rows of the needle's rarest piece, each looked up under the other pieces: the work of the fewest rows, where
    // intersecting the lists would read every list whole.
    const std::string S = sqlrules::quote(tableName(table, column));
    std::string choices;
    for (const auto& gram : grams) {
        choices += (choices.empty() ? "SELECT ? AS g" : " UNION ALL SELECT ?");
        values.emplace_back(gram);
    }
    std::string sql = "SELECT a.rid FROM " + S + " a WHERE a.gram = (SELECT g FROM (" + choices +
                      ") ORDER BY (SELECT count(*) FROM " + S + " c WHERE c.gram = g) LIMIT 1)";
    for (const auto& gram : grams) {
        sql += " AND EXISTS (SELECT 1 FROM " + S + " b WHERE b.gram = ? AND b.rid = a.rid)";
        values.emplace_back(gram);
    }
    return sql;
}

std::string count(std::string_view table, std::string_view column, std::string_view needle, std::vector<Value>& values) {
    const std::string folded = text::foldNeedle(needle);
    const std::size_t length = text::characterCount(folded);
    if (length == 0 || length > 3) return {};
    values.emplace_back(folded);
    // A piece of three characters is a row's at most once in the index: its entries are its rows.
    if (length == 3) return "SELECT count(*) FROM " + sqlrules::quote(tableName(table, column)) + " WHERE gram = ?";
    return "SELECT coalesce((SELECT n FROM " + sqlrules::quote(countTableName(table, column)) + " WHERE piece = ?), 0)";
}

}  // namespace mobile::textsearch
