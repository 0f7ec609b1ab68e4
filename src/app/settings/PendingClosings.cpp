/*
 * Holds the process's one PendingClosings service behind a mutex, and install also hands it to
 * ZSettingController as the list's reset.
 */
#include "app/settings/PendingClosings.h"

#include "app/settings/ZSettingController.h"

#include <mutex>

namespace {
namespace FILE_LOCAL {

std::mutex& mutex() {
    static std::mutex m;
    return m;
}

// Reached under mutex() in this code; stays null until the first install.
std::shared_ptr<PendingClosings>& slot() {
    static std::shared_ptr<PendingClosings> service;
    return service;
}

}  // namespace FILE_LOCAL
}  // namespace

std::shared_ptr<PendingClosings> PendingClosings::installed() {
    std::lock_guard lock(FILE_LOCAL::mutex());
    return FILE_LOCAL::slot();
}

void PendingClosings::install(std::shared_ptr<PendingClosings> service) {
    ZSettingController::setPendingClosingReset(service);
    std::lock_guard lock(FILE_LOCAL::mutex());
    FILE_LOCAL::slot() = std::move(service);
}
