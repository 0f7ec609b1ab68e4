/*
 * Replays a device's uploaded records against the stored tables and gives back one JSON text per
 * record, in request id order. run answers repeats from replay_done, holds records back while too
 * many outcomes are unacknowledged, refuses stale ones and passes the rest to replayOne. That
 * method checks the record inside a savepoint, then lets a registered handler or a generic change
 * work through a Context. A refusal undoes that record alone, and its outcome is kept like a
 * success. Everything goes through one WriteScope, so a record sees what earlier ones in the
 * upload changed.
 */
#include "backend/ReplayEngine.h"

#include "backend/HeaderText.h"
#include "backend/Membership.h"
#include "backend/OperationRules.h"
#include "backend/ServerTime.h"
#include "backend/TableStore.h"
#include "backend/WriteCheck.h"
#include "mobile/log/Logger.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace backend {

using nlohmann::json;
namespace wire = mobile::wire;

// Matches the whole text, with '*' for any run of characters and '?' for exactly one, case
// included. It walks both strings once and remembers only the last star, so it needs no recursion.
// "a*c" against "abcc": the star first takes "b", the first "c" matches but text is left over, so
// the star takes "bc" and the last "c" ends the match.
bool globMatch(const std::string& pattern, const std::string& text) {
    std::size_t p = 0, t = 0, star = std::string::npos, mark = 0;
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
            ++p;
            ++t;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = t;
        } else if (star != std::string::npos) {
            // On a mismatch the last star swallows one character more and matching resumes just
            // after it. mark is where that star's run ends so far; it only grows, so the loop
            // ends.
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Only stars may be left over, since they can match nothing: "ab*" matches "ab", while "ab?"
    // does not.
    return p == pattern.size();
}

// The first entry in list order that fits wins. Its key pattern may fit either the record's entity
// key or the joined key values, so a script can use whichever form it knows.
std::optional<ScriptedFailure> Synchronization::takeScriptedFailure(const std::string& entity, const std::string& operation,
                                                                    const std::string& entityKey, const std::string& keyValues) {
    std::lock_guard lock(handlerMutex_);
    for (auto it = failures_.begin(); it != failures_.end(); ++it) {
        if (!globMatch(it->operation, operation) || !globMatch(it->entity, entity)) continue;
        if (!globMatch(it->key, entityKey) && !globMatch(it->key, keyValues)) continue;
        // Copied first, because the entry may be erased on the next line. An entry with times 2
        // serves two records and is then removed; one with times 0 or less stays for good.
        ScriptedFailure f = *it;
        if (it->times > 0 && --it->times == 0) failures_.erase(it);
        return f;
    }
    return std::nullopt;
}

namespace {
namespace FILE_LOCAL {

std::string upperName(std::string s) {
    // The parameter is an unsigned char because toupper is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

// "PDV1|A" from the key columns' values, for log texts and failure patterns.
std::string keyValues(const RegisteredTable& table, const json& row) {
    std::string out;
    for (int i : table.keyIndexes) {
        const auto& v = row.at(table.layout.columns[static_cast<std::size_t>(i)].name);
        if (!out.empty()) out += '|';
        // Strings go in without the quotes dump would add: a text key "PDV1" and a number 7 give
        // "PDV1|7".
        out += v.is_string() ? v.get<std::string>() : v.dump();
    }
    return out;
}

// The record's answer before its replay: every member the device sent but the object's data, which the replay
// fills with the row as stored, or a refusal with the data as sent. The data is the bulk of a record, and copying it
// only to overwrite it was most of what the writer allocated per record.
wire::ReplayRecord answerWithoutEntity(const wire::ReplayRecord& record) {
    // The log records, replay log and exception are not taken over, so the answer carries only
    // those of this replay.
    wire::ReplayRecord result;
    result.requestId = record.requestId;
    result.remoteId = record.remoteId;
    result.component = record.component;
    result.entityKey = record.entityKey;
    result.operation = record.operation;
    result.attributes = record.attributes;
    for (auto it = record.parameters.begin(); it != record.parameters.end(); ++it)
        if (it.key() != "entity") result.parameters[it.key()] = *it;
    result.completed = true;
    return result;
}

// An answer that did not get the stored row carries the object's data as the device sent it.
void keepSentEntity(wire::ReplayRecord& result, const wire::ReplayRecord& record) {
    // An entity already in the answer is left alone, and a record sent without one gets none.
    if (result.parameters.contains("entity")) return;
    if (auto sent = record.parameters.find("entity"); sent != record.parameters.end()) result.parameters["entity"] = *sent;
}

// The stored form of an outcome: its JSON object's text, written without building the object.
std::string keptText(const wire::ReplayRecord& result) {
    std::string text;
    appendReplayRecord(text, result);
    return text;
}

// The context of one record's replay. The scope, caller, package, record and rule are held by
// reference and must outlive it; the table, entity and rows are its own. Row changes go to the
// store at once through scope_, while the answer's entity and the log texts wait here until
// replayOne collects them.
class Context final : public ReplayContext {
public:
    Context(Synchronization::WriteScope& scope, const Caller& caller, const std::string& package,
            const wire::ReplayRecord& record, const OperationRule& rule, TablePtr table, json entity, json row,
            std::optional<json> existing, bool own)
        : scope_(scope),
          caller_(caller),
          package_(package),
          record_(record),
          rule_(rule),
          table_(std::move(table)),
          entity_(std::move(entity)),
          row_(std::move(row)),
          existing_(std::move(existing)),
          own_(own) {
        viewer_.user = caller.user;
    }

    const std::string& user() const override { return caller_.user; }
    const std::string& deviceId() const override { return caller_.deviceId; }
    const std::string& package() const override { return package_; }
    const wire::ReplayRecord& record() const override { return record_; }
    const TableLayout& layout() const override { return table_->layout; }
    json& entity() override { return entity_; }
    const json& row() const override { return row_; }
    const std::optional<json>& existingRow() const override { return existing_; }
    bool ownRow() const override { return own_; }

    json grantedRow() const override { return granted(existing_, row_); }

    void apply(Change change) override {
        const auto& t = *table_;
        // The key comes from the uploaded row, whose key columns are always present, so it is the
        // same whether or not the row is stored yet.
        const std::string key = TableStore::keyText(t, row_);
        if (change == Change::Delete) {
            // Deleting a row that is not there counts as done, so no failure is raised.
            if (existing_) {
                WriteCheck::check(scope_.db(), t, caller_.user, existing_, nullptr);
                scope_.eraseRow(t, key);
                ++writes_;
            }
            // No stored row is left to send back, so the answer keeps the entity as the handler
            // left it, even if this record had written the row earlier.
            touched_ = false;
            return;
        }
        // Upsert passes both tests and creates or updates as needed. existing_ is the row from
        // before the replay: a row the handler has since written or deleted through upsertRow or
        // deleteRow does not change it.
        if (change == Change::Create && existing_) throw ReplayFailure(409, "El registro ya existe en el sistema.");
        if (change == Change::Update && !existing_) throw ReplayFailure(404, "El registro no existe en el sistema.");
        // The check gets the row as uploaded, including columns that the merge on the next line
        // may drop because the operation does not grant them.
        WriteCheck::check(scope_.db(), t, caller_.user, existing_, &row_);
        json full = granted(existing_, row_);
        // An owner column the device left empty keeps the stored owner.
        if (existing_)
            for (const auto& c : WriteCheck::ownerColumns(t.layout))
                if (existing_->contains(c) && (!row_.contains(c) || row_[c].is_null() || row_[c] == ""))
                    full[c] = (*existing_)[c];
        // A row created without its owner belongs to the user who created it.
        if (t.userColumn >= 0) {
            const auto& col = t.layout.userFilter->column;
            // Not limited to new rows: an existing row whose owner column is still empty after the
            // merge takes the caller as well.
            if (!full.contains(col) || full[col].is_null() || full[col] == "") full[col] = caller_.user;
        }
        std::string error;
        // Checked a second time because the merge and the owner filled in above make a row that
        // the first check, on the uploaded columns alone, has not seen.
        auto complete = TableStore::normalizeRow(t, full, false, error);
        if (!complete) throw ReplayFailure(400, "Datos no válidos: " + error);
        // The row read before the replay is still what the store holds unless this record wrote since.
        scope_.writeRow(t, *complete, writes_ == 0 ? &existing_ : nullptr);
        ++writes_;
        // Only a row that was not stored before gives its creator a membership here; updating one
        // leaves membership as it was.
        if (t.layout.access() == TableLayout::Access::OnRequest && !existing_) scope_.addMember(caller_.user, t, key, "created");
        touched_ = true;
    }

    // Reads through the scope's own connection, so it sees what this record has already written. A
    // missing row gives an empty result, an unusable key throws 400 and an unknown entity 500.
    std::optional<json> findRow(const std::string& entity, const json& key) override {
        auto t = tableOf(entity);
        return TableStore::find(scope_.db(), *t, keyTextOf(*t, key));
    }

    void upsertRow(const std::string& entity, const json& row) override {
        auto t = tableOf(entity);
        std::string error;
        // The flag true accepts a row with only some of its columns. The rest come from the stored
        // row below, and the merged row is then checked with false as a complete one.
        auto checked = TableStore::normalizeRow(*t, row, true, error);
        if (!checked) throw ReplayFailure(400, "Datos no válidos: " + error);
        auto stored = TableStore::find(scope_.db(), *t, TableStore::keyText(*t, *checked));
        WriteCheck::check(scope_.db(), *t, caller_.user, stored, &*checked);
        // The record's own row takes only what its operation may write, whichever way the handler writes it.
        const bool ownRow = t->tid == table_->tid && TableStore::keyText(*t, *checked) == TableStore::keyText(*t, row_);
        // For a row other than the record's own, the given columns overwrite and the others stay:
        // stored {K:1, A:2, B:3} with {K:1, B:9} gives {K:1, A:2, B:9}. The record's own row goes
        // through granted instead, so a handler cannot widen what the operation may write.
        json full = ownRow ? granted(stored, *checked) : stored.value_or(json::object());
        if (!ownRow)
            for (const auto& [k, v] : checked->items()) full[k] = v;
        auto complete = TableStore::normalizeRow(*t, full, false, error);
        if (!complete) throw ReplayFailure(400, "Datos no válidos: " + error);
        // Unlike existing_, stored was read in this very call, so it is current whatever the
        // record wrote before and can be passed on without looking at writes_.
        scope_.writeRow(*t, *complete, &stored);
        ++writes_;
        // Writing the record's own row by this way too makes replayOne read it back for the
        // device.
        if (t->tid == table_->tid && TableStore::keyText(*t, *complete) == TableStore::keyText(*t, row_)) touched_ = true;
    }

    void placeNewRow(const std::string& entity, const json& row) override {
        auto t = tableOf(entity);
        std::string error;
        // The row must be complete as given, since there is no stored row to take missing columns
        // from.
        auto complete = TableStore::normalizeRow(*t, row, false, error);
        if (!complete) throw ReplayFailure(400, "Datos no válidos: " + error);
        if (TableStore::find(scope_.db(), *t, TableStore::keyText(*t, *complete))) return;
        // A pointer to an empty optional says that the row is known to be absent. That differs
        // from the null pointer apply passes when the row it read earlier may be out of date.
        scope_.writeRow(*t, *complete, &kAbsent);
        ++writes_;
    }

    void deleteRow(const std::string& entity, const json& key) override {
        auto t = tableOf(entity);
        const std::string keyText = keyTextOf(*t, key);
        // A missing row is passed over in silence, while a stored one must pass the same check as
        // in a generic delete.
        if (auto stored = TableStore::find(scope_.db(), *t, keyText)) {
            WriteCheck::check(scope_.db(), *t, caller_.user, stored, nullptr);
            scope_.eraseRow(*t, keyText);
            ++writes_;
        }
    }

    std::vector<json> rows(const std::string& entity) override {
        auto t = tableOf(entity);
        // Reads the whole table into memory with no filter by user, so a handler has to narrow the
        // result itself. Ordering by key gives the same order on each call.
        auto stmt = scope_.db().prepareText("SELECT " + TableStore::selectList(*t, "t") + " FROM " +
                                            quoteIdentifier(t->storeTable) + " t ORDER BY t.\"_key\"");
        std::vector<json> out;
        while (stmt.step()) out.push_back(TableStore::readRow(stmt, *t, 0));
        return out;
    }

    bool isMember(const std::string& entity, const json& key) override {
        auto t = tableOf(entity);
        return Membership::isMember(scope_.db(), *t, keyTextOf(*t, key), viewer_);
    }

    bool isMemberOf(const std::string& package, const std::string& entity, const json& key) override {
        auto t = scope_.table(package, entity);
        // An unknown package or entity answers false here, where isMember throws 500.
        return t && Membership::isMember(scope_.db(), *t, keyTextOf(*t, key), viewer_);
    }

    bool isOwnOf(const std::string& package, const std::string& entity, const json& key) override {
        auto t = scope_.table(package, entity);
        if (!t) return false;
        const std::string keyText = keyTextOf(*t, key);
        auto stored = TableStore::find(scope_.db(), *t, keyText);
        // All three must hold: the row is stored, it is in the user's data and its standing is
        // Own. A row that only a load brought in passes the first two and fails the last.
        return stored && Membership::isMember(scope_.db(), *t, keyText, viewer_) &&
               OperationRules::standing(scope_.db(), scope_.registry(), *t, *stored, caller_.user) == Standing::Own;
    }

    std::optional<std::string> holderOf(const std::string& entity, const json& key) override {
        auto t = tableOf(entity);
        return Membership::holderOf(scope_.db(), *t, keyTextOf(*t, key));
    }

    void addMembership(const std::string& entity, const json& key, const std::string& tag) override {
        auto t = tableOf(entity);
        const std::string keyText = keyTextOf(*t, key);
        // A load request: only for a row of the user's territory or one a search of theirs returned.
        if (!WriteCheck::mayLoad(scope_.db(), *t, keyText, viewer_))
            throw ReplayFailure(403, "El registro " + keyText + " de " + t->layout.entity +
                                         " no está en el territorio del usuario ni en sus búsquedas.");
        scope_.addMember(caller_.user, *t, keyText, tag);
        WriteCheck::recordLoad(scope_.db(), caller_.user, caller_.deviceId, *t, keyText);
    }

    // Leaves out the mayLoad test of addMembership, so the calling handler answers for the user's
    // right to the row. The load is recorded in the same way.
    void grantMembership(const std::string& entity, const json& key, const std::string& tag) override {
        auto t = tableOf(entity);
        const std::string keyText = keyTextOf(*t, key);
        scope_.addMember(caller_.user, *t, keyText, tag);
        WriteCheck::recordLoad(scope_.db(), caller_.user, caller_.deviceId, *t, keyText);
    }

    void offerLoad(const std::string& entity, const json& key) override {
        auto t = tableOf(entity);
        WriteCheck::offer(scope_.db(), caller_.user, *t, keyTextOf(*t, key));
    }

    void removeMembership(const std::string& entity, const json& key) override {
        auto t = tableOf(entity);
        scope_.removeMember(caller_.user, *t, keyTextOf(*t, key));
    }

    void replaceMembership(const std::string& entity, const std::string& tag, const std::vector<json>& keys) override {
        auto t = tableOf(entity);
        std::vector<std::string> texts;
        // Every key is turned into its text before the first offer is made, so an unusable key
        // throws before anything is written.
        for (const auto& k : keys) texts.push_back(keyTextOf(*t, k));
        // Rows a search put into the user's data may then be loaded.
        for (const auto& k : texts) WriteCheck::offer(scope_.db(), caller_.user, *t, k);
        // An empty key list offers nothing but still gets here, with no keys to set for the tag.
        scope_.replaceMembers(caller_.user, *t, tag, texts);
    }

    void log(const std::string& text) override { replayLog_ += (replayLog_.empty() ? "" : "\n") + text; }

    // Only queued: replayOne gives these their message ids after the handler has returned, so
    // those of a handler that throws are dropped with the context.
    void addLogRecord(int level, int code, const std::string& message) override { extraLogs_.push_back({level, code, message}); }

    struct PendingLog {
        int level;
        int code;
        std::string message;
    };
    const std::string& replayLog() const { return replayLog_; }
    const std::vector<PendingLog>& extraLogs() const { return extraLogs_; }
    bool touched() const { return touched_; }
    const RegisteredTable& table() const { return *table_; }

private:
    // The incoming row laid over the stored one: every column, or only the key and the granted columns.
    json granted(const std::optional<json>& stored, const json& incoming) const {
        // With no column list the whole incoming row is laid over the stored one. With one, only
        // the key and the listed columns are: stored {K:1, A:"x", B:"y"}, incoming {K:1, A:"p",
        // B:"q"} and the list {A} give {K:1, A:"p", B:"y"}. A column missing from the incoming row
        // keeps its stored value.
        json full = stored.value_or(json::object());
        if (!rule_.columns) {
            for (const auto& [k, v] : incoming.items()) full[k] = v;
            return full;
        }
        for (const auto& c : table_->layout.keyColumns)
            if (incoming.contains(c)) full[c] = incoming[c];
        for (const auto& c : *rule_.columns)
            if (incoming.contains(c)) full[c] = incoming[c];
        return full;
    }

    TablePtr tableOf(const std::string& entity) const {
        auto t = scope_.table(package_, entity);
        // The name comes from a handler and not from the device, hence 500 here, where replayOne
        // answers 404 for a name the device sent.
        if (!t) throw ReplayFailure(500, "unknown entity " + entity);
        return t;
    }

    // Takes a bare key or a whole row. The values pass the same column checks as a row's before
    // they become text, so the result can be compared with the key of a stored row.
    static std::string keyTextOf(const RegisteredTable& t, const json& key) {
        std::string error;
        auto checked = TableStore::normalizeRow(t, key, true, error);
        if (!checked) throw ReplayFailure(400, "Clave no válida: " + error);
        return TableStore::keyText(t, *checked);
    }

    Synchronization::WriteScope& scope_;
    const Caller& caller_;
    const std::string& package_;
    const wire::ReplayRecord& record_;
    const OperationRule& rule_;
    TablePtr table_;
    json entity_;
    json row_;
    std::optional<json> existing_;
    bool own_;
    Viewer viewer_;
    std::string replayLog_;
    std::vector<PendingLog> extraLogs_;
    // True once the record's own row was written, false again when apply deletes it; it tells
    // replayOne whether to read the row back.
    bool touched_ = false;
    int writes_ = 0;  // rows this record wrote or erased so far
    static inline const std::optional<json> kAbsent;
};

}  // namespace FILE_LOCAL
}  // namespace

ReplayEngine::ReplayEngine(Synchronization& sync, Synchronization::WriteScope& scope, const Caller& caller,
                           const std::string& package)
    : sync_(sync), scope_(scope), caller_(caller), package_(package) {}

wire::LogRecord ReplayEngine::logRecord(const wire::ReplayRecord& record, const std::string& entity, int level, int code,
                                        const std::string& message) {
    // Raises the counter and reads the new id in one statement. An UPDATE creates no row, so the
    // messageid counter must already exist.
    auto stmt = scope_.db().prepare("UPDATE counters SET value = value + 1 WHERE name = 'messageid' RETURNING value");
    stmt.step();
    wire::LogRecord log;
    log.messageId = stmt.integer(0);
    log.level = level;
    log.code = code;
    log.eisCode = code >= 400 ? "E" : "S";
    log.message = message.substr(0, 2000);
    log.component = entity;
    log.entityKey = record.entityKey;
    log.operation = record.operation;
    log.requestId = std::to_string(record.requestId);
    log.timestamp = formatServerTime(serverNow());
    return log;
}

std::vector<std::string> ReplayEngine::run(const std::vector<wire::ReplayRecord>& records, std::int64_t delivery) {
    std::vector<const wire::ReplayRecord*> order;
    for (const auto& r : records) order.push_back(&r);
    // Ascending order matters because last rises with each replay: 7 replayed before 5 would make
    // 5 stale. The sort is stable, so of two records with the same id the one sent first is
    // replayed. The answers follow this order and not that of the upload.
    std::stable_sort(order.begin(), order.end(), [](const auto* a, const auto* b) { return a->requestId < b->requestId; });
    // The highest request id of this device replayed so far: an older one that comes later would be replayed
    // over newer state, so it is refused.
    const std::string mark = "replayed/" + caller_.deviceId + "/" + package_;
    // Stays empty until a record of this device and package has been replayed, and then nothing
    // counts as stale.
    std::optional<std::int64_t> last;
    {
        auto stmt = scope_.db().prepare("SELECT value FROM counters WHERE name = ?");
        stmt.bind(1, mark);
        if (stmt.step()) last = stmt.integer(0);
    }
    // What the device has not acknowledged yet: kept whatever it comes to, so new records wait past the bounds.
    std::int64_t unackedRecords = 0, unackedBytes = 0;
    {
        // The cast to BLOB makes length count bytes and not characters, in line with kept.size()
        // added further down. COALESCE is needed because SUM over no rows is NULL.
        auto stmt = scope_.db().prepare(
            "SELECT COUNT(*), COALESCE(SUM(length(CAST(result AS BLOB))), 0) FROM replay_done WHERE device_id = ? AND package = "
            "? AND acked = 0");
        stmt.bind(1, caller_.deviceId).bind(2, package_);
        stmt.step();
        unackedRecords = stmt.integer(0);
        unackedBytes = stmt.integer(1);
    }
    const auto maxRecords = static_cast<std::int64_t>(sync_.config().maxKeptRecordsPerDevice);
    const auto maxBytes = static_cast<std::int64_t>(sync_.config().maxKeptBytesPerDevice);
    bool holding = false;  // once one waits, every later one does: replayed ahead of it, it would be refused as older
    // The outcomes kept of the records sent again, read at once; those this upload adds join them as it goes (a
    // request id twice in one upload is replayed once).
    std::map<std::int64_t, std::string> done;
    if (!order.empty()) {
        auto stmt = scope_.db().prepare(
            "SELECT request_id, result FROM replay_done WHERE device_id = ? AND package = ? AND request_id BETWEEN ? AND ?");
        // After the sort the first and last records hold the lowest and highest ids. Outcomes of
        // ids in between that this upload does not contain are read too, but never looked up.
        stmt.bind(1, caller_.deviceId).bind(2, package_).bind(3, order.front()->requestId).bind(4, order.back()->requestId);
        while (stmt.step()) done.emplace(stmt.integer(0), stmt.text(1));
    }
    std::vector<std::string> out;
    for (const auto* r : order) {
        // Has to come before the stale test: a record sent again has an id no higher than last and
        // would be refused with 409 instead of getting its first outcome. It also comes before the
        // hold, so repeats are answered even past the bounds.
        if (auto kept = done.find(r->requestId); kept != done.end()) {
            out.push_back(FILE_LOCAL::keptText(wire::ReplayRecord::fromJson(json::parse(kept->second))));
            // Marks the kept outcome as sent with this delivery; the record itself is not
            // replayed.
            auto carried =
                scope_.db().prepare("UPDATE replay_done SET sent = ? WHERE device_id = ? AND package = ? AND request_id = ?");
            carried.bind(1, delivery).bind(2, caller_.deviceId).bind(3, package_).bind(4, r->requestId).run();
            continue;
        }
        // The bounds are tested before a record and not after it, so the last one let through may
        // pass the byte limit. With a limit of 100 records and 99 unacknowledged, one more is
        // replayed and the next waits. When nothing is unacknowledged one record goes through
        // whatever the limits are, so a device cannot be stuck for good.
        holding = holding || (unackedRecords > 0 && (unackedRecords >= maxRecords || unackedBytes >= maxBytes));
        if (holding) {
            wire::ReplayRecord waiting = *r;
            // Not completed, not kept in replay_done and not counted in last, so the same request
            // id can come again later and be replayed then.
            waiting.completed = false;
            out.push_back(FILE_LOCAL::keptText(waiting));
            continue;
        }
        wire::ReplayRecord result;
        // An equal id is refused as well: it was replayed before, but its outcome is no longer
        // among those kept. With last at 12, both 10 and 12 are refused and 13 is replayed.
        if (last && r->requestId <= *last) {
            result = staleRecord(*r, *last);
        } else {
            result = replayOne(*r);
            // Moves on even when replayOne refused the record, since a refusal is a final outcome
            // too.
            last = r->requestId;
        }
        std::string kept = FILE_LOCAL::keptText(result);
        // A plain INSERT is enough, because an id with a kept outcome was answered above. It uses
        // the same connection as the record's changes, so the outcome and the changes belong to
        // one transaction.
        auto keep = scope_.db().prepare(
            "INSERT INTO replay_done (device_id, package, request_id, result, done_at, sent, acked) VALUES (?, ?, ?, ?, ?, ?, "
            "0)");
        keep.bind(1, caller_.deviceId)
            .bind(2, package_)
            .bind(3, r->requestId)
            .bind(4, kept)
            .bind(5, std::chrono::duration_cast<std::chrono::seconds>(serverNow().time_since_epoch()).count())
            .bind(6, delivery)
            .run();
        // Counted at once, so the bounds also take effect in the middle of an upload.
        ++unackedRecords;
        unackedBytes += static_cast<std::int64_t>(kept.size());
        // Copied here, before the next line moves the text away into done.
        out.push_back(kept);
        done.emplace(r->requestId, std::move(kept));
    }
    if (last) {
        // Written once, after the loop. An upload of nothing but repeats or held records writes
        // back the value it read.
        auto keepMark = scope_.db().prepare(
            "INSERT INTO counters (name, value) VALUES (?, ?) ON CONFLICT(name) DO UPDATE SET value = excluded.value");
        keepMark.bind(1, mark).bind(2, *last).run();
    }
    return out;
}

wire::ReplayRecord ReplayEngine::staleRecord(const wire::ReplayRecord& record, std::int64_t last) {
    // A full copy, so the object's data goes back as sent; the device's own log texts are then
    // cleared from it.
    wire::ReplayRecord result = record;
    // Completed together with an exception means refused for good, unlike a held record, which is
    // left not completed.
    result.completed = true;
    result.logRecords.clear();
    result.replayLog.clear();
    const std::string message = "La petición " + std::to_string(record.requestId) +
                                " es anterior a la última aplicada de este dispositivo (" + std::to_string(last) +
                                "): no se aplica.";
    result.exception = wire::ReplayException{409, message};
    const auto parts = record.componentParts();
    result.logRecords.push_back(logRecord(record, parts ? parts->second : std::string(), 5, 409, message));
    MLOG_INFO("replay %@ refused: %@", mobile::escapeControls(record.operation), message);
    return result;
}

// Tests a record from the outside in: component and package, data, rule, values, scripted failure,
// ownership, parent, standing. Only then does a handler or a generic change run. A ReplayFailure
// becomes an answer with its own code and message, and any other std::exception one with 500 and a
// fixed text, so a bad record does not stop those after it.
wire::ReplayRecord ReplayEngine::replayOne(const wire::ReplayRecord& record) {
    wire::ReplayRecord result = FILE_LOCAL::answerWithoutEntity(record);

    // Declared outside the try because both catch blocks use it. It starts as the device's
    // spelling and takes the layout's once the table is found.
    std::string entityName;
    const auto parts = record.componentParts();
    if (parts) entityName = parts->second;

    // Marks the point this record alone can be undone to, with earlier records of the upload left
    // in place. Each return inside the try releases it first, and a new early return has to do the
    // same.
    Savepoint savepoint(scope_.db());
    try {
        // A batch record only tells that the device switched to asynchronous replay; nothing to do.
        if (!parts) {
            if (record.operation == "batchNotify") {
                savepoint.release();
                FILE_LOCAL::keepSentEntity(result, record);
                return result;
            }
            throw ReplayFailure(400, "Registro de operación no válido: componente \"" + record.component + "\"");
        }
        // Compared without regard to case, so "Main" and "MAIN" name the same package.
        if (FILE_LOCAL::upperName(parts->first) != FILE_LOCAL::upperName(package_))
            throw ReplayFailure(400, "La operación pertenece a otro paquete (" + parts->first + ")");

        auto entityIt = record.parameters.find("entity");
        if (entityIt == record.parameters.end() || !entityIt->is_object())
            throw ReplayFailure(400, "Faltan los datos del objeto en la operación");
        const json& entity = *entityIt;

        // The device's own log records: kept for the support team.
        if (FILE_LOCAL::upperName(entityName) == "LOGRECORDIMPL") {
            // This branch returns before the table lookup, so a log record needs no operation rule
            // and passes no ownership check.
            auto stmt = scope_.db().prepare("INSERT INTO device_logs (device_id, package, record) VALUES (?, ?, ?)");
            // Members a device leaves empty come as null.
            auto text = [&entity](const char* name) {
                auto it = entity.find(name);
                return it != entity.end() && it->is_string() ? it->get<std::string>() : std::string();
            };
            // A member that is missing, null or of another type gives 0, as it gives an empty
            // string in text above, so an odd log record is stored and not refused.
            auto number = [&entity](const char* name) -> std::int64_t {
                auto it = entity.find(name);
                return it != entity.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
            };
            // Built member by member, so only these known members reach the table, whatever else
            // the device put in the object.
            wire::LogRecord log;
            log.messageId = number("messageId");
            log.level = static_cast<int>(number("level"));
            log.code = static_cast<int>(number("code"));
            log.message = text("message");
            log.component = text("component");
            log.entityKey = text("entityKey");
            log.operation = text("operation");
            log.timestamp = text("timestamp");
            stmt.bind(1, caller_.deviceId).bind(2, package_).bind(3, log.toJson().dump()).run();
            savepoint.release();
            FILE_LOCAL::keepSentEntity(result, record);
            return result;
        }

        TablePtr table = scope_.table(package_, entityName);
        if (!table) throw ReplayFailure(404, "Entidad desconocida en el sistema: " + entityName);
        entityName = table->layout.entity;
        // Only what the device's model declares for the entity is replayed; value lists take nothing.
        const auto rule = OperationRules::find(*table, record.operation);
        if (!rule) throw ReplayFailure(403, "La operación \"" + record.operation + "\" no está permitida en " + entityName + ".");

        std::string error;
        // The flag true allows a row with only some of its columns; what it lacks comes from the
        // stored row when the change is merged.
        auto row = TableStore::normalizeRow(*table, entity, true, error);
        if (!row) throw ReplayFailure(400, "Datos no válidos: " + error);
        const std::string keyText = TableStore::keyText(*table, *row);
        const std::string values = FILE_LOCAL::keyValues(*table, *row);

        // Comes after the row's checks, since it needs the key values, and before the stored row
        // is read. A use it takes from the script is counted in memory, so the rollback does not
        // give it back.
        if (auto failure = sync_.takeScriptedFailure(entityName, record.operation, record.entityKey, values))
            throw ReplayFailure(failure->code, failure->message);

        // Ownership: a device changes only rows of its own user's data, and never hands one to another user.
        Viewer viewer;
        viewer.user = caller_.user;
        // A row not stored yet passes the membership test; if its table has a parent, the parent
        // decides further down.
        std::optional<json> existing = TableStore::find(scope_.db(), *table, keyText);
        if (existing && !Membership::isMember(scope_.db(), *table, keyText, viewer))
            throw ReplayFailure(403, "El registro pertenece a otro usuario.");
        if (table->userColumn >= 0) {
            // An owner the device names must be the caller. A missing or empty one is let through,
            // and apply fills it in.
            const auto& col = table->layout.userFilter->column;
            if (row->contains(col) && (*row)[col].is_string() && !(*row)[col].get<std::string>().empty() &&
                (*row)[col].get<std::string>() != caller_.user)
                throw ReplayFailure(403, "El registro pertenece a otro usuario.");
        }
        if (!existing && table->parent) {
            // Turns the child's columns into the parent's key: with A mapped to ID and A = 7 in
            // the row, the key is {"ID": 7}. A column the device did not send becomes null.
            // Existing rows skip this, as their own membership was tested above.
            json parentKey = json::object();
            for (const auto& [child, par] : table->layout.parent->columns)
                parentKey[par] = row->contains(child) ? (*row)[child] : json();
            const std::string parentText = TableStore::keyText(*table->parent, parentKey);
            if (!TableStore::find(scope_.db(), *table->parent, parentText))
                throw ReplayFailure(404, "El registro padre no existe en el sistema.");
            if (!Membership::isMember(scope_.db(), *table->parent, parentText, viewer))
                throw ReplayFailure(403, "El registro pertenece a otro usuario.");
        }

        // A row of another user's point of sale that a search or a load brought is read-only, but for the
        // operations granted on such rows; so are the rows that hang from it.
        const json* standingRow = existing ? &*existing : table->parent ? &*row : nullptr;
        // The stored row decides when there is one, otherwise the new row if its table has a
        // parent. A new row without a parent counts as the user's own. standingRow points into
        // existing or row, so it must not be used once both are moved into the context.
        const bool loaded = standingRow && OperationRules::standing(scope_.db(), scope_.registry(), *table, *standingRow,
                                                                    caller_.user) == Standing::Loaded;
        if (loaded && rule->reach == Reach::OwnRows)
            throw ReplayFailure(
                403, "El registro de " + entityName + " es de un punto de venta de otro usuario: solo se puede consultar.");

        // The checked row and the stored one are the context's from here on.
        FILE_LOCAL::Context ctx(scope_, caller_, package_, record, *rule, table, entity, std::move(*row), std::move(existing),
                                !loaded);
        // A handler replaces the generic change completely, even when the rule lists columns: the
        // uploaded row is stored only if the handler writes it, for instance by calling apply.
        if (auto handler = sync_.findHandler(package_, entityName, record.operation)) {
            (*handler)(ctx);
        } else if (!rule->columns) {
            // Declared, but with neither a handler nor the columns a generic change may write.
            throw ReplayFailure(403, "La operación \"" + record.operation + "\" no está permitida en " + entityName + ".");
        } else {
            // Upsert is not among the generic changes, so a create of a stored row ends in 409 and
            // an update of a missing one in 404.
            switch (rule->operation.kind) {
                case DeclaredOperation::Kind::Create:
                    ctx.apply(ReplayContext::Change::Create);
                    break;
                case DeclaredOperation::Kind::Update:
                    ctx.apply(ReplayContext::Change::Update);
                    break;
                case DeclaredOperation::Kind::Delete:
                    ctx.apply(ReplayContext::Change::Delete);
                    break;
            }
        }

        // The device gets the row as the back end now holds it.
        json back = std::move(ctx.entity());
        if (ctx.touched())
            if (auto stored = TableStore::find(scope_.db(), *table, keyText))
                for (auto& [k, v] : stored->items()) back[k] = std::move(v);
        // Stored columns win over the entity's, and members that are not columns stay: entity
        // {A:1, X:2} with stored row {A:5} goes back as {A:5, X:2}.
        result.parameters["entity"] = std::move(back);
        result.replayLog = ctx.replayLog();
        for (const auto& l : ctx.extraLogs())
            result.logRecords.push_back(logRecord(record, entityName, l.level, l.code, l.message));
        // Released last, so that an exception while the answer is being put together still undoes
        // the record's changes.
        savepoint.release();
        return result;
    } catch (const ReplayFailure& f) {
        // Rolled back before logRecord is called. The other way round, the counter's step would be
        // undone with the rest and the same message id handed out again.
        savepoint.rollback();
        FILE_LOCAL::keepSentEntity(result, record);
        result.exception = wire::ReplayException{f.code(), f.what()};
        result.logRecords.push_back(logRecord(record, entityName, 5, f.code(), f.what()));
        MLOG_INFO("replay %@ of %@ refused: %@", mobile::escapeControls(record.operation), mobile::escapeControls(entityName),
                  mobile::escapeControls(f.what()));
        return result;
    } catch (const std::exception& e) {
        savepoint.rollback();
        // The exception's own text goes to the server's log only; the device gets the fixed
        // sentence below.
        MLOG_ERROR("replay %@ of %@ failed: %@", mobile::escapeControls(record.operation), mobile::escapeControls(entityName),
                   mobile::escapeControls(e.what()));
        FILE_LOCAL::keepSentEntity(result, record);
        result.exception = wire::ReplayException{500, "Error interno del sistema al procesar la operación."};
        result.logRecords.push_back(logRecord(record, entityName, 5, 500, result.exception->message));
        return result;
    }
}

}  // namespace backend
