/*
 * Turns a layout into a shared, constant entry and keeps the entries both in registration order
 * and by upper-cased name. A table is registered in two steps: make derives the entry and looks
 * its parent up among those already put, then put makes it visible. The listing methods walk the
 * ordered vector and compare package names exactly, while find ignores letter case. Nothing here
 * locks.
 */
#include "backend/LayoutRegistry.h"

#include "backend/DownloadQuery.h"
#include "backend/Membership.h"
#include "backend/TableStore.h"

#include <algorithm>
#include <cctype>

namespace backend {

int RegisteredTable::columnIndex(const std::string& name) const {
    for (std::size_t i = 0; i < layout.columns.size(); ++i)
        if (layout.columns[i].name == name) return static_cast<int>(i);
    return -1;
}

std::string LayoutRegistry::fold(const std::string& s) {
    std::string out = s;
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
    return out;
}

TablePtr LayoutRegistry::make(const TableLayout& layout, std::int64_t tid) const {
    layout.validate();
    auto t = std::make_shared<RegisteredTable>();
    t->layout = layout;
    t->layoutText = layout.toJson().dump();
    t->tid = tid;
    // Package and table are joined and lower-cased, so layouts whose names differ only in case
    // share one store table name.
    std::string name = "bt_" + layout.package + "_" + layout.table;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    t->storeTable = name;
    for (const auto& c : layout.columns) t->types.push_back(*mobile::wire::parseSqlType(c.sqlType));
    for (const auto& k : layout.keyColumns) t->keyIndexes.push_back(t->columnIndex(k));
    if (layout.userFilter) t->userColumn = t->columnIndex(layout.userFilter->column);
    if (layout.parent) {
        auto parent = find(layout.package, layout.parent->entity);
        if (!parent)
            throw LayoutError(layout.package + "." + layout.entity + ": parent \"" + layout.parent->entity +
                              "\" must be registered first");
        // Reached when the entity is registered again: find then returns its own earlier entry. On
        // a first registration the missing parent has already thrown.
        if (fold(parent->layout.entity) == fold(layout.entity))
            throw LayoutError(layout.package + "." + layout.entity + ": a table cannot be its own parent");
        for (const auto& [child, par] : layout.parent->columns)
            if (parent->columnIndex(par) < 0)
                throw LayoutError(layout.package + "." + layout.entity + ": parent has no column \"" + par + "\"");
        // The child keeps the parent's entry as it is now; a later put of the parent does not
        // alter it.
        t->parent = parent;
    }
    // These come last because they are built from the entry itself: memberSql, for one, reads its
    // store table, tid and parent.
    t->sql = TableStore::rowSql(*t);
    t->member = Membership::memberSql(*t);
    t->download = DownloadQuery::keptFor(*t);
    return t;
}

void LayoutRegistry::put(TablePtr table) {
    std::string key = fold(table->layout.package) + "/" + fold(table->layout.entity);
    auto it = byName_.find(key);
    if (it != byName_.end()) {
        // The old pointer is what locates the entry in order_, so this must run before it->second
        // is overwritten; otherwise the list would keep the old entry.
        std::replace(order_.begin(), order_.end(), it->second, table);
        it->second = table;
    } else {
        byName_.emplace(key, table);
        order_.push_back(table);
    }
}

TablePtr LayoutRegistry::find(const std::string& package, const std::string& entity) const {
    auto it = byName_.find(fold(package) + "/" + fold(entity));
    return it == byName_.end() ? nullptr : it->second;
}

TablePtr LayoutRegistry::byTid(std::int64_t tid) const {
    // A linear scan, as there is no index by tid; an unknown tid gives null.
    for (const auto& t : order_)
        if (t->tid == tid) return t;
    return nullptr;
}

std::vector<TablePtr> LayoutRegistry::tablesOf(const std::string& package, const std::string& group) const {
    std::vector<TablePtr> out;
    for (const auto& t : order_)
        if (t->layout.package == package && t->layout.group == group) out.push_back(t);
    return out;
}

std::vector<TablePtr> LayoutRegistry::tablesOf(const std::string& package) const {
    std::vector<TablePtr> out;
    for (const auto& t : order_)
        if (t->layout.package == package) out.push_back(t);
    return out;
}

std::vector<std::string> LayoutRegistry::groups(const std::string& package) const {
    std::vector<std::string> out;
    // Keeps the first occurrence: tables in groups A, B, A with B and C declared give A, B, C.
    auto add = [&](const std::string& g) {
        if (std::find(out.begin(), out.end(), g) == out.end()) out.push_back(g);
    };
    for (const auto& t : order_)
        if (t->layout.package == package) add(t->layout.group);
    if (auto it = declaredGroups_.find(package); it != declaredGroups_.end())
        for (const auto& g : it->second) add(g);
    return out;
}

void LayoutRegistry::declareGroup(const std::string& package, const std::string& group) {
    auto& list = declaredGroups_[package];
    if (std::find(list.begin(), list.end(), group) == list.end()) list.push_back(group);
}

bool LayoutRegistry::hasGroup(const std::string& package, const std::string& group) const {
    auto gs = groups(package);
    return std::find(gs.begin(), gs.end(), group) != gs.end();
}

std::vector<std::string> LayoutRegistry::packages() const {
    std::vector<std::string> out;
    // Reads the tables alone, so a package that has just declared groups is not listed.
    for (const auto& t : order_)
        if (std::find(out.begin(), out.end(), t->layout.package) == out.end()) out.push_back(t->layout.package);
    return out;
}

}  // namespace backend
