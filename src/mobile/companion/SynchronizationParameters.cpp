#include "mobile/companion/SynchronizationParameters.h"

#include "mobile/core/PersistenceError.h"
#include "mobile/entity/Finder.h"
#include "mobile/meta/PackageMetaData.h"
#include "mobile/meta/SqlRules.h"

namespace mobile {

namespace {
namespace FILE_LOCAL {

constexpr std::string_view kParametersSuffix = "SynchronizationParameters";

int syncParameterIndex(const EntityMetaData& meta) {
    for (const auto& a : meta.attributes())
        if (a.syncParameter()) return a.index();
    throw PersistenceError(errc::kUnrecognizedRequest, "the class has no synchronization parameter", {meta.className()});
}

int requiredIndex(const EntityMetaData& meta, const std::string& name, TypeBase base) {
    const AttributeMetaData* a = meta.attribute(name);
    if (!a || a->dataType().base() != base)
        throw PersistenceError(errc::kUnrecognizedRequest, "the class lacks an attribute the runtime needs",
                               {meta.className(), name});
    return a->index();
}

std::string defaultKeyOf(const AttributeMetaData& a) { return a.defaultKey().empty() ? "PK_USERID" : a.defaultKey(); }

const EntityMetaData& pullQueryOf(const Database& db, const std::string& name) {
    const EntityMetaData* pq = db.package().entity(name);
    if (!pq) throw PersistenceError(errc::kUnrecognizedRequest, "the pull query is not registered in the package", {name});
    return *pq;
}

std::string column(const EntityMetaData& meta, int index) { return sqlrules::quote(meta.attribute(index).column()); }

}  // namespace FILE_LOCAL
}  // namespace

// ---- synchronization parameters ----

SynchronizationParameters::SynchronizationParameters(const EntityMetaData& meta, std::shared_ptr<Database> db)
    : LocalEntity(meta, std::move(db)) {
    param_ = FILE_LOCAL::syncParameterIndex(meta);
    flag_ = FILE_LOCAL::requiredIndex(meta, meta.attribute(param_).name() + "UserDefined", TypeBase::Boolean);
    user_ = FILE_LOCAL::requiredIndex(meta, "user_sp", TypeBase::String);
    entity_ = meta.name();
    if (entity_.size() > FILE_LOCAL::kParametersSuffix.size() &&
        entity_.compare(entity_.size() - FILE_LOCAL::kParametersSuffix.size(), FILE_LOCAL::kParametersSuffix.size(),
                        FILE_LOCAL::kParametersSuffix) == 0)
        entity_.resize(entity_.size() - FILE_LOCAL::kParametersSuffix.size());
    // A new object holds the personalization key's value as a default, not as a value set by the program.
    if (auto key = database()->personalizationKey(FILE_LOCAL::defaultKeyOf(meta.attribute(param_))); key && key->value)
        setParameterValue(key->value);
    setParameterUserDefined(false);
}

const std::string& SynchronizationParameters::parameterName() const { return metaData().attribute(param_).name(); }

std::shared_ptr<SynchronizationParameters> SynchronizationParameters::held(const std::shared_ptr<Database>& db,
                                                                           const EntityMetaData& meta, RowFactory make,
                                                                           RowReader read) {
    const std::string user = db->getSyncUsername();
    auto valid = [&](const LocalEntity& e) {
        const auto& p = static_cast<const SynchronizationParameters&>(e);
        return !p.isDeleted() && p.heldFor_ == user;
    };
    auto fresh = [&]() -> std::shared_ptr<LocalEntity> {
        auto found = Finder::findEntity(db, meta, {Value(user)}, read);
        auto p = std::static_pointer_cast<SynchronizationParameters>(found ? found : make(db));
        p->heldFor_ = user;
        return p;
    };
    return std::static_pointer_cast<SynchronizationParameters>(db->synchronizationParameters(meta.className(), valid, fresh));
}

void SynchronizationParameters::setParameterValue(const std::optional<std::string>& value) {
    Value v(value);
    auto& slot = values_[static_cast<std::size_t>(param_)];
    if (!(slot == v)) {
        slot = std::move(v);
        setIsDirty(true);
        values_[static_cast<std::size_t>(flag_)] = true;
    } else if (!boolAt(flag_)) {
        setIsDirty(true);
        values_[static_cast<std::size_t>(flag_)] = true;
    }
}

void SynchronizationParameters::setAttributeAt(int index, Value v) {
    if (index == param_) return setParameterValue(v.optString());
    setValueAt(index, std::move(v));
}

std::optional<std::string> SynchronizationParameters::subscriptionValue() const {
    if (parameterUserDefined()) return parameterValue();
    const AttributeMetaData& a = metaData().attribute(param_);
    if (auto key = database()->personalizationKey(FILE_LOCAL::defaultKeyOf(a))) {
        if (key->value) return key->value;
        if (key->userDefined) return std::nullopt;
        if (key->keyDefault) return key->keyDefault;
    }
    if (!a.absentDefault() && a.defaultValue() != "null") return a.defaultValue();
    return std::nullopt;
}

void SynchronizationParameters::loadRow(const Statement& row) {
    LocalEntity::loadRow(row);
    recorded_ = subscriptionValue();
}

void SynchronizationParameters::save() {
    const auto& db = database();
    const std::string user = db->getSyncUsername();
    const EntityMetaData& pq = FILE_LOCAL::pullQueryOf(*db, pullQueryName());
    const int pqUser = FILE_LOCAL::requiredIndex(pq, "username", TypeBase::String);
    const int pqParam = FILE_LOCAL::syncParameterIndex(pq);
    const std::string T = sqlrules::quote(pq.table());

    Transaction tx(db);
    setValueAt(user_, user);  // the key: a row of another user becomes a new row of this one
    LocalEntity::save();
    const std::optional<std::string> value = subscriptionValue();
    {
        // The subscriptions of earlier synchronization users would keep their data coming.
        auto s = db->writer().prepare("DELETE FROM " + T + " WHERE " + FILE_LOCAL::column(pq, pqUser) + " IS NOT ?");
        s.bindText(1, user);
        s.run();
    }
    if (recorded_ && *recorded_ != value) {
        // The value these parameters stood for before: a changed user id stops its downloads.
        auto s = db->writer().prepare("DELETE FROM " + T + " WHERE " + FILE_LOCAL::column(pq, pqUser) + " IS ? AND " +
                                      FILE_LOCAL::column(pq, pqParam) + " IS ?");
        s.bindText(1, user);
        s.bind(2, Value(*recorded_));
        s.run();
    }
    PullQuery::subscribe(db, pq, user, value);
    tx.commit();
    recorded_ = value;
}

void SynchronizationParameters::delete_() {
    const auto& db = database();
    const EntityMetaData& pq = FILE_LOCAL::pullQueryOf(*db, pullQueryName());
    Transaction tx(db);
    LocalEntity::delete_();
    db->writer().exec("DELETE FROM " + sqlrules::quote(pq.table()));
    tx.commit();
    recorded_.reset();
}

// ---- pull query ----

PullQuery::PullQuery(const EntityMetaData& meta, std::shared_ptr<Database> db) : ReadOnlyEntity(meta, std::move(db)) {
    username_ = FILE_LOCAL::requiredIndex(meta, "username", TypeBase::String);
    param_ = FILE_LOCAL::syncParameterIndex(meta);
    if (auto key = database()->personalizationKey(FILE_LOCAL::defaultKeyOf(meta.attribute(param_))); key && key->value)
        setValueAt(param_, Value(*key->value));
}

std::string PullQuery::findSubSql(const EntityMetaData& meta) {
    std::vector<std::string> cols;
    for (int i : meta.selectedAttributes()) cols.push_back(meta.attribute(i).column());
    const std::string user =
        "s." + sqlrules::quote(meta.attribute(FILE_LOCAL::requiredIndex(meta, "username", TypeBase::String)).column());
    const std::string param = "s." + sqlrules::quote(meta.attribute(FILE_LOCAL::syncParameterIndex(meta)).column());
    return "select" + sqlrules::selectText("s", cols, meta.table(), "from") + " where (" + user + " =? or (" + user +
           " IS NULL AND CAST(? AS varchar(100)) IS NULL)) and ( " + param + "=? or (" + param +
           " IS NULL AND CAST(? AS varchar(100)) IS NULL))";
}

EntityList PullQuery::all(const std::shared_ptr<Database>& db, const EntityMetaData& meta) {
    return Finder::listEntities(db, meta, "select " + meta.sql().selectText, {}, Finder::factoryFor(db, meta.name()));
}

std::shared_ptr<LocalEntity> PullQuery::findSub(const std::shared_ptr<Database>& db, const EntityMetaData& meta,
                                                const std::optional<std::string>& user, const std::optional<std::string>& value) {
    auto make = Finder::factoryFor(db, meta.name());
    std::shared_ptr<LocalEntity> out;
    Finder::run(*db, findSubSql(meta), {Value(user), Value(user), Value(value), Value(value)}, 0, 1,
                [&](const Statement& row) { out = make.read(row); });
    return out;
}

std::vector<std::optional<std::string>> PullQuery::subscribedValues(const std::shared_ptr<Database>& db,
                                                                    const EntityMetaData& meta) {
    std::vector<std::optional<std::string>> out;
    for (const auto& e : all(db, meta)) out.push_back(std::static_pointer_cast<PullQuery>(e)->parameterValue());
    return out;
}

void PullQuery::subscribe(const std::shared_ptr<Database>& db, const EntityMetaData& meta, const std::optional<std::string>& user,
                          const std::optional<std::string>& value) {
    // Look-up and insert under the write lock: two threads subscribing the same value make one row.
    Transaction tx(db);
    if (!findSub(db, meta, user, value)) {
        auto row = std::static_pointer_cast<PullQuery>(Finder::factoryFor(db, meta.name())());
        row->setUsername(user);
        row->setParameterValue(value);
        row->save();
    }
    tx.commit();
}

void PullQuery::unsubscribe(const std::shared_ptr<Database>& db, const EntityMetaData& meta,
                            const std::optional<std::string>& user, const std::optional<std::string>& value) {
    Transaction tx(db);
    if (auto row = findSub(db, meta, user, value)) row->delete_();
    tx.commit();
}

}  // namespace mobile
