#pragma once
// The stand-in middleware server and back end, without its transport: users with activation codes and
// password hashes, devices and sessions, application settings, subscriptions, the back end's copy of every
// registered table, replay of uploaded operations, incremental downloads that follow each user's data,
// key ranges, and change signals per group. Two stores (SQLite) in the data folder, the accounts' and the data's;
// one writer at a time each, any number of readers. Tests run it in process; the executable puts HttpService in front of it.
#include "backend/AccountStore.h"
#include "backend/ApiError.h"
#include "backend/Checkpointer.h"
#include "backend/CredentialCache.h"
#include "backend/DeviceCredentials.h"
#include "backend/HashSlots.h"
#include "backend/LayoutRegistry.h"
#include "backend/MarkWriter.h"
#include "backend/PasswordGuard.h"
#include "backend/ReaderPool.h"
#include "backend/ReplayContext.h"
#include "backend/SecretHasher.h"
#include "backend/Sqlite.h"
#include "backend/TableLayout.h"
#include "mobile/sync/wire/AccountMessages.h"
#include "mobile/sync/wire/SyncMessages.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <shared_mutex>
#include <string>
#include <vector>

namespace backend {

struct BackendConfig {
    std::filesystem::path dataDir;
    // Packages a device may subscribe to even before any of their layouts is registered.
    std::vector<std::string> packages{"MIRVO", "CMKT", "JOQ00"};
    std::chrono::seconds sessionLifetime{12 * 3600};
    std::int64_t keyBatchSize = 100000;
    int maxKeyRequests = 64;  // key ranges one synchronization may ask for
    // Cost of the password hashes; the defaults suit interactive logins.
    unsigned long long hashOpsLimit = 0;  // 0: interactive
    std::size_t hashMemLimit = 0;         // 0: interactive
    int maxConcurrentHashes = 2;          // each hash takes its memory limit
    // Checks from sources that failed lately that may wait for a hash at once; more are turned away (429).
    int maxSuspectHashesWaiting = 8;
    // What passwords and activation codes are hashed with; null: the helpers' memory-hard hash.
    std::shared_ptr<SecretHasher> hasher;
    // The key of the device credentials (a device that proved its password shows one at later logins instead).
    // Empty: the key in credentialKeyFile (by default <data dir>/credential.key), made there, owner only, on the
    // first start. Never logged; the back end keeps no copy of it here once started.
    std::string credentialKey;
    std::filesystem::path credentialKeyFile;
    std::chrono::seconds deviceCredentialLifetime{30 * 86400};
    std::size_t rowsPerChunk = 500;
    // A download hands the rows it handed out to the mark writer in steps of this many, each written in the order
    // of the tables' keys: the larger the step, the more of it appends to the device's rows (a step costs about
    // 50 bytes a row until it is in, and a download keeps up to three).
    std::size_t marksPerStep = 100000;
    // Marks written under one hold of the writer at most: the hold stays short for the requests waiting for it.
    std::size_t marksPerHold = 20000;
    // A table nothing in the device's data changed in since the download the device last acknowledged of it (same
    // rule, no change signalled to its user) is answered as empty without reading it; off, every table is read.
    bool answerUnchangedAtOnce = true;
    int maxWaitSeconds = 55;  // cap of a long poll
    // A device registered this long ago that never acknowledged a download is pruned, with what was staged
    // for it (each registration keeps its own copy of its user's rows).
    std::chrono::hours unsyncedDeviceLifetime{7 * 24};
    // Devices one user may have; registering one more prunes the one seen longest ago, with what it keeps.
    int maxDevicesPerUser = 16;
    // What one device may keep here: its uploaded log records, and the outcomes of its replays per package
    // (kept to answer a request sent again). Past either bound the oldest go, but an outcome the device has not
    // acknowledged stays; while those pass a bound, new uploads wait (handed back not completed) and the newest
    // always stays.
    std::size_t maxKeptRecordsPerDevice = 10000;
    std::size_t maxKeptBytesPerDevice = 8u << 20;
};

// The authenticated caller of a request.
struct Caller {
    std::string deviceId;
    std::string user;  // upper-cased
};

// A replay that the back end refuses on purpose: operation and key are patterns with * and ?.
struct ScriptedFailure {
    std::string operation = "*";
    std::string key = "*";  // matched against the record's entity key and the row's key values
    std::string entity = "*";
    std::string message;
    int code = 500;
    int times = -1;  // how many replays to refuse; -1 for all
};

class DownloadStream;

class Backend {
public:
    explicit Backend(BackendConfig config);
    ~Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    const BackendConfig& config() const { return config_; }

    // --- set-up, by the back end's side ---
    void registerLayout(const TableLayout& layout);
    void declareGroup(const std::string& package, const std::string& group);
    std::vector<TableLayout> layouts() const;
    // Creates or replaces the user; the password and the activation code are stored only as hashes.
    void addUser(const std::string& user, const std::string& password, const std::string& activationCode);
    void setSetting(const std::string& name, const std::string& value);
    std::optional<std::string> setting(const std::string& name) const;
    // A handler for a named operation: of any entity, or of one entity of one package.
    void registerOperation(const std::string& operation, OperationHandler handler);
    void registerOperation(const std::string& package, const std::string& entity, const std::string& operation,
                           OperationHandler handler);
    // Whether a handler takes the operation of the entity (its own, or one registered for any entity).
    bool handles(const std::string& package, const std::string& entity, const std::string& operation) const {
        return findHandler(package, entity, operation) != nullptr;
    }
    // Every registered handler, "PACKAGE/ENTITY/OPERATION" ("*/*/OPERATION" for one of any entity).
    std::vector<std::string> handlerNames() const;
    void scriptFailure(const ScriptedFailure& failure);
    void clearScriptedFailures();
    // The first scripted failure that matches, used up once; handlers of a composite root ask it for the
    // operations of the root's children.
    std::optional<ScriptedFailure> takeScriptedFailure(const std::string& entity, const std::string& operation,
                                                       const std::string& entityKey, const std::string& keyValues);
    // While unavailable every device request is answered 503 with Retry-After.
    void setAvailable(bool available, int retryAfterSeconds = 5);
    bool available() const { return available_.load(); }
    int retryAfterSeconds() const { return retryAfter_.load(); }

    // --- the back end's data ---
    void upsertRows(const std::string& package, const std::string& entity, const std::vector<nlohmann::json>& rows);
    void deleteRows(const std::string& package, const std::string& entity, const std::vector<nlohmann::json>& keys);
    std::optional<nlohmann::json> findRow(const std::string& package, const std::string& entity, const nlohmann::json& key) const;
    std::vector<nlohmann::json> rows(const std::string& package, const std::string& entity) const;
    void addMembership(const std::string& user, const std::string& package, const std::string& entity, const nlohmann::json& key,
                       const std::string& tag = {});
    void removeMembership(const std::string& user, const std::string& package, const std::string& entity,
                          const nlohmann::json& key);
    // Log records devices uploaded (their own logs), newest last.
    std::vector<mobile::wire::LogRecord> deviceLogs(const std::string& deviceId) const;

    // --- the protocol ---
    mobile::wire::PingResponse ping() const;
    // Every check of a password or an activation code below is counted by the guard, by user and source (the
    // caller's address, empty for none, and the device), and refused unchecked with ApiError 429 and a
    // Retry-After while that source is locked out for the user. A device that proved its user's password is
    // held only to its own failures.
    PasswordGuard& passwordGuard() { return passwordGuard_; }
    // Password and activation-code hashes checked since start (each costs its hash's time and memory).
    std::int64_t secretChecks() const { return secretChecks_.load(); }
    // Tables downloads read row by row since start (an unchanged one answered at once is not read).
    std::int64_t tablesRead() const { return tablesRead_.load(); }
    // ApiError 403/580 for an unknown user or a wrong activation code.
    mobile::wire::RegisterResponse registerDevice(const mobile::wire::RegisterRequest& request, const std::string& address = {});
    // ApiError 401 for wrong credentials, 403/580 for an unknown device. A device credential that holds opens the
    // session with no password hash; one that does not falls back on the password, when one is given. A login
    // by password is answered with a new device credential.
    mobile::wire::LoginResponse login(const mobile::wire::LoginRequest& request, const std::string& address = {});
    void logout(const std::string& deviceId, const std::string& token);
    Caller authenticateToken(const std::string& deviceId, const std::string& token);
    // ApiError 401 alike for a wrong password and for a right one on a device registered to another user.
    Caller authenticatePassword(const std::string& deviceId, const std::string& user, const std::string& password,
                                const std::string& address = {});
    // The upper-cased user when the password is theirs (web front ends that know users, not devices).
    std::optional<std::string> checkUserPassword(const std::string& user, const std::string& password,
                                                 const std::string& address = {});
    mobile::wire::Settings settings() const;
    mobile::wire::SubscribeResponse subscribe(const Caller& caller, const std::string& package);
    void unsubscribe(const Caller& caller, const std::string& package);
    // Takes the uploads and replays them; the stream then reads the download as it yields the frames.
    // Refused requests (ApiError) change nothing.
    std::unique_ptr<DownloadStream> synchronize(const Caller& caller, const mobile::wire::SyncRequest& request);
    void acknowledge(const Caller& caller, const mobile::wire::AckRequest& request);
    // Groups with changes for the caller since the cursor; waits up to waitSeconds for one.
    mobile::wire::ChangesResponse changes(const Caller& caller, const std::string& package, std::int64_t since,
                                          const std::vector<std::string>& groups, int waitSeconds);
    // Queues a message for one device and package (its name, "MIRVO"), for one entity: the device's next poll of
    // the changes hands it to the entity's listener. Returns the message's id.
    std::int64_t sendMessage(const std::string& deviceId, const std::string& package, const std::string& entity,
                             const std::string& body);
    // The caller's device has taken its messages of the package up to `upTo`: they leave its queue.
    void acknowledgeMessages(const Caller& caller, const mobile::wire::MessageAckRequest& request);
    // Wakes every waiting poll (shutdown).
    void wakePollers();
    // Removes the devices that never completed a first synchronization within unsyncedDeviceLifetime, with
    // everything kept for them; also done at start and at each registration. Returns how many went.
    int pruneUnsyncedDevices();

    // The users, devices and sessions.
    AccountStore& accounts() { return *accounts_; }

    // Platform groups every package has.
    static bool isPlatformGroup(const std::string& group);

    // Internal pieces shared by the implementation files.
    struct WriteScope;
    struct Impl;

private:
    friend class DownloadStream;
    friend class ReplayEngine;

    ReaderPool::Lease openReader() const;
    // The device's messages after `since` up to `upTo`, in order (every one queued when `since` is 0).
    std::vector<mobile::wire::ServerMessage> queuedMessages(const std::string& deviceId, const std::string& package,
                                                            std::int64_t since, std::int64_t upTo) const;
    TablePtr table(const std::string& package, const std::string& entity) const;
    bool knownPackage(const std::string& package) const;
    std::string remoteId(Database& db, const std::string& deviceId, const std::string& package) const;
    // The caller when the device credential is one this back end gave the device for the user, of the device's
    // current generation and not run out; nothing otherwise, counted as a failure when `lastCheck`.
    std::optional<Caller> authenticateCredential(const std::string& deviceId, const std::string& user,
                                                 const std::string& credential, const std::string& address, bool lastCheck);
    std::string hashSecret(const std::string& secret);
    // `suspect`: the check waits behind the others, and is turned away (429) when enough such wait already.
    bool verifySecret(const std::string& hash, const std::string& secret, bool suspect = false);
    // A hash of a random secret, checked in place of an unknown user's.
    const std::string& decoyHash();
    // Throws 429 while the source is locked out; else whether its check is a suspect one.
    bool refuseIfLockedOut(const std::string& user, const PasswordGuard::Source& source);
    void applyAck(Database& db, const std::string& deviceId, const std::string& package, const std::string& token);
    void discardStaged(Database& db, const std::string& deviceId, const std::string& package);
    void trimKept(Database& db, const std::string& deviceId, const std::string& package);
    // Prunes those of the devices that never acknowledged a download, on the data writer; returns them.
    std::vector<std::string> pruneUnsynced(Database& db, const std::vector<std::string>& devices);
    std::vector<std::string> unsyncedDeviceCandidates() const;
    // Everything the data store keeps for the devices, on its writer.
    void forgetDevices(Database& db, const std::vector<std::string>& devices);
    void pruneOldestDevicesOf(const std::string& user);
    std::shared_ptr<const OperationHandler> findHandler(const std::string& package, const std::string& entity,
                                                        const std::string& operation) const;

    BackendConfig config_;
    std::filesystem::path storeFile_;
    std::shared_ptr<ReaderPool> readers_;
    std::unique_ptr<Checkpointer> checkpointer_;  // declared before the writer, which it outlives
    std::unique_ptr<Database> db_;                // the one writer
    std::unique_ptr<AccountStore> accounts_;
    std::mutex writeMutex_;
    std::int64_t rowVersion_ = 0;  // last version handed out; guarded by writeMutex_
    std::atomic<std::int64_t> publishedVersion_{0};

    mutable std::shared_mutex layoutMutex_;
    LayoutRegistry registry_;

    mutable std::mutex handlerMutex_;
    // "PACKAGE/ENTITY/OPERATION" or "*/*/OPERATION"; shared so a replay keeps its handler while another
    // is registered under the same name.
    std::map<std::string, std::shared_ptr<const OperationHandler>> handlers_;
    std::vector<ScriptedFailure> failures_;

    std::atomic<bool> available_{true};
    std::atomic<int> retryAfter_{5};

    std::unique_ptr<HashSlots> hashSlots_;
    std::unique_ptr<DeviceCredentials> deviceCredentials_;
    std::atomic<std::int64_t> secretChecks_{0};
    std::once_flag decoyOnce_;
    PasswordGuard passwordGuard_;
    CredentialCache credentials_;
    std::string decoyHash_;

    std::mutex changeMutex_;
    std::condition_variable changeCv_;
    std::atomic<int> wakeGeneration_{0};
    std::atomic<std::int64_t> tablesRead_{0};

    // Last: it writes through the members above until it stops.
    std::unique_ptr<MarkWriter> markWriter_;
};

}  // namespace backend
