#include "backend/TableStore.h"

#include <algorithm>
#include <set>

namespace backend {

using mobile::wire::ValueKind;
using nlohmann::json;

void TableStore::createTable(Database& db, const RegisteredTable& table) {
    const auto& l = table.layout;
    const std::string name = quoteIdentifier(table.storeTable);
    auto affinity = [&](std::size_t i) { return table.types[i].kind == ValueKind::Integer ? "INTEGER" : "TEXT"; };
    std::string sql = "CREATE TABLE IF NOT EXISTS " + name + " (\"_key\" TEXT PRIMARY KEY, \"_ver\" INTEGER NOT NULL";
    for (std::size_t i = 0; i < l.columns.size(); ++i) sql += ", " + quoteIdentifier(l.columns[i].name) + " " + affinity(i);
    sql += ")";
    db.exec(sql);

    std::set<std::string> existing;
    auto info = db.prepare("SELECT name FROM pragma_table_info(?)");
    info.bind(1, table.storeTable);
    while (info.step()) existing.insert(info.text(0));
    for (std::size_t i = 0; i < l.columns.size(); ++i)
        if (!existing.count(l.columns[i].name))
            db.exec("ALTER TABLE " + name + " ADD COLUMN " + quoteIdentifier(l.columns[i].name) + " " + affinity(i));

    std::string keyCols;
    for (const auto& k : l.keyColumns) keyCols += (keyCols.empty() ? "" : ", ") + quoteIdentifier(k);
    // Rows are found by their key columns too: child rows join their parent on them.
    db.exec("CREATE UNIQUE INDEX IF NOT EXISTS " + quoteIdentifier(table.storeTable + "__key") + " ON " + name + "(" + keyCols +
            ")");
    if (l.userFilter)
        db.exec("CREATE INDEX IF NOT EXISTS " + quoteIdentifier(table.storeTable + "__user") + " ON " + name + "(" +
                quoteIdentifier(l.userFilter->column) + ")");
    if (l.parent) {
        std::string cols;
        for (const auto& [child, par] : l.parent->columns) cols += (cols.empty() ? "" : ", ") + quoteIdentifier(child);
        db.exec("CREATE INDEX IF NOT EXISTS " + quoteIdentifier(table.storeTable + "__parent") + " ON " + name + "(" + cols +
                ")");
        // And the parent is found by the columns the link names. As a rule they lead its key, whose index
        // serves already; otherwise one index per column list, however many children share it (every
        // extra index is paid on each write to the parent).
        const auto& parentKey = table.parent->layout.keyColumns;
        bool keyServes = l.parent->columns.size() <= parentKey.size();
        std::string parentCols, indexName = table.parent->storeTable + "__by";
        for (std::size_t i = 0; i < l.parent->columns.size(); ++i) {
            const auto& par = l.parent->columns[i].second;
            keyServes = keyServes && parentKey[i] == par;
            parentCols += (parentCols.empty() ? "" : ", ") + quoteIdentifier(par);
            indexName += "_" + par;
        }
        if (!keyServes)
            db.exec("CREATE INDEX IF NOT EXISTS " + quoteIdentifier(indexName) + " ON " +
                    quoteIdentifier(table.parent->storeTable) + "(" + parentCols + ")");
    }
}

std::optional<json> TableStore::normalizeRow(const RegisteredTable& table, const json& row, bool partial, std::string& error) {
    if (!row.is_object()) {
        error = "the row must be an object";
        return std::nullopt;
    }
    json out = json::object();
    const auto& cols = table.layout.columns;
    for (std::size_t i = 0; i < cols.size(); ++i) {
        const auto& c = cols[i];
        bool isKey = std::find(table.keyIndexes.begin(), table.keyIndexes.end(), static_cast<int>(i)) != table.keyIndexes.end();
        auto it = row.find(c.name);
        if (it == row.end()) {
            if (isKey) {
                error = c.name + ": the key value is missing";
                return std::nullopt;
            }
            if (partial) continue;
            if (!c.nullable) {
                error = c.name + ": a value is required";
                return std::nullopt;
            }
            out[c.name] = nullptr;
            continue;
        }
        auto checked = mobile::wire::checkValue(table.types[i], *it, c.nullable && !isKey);
        if (!checked.ok()) {
            error = c.name + ": " + checked.error;
            return std::nullopt;
        }
        out[c.name] = checked.value;
    }
    return out;
}

std::string TableStore::keyText(const RegisteredTable& table, const json& row) {
    json key = json::array();
    for (int i : table.keyIndexes) {
        const auto& name = table.layout.columns[static_cast<std::size_t>(i)].name;
        key.push_back(row.contains(name) ? row.at(name) : json(nullptr));
    }
    return key.dump();
}

json TableStore::keyObject(const RegisteredTable& table, const std::string& keyText) {
    json values = json::parse(keyText, nullptr, false);
    json out = json::object();
    if (!values.is_array()) return out;
    for (std::size_t k = 0; k < table.keyIndexes.size() && k < values.size(); ++k)
        out[table.layout.columns[static_cast<std::size_t>(table.keyIndexes[k])].name] = values[k];
    return out;
}

std::string TableStore::selectList(const RegisteredTable& table, const std::string& alias) {
    std::string out;
    for (const auto& c : table.layout.columns) out += (out.empty() ? "" : ", ") + alias + "." + quoteIdentifier(c.name);
    return out;
}

json TableStore::readRow(const Statement& stmt, const RegisteredTable& table, int first) {
    json row = json::object();
    const auto& cols = table.layout.columns;
    for (std::size_t i = 0; i < cols.size(); ++i) {
        int col = first + static_cast<int>(i);
        if (stmt.isNull(col)) {
            row[cols[i].name] = nullptr;
        } else if (table.types[i].kind == ValueKind::Integer) {
            row[cols[i].name] = stmt.integer(col);
        } else {
            row[cols[i].name] = stmt.text(col);
        }
    }
    return row;
}

RegisteredTable::RowSql TableStore::rowSql(const RegisteredTable& table) {
    RegisteredTable::RowSql sql;
    const std::string name = quoteIdentifier(table.storeTable);
    sql.find = OwnedSql("SELECT " + selectList(table, "t") + " FROM " + name + " t WHERE t.\"_key\" = ?");
    std::string names = "\"_key\", \"_ver\"";
    std::string marks = "?, ?";
    std::string updates = "\"_ver\" = excluded.\"_ver\"";
    for (const auto& c : table.layout.columns) {
        std::string q = quoteIdentifier(c.name);
        names += ", " + q;
        marks += ", ?";
        updates += ", " + q + " = excluded." + q;
    }
    sql.upsert = OwnedSql("INSERT INTO " + name + " (" + names + ") VALUES (" + marks + ") ON CONFLICT(\"_key\") DO UPDATE SET " +
                          updates);
    sql.remove = OwnedSql("DELETE FROM " + name + " WHERE \"_key\" = ?");
    return sql;
}

std::optional<json> TableStore::find(Database& db, const RegisteredTable& table, const std::string& keyText) {
    auto stmt = db.prepare(table.sql.find);
    stmt.bind(1, keyText);
    if (!stmt.step()) return std::nullopt;
    return readRow(stmt, table, 0);
}

void TableStore::upsert(Database& db, const RegisteredTable& table, const json& row, std::int64_t version) {
    const auto& cols = table.layout.columns;
    auto stmt = db.prepare(table.sql.upsert);
    stmt.bind(1, keyText(table, row));
    stmt.bind(2, version);
    int i = 3;
    for (const auto& c : cols) {
        auto it = row.find(c.name);
        stmt.bindJson(i++, it == row.end() ? json(nullptr) : *it);
    }
    stmt.run();
}

bool TableStore::remove(Database& db, const RegisteredTable& table, const std::string& keyText) {
    auto stmt = db.prepare(table.sql.remove);
    stmt.bind(1, keyText);
    stmt.run();
    return db.changes() > 0;
}

}  // namespace backend
