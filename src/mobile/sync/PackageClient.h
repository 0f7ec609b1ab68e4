#pragma once
// The synchronization client of one package database: subscription, synchronization of the whole package
// (its groups in metadata order) or of a list of groups, the replay queue's trip to the back end and back,
// and server-initiated synchronization. One per database, made on first use; the package's database class
// (SynchronizedDatabaseClass) is its facade.
//
// A synchronization runs on the calling thread and blocks until it is over; it raises SynchronizationError
// when it fails, after the callback handler heard of it (status 5) and the connection status was set. Each
// group is one exchange with the server: the first carries the uploads (replay records, which include the
// package's log records, personalization keys, synchronization parameters, server-initiated settings and
// key-range requests); each group's download is applied, with the replay outcomes, key ranges and back-end
// log records that came with it, in one transaction that also keeps the token acknowledging it. A reply that
// is cut, malformed or hostile is rolled back whole: local data stays as it was, and every pending change is
// uploaded again with its own request id next time (the server replays each id once).
//
// Only one synchronization of a package runs at a time; a second one waits for it.
#include "mobile/core/Clock.h"
#include "mobile/sync/Application.h"
#include "mobile/sync/MessageQueue.h"
#include "mobile/sync/SyncCallbacks.h"
#include "mobile/sync/SyncError.h"
#include "mobile/sync/SyncProfile.h"
#include "mobile/sync/wire/SyncMessages.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace mobile {
class Database;
class PackageMetaData;
}  // namespace mobile

namespace mobile::sync {

class ServerInitiatedSync;
class SyncTransport;

// Server-initiated synchronization of one group: on or off, and its interval in minutes.
struct SisSetting {
    std::string group;
    bool enable = false;
    int interval = 0;
};

// What a synchronization uploads besides the replay queue, supplied by the package's companions. Each hook
// is optional: without it the client sends what the runtime itself knows.
struct CompanionHooks {
    // Personalization keys; never the password. Default: "PK_USERID" when set, and "username".
    std::function<std::map<std::string, std::string>(Database&)> personalizationKeys;
    // Synchronization parameters of the entities of these groups. Default: the value in force of each
    // synchronized entity's parameter (an empty value: the authenticated user).
    std::function<std::vector<wire::PullQuery>(Database&, const std::vector<std::string>& groups)> syncParameters;
    // The parameters the server keeps for the device, as a header returns them.
    std::function<void(Database&, const std::vector<wire::PullQuery>&)> pullQueriesReceived;
    // Server-initiated settings of the groups. Default: the package's subscription rows.
    std::function<std::vector<wire::SisSubscription>(Database&)> sisSubscriptions;
};

// A synchronization begun in the background and not ended yet: its groups, and whether the server asked for it.
struct BackgroundSyncRequest {
    std::vector<std::string> groups;
    bool serverInitiated = false;
};

// The points of a synchronization where a test may stop the client (as if it were killed there).
enum class SyncStep {
    BeforeRequest,   // the upload is built, nothing sent
    RequestSent,     // the server may have replayed the uploads; no answer read
    HeaderApplied,   // the header's outcomes are written in the open transaction
    PieceCommitted,  // rows of tables that were empty committed before the download's end, noted to be emptied again
    RowsApplied,     // rows written, the transaction not committed
    Committed,       // the group's download is committed
    Settled,         // replay outcomes settled and reported
    Acknowledged,    // the last download was acknowledged
};

class SynchronizationGroup;

class PackageClient : public std::enable_shared_from_this<PackageClient> {
public:
    static std::shared_ptr<PackageClient> of(const std::shared_ptr<Database>& db);
    // Drops the client of a database (tests that reopen a database as after a restart).
    static void forget(const Database* db);
    ~PackageClient();
    PackageClient(const PackageClient&) = delete;
    PackageClient& operator=(const PackageClient&) = delete;

    std::shared_ptr<Database> database() const;
    const PackageMetaData& package() const { return package_; }

    // --- profiles and application ---
    ConnectionProfile& connectionProfile() { return profile_; }
    SynchronizationProfile& synchronizationProfile() { return profile_.getSyncProfile(); }
    // Attaches the package to the application (whose connection it uses) and starts server-initiated
    // synchronization. A null application only starts it.
    void setApplication(std::shared_ptr<Application> app);
    std::shared_ptr<Application> application() const;
    LoginCredentials credentials() const;
    std::shared_ptr<PackageCallbackHandler> packageHandler() const;
    static void setCompanionHooks(const PackageMetaData& package, CompanionHooks hooks);

    // --- subscription ---
    void subscribe();
    void unsubscribe();
    bool isSubscribed() const;
    std::string remoteId() const;
    // Logs in with the synchronization profile's user and password.
    void onlineLogin();
    // Logs in with these credentials, which become the profile's.
    void loginToSync(const std::string& user, const Secret& password);
    // Whether these are the credentials of the last successful online login on this device (checked
    // against a salted hash kept beside the database; the password itself is never stored).
    bool offlineLogin(const std::string& user, const Secret& password) const;

    // --- data ---
    // Empties the package database (Database::cleanAllData) and forgets when each group was last
    // synchronized, so that the next synchronization of each downloads it whole. The subscription stays.
    // Refused, changing nothing, while a change waits to be sent; a request that waits (a load) is kept.
    void cleanAllData(bool keepClientData);

    // While disabled, every synchronization of the package (asked for or server-initiated) fails at once
    // with Cancelled and changes nothing; subscription and submission stay possible.
    void enableSync() { syncEnabled_ = true; }
    void disableSync() { syncEnabled_ = false; }
    bool syncEnabled() const { return syncEnabled_; }

    // --- synchronization ---
    // `groups`: one name or several joined by commas; empty: every group of the package but "system",
    // "initialSync" and "unsubscribe", in the package's order. Names the package does not have are left out
    // (with a warning); when none is left, the exchange names "system": uploads and their outcomes only.
    void synchronize(const std::string& groups = {}, SyncStatusListener* listener = nullptr,
                     const std::optional<std::string>& userContext = std::nullopt, bool uploadOnly = false);
    // The same on a client thread; failures reach only the callbacks.
    void beginSynchronize(const std::string& groups, const std::optional<std::string>& userContext, bool uploadOnly,
                          std::shared_ptr<SyncStatusListener> listener);
    // Ends the exchange in flight (it fails with Cancelled and leaves nothing applied). True when one ran.
    bool cancelPendingSynchronization();
    bool resumePendingSynchronization() { return false; }
    // Waits until every synchronization begun with beginSynchronize has ended.
    void waitForBackgroundSynchronizations();
    // The background synchronizations (begun by a caller or by the server's changes) that have not ended,
    // oldest first; each leaves the list when it ends, whatever its outcome.
    std::vector<BackgroundSyncRequest> getBackgroundSyncRequests() const;

    bool isSynchronized(const std::string& group) const;
    // Whether every group of a whole-package synchronization has had its download committed once: the package's
    // first download is over. Read from the database itself, so that it goes wherever the data goes.
    bool isDownloaded() const;
    std::optional<SystemTime> getLastSynchronizationTime(const std::string& group) const;
    // The package's groups in order, platform groups last.
    std::vector<std::string> groupNames() const;
    // The groups a whole-package synchronization covers.
    std::vector<std::string> dataGroups() const;

    // --- pending operations of some groups (comma-joined; empty: every group) ---
    void submitPendingOperations(const std::string& groups);
    void cancelPendingOperations(const std::string& groups);

    // --- server-initiated synchronization ---
    std::shared_ptr<SynchronizationGroup> getSynchronizationGroup(const std::string& name);
    std::vector<SisSetting> sisSettings();
    // Hands the runtime the profile settings its own rows carry (domain, application id and name, address)
    // and the synchronization user.
    void shareProfile();
    void startBackgroundSynchronization();
    void stopBackgroundSynchronization();
    bool backgroundSynchronizationStarted() const;
    // Polls the server once for changes of the enabled groups (or of these, when given) and synchronizes
    // those that have some, when the handler agrees. Returns the groups synchronized.
    std::vector<std::string> checkServerChanges(const std::vector<std::string>& groups = {});
    // The same on a client thread (the clock's timers never run a synchronization themselves).
    void checkServerChangesInBackground(const std::vector<std::string>& groups);

    // --- message queue ---
    // The package's message-queue connection: made on first request and kept.
    std::shared_ptr<MessageQueueConnection> queueConnection();
    // Adds the listener of `classEntry` under `entity` (a later one for the same entity takes its place). The
    // client registers every registered class of its package when it is made, in the package's order.
    void defineMessageListenerForEntity(const std::string& entity, const ClassEntry& classEntry);
    // The entities with a listener, in the order they were first registered.
    std::vector<std::string> messageListenerEntities() const;
    // A server message to its entity's listener; one for an entity without a listener is dropped (and logged).
    void onMessage(const wire::ServerMessage& message);
    // One poll of the server's messages for this device and package, each handed to the queue's listener in
    // order; the cursor moves past a message once it has been handed over. Returns how many were.
    std::size_t pollMessages();

    // --- tests ---
    void setStepHook(std::function<void(SyncStep)> hook);

private:
    friend class ServerInitiatedSync;
    PackageClient(const std::shared_ptr<Database>& db);
    void applyPreset();
    std::vector<std::string> resolveGroups(const std::string& groups) const;
    // False when the callback handler declined it.
    bool runSynchronization(const std::vector<std::string>& groups, SyncStatusListener* listener,
                            const std::optional<std::string>& userContext, bool uploadOnly, int startStatus);
    // One pass; `queuedDuring` tells whether a change was queued after the pass's upload (by a callback of the
    // pass itself), which then goes with a second pass of the same run.
    bool runPass(const std::vector<std::string>& groups, SyncStatusListener* listener,
                 const std::optional<std::string>& userContext, bool uploadOnly, int startStatus, bool& queuedDuring);
    // The exchanges that synchronize these groups, in their order.
    struct Exchange {
        std::vector<std::string> groups;
        bool carryUploads = false;  // the pending changes, the synchronization parameters and the subscriptions
        bool reset = false;         // none of the groups was downloaded before: the server sends every row
    };
    std::vector<Exchange> exchangesOf(const std::vector<std::string>& groups);
    void synchronizeGroups(const Exchange& planned, std::vector<std::string>& settledGroups, SyncStatusListener* listener,
                           const std::optional<std::string>& userContext);
    void step(SyncStep s);
    std::shared_ptr<Application> requireApplication() const;
    Application::Session openSession();
    void fail(const SynchronizationError& e);
    CompanionHooks hooks() const;
    std::vector<wire::SisSubscription> sisUploads(Database& db);
    // The server's change cursor, taken once server-initiated synchronization has a group to watch.
    void noteServerCursor();
    void rememberLogin(const LoginCredentials& c) const;

    std::weak_ptr<Database> db_;
    const PackageMetaData& package_;
    ConnectionProfile profile_;

    mutable std::mutex mutex_;
    std::shared_ptr<Application> app_;
    std::function<void(SyncStep)> stepHook_;

    std::mutex syncMutex_;              // one synchronization at a time
    std::int64_t uploadedThrough_ = 0;  // the newest replay record the running pass holds as sent (under syncMutex_)
    std::mutex transportMutex_;
    std::shared_ptr<SyncTransport> inFlight_;

    // Runs `work` on a client thread, listed as a background request until it ends.
    void runInBackground(BackgroundSyncRequest request, std::function<void()> work);

    mutable std::mutex backgroundMutex_;
    std::vector<std::thread> background_;
    std::map<std::uint64_t, BackgroundSyncRequest> requests_;  // guarded by backgroundMutex_
    std::uint64_t nextRequest_ = 0;                            // guarded by backgroundMutex_

    std::unique_ptr<ServerInitiatedSync> sis_;
    std::atomic<bool> syncEnabled_{true};

    std::shared_ptr<MessageQueueConnection> queue_;     // guarded by mutex_
    std::vector<EntityMessageListener> listeners_;      // guarded by mutex_
    std::map<std::string, std::size_t> listenerIndex_;  // guarded by mutex_
    std::mutex pollMutex_;                              // one poll of the messages at a time
};

}  // namespace mobile::sync
