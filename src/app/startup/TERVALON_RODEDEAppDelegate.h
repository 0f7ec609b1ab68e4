#pragma once
// The application delegate: the one object that lives as long as the process. It runs the start-up sequence
// on a background thread (registration, connection, databases, subscription, initial synchronization), shows
// the start-up screen until the shell replaces it, owns the long-lived objects of the synchronization (the
// application object, the callback handler, the data vault, the synchronization controller), and offers the
// process-wide services: alerts and notifications on the main thread, the synchronization prompt, and the
// answers the callback handler asks of it.
#include "app/startup/ApplicationLifeCycle.h"
#include "app/startup/ConnectionWait.h"
#include "app/startup/InitializingView.h"
#include "app/startup/SharedStartupState.h"
#include "app/startup/StartupPhase.h"
#include "app/startup/StartupRun.h"
#include "app/sync/synchronizeDelegate.h"
#include "foundation/ObserverToken.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/InterfaceOrientation.h"
#include "mobile/core/Clock.h"
#include "mobile/sync/Application.h"
#include "mobile/vault/DataVault.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class CallBackHandler;
class SUP_MIRVOACTVT_TYPE_CUST;
class SUP_MIRVOFRENTE_VENTAS_CUST;
class SUP_MIRVOHORECA_CHANNEL_CUST;
class InitializingView;
class MainInterface;
class PendingSender;
class ZNavViewController;
class ZSyncController;

namespace kit {
class Window;
}

class TERVALON_RODEDEAppDelegate : public QObject, public synchronizeDelegate, public kit::AlertViewDelegate {
    Q_OBJECT
public:
    // Tag of the synchronization prompt: the only alert of this delegate that does not end the process.
    static constexpr int kPromptTag = 100000123;
    // Tag of the question before data no key opens is set aside: "Si" goes on with the start-up.
    static constexpr int kSetAsideTag = 100000124;
    static inline const QString kApplicationIdentifier = QStringLiteral("Mirvoda");
    static inline const QString kSecurityConfiguration = QStringLiteral("ldlapehf");

    // What a test replaces: how the process ends, the waits, and the cost of the vault's key derivation.
    struct Environment {
        // Ends the process with `status` (default: leaves the main event loop with it).
        std::function<void(int status)> terminate;
        std::chrono::seconds registrationTimeout{120};
        // The connection wait is bounded: past it the start-up screen shows the failure and the run ends.
        std::chrono::seconds connectionTimeout{180};
        std::chrono::milliseconds registrationPoll{5000};
        std::chrono::milliseconds connectionPoll{10000};
        // Between attempts of the application object itself.
        std::chrono::milliseconds retryPause{5000};
        mobile::DataVault::KdfLimits vaultLimits = mobile::DataVault::KdfLimits::interactive();
        // The bottle-parameter request of every start (off in tests that have no web service).
        bool bottleParameters = true;
        // The package databases under keys the vault holds (off only to measure what encryption costs).
        bool encryptDatabases = true;
        // What the synchronization controller does to the package databases (null: the database classes).
        std::shared_ptr<class SyncPackages> packages;
        // How the tablet is held at launch: upright, the window is 768x1024 and the screens take their portrait
        // layouts.
        kit::InterfaceOrientation launchOrientation = kit::InterfaceOrientation::LandscapeRight;
        // Told on the run's thread as the start-up enters each phase.
        std::function<void(StartupPhase)> phaseEntered;
        // The clock of the sending of what waits once a start-up has run (null: the process clock).
        std::shared_ptr<mobile::Clock> sendingClock;
        // The new vault's key, started at launch so that its derivation runs while the window is built: the first
        // run takes it (null: each run starts its own).
        std::shared_ptr<class VaultKeyAhead> launchVaultKey;
    };

    explicit TERVALON_RODEDEAppDelegate(kit::Window& window);
    TERVALON_RODEDEAppDelegate(kit::Window& window, Environment environment);
    ~TERVALON_RODEDEAppDelegate() override;

    // The delegate of the process, while one exists.
    static TERVALON_RODEDEAppDelegate* shared();

    // --- life cycle ---
    // Installs the error handler and the shell's services, shows the start-up screen and starts the start-up
    // sequence in the background; returns at once.
    // The launch also attaches the other moments to the window (ApplicationLifeCycle).
    bool didFinishLaunchingWithOptions();
    // Back from the background: the editing screens hear "EXITAPP" and the connection stops for the rest of
    // the process.
    void applicationWillEnterForeground();
    void applicationWillResignActive() {}
    void applicationDidEnterBackground() {}
    void applicationDidBecomeActive() {}
    // The window closes: the same leaving steps, so that what the editing screens hold is kept.
    void applicationWillTerminate();
    void didReceiveLocalNotification();

    // --- services ---
    // An alert with the single button "Aceptar", queued to the main thread; callable from any thread. With
    // this object as its delegate, dismissing it ends the process.
    void showAlertViewWithTitle(const QString& title, const QString& message, kit::AlertViewDelegate* delegate);
    void postNotification(const QString& name, const QVariantMap& userInfo = {});
    // The success banner of an initial synchronization that ended before the shell was installed.
    void showPendingSyncBanner();
    // The daily prompt, when its rules say it is due; the pending operations are counted off the main thread.
    void askForSync();
    void mostrarVersionIncompatible(const QString& newVersion);
    void showLoginFailed();
    void onLoginSuccess();
    void onLoginFailure();
    void addObserverForCambioFrente();
    void removeObserverForCambioFrente() {}
    void addObserverForCambioFrenteNC();
    void removeObserverForCambioFrenteNC();
    void showNavController();
    void closeView();
    void navigateToIndex(std::int64_t index);
    void saveDateForActReSync();
    // The message of a failed front change; `nameOf` finds a point of sale's name by its key.
    static QString cambioFrenteFailureMessage(const QVariantMap& userInfo,
                                              const std::function<std::optional<QString>(const QString& pdvKey)>& nameOf);
    static std::optional<QString> pdvName(const QString& pdvKey);

    void clickedButtonAtIndex(kit::AlertView& alert, int index) override;

    // --- synchronizeDelegate ---
    void runInBackground(std::function<void()> work) override;
    void changeOnSync(bool syncing) override { state_.setOnSync(syncing); }
    void pendienteCrear(const std::string& activityKey) override;
    void eliminarPendienteCrear(const std::string& activityKey) override;
    bool estaPendienteCrear(const std::string& activityKey) override;
    std::vector<std::string> pendientesCrear() override;
    void necesitaSuscribir() override;
    void versionIncompatible(const std::string& requiredVersion) override;
    std::shared_ptr<mobile::sync::Application> aplicacion() override;
    bool estaLogueado() override;
    ZSyncController* controladorSincronizaciones() override;
    void inicioSincronizacion() override;
    void finSincronizacion() override;

    // --- the start-up sequence (background thread) ---
    void initSUPEngine();
    // Starts a run on the start-up's thread unless one is running; false when one was running.
    bool startStartup();
    // Waits (the main thread's events turning when called there) until no run is going; false on time-out.
    bool waitForStartup(std::chrono::milliseconds timeout);
    bool startupRunning() const { return run_.running(); }
    // Where the start-up stands, in one piece: the phase the last run entered, the screen, the facts learnt.
    StartupState state() const { return state_.snapshot(); }
    StartupPhase phase() const { return state().phase; }

    // --- state ---
    kit::Window& window() const { return window_; }
    InitializingView* iView() const { return iView_; }
    MainInterface* mainInterface() const { return shell_.get(); }
    ZNavViewController* navViewController() const;
    std::shared_ptr<ZSyncController> synStatus() const;
    // What sends the waiting work while connected; null before the first start-up ended.
    std::shared_ptr<PendingSender> pendingSender() const;
    std::shared_ptr<mobile::sync::Application> SUPMirvoda() const;
    std::shared_ptr<CallBackHandler> cBack() const;
    std::shared_ptr<mobile::DataVault> messagingvault() const;

    bool errorSincronizacion() const { return state().errorSincronizacion; }
    bool errorLoginActivo() const { return state().errorLoginActivo; }
    bool estaMostrando() const { return state().estaMostrando; }
    bool isOnSync() const { return state().isOnSync; }
    bool existDB() const { return state().existDB; }
    const std::vector<std::shared_ptr<SUP_MIRVOHORECA_CHANNEL_CUST>>& custo() const { return custo_; }
    const std::vector<std::shared_ptr<SUP_MIRVOFRENTE_VENTAS_CUST>>& frenteCusto() const { return frenteCusto_; }
    // Activity types offered by the creation screen: the "GA" manager's, the "GC" manager's and the generic ones.
    const std::vector<std::shared_ptr<SUP_MIRVOACTVT_TYPE_CUST>>& actvtGACusto() const { return actvtGACusto_; }
    const std::vector<std::shared_ptr<SUP_MIRVOACTVT_TYPE_CUST>>& actvtGCCusto() const { return actvtGCCusto_; }
    const std::vector<std::shared_ptr<SUP_MIRVOACTVT_TYPE_CUST>>& actvtGEN() const { return actvtGEN_; }
    bool activities() const { return state().activities; }
    void setActivities(bool on) { state_.setActivities(on); }
    bool connected() const;
    // The start-up screen is still the window's root and the switch to the shell may replace it.
    bool initEnabled() const { return state().initEnabled(); }
    // The shell is on screen.
    bool shellShown() const { return state().shellShown(); }
    int connectionStatus() const;
    std::optional<QString> applicationSetting(const QString& name) const;
    void terminate(int status);

    // The error report of an uncaught error: all parts present, else "No se ha podido recuperar la traza".
    static QString uncaughtErrorReport(const QString& description, const QString& user, const QString& os,
                                       const QString& hardware, const QString& version, const QString& callStack);
    // Logs the report of the error being handled and ends the process with a failure status.
    [[noreturn]] static void handleUncaughtError();
    // The navigation bars' look (green, white titles) and the status bar's orientation.
    static void configureAppStyle(kit::InterfaceOrientation orientation);
    // The error being handled, as text; empty when there is none.
    static QString describeCurrentError();
    // Logs the report of an error that ends the process.
    static void reportFatalError(const QString& description);

    // --- start-up steps (TERVALON_RODEDEAppDelegateStartup.cpp) ---
    // Opens (or makes) the data vault; the package databases take their keys from it afterwards. `ahead`: the
    // password and a new vault's key, when made ahead of this step. `forgotten`: a first start's forgetting of the
    // earlier installation was done ahead of this step too.
    void configurarClienteMensajeria(class VaultKeyAhead* ahead = nullptr, bool forgotten = false);
    // What a first start forgets of an earlier installation before its new vault is made.
    void forgetEarlierInstallation();
    void registroManual();
    void registroAutomatico();
    // `registration`: the registration already started ahead of its place (null: it runs here when needed).
    void inicioSUPApplication(class StepAhead* registration = nullptr);
    void activarControlCambios();
    void operacionesResetCMKT();
    void operacionesResetMIRVO();
    void operacionesResetJOQ();
    void dismissInitViewController();

private:
    class Services;
    friend class Services;
    // Makes the shell's services answer from this delegate.
    void installServices();
    // The services kept by others stop answering from this delegate.
    void detachServices();

    // Runs `fn` on the main thread and waits (inline when already there).
    void onMain(const std::function<void()>& fn);
    // Runs `fn` on the main thread without waiting; dropped if the delegate is gone by then.
    void onMainAsync(std::function<void()> fn);
    void progress(double amount);
    void fatalAlert(const QString& title, const QString& message);
    // Sleeps on the process clock; false when the delegate is going away.
    bool pause(std::chrono::milliseconds d);
    // Fatal errors of a run end the process as the uncaught-error handler does.
    void runStartup();
    // The delegate is going away: no run starts and the run going stops waiting.
    bool stopping() const;
    void enter(StartupPhase phase);
    // The reset rule with its guard; false when the run must stop (unsent changes could not be sent).
    bool controlSincronizacion();
    bool flushBeforeWipe();
    // The wipe meets databases no key of this device opens: with the user's consent they are set aside whole (false
    // until then, the question asked).
    bool setAsideLostDatabases();
    // A piece of the device's data could not be set aside: the user has been told, and the run stops where it is
    // (runStartup ends it as a failed run).
    struct SetAsideFailed {};
    // Tells the user that `what` could not be set aside and stops the run.
    [[noreturn]] void stopAsSetAsideFailed(const std::string& what, const std::exception& e);
    // The vault moves aside whole, with the keys of the data set aside before it.
    void setVaultAside();
    // Opens the data vault (or, with createWhenMissing, makes it) and the package databases take their keys from it;
    // false when there is none afterwards.
    bool openVault(bool createWhenMissing);
    // As openVault, leaving the databases as they are; the password and a new vault come from `ahead` when it started.
    bool unlockVault(bool createWhenMissing, class VaultKeyAhead* ahead = nullptr, bool forgotten = false);
    // The package databases take their keys from this vault (none: they forget the one they had). One that none of
    // its keys opens is set aside, and the user is told that it is synchronized anew.
    void keepDatabaseKeysIn(const std::shared_ptr<mobile::DataVault>& vault);
    // Once per run, as soon as the databases have their keys and before any screen reads them: finishes the users'
    // actions a crash cut short, and tells the user of one that could not be finished.
    void carryUnfinishedIntents();
    // Until the vault is open the package databases use none, and the ones made meanwhile wait aside for it.
    void awaitDatabaseKeys();
    std::shared_ptr<mobile::sync::Application> prepareApplication();
    void prepareCallbacks(mobile::sync::Application& app);
    // The application object with the callback handler and the registration data (made on the process's first run).
    std::shared_ptr<mobile::sync::Application> readyApplication();
    // Starts the connection and waits for it, up to the connection time-out.
    bool waitForConnection(mobile::sync::Application& app);
    void connectionTimedOut();
    // A refused login shows its alert and ends the connection wait.
    void observeLoginFailure();
    // False (and the version alert shown) when this build is older than the server's minimum.
    bool checkVersion(mobile::sync::Application& app);
    // The database steps, with which databases were there at the start of the run and what was made since.
    void createDatabases(bool mainExists, bool joqExists, class EarlyDatabaseCreation& early);
    // `parameters`: the synchronization parameters' step, when it was started ahead of its place.
    void subscribeAndSynchronize(ZSyncController& sync, class StepAhead* parameters);
    void initialSynchronization(ZSyncController& sync, StepAhead* parameters);
    // The personalization keys and every synchronized object's synchronization parameters, for the synchronization user.
    static void storeSyncParameters(ZSyncController& sync);
    void resetSynchronization(const char* label, const std::function<void()>& synchronize);
    // Builds and queues a package's reset objects; false (the run failed) when that raised.
    bool queueResets(const char* package, const std::function<void()>& queue);
    // The value lists the screens take from the delegate, read where the call runs.
    struct ValueLists {
        std::vector<std::shared_ptr<SUP_MIRVOHORECA_CHANNEL_CUST>> custo;
        std::vector<std::shared_ptr<SUP_MIRVOFRENTE_VENTAS_CUST>> frenteCusto;
        std::vector<std::shared_ptr<SUP_MIRVOACTVT_TYPE_CUST>> actvtGACusto, actvtGCCusto, actvtGEN;
    };
    static ValueLists readValueLists();
    // From the start-up's thread: reads the value lists there, then keeps them and hands over to the shell on the
    // main thread.
    void showShell();
    bool mayAskForSync();
    void promptForSync(bool hasPendingOperations);
    // "EXITAPP" to the screens, then the connection stopped.
    void leaveApplication();
    // Starts sending what waits while connected (replacing an earlier run's sender).
    void startSending();

    kit::Window& window_;
    Environment env_;
    ConnectionWait connectionWait_;  // the start-up's waits, woken by the connection's notification
    QPointer<InitializingView> iView_;
    std::unique_ptr<MainInterface> shell_;
    std::unique_ptr<ApplicationLifeCycle> lifeCycle_;

    mutable std::mutex mutex_;  // guards the shared pointers below
    std::shared_ptr<ZSyncController> synStatus_;
    std::vector<std::shared_ptr<ZSyncController>> retired_;  // earlier runs' controllers, still reachable
    std::shared_ptr<mobile::sync::Application> application_;
    std::shared_ptr<CallBackHandler> cBack_;
    std::shared_ptr<mobile::DataVault> messagingvault_;
    std::shared_ptr<class AppServices> services_;
    std::shared_ptr<PendingSender> sender_;  // sends what waits while connected, once a start-up has run

    // This run has carried the unfinished intents (the run's thread only).
    bool intentsCarried_ = false;
    // The vault's password was lost with the key folder and made anew (the run's thread only).
    bool keysLost_ = false;
    bool askingForSync_ = false;  // the pending operations of a prompt are being counted
    // The user agreed to set aside the databases no key opens; taken by the next run (set on the main thread).
    std::atomic<bool> setAsideConsented_{false};

    // The phase, the screen and every fact of the runs: one owner, read whole.
    SharedStartupState state_;

    // Expires with the delegate: calls posted to the main thread may outlive it.
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);

    // Value lists cached when the shell is shown.
    std::vector<std::shared_ptr<SUP_MIRVOHORECA_CHANNEL_CUST>> custo_;
    std::vector<std::shared_ptr<SUP_MIRVOFRENTE_VENTAS_CUST>> frenteCusto_;
    std::vector<std::shared_ptr<SUP_MIRVOACTVT_TYPE_CUST>> actvtGACusto_;
    std::vector<std::shared_ptr<SUP_MIRVOACTVT_TYPE_CUST>> actvtGCCusto_;
    std::vector<std::shared_ptr<SUP_MIRVOACTVT_TYPE_CUST>> actvtGEN_;

    foundation::ObserverToken loginFailureObserver_;
    foundation::ObserverToken networkReturnObserver_;
    foundation::ObserverToken frenteSuccessObserver_, frenteFailureObserver_;
    foundation::ObserverToken frenteNCSuccessObserver_, frenteNCFailureObserver_;

    // Last: its thread is joined before anything the run uses goes.
    StartupRun run_;
};
