/*
 * Writes one download into the database while it is still being read. The header is checked, then
 * opens the cache, the transaction and the applier and has its outcomes applied; frames after it
 * go to the applier, and the end frame merely marks the stream as whole. The caller then calls
 * commit, which stores the token and the times with the rows, or abandon, which takes the writes
 * back. Form errors leave the handler methods as exceptions, so the caller has to catch them and
 * abandon.
 */
#include "mobile/sync/GroupExchange.h"

#include "mobile/core/HeapRetention.h"
#include "mobile/db/UnfinishedFills.h"
#include "mobile/entity/DeliveredRows.h"
#include "mobile/entity/Finder.h"
#include "mobile/keygen/KeyRangeTable.h"
#include "mobile/keygen/ServerKeyGenerator.h"
#include "mobile/log/Logger.h"
#include "mobile/meta/SqlRules.h"
#include "mobile/sync/DownloadApplier.h"
#include "mobile/sync/SyncError.h"
#include "mobile/sync/SyncStateStore.h"
#include "mobile/sync/wire/WireValue.h"
#include "mobile/text/TextLines.h"

#include <algorithm>
#include <mutex>

namespace mobile::sync {

namespace {
namespace FILE_LOCAL {

// A text cut to at most `max` characters, never inside one.
std::string truncateText(const std::string& text, std::int32_t max) {
    // A maximum of zero or less counts as no limit.
    if (max <= 0) return text;
    return std::string(mobile::text::firstLine(text, static_cast<std::size_t>(max)));
}

// Back-end log records take keys of their own region, clear of the device's own message ids.
constexpr std::int64_t kBackEndLogBase = std::int64_t{1} << 61;

}  // namespace FILE_LOCAL
}  // namespace

void SyncProgress::report(int state, const std::string& mbo) {
    if (!listener) return;
    SyncStatusInfo info;
    info.state = state;
    info.currentMBO = mbo;
    info.bytesReceived = received;
    info.bytesSent = sent;
    info.package = package;
    // The counters start again after being copied, so the reports add up to the total. Without a
    // listener they are left to grow.
    received = 0;
    sent = 0;
    listener->onGetSyncStatusChange(info);
}

namespace synctables {

std::string column(const EntityMetaData& m, const char* attribute) {
    const AttributeMetaData* a = m.attribute(attribute);
    // An attribute that is declared but not stored has no column, so it is refused like a missing
    // one.
    if (!a || !a->stored())
        throw PersistenceError(mobile::errc::kUnrecognizedRequest, "the class lacks a column", {m.className(), attribute});
    return sqlrules::quote(a->column());
}

const EntityMetaData* serverKeyClass(const PackageMetaData& package) {
    for (const EntityMetaData* e : package.entities())
        if (e->kind() == ClassKind::ServerKeyGenerator) return e;
    return nullptr;
}

void malformed(const std::string& what) {
    throw SynchronizationError(SynchronizationError::Kind::Malformed, errc::kMalformed, "the answer is malformed: " + what);
}

}  // namespace synctables

GroupExchange::GroupExchange(std::shared_ptr<Database> db, std::vector<std::string> groups, std::set<std::int64_t> uploaded,
                             std::set<std::int64_t> keyBatches, SyncProgress& progress, std::function<void(SyncStep)> step,
                             PullQueries pullQueries, int cacheKiB, std::size_t deferIndexesFrom)
    : db_(std::move(db)),
      groups_(std::move(groups)),
      uploaded_(std::move(uploaded)),
      keyBatches_(std::move(keyBatches)),
      progress_(progress),
      step_(std::move(step)),
      pullQueries_(std::move(pullQueries)),
      cacheKiB_(cacheKiB),
      deferIndexesFrom_(deferIndexesFrom) {}

// After a successful commit this finds no transaction and no pieces and undoes nothing; otherwise
// an exchange that is dropped half way is undone here.
GroupExchange::~GroupExchange() { abandon(); }

void GroupExchange::onHeader(const wire::SyncHeader& h) {
    using synctables::malformed;
    step_(SyncStep::RequestSent);
    const PackageIdentity& id = db_->package().identity();
    // The checks come before the cache and the transaction are opened, so a refused header leaves
    // nothing to undo.
    if (h.protocol != wire::kProtocolVersion) malformed("protocol version " + std::to_string(h.protocol));
    if (h.package != id.package) malformed("the answer names another package");
    if (h.token.empty() || h.token.size() > 200) malformed("a token of the wrong form");
    header_ = h;
    headerSeen_ = true;
    // The rows held back to be written in key order are part of what the group may hold: the cache gets the rest.
    KeyOrderBatch batch;
    // A shift by 9 turns KiB into bytes and halves them: 8192 KiB gives 4194304 bytes. A batch cut
    // to that takes 4096 KiB, and the cache gets the other 4096. A negative setting counts as
    // zero.
    batch.bytes = std::min(batch.bytes, static_cast<std::size_t>(std::max(cacheKiB_, 0)) << 9);  // at most half
    cache_.emplace(db_, cacheKiB_ - static_cast<int>(batch.bytes >> 10), WriterCache::Floor::None);
    // Outcomes are not undone by emptying tables: with them the download is one transaction.
    const bool inPieces = h.keyRanges.empty() && h.replay.empty() && (!pullQueries_ || h.pullQueries.empty());
    if (inPieces) unit_.emplace(db_);
    tx_.emplace(db_);
    DownloadPieces pieces;
    // The two callbacks let the applier ask whether the cache is full and commit what it has
    // written so far. Without pieces it gets neither.
    if (inPieces) pieces = {[this] { return cache_->full(); }, [this] { commitPiece(); }};
    applier_ = std::make_unique<DownloadApplier>(db_, groups_, batch, std::move(pieces), deferIndexesFrom_);
    // The outcomes are written inside the transaction opened above, so a malformed one further
    // down also takes back those before it.
    applyKeyRanges(h.keyRanges);
    applyReplays(h.replay);
    if (pullQueries_ && !h.pullQueries.empty()) pullQueries_(h.pullQueries);
    step_(SyncStep::HeaderApplied);
    progress_.report(SyncState::kReceivingUploadAck);
}

void GroupExchange::onRows(const wire::RowChunk& c) { onFrame(wire::RowFrame::fromChunk(c)); }

void GroupExchange::onFrame(const wire::RowFrame& c) {
    if (!applier_) synctables::malformed("rows before the header");
    // A table is announced when the entity changes from one frame to the next; one that comes back
    // later is announced again.
    if (c.entity != currentEntity_) {
        currentEntity_ = c.entity;
        progress_.report(SyncState::kReceivingTable, c.entity);
    }
    applier_->apply(c);
    progress_.report(SyncState::kReceivingData, c.entity);
}

void GroupExchange::onEnd(const wire::SyncEnd& e) {
    if (e.token != header_.token) synctables::malformed("the end frame names another download");
    ended_ = true;
}

void GroupExchange::commit(SystemTime now) {
    // The transaction is asked for as well as the end mark: an end frame that came without a
    // header must not pass.
    if (!ended_ || !tx_) synctables::malformed("the download ended early");
    applier_->finish();
    imported_ = applier_->importedClasses();
    rows_ = applier_->upserts() + applier_->deletes();
    step_(SyncStep::RowsApplied);
    progress_.report(SyncState::kCommittingDownload);
    SyncStateStore state(*db_);
    // The token shares the transaction with the rows it acknowledges. Stored apart, it could tell
    // the server of rows the device does not hold.
    state.put(SyncStateStore::kAck, header_.token);
    for (const auto& g : groups_) state.setLastSynchronization(g, now);
    if (unit_) UnfinishedFills::clear(db_->writer());
    applier_.reset();
    tx_->commit();
    tx_.reset();
    // Cleared after the commit went through: if the commit throws, the count still tells abandon
    // that earlier pieces have to be undone.
    pieces_ = 0;
    if (unit_) unit_->finish();
    unit_.reset();
    cache_.reset();
    if (rows_ >= kGiveBackFromRows) HeapRetention::giveBackFreed();
}

void GroupExchange::abandon() {
    // The applier goes before the transaction its writes belong to, and both go before the
    // committed pieces are emptied through the same writer.
    applier_.reset();
    tx_.reset();
    if (pieces_ > 0) {
        // Set to zero before the attempt, so the destructor's call does not repeat an undo that
        // failed. The exception is kept in for the same reason: it must not leave a destructor.
        pieces_ = 0;
        try {
            std::lock_guard lock(db_->dblock());
            UnfinishedFills::undo(db_->writer());
        } catch (const std::exception& e) {
            // Undone when the database is next opened.
            MLOG_ERROR("the rows of a download that did not end stay until the database is opened again: %@", e.what());
        }
    }
    unit_.reset();
    cache_.reset();
}

void GroupExchange::commitPiece() {
    ++pieces_;  // a commit that fails may leave what an earlier one noted
    db_->commitPiece();
    step_(SyncStep::PieceCommitted);
}

void GroupExchange::applyKeyRanges(const std::vector<wire::KeyRange>& ranges) {
    using synctables::malformed;
    if (ranges.empty()) return;
    const EntityMetaData* km = synctables::serverKeyClass(db_->package());
    if (!km) malformed("key ranges for a package without a key generator");
    const KeyRangeTable t = KeyRangeTable::from(*km);
    for (const auto& r : ranges) {
        // Ranges are accepted for the batches this exchange asked for; another one would overwrite
        // keys the device may still be using.
        if (!keyBatches_.count(r.batchId)) malformed("a key range that was not asked for");
        // The next id may stand one past the last, which is a range used up: for 1001 to 2000,
        // next ids from 1001 to 2001 pass and 2002 is refused. The range must also end below the
        // region that downloaded rows take their keys from.
        if (r.remoteId.empty() || r.remoteId.size() > 300 || r.remoteId == "." || r.firstId <= 0 || r.lastId < r.firstId ||
            r.nextId < r.firstId || r.nextId > r.lastId + 1 || r.lastId >= DownloadApplier::kDownloadKeyBase)
            malformed("a key range of the wrong form");
        ServerKeyGenerator::fill(db_->writer(), t, {r.remoteId, r.batchId, r.firstId, r.lastId, r.nextId});
    }
}

void GroupExchange::applyReplays(const std::vector<wire::ReplayRecord>& records) {
    using synctables::column;
    if (records.empty()) return;
    const EntityMetaData* rm = db_->package().entity("OperationReplay");
    if (!rm) synctables::malformed("replay outcomes for a package without a replay queue");
    // The test for completed = 0 keeps a record that already has its outcome from being changed by
    // a second one.
    const std::string update = "UPDATE " + sqlrules::quote(rm->table()) + " SET " + column(*rm, "completed") + " = 1, " +
                               column(*rm, "replayLog") + " = ?, " + column(*rm, "exception") + " = ?, " +
                               column(*rm, "parameters") + " = ? WHERE " + column(*rm, "requestId") + " = ? AND " +
                               column(*rm, "completed") + " = 0";
    for (const auto& r : records) {
        if (!uploaded_.count(r.requestId)) {
            MLOG_WARN("the server returned a replay outcome that was not asked for (%@): ignored", r.requestId);
            continue;
        }
        if (!r.completed) continue;  // still on its way: it goes again next time
        auto entity = r.parameters.find("entity");
        // A record whose component is the package itself stands for a batch and need not name an
        // object; the others must.
        const bool batch = r.component == db_->package().identity().metadataName;
        if (!batch && (entity == r.parameters.end() || !entity->is_object()))
            synctables::malformed("a replay outcome without the object it is about");
        // The object leads: the outcome is read from the first member.
        Json parameters = Json::object();
        if (entity != r.parameters.end()) parameters["entity"] = Json::parse(entity->dump());
        // The entity was put in before this loop and is skipped here, which keeps it the first
        // member.
        for (const auto& [k, v] : r.parameters.items())
            if (k != "entity") parameters[k] = Json::parse(v.dump());
        auto s = db_->writer().prepare(update);
        // An empty log is stored as NULL, as is a missing exception below.
        if (r.replayLog.empty())
            s.bindNull(1);
        else
            s.bindText(1, r.replayLog);
        if (r.exception)
            s.bindText(2, r.exception->toJson().dump());
        else
            s.bindNull(2);
        s.bindText(3, parameters.dump());
        s.bindInt64(4, r.requestId);
        s.run();
        for (const auto& l : r.logRecords) storeLogRecord(l);
    }
}

void GroupExchange::storeLogRecord(const wire::LogRecord& l) {
    using FILE_LOCAL::kBackEndLogBase;
    const EntityMetaData* lm = db_->package().entity("LogRecordImpl");
    if (!lm) return;
    // With ids from 1 to 2^61 - 1 the sum below stays between 2^61 + 1 and 2^62 - 1, so it neither
    // overflows nor falls among the device's own ids. Message 7 gets the key 2^61 + 7.
    if (l.messageId <= 0 || l.messageId >= kBackEndLogBase) synctables::malformed("a log record of the wrong form");
    auto record = Finder::factoryFor(db_, lm->name())();
    // Attributes the package's log class lacks are passed over, so a class with fewer of them
    // still takes the record.
    auto set = [&](const char* name, const Json& v) {
        if (const AttributeMetaData* a = lm->attribute(name)) record->setAttributeJson(a->id(), v);
    };
    auto text = [&](const char* name, const std::string& v) {
        if (const AttributeMetaData* a = lm->attribute(name))
            record->setAttributeJson(a->id(), FILE_LOCAL::truncateText(v, a->maxLength()));
    };
    set("messageId", kBackEndLogBase + l.messageId);
    set("level", l.level);
    set("code", l.code);
    text("eisCode", l.eisCode);
    text("message", l.message);
    text("component", l.component);
    text("entityKey", l.entityKey);
    text("operation", l.operation);
    text("requestId", l.requestId);
    // A timestamp in another form is left unset and does not fail the download.
    if (wire::isDateTimeText(l.timestamp)) set("timestamp", l.timestamp);
    DeliveredRows rows(db_, *lm);
    rows.upsert(*record);
    rows.commit();
}

}  // namespace mobile::sync
