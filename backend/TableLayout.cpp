#include "backend/TableLayout.h"

#include "mobile/sync/wire/JsonFields.h"
#include "mobile/sync/wire/WireValue.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace backend {

bool isIdentifier(const std::string& name) {
    if (name.empty() || name.size() > 128) return false;
    if (!(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) return false;
    return std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

TableLayout::Access TableLayout::access() const {
    if (userFilter) return Access::PerUser;
    if (parent) return Access::ViaParent;
    if (onRequestOnly) return Access::OnRequest;
    return Access::Shared;
}

const ColumnLayout* TableLayout::column(const std::string& name) const {
    for (const auto& c : columns)
        if (c.name == name) return &c;
    return nullptr;
}

const DeclaredOperation* TableLayout::operation(const std::string& name) const {
    for (const auto& o : operations)
        if (o.name == name) return &o;
    return nullptr;
}

namespace {
namespace FILE_LOCAL {

const char* kindName(DeclaredOperation::Kind k) {
    switch (k) {
        case DeclaredOperation::Kind::Create:
            return "create";
        case DeclaredOperation::Kind::Delete:
            return "delete";
        case DeclaredOperation::Kind::Update:
            break;
    }
    return "update";
}

DeclaredOperation::Kind kindOf(const std::string& name) {
    if (name == "create") return DeclaredOperation::Kind::Create;
    if (name == "delete") return DeclaredOperation::Kind::Delete;
    return DeclaredOperation::Kind::Update;
}

}  // namespace FILE_LOCAL
}  // namespace

void TableLayout::validate() const {
    auto fail = [&](const std::string& why) { throw LayoutError(package + "." + entity + ": " + why); };
    if (!isIdentifier(package)) fail("invalid package name");
    if (!isIdentifier(entity)) fail("invalid entity name");
    if (!isIdentifier(table)) fail("invalid table name");
    if (group.empty() || group.size() > 128) fail("invalid group name");
    if (columns.empty()) fail("no columns");
    std::set<std::string> seen;
    for (const auto& c : columns) {
        std::string lower = c.name;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return std::tolower(ch); });
        // The store's own columns are "_key" and "_ver"; a model's "_BY" is an ordinary column.
        if (!isIdentifier(c.name) || lower == "_key" || lower == "_ver") fail("invalid column name \"" + c.name + "\"");
        if (!seen.insert(lower).second) fail("duplicate column \"" + c.name + "\"");
        if (!mobile::wire::parseSqlType(c.sqlType)) fail("unknown SQL type \"" + c.sqlType + "\" of " + c.name);
    }
    if (keyColumns.empty()) fail("no key columns");
    for (const auto& k : keyColumns) {
        const ColumnLayout* c = column(k);
        if (!c) fail("key column \"" + k + "\" is not a column");
        if (c->nullable) fail("key column \"" + k + "\" must not be nullable");
    }
    if (userFilter) {
        if (!column(userFilter->column)) fail("user filter column \"" + userFilter->column + "\" is not a column");
        if (userFilter->parameter.empty()) fail("user filter without parameter name");
    }
    for (const auto& f : filters) {
        if (!column(f.column)) fail("filter column \"" + f.column + "\" is not a column");
        if (f.parameter.empty()) fail("filter without parameter name");
        if (!userFilter) fail("filters need a user filter");
    }
    if (parent) {
        if (!isIdentifier(parent->entity)) fail("invalid parent entity");
        if (parent->columns.empty()) fail("parent link without columns");
        for (const auto& [child, par] : parent->columns) {
            if (!column(child)) fail("parent link column \"" + child + "\" is not a column");
            if (!isIdentifier(par)) fail("invalid parent key column \"" + par + "\"");
        }
    }
}

nlohmann::json TableLayout::toJson() const {
    nlohmann::json cols = nlohmann::json::array();
    for (const auto& c : columns) cols.push_back({{"name", c.name}, {"sqlType", c.sqlType}, {"nullable", c.nullable}});
    nlohmann::json j = {
        {"package", package}, {"entity", entity},         {"table", table},           {"group", group},
        {"columns", cols},    {"keyColumns", keyColumns}, {"changeable", changeable}, {"onRequestOnly", onRequestOnly}};
    if (userFilter) j["userFilter"] = {{"column", userFilter->column}, {"parameter", userFilter->parameter}};
    if (parent) {
        nlohmann::json link = nlohmann::json::array();
        for (const auto& [child, par] : parent->columns) link.push_back({{"column", child}, {"parentColumn", par}});
        j["parent"] = {{"entity", parent->entity}, {"columns", link}};
    }
    nlohmann::json f = nlohmann::json::array();
    for (const auto& p : filters) f.push_back({{"parameter", p.parameter}, {"column", p.column}});
    j["filters"] = f;
    nlohmann::json ops = nlohmann::json::array();
    for (const auto& o : operations) {
        nlohmann::json op{{"name", o.name}, {"kind", FILE_LOCAL::kindName(o.kind)}};
        if (o.writes) op["writes"] = *o.writes;
        ops.push_back(std::move(op));
    }
    j["operations"] = ops;
    return j;
}

TableLayout TableLayout::fromJson(const nlohmann::json& j) {
    namespace fields = mobile::wire::fields;
    TableLayout t;
    t.package = fields::text(j, "package");
    t.entity = fields::text(j, "entity");
    t.table = fields::text(j, "table");
    t.group = fields::text(j, "group");
    for (const auto& c : fields::array(j, "columns"))
        t.columns.push_back({fields::text(c, "name"), fields::text(c, "sqlType"), fields::boolean(c, "nullable", true)});
    t.keyColumns = fields::textList(j, "keyColumns");
    t.changeable = fields::boolean(j, "changeable", false);
    t.onRequestOnly = fields::boolean(j, "onRequestOnly", false);
    if (fields::has(j, "userFilter")) {
        const auto& u = fields::object(j, "userFilter");
        t.userFilter = UserFilter{fields::text(u, "column"), fields::text(u, "parameter", "SyncpUserid")};
    }
    if (fields::has(j, "parent")) {
        const auto& p = fields::object(j, "parent");
        ParentLink link;
        link.entity = fields::text(p, "entity");
        for (const auto& c : fields::array(p, "columns"))
            link.columns.emplace_back(fields::text(c, "column"), fields::text(c, "parentColumn"));
        t.parent = link;
    }
    for (const auto& f : fields::optionalArray(j, "filters"))
        t.filters.push_back({fields::text(f, "parameter"), fields::text(f, "column")});
    for (const auto& o : fields::optionalArray(j, "operations")) {
        DeclaredOperation op{fields::text(o, "name"), FILE_LOCAL::kindOf(fields::text(o, "kind", "update")), std::nullopt};
        if (fields::has(o, "writes")) op.writes = fields::textList(o, "writes");
        t.operations.push_back(std::move(op));
    }
    return t;
}

}  // namespace backend
