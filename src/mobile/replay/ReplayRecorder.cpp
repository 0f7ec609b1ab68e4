#include "mobile/replay/ReplayRecorder.h"

#include "mobile/core/PersistenceError.h"
#include "mobile/db/Transaction.h"
#include "mobile/entity/ChangeableEntity.h"
#include "mobile/entity/RowBinding.h"
#include "mobile/meta/PackageMetaData.h"

namespace mobile {

namespace replay_detail {

// A record as the queue's table stores it: the class's initial values with the recorder's fields set, written by
// the table's own prepared insert (no object is made for a row nothing reads back).
class Record {
public:
    explicit Record(const Database& db) : meta_(db.package().entity("OperationReplay")) {
        if (!meta_)
            throw PersistenceError(errc::kUnrecognizedRequest, "the package has no replay-record class",
                                   {db.package().identity().prefix});
        values_ = meta_->initialValues();
    }

    void set(const char* attribute, Value v) {
        const int i = meta_->attributeIndex(attribute);
        if (i < 0) throw PersistenceError(errc::kUnrecognizedRequest, "replay record lacks an attribute", {attribute});
        values_[static_cast<std::size_t>(i)] = std::move(v);
    }

    // The request id comes from the server key generator, taken inside the caller's transaction.
    void write(const std::shared_ptr<Database>& db) {
        Transaction tx(db, Transaction::Inner::Savepoints, Transaction::Nested::Joined);
        set("requestId", db->generateServerId());
        auto s = db->writer().prepare(meta_->sql().insert);
        rowbinding::bindAttributes(s, *meta_, values_, meta_->storedAttributes(), 1);
        s.run();
        tx.commit();
    }

private:
    const EntityMetaData* meta_;
    std::vector<Value> values_;
};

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
    replay_detail::Record record(*db);
    std::string parameters;
    parameters.reserve(entityText.size() + 12);
    parameters += "{\"entity\":";
    parameters += entityText;
    parameters += '}';
    record.set("remoteId", std::string("."));
    record.set("component", componentOf(*db, entity.metaData().name()));
    record.set("entityKey", entity.keyText());
    record.set("attributes", std::string("{}"));
    record.set("operation", operation);
    record.set("parameters", std::move(parameters));  // no JSON copy of a text that may be long
    record.set("completed", false);
    record.write(db);
}

void ReplayRecorder::recordBatch(const std::shared_ptr<Database>& db, const std::string& groups, const Json* userContext) {
    if (userContext && !userContext->is_string() && !userContext->is_null())
        throw PersistenceError(errc::kAsyncContextNotText, "user context must be string for async operation replay", {});
    replay_detail::Record record(*db);
    Json parameters = Json::object();
    parameters["synchronizationGroup"] = groups;
    if (userContext && userContext->is_string()) parameters["userContext"] = *userContext;
    record.set("remoteId", std::string("."));
    record.set("component", db->package().identity().metadataName);
    record.set("entityKey", std::string());
    record.set("attributes", std::string("{}"));
    record.set("operation", std::string("batchNotify"));
    record.set("parameters", parameters.dump());
    record.set("completed", false);
    record.write(db);
}

}  // namespace mobile
