/*
 * Writes JSON straight onto the end of the caller's string. A scoped object writer puts down the
 * braces and commas, small functions add lists, maps and nested records through it, and two entry
 * points build a replay record and the whole header line from these. Everything goes to the same
 * string, so the order of calls is the order of the text, and a nested object must end before its
 * parent's next member begins.
 */
#include "backend/HeaderText.h"

#include "backend/RowText.h"

#include <map>
#include <string_view>
#include <vector>

namespace backend {

namespace wire = mobile::wire;

namespace {
namespace FILE_LOCAL {

// Members are written in the order of their names, as the JSON library orders an object's members; each writer
// below lists them so.
class ObjectText {
public:
    // The opening brace goes out here and the closing one in the destructor, so the object's scope
    // decides where its text ends.
    explicit ObjectText(std::string& out) : out_(out) { out_ += '{'; }
    ~ObjectText() { out_ += '}'; }
    ObjectText(const ObjectText&) = delete;
    ObjectText& operator=(const ObjectText&) = delete;

    // Writes the comma, if one is due, and the quoted name, then hands back the output for the
    // value. Exactly one value must be appended before the next call: code 5 and level 2 give
    // {"code":5,"level":2}.
    std::string& member(std::string_view name) {
        if (!first_) out_ += ',';
        first_ = false;
        out_ += '"';
        out_ += name;  // names here are plain ASCII
        out_ += "\":";
        return out_;
    }
    void text(std::string_view name, std::string_view value) { appendJsonString(member(name), value); }
    void integer(std::string_view name, std::int64_t value) { member(name) += std::to_string(value); }
    void boolean(std::string_view name, bool value) { member(name) += value ? "true" : "false"; }
    void tree(std::string_view name, const nlohmann::json& value) { member(name) += value.dump(); }

private:
    std::string& out_;
    bool first_ = true;
};

template <typename T, typename Write>
void list(std::string& out, const std::vector<T>& items, Write write) {
    out += '[';
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out += ',';
        write(out, items[i]);
    }
    out += ']';
}

// The map iterates in key order, which keeps the members sorted. Unlike the fixed names above,
// these keys are data and are escaped.
void textMap(std::string& out, const std::map<std::string, std::string>& values) {
    out += '{';
    bool first = true;
    for (const auto& [k, v] : values) {
        if (!first) out += ',';
        first = false;
        appendJsonString(out, k);
        out += ':';
        appendJsonString(out, v);
    }
    out += '}';
}

void logRecord(std::string& out, const wire::LogRecord& l) {
    ObjectText o(out);
    o.integer("code", l.code);
    o.text("component", l.component);
    o.text("eisCode", l.eisCode);
    o.text("entityKey", l.entityKey);
    o.integer("level", l.level);
    o.text("message", l.message);
    o.integer("messageId", l.messageId);
    o.text("operation", l.operation);
    o.text("requestId", l.requestId);
    o.text("timestamp", l.timestamp);
}

}  // namespace FILE_LOCAL
}  // namespace

void appendReplayRecord(std::string& out, const wire::ReplayRecord& r) {
    FILE_LOCAL::ObjectText o(out);
    o.tree("attributes", r.attributes);
    o.boolean("completed", r.completed);
    o.text("component", r.component);
    o.text("entityKey", r.entityKey);
    // An outcome's members appear only once the record is completed; a completed record without an
    // exception says null, so the two states stay distinct.
    if (r.completed) {
        std::string& e = o.member("exception");
        if (r.exception) {
            // This writer ends with its block, so its brace is written before logRecords follows.
            FILE_LOCAL::ObjectText x(e);
            x.integer("code", r.exception->code);
            x.text("message", r.exception->message);
        } else {
            e += "null";
        }
        FILE_LOCAL::list(o.member("logRecords"), r.logRecords, FILE_LOCAL::logRecord);
    }
    o.text("operation", r.operation);
    o.tree("parameters", r.parameters);
    o.text("remoteId", r.remoteId);
    // Tested a second time because replayLog sorts between remoteId and requestId, apart from the
    // other outcome members.
    if (r.completed) o.text("replayLog", r.replayLog);
    o.integer("requestId", r.requestId);
}

namespace {
namespace FILE_LOCAL {

void keyRange(std::string& out, const wire::KeyRange& k) {
    ObjectText o(out);
    o.integer("batchId", k.batchId);
    o.integer("firstId", k.firstId);
    o.integer("lastId", k.lastId);
    o.integer("nextId", k.nextId);
    o.text("remoteId", k.remoteId);
}

void pullQuery(std::string& out, const wire::PullQuery& q) {
    ObjectText o(out);
    o.text("entity", q.entity);
    textMap(o.member("parameters"), q.parameters);
}

}  // namespace FILE_LOCAL
}  // namespace

void appendHeaderLine(std::string& out, const wire::SyncHeader& header, const std::vector<std::string>& replayTexts) {
    {
        FILE_LOCAL::ObjectText o(out);
        FILE_LOCAL::list(o.member("groups"), header.groups,
                         [](std::string& to, const std::string& g) { appendJsonString(to, g); });
        FILE_LOCAL::list(o.member("keyRanges"), header.keyRanges, FILE_LOCAL::keyRange);
        o.text("package", header.package);
        o.integer("protocol", header.protocol);
        FILE_LOCAL::list(o.member("pullQueries"), header.pullQueries, FILE_LOCAL::pullQuery);
        // These texts are JSON already and go in as they are; escaping them would turn each record
        // into a string.
        FILE_LOCAL::list(o.member("replay"), replayTexts, [](std::string& to, const std::string& text) { to += text; });
        o.text("serverTime", header.serverTime);
        FILE_LOCAL::textMap(o.member("settings"), header.settings.values);
        o.text("token", header.token);
        o.text("type", "header");
    }
    // Comes after the block, since the object's closing brace is written only when the block ends.
    out += '\n';
}

}  // namespace backend
