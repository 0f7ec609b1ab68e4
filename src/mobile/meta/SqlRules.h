#pragma once
// Naming, typing and SQL-text rules shared by the runtime and the generator (tools/mbogen), so the
// schema the runtime creates and the statements the generator checks are built the same way.
// Header-only and std-only on purpose: the generator must not link the runtime.
#include <string>
#include <string_view>
#include <vector>

namespace mobile::sqlrules {

// The column-name sequence: a..z without k, then ba, bb, ... (n counted from 0).
inline std::string columnLetter(int n) {
    static constexpr std::string_view letters = "abcdefghijlmnopqrstuvwxyz";  // 25 letters, no k
    if (n < 25) return std::string(1, letters[static_cast<std::size_t>(n)]);
    return std::string(1, letters[static_cast<std::size_t>(n / 25)]) + letters[static_cast<std::size_t>(n % 25)];
}

// SQL type of a scalar data type; empty for names that are not scalar types. A string of length L is
// varchar(4L) when it holds a back-end field and varchar(L) when the platform defines it; without a
// length it is LONG VARCHAR.
inline std::string sqlTypeFor(std::string_view dataType, int maxLength, bool platformDefined) {
    std::string_view base = dataType;
    if (!base.empty() && base.back() == '?') base.remove_suffix(1);
    if (base == "string") {
        if (maxLength < 0) return "LONG VARCHAR";
        return "varchar(" + std::to_string(platformDefined ? maxLength : 4 * maxLength) + ")";
    }
    if (base == "bigString") return "long varchar";
    if (base == "long") return "decimal(20,0)";
    if (base == "int") return "integer";
    if (base == "boolean") return "tinyint";
    if (base == "char") return "char(1)";
    if (base == "decimal") return "decimal(28,8)";
    if (base == "date") return "date";
    if (base == "time") return "time";
    if (base == "dateTime") return "datetime";
    return {};
}

inline std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The type a column is stored with. Exact decimals and dates stay text (SQLite would otherwise turn
// them into floating point or numbers); whole numbers are INTEGER; everything else TEXT.
inline std::string storageType(std::string_view sqlType) {
    std::string t = lower(sqlType);
    if (t.rfind("decimal", 0) == 0 || t.rfind("numeric", 0) == 0) {
        auto comma = t.find(',');
        if (comma == std::string::npos) return "INTEGER";
        std::string scale = t.substr(comma + 1);
        while (!scale.empty() && (scale.back() == ')' || scale.back() == ' ')) scale.pop_back();
        return scale == "0" ? "INTEGER" : "TEXT";
    }
    if (t == "integer" || t == "int" || t == "tinyint" || t == "smallint" || t == "bigint") return "INTEGER";
    return "TEXT";
}

// The text between two marks, a mark inside it doubled: an identifier between double quotes, a literal between
// single ones.
inline std::string enclosed(std::string_view text, char mark) {
    std::string out(1, mark);
    for (char c : text) {
        if (c == mark) out += mark;
        out += c;
    }
    return out + mark;
}

inline std::string literal(std::string_view text) { return enclosed(text, '\''); }

inline std::string quote(std::string_view identifier) { return enclosed(identifier, '"'); }

struct Column {
    std::string name;
    std::string sqlType;  // declared type; stored with storageType()
    bool notNull = false;
    std::string sqlDefault;  // e.g. "default 'N'"
};

inline std::string createTable(std::string_view table, const std::vector<Column>& columns,
                               const std::vector<std::string>& primaryKey) {
    std::string sql = "CREATE TABLE IF NOT EXISTS " + quote(table) + " (";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const Column& c = columns[i];
        if (i) sql += ", ";
        sql += quote(c.name) + " " + storageType(c.sqlType);
        if (c.notNull) sql += " NOT NULL";
        if (!c.sqlDefault.empty()) sql += " " + c.sqlDefault;
    }
    if (!primaryKey.empty()) {
        sql += ", PRIMARY KEY (";
        for (std::size_t i = 0; i < primaryKey.size(); ++i) sql += (i ? ", " : "") + quote(primaryKey[i]);
        sql += ")";
    }
    return sql + ")";
}

// Index names are per database file in SQLite, so the model's name is qualified by its table.
inline std::string indexSqlName(std::string_view table, std::string_view indexName) {
    return std::string(table) + "__" + std::string(indexName);
}

inline std::string createIndex(std::string_view table, std::string_view indexName, const std::vector<std::string>& columns) {
    std::string sql = "CREATE INDEX IF NOT EXISTS " + quote(indexSqlName(table, indexName)) + " ON " + quote(table) + " (";
    for (std::size_t i = 0; i < columns.size(); ++i) sql += (i ? ", " : "") + quote(columns[i]);
    return sql + ")";
}

inline std::string originalStateTable(std::string_view table) { return std::string(table) + "_os"; }

// A row of alias A is visible when it is the pending version or no original state exists for its key:
//   A."pending" = 1 or not exists (select A_os."K" from "T_os" A_os where A_os."K" = A."K")
inline std::string visibilityCondition(std::string_view alias, std::string_view table, std::string_view keyColumn) {
    std::string a(alias), os = a + "_os", k = quote(keyColumn);
    return a + ".\"pending\" = 1 or not exists (select " + os + "." + k + " from " + quote(originalStateTable(table)) + " " + os +
           " where " + os + "." + k + " = " + a + "." + k + ")";
}

// The rows of alias x that a pending change hides, from the original states: few rows, read without walking the
// table (CROSS JOIN keeps the original states the outer loop, which the planner would otherwise turn round).
//   FROM "T_os" o CROSS JOIN "T" x ON x."K" = o."K" WHERE x."pending" IS NOT 1
inline std::string hiddenRowsFrom(std::string_view table, std::string_view keyColumn) {
    const std::string k = quote(keyColumn);
    return " FROM " + quote(originalStateTable(table)) + " o CROSS JOIN " + quote(table) + " x ON x." + k + " = o." + k +
           " WHERE x.\"pending\" IS NOT 1";
}

// The clause placed in a statement: each alias's condition in two parentheses, joined by " and ",
// the whole in one more pair.
inline std::string visibilityClause(const std::vector<std::string>& conditions) {
    std::string out = "(";
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        out += i ? " and ((" : "((";
        out += conditions[i];
        out += "))";
    }
    return out + ")";
}

// ' x."a",x."b" FROM "table" x' (the leading blank belongs to the text). A child's relationship
// finder writes its "from" in lower case.
inline std::string selectText(std::string_view alias, const std::vector<std::string>& columns, std::string_view table,
                              std::string_view from = "FROM") {
    std::string out = " ";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i) out += ',';
        out += alias;
        out += '.';
        out += quote(columns[i]);
    }
    return out + " " + std::string(from) + " " + quote(table) + " " + std::string(alias);
}

}  // namespace mobile::sqlrules
