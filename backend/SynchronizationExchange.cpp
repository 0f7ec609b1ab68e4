#include "backend/Synchronization.h"

#include "backend/DeviceRecords.h"
#include "backend/DownloadStream.h"
#include "backend/Membership.h"
#include "backend/ReplayEngine.h"
#include "backend/ServerTime.h"
#include "backend/SyncStages.h"
#include "backend/TableStore.h"
#include "backend/WriteScope.h"
#include "mobile/log/Logger.h"

#include <sodium.h>

#include <algorithm>
#include <cctype>

namespace backend {

using nlohmann::json;
namespace wire = mobile::wire;

namespace {
namespace FILE_LOCAL {

std::string upperText(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

std::string lowerText(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string newToken() {
    unsigned char buf[16];
    randombytes_buf(buf, sizeof buf);
    char hex[sizeof buf * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, buf, sizeof buf);
    return hex;
}

std::int64_t epochSeconds() { return std::chrono::duration_cast<std::chrono::seconds>(serverNow().time_since_epoch()).count(); }

// The number the device's rows name it by, given on its first download.
std::int64_t deviceNumber(Database& db, const std::string& deviceId) {
    auto give = db.prepare("INSERT OR IGNORE INTO device_numbers (device_id) VALUES (?)");
    give.bind(1, deviceId).run();
    auto find = db.prepare("SELECT num FROM device_numbers WHERE device_id = ?");
    find.bind(1, deviceId);
    if (!find.step()) throw std::runtime_error("the device has no number");
    return find.integer(0);
}

// The filter values this device chose, per table, as columns.
Viewer viewerFor(Database& db, const LayoutRegistry& registry, const Caller& caller, const std::string& package) {
    Viewer viewer;
    viewer.user = caller.user;
    auto stmt = db.prepare("SELECT entity, params FROM pull_queries WHERE device_id = ? AND package = ?");
    stmt.bind(1, caller.deviceId).bind(2, package);
    while (stmt.step()) {
        TablePtr t = registry.find(package, stmt.text(0));
        if (!t) continue;
        json params = json::parse(stmt.text(1), nullptr, false);
        if (!params.is_object()) continue;
        for (const auto& f : t->layout.filters) {
            auto it = params.find(f.parameter);
            if (it != params.end() && it->is_string() && !it->get<std::string>().empty())
                viewer.filters[t->tid][f.column] = it->get<std::string>();
        }
    }
    return viewer;
}

// The personalization keys a device sends: never the password, never another user.
void checkPersonalization(const Caller& caller, const wire::SyncRequest& request) {
    for (const auto& [name, value] : request.personalization) {
        const std::string key = lowerText(name);
        if (key == "password")
            throw ApiError(400,
                           "the password does not belong in the personalization keys; it is sent only "
                           "to log in");
        if ((key == "pk_userid" || key == "username") && !value.empty() && upperText(value) != caller.user)
            throw ApiError(403, "personalization key " + name + " names another user");
    }
}

// The groups a request names, and what its platform groups ask for.
struct RequestedGroups {
    std::vector<std::string> named;  // named groups in request order, once each
    bool onlyInitial = true;
    bool wantsPullQueries = false;
};

RequestedGroups requestedGroups(const LayoutRegistry& registry, const std::string& package,
                                const std::vector<std::string>& groups) {
    RequestedGroups out;
    for (const auto& g : groups) {
        if (Synchronization::isPlatformGroup(g)) {
            if (lowerText(g) != "initialsync") out.onlyInitial = false;
            if (lowerText(g) == "unsubscribe") out.wantsPullQueries = true;
            continue;
        }
        out.onlyInitial = false;
        if (!registry.hasGroup(package, g)) throw ApiError(400, "unknown synchronization group \"" + g + "\"");
        if (std::find(out.named.begin(), out.named.end(), g) == out.named.end()) out.named.push_back(g);
    }
    return out;
}

void checkSyncParameters(const LayoutRegistry& registry, const Caller& caller, const wire::SyncRequest& request) {
    const std::string& package = request.package;
    for (const auto& pq : request.syncParameters) {
        TablePtr t = registry.find(mobile::escapeControls(package), mobile::escapeControls(pq.entity));
        if (!t) {
            // A device has parameters for every entity it synchronizes, and this server may serve fewer: those
            // of a well-formed name are ignored; anything else is no entity name at all.
            const bool name =
                !pq.entity.empty() && pq.entity.size() <= 100 &&
                std::all_of(pq.entity.begin(), pq.entity.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
            if (!name) throw ApiError(400, "synchronization parameters of an unknown entity");
            MLOG_DEBUG("synchronization parameters of %@.%@ ignored: the entity is not served", mobile::escapeControls(package),
                       mobile::escapeControls(pq.entity));
            continue;
        }
        for (const auto& [param, value] : pq.parameters) {
            const auto& l = t->layout;
            // The user-id parameter every synchronized entity of a device has: checked against the user, and
            // used where the layout filters by user.
            const bool userId =
                (l.userFilter && param == l.userFilter->parameter) || param == "SyncpUserid" || param == "pUserId";
            if (userId) {
                if (!value.empty() && upperText(value) != caller.user)
                    throw ApiError(403, pq.entity + "." + param +
                                            " names another user: a device downloads only "
                                            "its own user's rows");
                continue;
            }
            bool known =
                std::any_of(l.filters.begin(), l.filters.end(), [&](const FilterParameter& f) { return f.parameter == param; });
            if (!known) throw ApiError(400, "unknown synchronization parameter " + pq.entity + "." + param);
        }
    }
}

// What the device chose for its later synchronizations: its filter values and its server-initiated groups.
void recordDeviceChoices(Database& db, const LayoutRegistry& registry, const Caller& caller, const wire::SyncRequest& request) {
    const std::string& package = request.package;
    for (const auto& pq : request.syncParameters) {
        TablePtr t = registry.find(mobile::escapeControls(package), mobile::escapeControls(pq.entity));
        if (!t) continue;
        auto stmt = db.prepare(
            "INSERT INTO pull_queries (device_id, package, entity, params) VALUES (?, ?, ?, ?) "
            "ON CONFLICT(device_id, package, entity) DO UPDATE SET params = excluded.params");
        stmt.bind(1, caller.deviceId).bind(2, package).bind(3, t->layout.entity).bind(4, json(pq.parameters).dump()).run();
    }
    for (const auto& s : request.sisSubscriptions) {
        if (!Synchronization::isPlatformGroup(s.group) && !registry.hasGroup(package, s.group))
            throw ApiError(400, "server-initiated synchronization of an unknown group \"" + s.group + "\"");
        auto stmt = db.prepare(
            "INSERT INTO sis (device_id, package, grp, enable, interval, app_name, address) VALUES (?, ?, ?, ?, ?, ?, ?) "
            "ON CONFLICT(device_id, package, grp) DO UPDATE SET enable = excluded.enable, interval = excluded.interval, "
            "app_name = excluded.app_name, address = excluded.address");
        stmt.bind(1, caller.deviceId)
            .bind(2, package)
            .bind(3, s.group)
            .bind(4, s.enable ? 1 : 0)
            .bind(5, s.interval)
            .bind(6, s.appName.substr(0, 100))
            .bind(7, s.address.substr(0, 300))
            .run();
    }
}

// One fresh key range per key request, from the server's one counter.
std::vector<wire::KeyRange> keyRanges(Database& db, const std::string& remote, const wire::SyncRequest& request,
                                      std::int64_t batchSize) {
    std::vector<wire::KeyRange> out;
    for (const auto& k : request.keyRequests) {
        auto stmt = db.prepare("UPDATE counters SET value = value + ? WHERE name = 'keyid' RETURNING value");
        stmt.bind(1, batchSize);
        stmt.step();
        wire::KeyRange range;
        range.remoteId = remote;
        range.batchId = k.batchId;
        range.lastId = stmt.integer(0);
        range.firstId = range.lastId - batchSize + 1;
        range.nextId = range.firstId;
        out.push_back(range);
    }
    return out;
}

// A number for this synchronization's download, above every earlier one's: the replay outcomes it carries are
// acknowledged with it, and with any later one.
std::int64_t nextDelivery(Database& db) {
    auto stmt = db.prepare("UPDATE counters SET value = value + 1 WHERE name = 'delivery' RETURNING value");
    if (!stmt.step()) throw std::runtime_error("the store has no delivery counter");
    return stmt.integer(0);
}

// The download's token, and the delivery its outcomes are acknowledged with.
void recordToken(Database& db, const std::string& deviceId, const std::string& package, const std::string& token,
                 std::int64_t delivery) {
    auto stmt = db.prepare(
        "INSERT INTO sync_tokens (token, device_id, package, reset_tids, created_at, delivery) VALUES (?, ?, ?, '[]', ?, ?)");
    stmt.bind(1, token).bind(2, deviceId).bind(3, package).bind(4, epochSeconds()).bind(5, delivery).run();
}

// The application settings, and the device's filter values of the groups it asked for (of all, when unsubscribing).
void addSettingsAndPullQueries(Database& db, const LayoutRegistry& registry, const Caller& caller, const RequestedGroups& groups,
                               wire::SyncHeader& header) {
    {
        auto stmt = db.prepare("SELECT name, value FROM settings ORDER BY name");
        while (stmt.step()) header.settings.values.emplace(stmt.text(0), stmt.text(1));
    }
    auto stmt = db.prepare("SELECT entity, params FROM pull_queries WHERE device_id = ? AND package = ? ORDER BY entity");
    stmt.bind(1, caller.deviceId).bind(2, header.package);
    while (stmt.step()) {
        TablePtr t = registry.find(header.package, stmt.text(0));
        if (!t) continue;
        if (!groups.wantsPullQueries &&
            std::find(groups.named.begin(), groups.named.end(), t->layout.group) == groups.named.end())
            continue;
        wire::PullQuery pq;
        pq.entity = t->layout.entity;
        json params = json::parse(stmt.text(1), nullptr, false);
        if (params.is_object())
            for (const auto& [k, v] : params.items())
                if (v.is_string()) pq.parameters.emplace(k, v.get<std::string>());
        header.pullQueries.push_back(std::move(pq));
    }
}

}  // namespace FILE_LOCAL
}  // namespace

void Synchronization::discardTokens(Database& db, const std::string& deviceId, const std::string& package) {
    auto tokens = db.prepare("DELETE FROM sync_tokens WHERE device_id = ? AND package = ?");
    tokens.bind(1, deviceId).bind(2, package).run();
}

bool Synchronization::downloadSealed(const std::string& deviceId, const std::string& package, const std::string& token) {
    auto reader = deviceStore(deviceId).openReader();
    return device_records::sealed(*reader, deviceId, package, token);
}

void Synchronization::applyAck(Database& db, const std::string& deviceId, const std::string& package, const std::string& token,
                               bool sealed) {
    auto find = db.prepare("SELECT delivery FROM sync_tokens WHERE token = ? AND device_id = ? AND package = ?");
    find.bind(1, token).bind(2, deviceId).bind(3, package);
    if (!find.step()) return;  // applied already, or never handed out to this device
    const std::int64_t delivery = find.integer(0);
    find.reset();
    {
        // The device has this download's header, and with it every outcome carried so far: one it did not get
        // comes back in a later download, as its record is sent again until it has one.
        auto outcomes =
            db.prepare("UPDATE replay_done SET acked = 1 WHERE device_id = ? AND package = ? AND acked = 0 AND sent <= ?");
        outcomes.bind(1, deviceId).bind(2, package).bind(3, delivery).run();
    }
    // A download sealed nothing until every mark of it was in and its end frame was about to go: the token of one
    // cut short (its header went out) names rows the device may never have got.
    if (!sealed) return;
    auto acked = db.prepare("INSERT OR IGNORE INTO acked_packages (device_id, package) VALUES (?, ?)");
    acked.bind(1, deviceId).bind(2, package).run();
    // The first synchronization is complete once every package the device subscribed to has a download in: a
    // device abandoned between packages is still pruned in time.
    auto synced = db.prepare(
        "INSERT OR IGNORE INTO first_syncs (device_id, at) SELECT ?1, ?2 WHERE NOT EXISTS (SELECT 1 FROM subscriptions s "
        "WHERE s.device_id = ?1 AND s.package NOT IN (SELECT package FROM acked_packages WHERE device_id = ?1))");
    synced.bind(1, deviceId)
        .bind(2,
              static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::seconds>(serverNow().time_since_epoch()).count()))
        .run();
}

void Synchronization::trimKept(Database& db, const std::string& deviceId, const std::string& package) {
    const auto records = static_cast<std::int64_t>(config_.maxKeptRecordsPerDevice);
    const auto bytes = static_cast<std::int64_t>(config_.maxKeptBytesPerDevice);
    // Newest first: an acknowledged row goes once those newer than it, with it, pass either bound. One the device
    // has not acknowledged stays, or a request sent again after a lost answer would be taken for a new one.
    auto outcomes = db.prepare(
        "DELETE FROM replay_done WHERE device_id = ?1 AND package = ?2 AND acked = 1 AND request_id IN (SELECT request_id "
        "FROM (SELECT request_id, ROW_NUMBER() OVER w AS n, SUM(length(result)) OVER w AS total FROM replay_done "
        "WHERE device_id = ?1 AND package = ?2 WINDOW w AS (ORDER BY request_id DESC)) WHERE n > 1 AND (n > ?3 OR total > ?4))");
    outcomes.bind(1, deviceId).bind(2, package).bind(3, records).bind(4, bytes).run();
    auto logs = db.prepare(
        "DELETE FROM device_logs WHERE id IN (SELECT id FROM (SELECT id, ROW_NUMBER() OVER w AS n, "
        "SUM(length(record)) OVER w AS total FROM device_logs WHERE device_id = ?1 WINDOW w AS (ORDER BY id DESC)) "
        "WHERE n > 1 AND (n > ?2 OR total > ?3))");
    logs.bind(1, deviceId).bind(2, records).bind(3, bytes).run();
}

void Synchronization::acknowledge(const Caller& caller, const wire::AckRequest& request) {
    std::int64_t number = 0;
    const bool sealed = downloadSealed(caller.deviceId, request.package, request.token);
    write([&](WriteScope& scope) {
        applyAck(scope.db(), caller.deviceId, request.package, request.token, sealed);
        discardTokens(scope.db(), caller.deviceId, request.package);
        number = FILE_LOCAL::deviceNumber(scope.db(), caller.deviceId);
        scope.commit();
    });
    // The data store first: a refused acknowledgement changes nothing, and one cut off between the two is taken
    // again by the device store alone when the device sends it again (each side applies a download once).
    deviceStore(caller.deviceId).write([&](Database& db) {
        device_records::applyAcknowledged(db, caller.deviceId, number, request.package, request.token);
        device_records::discardDownloads(db, caller.deviceId, request.package);
    });
}

std::unique_ptr<DownloadStream> Synchronization::synchronize(const Caller& caller, const wire::SyncRequest& request) {
    const std::string& package = request.package;
    if (!knownPackage(package)) throw ApiError(404, "unknown package " + package);
    if (request.groups.empty()) throw ApiError(400, "no synchronization group named");

    // Checks first: a refused request changes nothing.
    // A device asks for a key range per generator it runs out of: a few per synchronization, never thousands
    // (each takes the writer).
    if (request.keyRequests.size() > static_cast<std::size_t>(config_.maxKeyRequests))
        throw ApiError(400,
                       "too many key requests in one synchronization (at most " + std::to_string(config_.maxKeyRequests) + ")");
    FILE_LOCAL::checkPersonalization(caller, request);

    wire::SyncHeader header;
    std::vector<std::string> replayTexts;
    DownloadPlan plan;
    const bool ackSealed = request.ack && downloadSealed(caller.deviceId, package, *request.ack);
    write([&](WriteScope& scope) {
        Database& db = scope.db();
        const LayoutRegistry& registry = scope.registry();
        const FILE_LOCAL::RequestedGroups groups = FILE_LOCAL::requestedGroups(registry, package, request.groups);
        FILE_LOCAL::checkSyncParameters(registry, caller, request);

        const std::string remote = remoteId(db, caller.deviceId, package);
        if (remote.empty()) throw ApiError(409, "the device has not subscribed to package " + package);

        // The last download the device applied; any other was lost on the way.
        if (request.ack) applyAck(db, caller.deviceId, package, *request.ack, ackSealed);
        discardTokens(db, caller.deviceId, package);
        FILE_LOCAL::recordDeviceChoices(db, registry, caller, request);

        header.package = package;
        header.groups = request.groups;
        header.serverTime = formatServerTime(serverNow());
        header.keyRanges = FILE_LOCAL::keyRanges(db, remote, request, config_.keyBatchSize);
        const std::int64_t delivery = FILE_LOCAL::nextDelivery(db);

        // Uploaded changes are replayed with every synchronization but the bare initial one.
        if (!groups.onlyInitial && !request.replay.empty()) {
            ReplayEngine engine(*this, scope, caller, package);
            replayTexts = engine.run(request.replay, delivery);
            trimKept(db, caller.deviceId, package);
        }

        plan.viewer = FILE_LOCAL::viewerFor(db, registry, caller, package);
        plan.deviceId = caller.deviceId;
        plan.deviceNumber = FILE_LOCAL::deviceNumber(db, caller.deviceId);
        plan.reset = request.reset;
        header.token = FILE_LOCAL::newToken();
        for (const auto& g : groups.named)
            for (const auto& t : registry.tablesOf(package, g)) plan.tables.push_back(t);
        FILE_LOCAL::recordToken(db, caller.deviceId, package, header.token, delivery);
        FILE_LOCAL::addSettingsAndPullQueries(db, registry, caller, groups, header);

        scope.commit();
    });
    // The device's own side on its device store's writer, after the data store's (so a refused request changes
    // neither) and before the header goes: its marks have their download to go beside.
    std::vector<std::int64_t> resetTables;
    if (plan.reset)
        for (const auto& t : plan.tables) resetTables.push_back(t->tid);
    deviceStore(caller.deviceId).write([&](Database& db) {
        if (request.ack) device_records::applyAcknowledged(db, caller.deviceId, plan.deviceNumber, package, *request.ack);
        device_records::discardDownloads(db, caller.deviceId, package);
        device_records::recordDownload(db, caller.deviceId, plan.deviceNumber, package, header.token, FILE_LOCAL::epochSeconds(),
                                       resetTables);
    });
    if (SyncStages* stages = SyncStages::current()) stages->stamp(SyncStage::DeviceStore);
    // Made once the writer is given back: the stream's buffers are large, and allocating them may wait on the
    // process's memory map behind other threads.
    return std::make_unique<DownloadStream>(*this, std::move(header), std::move(replayTexts), std::move(plan));
}

wire::ChangesResponse Synchronization::changes(const Caller& caller, const std::string& package, std::int64_t since,
                                               const std::vector<std::string>& groups, int waitSeconds) {
    if (!knownPackage(package)) throw ApiError(404, "unknown package " + package);
    {
        std::shared_lock lock(layoutMutex_);
        for (const auto& g : groups)
            if (!isPlatformGroup(g) && !registry_.hasGroup(package, g))
                throw ApiError(400, "unknown synchronization group \"" + g + "\"");
    }
    waitSeconds = std::clamp(waitSeconds, 0, config_.maxWaitSeconds);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(waitSeconds);
    const int generation = wakeGeneration_.load();
    for (;;) {
        wire::ChangesResponse response;
        // Read before the query: every version up to it is committed, so nothing falls between two polls.
        response.cursor = publishedVersion_.load();
        if (since > 0) {
            auto r = openReader();
            std::vector<std::string> wanted = groups;
            if (wanted.empty()) {
                auto sis = r->prepare("SELECT grp FROM sis WHERE device_id = ? AND package = ? AND enable = 1");
                sis.bind(1, caller.deviceId).bind(2, package);
                while (sis.step()) wanted.push_back(sis.text(0));
            }
            auto stmt = r->prepare(
                "SELECT DISTINCT grp FROM signals WHERE package = ? AND (user_id = ? OR user_id = '*') AND ver > ? "
                "ORDER BY grp");
            stmt.bind(1, package).bind(2, caller.user).bind(3, since);
            while (stmt.step()) {
                std::string g = stmt.text(0);
                if (wanted.empty() || std::find(wanted.begin(), wanted.end(), g) != wanted.end()) response.groups.push_back(g);
            }
        }
        response.messages = queuedMessages(caller.deviceId, package, since, response.cursor);
        if (!response.groups.empty() || !response.messages.empty() || since <= 0 ||
            std::chrono::steady_clock::now() >= deadline || wakeGeneration_.load() != generation)
            return response;
        std::unique_lock lock(changeMutex_);
        changeCv_.wait_until(lock, deadline,
                             [&] { return publishedVersion_.load() != response.cursor || wakeGeneration_.load() != generation; });
    }
}

void Synchronization::wakePollers() {
    ++wakeGeneration_;
    std::lock_guard lock(changeMutex_);
    changeCv_.notify_all();
}

}  // namespace backend
