/*
 * Carries out row and membership changes inside one unit and gathers, in memory, which users must
 * hear of them. Each change that takes effect advances the shared row version and adds to two
 * sets: signals by package, group and user, and shifts by table and user. Nothing of these sets
 * reaches the database until commit, which writes them all with the last version reached. The
 * layout lock is held shared for the scope's whole life, so the tables it looks up stay put while
 * it works.
 */
#include "backend/WriteScope.h"

#include "backend/Membership.h"
#include "backend/TableStore.h"

namespace backend {

Synchronization::WriteScope::WriteScope(Synchronization& b) : sync(b), layoutLock_(b.layoutMutex_) {}

// Undoes no writes itself: it only lets go of the members, the shared layout lock among them.
Synchronization::WriteScope::~WriteScope() = default;

TablePtr Synchronization::WriteScope::table(const std::string& package, const std::string& entity) const {
    return sync.registry_.find(package, entity);
}

void Synchronization::WriteScope::signal(const std::string& package, const std::string& group,
                                         const std::set<std::string>& users) {
    // Being a set, signals_ keeps one entry however many rows of a group change for the same user,
    // so commit writes one record for them.
    for (const auto& u : users) signals_.emplace(package, group, u);
}

void Synchronization::WriteScope::shift(const std::vector<const RegisteredTable*>& tables, const std::set<std::string>& users) {
    for (const RegisteredTable* t : tables)
        for (const auto& u : users) shifts_.emplace(t->tid, u);
}

void Synchronization::WriteScope::shiftWithFollowing(const RegisteredTable& table, const std::set<std::string>& users) {
    auto tables = tablesFollowing(table);
    tables.push_back(&table);
    shift(tables, users);
}

// Climbs from each table of the package through its parents until it meets the given one, so
// indirect descendants count too: for orders with lines, and lines with lots, asking for orders
// gives both lines and lots. The result holds plain pointers into the registry's tables, to be
// used within this scope.
std::vector<const RegisteredTable*> Synchronization::WriteScope::tablesFollowing(const RegisteredTable& table) const {
    std::vector<const RegisteredTable*> out;
    for (const auto& t : sync.registry_.tablesOf(table.layout.package)) {
        for (auto p = t->parent; p; p = p->parent)
            if (p->tid == table.tid) {
                out.push_back(t.get());
                break;
            }
    }
    return out;
}

std::set<std::string> Synchronization::WriteScope::groupsFollowing(const RegisteredTable& table) const {
    std::set<std::string> groups{table.layout.group};
    for (const RegisteredTable* t : tablesFollowing(table)) groups.insert(t->layout.group);
    return groups;
}

namespace {

// A column absent from both rows is equal; absent from one only, it differs, even when the other
// holds null.
bool differs(const nlohmann::json& a, const nlohmann::json& b, const std::string& column) {
    const auto x = a.find(column), y = b.find(column);
    if (x == a.end() || y == b.end()) return (x == a.end()) != (y == b.end());
    return *x != *y;
}

// Whether the columns the table's rule reads (its user, its filter columns, its link to its parent) differ.
bool ruleColumnsDiffer(const TableLayout& l, const nlohmann::json& a, const nlohmann::json& b) {
    if (l.userFilter && differs(a, b, l.userFilter->column)) return true;
    for (const auto& f : l.filters)
        if (differs(a, b, f.column)) return true;
    if (l.parent)
        for (const auto& [child, parent] : l.parent->columns)
            if (differs(a, b, child)) return true;
    return false;
}

// Whether the columns the children of the table link to differ.
bool linkedColumnsDiffer(const RegisteredTable& table, const std::vector<const RegisteredTable*>& following,
                         const nlohmann::json& a, const nlohmann::json& b) {
    // Only direct children count here, since a deeper table links to the columns of its own parent
    // and not to this table's.
    for (const RegisteredTable* t : following)
        if (t->parent && t->parent->tid == table.tid)
            for (const auto& [child, parent] : t->layout.parent->columns)
                if (differs(a, b, parent)) return true;
    return false;
}

}  // namespace

// Works out who is affected and what moved by comparing the old row with the new one, so
// everything up to the upsert must run before it; afterwards the old values are gone. A caller
// that passes `stored` with an empty optional says the row is new, and no lookup is made.
void Synchronization::WriteScope::writeRow(const RegisteredTable& table, const nlohmann::json& row,
                                           const std::optional<nlohmann::json>* stored) {
    // The users of the row as it was and as it will be: the memberships of its key are the same for both, and the
    // row's own columns may name others (its user, its parent).
    std::set<std::string> users = Membership::affectedUsers(db(), table, row);
    // The row handed in is only read: it is not copied.
    std::optional<nlohmann::json> found;
    if (!stored) found = TableStore::find(db(), table, TableStore::keyText(table, row));
    const std::optional<nlohmann::json>& old = stored ? *stored : found;
    // If a row passes from ANA to LUIS, the rule on the old version still yields ANA, who must be
    // told it left her data.
    if (old) users.merge(Membership::usersByRule(db(), table, *old));
    // Its new version tells a device the row changed or came into its data, not that it left it; and the rows that
    // follow it keep their versions when it moves, or when it comes after them.
    const auto following = tablesFollowing(table);
    const bool moved = old && ruleColumnsDiffer(table.layout, *old, row);
    // Only this table is shifted here; those that follow it are handled by the next test, which
    // also covers a new row and a changed link column.
    if (moved) shift({&table}, users);
    if (!old || moved || linkedColumnsDiffer(table, following, *old, row)) shift(following, users);
    TableStore::upsert(db(), table, row, nextVersion());
    for (const auto& g : groupsFollowing(table)) signal(table.layout.package, g, users);
}

bool Synchronization::WriteScope::eraseRow(const RegisteredTable& table, const std::string& keyText) {
    auto old = TableStore::find(db(), table, keyText);
    if (!old) return false;
    // The users are gathered while the row is still stored, before its removal can change the
    // answer.
    auto users = Membership::affectedUsers(db(), table, *old);
    TableStore::remove(db(), table, keyText);
    // No remaining row carries this version; it makes the shifts and signals of the removal newer
    // than what was recorded before.
    nextVersion();
    shiftWithFollowing(table, users);
    for (const auto& g : groupsFollowing(table)) signal(table.layout.package, g, users);
    return true;
}

void Synchronization::WriteScope::addMember(const std::string& user, const RegisteredTable& table, const std::string& keyText,
                                            const std::string& tag) {
    // When the membership was there already nothing is reported, so repeating a call costs no
    // version and wakes nobody. removeMember and replaceMembers follow the same pattern.
    if (!Membership::add(db(), user, table, keyText, tag)) return;
    nextVersion();
    shiftWithFollowing(table, {user});
    for (const auto& g : groupsFollowing(table)) signal(table.layout.package, g, {user});
}

void Synchronization::WriteScope::removeMember(const std::string& user, const RegisteredTable& table,
                                               const std::string& keyText) {
    if (!Membership::remove(db(), user, table, keyText)) return;
    nextVersion();
    shiftWithFollowing(table, {user});
    for (const auto& g : groupsFollowing(table)) signal(table.layout.package, g, {user});
}

void Synchronization::WriteScope::replaceMembers(const std::string& user, const RegisteredTable& table, const std::string& tag,
                                                 const std::vector<std::string>& keyTexts) {
    if (!Membership::replaceTagged(db(), user, table, tag, keyTexts)) return;
    nextVersion();
    shiftWithFollowing(table, {user});
    for (const auto& g : groupsFollowing(table)) signal(table.layout.package, g, {user});
}

// Call it once, after the unit's last change: what is gathered later is not written. All records
// get the same version, the last one reached: if the unit's rows took 41, 42 and 43, the counter
// and each signal and shift say 43.
void Synchronization::WriteScope::commit() {
    const std::int64_t version = sync.rowVersion_;
    auto counter = db().prepare("UPDATE counters SET value = ? WHERE name = 'rowver'");
    counter.bind(1, version).run();
    if (!signals_.empty()) {
        auto up = db().prepare(
            "INSERT INTO signals (package, grp, user_id, ver) VALUES (?, ?, ?, ?) "
            "ON CONFLICT(package, grp, user_id) DO UPDATE SET ver = excluded.ver");
        for (const auto& [package, group, user] : signals_) {
            // A statement that has run must be reset before it takes new values, so one prepared
            // statement serves the whole loop.
            up.reset();
            up.bind(1, package).bind(2, group).bind(3, user).bind(4, version).run();
        }
    }
    if (!shifts_.empty()) {
        auto up = db().prepare(
            "INSERT INTO shifts (tid, user_id, ver) VALUES (?, ?, ?) ON CONFLICT(tid, user_id) DO UPDATE SET ver = excluded.ver");
        for (const auto& [tid, user] : shifts_) {
            up.reset();
            up.bind(1, tid).bind(2, user).bind(3, version).run();
        }
    }
    // Set only after all the statements have run: if one throws, the unit still reads as not
    // committed and signalled_ is left as it was.
    committed_ = true;
    if (!signals_.empty()) sync.signalled_ = true;
}

}  // namespace backend
