#pragma once
// The application's one receiver of the synchronization client's callbacks: connection, registration and
// settings of the application object; login, subscription, download and synchronization of the three
// packages; replay outcomes. Each callback logs, keeps a little state, asks the delegate for what belongs to
// the application, and posts a notification on the main thread without waiting (callbacks run on client
// threads, some under a package's write lock).
#include "app/sync/CallBackNotifications.h"
#include "app/sync/synchronizeDelegate.h"
#include "kit/alert/AlertView.h"
#include "mobile/sync/SyncCallbacks.h"

#include <QString>
#include <QVariantMap>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class SUP_MIRVOACTVT_ACTIVE;
namespace foundation {
class NotificationCenter;
}
namespace mobile {
class LocalEntity;
class ChangeableEntity;
}  // namespace mobile
namespace mobile::sync {
class Application;
}

class CallBackHandler : public mobile::sync::ApplicationCallback,
                        public mobile::sync::PackageCallbackHandler,
                        public mobile::sync::SyncStatusListener,
                        public kit::AlertViewDelegate,
                        public std::enable_shared_from_this<CallBackHandler> {
public:
    // What the handler reaches outside itself. Every member may stay empty: the default is the process's own.
    struct Services {
        std::shared_ptr<foundation::NotificationCenter> center;  // default centre
        // Ends the process after the refused-registration alert (default: leaves the event loop with it).
        std::function<void(int status)> endProcess;
        std::function<std::string()> applicationVersion;  // default: the settings' version of this build
        // The groups of a running synchronization of a package ("MIRVO:1.0"), kept so that an interrupted one
        // can be resumed; forgotten, for that package only, when its synchronization ends (default: the
        // synchronization controller's record of them).
        std::function<void(const std::vector<mobile::sync::SyncGroup>& groups, const std::string& package)> saveRunningGroups;
        std::function<void(const std::string& package)> forgetRunningGroups;
    };

    // One back-end log record of a replayed object, newest first where lists are given.
    struct ReplayLog {
        std::string operation;
        std::string message;
        int level = 0;
        int code = 0;
    };

    // Follow-up of a replay outcome for one class, added by the area that owns the class.
    struct ReplayRule {
        std::function<void(CallBackHandler&, const std::shared_ptr<mobile::LocalEntity>&)> success;
        std::function<void(CallBackHandler&, const std::shared_ptr<mobile::LocalEntity>&)> failure;
    };

    static std::shared_ptr<CallBackHandler> create(synchronizeDelegate* delegate, Services services = {});
    ~CallBackHandler() override;
    CallBackHandler(const CallBackHandler&) = delete;
    CallBackHandler& operator=(const CallBackHandler&) = delete;

    // Makes the handler the application's callback and registers it with the database classes of CMKT, MIRVO
    // and JOQ00 (the current instances of the calling thread), in this order. Run again by every start-up.
    // The pending-change submission reads its connection status from this application from then on, and
    // synchronizes the back-end client package's change groups after it has submitted.
    void registerWith(mobile::sync::Application& application);

    synchronizeDelegate* delegate() const { return delegate_.load(); }
    void setDelegate(synchronizeDelegate* delegate) { delegate_.store(delegate); }

    // --- notifications: handed to the main thread without waiting, posted there in the order handed over ---
    void postNotification(const QString& name, const QVariantMap& userInfo = {});

    // --- application object ---
    void onConnectionStatusChanged(int status, int errorCode, const std::string& message) override;
    void onDeviceConnectionStatusChanged(int status) override;
    void onRegistrationStatusChanged(int status, int errorCode, const std::string& message) override;
    void onApplicationSettingsChanged(const std::vector<std::string>& changed) override;
    // Checks the minimum version among the changed settings against this build's version.
    void comprobarCambioVersion(const std::vector<std::string>& changed);

    // --- packages ---
    void onLoginSuccess() override;
    void onLoginFailure() override;
    void onSubscribeSuccess() override;
    void onImport(const std::string& className) override;
    void onImportSuccess() override;
    void onTransactionSuccess() override;
    void onSynchronizeSuccess() override;
    bool onSynchronize(const std::vector<mobile::sync::SyncGroup>& groups, const mobile::sync::SyncContext& context) override;
    void onReplaySuccess(const std::shared_ptr<mobile::LocalEntity>& entity) override;
    void onReplayFailure(const std::shared_ptr<mobile::LocalEntity>& entity) override;
    void onGetSyncStatusChange(const mobile::sync::SyncStatusInfo& info) override;

    // Waits 3 seconds, then synchronizes the change groups of the main package and of the back-end client
    // package, in this order; a failure is logged and stops the second. Meant for a background thread.
    void sincronizacionIndiceActividades();

    // True when the first group is the debt query of the back-end client package.
    static bool controlPeticionDeudaJOQ(const std::vector<mobile::sync::SyncGroup>& groups);

    // --- extension by the areas that own further classes (activities, actions) ---
    void addReplayRule(const std::string& className, ReplayRule rule);
    // Runs at every end of synchronization, after the end notification and before the user-context ones.
    void addEndOfSynchronizationStep(std::function<void()> step);

    // --- open activities ---
    // Asks the back end for the closed form of an open activity: a closed-activity load-control entry, and
    // a closed activity whose general data and children are requested by their load operations.
    void cerrarActividad(const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& activity);
    // Activities created on this device whose creation was replayed and that still wait for their
    // load-control entry (surrogate keys, each once).
    std::vector<std::int64_t> listOfActv() const;

    // --- state ---
    bool mostrandoError() const { return mostrandoError_.load(); }
    // The key of the last point of sale whose front change was replayed; none until one was.
    std::optional<std::string> cambioFrenteEntity() const;
    std::int64_t contadorCF() const { return contadorCF_.load(); }
    void setContadorCF(std::int64_t value) { contadorCF_.store(value); }
    int selector() const { return selector_.load(); }
    void setSelector(int value) { selector_.store(value); }
    std::int64_t contadorAgenda() const { return contadorAgenda_.load(); }
    void setContadorAgenda(std::int64_t value) { contadorAgenda_.store(value); }
    // A back-end error to report with the next refused front change (cleared by it).
    void setError(std::optional<ReplayLog> error);

    // --- rules, exposed for tests ---
    // The back end's log records of an object, newest first.
    static std::vector<ReplayLog> logRecordsOf(mobile::LocalEntity& entity);
    // The newest record of one of these operations; none when there is none.
    static std::optional<ReplayLog> newestOf(const std::vector<ReplayLog>& records, const std::vector<std::string>& operations);
    // The text shown for a refused front change of a point of sale.
    static QString frontChangeFailureMessage(const std::optional<std::string>& name,
                                             const std::optional<std::string>& backEndMessage);

    // The alert's answer: the process ends, whatever the button.
    void clickedButtonAtIndex(kit::AlertView& alert, int index) override;

private:
    CallBackHandler(synchronizeDelegate* delegate, Services services);
    foundation::NotificationCenter& center() const;
    void showRegistrationRefused();
    void synchronizationStarted(const std::vector<mobile::sync::SyncGroup>& groups, const std::string& package);
    void synchronizationEnded(const std::vector<mobile::sync::SyncGroup>& groups, const mobile::sync::SyncContext& context);
    void synchronizationEndSteps(const mobile::sync::SyncContext& context);
    void synchronizationFailed(const mobile::sync::SyncContext& context);
    // Counts a package's synchronization over; true when no other package's is still running.
    bool lastRunEnded(const std::string& package);
    void replaySuccessFollowUp(const std::shared_ptr<mobile::LocalEntity>& entity);
    void keepRefusal(mobile::ChangeableEntity& entity, const std::string& reason);
    void frontChangeRefused(const std::shared_ptr<mobile::LocalEntity>& entity, const std::vector<ReplayLog>& logs);
    void customerChangeRefused(const std::shared_ptr<mobile::LocalEntity>& entity, const std::vector<ReplayLog>& logs);
    std::vector<ReplayRule> rulesFor(const std::string& className) const;
    void registerActivityRules();
    void rememberCreatedActivity(const std::shared_ptr<mobile::LocalEntity>& entity);
    void makeLoadControlsOfCreatedActivities();

    std::atomic<synchronizeDelegate*> delegate_;
    Services services_;
    std::atomic<bool> mostrandoError_{false};
    std::atomic<std::int64_t> contadorCF_{0};
    std::atomic<int> selector_{0};
    std::atomic<std::int64_t> contadorAgenda_{0};

    mutable std::mutex mutex_;  // guards the members below
    std::optional<std::string> cambioFrenteEntity_;
    std::optional<ReplayLog> error_;
    std::multimap<std::string, ReplayRule> rules_;
    std::vector<std::function<void()>> endSteps_;
    std::vector<std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>> listOfActv_;
    // Synchronizations started and not yet over, by package: packages synchronize at once, and the run is
    // over for the delegate only when the last of them is.
    std::map<std::string, int> running_;
};
