/*
 * Writes settings straight into the synchronization profile that the package operations hand out
 * by reference.
 */
#include "app/sync/DatabaseSyncProfiles.h"

#include "app/settings/ZSettingController.h"
#include "app/sync/DatabaseSyncPackages.h"
#include "mobile/log/Logger.h"
#include "mobile/sync/SyncProfile.h"

// After this packages_ is set even when null was passed, so the methods use it unchecked.
DatabaseSyncProfiles::DatabaseSyncProfiles(std::shared_ptr<SyncPackages> packages)
    : packages_(packages ? std::move(packages) : std::make_shared<DatabaseSyncPackages>()) {}

void DatabaseSyncProfiles::setAsyncReplay(PackageDatabase package, bool on) {
    packages_->connectionProfile(package).getSyncProfile().setAsyncReplay(on);
}

void DatabaseSyncProfiles::configure(PackageDatabase package, const SyncProfileSettings& settings) {
    // Kept as a reference so that the setters below change the package's own profile.
    mobile::sync::SynchronizationProfile& profile = packages_->connectionProfile(package).getSyncProfile();
    profile.setAsyncReplay(settings.asyncReplay);
    profile.setUserName(settings.user.toStdString());
    profile.setPassword(mobile::Secret{settings.password.toStdString()});
    // Checked before the host is taken from the name; on failure the profile keeps the server name
    // it had.
    if (ZSettingController::validServerName(settings.serverName))
        profile.setServerName(ZSettingController::middlewareHost(settings.serverName).toStdString());
    else
        MLOG_ERROR("El nombre del servidor no es valido: %@", settings.serverName.toStdString());
}
