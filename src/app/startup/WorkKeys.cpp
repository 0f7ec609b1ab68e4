/*
 * Holds one table of user-defaults keys and answers from it which keys carry work and which of
 * them go when the databases are lost. A second, shorter list names the private keys. install()
 * hands both tests to UserDefaults as callbacks, so a key added to a list takes effect without
 * touching the stores.
 */
#include "app/startup/WorkKeys.h"

#include "app/activity/ActivityClosing.h"
#include "app/activity/ZActivityControl.h"
#include "app/operations/Intents.h"
#include "app/settings/ZSettingController.h"
#include "app/sync/RefusedChanges.h"
#include "app/sync/ZSyncController.h"
#include "app/tasks/TareaTextos.h"
#include "foundation/UserDefaults.h"

#include <algorithm>

const std::vector<WorkKey>& WorkKeys::all() {
    // An entry with no flags, such as kSyncGroups, is matched exactly and outlives the loss of the
    // databases. RefusedChanges::kKey is also in privateKeys(), so both rules apply to it.
    static const std::vector<WorkKey> keys{
        {ZActivityControl::kPendingClose, false, true},
        {ZActivityControl::kNextVisitDates, false, true},
        {ZActivityControl::kComments, false, true},
        {Intents::kJournal, false, true},
        {ActivityClosing::kClosedActivities, false, true},
        {ZSyncController::kClosePending, false, true},
        {ZSyncController::kCreatePending, false, true},
        {ZSyncController::kGruposGuardados},
        {ZSyncController::kSyncGroups},
        {TareaTextos::kEncuestaRealizadaClave, true, true},
        {RefusedChanges::kKey},
    };
    return keys;
}

bool WorkKeys::carriesWork(const QString& key) {
    const auto& keys = all();
    // With a prefix entry "x_", the key "x_12" matches; without the flag only "x_" itself would.
    return std::any_of(keys.begin(), keys.end(),
                       [&](const WorkKey& k) { return k.prefix ? key.startsWith(k.name) : key == k.name; });
}

void WorkKeys::forgetWorkOfLostDatabases() {
    auto& defaults = foundation::UserDefaults::standard();
    // Taken before anything is removed, so the loops below walk a fixed list while the defaults
    // change.
    const QStringList stored = defaults.storedKeys();
    for (const WorkKey& key : all()) {
        if (!key.withDatabases) continue;
        if (!key.prefix) {
            defaults.removeObjectForKey(key.name);
            continue;
        }
        for (const QString& name : stored)
            if (name.startsWith(key.name)) defaults.removeObjectForKey(name);
    }
    defaults.synchronize();
}

const std::vector<QString>& WorkKeys::privateKeys() {
    static const std::vector<QString> keys{ZSettingController::kBread, RefusedChanges::kKey};
    return keys;
}

void WorkKeys::install() {
    foundation::UserDefaults::setWorkKeys(&WorkKeys::carriesWork);
    foundation::UserDefaults::setPrivateKeys([](const QString& key) {
        const auto& keys = privateKeys();
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    });
}
