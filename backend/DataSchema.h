#pragma once
// The data store's tables, from an empty file or any earlier version to this one, a step a version.
#include "backend/Sqlite.h"

#include <cstdint>
#include <functional>

namespace backend {

struct DataSchema {
    // Brings the store to this version. `openAccounts` opens the account store at the step where the accounts
    // leave this store for it (with this store to take them from, `earlier`, when they are still here), or
    // after the steps when they left it before.
    // `openDeviceStores` likewise opens the device stores before this store drops the devices' state it kept itself
    // (`earlier`: this store, while it still has it to hand over).
    static void migrate(Database& db, const std::function<void(Database* earlier)>& openAccounts,
                        const std::function<void(Database* earlier)>& openDeviceStores);
    static std::int64_t userVersion(Database& db);
};

}  // namespace backend
