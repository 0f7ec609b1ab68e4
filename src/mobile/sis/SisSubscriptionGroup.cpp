/*
 * Finds the SISSubscription row of a synchronization group through Finder by a four-part key and
 * wraps it, or a freshly filled one, in an object whose getters and setters work on the row's
 * attributes. clientId() supplies the last key part both when of() searches and when save()
 * writes, so a row prepared before the device had a client id gets the current one on saving.
 * rows() reads the stored rows without the wrapper and copies them into plain SisRow values. If
 * the package lacks the class, of() gives nullopt and rows() an empty list.
 */
#include "mobile/sis/SisSubscriptionGroup.h"

#include "mobile/core/PersistenceError.h"
#include "mobile/entity/Finder.h"
#include "mobile/meta/PackageMetaData.h"
#include "mobile/meta/SqlRules.h"

namespace mobile {

namespace {
namespace FILE_LOCAL {

constexpr const char* kClassName = "SISSubscription";

const EntityMetaData* subscriptionClass(const Database& db) { return db.package().entity(kClassName); }

// The profile setting goes before the package's own domain. of() puts the result into the key, so
// after a change of the setting it looks for a different row.
std::string domainOf(const Database& db) { return db.profileSetting("domain").value_or(db.package().identity().domain); }

}  // namespace FILE_LOCAL
}  // namespace

// Only the first ServerKeyGenerator class counts: each path inside the loop returns once one is
// found, with the empty text if it has no remoteId or no usable row. With the remote ids ".", "17"
// and "18" in rowid order the answer is "17".
std::string SisSubscriptionGroup::clientId(Database& db) {
    for (const EntityMetaData* e : db.package().entities()) {
        if (e->kind() != ClassKind::ServerKeyGenerator) continue;
        const AttributeMetaData* remote = e->attribute("remoteId");
        if (!remote) return {};
        // Declared before the statement, so it is destroyed after it and covers the whole read,
        // the fetch of the text included.
        const Database::ReadInFlight reading(db);
        auto s = db.reader().prepare("SELECT " + sqlrules::quote(remote->column()) + " FROM " + sqlrules::quote(e->table()) +
                                     " WHERE " + sqlrules::quote(remote->column()) + " <> '.' ORDER BY rowid LIMIT 1");
        if (s.step()) return s.text(0);
        return {};
    }
    return {};
}

std::optional<SisSubscriptionGroup> SisSubscriptionGroup::of(const std::shared_ptr<Database>& db, const std::string& group) {
    const EntityMetaData* meta = FILE_LOCAL::subscriptionClass(*db);
    if (!meta) return std::nullopt;
    bool known = false;
    for (const auto& [name, members] : db->package().groups()) known = known || name == group;
    if (!known) return std::nullopt;
    // The order of the parts matters twice: the search takes them as the key, and a new row below
    // is filled from key[0] to key[3] by index.
    const std::vector<Value> key = {Value(FILE_LOCAL::domainOf(*db)), Value(db->package().identity().versionedPrefix),
                                    Value(group), Value(clientId(*db))};
    auto make = Finder::factoryFor(db, FILE_LOCAL::kClassName);
    std::shared_ptr<LocalEntity> row = Finder::findEntity(db, *meta, key, make);
    if (!row) {
        row = make();
        row->setAttributeValue("domain", key[0]);
        row->setAttributeValue("package", key[1]);
        row->setAttributeValue("syncGroup", key[2]);
        row->setAttributeValue("clientId", key[3]);
        // User name and device id are set only here, when the row is created; save() does not
        // refresh them.
        row->setAttributeValue("username", Value(db->getSyncUsername()));
        row->setAttributeValue("deviceId", Value("mobile://" + db->profileSetting("applicationId").value_or("")));
        row->setAttributeValue("appname", Value(kDefaultAppName));
        row->setAttributeValue("enable", Value(false));
        row->setAttributeValue("adminLock", Value(false));
        row->setAttributeValue("interval", Value(std::int32_t{0}));
        row->setAttributeValue("protocol", Value(kProtocol));
    }
    return SisSubscriptionGroup(db, group, std::move(row));
}

bool SisSubscriptionGroup::isSISEnabled() const { return row_->getAttributeValue("enable").asBool(); }
void SisSubscriptionGroup::setEnableSIS(bool on) { row_->setAttributeValue("enable", Value(on)); }
std::int32_t SisSubscriptionGroup::interval() const { return row_->getAttributeValue("interval").asInt(); }
void SisSubscriptionGroup::setInterval(std::int32_t interval) { row_->setAttributeValue("interval", Value(interval)); }
bool SisSubscriptionGroup::adminLock() const { return row_->getAttributeValue("adminLock").asBool(); }

void SisSubscriptionGroup::save() {
    row_->setAttributeValue("clientId", Value(clientId(*db_)));
    row_->setAttributeValue("protocol", Value(kProtocol));
    // The address is passed on as an optional, without a substitute text, and rows() reads it back
    // as an optional too.
    row_->setAttributeValue("address", Value(db_->profileSetting("address")));
    row_->setAttributeValue("appname", Value(db_->profileSetting("appname").value_or(kDefaultAppName)));
    row_->save();
}

std::vector<SisRow> SisSubscriptionGroup::rows(const std::shared_ptr<Database>& db) {
    std::vector<SisRow> out;
    const EntityMetaData* meta = FILE_LOCAL::subscriptionClass(*db);
    if (!meta) return out;
    for (const auto& row : Finder::listEntities(db, *meta, "select " + meta->sql().selectText, {},
                                                Finder::factoryFor(db, FILE_LOCAL::kClassName))) {
        // An absent text becomes the empty text in a SisRow; the address alone keeps the
        // difference between absent and empty.
        auto text = [&](const char* name) { return row->getAttributeValue(name).optString().value_or(""); };
        SisRow r;
        r.domain = text("domain");
        r.package = text("package");
        r.syncGroup = text("syncGroup");
        r.clientId = text("clientId");
        r.deviceId = text("deviceId");
        r.username = text("username");
        r.appname = text("appname");
        r.protocol = text("protocol");
        r.address = row->getAttributeValue("address").optString();
        r.enable = row->getAttributeValue("enable").asBool();
        r.adminLock = row->getAttributeValue("adminLock").asBool();
        r.interval = row->getAttributeValue("interval").asInt();
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace mobile
