// The package database's maintenance operations: emptying it, and indexes added and dropped at run time.
#include "mobile/db/Database.h"

#include "mobile/core/PersistenceError.h"
#include "mobile/log/Logger.h"
#include "mobile/meta/SqlRules.h"

#include <algorithm>

namespace mobile {

namespace {
namespace FILE_LOCAL {

const EntityMetaData& requireEntity(const PackageMetaData& package, std::string_view name) {
    const EntityMetaData* e = package.entity(name);
    if (!e || e->table().empty())
        throw PersistenceError(errc::kUnrecognizedRequest, "no class with a table of that name", {std::string(name)});
    return *e;
}

// Names go into the statement itself: letters, digits and underscores only.
void requirePlainName(const std::string& name) {
    const bool plain = !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
    if (!plain) throw PersistenceError(errc::kBadValue, "an index name of letters, digits and underscores", {name});
}

}  // namespace FILE_LOCAL
}  // namespace

void Database::cleanAllData(bool keepClientData) {
    std::lock_guard lock(writeLock_);
    // Changes that wait to be sent are the user's work: emptied, they would never reach the back end. Read
    // through the writer, which also sees a caller's own transaction.
    for (const EntityMetaData* e : package_.entities()) {
        if (!e->hasPendingState() || !e->countsAsPending()) continue;
        if (writer().prepare(e->sql().anyPending).step())
            throw PersistenceError(errc::kChangesWaiting, "changes wait to be sent: the package database is not emptied",
                                   {e->name()});
    }
    Transaction tx(shared_from_this());
    const std::string& devicePrefix = package_.identity().deviceTablePrefix;
    for (const EntityMetaData* e : package_.entities()) {
        // Ids handed out stay handed out: a range used again would give two objects one key.
        if (e->kind() == ClassKind::ServerKeyGenerator || e->kind() == ClassKind::LocalKeyGenerator) continue;
        if (keepClientData && e->table().rfind(devicePrefix, 0) == 0) continue;
        if (!e->hasPendingState()) {
            writer().exec("DELETE FROM " + sqlrules::quote(e->table()));
            continue;
        }
        // A request that waits (a load the user asked for, whose rows are not counted as changes) is kept: emptied,
        // what it asks for would never arrive.
        writer().exec("DELETE FROM " + sqlrules::quote(e->table()) + " WHERE \"pending\" = 0");
        if (!writer().prepare(e->sql().anyPending).step())
            writer().exec("DELETE FROM " + sqlrules::quote(sqlrules::originalStateTable(e->table())));
    }
    tx.commit();
    {
        std::lock_guard state(stateMutex_);
        personalization_.reset();  // made again from what the tables hold now
    }
    std::lock_guard params(syncParametersMutex_);
    syncParameters_.clear();
}

void Database::createIndex(const IndexDefinition& index, std::string_view entity) {
    const EntityMetaData& e = FILE_LOCAL::requireEntity(package_, entity);
    FILE_LOCAL::requirePlainName(index.name);
    if (index.attributes.empty()) throw PersistenceError(errc::kBadValue, "an index needs at least one attribute", {index.name});
    std::vector<std::string> columns;
    for (const std::string& name : index.attributes) {
        const AttributeMetaData* a = e.attribute(name);
        const auto& stored = e.storedAttributes();
        if (!a || std::find(stored.begin(), stored.end(), e.attributeIndex(name)) == stored.end())
            throw PersistenceError(errc::kUnrecognizedRequest, "no stored attribute of that name", {e.name(), name});
        columns.push_back(a->column());
    }
    std::lock_guard lock(writeLock_);
    writer().exec(sqlrules::createIndex(e.table(), index.name, columns));
}

std::vector<std::string> Database::getIndexes(std::string_view entity) {
    const EntityMetaData& e = FILE_LOCAL::requireEntity(package_, entity);
    // Indexes made by a statement (the table's own key indexes are not listed), in the database's order.
    const ReadInFlight reading(*this);
    auto s = reading.connection().prepare("SELECT name FROM pragma_index_list(?) WHERE origin = 'c' ORDER BY name");
    s.bindText(1, e.table());
    std::vector<std::string> names;
    const std::string prefix = sqlrules::indexSqlName(e.table(), "");
    while (s.step()) {
        std::string name = s.text(0);
        names.push_back(name.rfind(prefix, 0) == 0 ? name.substr(prefix.size()) : name);
    }
    return names;
}

void Database::dropIndex(const std::string& name, std::string_view entity) {
    const EntityMetaData& e = FILE_LOCAL::requireEntity(package_, entity);
    const auto indexes = getIndexes(entity);
    if (std::find(indexes.begin(), indexes.end(), name) == indexes.end())
        throw PersistenceError(errc::kUnrecognizedRequest, "the class has no index of that name", {e.name(), name});
    // The schema's own indexes serve the runtime's finders and pending checks: only added ones go.
    auto declared = [&name](const std::vector<IndexMetaData>& list) {
        return std::any_of(list.begin(), list.end(), [&name](const IndexMetaData& i) { return i.name == name; });
    };
    if (name == "pending" || declared(e.indexes()) || declared(e.storageIndexes()))
        throw PersistenceError(errc::kUnsupportedOperation, "an index of the schema is not dropped", {e.name(), name});
    std::lock_guard lock(writeLock_);
    const std::string sqlName = name.rfind(e.table(), 0) == 0 ? name : sqlrules::indexSqlName(e.table(), name);
    writer().exec("DROP INDEX IF EXISTS " + sqlrules::quote(sqlName));
}

}  // namespace mobile
