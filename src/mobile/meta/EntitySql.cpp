/*
 * Turns the metadata of one class into the SQL texts that read, write and create its tables.
 * Column lists are collected first, and the statements are put together from them, so column order
 * and placeholder order both follow the metadata. A class with pending state gets a different set
 * of statements: its table can hold a delivered row (pending 0) and a changed row (pending 1) for
 * one key, and a second table keeps the original state. Statements for parent references come
 * last, because they reuse the select text and visibility clause built before them. Nothing is
 * executed here.
 */
#include "mobile/meta/EntitySql.h"

#include "mobile/meta/EntityMetaData.h"
#include "mobile/meta/SqlRules.h"
#include "mobile/meta/TextSearchSql.h"

#include <algorithm>

namespace mobile {

namespace {
using sqlrules::quote;

// The prefix goes before the quoted name, not inside the quotes: columns a and b with prefix x.
// give x."a",x."b". An empty list gives an empty text.
std::string joinColumns(const std::vector<std::string>& cols, const std::string& prefix = {}) {
    std::string out;
    for (std::size_t i = 0; i < cols.size(); ++i) out += (i ? "," : "") + prefix + quote(cols[i]);
    return out;
}

// Three columns give ?,?,? and zero gives an empty text.
std::string placeholders(std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += i ? ",?" : "?";
    return out;
}
}  // namespace

EntitySql buildEntitySql(const EntityMetaData& meta) {
    EntitySql s;
    const std::string& table = meta.table();
    // A class without a table gets the empty struct, so even children has no entries and must not
    // be indexed by relationship.
    if (table.empty()) return s;
    const std::string T = quote(table);

    std::vector<std::string> storedCols, selectCols, keyCols, updateCols;
    for (int i : meta.storedAttributes()) storedCols.push_back(meta.attribute(i).column());
    for (int i : meta.selectedAttributes()) selectCols.push_back(meta.attribute(i).column());
    for (int i : meta.keys()) keyCols.push_back(meta.attribute(i).column());
    for (int i : meta.storedAttributes()) {
        const auto& a = meta.attribute(i);
        // Updates leave out the keys, which pick the row in the WHERE clause, and large texts,
        // whose stored value therefore survives an update. Whoever binds values must skip the same
        // columns, or every later placeholder shifts.
        if (a.isKey() || a.dataType().base() == TypeBase::BigString) continue;
        updateCols.push_back(a.column());
    }

    s.selectText = sqlrules::selectText("x", selectCols, table);
    std::string keyWhere;
    // With keys a and b this gives x."a" = ? AND x."b" = ?, for the selects that read under alias
    // x.
    for (std::size_t i = 0; i < keyCols.size(); ++i) keyWhere += (i ? " AND x." : "x.") + quote(keyCols[i]) + " = ?";
    std::string keyWhereBare;
    // The same condition without the alias, since the UPDATE and DELETE statements name the table
    // directly.
    for (std::size_t i = 0; i < keyCols.size(); ++i) keyWhereBare += (i ? " AND " : "") + quote(keyCols[i]) + " = ?";

    // Schema
    std::vector<sqlrules::Column> columns;
    for (int i : meta.storedAttributes()) {
        const auto& a = meta.attribute(i);
        columns.push_back({a.column(), a.sqlType(), !a.nullable(), a.sqlDefault()});
    }
    std::vector<std::string> pk = keyCols;
    // Having pending in the primary key lets a delivered and a pending row share one business key.
    // The column must therefore be among the stored attributes.
    if (meta.hasPendingState()) pk.push_back("pending");
    s.createStatements.push_back(sqlrules::createTable(table, columns, pk));
    if (meta.hasPendingState()) {
        // The original-state table has the same columns, so rows can be copied across by one
        // column list, but its primary key is the business key alone: one original per key.
        s.createStatements.push_back(sqlrules::createTable(sqlrules::originalStateTable(table), columns, keyCols));
        // The pending versions alone, so that reading them costs the changes, not the table.
        s.createStatements.push_back("CREATE INDEX IF NOT EXISTS " + quote(sqlrules::indexSqlName(table, "pending")) + " ON " +
                                     quote(table) + " (\"pending\") WHERE \"pending\" = 1");
    }
    for (const auto* list : {&meta.indexes(), &meta.storageIndexes()})
        for (const auto& idx : *list) {
            std::vector<std::string> cols;
            for (int i : idx.attributes) cols.push_back(meta.attribute(i).column());
            if (idx.covering) {
                // Skips columns already listed, keeping the leading order. An index on b, in a
                // table with key a and stored columns a, b, d, becomes b, a, d.
                auto add = [&cols](const std::string& column) {
                    if (std::find(cols.begin(), cols.end(), column) == cols.end()) cols.push_back(column);
                };
                // The key first: rows equal on the listed columns keep coming in key order, as from the narrow index.
                for (const auto& k : keyCols) add(k);
                for (int i : meta.storedAttributes())
                    // A large text would bloat every index page; a finder reading one goes to the table for it.
                    if (meta.attribute(i).dataType().base() != TypeBase::BigString) add(meta.attribute(i).column());
            }
            s.createStatements.push_back(sqlrules::createIndex(table, idx.name, cols));
        }
    for (int i : meta.textSearches())
        for (auto& stmt : textsearch::schema(table, meta.attribute(i).column())) s.createStatements.push_back(std::move(stmt));

    // Names and placeholders come from the same list, so their counts agree: columns a and b give
    // ("a","b") VALUES (?,?).
    const std::string insertCols = " (" + joinColumns(storedCols) + ") VALUES (" + placeholders(storedCols.size()) + ")";
    s.insert = "INSERT INTO " + T + insertCols;
    // REPLACE goes by the primary key. With pending state that includes the pending column, so
    // replacing a pending row leaves the delivered row of the same key in place.
    s.upsert = "INSERT OR REPLACE INTO " + T + insertCols;
    std::string sets;
    for (std::size_t i = 0; i < updateCols.size(); ++i) sets += (i ? "," : "") + quote(updateCols[i]) + "=?";

    if (!meta.hasPendingState()) {
        s.findByKey = "SELECT" + s.selectText + " WHERE " + keyWhere;
        // A class with nothing to update keeps updateByKey empty, because an UPDATE with no
        // assignments is not valid SQL. Check for the empty text before preparing it.
        if (!sets.empty()) s.updateByKey = "UPDATE " + T + " SET " + sets + " WHERE " + keyWhereBare;
        s.deleteByKey = "DELETE FROM " + T + " WHERE " + keyWhereBare;
    } else {
        // The pending statements address a row by the first key column only; at() throws if the
        // class has no key.
        const std::string K = quote(keyCols.at(0));
        const std::string OS = quote(sqlrules::originalStateTable(table));
        // A delivered row is hidden by an original state for its key, not by the pending row
        // itself. If key 7 has both versions and an original, only the pending one shows; without
        // the original both would show.
        s.visibility = sqlrules::visibilityClause({sqlrules::visibilityCondition("x", table, keyCols[0])});
        s.findByKey = "SELECT" + s.selectText + " WHERE " + s.visibility + " and ( " + keyWhere + ")";
        s.selectDelivered = "SELECT" + s.selectText + " WHERE " + keyWhere + " AND x.\"pending\" = 0";
        s.selectPending = "SELECT" + s.selectText + " WHERE " + keyWhere + " AND x.\"pending\" = 1";
        // Reads the other table under the same alias x, so keyWhere fits unchanged.
        s.selectOriginal =
            "SELECT" + sqlrules::selectText("x", selectCols, sqlrules::originalStateTable(table)) + " WHERE " + keyWhere;
        s.updatePending = "UPDATE " + T + " SET " + sets + " WHERE " + K + " = ? AND \"pending\" = 1";
        // IGNORE matters on the second change of an object: the original saved by the first change
        // stays. If there is no delivered row, nothing is copied.
        s.copyDeliveredToOriginal = "INSERT OR IGNORE INTO " + OS + " (" + joinColumns(storedCols) + ") SELECT " +
                                    joinColumns(storedCols) + " FROM " + T + " WHERE " + K + " = ? AND \"pending\" = 0";
        // Binds the values directly instead of copying a row, and replaces an original already
        // held for that key.
        s.insertOriginal = "INSERT OR REPLACE INTO " + OS + insertCols;
        s.deletePending = "DELETE FROM " + T + " WHERE " + K + " = ? AND \"pending\" = 1";
        s.deleteOriginal = "DELETE FROM " + OS + " WHERE " + K + " = ?";
        s.deleteDelivered = "DELETE FROM " + T + " WHERE " + K + " = ? AND \"pending\" = 0";
        s.pendingObjects = "select " + s.selectText + " where x.\"pending\" = 1";
        // Returns one row or none; LIMIT 1 ends the search at the first pending row.
        s.anyPending = "SELECT 1 FROM " + T + " WHERE \"pending\" = 1 LIMIT 1";
        s.countPending = "SELECT COUNT(*) FROM " + T + " WHERE \"pending\" = 1";
        // A refused change keeps its failure equal to its counter until it is changed again.
        s.anyToSend = "SELECT 1 FROM " + T + " WHERE \"pending\" = 1 AND COALESCE(\"_rf\", 0) <> COALESCE(\"_rc\", 0) LIMIT 1";
        s.markSubmitted = "UPDATE " + T + " SET \"_rp\" = ?, \"_rf\" = ? WHERE " + K + " = ? AND \"pending\" = 1";
        s.setReplayState = "UPDATE " + T + " SET \"_rc\" = ?, \"_rp\" = ?, \"_rf\" = ? WHERE " + K + " = ? AND \"pending\" = 1";
        s.updateDelivered = "UPDATE " + T + " SET " + sets + " WHERE " + K + " = ? AND \"pending\" = 0";
        s.readSystem =
            "SELECT \"pending\",\"_pc\",\"_rp\",\"_rf\",\"_rc\" FROM " + T + " WHERE " + K + " = ? AND \"pending\" = 1";
        // On an empty table MAX still returns one row, holding NULL.
        s.maxReplayCounter = "SELECT MAX(\"_rc\") FROM " + T;
        if (meta.hasOperationHeader()) {
            const auto& header = meta.attribute(meta.system().cvpOperation);
            const auto& length = meta.attribute(meta.system().cvpOperationLength);
            s.readHeader = "SELECT " + quote(header.column()) + " FROM " + T + " WHERE " + K + " = ? AND \"pending\" = 1";
            // Header and length are set in one statement, so that they change together.
            s.writeHeader = "UPDATE " + T + " SET " + quote(header.column()) + " = ?, " + quote(length.column()) + " = ? WHERE " +
                            K + " = ? AND \"pending\" = 1";
        }
    }

    const std::string loaderSelect = sqlrules::selectText("x", selectCols, table, "from");
    // One entry per relationship, so indexes match the metadata's list; entries of child lists
    // stay empty.
    s.children.resize(meta.relationships().size());
    for (std::size_t r = 0; r < meta.relationships().size(); ++r) {
        const auto& rel = meta.relationships()[r];
        if (rel.isList) continue;
        const std::string FK = quote(meta.attribute(rel.foreignKey).column());
        auto& c = s.children[r];
        if (meta.hasPendingState()) {
            const std::string K = quote(keyCols.at(0));
            c.byParent = "select " + loaderSelect + " where " + s.visibility + " and ( x." + FK + "=?)";
            c.pendingByParent = "select " + s.selectText + " where x." + FK + "=? and x.\"pending\" = 1";
            // Finds the keys through the children's pending rows, so it has to run before
            // cancelPending; afterwards the inner select would find nothing and the originals
            // would go on hiding delivered rows.
            c.cancelOriginals = "DELETE FROM " + quote(sqlrules::originalStateTable(table)) + " WHERE " + K + " IN (SELECT " + K +
                                " FROM " + T + " WHERE " + FK + " = ? AND \"pending\" = 1)";
            c.cancelPending = "DELETE FROM " + T + " WHERE " + FK + " = ? AND \"pending\" = 1";
        } else {
            c.byParent = "select " + loaderSelect + " where x." + FK + "=?";
        }
    }
    return s;
}

}  // namespace mobile
