#pragma once
// The back end's data and the synchronization of devices with it: application settings, layouts and groups,
// operation handlers and scripted refusals, the back end's copy of every registered table and who it belongs
// to, subscriptions, replay of uploaded operations, incremental downloads that follow each user's data, key
// ranges, change signals per group and messages per device, and the pruning of devices with what is kept for
// them. One data store (SQLite) in the data folder, and beside it the device stores that hold what each device was
// handed (DeviceStores); each has one writer at a time and any number of readers.
#include "backend/AccountStore.h"
#include "backend/ApiError.h"
#include "backend/BackendConfig.h"
#include "backend/Checkpointer.h"
#include "backend/DeviceStores.h"
#include "backend/GroupWriter.h"
#include "backend/LayoutRegistry.h"
#include "backend/ReaderPool.h"
#include "backend/ReplayContext.h"
#include "backend/Sqlite.h"
#include "backend/TableLayout.h"
#include "mobile/sync/wire/AccountMessages.h"
#include "mobile/sync/wire/SyncMessages.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <vector>

namespace backend {

class DownloadStream;

class Synchronization {
public:
    // Opens (and brings up to date) the data store in the configuration's folder. `openAccounts` opens the
    // account store, which the devices' pruning reaches, at the step of the data store's migration it belongs to.
    Synchronization(const BackendConfig& config, const std::function<AccountStore&(Database* earlier)>& openAccounts);
    ~Synchronization();
    Synchronization(const Synchronization&) = delete;
    Synchronization& operator=(const Synchronization&) = delete;

    const BackendConfig& config() const { return config_; }

    // --- set-up, by the back end's side ---
    void registerLayout(const TableLayout& layout);
    void declareGroup(const std::string& package, const std::string& group);
    std::vector<TableLayout> layouts() const;
    void setSetting(const std::string& name, const std::string& value);
    std::optional<std::string> setting(const std::string& name) const;
    mobile::wire::Settings settings() const;
    // A handler for a named operation: of any entity, or of one entity of one package.
    void registerOperation(const std::string& operation, OperationHandler handler);
    void registerOperation(const std::string& package, const std::string& entity, const std::string& operation,
                           OperationHandler handler);
    // The handler that takes the operation of the entity (its own, or one registered for any entity); null for none.
    std::shared_ptr<const OperationHandler> findHandler(const std::string& package, const std::string& entity,
                                                        const std::string& operation) const;
    // Every registered handler, "PACKAGE/ENTITY/OPERATION" ("*/*/OPERATION" for one of any entity).
    std::vector<std::string> handlerNames() const;
    void scriptFailure(const ScriptedFailure& failure);
    void clearScriptedFailures();
    // The first scripted failure that matches, used up once; handlers of a composite root ask it for the
    // operations of the root's children.
    std::optional<ScriptedFailure> takeScriptedFailure(const std::string& entity, const std::string& operation,
                                                       const std::string& entityKey, const std::string& keyValues);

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

    // --- the protocol, for an authenticated caller ---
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

    // --- devices ---
    // Removes the devices that never completed a first synchronization within unsyncedDeviceLifetime, with
    // everything kept for them; also done at start and at each registration. Returns how many went.
    int pruneUnsyncedDevices();
    // Makes room for one more device of the user: those left longest go, with everything kept for them.
    void pruneOldestDevicesOf(const std::string& user);

    // Platform groups every package has.
    static bool isPlatformGroup(const std::string& group);

    // --- for the pieces of a synchronization (download streams, replays, the mark writers) ---
    ReaderPool::Lease openReader() const;
    // The store of the device's downloads, marks and held rows.
    DeviceStore& deviceStore(const std::string& deviceId) { return devices_->of(deviceId); }
    const DeviceStores& deviceStores() const { return *devices_; }
    // Read connections of the data store opened since start.
    std::int64_t readersOpened() const { return readers_->opened(); }
    // Up to this many requests may read the data store at once: that many of its read connections stay open.
    void readAtOnce(std::size_t requests) { readers_->keepAtLeast(requests); }
    // Tables downloads read row by row since start (an unchanged one answered at once is not read).
    std::int64_t tablesRead() const { return tablesRead_.load(); }
    // Of those, the ones whose every row of the device's data was read (a reset, or one compared with what it holds).
    std::int64_t tablesReadWhole() const { return tablesReadWhole_.load(); }
    void noteTableRead(bool whole) {
        ++tablesRead_;
        if (whole) ++tablesReadWhole_;
    }

    // One unit of writing to the store (WriteScope.h).
    struct WriteScope;
    // Runs the work as one unit on the store's writer and returns once it is committed; throws what the work threw,
    // and then nothing of it is kept (nor is it when the work never commits its scope).
    void write(const std::function<void(WriteScope&)>& work);
    // The same without waiting: `answer` hears on the writer thread how the unit ended (GroupWriter::post).
    void post(std::function<void(WriteScope&)> work, GroupWriter::Answer answer, std::size_t weight);
    // Transactions the writer committed so far.
    std::int64_t writerCommits() const { return writer_->commits(); }
    std::chrono::nanoseconds writerProcessorTime() const { return writer_->processorTime(); }
    std::int64_t writerCheckpoints() const { return checkpointer_->writerCheckpoints(); }

private:
    // The device's messages after `since` up to `upTo`, in order (every one queued when `since` is 0).
    std::vector<mobile::wire::ServerMessage> queuedMessages(const std::string& deviceId, const std::string& package,
                                                            std::int64_t since, std::int64_t upTo) const;
    TablePtr table(const std::string& package, const std::string& entity) const;
    // After each commit of the writer, under it: polls see the new version, and wake when a unit signalled.
    void publish();
    bool knownPackage(const std::string& package) const;
    std::string remoteId(Database& db, const std::string& deviceId, const std::string& package) const;
    // The data store's side of an acknowledgement: the outcomes the download carried, and the device's first
    // synchronization once the download was whole (`sealed`, by downloadSealed). Its device store's side is
    // device_records::applyAcknowledged.
    void applyAck(Database& db, const std::string& deviceId, const std::string& package, const std::string& token, bool sealed);
    // Whether every mark of the device's download is in: read before the data writer's unit, off its thread (the
    // seal is committed before the download's end frame goes, so before the device can acknowledge it).
    bool downloadSealed(const std::string& deviceId, const std::string& package, const std::string& token);
    // The device's tokens of the package: any download not acknowledged by now was lost on the way.
    void discardTokens(Database& db, const std::string& deviceId, const std::string& package);
    void trimKept(Database& db, const std::string& deviceId, const std::string& package);
    // A device by its id and by the number its rows name it by (0: none given yet).
    struct DeviceRef {
        std::string id;
        std::int64_t number = 0;
    };
    // Prunes those of the devices that never acknowledged a download, on the data writer; returns them.
    std::vector<DeviceRef> pruneUnsynced(Database& db, const std::vector<std::string>& devices);
    std::vector<std::string> unsyncedDeviceCandidates() const;
    // Everything the data store keeps for the devices, on its writer; returns them with their numbers, for
    // forgetDeviceState once that is committed.
    std::vector<DeviceRef> forgetDevices(Database& db, const std::vector<std::string>& devices);
    // What the device stores keep for them. A crash before it leaves rows under numbers never given again.
    void forgetDeviceState(const std::vector<DeviceRef>& devices);
    // The device stores, as many as the data store was made with.
    void openDeviceStores(bool takeOverEarlier);

    const BackendConfig config_;
    std::filesystem::path storeFile_;
    std::shared_ptr<ReaderPool> readers_;
    std::unique_ptr<Checkpointer> checkpointer_;  // declared before the writer, which it outlives
    std::unique_ptr<Database> db_;                // the one writer
    AccountStore* accounts_ = nullptr;
    std::mutex writeMutex_;        // held by the writer for each transaction, and by set-up writing beside it
    std::int64_t rowVersion_ = 0;  // last version handed out; guarded by writeMutex_
    bool signalled_ = false;       // a unit of the transaction signalled changes; guarded by writeMutex_
    std::atomic<std::int64_t> publishedVersion_{0};

    mutable std::shared_mutex layoutMutex_;
    LayoutRegistry registry_;

    mutable std::mutex handlerMutex_;
    // "PACKAGE/ENTITY/OPERATION" or "*/*/OPERATION"; shared so a replay keeps its handler while another
    // is registered under the same name.
    std::map<std::string, std::shared_ptr<const OperationHandler>> handlers_;
    std::vector<ScriptedFailure> failures_;

    std::mutex changeMutex_;
    std::condition_variable changeCv_;
    std::atomic<int> wakeGeneration_{0};
    std::atomic<std::int64_t> tablesRead_{0};
    std::atomic<std::int64_t> tablesReadWhole_{0};

    // Last: they write through the members above until they stop; the data writer's units read the device stores.
    std::unique_ptr<DeviceStores> devices_;
    std::unique_ptr<GroupWriter> writer_;
};

}  // namespace backend
