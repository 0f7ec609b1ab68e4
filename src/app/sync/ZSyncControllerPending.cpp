// The lists of activities pending closing and pending creation, and the pending alerts, tasks and notices.
#include "SUP_MIRVOALERT_ACTIVE.h"
#include "SUP_MIRVONOTIFICATION.h"
#include "SUP_MIRVOTASK.h"
#include "app/sync/ZSyncController.h"
#include "foundation/UserDefaults.h"
#include "mobile/log/Logger.h"

#include <set>

namespace {
namespace FILE_LOCAL {

// Tells two cases apart: nullopt when the key was never stored, and an empty list when it is
// stored but holds no ids.
std::optional<QStringList> storedList(const QString& key) {
    auto& defaults = foundation::UserDefaults::standard();
    defaults.synchronize();
    const QVariant value = defaults.objectForKey(key);
    if (!value.isValid()) return std::nullopt;
    return value.toStringList();
}

// A list that was never stored counts as not containing the id.
bool listContains(const QString& key, const QString& id) {
    const auto list = storedList(key);
    return list && list->contains(id);
}

// Adds or removes the id as one locked step of the store, so that two threads never lose each other's change.
void changeList(const QString& key, const QString& id, bool add) {
    auto& defaults = foundation::UserDefaults::standard();
    defaults.update(key, [&](const QVariant& current) -> QVariant {
        QStringList list = current.isValid() ? current.toStringList() : QStringList();
        // Nothing to do when the list is already in the wanted state: adding an id that is present
        // or removing one that is absent. Returning current also means that a removal does not
        // create a missing list.
        if (list.contains(id) == add) return current;
        if (add)
            list.append(id);
        else
            list.removeAll(id);
        // Removing the last id stores an empty list, so obtenerACTVT_CLOSED_PENDING and
        // obtenerACTVT_CREATE_PENDING then give an empty list and not nullopt.
        return list;
    });
    defaults.synchronize();
}

}  // namespace FILE_LOCAL
}  // namespace

std::optional<QStringList> ZSyncController::obtenerACTVT_CLOSED_PENDING() const { return FILE_LOCAL::storedList(kClosePending); }

// Reads the stored list on each call and keeps no copy, so it reflects changes made by other
// threads.
bool ZSyncController::estaPendienteCerrar(const QString& actvtId) const {
    return FILE_LOCAL::listContains(kClosePending, actvtId);
}

void ZSyncController::anadirACTVT_CLOSED_PENDING(const QString& actvtId) { FILE_LOCAL::changeList(kClosePending, actvtId, true); }

void ZSyncController::borrarACTVT_CLOSED_PENDING(const QString& actvtId) {
    FILE_LOCAL::changeList(kClosePending, actvtId, false);
}

std::optional<QStringList> ZSyncController::obtenerACTVT_CREATE_PENDING() const { return FILE_LOCAL::storedList(kCreatePending); }

bool ZSyncController::estaPendienteCrear(const QString& actvtId) const {
    return FILE_LOCAL::listContains(kCreatePending, actvtId);
}

void ZSyncController::anadirACTVT_CREATE_PENDING(const QString& actvtId) {
    FILE_LOCAL::changeList(kCreatePending, actvtId, true);
}

void ZSyncController::borrarACTVT_CREATE_PENDING(const QString& actvtId) {
    FILE_LOCAL::changeList(kCreatePending, actvtId, false);
}

// Collects the ids of the pending alerts, tasks and notices and writes their counts to the debug
// log.
void ZSyncController::sincronizacionAAN() {
    // Sets count each id once: pending objects with ids 7, 7 and 9 are logged as 2.
    std::set<std::string> alerts, tasks, notices;
    for (const auto& alert : SUP_MIRVOALERT_ACTIVE::getPendingObjects()) alerts.insert(alert->ALERT_ID());
    for (const auto& task : SUP_MIRVOTASK::getPendingObjects()) tasks.insert(task->TASK_ID());
    for (const auto& notice : SUP_MIRVONOTIFICATION::getPendingObjects()) notices.insert(notice->NOTIF_ID());
    const bool any = !alerts.empty() || !tasks.empty() || !notices.empty();
    MLOG_DEBUG("Pendientes: %@ alertas, %@ tareas, %@ avisos (%@)", alerts.size(), tasks.size(), notices.size(), any);
}
