// The server-initiated side of a package's synchronization client: the groups' settings (kept in the
// package's subscription rows), the profile settings those rows carry, and the polls of the server's changes.
#include "mobile/companion/CompanionRows.h"
#include "mobile/db/Database.h"
#include "mobile/db/Transaction.h"
#include "mobile/log/Logger.h"
#include "mobile/sis/SisSubscriptionGroup.h"
#include "mobile/sync/PackageClient.h"
#include "mobile/sync/ServerInitiatedSync.h"
#include "mobile/sync/SyncStateStore.h"
#include "mobile/sync/SynchronizationGroup.h"
#include "mobile/sync/wire/SyncServiceClient.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <mutex>

namespace mobile::sync {

std::shared_ptr<SynchronizationGroup> PackageClient::getSynchronizationGroup(const std::string& name) {
    auto db = database();
    shareProfile();
    auto group = SisSubscriptionGroup::of(db, name);
    if (!group) return nullptr;
    return std::make_shared<SynchronizationGroup>(shared_from_this(), std::move(*group));
}

std::vector<SisSetting> PackageClient::sisSettings() {
    std::vector<SisSetting> out;
    auto db = db_.lock();
    if (!db || !db->databaseExists()) return out;
    for (const auto& s : sisUploads(*db)) out.push_back({s.group, s.enable, s.interval});
    return out;
}

std::vector<wire::SisSubscription> PackageClient::sisUploads(Database& db) {
    const CompanionHooks companion = hooks();
    if (companion.sisSubscriptions) return companion.sisSubscriptions(db);
    std::vector<wire::SisSubscription> out;
    auto shared = db.shared_from_this();
    for (const auto& row : SisSubscriptionGroup::rows(shared)) {
        if (row.package != package_.identity().versionedPrefix) continue;
        out.push_back({row.syncGroup, row.enable, row.interval, row.appname, row.address.value_or("")});
    }
    return out;
}

void PackageClient::shareProfile() {
    auto db = db_.lock();
    if (!db) return;
    const SynchronizationProfile& p = synchronizationProfile();
    db->setProfileSetting("domain", p.domainName());
    db->setProfileSetting("address", p.getString("address"));
    if (auto app = application()) {
        db->setProfileSetting("appname", p.getString("appname").value_or(app->applicationIdentifier()));
        db->setProfileSetting("applicationId", app->deviceId());
    }
    const std::string user = credentials().userName;
    if (!user.empty()) {
        std::string upper = user;
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        db->setSyncUsername(upper);
    }
}

void PackageClient::startBackgroundSynchronization() {
    // The client hears its queue's messages once, however often this runs.
    std::weak_ptr<PackageClient> weak = weak_from_this();
    queueConnection()->setListener([weak](const wire::ServerMessage& m) {
        if (auto self = weak.lock()) self->onMessage(m);
    });
    std::lock_guard lock(mutex_);
    if (!sis_) sis_ = std::make_unique<ServerInitiatedSync>(weak_from_this());
    sis_->start();
}

void PackageClient::stopBackgroundSynchronization() {
    queueConnection()->clearListener();
    std::lock_guard lock(mutex_);
    if (sis_) sis_->stop();
}

std::shared_ptr<MessageQueueConnection> PackageClient::queueConnection() {
    std::lock_guard lock(mutex_);
    if (!queue_) queue_ = std::make_shared<MessageQueueConnection>(weak_from_this(), package_.identity().versionedPrefix);
    return queue_;
}

void PackageClient::defineMessageListenerForEntity(const std::string& entity, const ClassEntry& classEntry) {
    std::lock_guard lock(mutex_);
    auto [it, fresh] = listenerIndex_.emplace(entity, listeners_.size());
    if (fresh)
        listeners_.emplace_back(entity, classEntry);
    else
        listeners_[it->second] = EntityMessageListener(entity, classEntry);
}

std::vector<std::string> PackageClient::messageListenerEntities() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    out.reserve(listeners_.size());
    for (const auto& l : listeners_) out.push_back(l.entity());
    return out;
}

void PackageClient::onMessage(const wire::ServerMessage& message) {
    std::optional<EntityMessageListener> listener;
    {
        std::lock_guard lock(mutex_);
        if (auto it = listenerIndex_.find(message.entity); it != listenerIndex_.end()) listener = listeners_[it->second];
    }
    auto db = db_.lock();
    if (!listener || !db) {
        MLOG_WARN("message %@ of %@ for an entity without a listener dropped", std::to_string(message.id),
                  package_.identity().package);
        return;
    }
    listener->onMessage(*db, message);
}

std::size_t PackageClient::pollMessages() {
    auto queue = queueConnection();
    if (!queue->listening()) return 0;
    std::lock_guard poll(pollMutex_);
    auto db = database();
    auto app = requireApplication();
    SyncStateStore state(*db);
    auto stored = [&state](const char* name) { return std::strtoll(state.get(name).value_or("0").c_str(), nullptr, 10); };
    const std::int64_t since = stored(SyncStateStore::kMessageCursor);
    wire::ChangesResponse changes;
    auto call = [&](const std::function<void(wire::SyncServiceClient&)>& request) {
        try {
            Application::Session s = openSession();
            wire::SyncServiceClient service(app->endpoint(), app->tls(), app->httpOptions());
            service.setSession(s.deviceId, s.token);
            request(service);
        } catch (const std::exception& e) {
            // Not a synchronization: a failed poll of the messages is the caller's to report, and the next one asks again.
            auto err = translateFailure(e);
            if (!err) throw;
            throw *err;
        }
    };
    call([&](wire::SyncServiceClient& service) { changes = service.pollChanges(package_.identity().package, since, {}, 0); });
    std::size_t handed = 0;
    for (const auto& m : changes.messages) {
        if (m.id <= since) continue;
        // Taken in the transaction that hands it over, with what the listener writes: a crash before the commit
        // hands it again with those writes undone, one after it never hands it again.
        Transaction tx(db);
        state.put(SyncStateStore::kMessageCursor, std::to_string(m.id));
        state.put(SyncStateStore::kMessageTaken, std::to_string(m.id));
        // A listener that raises would raise at every poll and hold back every message after this one: what it
        // wrote is undone, the message is told in the log and taken all the same (acknowledged with the others).
        std::string refused;
        try {
            Transaction listener(db);
            queue->deliver(m);
            listener.commit();
        } catch (const std::exception& e) {
            refused = e.what();
        } catch (...) {
            refused = "unknown error";
        }
        tx.commit();
        if (!refused.empty()) {
            MLOG_ERROR("message %@ of %@ for %@ set aside: its listener raised %@", std::to_string(m.id),
                       package_.identity().package, m.entity, refused);
            continue;
        }
        ++handed;
    }
    if (changes.cursor > stored(SyncStateStore::kMessageCursor))
        state.put(SyncStateStore::kMessageCursor, std::to_string(changes.cursor));
    // Only what is taken on this side leaves the server's queue; an acknowledgement lost here goes with the next poll.
    if (const std::int64_t taken = stored(SyncStateStore::kMessageTaken); taken > stored(SyncStateStore::kMessageAcked)) {
        try {
            call([&](wire::SyncServiceClient& service) { service.acknowledgeMessages(package_.identity().package, taken); });
            state.put(SyncStateStore::kMessageAcked, std::to_string(taken));
        } catch (const std::exception& e) {
            MLOG_WARN("messages of %@ taken but not acknowledged yet: %@", package_.identity().package, e.what());
        }
    }
    return handed;
}

bool PackageClient::backgroundSynchronizationStarted() const {
    std::lock_guard lock(mutex_);
    return sis_ && sis_->started();
}

std::vector<std::string> PackageClient::checkServerChanges(const std::vector<std::string>& groups) {
    std::vector<std::string> enabled;
    for (const auto& s : sisSettings())
        if (s.enable && (groups.empty() || std::find(groups.begin(), groups.end(), s.group) != groups.end()))
            enabled.push_back(s.group);
    if (enabled.empty()) return {};
    auto db = database();
    auto app = requireApplication();
    SyncStateStore state(*db);
    const std::int64_t since = std::strtoll(state.get(SyncStateStore::kSisCursor).value_or("0").c_str(), nullptr, 10);
    if (since == 0) {
        noteServerCursor();  // a starting point: changes are those after it
        return {};
    }
    wire::ChangesResponse changes;
    try {
        Application::Session s = openSession();
        wire::SyncServiceClient service(app->endpoint(), app->tls(), app->httpOptions());
        service.setSession(s.deviceId, s.token);
        changes = service.pollChanges(package_.identity().package, since, enabled, 0);
        app->noteSuccess();
    } catch (const std::exception& e) {
        auto err = translateFailure(e);
        if (!err) throw;
        fail(*err);
        throw *err;
    }
    std::vector<std::string> wanted;
    for (const auto& g : changes.groups)
        if (std::find(enabled.begin(), enabled.end(), g) != enabled.end()) wanted.push_back(g);
    // The handler decides (status 8); a declined request is not put again for the same changes.
    const bool ran = !wanted.empty() && runSynchronization(wanted, nullptr, std::nullopt, false, SyncStatus::kServerRequest);
    state.put(SyncStateStore::kSisCursor, std::to_string(changes.cursor));
    return ran ? wanted : std::vector<std::string>{};
}

void PackageClient::noteServerCursor() {
    auto db = db_.lock();
    if (!db) return;
    SyncStateStore state(*db);
    // Read through the writer: the run's downloads may have changed the schema under a read connection.
    std::unique_lock lock(db->dblock());
    if (state.get(SyncStateStore::kSisCursor)) return;
    const auto settings = sisSettings();
    lock.unlock();
    if (std::none_of(settings.begin(), settings.end(), [](const SisSetting& s) { return s.enable; })) return;
    try {
        auto app = requireApplication();
        Application::Session s = openSession();
        wire::SyncServiceClient service(app->endpoint(), app->tls(), app->httpOptions());
        service.setSession(s.deviceId, s.token);
        state.put(SyncStateStore::kSisCursor, std::to_string(service.pollChanges(package_.identity().package, 0, {}, 0).cursor));
    } catch (const std::exception& e) {
        MLOG_WARN("no starting point for server-initiated synchronization of %@: %@", package_.identity().package, e.what());
    }
}

void PackageClient::checkServerChangesInBackground(const std::vector<std::string>& groups) {
    auto self = shared_from_this();
    runInBackground({groups, true}, [self, groups] {
        try {
            self->checkServerChanges(groups);
        } catch (const std::exception& e) {
            MLOG_WARN("server-initiated synchronization of %@ failed: %@", self->package_.identity().package, e.what());
        }
    });
}

}  // namespace mobile::sync
