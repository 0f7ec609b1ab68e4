#pragma once
// The registered table layouts, by package and entity, with what the server derives from each: its table in
// the store, the parsed column types, its parent. Entries are immutable and shared, so a download that is
// streaming keeps the layout it started with even if the layout is registered again meanwhile.
#include "backend/Sqlite.h"
#include "backend/TableLayout.h"
#include "mobile/sync/wire/WireValue.h"

#include <sodium.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace backend {

struct RegisteredTable {
    TableLayout layout;
    std::int64_t tid = 0;                      // stable id in the store
    std::string storeTable;                    // "bt_mirvo_pdv_head"
    std::vector<mobile::wire::SqlType> types;  // per column
    std::string layoutText;                    // the layout as JSON, made once: every download's rule digests it
    std::vector<int> keyIndexes;               // into layout.columns
    std::shared_ptr<const RegisteredTable> parent;
    // Parent key column for each child link column (in parent's column order of the link).
    int userColumn = -1;
    // The statements that find, write and remove one row by its key, made once: every replay and load runs them.
    struct RowSql {
        OwnedSql find, upsert, remove;
    } sql;
    // Whether a row, by its key, is in a user's data for a viewer without filter values (every replay's checks),
    // made once: each value after the key is the user.
    struct MemberSql {
        OwnedSql text;
        int userBinds = 0;
    } member;
    // What every download of the table runs and writes, made once: for a viewer without filter values the user is
    // each value its parts bind, and its frames are the same for every viewer.
    struct DownloadSql {
        OwnedSql rows, newerRows;  // newerRows: a version bound after each part's user values
        std::vector<int> userBindsOfPart;
        crypto_generichash_state ruleStart;  // the rule's digest fed up to its bound values
        int ruleUserBinds = 0;
        std::string frameHead;    // an upserts frame up to its first row
        std::string frameMiddle;  // from after the deletes to the upserts
    } download;

    int columnIndex(const std::string& name) const;
};

using TablePtr = std::shared_ptr<const RegisteredTable>;

class LayoutRegistry {
public:
    // Validates and derives; the parent must be registered first, in the same package.
    TablePtr make(const TableLayout& layout, std::int64_t tid) const;
    void put(TablePtr table);

    TablePtr find(const std::string& package, const std::string& entity) const;  // entity: any letter case
    TablePtr byTid(std::int64_t tid) const;
    std::vector<TablePtr> tablesOf(const std::string& package, const std::string& group) const;
    std::vector<TablePtr> tablesOf(const std::string& package) const;
    // Named groups with tables, in the order their first table was registered, then declared ones.
    std::vector<std::string> groups(const std::string& package) const;
    void declareGroup(const std::string& package, const std::string& group);
    bool hasGroup(const std::string& package, const std::string& group) const;
    std::vector<std::string> packages() const;

private:
    static std::string fold(const std::string& s);
    std::vector<TablePtr> order_;             // registration order; a re-registered entity keeps its place
    std::map<std::string, TablePtr> byName_;  // "PACKAGE/ENTITY" upper-cased
    std::map<std::string, std::vector<std::string>> declaredGroups_;
};

}  // namespace backend
