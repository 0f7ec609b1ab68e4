#include "app/settings/PendingClosings.h"

#include "app/settings/ZSettingController.h"

#include <mutex>

namespace pending_closings_detail {

std::mutex& mutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<PendingClosings>& slot() {
    static std::shared_ptr<PendingClosings> service;
    return service;
}

}  // namespace pending_closings_detail

std::shared_ptr<PendingClosings> PendingClosings::installed() {
    namespace detail = pending_closings_detail;
    std::lock_guard lock(detail::mutex());
    return detail::slot();
}

void PendingClosings::install(std::shared_ptr<PendingClosings> service) {
    namespace detail = pending_closings_detail;
    ZSettingController::setPendingClosingReset(service);
    std::lock_guard lock(detail::mutex());
    detail::slot() = std::move(service);
}
