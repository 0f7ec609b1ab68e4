/*
 * Routes nine notification names to one delegate. The routes table pairs each name with a member
 * handler; addAllobservers registers one callback per pair and keeps the tokens that hold the
 * registrations. A posting runs its handler, which looks up the weak delegate at that moment and
 * passes on either the object from userInfo or the whole notification. Changing the delegate
 * therefore needs no new registration.
 */
#include "app/shell/ZChangeController.h"

#include "app/shell/ShellConstants.h"

#include <functional>
#include <utility>

namespace {
namespace FILE_LOCAL {

using Handler = void (ZChangeController::*)(const foundation::Notification&);

// Registration order of the bridge; the last name is the daily-synchronization text.
const std::vector<std::pair<QString, Handler>>& routes() {
    static const std::vector<std::pair<QString, Handler>> table = {
        {ShellNotification::kControllerImport, &ZChangeController::onImportSuccess},
        {ShellNotification::kControllerReplay, &ZChangeController::onReplaySuccess},
        {ShellNotification::kControllerSync, &ZChangeController::onSyncSuccess},
        {ShellNotification::kControllerSyncStart, &ZChangeController::onSyncStart},
        {kSyncOnDemand, &ZChangeController::receiveOnSyncOnDemandFinish},
        {kSyncError, &ZChangeController::receiveOnSyncError},
        {kSyncChargeCDB, &ZChangeController::receiveOnSyncOnChargeCDB},
        {kRemoveView, &ZChangeController::receiveOnRemoveView},
        {kSyncInitCharge, &ZChangeController::receiveOnSyncOnInitCharge},
    };
    return table;
}

}  // namespace FILE_LOCAL
}  // namespace

// center is tested before it is moved from, and center_ must be set before addAllobservers uses
// it. No delegate is set yet, so a posting that arrives during construction is dropped.
ZChangeController::ZChangeController(std::shared_ptr<foundation::NotificationCenter> center)
    : center_(center ? std::move(center) : foundation::NotificationCenter::defaultCenterShared()) {
    addAllobservers();
}

// The tokens end the registrations; a call running on another thread has returned once they are gone.
ZChangeController::~ZChangeController() { removeAllObservers(); }

void ZChangeController::removeAllObservers() { tokens_.clear(); }

void ZChangeController::addAllobservers() {
    // Clearing first keeps one token per name: a second call ends with nine tokens, not eighteen.
    removeAllObservers();
    for (const auto& [name, handler] : FILE_LOCAL::routes()) {
        // The callback holds a bare `this`, so its token must be gone before the object is. The
        // handler is copied into h because a structured binding cannot be captured directly before
        // C++20.
        tokens_.push_back(center_->addObserver(name, nullptr, nullptr,
                                               [this, h = handler](const foundation::Notification& n) { (this->*h)(n); }));
    }
}

QVariant ZChangeController::objectOf(const foundation::Notification& notification) {
    return notification.userInfo.value(ShellNotification::kObjectKey);
}

void ZChangeController::onImportSuccess(const foundation::Notification& n) {
    if (auto* d = delegate_.get()) d->receiveOnImportSuccess(objectOf(n));
}

void ZChangeController::onReplaySuccess(const foundation::Notification& n) {
    if (auto* d = delegate_.get()) d->receiveOnReplaySuccess(objectOf(n));
}

void ZChangeController::onSyncSuccess(const foundation::Notification& n) {
    if (auto* d = delegate_.get()) d->receiveOnSyncSuccess(objectOf(n));
}

void ZChangeController::onSyncStart(const foundation::Notification& n) {
    if (auto* d = delegate_.get()) d->receiveOnSyncStart(objectOf(n));
}

// This handler and the next two forward the whole notification, so the delegate can read more from
// it than the object text.
void ZChangeController::receiveOnSyncOnDemandFinish(const foundation::Notification& n) {
    if (auto* d = delegate_.get()) d->receiveOnSyncOnDemandFinish(n);
}

void ZChangeController::receiveOnSyncError(const foundation::Notification& n) {
    if (auto* d = delegate_.get()) d->receiveOnSyncError(n);
}

void ZChangeController::receiveOnSyncOnChargeCDB(const foundation::Notification& n) {
    if (auto* d = delegate_.get()) d->receiveOnSyncOnChargeCDB(n);
}

void ZChangeController::receiveOnRemoveView(const foundation::Notification& n) {
    if (auto* d = delegate_.get()) d->receiveOnRemoveView(objectOf(n));
}

void ZChangeController::receiveOnSyncOnInitCharge(const foundation::Notification& n) {
    if (auto* d = delegate_.get()) d->receiveOnSyncOnInitCharge(objectOf(n));
}
