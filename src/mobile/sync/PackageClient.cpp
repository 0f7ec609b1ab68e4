/*
 * Synchronizes one package with the server, through a client object kept per database in a
 * registry. A run resolves the group names, and runPass then plans the exchanges and works through
 * them in turn: synchronizeGroups builds a request from the local tables, streams the answer into
 * a GroupExchange and commits it. The token stored by that commit is acknowledged at the end of
 * the pass or travels with the next request. Background runs take the same path on threads of
 * their own, and failures are translated, noted with the application and raised again.
 */
#include "mobile/sync/PackageClient.h"

#include "mobile/companion/CompanionRows.h"
#include "mobile/db/Database.h"
#include "mobile/db/DatabaseScope.h"
#include "mobile/db/PersonalizationParameters.h"
#include "mobile/entity/DeliveredRows.h"
#include "mobile/entity/Finder.h"
#include "mobile/entity/Submission.h"
#include "mobile/keygen/KeyRangeTable.h"
#include "mobile/log/Logger.h"
#include "mobile/meta/SqlRules.h"
#include "mobile/net/KeptConnections.h"
#include "mobile/replay/ReplayFinisher.h"
#include "mobile/replay/ReplayRecorder.h"
#include "mobile/sync/DownloadApplier.h"
#include "mobile/sync/GroupExchange.h"
#include "mobile/sync/ServerInitiatedSync.h"
#include "mobile/sync/SyncError.h"
#include "mobile/sync/SyncStateStore.h"
#include "mobile/sync/SyncTransport.h"
#include "mobile/sync/SynchronizationGroup.h"
#include "mobile/sync/WalCheckpointer.h"
#include "mobile/sync/wire/SyncServiceClient.h"
#include "mobile/sync/wire/WireError.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace mobile::sync {

namespace {
namespace FILE_LOCAL {

// The database is held weakly, so the registry does not keep it open, while the client is owned
// here and lives until its database is gone or forget is called.
struct RegistryEntry {
    std::weak_ptr<Database> db;
    std::shared_ptr<PackageClient> client;
};

// One mutex guards both the registry and the companion hooks. The objects are function statics, so
// they exist on first use, even when another static initializer is the caller.
std::mutex& registryMutex() {
    static std::mutex m;
    return m;
}
std::map<const Database*, RegistryEntry>& registry() {
    static std::map<const Database*, RegistryEntry> r;
    return r;
}
std::map<const PackageMetaData*, CompanionHooks>& companionHooks() {
    static std::map<const PackageMetaData*, CompanionHooks> h;
    return h;
}

bool isPlatformGroup(const std::string& g) {
    std::string l = g;
    // The cast to unsigned char is needed because tolower is undefined for a negative char.
    std::transform(l.begin(), l.end(), l.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return l == "system" || l == "initialsync" || l == "unsubscribe";
}

}  // namespace FILE_LOCAL
}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Life cycle and registry

std::shared_ptr<PackageClient> PackageClient::of(const std::shared_ptr<Database>& db) {
    if (!db) throw std::invalid_argument("no package database");
    std::vector<std::shared_ptr<PackageClient>> expired;  // destroyed outside the lock
    std::shared_ptr<PackageClient> out;
    {
        std::lock_guard lock(FILE_LOCAL::registryMutex());
        auto& r = FILE_LOCAL::registry();
        // Each call first sweeps out the clients whose database is gone, as nothing else tells the
        // registry of it.
        for (auto it = r.begin(); it != r.end();) {
            if (it->second.db.expired()) {
                // The client's destructor stops its background work, waits for threads and calls
                // the application. Run under this lock it could block on code that needs the same
                // mutex, such as hooks().
                expired.push_back(std::move(it->second.client));
                it = r.erase(it);
            } else {
                ++it;
            }
        }
        auto it = r.find(db.get());
        // The key is a bare address, which a new database may be given after an old one was freed.
        // The entry counts when its weak pointer leads to this very database; otherwise it is
        // replaced.
        if (it != r.end() && it->second.db.lock() == db) {
            out = it->second.client;
        } else {
            out = std::shared_ptr<PackageClient>(new PackageClient(db));
            r[db.get()] = FILE_LOCAL::RegistryEntry{db, out};
        }
    }
    return out;
}

void PackageClient::forget(const Database* db) {
    std::shared_ptr<PackageClient> gone;
    {
        std::lock_guard lock(FILE_LOCAL::registryMutex());
        auto& r = FILE_LOCAL::registry();
        auto it = r.find(db);
        if (it == r.end()) return;
        // The client leaves the registry first and is stopped without the lock, since its running
        // work may still ask for the hooks. A later call of of() for the same database makes a new
        // client.
        gone = std::move(it->second.client);
        r.erase(it);
    }
    gone->stopBackgroundSynchronization();
    gone->waitForBackgroundSynchronizations();
}

PackageClient::PackageClient(const std::shared_ptr<Database>& db) : db_(db), package_(db->package()) {
    applyPreset();
    for (const ClassEntry* c : package_.registrations()) defineMessageListenerForEntity(c->name, *c);
}

// The background work ends before the application is detached, because that work asks the
// application for its sessions.
PackageClient::~PackageClient() {
    if (sis_) sis_->stop();
    waitForBackgroundSynchronizations();
    if (app_) app_->detach(this);
}

void PackageClient::applyPreset() {
    const PackageIdentity& id = package_.identity();
    profile_.setDatabaseName(id.databaseName);
    profile_.setPageSize(id.pageSize);
    SynchronizationProfile& p = profile_.getSyncProfile();
    p.setString("domainName", id.domain);
    p.setString("mlHost", "");
    p.setInt("mlPort", 2480);
    p.setString("mlStreamType", "http,https");
    p.setString("mlStreamParams", "trusted_certificates=");
    p.setString("mlUrlSuffix", "url_suffix=");
    p.remove("upa");
}

// Gives the caller a strong reference that holds the database for the whole operation, and raises
// when it is gone. Queries such as isSynchronized lock the weak pointer themselves and answer
// false or nothing instead.
std::shared_ptr<Database> PackageClient::database() const {
    auto db = db_.lock();
    if (!db)
        throw PersistenceError(mobile::errc::kDatabaseMissing, "the package database is gone", {package_.identity().package});
    return db;
}

void PackageClient::setApplication(std::shared_ptr<Application> app) {
    std::shared_ptr<Application> old;
    {
        // The pointer is exchanged under the lock, but detach and attach are called after it, so
        // an application that calls back into application() does not meet a held mutex. Setting
        // the same application again skips both calls, and a null one detaches the old.
        std::lock_guard lock(mutex_);
        old = app_;
        app_ = app;
    }
    if (old && old != app) old->detach(this);
    if (app && old != app) {
        // Needs a client that a shared_ptr already owns, as of() makes it; this could not be done
        // from the constructor.
        app->attach(shared_from_this());
        // The application's properties go into the profile, as the preset's last step asks.
        const ConnectionProperties props = app->connectionProperties();
        SynchronizationProfile& p = synchronizationProfile();
        // A server name already in the profile is kept over the application's.
        if (p.serverName().empty()) p.setServerName(props.serverName);
    }
    shareProfile();
    startBackgroundSynchronization();
}

std::shared_ptr<Application> PackageClient::application() const {
    std::lock_guard lock(mutex_);
    return app_;
}

std::shared_ptr<Application> PackageClient::requireApplication() const {
    auto app = application();
    if (!app)
        throw SynchronizationError(SynchronizationError::Kind::NoApplication, errc::kNoApplication,
                                   "the package " + package_.identity().package + " is not attached to an application");
    return app;
}

LoginCredentials PackageClient::credentials() const {
    const SynchronizationProfile& p = profile_.getSyncProfile();
    LoginCredentials c{p.userName(), p.password()};
    // The two sources are not mixed: without a user name in the profile, name and password both
    // come from the application, and a password set alone in the profile is replaced.
    if (c.userName.empty()) {
        if (auto app = application()) c = app->loginCredentials();
    }
    return c;
}

std::shared_ptr<PackageCallbackHandler> PackageClient::packageHandler() const {
    auto db = db_.lock();
    if (!db) return nullptr;
    // Null when the registered handler is of another kind, so callers test the result before each
    // use.
    return std::dynamic_pointer_cast<PackageCallbackHandler>(db->callbackHandler());
}

void PackageClient::setCompanionHooks(const PackageMetaData& package, CompanionHooks hooks) {
    std::lock_guard lock(FILE_LOCAL::registryMutex());
    FILE_LOCAL::companionHooks()[&package] = std::move(hooks);
}

CompanionHooks PackageClient::hooks() const {
    std::lock_guard lock(FILE_LOCAL::registryMutex());
    auto& h = FILE_LOCAL::companionHooks();
    // Hooks are looked up by the address of the metadata object, not by the package's name.
    // Without an entry the set is empty, and the callers test each hook before using it.
    auto it = h.find(&package_);
    return it == h.end() ? CompanionHooks{} : it->second;
}

void PackageClient::setStepHook(std::function<void(SyncStep)> hook) {
    std::lock_guard lock(mutex_);
    stepHook_ = std::move(hook);
}

void PackageClient::step(SyncStep s) {
    std::function<void(SyncStep)> hook;
    {
        std::lock_guard lock(mutex_);
        // The hook is copied and called without the lock, so it may call setStepHook itself.
        hook = stepHook_;
    }
    if (hook) hook(s);
}

Application::Session PackageClient::openSession() {
    auto app = requireApplication();
    return app->session(credentials(), packageHandler().get());
}

void PackageClient::onlineLogin() {
    auto app = requireApplication();
    const LoginCredentials c = credentials();
    // A fresh login: the current session is dropped first.
    app->dropSession(app->session(c, packageHandler().get()).token);
    app->session(c, packageHandler().get());
    rememberLogin(c);
}

// ---------------------------------------------------------------------------------------------------------
// Groups

std::vector<std::string> PackageClient::groupNames() const {
    std::vector<std::string> out;
    for (const auto& [name, members] : package_.groups()) out.push_back(name);
    return out;
}

std::vector<std::string> PackageClient::dataGroups() const {
    std::vector<std::string> out;
    for (const auto& [name, members] : package_.groups())
        if (!FILE_LOCAL::isPlatformGroup(name)) out.push_back(name);
    return out;
}

std::vector<std::string> PackageClient::resolveGroups(const std::string& groups) const {
    const std::vector<std::string> asked = splitGroupList(groups);
    // An empty request means all data groups. Names are compared exactly, with their case; unknown
    // ones are left out and repeated ones are kept once: A, B, A and an unknown X give A, B. The
    // result has at least one group, since "system" stands in when nothing else is left.
    if (asked.empty()) {
        auto all = dataGroups();
        return all.empty() ? std::vector<std::string>{"system"} : all;
    }
    const auto known = groupNames();
    std::vector<std::string> out;
    for (const auto& g : asked) {
        if (std::find(known.begin(), known.end(), g) == known.end()) {
            MLOG_WARN("the package %@ has no synchronization group %@: left out", package_.identity().package, g);
            continue;
        }
        if (std::find(out.begin(), out.end(), g) == out.end()) out.push_back(g);
    }
    if (out.empty()) out.push_back("system");
    return out;
}

bool PackageClient::isSynchronized(const std::string& group) const {
    auto db = db_.lock();
    return db && SyncStateStore(*db).lastSynchronization(group).has_value();
}

bool PackageClient::isDownloaded() const {
    auto db = db_.lock();
    if (!db) return false;
    // The marks are fetched in one read and then compared with the group names. A package without
    // data groups counts as downloaded, as there is no group whose mark could be missing.
    const auto marks = SyncStateStore(*db).withPrefix(SyncStateStore::lastSyncKey(""));
    for (const auto& g : dataGroups())
        if (!marks.count(SyncStateStore::lastSyncKey(g))) return false;
    return true;
}

std::optional<SystemTime> PackageClient::getLastSynchronizationTime(const std::string& group) const {
    auto db = db_.lock();
    if (!db) return std::nullopt;
    return SyncStateStore(*db).lastSynchronization(group);
}

// ---------------------------------------------------------------------------------------------------------
// Subscription

void PackageClient::subscribe() {
    auto db = database();
    DatabaseScope scope(db);
    auto app = requireApplication();
    auto handler = packageHandler();
    try {
        if (!db->databaseExists()) db->createDatabase();
        wire::SubscribeResponse response;
        // The first Unauthorized answer drops the session, and the next turn of the loop logs in
        // anew. A second one is raised, so refused credentials cannot keep the loop going.
        for (int attempt = 0;; ++attempt) {
            Application::Session s = openSession();
            wire::SyncServiceClient service(app->endpoint(), app->tls(), app->httpOptions());
            service.setSession(s.deviceId, s.token);
            try {
                response = service.subscribe(package_.identity().package);
                break;
            } catch (const wire::ServerError& e) {
                if (e.code() != wire::ErrorCode::Unauthorized || attempt > 0) throw;
                app->dropSession(s.token);  // expired: one new login
            }
        }
        // Checked before it is stored, because an empty id would later read as not subscribed.
        if (response.remoteId.empty() || response.remoteId.size() > 300) synctables::malformed("a remote id of the wrong form");
        db->ensureServerKeyRanges();
        SyncStateStore(*db).put(SyncStateStore::kRemoteId, response.remoteId);
        app->noteSuccess();
    } catch (const std::exception& e) {
        auto err = translateFailure(e);
        if (handler) handler->onSubscribeFailure(e.what());
        // No translation means that the failure is a local one: it is raised with its own type and
        // the application's connection status is left as it was. For the others a status of 0
        // means that the failure says nothing about the connection.
        if (!err) throw;
        if (int status = connectionStatusFor(*err)) app->noteFailure(status, err->serverCode(), err->what());
        throw *err;
    }
    if (handler) handler->onSubscribeSuccess();
}

void PackageClient::unsubscribe() {
    auto db = database();
    auto app = requireApplication();
    // Each failure leaves this block by a throw, so the local state is erased after the server has
    // agreed. Erased earlier, a failed call would lose the remote id of a subscription that still
    // stands.
    try {
        Application::Session s = openSession();
        wire::SyncServiceClient service(app->endpoint(), app->tls(), app->httpOptions());
        service.setSession(s.deviceId, s.token);
        service.unsubscribe(package_.identity().package);
        app->noteSuccess();
    } catch (const std::exception& e) {
        auto err = translateFailure(e);
        if (!err) throw;
        if (int status = connectionStatusFor(*err)) app->noteFailure(status, err->serverCode(), err->what());
        throw *err;
    }
    // The server forgot what the device holds: the next synchronization starts afresh.
    SyncStateStore(*db).eraseAll();
    if (auto handler = packageHandler()) handler->onUnsubscribeSuccess();
}

// Answered from the stored remote id, without asking the server; subscribe writes it and
// unsubscribe erases it.
bool PackageClient::isSubscribed() const { return !remoteId().empty(); }

std::string PackageClient::remoteId() const {
    auto db = db_.lock();
    if (!db) return {};
    return SyncStateStore(*db).get(SyncStateStore::kRemoteId).value_or("");
}

// ---------------------------------------------------------------------------------------------------------
// Pending operations

void PackageClient::submitPendingOperations(const std::string& groups) {
    auto db = database();
    DatabaseScope scope(db);
    const auto names = splitGroupList(groups);
    for (const EntityMetaData* e : package_.entities()) {
        if (!e->hasPendingState()) continue;
        // An empty list takes in each class that keeps pending state. A name that fits no group
        // just matches nothing here, without the warning resolveGroups gives.
        if (!names.empty() && std::find(names.begin(), names.end(), e->group()) == names.end()) continue;
        Submission::submitAll(db, *e);
    }
}

void PackageClient::cancelPendingOperations(const std::string& groups) {
    auto db = database();
    DatabaseScope scope(db);
    const auto names = splitGroupList(groups);
    for (const EntityMetaData* e : package_.entities()) {
        if (!e->hasPendingState()) continue;
        if (!names.empty() && std::find(names.begin(), names.end(), e->group()) == names.end()) continue;
        // The classes are chosen as in submitPendingOperations; the two filters have to stay
        // alike, so that the same group list covers the same operations.
        Submission::cancelAll(db, *e);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Synchronization

void PackageClient::synchronize(const std::string& groups, SyncStatusListener* listener,
                                const std::optional<std::string>& userContext, bool uploadOnly) {
    runSynchronization(resolveGroups(groups), listener, userContext, uploadOnly, SyncStatus::kStarting);
}

void PackageClient::beginSynchronize(const std::string& groups, const std::optional<std::string>& userContext, bool uploadOnly,
                                     std::shared_ptr<SyncStatusListener> listener) {
    auto self = shared_from_this();
    // Resolved on the calling thread, so the request listed by getBackgroundSyncRequests shows the
    // real group names. The listener is captured as a shared pointer, since the run outlasts this
    // call.
    auto list = resolveGroups(groups);
    runInBackground({list, false}, [self, list, userContext, uploadOnly, listener] {
        // An exception that left the thread's function would end the process, so it is logged
        // here. The callback handler has been told by then if the pass failed while exchanging.
        try {
            self->runSynchronization(list, listener.get(), userContext, uploadOnly, SyncStatus::kStarting);
        } catch (const std::exception& e) {
            MLOG_ERROR("background synchronization of %@ failed: %@", self->package_.identity().package, e.what());
        }
    });
}

void PackageClient::runInBackground(BackgroundSyncRequest request, std::function<void()> work) {
    // The thread holds this reference, so the client cannot go away under the running work.
    auto self = shared_from_this();
    std::lock_guard lock(backgroundMutex_);
    const std::uint64_t id = ++nextRequest_;
    // Listed before the thread starts and under the same lock: even work that ends at once cannot
    // remove its entry before it is there.
    requests_.emplace(id, std::move(request));
    background_.emplace_back([self, id, work = std::move(work)] {
        // Takes the request off the list when the thread's scope ends, so the list shows the work
        // that is still running or about to start.
        struct Done {
            PackageClient& c;
            std::uint64_t id;
            ~Done() {
                std::lock_guard lock(c.backgroundMutex_);
                c.requests_.erase(id);
            }
        } done{*self, id};
        work();
    });
}

std::vector<BackgroundSyncRequest> PackageClient::getBackgroundSyncRequests() const {
    std::lock_guard lock(backgroundMutex_);
    std::vector<BackgroundSyncRequest> out;
    for (const auto& [id, r] : requests_) out.push_back(r);
    return out;
}

void PackageClient::waitForBackgroundSynchronizations() {
    for (;;) {
        std::vector<std::thread> threads;
        {
            std::lock_guard lock(backgroundMutex_);
            // The threads are taken out and joined without the lock, because each needs
            // backgroundMutex_ to remove its request before it can end. The loop then looks again,
            // as work that was waited for may have started more.
            threads.swap(background_);
        }
        if (threads.empty()) return;
        for (auto& t : threads) {
            if (t.get_id() == std::this_thread::get_id())
                t.detach();  // a background synchronization's own callback asked: it ends by itself
            else if (t.joinable())
                t.join();
        }
    }
}

bool PackageClient::cancelPendingSynchronization() {
    std::lock_guard lock(transportMutex_);
    // There is something to stop while a transfer runs; between two exchanges, or while one
    // commits, the answer is false. True means that the transfer was told to stop, not that the
    // run has ended.
    if (!inFlight_) return false;
    inFlight_->stop();
    return true;
}

void PackageClient::fail(const SynchronizationError& e) {
    if (auto app = application())
        if (int status = connectionStatusFor(e)) app->noteFailure(status, e.serverCode(), e.what());
}

bool PackageClient::runSynchronization(const std::vector<std::string>& groups, SyncStatusListener* listener,
                                       const std::optional<std::string>& userContext, bool uploadOnly, int startStatus) {
    bool queuedDuring = false;
    // The flag is filled at the very end of the pass, after the handler was told that it finished,
    // so that it covers what that callback queued.
    const bool ran = runPass(groups, listener, userContext, uploadOnly, startStatus, queuedDuring);
    // What the end of the run queued itself (a deferred close, the load of an activity just created) goes with
    // this run, not with whichever comes next; once only, so a callback that always queues cannot loop.
    if (ran && queuedDuring && !uploadOnly) {
        MLOG_INFO("%@: changes queued during the synchronization go with a second pass", package_.identity().package);
        bool again = false;
        runPass(groups, listener, userContext, false, SyncStatus::kStarting, again);
    }
    // The answer is that of the first pass: false when the callback handler declined it.
    return ran;
}

bool PackageClient::runPass(const std::vector<std::string>& groups, SyncStatusListener* listener,
                            const std::optional<std::string>& userContext, bool uploadOnly, int startStatus, bool& queuedDuring) {
    if (!syncEnabled())
        throw SynchronizationError(SynchronizationError::Kind::Cancelled, mobile::errc::kUnsupportedOperation,
                                   "synchronization of " + package_.identity().package + " is disabled");
    auto db = database();
    DatabaseScope scope(db);
    // Held for the whole pass, so passes from several threads run one after another. It also
    // guards uploadedThrough_, and it is taken before the database lock.
    std::lock_guard syncLock(syncMutex_);
    // Records from before the pass count as uploaded: one still waiting for its replay is no new change.
    uploadedThrough_ = 0;
    if (const EntityMetaData* rm = package_.entity("OperationReplay"); rm && db->databaseExists()) {
        std::lock_guard lock(db->dblock());
        auto s =
            db->writer().prepare("SELECT MAX(" + synctables::column(*rm, "requestId") + ") FROM " + sqlrules::quote(rm->table()));
        // MAX over an empty table still returns a row, holding NULL; the mark then stays 0.
        if (s.step() && !s.isNull(0)) uploadedThrough_ = s.int64(0);
    }
    net::KeptConnections keep;  // the exchanges of this synchronization share one connection
    auto handler = packageHandler();
    std::vector<SyncGroup> groupInfo;
    for (const auto& g : groups) groupInfo.push_back({g});
    SyncContext context;
    context.userContext = userContext;
    context.package = package_.identity().versionedPrefix;
    auto tell = [&](int status) -> bool {
        // Without a handler there is nobody to object, which counts as agreement.
        if (!handler) return true;
        context.status = status;
        // Delivered under the package's write lock: the handler posts its work and returns.
        std::lock_guard lock(db->dblock());
        return handler->onSynchronize(groupInfo, context);
    };
    // A server's request is put to the handler first; an agreed one then starts as any other.
    if ((startStatus == SyncStatus::kServerRequest && !tell(SyncStatus::kServerRequest)) || !tell(SyncStatus::kStarting)) {
        // A refusal is no failure: nothing was sent, no error is raised, and the caller sees
        // false.
        MLOG_INFO("synchronization of %@ skipped by the callback handler", joinGroupList(groups));
        return false;
    }
    SyncProgress progress{listener, context.package};
    progress.report(SyncState::kStarting);
    try {
        shareProfile();
        // Checked inside the try block, so that the handler hears of a missing database as a
        // failed synchronization.
        if (!db->databaseExists())
            throw PersistenceError(mobile::errc::kDatabaseMissing, "the package database does not exist", {db->path().string()});
        // A group's commit does not wait for its log to be copied into the file: that runs beside the next group.
        CheckpointsAside checkpoints(db);
        if (synchronizationProfile().asyncReplay()) {
            // Object records wait: a batch record tells the server to replay them on its own time.
            std::lock_guard lock(db->dblock());
            const EntityMetaData* rm = package_.entity("OperationReplay");
            if (rm) {
                // One open record that is not itself a batch is enough to need a batch record,
                // hence LIMIT 1.
                auto s = db->reader().prepare("SELECT 1 FROM " + sqlrules::quote(rm->table()) + " WHERE " +
                                              synctables::column(*rm, "completed") + " = 0 AND " +
                                              synctables::column(*rm, "operation") + " <> 'batchNotify' LIMIT 1");
                const bool waiting = s.step();
                // Ends the read before recordBatch writes to the database; the answer was copied
                // out first.
                s = Statement();
                if (waiting) {
                    Json ctx = userContext ? Json(*userContext) : Json(nullptr);
                    ReplayRecorder::recordBatch(db, joinGroupList(groups), userContext ? &ctx : nullptr);
                }
            }
        }
        // Grows with each exchange, so that a record whose outcome came early can be settled once
        // its own group has been downloaded.
        std::vector<std::string> settled;
        // An upload alone goes as an exchange of the "system" group, which carries the uploads and
        // brings no data group. The exchanges commit one by one, so a failure in a later one
        // leaves the earlier ones in place.
        for (const auto& exchange : exchangesOf(uploadOnly ? std::vector<std::string>{"system"} : groups))
            synchronizeGroups(exchange, settled, listener, userContext);
        // Send the last token at once; when this fails the next exchange carries it.
        progress.report(SyncState::kSendingDownloadAck);
        // A failure here is logged and does not fail the pass, since the rows are already
        // committed. The token stays stored, and synchronizeGroups puts it into the next request.
        try {
            std::optional<std::string> ack;
            {
                // The lock covers the read alone and is let go before the network call below.
                std::lock_guard lock(db->dblock());  // the writer, which holds the schema as the download left it
                ack = SyncStateStore(*db).get(SyncStateStore::kAck);
            }
            if (ack) {
                auto app = requireApplication();
                Application::Session s = openSession();
                wire::SyncServiceClient service(app->endpoint(), app->tls(), app->httpOptions());
                service.setSession(s.deviceId, s.token);
                service.acknowledge(package_.identity().package, *ack);
            }
        } catch (const std::exception& e) {
            MLOG_WARN("the acknowledgement of %@ goes with the next synchronization: %@", package_.identity().package, e.what());
        }
        step(SyncStep::Acknowledged);
        noteServerCursor();
        progress.report(SyncState::kDisconnecting);
        progress.report(SyncState::kDone);
    } catch (const std::exception& e) {
        auto err = translateFailure(e);
        if (!err) {
            // A local failure (the database refused something): reported, then raised as it is.
            context.errorCode = 0;
            context.errorMessage = e.what();
            tell(SyncStatus::kFailed);
            throw;
        }
        // The application learns of the failure before the handler does, so a callback that asks
        // for the connection's state finds it up to date.
        fail(*err);
        // The server's own code goes first; 0 means that it gave none, and the client's code is
        // reported.
        context.errorCode = err->serverCode() ? err->serverCode() : err->code();
        context.errorMessage = err->what();
        tell(SyncStatus::kFailed);
        throw *err;
    }
    if (handler) handler->onSynchronizeSuccess();
    tell(SyncStatus::kFinished);
    if (const EntityMetaData* rm = package_.entity("OperationReplay")) {
        // Looks for open records newer than the mark, which was read before the first callback and
        // raised for each record sent. If the mark is 41 and the end of the pass queues record 42,
        // a second pass follows; record 40, still waiting for its outcome, causes none. Batch
        // records do not count.
        std::lock_guard lock(db->dblock());
        auto s = db->writer().prepare("SELECT 1 FROM " + sqlrules::quote(rm->table()) + " WHERE " +
                                      synctables::column(*rm, "completed") + " = 0 AND " + synctables::column(*rm, "operation") +
                                      " <> 'batchNotify' AND " + synctables::column(*rm, "requestId") + " > ? LIMIT 1");
        s.bindInt64(1, uploadedThrough_);
        queuedDuring = s.step();
    }
    return true;
}

std::vector<PackageClient::Exchange> PackageClient::exchangesOf(const std::vector<std::string>& groups) {
    auto db = database();
    std::lock_guard lock(db->dblock());
    SyncStateStore state(*db);
    // Groups downloaded before bring only what changed since: those next to each other share one exchange, as do
    // groups downloaded for the first time, whose request asks the server to send every row. The uploads go with
    // the first exchange, whose outcomes make its download one transaction: it keeps to its one group, so the
    // first download of the others can still be committed in pieces. A platform group goes alone.
    std::vector<Exchange> out;
    bool uploadsPlaced = false;
    std::optional<bool> joinable;  // the reset of the last exchange, when another group may join it
    // Take A, D and E as downloaded before and B and C as new. In the order A, B, C, D, E, group A
    // carries the uploads and stays alone, B and C share an exchange that asks for all rows, and D
    // and E share one for changes. The order of the groups is kept, so A, B, D, C would give four
    // exchanges.
    for (const auto& g : groups) {
        const bool platform = FILE_LOCAL::isPlatformGroup(g);
        const bool reset = !platform && !state.lastSynchronization(g);
        // An empty optional equals neither true nor false, so nothing joins a platform group or
        // the exchange with the uploads.
        if (joinable == reset) {
            out.back().groups.push_back(g);
            continue;
        }
        // The "initialSync" group leaves the uploads to the next exchange; when it is asked for
        // alone, none are sent.
        const bool carry = !uploadsPlaced && g != "initialSync";
        uploadsPlaced = uploadsPlaced || carry;
        out.push_back({{g}, carry, reset});
        joinable = platform || carry ? std::nullopt : std::optional<bool>(reset);
    }
    return out;
}

// Runs one planned exchange from request to settled outcomes. The request is gathered in one go
// under the database lock, sent without it, and the answer is applied by a GroupExchange while it
// arrives. A throw before the commit leaves the groups unsynchronized; what follows the commit
// works on rows that are already stored.
void PackageClient::synchronizeGroups(const Exchange& planned, std::vector<std::string>& settled, SyncStatusListener* listener,
                                      const std::optional<std::string>& userContext) {
    (void)userContext;
    const std::vector<std::string>& groups = planned.groups;
    using synctables::column;
    auto db = database();
    auto app = requireApplication();
    SyncStateStore state(*db);
    const CompanionHooks companion = hooks();
    SyncProgress progress{listener, package_.identity().versionedPrefix};

    wire::SyncRequest request;
    request.package = package_.identity().package;
    request.groups = groups;
    std::set<std::int64_t> uploaded;
    std::set<std::int64_t> keyBatches;
    {
        // Everything the request carries is read through the writer: the download before it may have rebuilt
        // indexes, and a read connection would load the whole schema again to answer.
        std::lock_guard lock(db->dblock());
        // The token of the last committed download, if there is one, so that an acknowledgement
        // that did not get through is made up for here.
        request.ack = state.get(SyncStateStore::kAck);
        request.reset = planned.reset;

        // Personalization keys: never the password.
        if (companion.personalizationKeys) {
            request.personalization = companion.personalizationKeys(*db);
        } else if (auto keys = db->getPersonalizationParameters()) {
            // The profile's user (and password, held in memory only) become the transient keys first.
            const LoginCredentials c = credentials();
            keys->copyCredentials(c.userName, c.password.value);
            request.personalization = keys->keysForSynchronization();
        }
        // Runs over the keys of both sources, those of a companion hook included, and ignores
        // case, so "Password" is dropped too. The iterator is taken from erase, as the old one is
        // invalid afterwards.
        for (auto it = request.personalization.begin(); it != request.personalization.end();) {
            std::string k = it->first;
            std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            it = k == "password" ? request.personalization.erase(it) : std::next(it);
        }

        // Comes before the query, which can ask for keys just for the batches that have a row.
        db->ensureServerKeyRanges();
        if (const EntityMetaData* km = synctables::serverKeyClass(package_)) {
            const KeyRangeTable t = KeyRangeTable::from(*km);
            auto s = db->writer().prepare("SELECT " + t.batchId + "," + t.firstId + "," + t.lastId + "," + t.nextId + " FROM " +
                                          t.table);
            while (s.step()) {
                // For a range from 1001 to 2000, a next id of 1901 leaves 100 keys, and 100 * 10
                // is not below 1000: nothing is asked. At 1902 the 99 left give 990, and a new
                // range is requested.
                const std::int64_t batch = s.int64(0), first = s.int64(1), last = s.int64(2), next = s.int64(3);
                // Unfilled, or nine tenths used: a new range before the device runs out.
                if (last < 0 || last < first || (last - next + 1) * 10 < (last - first + 1)) {
                    request.keyRequests.push_back({batch});
                    // Remembered for the answer: GroupExchange refuses a key range for any other
                    // batch.
                    keyBatches.insert(batch);
                }
            }
        }
        if (planned.carryUploads) {
            if (companion.syncParameters) {
                request.syncParameters = companion.syncParameters(*db, dataGroups());
            } else {
                // Gathers the single parameters into one query per entity; a parameter without a
                // value is sent as empty text.
                std::map<std::string, wire::PullQuery> byEntity;
                for (const auto& p : CompanionRows::synchronizationParameters(db)) {
                    auto& pq = byEntity[p.entity];
                    pq.entity = p.entity;
                    pq.parameters[p.parameter] = p.value.value_or("");
                }
                for (auto& [entity, pq] : byEntity) request.syncParameters.push_back(std::move(pq));
            }
            request.sisSubscriptions = sisUploads(*db);
            if (const EntityMetaData* rm = package_.entity("OperationReplay")) {
                auto s = db->writer().prepare("SELECT " + column(*rm, "requestId") + "," + column(*rm, "remoteId") + "," +
                                              column(*rm, "component") + "," + column(*rm, "entityKey") + "," +
                                              column(*rm, "attributes") + "," + column(*rm, "operation") + "," +
                                              column(*rm, "parameters") + " FROM " + sqlrules::quote(rm->table()) + " WHERE " +
                                              column(*rm, "completed") + " = 0 ORDER BY " + column(*rm, "requestId"));
                // Read in the order of the request ids, so the server receives the operations in
                // that order.
                while (s.step()) {
                    wire::ReplayRecord r;
                    r.requestId = s.int64(0);
                    // A record that has no remote id goes out with "." in its place.
                    r.remoteId = s.isNull(1) ? "." : s.text(1);
                    r.component = s.text(2);
                    r.entityKey = s.text(3);
                    // Parsed without exceptions: text that is no JSON object becomes an empty one,
                    // so a single damaged record does not hold back the whole upload.
                    auto attributes = nlohmann::json::parse(s.textView(4), nullptr, false);
                    r.attributes = attributes.is_object() ? attributes : nlohmann::json::object();
                    r.operation = s.text(5);
                    auto parameters = nlohmann::json::parse(s.textView(6), nullptr, false);
                    r.parameters = parameters.is_object() ? parameters : nlohmann::json::object();
                    // The set lets the exchange tell outcomes it asked for from others, and the
                    // mark keeps a record sent here from causing a second pass.
                    uploaded.insert(r.requestId);
                    uploadedThrough_ = std::max(uploadedThrough_, r.requestId);
                    request.replay.push_back(std::move(r));
                }
            }
        }
    }

    progress.report(SyncState::kConnecting);
    // Built once, after the lock was released; a second attempt sends the same text.
    const std::string body = request.toJson().dump();
    progress.report(SyncState::kSendingHeader);
    progress.report(SyncState::kSendingTable, request.replay.empty() ? std::string() : std::string("OperationReplay"));
    progress.sent += static_cast<std::int64_t>(body.size());
    progress.report(SyncState::kSendingData);
    progress.report(SyncState::kFinishingUpload);
    step(SyncStep::BeforeRequest);

    // Keeps a reference to progress and callbacks that refer to locals of this method, so it must
    // not outlive this call.
    GroupExchange exchange(
        db, groups, uploaded, keyBatches, progress, [this](SyncStep s) { step(s); },
        companion.pullQueriesReceived
            ? GroupExchange::PullQueries([&](const std::vector<wire::PullQuery>& pq) { companion.pullQueriesReceived(*db, pq); })
            : nullptr,
        profile_.getSyncProfile().groupCacheKiB(), profile_.getSyncProfile().deferIndexesFromRows());
    for (int attempt = 0;; ++attempt) {
        Application::Session session = openSession();
        auto transport = std::make_shared<SyncTransport>(app->endpoint(), app->tls(), app->httpOptions());
        {
            // Published under its mutex so that cancelPendingSynchronization can stop it from
            // another thread. It is taken back on success and on failure alike; otherwise a cancel
            // would report that it stopped a transfer that is over.
            std::lock_guard lock(transportMutex_);
            inFlight_ = transport;
        }
        try {
            transport->synchronize(session, body, exchange, [&](std::int64_t n) { progress.received += n; });
            {
                std::lock_guard lock(transportMutex_);
                inFlight_.reset();
            }
            break;
        } catch (const std::exception& e) {
            {
                std::lock_guard lock(transportMutex_);
                inFlight_.reset();
            }
            auto server = dynamic_cast<const wire::ServerError*>(&e);
            // Repeated while no header has been accepted, because from then on the exchange has a
            // transaction open and rows may be written. A second Unauthorized is raised like any
            // other error.
            if (server && server->code() == wire::ErrorCode::Unauthorized && attempt == 0 && !exchange.headerSeen()) {
                app->dropSession(session.token);  // the session expired: one new login, then again
                continue;
            }
            exchange.abandon();
            throw;
        }
    }
    try {
        // The transfer returning is not enough: commit itself raises when the end frame did not
        // come, and the writes are then undone like those of a failed transfer.
        exchange.commit(Clock::current().now());
    } catch (...) {
        exchange.abandon();
        throw;
    }
    step(SyncStep::Committed);
    WalCheckpointer::shared().request(db);
    // Settings from the header are handed on after the commit, so those of a failed download are
    // not taken over.
    app->noteSettings(exchange.header().settings);
    app->noteSuccess();

    auto handler = packageHandler();
    if (handler) {
        // Called after the commit, so a handler that reads the tables finds the new rows. Without
        // any rows onImportSuccess is left out, while onTransactionSuccess comes for each
        // exchange.
        for (const auto& c : exchange.imported()) handler->onImport(c);
        if (exchange.rows() > 0) handler->onImportSuccess();
        handler->onTransactionSuccess();
    }
    // Outcomes of the records whose group is now synchronized are settled and reported.
    settled.insert(settled.end(), groups.begin(), groups.end());
    {
        std::lock_guard lock(db->dblock());
        // Given all groups synchronized so far in this pass, not just this exchange's: the
        // outcomes arrive with the exchange that carried the uploads, but the record of another
        // group waits until that group's rows are in.
        ReplayFinisher::finish(db, settled);
    }
    step(SyncStep::Settled);
}

}  // namespace mobile::sync
