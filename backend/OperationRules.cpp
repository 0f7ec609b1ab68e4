/*
 * Answers two separate questions about a record: find gives the reach and the writable columns of
 * an operation, from the table's layout and two constant grant lists, and standing tells how a row
 * sits in a user's data, from its owner column, its membership, its parents and the team leader
 * relation. Neither function weighs the reach against the standing.
 */
#include "backend/OperationRules.h"

#include "backend/TableStore.h"

#include <algorithm>

namespace backend {

using nlohmann::json;

namespace {
namespace FILE_LOCAL {

// A missing column, a null and a number all read as empty text, so callers need one test for "no
// value".
std::string textOf(const json& row, const std::string& column) {
    auto it = row.find(column);
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// The point of sale a row names, by the columns the packages name it with.
std::string pointOfSaleOf(const json& row) {
    // The first column with text wins: a row with an empty PDV_KEY and a filled BP_NUMBER is known
    // by its BP_NUMBER.
    for (const char* column : {"PDV_KEY", "BP_NUMBER", "PDV_NUMBER"})
        if (std::string key = textOf(row, column); !key.empty()) return key;
    return {};
}

bool leadsPointOfSale(Database& db, const LayoutRegistry& registry, const json& row, const std::string& user) {
    const std::string pdv = pointOfSaleOf(row);
    auto relations = pdv.empty() ? nullptr : registry.find("JOQ00", "PDV_JOQ_REL");
    if (!relations) return false;
    // Only the existence of this relation row counts; nothing else in it is read.
    const json key{{"PDV", pdv}, {"USERID", user}, {"RELTYP", "ZPDVJE"}};
    return TableStore::find(db, *relations, TableStore::keyText(*relations, key)).has_value();
}

}  // namespace FILE_LOCAL
}  // namespace

const std::vector<LoadedRowGrant>& OperationRules::loadedRowGrants() {
    static const std::vector<LoadedRowGrant> grants{
        {"MIRVO", "PDV", "create", "the on-demand download of a point of sale: its general data and the loads of its parts"},
        {"MIRVO", "PDV_HEAD", "update", "the beer-front change, which every point of sale the menu shows allows"},
        {"MIRVO", "PDV_HEAD", "PDV_HEAD_CHANGE_FRENTE_WF", "the beer-front change request, which waits for approval"},
    };
    return grants;
}

const std::vector<ColumnGrant>& OperationRules::columnGrants() {
    static const std::vector<ColumnGrant> grants{
        {"MIRVO",
         "RESELLER",
         "update",
         {"EMAIL"},
         "a distributor is in the data of every user it serves: the device changes its e-mail and its children"},
        {"MIRVO", "RESELLER", "RESELLER_UPDATE_EMAIL", {"EMAIL"}, "the e-mail change"},
        {"MIRVO",
         "ACTVT_ACTIVE",
         "update",
         {"DATE_INI", "DATE_FIN", "TIME_INI", "TIME_FIN", "STATUS", "NEXT_VISIT_DATE_INI", "NEXT_VISIT_TIME_INI",
          "NEXT_VISIT_DATE_FIN", "NEXT_VISIT_TIME_FIN"},
         "the planning: days, times and state, and the next visit a deferred close keeps"},
        {"MIRVO",
         "ACTVT_ACTIVE",
         "CLOSE_ACTVT",
         {"STATUS", "CLOUSURE_DATE", "CLOUSURE_TIME", "NEXT_VISIT_DATE_INI", "NEXT_VISIT_TIME_INI", "NEXT_VISIT_DATE_FIN",
          "NEXT_VISIT_TIME_FIN"},
         "the close: its moment and the next visit"},
    };
    return grants;
}

std::optional<OperationRule> OperationRules::find(const RegisteredTable& table, const std::string& operation) {
    const auto& l = table.layout;
    // Value lists are the back end's: the same for everyone, read-only on every device.
    if (!l.changeable || l.access() == TableLayout::Access::Shared) return std::nullopt;
    const DeclaredOperation* declared = l.operation(operation);
    if (!declared) return std::nullopt;
    // Starts from the narrow reach and the columns the declaration itself names; a column grant
    // below replaces those columns as a whole, it does not add to them.
    OperationRule rule{*declared, Reach::OwnRows, declared->writes};
    // Package and entity match whatever their case because the grants spell them in capitals; the
    // operation is compared as it stands.
    const std::string package = FILE_LOCAL::upper(l.package), entity = FILE_LOCAL::upper(l.entity);
    for (const auto& g : loadedRowGrants())
        if (package == g.package && entity == g.entity && operation == g.operation) rule.reach = Reach::LoadedRows;
    for (const auto& g : columnGrants())
        if (package == g.package && entity == g.entity && operation == g.operation) rule.columns = g.columns;
    return rule;
}

Standing OperationRules::standing(Database& db, const LayoutRegistry& registry, const RegisteredTable& table, const json& row,
                                  const std::string& user) {
    const auto& l = table.layout;
    Standing standing = Standing::Outside;
    // The owner column settles it without a query, and no later step could rank higher than Own.
    if (l.userFilter && FILE_LOCAL::textOf(row, l.userFilter->column) == user) return Standing::Own;
    auto tag = db.prepare("SELECT tag FROM membership WHERE user_id = ? AND tid = ? AND rowkey = ?");
    tag.bind(1, user).bind(2, table.tid).bind(3, TableStore::keyText(table, row));
    if (tag.step()) {
        const std::string t = tag.text(0);
        // Any tag but these two counts as an assignment, so a new tag for rows the user merely
        // fetched must be added here or it would give full standing.
        if (t != "load" && t != "search") return Standing::Own;
        standing = Standing::Loaded;
    }
    if (l.parent && table.parent) {
        json parentKey = json::object();
        // A link column the row lacks goes into the parent's key as null, so the key still has
        // each linked column.
        for (const auto& [child, par] : l.parent->columns) parentKey[par] = row.contains(child) ? row.at(child) : json();
        // A parent can raise the standing but not lower it, which relies on the order Outside,
        // Loaded, Own in the enum: an Outside row under a Loaded parent becomes Loaded.
        if (auto parentRow = TableStore::find(db, *table.parent, TableStore::keyText(*table.parent, parentKey)))
            standing = std::max(standing, OperationRules::standing(db, registry, *table.parent, *parentRow, user));
    }
    // Leading the point of sale lifts only a row already loaded; an Outside row stays outside. The
    // recursion runs this test on each parent too, so a child that names no point of sale still
    // gains Own through a parent that does.
    if (standing == Standing::Loaded && FILE_LOCAL::leadsPointOfSale(db, registry, row, user)) return Standing::Own;
    return standing;
}

}  // namespace backend
