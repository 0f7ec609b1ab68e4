/*
 * Decides which rows of a table a user may see, and builds that decision as SQL with its bind
 * values in placeholder order. A row is reached by its table's access rule (a user column, or a
 * parent row that is itself reached) or by an entry in the membership table. The conditions
 * recurse up the parent chain, and affectedUsers climbs the same chain from a given row to name
 * its users. The remaining methods maintain the membership entries, each unique by user, table and
 * row key and carrying one tag.
 */
#include "backend/Membership.h"

#include "backend/TableStore.h"

#include <stdexcept>

namespace backend {

using nlohmann::json;

namespace {
namespace FILE_LOCAL {

// How a condition reaches the rows it tests: a query of all the user's rows of a table reads what the user holds
// once; a check of a few rows found by their key looks up what each needs (its parent, its membership) by key.
enum class Reach { AllRows, OneRow };

SqlCondition reachCondition(const RegisteredTable& table, const std::string& alias, const Viewer& viewer, int depth, Reach reach);

std::string explicitClause(const RegisteredTable& table, const std::string& alias, SqlCondition& cond, const Viewer& viewer,
                           Reach reach) {
    // The user is appended to the binds already in cond, so the caller must place this clause's
    // text after the text those belong to. The tid is a number and goes in as text, which keeps it
    // out of the binds.
    cond.binds.push_back(viewer.user);
    const std::string tid = std::to_string(table.tid);
    if (reach == Reach::OneRow)
        return "EXISTS (SELECT 1 FROM membership WHERE user_id = ? AND tid = " + tid + " AND rowkey = " + alias + ".\"_key\")";
    return alias + ".\"_key\" IN (SELECT rowkey FROM membership WHERE user_id = ? AND tid = " + tid + ")";
}

// The rows the table's access rule gives the user, leaving out those a load or a search put there; for a table
// with a user column or a parent only.
SqlCondition ruleClause(const RegisteredTable& table, const std::string& alias, const Viewer& viewer, int depth, Reach reach) {
    SqlCondition cond;
    const auto& l = table.layout;
    if (l.access() == TableLayout::Access::PerUser) {
        std::string own = alias + "." + quoteIdentifier(l.userFilter->column) + " = ?";
        cond.binds.push_back(viewer.user);
        // Filter values narrow the rule's part alone: a row held through membership is reached
        // whatever they say.
        if (auto it = viewer.filters.find(table.tid); it != viewer.filters.end()) {
            for (const auto& [column, value] : it->second) {
                own += " AND " + alias + "." + quoteIdentifier(column) + " = ?";
                cond.binds.push_back(value);
            }
        }
        cond.sql = "(" + own + ")";
        return cond;
    }
    const RegisteredTable& parent = *table.parent;
    // Each level up gets its own alias, p1 for the parent and p2 for the grandparent, so a nested
    // query can still name the row outside it.
    std::string p = "p" + std::to_string(depth + 1);
    // The parent's whole condition, its membership entries included: a parent row loaded for the
    // user brings its children along.
    SqlCondition inner = reachCondition(parent, p, viewer, depth + 1, reach);
    if (reach == Reach::OneRow) {
        // The row's parent by the parent's key index.
        std::string link;
        // Each pair ends in AND, which inner.sql completes, so a condition may never be empty.
        for (const auto& [child, par] : l.parent->columns)
            link += p + "." + quoteIdentifier(par) + " = " + alias + "." + quoteIdentifier(child) + " AND ";
        cond.sql = "EXISTS (SELECT 1 FROM " + quoteIdentifier(parent.storeTable) + " " + p + " WHERE " + link + inner.sql + ")";
    } else {
        // The viewer's parent rows first (through the parent's user index), then their children through the
        // child's parent index: an EXISTS per child row would read every user's rows.
        std::string childCols, parentCols;
        for (const auto& [child, par] : l.parent->columns) {
            childCols += (childCols.empty() ? "" : ", ") + alias + "." + quoteIdentifier(child);
            parentCols += (parentCols.empty() ? "" : ", ") + p + "." + quoteIdentifier(par);
        }
        // Several columns need a row value: a link of two gives (t."a", t."b") IN (SELECT p1."x",
        // p1."y" ...).
        if (l.parent->columns.size() > 1) childCols = "(" + childCols + ")";
        cond.sql = childCols + " IN (SELECT " + parentCols + " FROM " + quoteIdentifier(parent.storeTable) + " " + p + " WHERE " +
                   inner.sql + ")";
    }
    // The link compares columns with columns, so the placeholders are those of the inner
    // condition.
    cond.binds = std::move(inner.binds);
    return cond;
}

SqlCondition reachCondition(const RegisteredTable& table, const std::string& alias, const Viewer& viewer, int depth,
                            Reach reach) {
    SqlCondition cond;
    switch (table.layout.access()) {
        case TableLayout::Access::Shared:
            // A true constant instead of an empty text, because callers put the condition after an
            // AND.
            cond.sql = "1";
            return cond;
        case TableLayout::Access::PerUser:
        case TableLayout::Access::ViaParent:
            cond = ruleClause(table, alias, viewer, depth, reach);
            // The rule's binds are in cond before explicitClause adds its own, matching the order
            // in the text. The outer brackets keep the OR together when a caller joins this with
            // AND.
            cond.sql = "(" + cond.sql + " OR " + explicitClause(table, alias, cond, viewer, reach) + ")";
            return cond;
        case TableLayout::Access::OnRequest:
            cond.sql = "(" + explicitClause(table, alias, cond, viewer, reach) + ")";
            return cond;
    }
    return cond;
}

std::string memberText(const RegisteredTable& table, const SqlCondition& cond) {
    // The key is the first placeholder, so the condition's binds start at 2. The condition must
    // have been built for the alias t.
    return "SELECT 1 FROM " + quoteIdentifier(table.storeTable) + " t WHERE t.\"_key\" = ? AND " + cond.sql;
}

bool hasRule(const RegisteredTable& table) {
    const auto access = table.layout.access();
    return access == TableLayout::Access::PerUser || access == TableLayout::Access::ViaParent;
}

}  // namespace FILE_LOCAL
}  // namespace

SqlCondition Membership::condition(const RegisteredTable& table, const std::string& alias, const Viewer& viewer, int depth) {
    return FILE_LOCAL::reachCondition(table, alias, viewer, depth, FILE_LOCAL::Reach::AllRows);
}

SqlCondition Membership::rowCondition(const RegisteredTable& table, const std::string& alias, const Viewer& viewer, int depth) {
    return FILE_LOCAL::reachCondition(table, alias, viewer, depth, FILE_LOCAL::Reach::OneRow);
}

std::vector<SqlCondition> Membership::disjointConditions(const RegisteredTable& table, const std::string& alias,
                                                         const Viewer& viewer) {
    // Without a rule there is a single source of rows, so nothing can overlap.
    if (!FILE_LOCAL::hasRule(table)) return {condition(table, alias, viewer)};
    SqlCondition rule = FILE_LOCAL::ruleClause(table, alias, viewer, 0, FILE_LOCAL::Reach::AllRows);
    SqlCondition added;
    added.sql = FILE_LOCAL::explicitClause(table, alias, added, viewer, FILE_LOCAL::Reach::AllRows);
    // IS NOT TRUE: a row whose rule is unknown (a null in its user or parent column) is not in the rule's part.
    added.sql = "(" + added.sql + " AND (" + rule.sql + ") IS NOT TRUE)";
    // In the text the membership test comes first and the rule second, so the rule's binds follow.
    // They are copied before rule is moved out below.
    added.binds.insert(added.binds.end(), rule.binds.begin(), rule.binds.end());
    return {std::move(rule), std::move(added)};
}

Viewer Membership::standIn() {
    Viewer anyone;
    // Any fixed name will do: it marks the binds that take the real user later, and userBinds
    // compares against it.
    anyone.user = "ANYONE";
    return anyone;
}

int Membership::userBinds(const RegisteredTable& table, const SqlCondition& cond, const char* what) {
    const std::string user = standIn().user;
    for (const auto& b : cond.binds)
        if (b != user)
            throw std::logic_error(std::string("the ") + what + " of " + table.layout.entity + " binds more than its user");
    return static_cast<int>(cond.binds.size());
}

RegisteredTable::MemberSql Membership::memberSql(const RegisteredTable& table) {
    // The kept statement may bind only the user after the key.
    const SqlCondition cond = rowCondition(table, "t", standIn());
    return {OwnedSql(FILE_LOCAL::memberText(table, cond)), userBinds(table, cond, "membership")};
}

bool Membership::isMember(Database& db, const RegisteredTable& table, const std::string& keyText, const Viewer& viewer) {
    if (viewer.filters.empty()) {
        auto stmt = db.prepare(table.member.text);
        stmt.bind(1, keyText);
        // With 3 user binds this fills placeholders 2, 3 and 4.
        for (int i = 0; i < table.member.userBinds; ++i) stmt.bind(i + 2, viewer.user);
        return stmt.step();
    }
    // Filters add placeholders and values of their own, so the kept statement does not fit and the
    // text is built for this viewer.
    SqlCondition cond = rowCondition(table, "t", viewer);
    auto stmt = db.prepareText(FILE_LOCAL::memberText(table, cond));
    stmt.bind(1, keyText);
    int i = 2;
    for (const auto& b : cond.binds) stmt.bindJson(i++, b);
    return stmt.step();
}

std::set<std::string> Membership::affectedUsers(Database& db, const RegisteredTable& table, const json& row) {
    std::set<std::string> users;
    const std::string key = TableStore::keyText(table, row);
    auto stmt = db.prepare("SELECT user_id FROM membership WHERE tid = ? AND rowkey = ?");
    stmt.bind(1, table.tid).bind(2, key);
    while (stmt.step()) users.insert(stmt.text(0));
    // The set drops users found both ways.
    users.merge(usersByRule(db, table, row));
    return users;
}

// Judges the row as given: if an update moves it to another user, the rule names the one in this
// version. Viewer filters play no part.
std::set<std::string> Membership::usersByRule(Database& db, const RegisteredTable& table, const json& row) {
    std::set<std::string> users;
    const auto& l = table.layout;
    switch (l.access()) {
        case TableLayout::Access::Shared:
            // The marker for a shared row, in place of a list of users.
            users.insert("*");
            break;
        case TableLayout::Access::PerUser:
            // A missing or null user column gives no user by rule.
            if (auto it = row.find(l.userFilter->column); it != row.end() && it->is_string())
                users.insert(it->get<std::string>());
            break;
        case TableLayout::Access::ViaParent: {
            json parentKey = json::object();
            for (const auto& [child, par] : l.parent->columns) parentKey[par] = row.contains(child) ? row.at(child) : json();
            // Asks for the parent's affected users, not just those by its rule, as reachCondition
            // also lets membership of a parent reach its children. A parent row that is not found
            // adds nobody.
            if (auto parentRow = TableStore::find(db, *table.parent, TableStore::keyText(*table.parent, parentKey)))
                users.merge(affectedUsers(db, *table.parent, *parentRow));
            break;
        }
        case TableLayout::Access::OnRequest:
            break;
    }
    return users;
}

std::optional<std::string> Membership::holderOf(Database& db, const RegisteredTable& table, const std::string& keyText) {
    // Entries tagged load or search do not count as holding the row; the ordering makes the choice
    // among several holders repeatable.
    auto stmt = db.prepare(
        "SELECT user_id FROM membership WHERE tid = ? AND rowkey = ? AND tag NOT IN ('load', 'search') ORDER BY user_id LIMIT 1");
    stmt.bind(1, table.tid).bind(2, keyText);
    if (!stmt.step()) return std::nullopt;
    return stmt.text(0);
}

bool Membership::add(Database& db, const std::string& user, const RegisteredTable& table, const std::string& keyText,
                     const std::string& tag) {
    auto stmt = db.prepare(
        "INSERT INTO membership (user_id, tid, rowkey, tag) VALUES (?, ?, ?, ?) "
        "ON CONFLICT(user_id, tid, rowkey) DO UPDATE SET tag = excluded.tag WHERE tag <> excluded.tag");
    stmt.bind(1, user).bind(2, table.tid).bind(3, keyText).bind(4, tag);
    stmt.run();
    // The update skips an entry that already has this tag, so true means a new entry or a changed
    // tag.
    return db.changes() > 0;
}

bool Membership::remove(Database& db, const std::string& user, const RegisteredTable& table, const std::string& keyText) {
    auto stmt = db.prepare("DELETE FROM membership WHERE user_id = ? AND tid = ? AND rowkey = ?");
    stmt.bind(1, user).bind(2, table.tid).bind(3, keyText);
    stmt.run();
    return db.changes() > 0;
}

bool Membership::replaceTagged(Database& db, const std::string& user, const RegisteredTable& table, const std::string& tag,
                               const std::vector<std::string>& keyTexts) {
    // Only what differs is written: a replacement by the same rows (or none by none) changes nothing.
    const std::set<std::string> wanted(keyTexts.begin(), keyTexts.end());
    // The keys are collected first, so the reading statement is finished before the table it reads
    // is changed.
    std::vector<std::string> gone;
    {
        auto held = db.prepare("SELECT rowkey FROM membership WHERE user_id = ? AND tid = ? AND tag = ?");
        held.bind(1, user).bind(2, table.tid).bind(3, tag);
        while (held.step())
            if (!wanted.count(held.text(0))) gone.push_back(held.text(0));
    }
    bool changed = false;
    // The call stands left of the OR so that it still runs once changed is true. Held A and B,
    // wanted B and C: A is removed here, then B is left as it is and C is added.
    for (const auto& k : gone) changed = remove(db, user, table, k) || changed;
    for (const auto& k : keyTexts) changed = add(db, user, table, k, tag) || changed;
    return changed;
}

}  // namespace backend
