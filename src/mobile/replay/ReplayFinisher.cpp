/*
 * Walks the replay queue in request order and turns each completed object record into changes of
 * the pending rows it names, going down through the children in its JSON. A record that cannot be
 * matched to an entity, or whose group was not synchronized, is skipped and stays queued. Outcomes
 * are collected along the way and handed to the callback handlers only once the transaction is
 * committed, so no handler hears of a change that was not kept.
 */
#include "mobile/replay/ReplayFinisher.h"

#include "mobile/core/PersistenceError.h"
#include "mobile/entity/CallbackHandler.h"
#include "mobile/entity/ChangeableEntity.h"
#include "mobile/entity/Finder.h"
#include "mobile/log/Logger.h"
#include "mobile/meta/SqlRules.h"

#include <algorithm>
#include <cctype>

namespace mobile {

namespace {
namespace FILE_LOCAL {

// Returns a reference, so the record must outlive its use; a missing attribute throws instead of
// reading as null.
const Value& field(const LocalEntity& r, const char* name) {
    const AttributeMetaData* a = r.metaData().attribute(name);
    if (!a) throw PersistenceError(errc::kUnrecognizedRequest, "replay record lacks an attribute", {name});
    return r.valueAt(a->index());
}

// Values are bound from parameter 1 in list order, so each caller must list them in the order its
// statement expects.
void runOn(Database& db, const std::string& sql, std::initializer_list<Value> values) {
    auto s = db.writer().prepare(sql);
    int p = 1;
    for (const auto& v : values) s.bind(p++, v);
    s.run();
}

// Applies the outcome to one object's pending version, then to the children that travelled with it.
void applyOutcome(Database& db, const EntityMetaData& m, const Json& data, bool success) {
    if (!m.hasPendingState() || !data.is_object()) return;
    const AttributeMetaData& keyAttr = m.attribute(m.keys().front());
    auto keyIt = data.find(keyAttr.shortName());
    if (keyIt == data.end()) return;
    const Value key = jsonToValue(*keyIt, keyAttr.dataType());
    // The counter the object had when it was submitted. A missing or non-integer one counts as 0.
    const std::int64_t submitted = data.contains("_rc") && data["_rc"].is_number_integer() ? data["_rc"].get<std::int64_t>() : 0;

    // Both stay empty when the key has no row to read: its own update is then skipped, but its
    // children are still visited.
    std::optional<std::int64_t> counter, replayPending;
    {
        auto s = db.writer().prepare(m.sql().readSystem);
        s.bind(1, key);
        if (s.step()) {
            replayPending = s.int64(2);
            counter = s.int64(4);
        }
    }
    if (counter) {
        // Tells whether the object changed after this submission: sent with 7 and still at 7, the
        // outcome concerns the present version; now at 9, it concerns an older one.
        const bool latest = *counter == submitted;
        if (success && latest) {
            runOn(db, m.sql().deletePending, {key});
            // The original state has to go as well, since queries hide the key's other rows while
            // it exists.
            runOn(db, m.sql().deleteOriginal, {key});
        } else if (success) {
            // A newer change is waiting, so the pending version stays under its own counter: a row
            // at 9 is set to 9, 0, 0.
            runOn(db, m.sql().setReplayState, {*counter, std::int64_t{0}, std::int64_t{0}, key});
        } else if (latest) {
            // Rejected and unchanged since: pending again, not submitted, marked failed.
            std::int64_t fresh = db.generateLocalId();
            // The new counter also keeps the rejected submission from matching again: 7 replaced
            // by 12 gives 12, 0, 12, and another outcome carrying 7 is no longer the latest.
            runOn(db, m.sql().setReplayState, {fresh, std::int64_t{0}, fresh, key});
        } else {
            runOn(db, m.sql().setReplayState, {*counter, *replayPending, *replayPending, key});
        }
    }
    for (const auto& rel : m.relationships()) {
        if (!rel.isList || !rel.cascades()) continue;
        // Child lists sit under the attribute's name, whereas keys are looked up by short name.
        // Each child is compared by its own key and counter but shares the parent's success or
        // failure.
        auto list = data.find(m.attribute(rel.attribute).name());
        const EntityMetaData* cm = db.package().entity(rel.target);
        if (list == data.end() || !list->is_array() || !cm) continue;
        for (const auto& child : *list) applyOutcome(db, *cm, child, success);
    }
}

bool startsWithEntity(const std::string& parameters, Json& out) {
    // Parsing does not throw here: malformed text gives a discarded value, which fails the object
    // test below.
    out = Json::parse(parameters, nullptr, false);
    if (!out.is_object() || out.empty()) return false;
    std::string first = out.begin().key();
    std::transform(first.begin(), first.end(), first.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return first == "entity";
}

}  // namespace FILE_LOCAL
}  // namespace

int ReplayFinisher::finish(const std::shared_ptr<Database>& db, const std::vector<std::string>& synchronizedGroups) {
    const EntityMetaData* rm = db->package().entity("OperationReplay");
    if (!rm) return 0;
    const std::string& metadataName = db->package().identity().metadataName;
    int deleted = 0;
    struct Outcome {
        std::shared_ptr<LocalEntity> object;
        std::string className;
        bool success;
    };
    std::vector<Outcome> outcomes;
    Transaction tx(db);
    const AttributeMetaData* requestId = rm->attribute("requestId");
    std::string sql = "select " + rm->sql().selectText;
    // Several records of one object must be applied in sequence, as each compares its counter with
    // the row the previous one left.
    if (requestId) sql += " order by x." + sqlrules::quote(requestId->column());
    auto records = Finder::listEntities(db, *rm, sql, {}, Finder::factoryFor(db, rm->name()));
    for (auto& r : records) {
        if (!FILE_LOCAL::field(*r, "completed").asBool()) continue;
        const std::string component(FILE_LOCAL::field(*r, "component").string());
        // A component equal to the metadata name marks a batch record, which has no object to
        // update and goes straight to deletion.
        if (component != metadataName) {
            // "<package>.<Entity>_rs": the entity sits between the last "." and the last three characters.
            auto dot = component.rfind('.');
            if (dot == std::string::npos || component.size() < dot + 4) {
                MLOG_WARN("replay record with an unreadable component %@ left in the queue", component);
                continue;
            }
            // For "MIRVO.PDV_HEAD_rs" the dot is at 5 and the size is 17, so 8 characters from
            // position 6 give "PDV_HEAD". The size check above keeps this unsigned subtraction
            // from wrapping.
            std::string entityName = component.substr(dot + 1, component.size() - dot - 4);
            const EntityMetaData* em = db->package().entity(entityName);
            if (!em) {
                MLOG_WARN("replay record of unknown entity %@ left in the queue", entityName);
                continue;
            }
            const std::string& group = em->group();
            if (group != "system" &&
                std::find(synchronizedGroups.begin(), synchronizedGroups.end(), group) == synchronizedGroups.end())
                continue;  // finished by a later synchronization of its group
            Json params;
            // Unlike an unreadable component, bad parameters end the whole run: the exception
            // leaves before the commit and before any handler is called.
            if (!FILE_LOCAL::startsWithEntity(std::string(FILE_LOCAL::field(*r, "parameters").string()), params))
                throw PersistenceError(errc::kReplayBadParameters, "unexpected data in replay parameters <<INTERNAL ERROR>>", {});
            const Json& data = params.begin().value();
            // A completed record without exception text was accepted; any value there means a
            // rejection.
            const bool success = FILE_LOCAL::field(*r, "exception").isNull();
            FILE_LOCAL::applyOutcome(*db, *em, data, success);
            // The handlers get the object as it now shows, or as the record carried it when it is gone.
            std::shared_ptr<LocalEntity> object;
            const AttributeMetaData& keyAttr = em->attribute(em->keys().front());
            if (data.contains(keyAttr.shortName())) {
                object = Finder::findEntity(db, *em, {jsonToValue(data[keyAttr.shortName()], keyAttr.dataType())},
                                            Finder::factoryFor(db, em->name()));
            }
            if (!object) {
                object = Finder::factoryFor(db, em->name())();
                object->readJson(data);
            }
            outcomes.push_back({object, em->className(), success});
        }
        // Reached by batch records and applied object records alike; each "continue" above leaves
        // its record in the queue and out of the count.
        r->delete_();
        ++deleted;
    }
    tx.commit();
    // Handlers run after the commit, still under the write lock of this thread's caller if any.
    for (const auto& o : outcomes) {
        // The class's own handler is called before the package's, and either may be absent.
        for (const auto& h : {db->callbackHandler(o.className), db->callbackHandler()}) {
            if (!h) continue;
            if (o.success)
                h->onReplaySuccess(o.object);
            else
                h->onReplayFailure(o.object);
        }
    }
    return deleted;
}

}  // namespace mobile
