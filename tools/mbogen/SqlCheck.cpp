#include "SqlCheck.h"

#include <sqlite3.h>

#include <memory>

namespace mbogen {

namespace {
struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StmtCloser {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
}  // namespace

void SqlCheck::run() {
    sqlite3* raw = nullptr;
    if (sqlite3_open(":memory:", &raw) != SQLITE_OK) {
        diag_.error(model_.package.loc, "cannot open an in-memory database to check statements");
        return;
    }
    std::unique_ptr<sqlite3, DbCloser> db(raw);
    // The runtime registers this collation on every connection (decimals are stored as exact text); a finder
    // that orders by a decimal names it. Only its name matters for preparing.
    sqlite3_create_collation_v2(
        db.get(), "mobile_decimal", SQLITE_UTF8, nullptr, [](void*, int, const void*, int, const void*) { return 0; }, nullptr);
    for (const auto& e : model_.entities) {
        for (const auto& sql : e.createStatements) {
            char* err = nullptr;
            if (sqlite3_exec(db.get(), sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
                diag_.error(e.loc, "the table of " + e.name + " cannot be created: " + std::string(err ? err : "?"));
                sqlite3_free(err);
            }
        }
    }
    if (diag_.failed()) return;

    auto check = [&](const Entity& e, const Loc& loc, const std::string& name, const std::string& sql, std::size_t params,
                     int columns) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db.get(), sql.c_str(), static_cast<int>(sql.size()), &s, nullptr) != SQLITE_OK) {
            diag_.error(loc,
                        "finder " + name + " of " + e.name + " does not prepare: " + sqlite3_errmsg(db.get()) + "\n    " + sql);
            return;
        }
        std::unique_ptr<sqlite3_stmt, StmtCloser> guard(s);
        const int have = sqlite3_bind_parameter_count(s);
        if (have != static_cast<int>(params))
            diag_.error(loc, "finder " + name + " declares " + std::to_string(params) + " parameters but its statement has " +
                                 std::to_string(have) + " placeholders");
        if (columns >= 0 && sqlite3_column_count(s) != columns)
            diag_.error(loc, "finder " + name + " selects " + std::to_string(sqlite3_column_count(s)) + " columns where " +
                                 e.name + " reads " + std::to_string(columns));
    };
    for (const auto& e : model_.entities) {
        if (!e.hasTable()) continue;
        int selected = 0;
        for (const auto& a : e.list)
            if (!a.column.empty() && a.column != "none" && a.dataType.rfind("bigString", 0) != 0) ++selected;
        for (const auto& f : e.finders)
            if (f.emit)
                check(e, f.loc, f.name, f.sql, f.binds ? f.binds->size() : f.params.size(),
                      f.kind == FinderDecl::Kind::ResultSet ? -1 : selected);
        for (const auto& g : e.generated) check(e, e.loc, g.name, g.sql, g.params.size(), selected);
    }
}

}  // namespace mbogen
