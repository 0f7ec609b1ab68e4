// The callback handler's package callbacks: login, subscription, download and synchronization success.
#include "app/sync/CallBackHandler.h"

#include "mobile/log/Logger.h"

#include <initializer_list>
#include <string>

namespace callback_packages_detail {

// The block a successful package callback writes: a rule, its lines, a rule one longer.
void successBlock(std::initializer_list<std::string> lines) {
    const std::string top(48, '='), bottom(49, '=');
    MLOG_INFO("%@", top);
    for (const auto& line : lines) MLOG_INFO("%@", line);
    MLOG_INFO("%@", bottom);
}

}  // namespace callback_packages_detail

namespace cpd = callback_packages_detail;

void CallBackHandler::onLoginSuccess() {
    cpd::successBlock({"Login Successful"});
    postNotification(CallBackNotifications::kLoginSuccess);
}

void CallBackHandler::onLoginFailure() {
    const std::string line(29, '=');
    MLOG_ERROR("%@", line);
    MLOG_ERROR("Login Failed");
    MLOG_ERROR("%@", line);
    postNotification(CallBackNotifications::kLoginFailure);
}

void CallBackHandler::onSubscribeSuccess() {
    cpd::successBlock({"Subscribe Successful"});
    postNotification(CallBackNotifications::kSubscribeSuccess);
}

void CallBackHandler::onImport(const std::string& className) {
    cpd::successBlock({"Import Successful", "IMPORT class " + className});
}

void CallBackHandler::onImportSuccess() {
    cpd::successBlock({"Import Successful"});
    postNotification(CallBackNotifications::kImportSuccess);
}

void CallBackHandler::onTransactionSuccess() {
    cpd::successBlock({"Transaction Successful"});
    postNotification(CallBackNotifications::kTransactionCommit);
}

void CallBackHandler::onSynchronizeSuccess() {
    cpd::successBlock({"Sync Successful"});
    postNotification(CallBackNotifications::kSynchronizeSuccess);
}

void CallBackHandler::onGetSyncStatusChange(const mobile::sync::SyncStatusInfo& info) { (void)info; }
