#pragma once
// The synchronization client's bookkeeping inside each package database (table "co_sync_state", name to
// text): the token of the last applied download (acknowledged with the next exchange), the device's remote id
// in the package, the time of each group's last synchronization, and the cursor of server-initiated
// synchronization. Kept in the package database so that a download and the token that acknowledges it are
// committed together.
#include "mobile/core/Clock.h"

#include <map>
#include <optional>
#include <string>

namespace mobile {
class Connection;
class Database;
}  // namespace mobile

namespace mobile::sync {

class SyncStateStore {
public:
    static constexpr const char* kTable = "co_sync_state";

    explicit SyncStateStore(Database& db) : db_(db) {}

    // Reads on this thread's connection (the writer when this thread holds the write lock).
    std::optional<std::string> get(const std::string& name) const;
    // Entries whose name starts with the prefix.
    std::map<std::string, std::string> withPrefix(const std::string& prefix) const;
    // Writes take the package's write lock; inside a transaction they become part of it.
    void put(const std::string& name, const std::string& value);
    void erase(const std::string& name);
    void eraseAll();

    // Named entries.
    static std::string lastSyncKey(const std::string& group) { return "lastSync:" + group; }
    static constexpr const char* kAck = "ack";
    static constexpr const char* kRemoteId = "remoteId";
    static constexpr const char* kSisCursor = "sisCursor";
    static constexpr const char* kMessageCursor = "messageCursor";
    // The last message handed to the listener, and the last one the server was told of.
    static constexpr const char* kMessageTaken = "messageTaken";
    static constexpr const char* kMessageAcked = "messageAcked";

    std::optional<SystemTime> lastSynchronization(const std::string& group) const;
    void setLastSynchronization(const std::string& group, SystemTime when);

private:
    void ensure(Connection& writer);

    Database& db_;
};

}  // namespace mobile::sync
