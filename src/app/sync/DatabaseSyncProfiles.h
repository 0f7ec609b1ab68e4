#pragma once
// The settings' view of the synchronization profiles, on the package database classes.
#include "app/settings/SyncProfileAccess.h"
#include "app/sync/SyncPackages.h"

#include <memory>

class DatabaseSyncProfiles : public SyncProfileAccess {
public:
    // `packages` null: the package database classes.
    explicit DatabaseSyncProfiles(std::shared_ptr<SyncPackages> packages = nullptr);

    void setAsyncReplay(PackageDatabase package, bool on) override;
    // A server name that is not a valid host is not written (and logged); the rest still is.
    void configure(PackageDatabase package, const SyncProfileSettings& settings) override;

private:
    std::shared_ptr<SyncPackages> packages_;
};
