/*
 * Maps each message of the synchronization protocol to JSON and back, nested messages through
 * their own toJson and fromJson. Reading goes through the strict field readers, so a WireError
 * from a nested message ends the reading of the whole one. Requests, replay records and row chunks
 * can be read from a document the caller keeps, by copying, or from one it gives up, by moving the
 * large parts out. The header, rows and end messages are written with a "type" that their readers
 * do not look at, so the caller has to choose the reader beforehand.
 */
#include "mobile/sync/wire/SyncMessages.h"

#include "mobile/sync/wire/JsonFields.h"

#include <type_traits>

namespace mobile::wire {

using nlohmann::json;

json LogRecord::toJson() const {
    return {{"messageId", messageId}, {"level", level},         {"code", code},           {"eisCode", eisCode},
            {"message", message},     {"component", component}, {"entityKey", entityKey}, {"operation", operation},
            {"requestId", requestId}, {"timestamp", timestamp}};
}

// Only messageId is required. A missing or null level becomes 5, a missing code 0 and a missing
// text the empty string.
LogRecord LogRecord::fromJson(const json& j) {
    LogRecord r;
    r.messageId = fields::integer(j, "messageId");
    r.level = static_cast<int>(fields::integer(j, "level", 5));
    r.code = static_cast<int>(fields::integer(j, "code", 0));
    r.eisCode = fields::text(j, "eisCode", "");
    r.message = fields::text(j, "message", "");
    r.component = fields::text(j, "component", "");
    r.entityKey = fields::text(j, "entityKey", "");
    r.operation = fields::text(j, "operation", "");
    r.requestId = fields::text(j, "requestId", "");
    r.timestamp = fields::text(j, "timestamp", "");
    return r;
}

json ReplayException::toJson() const { return {{"code", code}, {"message", message}}; }

ReplayException ReplayException::fromJson(const json& j) {
    ReplayException e;
    // Required here, unlike the code of a log record: an exception without one is refused.
    e.code = static_cast<int>(fields::integer(j, "code"));
    e.message = fields::text(j, "message", "");
    return e;
}

// Splits at the last dot and strips the ending: "sales.Order.find_rs" gives "sales.Order" and
// "find". There is no result without a dot, with nothing before it, without the ending "_rs", or
// when nothing but the ending follows the dot, as in "sales._rs".
std::optional<std::pair<std::string, std::string>> ReplayRecord::componentParts() const {
    auto dot = component.rfind('.');
    if (dot == std::string::npos || dot == 0) return std::nullopt;
    std::string tail = component.substr(dot + 1);
    if (tail.size() <= 3 || tail.compare(tail.size() - 3, 3, "_rs") != 0) return std::nullopt;
    return std::make_pair(component.substr(0, dot), tail.substr(0, tail.size() - 3));
}

json ReplayRecord::toJson() const {
    json j = {{"requestId", requestId}, {"remoteId", remoteId},     {"component", component},   {"entityKey", entityKey},
              {"operation", operation}, {"attributes", attributes}, {"parameters", parameters}, {"completed", completed}};
    // The outcome is written only for a completed record. The reader takes these members as
    // optional, so a record without them reads back with an empty log, no exception and no log
    // records.
    if (completed) {
        j["replayLog"] = replayLog;
        // Written as null when there is none, which the reader treats like a missing member.
        j["exception"] = exception ? exception->toJson() : json(nullptr);
        json logs = json::array();
        for (const auto& l : logRecords) logs.push_back(l.toJson());
        j["logRecords"] = std::move(logs);
    }
    return j;
}

namespace {
// An object's data: its attributes are plain values and its children come as lists of objects of the same form.
// A list member of another form would be passed over by whoever reads the children, losing them unseen.
void checkObjectData(const json& object) {
    // {"id": 1, "items": [{"qty": 2}]} passes, and each child is checked by the same rules.
    // {"items": [1]} and {"items": {}} are refused; an empty list and a null pass.
    for (const auto& [name, value] : object.items()) {
        if (value.is_object()) throw WireError("member " + name + " of the object's data is an object");
        if (!value.is_array()) continue;
        for (const auto& child : value) {
            if (!child.is_object()) throw WireError("the list of children " + name + " holds something that is no object");
            checkObjectData(child);
        }
    }
}
}  // namespace

namespace {
namespace FILE_LOCAL {
// The object's data of a record, copied from a tree the caller keeps or taken over from one it gives up.
template <typename Json>
void objectMember(Json& j, const char* name, json& into) {
    if (!fields::has(j, name)) return;
    // Checks that the value is an object before anything is moved, so a refused member is still
    // whole in the caller's tree.
    const json& v = fields::object(j, name);
    if constexpr (std::is_const_v<Json>)
        into = v;
    else
        into = std::move(*j.find(name));
}

// Json is deduced as const json or json from the caller's argument, and that alone decides between
// copying and moving in objectMember.
template <typename Json>
ReplayRecord readRecord(Json& j) {
    ReplayRecord r;
    r.requestId = fields::integer(j, "requestId");
    r.remoteId = fields::text(j, "remoteId", ".");
    r.component = fields::text(j, "component");
    r.entityKey = fields::text(j, "entityKey", "");
    r.operation = fields::text(j, "operation");
    objectMember(j, "attributes", r.attributes);
    objectMember(j, "parameters", r.parameters);
    // Looks in the record and not in j, since by now the parameters may have been moved out of j.
    // Without parameters or with a null entity there is nothing to check.
    if (auto entity = r.parameters.find("entity"); entity != r.parameters.end() && !entity->is_null()) {
        if (!entity->is_object()) throw WireError("the object's data is not an object");
        checkObjectData(*entity);
    }
    r.completed = fields::boolean(j, "completed", false);
    r.replayLog = fields::text(j, "replayLog", "");
    if (fields::has(j, "exception")) r.exception = ReplayException::fromJson(fields::object(j, "exception"));
    for (const auto& l : fields::optionalArray(j, "logRecords")) r.logRecords.push_back(LogRecord::fromJson(l));
    return r;
}
}  // namespace FILE_LOCAL
}  // namespace

ReplayRecord ReplayRecord::fromJson(const json& j) { return FILE_LOCAL::readRecord(j); }

// A named rvalue reference is an lvalue of type json, so the template sees a tree it may change
// and moves attributes and parameters out of it. The other members are copied as above.
ReplayRecord ReplayRecord::fromJson(json&& j) { return FILE_LOCAL::readRecord(j); }

// One name and value in double braces makes an object, so batchId 7 is written as {"batchId": 7}.
json KeyRequest::toJson() const { return {{"batchId", batchId}}; }

KeyRequest KeyRequest::fromJson(const json& j) {
    KeyRequest k;
    k.batchId = fields::integer(j, "batchId");
    return k;
}

json KeyRange::toJson() const {
    return {{"remoteId", remoteId}, {"batchId", batchId}, {"firstId", firstId}, {"lastId", lastId}, {"nextId", nextId}};
}

// There are no fallbacks: a range lacking one of its five members is refused, as there is no value
// to assume for a bound.
KeyRange KeyRange::fromJson(const json& j) {
    KeyRange k;
    k.remoteId = fields::text(j, "remoteId");
    k.batchId = fields::integer(j, "batchId");
    k.firstId = fields::integer(j, "firstId");
    k.lastId = fields::integer(j, "lastId");
    k.nextId = fields::integer(j, "nextId");
    return k;
}

json SisSubscription::toJson() const {
    return {{"group", group}, {"enable", enable}, {"interval", interval}, {"appName", appName}, {"address", address}};
}

// Only the group is required. A subscription that leaves out "enable" reads as not enabled.
SisSubscription SisSubscription::fromJson(const json& j) {
    SisSubscription s;
    s.group = fields::text(j, "group");
    s.enable = fields::boolean(j, "enable", false);
    s.interval = static_cast<int>(fields::integer(j, "interval", 0));
    s.appName = fields::text(j, "appName", "");
    s.address = fields::text(j, "address", "");
    return s;
}

json PullQuery::toJson() const { return {{"entity", entity}, {"parameters", parameters}}; }

PullQuery PullQuery::fromJson(const json& j) {
    PullQuery q;
    q.entity = fields::text(j, "entity");
    // Missing parameters give an empty map. The values must be strings, so {"year": 2020} is
    // refused and {"year": "2020"} is read.
    q.parameters = fields::textMap(j, "parameters");
    return q;
}

namespace {
namespace FILE_LOCAL {
template <typename T>
json list(const std::vector<T>& items) {
    // Started as an array so that an empty vector is written as [] and not as null.
    json a = json::array();
    for (const auto& i : items) a.push_back(i.toJson());
    return a;
}
// A missing or null list reads as empty. The elements are const here, so T::fromJson copies from
// them even where it has a moving overload.
template <typename T>
std::vector<T> readList(const json& j, const char* name) {
    std::vector<T> out;
    for (const auto& i : fields::optionalArray(j, name)) out.push_back(T::fromJson(i));
    return out;
}
}  // namespace FILE_LOCAL
}  // namespace

json SyncRequest::toJson() const {
    json j = {{"package", package},
              {"groups", groups},
              {"reset", reset},
              {"personalization", personalization},
              {"syncParameters", FILE_LOCAL::list(syncParameters)},
              {"keyRequests", FILE_LOCAL::list(keyRequests)},
              {"sisSubscriptions", FILE_LOCAL::list(sisSubscriptions)},
              {"replay", FILE_LOCAL::list(replay)}};
    // No acknowledgement is written as null and read back as no value, which keeps it apart from
    // an acknowledgement that is an empty string.
    j["ack"] = ack ? json(*ack) : json(nullptr);
    return j;
}

namespace {
namespace FILE_LOCAL {
// Needs "package" and "groups", though the list of groups may be empty; everything else may be
// missing. Only the replay records are read differently for a document that is given up.
template <typename Json>
SyncRequest readRequest(Json& j) {
    SyncRequest r;
    r.package = fields::text(j, "package");
    r.groups = fields::textList(j, "groups");
    r.ack = fields::optionalText(j, "ack");
    r.reset = fields::boolean(j, "reset", false);
    r.personalization = fields::textMap(j, "personalization");
    r.syncParameters = readList<PullQuery>(j, "syncParameters");
    r.keyRequests = readList<KeyRequest>(j, "keyRequests");
    r.sisSubscriptions = readList<SisSubscription>(j, "sisSubscriptions");
    if constexpr (std::is_const_v<Json>) {
        r.replay = readList<ReplayRecord>(j, "replay");
    } else if (fields::has(j, "replay")) {
        // Called only for its refusal of anything but an array. The loop below would otherwise run
        // over the members of an object, or once over a single value.
        fields::array(j, "replay");
        // Each record is handed over as an rvalue, so its attributes and parameters are moved
        // instead of copied. The document is left with hollowed records and must not be read for
        // them afterwards.
        for (auto& i : *j.find("replay")) r.replay.push_back(ReplayRecord::fromJson(std::move(i)));
    }
    return r;
}
}  // namespace FILE_LOCAL
}  // namespace

SyncRequest SyncRequest::fromJson(const json& j) { return FILE_LOCAL::readRequest(j); }

SyncRequest SyncRequest::fromJson(json&& j) { return FILE_LOCAL::readRequest(j); }

json SyncHeader::toJson() const {
    return {{"type", "header"},
            {"protocol", protocol},
            {"package", package},
            {"token", token},
            {"groups", groups},
            {"replay", FILE_LOCAL::list(replay)},
            {"keyRanges", FILE_LOCAL::list(keyRanges)},
            {"settings", settings.toJson()},
            {"pullQueries", FILE_LOCAL::list(pullQueries)},
            {"serverTime", serverTime}};
}

SyncHeader SyncHeader::fromJson(const json& j) {
    SyncHeader h;
    h.protocol = static_cast<int>(fields::integer(j, "protocol"));
    h.package = fields::text(j, "package");
    h.token = fields::text(j, "token");
    h.groups = fields::textList(j, "groups");
    h.replay = FILE_LOCAL::readList<ReplayRecord>(j, "replay");
    h.keyRanges = FILE_LOCAL::readList<KeyRange>(j, "keyRanges");
    // The member is passed on with no type check here, only known to be present and not null.
    // Without it the settings keep the values of a fresh SyncHeader.
    if (fields::has(j, "settings")) h.settings = Settings::fromJson(j.at("settings"));
    h.pullQueries = FILE_LOCAL::readList<PullQuery>(j, "pullQueries");
    h.serverTime = fields::text(j, "serverTime", "");
    return h;
}

json RowChunk::toJson() const {
    return {{"type", "rows"}, {"entity", entity},   {"table", table},    {"group", group},
            {"key", key},     {"upserts", upserts}, {"deletes", deletes}};
}

RowChunk RowChunk::fromJson(json&& j) {
    RowChunk c;
    c.entity = fields::text(j, "entity");
    c.table = fields::text(j, "table", "");
    c.group = fields::text(j, "group", "");
    if (fields::has(j, "key")) c.key = fields::textList(j, "key");
    // Takes a whole row list in one move. A missing or null list leaves the rows empty, and
    // anything else that is no array is refused.
    auto take = [&j](const char* name, std::vector<json>& into, const char* what) {
        auto it = j.find(name);
        if (it == j.end() || it->is_null()) return;
        if (!it->is_array()) throw WireError(std::string("member \"") + name + "\" must be an array");
        auto& array = it->get_ref<json::array_t&>();
        // All rows are checked before the move, so a refused list has not been taken out of the
        // document.
        for (const auto& r : array)
            if (!r.is_object()) throw WireError(what);
        into = std::move(array);
    };
    take("upserts", c.upserts, "an upserted row must be an object");
    take("deletes", c.deletes, "a deleted key must be an object");
    return c;
}

// Copies row by row but refuses the same input with the same messages as the moving overload and
// RowFrame::fromScan; a change to the checks belongs in all three.
RowChunk RowChunk::fromJson(const json& j) {
    RowChunk c;
    c.entity = fields::text(j, "entity");
    c.table = fields::text(j, "table", "");
    c.group = fields::text(j, "group", "");
    if (fields::has(j, "key")) c.key = fields::textList(j, "key");
    for (const auto& r : fields::optionalArray(j, "upserts")) {
        if (!r.is_object()) throw WireError("an upserted row must be an object");
        c.upserts.push_back(r);
    }
    for (const auto& r : fields::optionalArray(j, "deletes")) {
        if (!r.is_object()) throw WireError("a deleted key must be an object");
        c.deletes.push_back(r);
    }
    return c;
}

json SyncEnd::toJson() const { return {{"type", "end"}, {"token", token}, {"upserts", upserts}, {"deletes", deletes}}; }

// Here "upserts" and "deletes" are required integers, not the row lists that go by these names in
// a rows message; a list is refused.
SyncEnd SyncEnd::fromJson(const json& j) {
    SyncEnd e;
    e.token = fields::text(j, "token");
    e.upserts = fields::integer(j, "upserts");
    e.deletes = fields::integer(j, "deletes");
    return e;
}

}  // namespace mobile::wire
