#include "mobile/replay/ReplayRecorder.h"

#include "mobile/core/PersistenceError.h"
#include "mobile/db/KeptStatement.h"
#include "mobile/db/Transaction.h"
#include "mobile/entity/ChangeableEntity.h"
#include "mobile/meta/PackageMetaData.h"

#include <mutex>
#include <optional>
#include <vector>

namespace mobile {

namespace {
namespace FILE_LOCAL {

// What a record holds besides its request id and the texts every record carries alike (remote id ".", attributes
// "{}"); the other columns keep the class's initial values.
struct Record {
    std::string_view component, entityKey, operation, parameters;
    bool completed = false;
};

enum Slot : signed char {
    kInitial = -1,
    kRemoteId,
    kComponent,
    kEntityKey,
    kAttributes,
    kOperation,
    kParameters,
    kCompleted,
    kRequestId
};
constexpr const char* kSlotNames[] = {"remoteId",  "component",  "entityKey", "attributes",
                                      "operation", "parameters", "completed", "requestId"};

// Where each column of the queue table's insert takes its value from, found once per class: a record is written
// for every submitted change.
struct Layout {
    const EntityMetaData* meta = nullptr;
    std::vector<Slot> columns;  // per stored attribute, in the insert's order
};

Layout makeLayout(const EntityMetaData* meta) {
    std::vector<Slot> byAttribute(meta->attributes().size(), kInitial);
    for (int slot = kRemoteId; slot <= kRequestId; ++slot) {
        const int i = meta->attributeIndex(kSlotNames[slot]);
        if (i < 0) throw PersistenceError(errc::kUnrecognizedRequest, "replay record lacks an attribute", {kSlotNames[slot]});
        byAttribute[static_cast<std::size_t>(i)] = static_cast<Slot>(slot);
    }
    Layout out{meta, {}};
    for (int i : meta->storedAttributes()) out.columns.push_back(byAttribute[static_cast<std::size_t>(i)]);
    return out;
}

// A class's metadata is made once and lives as long as the process: the layout of the class a thread used last
// is kept, and made again when the thread records for another package.
const Layout& layoutFor(const PackageMetaData& package) {
    thread_local const PackageMetaData* keptFor = nullptr;
    thread_local Layout kept;
    if (keptFor == &package) return kept;
    const EntityMetaData* meta = package.entity("OperationReplay");
    if (!meta)
        throw PersistenceError(errc::kUnrecognizedRequest, "the package has no replay-record class", {package.identity().prefix});
    kept = makeLayout(meta);
    keptFor = &package;
    return kept;
}

// The component of the class a thread recorded for last, made again for another class.
std::string_view componentFor(const Database& db, const EntityMetaData& entity) {
    thread_local const EntityMetaData* keptFor = nullptr;
    thread_local const PackageMetaData* keptIn = nullptr;
    thread_local std::string kept;
    if (keptFor != &entity || keptIn != &db.package()) {
        kept = ReplayRecorder::componentOf(db, entity.name());
        keptFor = &entity;
        keptIn = &db.package();
    }
    return kept;
}

// Writes a record by the queue table's kept insert, each column bound straight from the record's texts or,
// for the columns the recorder leaves alone, from the class's initial values: no object and no copy of the
// record's values is made for a row nothing reads back, and what every record carries alike stays bound. The request id comes
// from the server key generator, taken inside the caller's transaction.
void writeRecord(const std::shared_ptr<Database>& db, const Record& record) {
    const Layout& layout = layoutFor(db->package());
    const EntityMetaData& meta = *layout.meta;
    // Inside a caller's transaction (a submission's) the record would only join it: a level of its own adds nothing.
    std::unique_lock lock(db->dblock());
    std::optional<Transaction> tx;
    if (!db->inTransaction()) tx.emplace(db, Transaction::Inner::Savepoints, Transaction::Nested::Joined);
    const std::int64_t id = db->generateServerId();
    KeptStatement& kept = db->writer().keep(meta.sql().insert);
    Statement& s = kept.statement();
    BindingMemo& bound = kept.bound();
    const auto& stored = meta.storedAttributes();
    const std::string_view texts[] = {{}, record.component, record.entityKey, {}, record.operation, record.parameters};
    for (std::size_t c = 0; c < layout.columns.size(); ++c) {
        const int at = static_cast<int>(c) + 1;
        switch (const Slot slot = layout.columns[c]) {
            case kInitial: {
                const auto i = static_cast<std::size_t>(stored[c]);
                const AttributeMetaData& a = meta.attributes()[i];
                const Value& initial = meta.initialValues()[i];
                // An unset text of a NOT NULL column is stored as the empty text (as every row binding does).
                if (initial.isNull() && !a.nullable() && a.dataType().base() == TypeBase::String)
                    bound.constant(s, at, "");
                else
                    kept.bind(at, initial);
                break;
            }
            case kCompleted:
                bound.integer(s, at, record.completed ? 1 : 0);
                break;
            case kRequestId:
                bound.integer(s, at, id);
                break;
            case kRemoteId:
                bound.constant(s, at, ".");
                break;
            case kAttributes:
                bound.constant(s, at, "{}");
                break;
            case kEntityKey:
            case kParameters:
                bound.text(s, at, texts[slot]);  // another at every record
                break;
            default:
                bound.repeatable(s, at, texts[slot]);
                break;
        }
    }
    kept.run();
    if (tx) tx->commit();
}

}  // namespace FILE_LOCAL
}  // namespace

std::string ReplayRecorder::componentOf(const Database& db, const std::string& entityName) {
    const std::string_view versioned = db.package().identity().versionedPrefix;
    const std::string_view package = versioned.substr(0, versioned.find(':'));
    std::string out;
    out.reserve(package.size() + entityName.size() + 4);  // one text for every submitted change
    out.append(package);
    out += '.';
    const std::size_t first = out.size();
    out += entityName;
    if (first < out.size() && out[first] >= 'a' && out[first] <= 'z') out[first] = static_cast<char>(out[first] - 'a' + 'A');
    out += "_rs";
    return out;
}

void ReplayRecorder::recordObject(ChangeableEntity& entity, const std::string& operation, std::string_view parameters) {
    const auto& db = entity.database();
    const auto& keys = entity.metaData().keys();
    // A key of one attribute (most classes) is its value's text, written on the stack.
    ValueText room;
    std::string joined;
    const std::string_view key =
        keys.size() == 1 ? entity.valueAt(keys.front()).textView(room) : std::string_view(joined = entity.keyText());
    FILE_LOCAL::Record record;
    record.component = FILE_LOCAL::componentFor(*db, entity.metaData());
    record.entityKey = key;
    record.operation = operation;
    record.parameters = parameters;  // no copy of a text that may be long
    FILE_LOCAL::writeRecord(db, record);
}

void ReplayRecorder::recordBatch(const std::shared_ptr<Database>& db, const std::string& groups, const Json* userContext) {
    if (userContext && !userContext->is_string() && !userContext->is_null())
        throw PersistenceError(errc::kAsyncContextNotText, "user context must be string for async operation replay", {});
    Json parameters = Json::object();
    parameters["synchronizationGroup"] = groups;
    if (userContext && userContext->is_string()) parameters["userContext"] = *userContext;
    const std::string text = parameters.dump();
    FILE_LOCAL::Record record;
    record.component = db->package().identity().metadataName;
    record.entityKey = "";
    record.operation = "batchNotify";
    record.parameters = text;
    FILE_LOCAL::writeRecord(db, record);
}

}  // namespace mobile
