// The callback handler's package callbacks: login, subscription, download and synchronization success.
#include "app/sync/CallBackHandler.h"

#include "mobile/log/Logger.h"

#include <initializer_list>
#include <string>

namespace {
namespace FILE_LOCAL {

// The block a successful package callback writes: a rule, its lines, a rule one longer.
void successBlock(std::initializer_list<std::string> lines) {
    const std::string top(48, '='), bottom(49, '=');
    MLOG_INFO("%@", top);
    // The text goes in as the argument of a fixed "%@" format, so a percent sign in a line, such
    // as one within a class name from onImport, is printed as it stands.
    for (const auto& line : lines) MLOG_INFO("%@", line);
    MLOG_INFO("%@", bottom);
}

}  // namespace FILE_LOCAL
}  // namespace

void CallBackHandler::onLoginSuccess() {
    FILE_LOCAL::successBlock({"Login Successful"});
    postNotification(CallBackNotifications::kLoginSuccess);
}

void CallBackHandler::onLoginFailure() {
    // The failure block is written here and not through successBlock, which logs at info level:
    // all three lines go out as errors, between two rules of the same length, 29.
    const std::string line(29, '=');
    MLOG_ERROR("%@", line);
    MLOG_ERROR("Login Failed");
    MLOG_ERROR("%@", line);
    postNotification(CallBackNotifications::kLoginFailure);
}

void CallBackHandler::onSubscribeSuccess() {
    FILE_LOCAL::successBlock({"Subscribe Successful"});
    postNotification(CallBackNotifications::kSubscribeSuccess);
}

// Told per class and only logged. The notification that an import succeeded comes from
// onImportSuccess, so listeners are not called for each class.
void CallBackHandler::onImport(const std::string& className) {
    FILE_LOCAL::successBlock({"Import Successful", "IMPORT class " + className});
}

void CallBackHandler::onImportSuccess() {
    FILE_LOCAL::successBlock({"Import Successful"});
    postNotification(CallBackNotifications::kImportSuccess);
}

void CallBackHandler::onTransactionSuccess() {
    FILE_LOCAL::successBlock({"Transaction Successful"});
    postNotification(CallBackNotifications::kTransactionCommit);
}

// Logs and notifies only. The running counts, the saved groups and the end steps belong to
// onSynchronize.
void CallBackHandler::onSynchronizeSuccess() {
    FILE_LOCAL::successBlock({"Sync Successful"});
    postNotification(CallBackNotifications::kSynchronizeSuccess);
}

void CallBackHandler::onGetSyncStatusChange(const mobile::sync::SyncStatusInfo& info) { (void)info; }
