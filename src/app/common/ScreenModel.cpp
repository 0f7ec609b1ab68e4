/*
 * Listens for the end of a synchronization and calls reload when the run touched one of the given
 * packages.
 */
#include "app/common/ScreenModel.h"

#include "app/common/AppNotifications.h"
#include "foundation/NotificationCenter.h"

#include <algorithm>

SynchronizationFollower::SynchronizationFollower(QObject* owner, std::vector<std::string> packages,
                                                 std::function<void()> reload) {
    QPointer<QObject> alive(owner);
    token_ = foundation::NotificationCenter::defaultCenter().addObserver(
        AppNotifications::kFinSincronizacion, nullptr, owner,
        [alive, packages = std::move(packages), reload = std::move(reload)](const foundation::Notification& n) {
            // The guarded pointer turns null once the owner is destroyed, so a notification that
            // comes later is dropped before reload can use it.
            if (!alive) return;
            if (touches(n.userInfo.value(AppNotifications::kSyncPackage).toString().toStdString(), packages)) reload();
        });
}

bool SynchronizationFollower::touches(const std::string& package, const std::vector<std::string>& packages) {
    if (package.empty()) return true;  // a run that does not say what it touched may have touched anything
    // Only the part before the first colon is compared: "ventas:1" counts as "ventas". Without a
    // colon, find gives npos and the whole name is kept.
    const std::string name = package.substr(0, package.find(':'));
    return std::find(packages.begin(), packages.end(), name) != packages.end();
}
