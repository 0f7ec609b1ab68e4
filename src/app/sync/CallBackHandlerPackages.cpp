// The callback handler's package callbacks: login, subscription, download and synchronization success.
#include "app/sync/CallBackHandler.h"

#include "mobile/log/Logger.h"

namespace callback_packages_detail {

const std::string kLine48(48, '=');
const std::string kLine49(49, '=');

}  // namespace callback_packages_detail

void CallBackHandler::onLoginSuccess() {
    using namespace callback_packages_detail;
    MLOG_INFO("%@", kLine48);
    MLOG_INFO("Login Successful");
    MLOG_INFO("%@", kLine49);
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
    using namespace callback_packages_detail;
    MLOG_INFO("%@", kLine48);
    MLOG_INFO("Subscribe Successful");
    MLOG_INFO("%@", kLine49);
    postNotification(CallBackNotifications::kSubscribeSuccess);
}

void CallBackHandler::onImport(const std::string& className) {
    using namespace callback_packages_detail;
    MLOG_INFO("%@", kLine48);
    MLOG_INFO("Import Successful");
    MLOG_INFO("IMPORT class %@", className);
    MLOG_INFO("%@", kLine49);
}

void CallBackHandler::onImportSuccess() {
    using namespace callback_packages_detail;
    MLOG_INFO("%@", kLine48);
    MLOG_INFO("Import Successful");
    MLOG_INFO("%@", kLine49);
    postNotification(CallBackNotifications::kImportSuccess);
}

void CallBackHandler::onTransactionSuccess() {
    using namespace callback_packages_detail;
    MLOG_INFO("%@", kLine48);
    MLOG_INFO("Transaction Successful");
    MLOG_INFO("%@", kLine49);
    postNotification(CallBackNotifications::kTransactionCommit);
}

void CallBackHandler::onSynchronizeSuccess() {
    using namespace callback_packages_detail;
    MLOG_INFO("%@", kLine48);
    MLOG_INFO("Sync Successful");
    MLOG_INFO("%@", kLine49);
    postNotification(CallBackNotifications::kSynchronizeSuccess);
}

void CallBackHandler::onGetSyncStatusChange(const mobile::sync::SyncStatusInfo& info) { (void)info; }
