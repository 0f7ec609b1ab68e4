#include "mobile/meta/TextSearchSql.h"

#include "mobile/db/SqlFunctions.h"
#include "mobile/meta/SqlRules.h"
#include "mobile/text/CaseFold.h"
#include "mobile/text/TextLines.h"

namespace mobile::textsearch {

std::string tableName(std::string_view table, std::string_view column) {
    return sqlrules::indexSqlName(table, "search_" + std::string(column));
}

std::vector<std::string> schema(std::string_view table, std::string_view column) {
    const std::string S = sqlrules::quote(tableName(table, column));
    const std::string T = sqlrules::quote(table);
    const std::string C = sqlrules::quote(column);
    const std::string base = tableName(table, column);
    auto fill = [&](const char* row) {
        return "INSERT OR IGNORE INTO " + S + " (gram, rid) SELECT value, " + row + ".rowid FROM json_each(" +
               sqlnames::kSearchGrams + "(" + row + "." + C + "))";
    };
    return {
        "CREATE TABLE IF NOT EXISTS " + S + " (gram TEXT NOT NULL, rid INTEGER NOT NULL, PRIMARY KEY (gram, rid)) WITHOUT ROWID",
        "CREATE INDEX IF NOT EXISTS " + sqlrules::quote(base + "_rid") + " ON " + S + " (rid)",
        // A new row may take the id of a row gone without its trigger: its pieces go first.
        "CREATE TRIGGER IF NOT EXISTS " + sqlrules::quote(base + "_ai") + " AFTER INSERT ON " + T + " BEGIN DELETE FROM " + S +
            " WHERE rid = new.rowid; " + fill("new") + "; END",
        "CREATE TRIGGER IF NOT EXISTS " + sqlrules::quote(base + "_ad") + " AFTER DELETE ON " + T + " BEGIN DELETE FROM " + S +
            " WHERE rid = old.rowid; END",
        "CREATE TRIGGER IF NOT EXISTS " + sqlrules::quote(base + "_au") + " AFTER UPDATE OF " + C + " ON " + T +
            " BEGIN DELETE FROM " + S + " WHERE rid = old.rowid; " + fill("new") + "; END",
        "INSERT OR IGNORE INTO " + S + " (gram, rid) SELECT j.value, t.rowid FROM " + T + " t, json_each(" +
            sqlnames::kSearchGrams + "(t." + C + ")) j",
    };
}

std::string candidates(std::string_view table, std::string_view column, std::string_view needle, std::vector<Value>& values) {
    const std::string folded = text::foldCase(needle);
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
    std::string sql;
    for (const auto& gram : text::needleGrams(folded)) {
        sql += (sql.empty() ? "" : " INTERSECT ") + from + "gram = ?";
        values.emplace_back(gram);
    }
    return sql;
}

}  // namespace mobile::textsearch
