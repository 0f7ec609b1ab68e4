#include "backend/WriteScope.h"

#include "backend/Membership.h"
#include "backend/TableStore.h"

namespace backend {

Synchronization::WriteScope::WriteScope(Synchronization& b) : sync(b), layoutLock_(b.layoutMutex_) {}

Synchronization::WriteScope::~WriteScope() = default;

TablePtr Synchronization::WriteScope::table(const std::string& package, const std::string& entity) const {
    return sync.registry_.find(package, entity);
}

void Synchronization::WriteScope::signal(const std::string& package, const std::string& group,
                                         const std::set<std::string>& users) {
    for (const auto& u : users) signals_.emplace(package, group, u);
}

std::set<std::string> Synchronization::WriteScope::groupsFollowing(const RegisteredTable& table) const {
    std::set<std::string> groups{table.layout.group};
    for (const auto& t : sync.registry_.tablesOf(table.layout.package)) {
        for (auto p = t->parent; p; p = p->parent)
            if (p->tid == table.tid) groups.insert(t->layout.group);
    }
    return groups;
}

void Synchronization::WriteScope::writeRow(const RegisteredTable& table, const nlohmann::json& row,
                                           const std::optional<nlohmann::json>* stored) {
    // The users of the row as it was and as it will be: the memberships of its key are the same for both, and the
    // row's own columns may name others (its user, its parent).
    std::set<std::string> users = Membership::affectedUsers(db(), table, row);
    // The row handed in is only read: it is not copied.
    std::optional<nlohmann::json> found;
    if (!stored) found = TableStore::find(db(), table, TableStore::keyText(table, row));
    const std::optional<nlohmann::json>& old = stored ? *stored : found;
    if (old) users.merge(Membership::usersByRule(db(), table, *old));
    TableStore::upsert(db(), table, row, nextVersion());
    for (const auto& g : groupsFollowing(table)) signal(table.layout.package, g, users);
}

bool Synchronization::WriteScope::eraseRow(const RegisteredTable& table, const std::string& keyText) {
    auto old = TableStore::find(db(), table, keyText);
    if (!old) return false;
    auto users = Membership::affectedUsers(db(), table, *old);
    TableStore::remove(db(), table, keyText);
    nextVersion();
    for (const auto& g : groupsFollowing(table)) signal(table.layout.package, g, users);
    return true;
}

void Synchronization::WriteScope::addMember(const std::string& user, const RegisteredTable& table, const std::string& keyText,
                                            const std::string& tag) {
    if (!Membership::add(db(), user, table, keyText, tag)) return;
    nextVersion();
    for (const auto& g : groupsFollowing(table)) signal(table.layout.package, g, {user});
}

void Synchronization::WriteScope::removeMember(const std::string& user, const RegisteredTable& table,
                                               const std::string& keyText) {
    if (!Membership::remove(db(), user, table, keyText)) return;
    nextVersion();
    for (const auto& g : groupsFollowing(table)) signal(table.layout.package, g, {user});
}

void Synchronization::WriteScope::replaceMembers(const std::string& user, const RegisteredTable& table, const std::string& tag,
                                                 const std::vector<std::string>& keyTexts) {
    if (!Membership::replaceTagged(db(), user, table, tag, keyTexts)) return;
    nextVersion();
    for (const auto& g : groupsFollowing(table)) signal(table.layout.package, g, {user});
}

void Synchronization::WriteScope::commit() {
    const std::int64_t version = sync.rowVersion_;
    auto counter = db().prepare("UPDATE counters SET value = ? WHERE name = 'rowver'");
    counter.bind(1, version).run();
    if (!signals_.empty()) {
        auto up = db().prepare(
            "INSERT INTO signals (package, grp, user_id, ver) VALUES (?, ?, ?, ?) "
            "ON CONFLICT(package, grp, user_id) DO UPDATE SET ver = excluded.ver");
        for (const auto& [package, group, user] : signals_) {
            up.reset();
            up.bind(1, package).bind(2, group).bind(3, user).bind(4, version).run();
        }
    }
    committed_ = true;
    if (!signals_.empty()) sync.signalled_ = true;
}

}  // namespace backend
