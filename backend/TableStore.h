#pragma once
// The back end's copy of a registered table in the store: creating it, checking rows that come from the
// wire against the layout, and reading and writing rows. Table and column names in SQL come only from the
// registered layout (validated identifiers); every value is bound.
#include "backend/LayoutRegistry.h"
#include "backend/Sqlite.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace backend {

class TableStore {
public:
    // Creates the table when missing and adds columns a newer layout declares.
    static void createTable(Database& db, const RegisteredTable& table);

    // The row with only the layout's columns, each value checked and in its one wire form. Missing
    // columns: left out when partial, else null (an error for a column that is not nullable). Key columns
    // are always required. On a fault returns nothing and sets error ("PDV_KEY: expected a string").
    static std::optional<nlohmann::json> normalizeRow(const RegisteredTable& table, const nlohmann::json& row, bool partial,
                                                      std::string& error);

    // The canonical key text of a row (a JSON array of the key values), used to name rows everywhere.
    static std::string keyText(const RegisteredTable& table, const nlohmann::json& row);
    // {"KEY": value, ...} back from a key text.
    static nlohmann::json keyObject(const RegisteredTable& table, const std::string& keyText);

    static std::optional<nlohmann::json> find(Database& db, const RegisteredTable& table, const std::string& keyText);
    // Writes every layout column of the row (absent members as null).
    static void upsert(Database& db, const RegisteredTable& table, const nlohmann::json& row, std::int64_t version);
    static bool remove(Database& db, const RegisteredTable& table, const std::string& keyText);

    // "a"."COL1", "a"."COL2", ... in layout order.
    // The texts of find, upsert and remove for the table.
    static RegisteredTable::RowSql rowSql(const RegisteredTable& table);
    static std::string selectList(const RegisteredTable& table, const std::string& alias);
    // A row from a statement whose columns start at first and follow selectList.
    static nlohmann::json readRow(const Statement& stmt, const RegisteredTable& table, int first);
};

}  // namespace backend
