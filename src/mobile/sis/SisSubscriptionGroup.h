#pragma once
// The server-initiated synchronization settings of one synchronization group, kept in the package's
// subscription row (class "SISSubscription", table "sup_sis_subscription"): the runtime's side of the
// synchronization-group object that the database class hands out. The row's key is the profile's
// domain, the package's versioned prefix, the group and the device's client id (the remote id of the
// first server key range other than ".", the empty text before the device has one). Setting the flag
// or the interval changes the object only; save() writes the row, and the next synchronization of the
// package carries it to the server.
#include "mobile/db/Database.h"

#include <optional>
#include <string>
#include <vector>

namespace mobile {

class LocalEntity;

// One stored row, as the synchronization client uploads it.
struct SisRow {
    std::string domain, package, syncGroup, clientId;
    std::string deviceId, username, appname, protocol;
    std::optional<std::string> address;
    bool enable = false;
    bool adminLock = false;
    std::int32_t interval = 0;
};

class SisSubscriptionGroup {
public:
    static constexpr const char* kDefaultAppName = "mirvoda";
    static constexpr const char* kProtocol = "TCN";

    // The settings of `group`: its stored row, or a new unsaved one with the table's defaults. None
    // when the package has no publication of that exact name or no subscription class.
    static std::optional<SisSubscriptionGroup> of(const std::shared_ptr<Database>& db, const std::string& group);
    // Every stored row of the package.
    static std::vector<SisRow> rows(const std::shared_ptr<Database>& db);
    // The device's client id in the package, as the key of a row uses it.
    static std::string clientId(Database& db);

    const std::string& name() const { return group_; }
    bool isSISEnabled() const;
    void setEnableSIS(bool on);
    std::int32_t interval() const;
    void setInterval(std::int32_t interval);
    bool adminLock() const;
    // Refreshes client id, protocol, address and application name, then inserts or updates the row.
    void save();

    const std::shared_ptr<LocalEntity>& row() const { return row_; }

private:
    SisSubscriptionGroup(std::shared_ptr<Database> db, std::string group, std::shared_ptr<LocalEntity> row)
        : db_(std::move(db)), group_(std::move(group)), row_(std::move(row)) {}

    std::shared_ptr<Database> db_;
    std::string group_;
    std::shared_ptr<LocalEntity> row_;
};

}  // namespace mobile
