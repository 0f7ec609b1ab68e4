#include "app/shell/AppServices.h"

#include "app/common/ButtonTexts.h"
#include "app/shell/MainInterface.h"
#include "app/shell/ZNavViewController.h"
#include "foundation/Dispatch.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/PopoverController.h"
#include "mobile/log/Logger.h"

#include <QCoreApplication>

namespace {
namespace FILE_LOCAL {

std::shared_ptr<AppServices>& standIn() {
    static auto services = std::make_shared<AppServices>();
    return services;
}

}  // namespace FILE_LOCAL
}  // namespace

// One slot for both: what an area below the shell reads is what the shell reads.
std::shared_ptr<AppServices> AppServices::sharedPtr() {
    // The cast is null both for an empty slot and for services that are not AppServices.
    auto installed = std::dynamic_pointer_cast<AppServices>(ClientServices::sharedPtr());
    return installed ? installed : FILE_LOCAL::standIn();
}

// The reference owns nothing; a caller that must outlast another install keeps sharedPtr()
// instead.
AppServices& AppServices::shared() { return *sharedPtr(); }

void AppServices::install(std::shared_ptr<AppServices> services) { ClientServices::install(std::move(services)); }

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

void AppServices::terminate(int status) {
    // exit only tells the event loop to return, so code after terminate can still run.
    foundation::mainAsync([status] { QCoreApplication::exit(status); });
}
