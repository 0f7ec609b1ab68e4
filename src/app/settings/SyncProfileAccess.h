#pragma once
// The synchronization profiles of the three package databases, as the settings switch and configure them. The
// start-up installs the implementation once the database classes exist (ZSettingController::setSyncProfileAccess).
#include <QString>

enum class PackageDatabase { MIRVO, CMKT, JOQ00 };
inline constexpr PackageDatabase kPackageDatabases[] = {PackageDatabase::MIRVO, PackageDatabase::CMKT, PackageDatabase::JOQ00};

// What the settings put on a package's synchronization profile. Carries the directory password: never log it.
struct SyncProfileSettings {
    bool asyncReplay = false;
    QString user;
    QString password;
    QString serverName;
};

class SyncProfileAccess {
public:
    virtual ~SyncProfileAccess() = default;
    // Switches asynchronous replay of pending operations on or off; takes effect at the next synchronization.
    virtual void setAsyncReplay(PackageDatabase package, bool on) = 0;
    // Sets the asynchronous-replay switch, user, password and server name of the package's profile.
    virtual void configure(PackageDatabase package, const SyncProfileSettings& settings) = 0;
};
