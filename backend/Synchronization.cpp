/*
 * Opens the data store and the device stores, then serves layouts, settings, operation handlers,
 * rows, memberships and subscriptions from them. Once the constructor has made the group writer, a
 * change usually goes through write(), which runs a unit on that writer and comes back with its
 * outcome, while plain reads lease a connection from the reader pool. What is kept for a device
 * lies in two places: the data store is changed and committed first, then the device's own store,
 * and the account entry goes last when the device itself is dropped. The layout mutex guards the
 * registry, and the handler mutex guards both the handlers and the scripted failures.
 */
#include "backend/Synchronization.h"

#include "backend/DataSchema.h"
#include "backend/DeviceRecords.h"
#include "backend/DownloadStream.h"
#include "backend/Ids.h"
#include "backend/Membership.h"
#include "backend/ServerTime.h"
#include "backend/SyncStages.h"
#include "backend/TableStore.h"
#include "backend/WriteScope.h"
#include "mobile/log/Logger.h"

#include <algorithm>
#include <cctype>

namespace backend {

using nlohmann::json;
namespace wire = mobile::wire;

namespace {

template <typename Refs>
std::vector<std::string> idsOf(const Refs& refs) {
    std::vector<std::string> out;
    for (const auto& r : refs) out.push_back(r.id);
    return out;
}

}  // namespace

// Compares without regard to case, so the "initialSync" that subscribe() hands out matches
// "initialsync" here.
bool Synchronization::isPlatformGroup(const std::string& group) {
    std::string g = group;
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 127 can be.
    std::transform(g.begin(), g.end(), g.begin(), [](unsigned char c) { return std::tolower(c); });
    return g == "system" || g == "initialsync" || g == "unsubscribe";
}

// The order of the steps matters: accounts_ and devices_ are set only by the two callbacks given
// to migrate, and the clean-up below uses both. The address of what openAccounts returns is kept,
// so that store must outlive this object.
Synchronization::Synchronization(const BackendConfig& config, const std::function<AccountStore&(Database* earlier)>& openAccounts)
    : config_(config) {
    std::filesystem::create_directories(config_.dataDir);
    storeFile_ = config_.dataDir / "backend.sqlite";
    // What the devices send and are sent, their key ranges among it: owner only.
    makeOwnerOnly(storeFile_);
    // Opened after the permissions are set, since SQLite gives the journal files it creates beside
    // a database the permissions of the database file.
    db_ = std::make_unique<Database>(storeFile_);
    readers_ = ReaderPool::create(storeFile_, 32);
    checkpointer_ = std::make_unique<Checkpointer>(storeFile_);
    checkpointer_->watch(*db_);
    DataSchema::migrate(
        *db_, [&](Database* earlier) { accounts_ = &openAccounts(earlier); },
        [&](Database* earlier) { openDeviceStores(earlier != nullptr); });
    // Row versions go on from the stored counter, so that they do not start over after a restart.
    // What is stored is committed already, hence the published version starts equal: a stored 500
    // gives 500 for both.
    auto c = db_->prepare("SELECT value FROM counters WHERE name = 'rowver'");
    if (c.step()) rowVersion_ = c.integer(0);
    publishedVersion_ = rowVersion_;

    // Downloads staged but never acknowledged by a device that went away, old acknowledged replay outcomes and
    // sessions. An outcome the device never acknowledged stays however old: the device sends its change again when it
    // comes back, and would otherwise be told it is older than the last one applied.
    // (What one device keeps is bounded by count: past the bound its new changes wait, "not completed".)
    const auto now = epochNow();
    accounts_->removeExpiredSessions(now);
    for (const auto& store : devices_->all())
        store->write([&](Database& db) { device_records::dropDownloadsBefore(db, now - 7 * 86400); });
    // Runs straight on db_ because writer_ is made only at the end of this constructor, so write()
    // cannot be used yet. Tokens, replay outcomes and never-synchronized devices go in one
    // transaction.
    Transaction tx(*db_);
    auto oldTokenRows = db_->prepare("DELETE FROM sync_tokens WHERE created_at < ?");
    oldTokenRows.bind(1, now - 7 * 86400).run();
    auto oldReplays = db_->prepare("DELETE FROM replay_done WHERE done_at < ? AND acked = 1");
    oldReplays.bind(1, now - 30 * 86400).run();
    // The returned references carry each device's number out of the transaction. The device stores
    // need it after the commit, when its row in device_numbers is gone.
    const auto gone = pruneUnsynced(*db_, unsyncedDeviceCandidates());
    tx.commit();
    forgetDeviceState(gone);
    accounts_->removeDevices(idsOf(gone));

    // Layouts registered in an earlier run come back with their tables.
    auto stored = db_->prepare("SELECT tid, definition FROM layouts ORDER BY tid");
    // Each layout is made again with its stored tid, not a new one, so that whatever refers to a
    // table by tid still finds the same table.
    while (stored.step()) {
        auto layout = TableLayout::fromJson(json::parse(stored.text(1)));
        registry_.put(registry_.make(layout, stored.integer(0)));
    }
    // Made last: a unit may call publish() and use the registry and the version counters, so these
    // must be ready first. It shares db_ and writeMutex_ with registerLayout(), which works on the
    // same connection outside the writer.
    writer_ = std::make_unique<GroupWriter>(
        *db_, writeMutex_, [this] { publish(); }, config_.unitsPerCommit, config_.marksPerHold);
}

// Runs inside migrate, through its second callback. The configured number counts only while none
// is stored: with 4 stored and 8 configured, 4 stores are opened; with none stored and 0
// configured, 1 is opened and recorded.
void Synchronization::openDeviceStores(bool takeOverEarlier) {
    // How many there are is the data store's from its first start on: a device's state is never looked for elsewhere.
    auto count = db_->prepare("SELECT value FROM counters WHERE name = 'device_stores'");
    std::int64_t n = count.step() ? count.integer(0) : 0;
    // Ends the read of counters before the same table is written below.
    count.reset();
    if (n < 1) {
        n = static_cast<std::int64_t>(std::max<std::size_t>(config_.deviceStores, 1));
        db_->prepare("INSERT OR REPLACE INTO counters (name, value) VALUES ('device_stores', ?)").bind(1, n).run();
    }
    devices_ = std::make_unique<DeviceStores>(config_.dataDir, static_cast<std::size_t>(n), config_.marksPerHold,
                                              config_.unitsPerCommit);
    if (takeOverEarlier) devices_->takeOver(storeFile_);
}

// Runs work as one unit on the writer and waits for it, so work may capture the caller's locals by
// reference. Work must call scope.commit() itself: committed() is what the writer gets as the
// unit's outcome, and a work that returns without the call reports false.
void Synchronization::write(const std::function<void(WriteScope&)>& work) {
    // Fetched here and not in the unit, because current() is per thread and the unit runs on the
    // writer's thread.
    SyncStages* stages = SyncStages::current();
    if (stages) stages->stamp(SyncStage::Reads);
    // Read on the writer thread, seen here once the unit's future is answered.
    SyncStages::Clock::time_point started, worked;
    writer_->run([&](Database&) {
        if (stages) started = SyncStages::Clock::now();
        WriteScope scope(*this);
        work(scope);
        if (stages) worked = SyncStages::Clock::now();
        return scope.committed();
    });
    if (!stages) return;
    // Each stamp books the time since the one before it, so these must follow the order of time.
    // With Reads stamped at 10 ms, started at 14, worked at 17 and now at 22, the queue gets 4 ms,
    // the work 3 and the commit 5.
    stages->stamp(SyncStage::WriterQueue, started);
    stages->stamp(SyncStage::WriterWork, worked);
    stages->stamp(SyncStage::Commit);
}

// Like write(), but the outcome goes to answer instead of back to the caller, and no stages are
// stamped. The unit may run after the caller's frame has gone, so work is moved into it, and
// whatever work captures by reference must live until the unit is done.
void Synchronization::post(std::function<void(WriteScope&)> work, GroupWriter::Answer answer, std::size_t weight) {
    writer_->post(
        [this, work = std::move(work)](Database&) {
            WriteScope scope(*this);
            work(scope);
            return scope.committed();
        },
        std::move(answer), weight);
}

// The group writer's callback. The version is stored before anyone is woken, so a woken thread
// reads the new one.
void Synchronization::publish() {
    publishedVersion_.store(rowVersion_);
    // Clears the flag as it reads it, so several changes signalled since the last call wake the
    // waiters once, and a call with nothing signalled wakes nobody.
    if (!std::exchange(signalled_, false)) return;
    // Without the lock, a waiter that has just checked its condition but does not wait yet could
    // miss the notification.
    std::lock_guard lock(changeMutex_);
    changeCv_.notify_all();
}

Synchronization::~Synchronization() { wakePollers(); }

// Goes by registration time alone. Whether a candidate has synchronized since is for the callers
// to find out from first_syncs.
std::vector<std::string> Synchronization::unsyncedDeviceCandidates() const {
    return accounts_->devicesRegisteredBefore(formatServerTime(serverNow() - config_.unsyncedDeviceLifetime));
}

// Checks first_syncs itself even when the caller has filtered already: a device may finish its
// first synchronization between that read and this unit, and must then be kept. The caller owns
// the transaction, and after its commit passes the result to forgetDeviceState().
std::vector<Synchronization::DeviceRef> Synchronization::pruneUnsynced(Database& db, const std::vector<std::string>& devices) {
    std::vector<std::string> gone;
    {
        auto synced = db.prepare("SELECT 1 FROM first_syncs WHERE device_id = ?");
        for (const auto& device : devices) {
            // SQLite refuses to bind to a statement that has been stepped and not reset, so each
            // round resets first.
            synced.reset();
            synced.bind(1, device);
            if (!synced.step()) gone.push_back(device);
        }
    }
    auto refs = forgetDevices(db, gone);
    if (!gone.empty()) MLOG_INFO("%d devices never synchronized pruned", static_cast<int>(gone.size()));
    return refs;
}

// Deletes the devices' rows in the data store only, within the caller's transaction.
std::vector<Synchronization::DeviceRef> Synchronization::forgetDevices(Database& db, const std::vector<std::string>& devices) {
    std::vector<DeviceRef> refs;
    for (const auto& device : devices) {
        // Read before the loop below deletes this row. A device without a number gets 0.
        auto number = db.prepare("SELECT num FROM device_numbers WHERE device_id = ?");
        number.bind(1, device);
        refs.push_back({device, number.step() ? number.integer(0) : 0});
        number.reset();
        // Each statement uses ?1 throughout, so one bind fills every place. The counters are
        // matched by comparing a prefix, not with LIKE, where an underscore or percent sign in an
        // id would act as a wildcard. The closing slash keeps ids apart: for "a1" the row
        // "replayed/a1/x" goes and "replayed/a12/x" stays.
        for (Sql sql : std::initializer_list<Sql>{
                 "DELETE FROM sync_tokens WHERE device_id = ?1", "DELETE FROM device_numbers WHERE device_id = ?1",
                 "DELETE FROM subscriptions WHERE device_id = ?1", "DELETE FROM pull_queries WHERE device_id = ?1",
                 "DELETE FROM sis WHERE device_id = ?1", "DELETE FROM replay_done WHERE device_id = ?1",
                 "DELETE FROM device_logs WHERE device_id = ?1", "DELETE FROM acked_packages WHERE device_id = ?1",
                 "DELETE FROM first_syncs WHERE device_id = ?1", "DELETE FROM device_messages WHERE device_id = ?1",
                 "DELETE FROM counters WHERE substr(name, 1, length('replayed/' || ?1 || '/')) = 'replayed/' || ?1 || '/'"}) {
            auto stmt = db.prepare(sql);
            stmt.bind(1, device).run();
        }
    }
    return refs;
}

// Call it after the data store's commit: if the state went first and that commit then failed, the
// device would still be known there but without its state. Each device is a write of its own, in
// the store its id leads to.
void Synchronization::forgetDeviceState(const std::vector<DeviceRef>& devices) {
    for (const auto& d : devices)
        deviceStore(d.id).write([&](Database& db) { device_records::forgetDevice(db, d.id, d.number); });
}

void Synchronization::pruneOldestDevicesOf(const std::string& user) {
    auto devices = accounts_->devicesOf(user);
    // A bound below 1 turns pruning off. With a bound of 5, 4 devices return here; 5 leave 5 - 5 +
    // 1 = 1 to prune and 7 leave 3, so 4 remain and the new one makes 5. The resize keeps the
    // front of the list, so devicesOf() must give those left longest first.
    if (config_.maxDevicesPerUser < 1 || devices.size() < static_cast<std::size_t>(config_.maxDevicesPerUser)) return;
    // Room for the one registering: those left longest go, with everything kept for them.
    devices.resize(devices.size() - static_cast<std::size_t>(config_.maxDevicesPerUser) + 1);
    std::vector<DeviceRef> gone;
    write([&](WriteScope& scope) {
        gone = forgetDevices(scope.db(), devices);
        scope.commit();
    });
    forgetDeviceState(gone);
    accounts_->removeDevices(devices);
    MLOG_INFO("%d devices of %@ left longest pruned for a new one", static_cast<int>(devices.size()),
              mobile::escapeControls(user));
}

// Returns how many were really removed, which can be fewer than the candidates, since
// pruneUnsynced() looks again inside the unit.
int Synchronization::pruneUnsyncedDevices() {
    auto candidates = unsyncedDeviceCandidates();
    {
        // Most registrations find nothing due, and take no writer for it.
        auto r = openReader();
        auto synced = r->prepare("SELECT 1 FROM first_syncs WHERE device_id = ?");
        std::erase_if(candidates, [&](const std::string& device) {
            synced.reset();
            synced.bind(1, device);
            return synced.step();
        });
    }
    if (candidates.empty()) return 0;
    std::vector<DeviceRef> gone;
    write([&](WriteScope& scope) {
        gone = pruneUnsynced(scope.db(), candidates);
        scope.commit();
    });
    forgetDeviceState(gone);
    // Their data first: a crash before this finds them again at the next start.
    accounts_->removeDevices(idsOf(gone));
    return static_cast<int>(gone.size());
}

ReaderPool::Lease Synchronization::openReader() const { return readers_->acquire(); }

// --- set-up ---

void Synchronization::registerLayout(const TableLayout& layout) {
    // Taken because db_ is used here without going through the writer. The write mutex comes first
    // and the layout mutex second; code that needs both must keep this order, or two threads can
    // block each other.
    std::lock_guard writeLock(writeMutex_);
    std::unique_lock layoutLock(layoutMutex_);
    Transaction tx(*db_);
    // An entity registered before keeps its tid and only its definition is replaced.
    std::int64_t tid = 0;
    auto find = db_->prepare("SELECT tid FROM layouts WHERE package = ? AND entity = ?");
    find.bind(1, layout.package).bind(2, layout.entity);
    if (find.step()) {
        tid = find.integer(0);
    } else {
        // One above the highest in use: 1, 2 and 5 give 6, and an empty table gives 1. The write
        // mutex keeps two registrations from picking the same number.
        auto next = db_->prepare("SELECT COALESCE(MAX(tid), 0) + 1 FROM layouts");
        next.step();
        tid = next.integer(0);
    }
    TablePtr table = registry_.make(layout, tid);  // validates
    auto put = db_->prepare(
        "INSERT INTO layouts (tid, package, entity, definition) VALUES (?, ?, ?, ?) "
        "ON CONFLICT(tid) DO UPDATE SET definition = excluded.definition");
    put.bind(1, tid).bind(2, layout.package).bind(3, layout.entity).bind(4, layout.toJson().dump()).run();
    TableStore::createTable(*db_, *table);
    tx.commit();
    // Only after the commit, so a failure on the way leaves the registry without a table that the
    // store does not have.
    registry_.put(table);
}

// Changes the registry only. The constructor brings back layouts but declares no groups, so a
// group must be declared again in each run.
void Synchronization::declareGroup(const std::string& package, const std::string& group) {
    std::unique_lock lock(layoutMutex_);
    registry_.declareGroup(package, group);
}

// Returns copies, so the caller needs no lock to use them.
std::vector<TableLayout> Synchronization::layouts() const {
    std::shared_lock lock(layoutMutex_);
    std::vector<TableLayout> out;
    for (const auto& p : registry_.packages())
        for (const auto& t : registry_.tablesOf(p)) out.push_back(t->layout);
    return out;
}

TablePtr Synchronization::table(const std::string& package, const std::string& entity) const {
    std::shared_lock lock(layoutMutex_);
    return registry_.find(package, entity);
}

// A configured package is known even before it has a layout. Names are compared exactly here,
// unlike in the handler keys, which ignore case.
bool Synchronization::knownPackage(const std::string& package) const {
    if (std::find(config_.packages.begin(), config_.packages.end(), package) != config_.packages.end()) return true;
    std::shared_lock lock(layoutMutex_);
    auto ps = registry_.packages();
    return std::find(ps.begin(), ps.end(), package) != ps.end();
}

void Synchronization::setSetting(const std::string& name, const std::string& value) {
    write([&](WriteScope& scope) {
        auto stmt = scope.db().prepare(
            "INSERT INTO settings (name, value) VALUES (?, ?) ON CONFLICT(name) DO UPDATE SET value = excluded.value");
        stmt.bind(1, name).bind(2, value).run();
        scope.commit();
    });
}

// No value means that the setting was not stored; a setting stored as empty text comes back as an
// empty string.
std::optional<std::string> Synchronization::setting(const std::string& name) const {
    auto r = openReader();
    auto stmt = r->prepare("SELECT value FROM settings WHERE name = ?");
    stmt.bind(1, name);
    if (!stmt.step()) return std::nullopt;
    return stmt.text(0);
}

wire::Settings Synchronization::settings() const {
    auto r = openReader();
    auto stmt = r->prepare("SELECT name, value FROM settings ORDER BY name");
    wire::Settings s;
    while (stmt.step()) s.values.emplace(stmt.text(0), stmt.text(1));
    return s;
}

// Registers for all packages and entities, under a key that findHandler() tries second.
// Registering the same operation again replaces the handler.
void Synchronization::registerOperation(const std::string& operation, OperationHandler handler) {
    std::lock_guard lock(handlerMutex_);
    handlers_["*/*/" + operation] = std::make_shared<const OperationHandler>(std::move(handler));
}

// Package and entity are upper-cased for the key, but the operation keeps its case, so "Close" and
// "close" are two operations.
void Synchronization::registerOperation(const std::string& package, const std::string& entity, const std::string& operation,
                                        OperationHandler handler) {
    std::lock_guard lock(handlerMutex_);
    handlers_[upperCased(package) + "/" + upperCased(entity) + "/" + operation] =
        std::make_shared<const OperationHandler>(std::move(handler));
}

std::shared_ptr<const OperationHandler> Synchronization::findHandler(const std::string& package, const std::string& entity,
                                                                     const std::string& operation) const {
    std::lock_guard lock(handlerMutex_);
    auto it = handlers_.find(upperCased(package) + "/" + upperCased(entity) + "/" + operation);
    if (it == handlers_.end()) it = handlers_.find("*/*/" + operation);
    return it == handlers_.end() ? nullptr : it->second;
}

std::vector<std::string> Synchronization::handlerNames() const {
    std::lock_guard lock(handlerMutex_);
    std::vector<std::string> out;
    for (const auto& [name, handler] : handlers_) out.push_back(name);
    return out;
}

void Synchronization::scriptFailure(const ScriptedFailure& failure) {
    std::lock_guard lock(handlerMutex_);
    failures_.push_back(failure);
}

void Synchronization::clearScriptedFailures() {
    std::lock_guard lock(handlerMutex_);
    failures_.clear();
}

// --- the back end's data ---

void Synchronization::upsertRows(const std::string& package, const std::string& entity, const std::vector<json>& rows) {
    // All rows go in one unit with the commit after the last, so one bad row throws before it and
    // none of them is committed.
    write([&](WriteScope& scope) {
        TablePtr t = scope.table(package, entity);
        if (!t) throw ApiError(404, "unknown entity " + package + "." + entity);
        for (const auto& row : rows) {
            std::string error;
            // Checked twice. This first pass accepts a row with fields left out, as long as its
            // key can be built; the given fields are then laid over the stored row, and the second
            // pass demands a complete one. A stored {id 1, name A, qty 2} with {id 1, qty 5}
            // becomes {id 1, name A, qty 5}.
            auto checked = TableStore::normalizeRow(*t, row, true, error);
            if (!checked) throw ApiError(400, entity + ": " + error);
            json full = TableStore::find(scope.db(), *t, TableStore::keyText(*t, *checked)).value_or(json::object());
            for (const auto& [k, v] : checked->items()) full[k] = v;
            std::string missing;
            auto complete = TableStore::normalizeRow(*t, full, false, missing);
            if (!complete) throw ApiError(400, entity + ": " + missing);
            scope.writeRow(*t, *complete);
        }
        scope.commit();
    });
}

void Synchronization::deleteRows(const std::string& package, const std::string& entity, const std::vector<json>& keys) {
    // One unit for all keys, as in upsertRows(): an invalid key throws before the commit. Whether
    // a row exists is not checked here.
    write([&](WriteScope& scope) {
        TablePtr t = scope.table(package, entity);
        if (!t) throw ApiError(404, "unknown entity " + package + "." + entity);
        for (const auto& key : keys) {
            std::string error;
            auto checked = TableStore::normalizeRow(*t, key, true, error);
            if (!checked) throw ApiError(400, entity + ": " + error);
            scope.eraseRow(*t, TableStore::keyText(*t, *checked));
        }
        scope.commit();
    });
}

// Does not throw for an unknown entity or an invalid key, as the writing methods do. Both give no
// value, so the caller cannot tell them from a row that is absent.
std::optional<json> Synchronization::findRow(const std::string& package, const std::string& entity, const json& key) const {
    TablePtr t = table(package, entity);
    if (!t) return std::nullopt;
    std::string error;
    auto checked = TableStore::normalizeRow(*t, key, true, error);
    if (!checked) return std::nullopt;
    auto r = openReader();
    return TableStore::find(*r, *t, TableStore::keyText(*t, *checked));
}

std::vector<json> Synchronization::rows(const std::string& package, const std::string& entity) const {
    TablePtr t = table(package, entity);
    std::vector<json> out;
    if (!t) return out;
    auto r = openReader();
    // The statement is put together as text because SQL takes no placeholder for a table name; the
    // name is quoted instead. The select list comes first, so readRow starts at column 0.
    auto stmt = r->prepareText("SELECT " + TableStore::selectList(*t, "t") + " FROM " + quoteIdentifier(t->storeTable) +
                               " t ORDER BY t.\"_key\"");
    while (stmt.step()) out.push_back(TableStore::readRow(stmt, *t, 0));
    return out;
}

void Synchronization::addMembership(const std::string& user, const std::string& package, const std::string& entity,
                                    const json& key, const std::string& tag) {
    write([&](WriteScope& scope) {
        TablePtr t = scope.table(package, entity);
        if (!t) throw ApiError(404, "unknown entity " + package + "." + entity);
        std::string error;
        auto checked = TableStore::normalizeRow(*t, key, true, error);
        if (!checked) throw ApiError(400, entity + ": " + error);
        // The user is upper-cased here and in removeMembership(), so a member added as "bob" can
        // be removed as "BOB". The key must go through normalizeRow and keyText in both for the
        // same reason.
        scope.addMember(upperCased(user), *t, TableStore::keyText(*t, *checked), tag);
        scope.commit();
    });
}

void Synchronization::removeMembership(const std::string& user, const std::string& package, const std::string& entity,
                                       const json& key) {
    write([&](WriteScope& scope) {
        TablePtr t = scope.table(package, entity);
        if (!t) throw ApiError(404, "unknown entity " + package + "." + entity);
        std::string error;
        auto checked = TableStore::normalizeRow(*t, key, true, error);
        if (!checked) throw ApiError(400, entity + ": " + error);
        scope.removeMember(upperCased(user), *t, TableStore::keyText(*t, *checked));
        scope.commit();
    });
}

// One stored record that is not valid JSON makes the parse throw and fails the whole call.
std::vector<wire::LogRecord> Synchronization::deviceLogs(const std::string& deviceId) const {
    auto r = openReader();
    auto stmt = r->prepare("SELECT record FROM device_logs WHERE device_id = ? ORDER BY id");
    stmt.bind(1, deviceId);
    std::vector<wire::LogRecord> out;
    while (stmt.step()) out.push_back(wire::LogRecord::fromJson(json::parse(stmt.text(0))));
    return out;
}

// Takes the connection as an argument so that subscribe() can ask on a reader and again inside its
// unit. An empty string means not subscribed.
std::string Synchronization::remoteId(Database& db, const std::string& deviceId, const std::string& package) const {
    auto stmt = db.prepare("SELECT remote_id FROM subscriptions WHERE device_id = ? AND package = ?");
    stmt.bind(1, deviceId).bind(2, package);
    if (!stmt.step()) return {};
    return stmt.text(0);
}

// Subscribing again gives the same remote id, so a device may repeat it freely.
wire::SubscribeResponse Synchronization::subscribe(const Caller& caller, const std::string& package) {
    if (!knownPackage(package)) throw ApiError(404, "unknown package " + package);
    wire::SubscribeResponse response;
    response.package = package;
    {
        // A device subscribed already (its every connect) takes no writer.
        auto r = openReader();
        response.remoteId = remoteId(*r, caller.deviceId, package);
    }
    if (!response.remoteId.empty()) {
        std::shared_lock lock(layoutMutex_);
        response.groups = registry_.groups(package);
    } else {
        write([&](WriteScope& scope) {
            // Asked again on the writer: two requests of one device can both find nothing on their
            // readers, and the second unit must then take the id that the first one stored instead
            // of inserting another.
            response.remoteId = remoteId(scope.db(), caller.deviceId, package);
            if (response.remoteId.empty()) {
                response.remoteId = randomHex(8);
                auto stmt = scope.db().prepare("INSERT INTO subscriptions (device_id, package, remote_id) VALUES (?, ?, ?)");
                stmt.bind(1, caller.deviceId).bind(2, package).bind(3, response.remoteId).run();
            }
            response.groups = scope.registry().groups(package);
            scope.commit();
        });
    }
    for (const char* g : {"unsubscribe", "system", "initialSync"}) response.groups.push_back(g);
    return response;
}

// Filled in the unit and used after it for the device's own store. An unknown package is no error:
// it has no tables, and the deletes find nothing.
void Synchronization::unsubscribe(const Caller& caller, const std::string& package) {
    std::int64_t number = 0;
    std::vector<std::int64_t> tids;
    write([&](WriteScope& scope) {
        auto& db = scope.db();
        discardTokens(db, caller.deviceId, package);
        auto numbered = db.prepare("SELECT num FROM device_numbers WHERE device_id = ?");
        numbered.bind(1, caller.deviceId);
        // The number is only read: unlike forgetDevices(), this leaves its row in place, since the
        // device stays registered and may have other packages.
        number = numbered.step() ? numbered.integer(0) : 0;
        numbered.reset();
        for (const auto& t : scope.registry().tablesOf(package)) tids.push_back(t->tid);
        for (Sql sql : std::initializer_list<Sql>{"DELETE FROM subscriptions WHERE device_id = ? AND package = ?",
                                                  "DELETE FROM pull_queries WHERE device_id = ? AND package = ?",
                                                  "DELETE FROM sis WHERE device_id = ? AND package = ?"}) {
            auto stmt = db.prepare(sql);
            stmt.bind(1, caller.deviceId).bind(2, package).run();
        }
        scope.commit();
    });
    // A separate store with a write of its own, so it is not atomic with the unit above and runs
    // only after that one is done.
    deviceStore(caller.deviceId).write([&](Database& db) {
        device_records::discardDownloads(db, caller.deviceId, package);
        device_records::forgetTables(db, caller.deviceId, number, tids);
    });
}

}  // namespace backend
