#pragma once
// What the synchronization client tells the application, on the client's own threads (the thread that
// runs the operation, or a client thread for background work), never on the main thread.
//
// Package callbacks may run while the client holds the package's write lock: an implementation hands its
// work to the main thread without waiting for it. Reading the package's database from another thread is
// fine meanwhile (readers never take the lock).
#include "mobile/entity/CallbackHandler.h"
#include "mobile/sync/SyncTypes.h"

#include <string>
#include <vector>

namespace mobile::sync {

// Callbacks of the application object: connection, registration, application settings.
class ApplicationCallback {
public:
    virtual ~ApplicationCallback() = default;
    // 101 ... 106; errorCode 580 with a refused registration, the server's code with other failures.
    virtual void onConnectionStatusChanged(int status, int errorCode, const std::string& message) {
        (void)status, (void)errorCode, (void)message;
    }
    // 1 connected, 2 disconnected: the older form of the connection callback, for handlers written against
    // it. This runtime reports connection changes through onConnectionStatusChanged only.
    virtual void onDeviceConnectionStatusChanged(int status) { (void)status; }
    virtual void onRegistrationStatusChanged(int status, int errorCode, const std::string& message) {
        (void)status, (void)errorCode, (void)message;
    }
    // Each changed setting as "<Name> - <value>", the name with its first letter upper-cased
    // ("Custom4 - 5.3").
    virtual void onApplicationSettingsChanged(const std::vector<std::string>& changed) { (void)changed; }
};

// Callbacks of a package, registered with its database class. Replay outcomes come from the base.
class PackageCallbackHandler : public CallbackHandler {
public:
    virtual void onLoginSuccess() {}
    virtual void onLoginFailure() {}
    virtual void onSubscribeSuccess() {}
    virtual void onSubscribeFailure(const std::string& message) { (void)message; }
    virtual void onUnsubscribeSuccess() {}
    // Rows of the class were applied by a download (once per class and group).
    virtual void onImport(const std::string& className) { (void)className; }
    // A download with rows was applied.
    virtual void onImportSuccess() {}
    // One group's download was committed.
    virtual void onTransactionSuccess() {}
    virtual void onSynchronizeSuccess() {}
    // The statuses of a synchronization (SyncStatus). The answer matters for kStarting (false skips the
    // synchronization) and kServerRequest (true starts it); it is ignored otherwise.
    virtual bool onSynchronize(const std::vector<SyncGroup>& groups, const SyncContext& context) {
        (void)groups, (void)context;
        return true;
    }
};

// Progress of one synchronization, reported on the thread that runs it.
class SyncStatusListener {
public:
    virtual ~SyncStatusListener() = default;
    virtual void onGetSyncStatusChange(const SyncStatusInfo& info) = 0;
};

}  // namespace mobile::sync
