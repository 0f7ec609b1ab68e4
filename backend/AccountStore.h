#pragma once
// Users, their devices and the devices' sessions, in a store of their own beside the data store, with a writer
// of its own: a log-in or a registration never waits for a synchronization's write, nor one for theirs.
// Password and activation-code hashes and session digests live here, so the file is its owner's only.
#include "backend/Checkpointer.h"
#include "backend/ReaderPool.h"
#include "backend/Sqlite.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace backend {

struct UserSecrets {
    std::string passwordHash;
    std::string activationHash;
};

struct DeviceAccount {
    std::string user;
    bool proven = false;  // the device proved its user's password once
    // Device credentials of another generation are revoked.
    std::int64_t credentialGeneration = 0;
};

class AccountStore {
public:
    // Pages of log past which a commit waits for the readers still in it and starts it over (about 16 MB).
    static constexpr int kLogCeiling = 4000;

    // Opens (and creates) the store. `earlier`: a data store from before accounts had a store of their own, whose
    // users, devices and sessions a new account store takes over (the caller then drops them there).
    AccountStore(const std::filesystem::path& file, Database* earlier);
    AccountStore(const AccountStore&) = delete;
    AccountStore& operator=(const AccountStore&) = delete;

    // Creates or replaces the user; the user's sessions and device credentials end with the old secrets.
    void putUser(const std::string& user, const UserSecrets& secrets);
    std::optional<UserSecrets> user(const std::string& user) const;

    void addDevice(const std::string& deviceId, const std::string& user, const std::string& appId, const std::string& name,
                   const std::string& createdAt);
    std::optional<DeviceAccount> device(const std::string& deviceId) const;
    // The device proved its user's password or opened a session at `at` (server time text).
    void sawDevice(const std::string& deviceId, const std::string& at);
    // The user's devices, the one seen longest ago first.
    std::vector<std::string> devicesOf(const std::string& user) const;
    void markProven(const std::string& deviceId, const std::string& user);
    // Devices registered before `createdBefore` (server time text), oldest first.
    std::vector<std::string> devicesRegisteredBefore(const std::string& createdBefore) const;
    // The devices go with their sessions.
    void removeDevices(const std::vector<std::string>& deviceIds);

    // Sessions are kept by the digest of their token; of a device's, only the `kept` opened last stay live.
    void addSession(const std::string& tokenDigest, const std::string& deviceId, const std::string& user, std::int64_t expiresAt,
                    int kept);
    void removeSession(const std::string& tokenDigest, const std::string& deviceId);
    // A device's logout: the session ends and the device's credential is revoked with it, in one write.
    void endSession(const std::string& tokenDigest, const std::string& deviceId);
    // A session opened, with the device seen at `seenAt`: one write for both.
    void openSession(const std::string& tokenDigest, const std::string& deviceId, const std::string& user, std::int64_t expiresAt,
                     const std::string& seenAt, int kept);
    // The session's user while it lasts, and only on a device registered to that same user.
    std::optional<std::string> sessionUser(const std::string& tokenDigest, const std::string& deviceId, std::int64_t now) const;
    void removeExpiredSessions(std::int64_t now);
    // Sessions stored, live or not, of one device or (empty) of all.
    std::int64_t sessionCount(const std::string& deviceId = {}) const;

    // The user proved a secret from `network` at `at` (server time text); only the `kept` most lately proven stay.
    void proveNetwork(const std::string& user, const std::string& network, const std::string& at, int kept);
    // The networks the user proved a secret from, the least lately proven first.
    std::vector<std::string> provenNetworks(const std::string& user) const;

    // Checkpoints of the store's log run so far, on a thread of their own.
    int checkpoints() const { return checkpointer_->runs(); }

private:
    void migrate(Database* earlier);
    void insertSessionLocked(const std::string& tokenDigest, const std::string& deviceId, const std::string& user,
                             std::int64_t expiresAt, int kept);

    // Declared before the writer, which it outlives: a log-in's commit never copies the log back on its own time.
    std::unique_ptr<Checkpointer> checkpointer_;
    std::unique_ptr<Database> db_;  // the one writer
    std::mutex writeMutex_;
    std::shared_ptr<ReaderPool> readers_;
};

}  // namespace backend
