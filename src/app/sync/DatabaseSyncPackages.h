#pragma once
// The synchronization controller's package operations on the package database classes (the calling
// thread's database of each package).
#include "app/sync/SyncPackages.h"

namespace mobile {
class Database;
}

class DatabaseSyncPackages : public SyncPackages {
public:
    // The calling thread's database of the package.
    static std::shared_ptr<mobile::Database> database(PackageDatabase package);

    bool databaseExists(PackageDatabase package) override;
    void createDatabase(PackageDatabase package) override;
    void deleteDatabase(PackageDatabase package) override;
    bool downloaded(PackageDatabase package) override;
    mobile::sync::ConnectionProfile& connectionProfile(PackageDatabase package) override;
    void setApplication(PackageDatabase package, std::shared_ptr<mobile::sync::Application> app) override;
    void subscribe(PackageDatabase package) override;
    void synchronize(PackageDatabase package) override;
    void synchronize(PackageDatabase package, const std::string& groups) override;
    std::string synchronizationGroupName(PackageDatabase package, const std::string& name) override;
    std::shared_ptr<mobile::PersonalizationParameters> personalizationParameters(PackageDatabase package) override;
};
