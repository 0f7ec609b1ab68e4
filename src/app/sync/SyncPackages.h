#pragma once
// What the synchronization controller does to the three package databases: life cycle, profiles,
// application, subscription, synchronization, personalization keys. The standard implementation goes to
// the package database classes (DatabaseSyncPackages); tests may put a recording one in its place.
#include "app/settings/SyncProfileAccess.h"

#include <memory>
#include <string>

namespace mobile {
class PersonalizationParameters;
}
namespace mobile::sync {
class Application;
class ConnectionProfile;
}  // namespace mobile::sync

class SyncPackages {
public:
    virtual ~SyncPackages() = default;

    virtual bool databaseExists(PackageDatabase package) = 0;
    virtual void createDatabase(PackageDatabase package) = 0;
    virtual void deleteDatabase(PackageDatabase package) = 0;
    // Whether the database holds its package's first download whole (every group's download committed once).
    virtual bool downloaded(PackageDatabase package) = 0;
    // The live connection profile; its synchronization profile is the package's synchronization profile.
    virtual mobile::sync::ConnectionProfile& connectionProfile(PackageDatabase package) = 0;
    virtual void setApplication(PackageDatabase package, std::shared_ptr<mobile::sync::Application> app) = 0;
    virtual void subscribe(PackageDatabase package) = 0;
    // Every group of the package; blocks until done, raises when it failed.
    virtual void synchronize(PackageDatabase package) = 0;
    // The groups named (joined by commas); blocks until done, raises when it failed.
    virtual void synchronize(PackageDatabase package, const std::string& groups) = 0;
    // The name of the package's synchronization group of that name; empty when the package has none.
    virtual std::string synchronizationGroupName(PackageDatabase package, const std::string& name) = 0;
    // The package's shared personalization parameters; null when the database has none.
    virtual std::shared_ptr<mobile::PersonalizationParameters> personalizationParameters(PackageDatabase package) = 0;
};
