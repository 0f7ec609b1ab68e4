#include "mobile/replay/ReplayRecorder.h"

#include "mobile/core/PersistenceError.h"
#include "mobile/db/Transaction.h"
#include "mobile/entity/ChangeableEntity.h"
#include "mobile/entity/RowBinding.h"
#include "mobile/meta/PackageMetaData.h"

#include <span>
#include <vector>

namespace mobile {

namespace replay_detail {

// One field the recorder sets: the attribute's name in the queue's class and its value.
struct Field {
    std::string_view attribute;
    Value value;
};

// Writes a record by the queue table's prepared insert, each column bound straight from the recorder's fields
// or, for the columns the recorder leaves alone, from the class's initial values: no object and no copy of the
// record's values is made for a row nothing reads back. The request id comes from the server key generator,
// taken inside the caller's transaction.
void writeRecord(const std::shared_ptr<Database>& db, std::span<Field> fields) {
    const EntityMetaData* meta = db->package().entity("OperationReplay");
    if (!meta)
        throw PersistenceError(errc::kUnrecognizedRequest, "the package has no replay-record class",
                               {db->package().identity().prefix});
    const auto& attributes = meta->attributes();
    const auto& initial = meta->initialValues();
    std::vector<const Value*> bound(attributes.size());
    std::size_t matched = 0, requestAt = attributes.size();
    for (std::size_t i = 0; i < attributes.size(); ++i) {
        const std::string& name = attributes[i].name();
        bound[i] = &initial[i];
        if (name == "requestId") requestAt = i;
        for (const Field& f : fields)
            if (f.attribute == name) {
                bound[i] = &f.value;
                ++matched;
                break;
            }
    }
    if (matched != fields.size() || requestAt == attributes.size()) {
        for (const Field& f : fields)
            if (meta->attributeIndex(f.attribute) < 0)
                throw PersistenceError(errc::kUnrecognizedRequest, "replay record lacks an attribute",
                                       {std::string(f.attribute)});
        throw PersistenceError(errc::kUnrecognizedRequest, "replay record lacks an attribute", {"requestId"});
    }
    Transaction tx(db, Transaction::Inner::Savepoints, Transaction::Nested::Joined);
    const Value id(db->generateServerId());
    bound[requestAt] = &id;
    auto s = db->writer().prepare(meta->sql().insert);
    int at = 1;
    for (int i : meta->storedAttributes())
        rowbinding::bindAttribute(s, at++, attributes[static_cast<std::size_t>(i)], *bound[static_cast<std::size_t>(i)]);
    s.run();
    tx.commit();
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
    std::string parameters;
    parameters.reserve(entityText.size() + 12);
    parameters += "{\"entity\":";
    parameters += entityText;
    parameters += '}';
    replay_detail::Field fields[] = {
        {"remoteId", std::string(".")},
        {"component", componentOf(*db, entity.metaData().name())},
        {"entityKey", entity.keyText()},
        {"attributes", std::string("{}")},
        {"operation", operation},
        {"parameters", std::move(parameters)},  // no JSON copy of a text that may be long
        {"completed", false},
    };
    replay_detail::writeRecord(db, fields);
}

void ReplayRecorder::recordBatch(const std::shared_ptr<Database>& db, const std::string& groups, const Json* userContext) {
    if (userContext && !userContext->is_string() && !userContext->is_null())
        throw PersistenceError(errc::kAsyncContextNotText, "user context must be string for async operation replay", {});
    Json parameters = Json::object();
    parameters["synchronizationGroup"] = groups;
    if (userContext && userContext->is_string()) parameters["userContext"] = *userContext;
    replay_detail::Field fields[] = {
        {"remoteId", std::string(".")},
        {"component", db->package().identity().metadataName},
        {"entityKey", std::string()},
        {"attributes", std::string("{}")},
        {"operation", std::string("batchNotify")},
        {"parameters", parameters.dump()},
        {"completed", false},
    };
    replay_detail::writeRecord(db, fields);
}

}  // namespace mobile
