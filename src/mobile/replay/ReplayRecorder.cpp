#include "mobile/replay/ReplayRecorder.h"

#include "mobile/core/PersistenceError.h"
#include "mobile/entity/ChangeableEntity.h"
#include "mobile/meta/PackageMetaData.h"

namespace mobile {

namespace replay_detail {

std::shared_ptr<LocalEntity> newRecord(const std::shared_ptr<Database>& db) {
    const ClassEntry* entry = db->package().find("OperationReplay");
    if (!entry || !entry->create)
        throw PersistenceError(errc::kUnrecognizedRequest, "the package has no replay-record class",
                               {db->package().identity().prefix});
    return std::static_pointer_cast<LocalEntity>(entry->create(db));
}

void setText(LocalEntity& r, const char* attribute, std::string v) {
    const AttributeMetaData* a = r.metaData().attribute(attribute);
    if (!a) throw PersistenceError(errc::kUnrecognizedRequest, "replay record lacks an attribute", {attribute});
    r.setAttributeValue(a->id(), Value(std::move(v)));  // no JSON copy of a text that may be long
}

void setFlag(LocalEntity& r, const char* attribute, bool v) {
    const AttributeMetaData* a = r.metaData().attribute(attribute);
    if (!a) throw PersistenceError(errc::kUnrecognizedRequest, "replay record lacks an attribute", {attribute});
    r.setAttributeJson(a->id(), v);
}

}  // namespace replay_detail

std::string ReplayRecorder::componentOf(const Database& db, const std::string& entityName) {
    const std::string& versioned = db.package().identity().versionedPrefix;
    std::string package = versioned.substr(0, versioned.find(':'));
    std::string entity = entityName;
    if (!entity.empty() && entity[0] >= 'a' && entity[0] <= 'z') entity[0] = static_cast<char>(entity[0] - 'a' + 'A');
    return package + "." + entity + "_rs";
}

void ReplayRecorder::recordObject(ChangeableEntity& entity, const std::string& operation, std::string_view entityText) {
    auto db = entity.database();
    auto record = replay_detail::newRecord(db);
    std::string parameters;
    parameters.reserve(entityText.size() + 12);
    parameters += "{\"entity\":";
    parameters += entityText;
    parameters += '}';
    replay_detail::setText(*record, "remoteId", ".");
    replay_detail::setText(*record, "component", componentOf(*db, entity.metaData().name()));
    replay_detail::setText(*record, "entityKey", entity.keyText());
    replay_detail::setText(*record, "attributes", Json::object().dump());
    replay_detail::setText(*record, "operation", operation);
    replay_detail::setText(*record, "parameters", std::move(parameters));
    replay_detail::setFlag(*record, "completed", false);
    record->save();  // the request id comes from the server key generator
}

void ReplayRecorder::recordBatch(const std::shared_ptr<Database>& db, const std::string& groups, const Json* userContext) {
    if (userContext && !userContext->is_string() && !userContext->is_null())
        throw PersistenceError(errc::kAsyncContextNotText, "user context must be string for async operation replay", {});
    auto record = replay_detail::newRecord(db);
    Json parameters = Json::object();
    parameters["synchronizationGroup"] = groups;
    if (userContext && userContext->is_string()) parameters["userContext"] = *userContext;
    replay_detail::setText(*record, "remoteId", ".");
    replay_detail::setText(*record, "component", db->package().identity().metadataName);
    replay_detail::setText(*record, "entityKey", "");
    replay_detail::setText(*record, "attributes", Json::object().dump());
    replay_detail::setText(*record, "operation", "batchNotify");
    replay_detail::setText(*record, "parameters", parameters.dump());
    replay_detail::setFlag(*record, "completed", false);
    record->save();
}

}  // namespace mobile
