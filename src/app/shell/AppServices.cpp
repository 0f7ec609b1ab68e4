#include "app/shell/AppServices.h"

#include "app/common/ButtonTexts.h"
#include "app/operations/ZOperaciones.h"
#include "app/shell/MainInterface.h"
#include "app/shell/ZNavViewController.h"
#include "foundation/Dispatch.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/PopoverController.h"
#include "mobile/log/Logger.h"

#include <QCoreApplication>

#include <exception>
#include <mutex>
#include <string>

namespace app_services_detail {

std::mutex& mutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<AppServices>& slot() {
    static std::shared_ptr<AppServices> installed;
    return installed;
}

std::shared_ptr<AppServices>& standIn() {
    static auto services = std::make_shared<AppServices>();
    return services;
}

}  // namespace app_services_detail

std::shared_ptr<AppServices> AppServices::sharedPtr() {
    std::lock_guard lock(app_services_detail::mutex());
    auto& installed = app_services_detail::slot();
    return installed ? installed : app_services_detail::standIn();
}

AppServices& AppServices::shared() { return *sharedPtr(); }

void AppServices::install(std::shared_ptr<AppServices> services) {
    std::lock_guard lock(app_services_detail::mutex());
    app_services_detail::slot() = std::move(services);
}

void AppServices::showAlertViewWithTitle(const QString& title, const QString& message, kit::AlertViewDelegate* delegate) {
    kit::AlertView(title, message, delegate, ButtonTexts::kAceptar).show();
}

ZNavViewController* AppServices::navViewController() {
    MainInterface* shell = MainInterface::current();
    return shell ? shell->navViewController() : nullptr;
}

void AppServices::dismissNavPopover(bool animated) {
    if (MainInterface* shell = MainInterface::current()) shell->closeNavPopover(animated);
}

std::optional<std::int64_t> AppServices::obtenerOperacionesPendientes() { return ZOperaciones::obtenerOperacionesPendientes(); }

std::optional<std::int64_t> AppServices::contarCambiosSinEnviar() {
    try {
        return ZOperaciones::contarCambiosSinEnviar();
    } catch (const std::exception& e) {
        MLOG_ERROR("No se pudieron contar los cambios sin enviar: %@", std::string(e.what()));
        return std::nullopt;
    }
}

void AppServices::terminate(int status) {
    foundation::mainAsync([status] { QCoreApplication::exit(status); });
}
