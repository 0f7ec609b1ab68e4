// The start-up sequence: from launch to the shell, on a background thread of its own.
#include "app/common/PackageDataWorker.h"
#include "app/quotas/ZControlCupo.h"
#include "app/startup/TERVALON_RODEDEAppDelegate.h"

#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_MIRVOMIRVODB.h"
#include "app/config/VaultIdentity.h"
#include "app/network/ZNetworkUtils.h"
#include "app/operations/Intents.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/AppServices.h"
#include "app/shell/DetailViewController.h"
#include "app/shell/MainInterface.h"
#include "app/sso/GetParametrizacionBotellaOp.h"
#include "app/startup/EarlyDatabaseCreation.h"
#include "app/startup/InitializingView.h"
#include "app/startup/StartupTexts.h"
#include "app/startup/StepAhead.h"
#include "app/startup/VaultKeyAhead.h"
#include "app/sync/CallBackHandler.h"
#include "app/sync/CallBackNotifications.h"
#include "app/sync/PendingSender.h"
#include "app/sync/SyncPackages.h"
#include "app/sync/ZSyncController.h"
#include "app/sync/ZSyncParameter.h"
#include "foundation/Dispatch.h"
#include "foundation/NotificationCenter.h"
#include "foundation/UserDefaults.h"
#include "mobile/core/Clock.h"
#include "mobile/core/Paths.h"
#include "mobile/log/Logger.h"
#include "mobile/net/KeptConnections.h"
#include "mobile/vault/SetAsideCopies.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

// --- runs ------------------------------------------------------------------------------------------------

bool TERVALON_RODEDEAppDelegate::startStartup() { return run_.start(); }

bool TERVALON_RODEDEAppDelegate::waitForStartup(std::chrono::milliseconds timeout) { return run_.wait(timeout); }

bool TERVALON_RODEDEAppDelegate::stopping() const {
    const StartupRun::State s = run_.state();
    return s == StartupRun::State::Stopping || s == StartupRun::State::Stopped;
}

void TERVALON_RODEDEAppDelegate::enter(StartupPhase phase) {
    state_.enter(phase);
    if (env_.phaseEntered) env_.phaseEntered(phase);
}

void TERVALON_RODEDEAppDelegate::runStartup() {
    // The start-up's registration, login, subscriptions and synchronizations share their connections.
    mobile::net::KeptConnections keep;
    try {
        initSUPEngine();
    } catch (const SetAsideFailed&) {
        state_.fail();  // told already: the alert ends the process once dismissed
    } catch (...) {
        // What the sequence does not handle ends the application, as an uncaught error would.
        state_.fail();
        reportFatalError(describeCurrentError());
        if (!stopping()) terminate(EXIT_FAILURE);
    }
    enter(StartupPhase::Ended);
    startSending();
}

void TERVALON_RODEDEAppDelegate::startSending() {
    if (stopping()) return;
    // From here on a connected device sends what waits by itself; the start-up's own work is done.
    auto sender = PendingSender::create(synStatus(), env_.sendingClock);
    sender->start();
    std::shared_ptr<PendingSender> earlier;
    {
        std::lock_guard lock(mutex_);
        earlier = std::exchange(sender_, sender);
    }
    if (earlier) earlier->stop();
}

void TERVALON_RODEDEAppDelegate::onMain(const std::function<void()>& fn) {
    if (stopping()) return;
    foundation::mainSync(fn);
}

void TERVALON_RODEDEAppDelegate::onMainAsync(std::function<void()> fn) {
    if (stopping()) return;
    foundation::mainAsync([alive = std::weak_ptr<const bool>(alive_), fn = std::move(fn)] {
        if (alive.lock()) fn();
    });
}

void TERVALON_RODEDEAppDelegate::progress(double amount) {
    onMainAsync([this, amount] {
        if (iView_) iView_->updateProgressBar(amount);
    });
}

bool TERVALON_RODEDEAppDelegate::pause(std::chrono::milliseconds d) {
    // The delegate going away ends the wait at once.
    return !stopping() && connectionWait_.pause(d) && !stopping();
}

// --- the sequence ----------------------------------------------------------------------------------------

void TERVALON_RODEDEAppDelegate::initSUPEngine() {
    // A device with no vault derives the new one's key while the steps before the vault's run; a run that stops
    // before that step writes nothing of it.
    std::shared_ptr<VaultKeyAhead> vaultKey;
    {
        std::lock_guard lock(mutex_);
        vaultKey = std::exchange(env_.launchVaultKey, nullptr);
    }
    if (!vaultKey) vaultKey = std::make_shared<VaultKeyAhead>(std::string(kMessagingVaultIdentifier), env_.vaultLimits);
    enter(StartupPhase::Controller);
    // Told, not waited for: until its first request the run needs nothing of the window's thread, which is still
    // painting the start-up screen for the first time.
    onMainAsync([this] {
        if (iView_) iView_->resetProgressBar();
    });

    // The synchronization controller of this run.
    auto sync = ZSyncController::initMirvoda(env_.packages);
    {
        std::lock_guard lock(mutex_);
        if (synStatus_) retired_.push_back(synStatus_);  // screens may still hold the earlier one
        synStatus_ = sync;
    }
    sync->estadoSincronizacion(false);
    intentsCarried_ = false;
    keysLost_ = false;
    // Forgets an earlier installation, user or server, but never before its unsent changes are safe.
    enter(StartupPhase::Reset);
    if (!controlSincronizacion()) {
        state_.fail();
        return;
    }

    enter(StartupPhase::Provisioning);
    if (!ZSettingController::isProvisioning()) {
        fatalAlert(StartupTexts::kMensaje, StartupTexts::kNoProvisioning);
        return;
    }

    // Which databases are there is settled before anything is made; the missing ones are made while the vault's
    // key is derived, and their step below takes what came of it.
    SyncPackages& packages = sync->packages();
    bool mainExists = packages.databaseExists(PackageDatabase::MIRVO);
    bool joqExists = packages.databaseExists(PackageDatabase::JOQ00);
    const bool cmktExists = packages.databaseExists(PackageDatabase::CMKT);
    // The vault is opened again below (an earlier one may be gone): until then no database keeps a key in one, and
    // the ones made meanwhile wait for it aside, encrypted.
    awaitDatabaseKeys();
    std::vector<PackageDatabase> missing;
    if (!joqExists) missing.push_back(PackageDatabase::JOQ00);
    if (!mainExists) missing.insert(missing.end(), {PackageDatabase::MIRVO, PackageDatabase::CMKT});
    EarlyDatabaseCreation early(packages, missing);

    enter(StartupPhase::Messaging);
    // A device not yet registered registers while its databases are made and take the vault's keys: its round trip
    // (the server checks the activation code) is the longest wait before the first row. Its place below takes what
    // came of it. A first start has no vault and so no registration: once it has forgotten the earlier
    // installation it registers while the new vault's key is derived, and the identity the answer brings moves
    // into the vault once it is made. A rerun in the process keeps its application object, which may still hold a
    // vault this run replaces: it registers once the vault is there.
    std::optional<StepAhead> registration;
    auto startRegistrationAndWebSignIn = [&](const std::shared_ptr<mobile::sync::Application>& app, bool needed) {
        if (needed && !state().errorLoginActivo)
            registration.emplace("del registro del dispositivo",
                                 [app, timeout = env_.registrationTimeout] { app->registerApplication(timeout); });
        // The bottle parameters wait for no step: their web sign-in proves the password beside the registration's
        // code, and the log-in that follows the registration takes that proof instead of checking it again. Sent
        // from here, not from the window's thread, which may still be painting the start-up screen: the sign-in is
        // the longest wait before the log-in.
        if (env_.bottleParameters && !stopping()) GetParametrizacionBotellaOp::create()->start();
        // The log-in's wait for the connection asks for the network's state, which the window's thread sets up
        // once (a system plugin): set up now, while the registration and the sign-in are on their way.
        ZNetworkUtils::prepare();
    };
    const bool ahead = !SUPMirvoda() && !mobile::DataVault::vaultExists(std::string(kMessagingVaultIdentifier));
    std::shared_ptr<mobile::sync::Application> app;
    if (ahead) {
        forgetEarlierInstallation();
        app = readyApplication();
        // Whatever a start cut short left outside a vault: a first start registers.
        startRegistrationAndWebSignIn(app, true);
    }
    configurarClienteMensajeria(vaultKey.get(), ahead);
    if (!app) {
        app = readyApplication();
        startRegistrationAndWebSignIn(app, !app->isRegistered());
    }
    keepDatabaseKeysIn(messagingvault());
    // What earlier starts set aside unread is kept only a while: a lost key folder each time would fill the tablet.
    for (const auto& removed : mobile::SetAsideCopies::prune(mobile::Paths::dataFolder(), mobile::Clock::current().now()))
        MLOG_INFO("Copia apartada eliminada: %@", removed.path.string());
    // One set aside there (no key of the vault opens it) is made again, and the run synchronizes as a first one.
    auto gone = [&packages](bool existed, PackageDatabase p) { return existed && !packages.databaseExists(p); };
    if (gone(joqExists, PackageDatabase::JOQ00) || gone(mainExists, PackageDatabase::MIRVO) ||
        gone(cmktExists, PackageDatabase::CMKT)) {
        joqExists = packages.databaseExists(PackageDatabase::JOQ00);
        mainExists = false;
    }
    // The databases have their keys: a user's action a crash cut short is finished before anything reads or counts it.
    carryUnfinishedIntents();
    enter(StartupPhase::Application);
    onMainAsync([this] {
        if (iView_) iView_->setCreatingDataBase();
    });
    foundation::UserDefaults::standard().synchronize();
    state_.allowSwitchToShell();

    enter(StartupPhase::Databases);
    createDatabases(mainExists, joqExists, early);
    progress(0.1);
    sync->configurarDBConAplicacion(app);

    if (!state().errorLoginActivo) {
        enter(StartupPhase::Profiles);
        try {
            sync->configuracionSincronizacion();
        } catch (const std::exception& e) {
            MLOG_INFO("%@", e.what());
            showAlertViewWithTitle(StartupTexts::kError, StartupTexts::kConfiguracionError, nullptr);
            throw;
        }

        // What the first synchronization of a run that made the main database sends waits for no answer: it is
        // written while the server checks the registration and the login.
        std::optional<StepAhead> parameters;
        if (state().created) parameters.emplace("de los parámetros de sincronización", [sync] { storeSyncParameters(*sync); });

        // Before the connection is waited for: a returning device's login is refused during that wait.
        enter(StartupPhase::Connection);
        observeLoginFailure();
        inicioSUPApplication(registration ? &*registration : nullptr);

        const StartupState now = state();
        if (!ZNetworkUtils::checkNetwork() || now.errorSincronizacion) {
            if (!now.errorSincronizacion && now.errorLoginActivo) showShell();
        } else {
            const QString user = ZSettingController::upperCaseSyncUser();
            onMain([this, user] {
                if (iView_) iView_->setConnected(user);
            });
            progress(0.2);
            subscribeAndSynchronize(*sync, parameters ? &*parameters : nullptr);
        }
    }

    if (!state().errorSincronizacion) {
        if (connectionStatus() == AppServices::kStatusConnected)
            onMainAsync([this] {
                if (shell_ && shell_->detailViewController()) shell_->detailViewController()->showSuscribed();
            });
        progress(0.2);
    }
}

void TERVALON_RODEDEAppDelegate::subscribeAndSynchronize(ZSyncController& sync, StepAhead* parameters) {
    enter(StartupPhase::Subscription);
    if (sync.suscripcion()) {
        state_.fail();
        fatalAlert(StartupTexts::kError, StartupTexts::kSuscripcionError);
        try {
            if (auto app = SUPMirvoda()) app->stopConnection(std::chrono::seconds(120));
        } catch (const std::exception&) {
        }
        state_.refuseLogin();
        return;
    }
    progress(0.1);
    sync.setLoginMV01(1);
    sync.setSubscribeMV01(1);
    sync.setLoginCMKT(1);
    sync.setSubscribeCMKT(1);
    sync.setLoginJOQ(1);
    sync.setSubscribeJOQ(1);

    if (state().created) {
        initialSynchronization(sync, parameters);
    } else if (state().errorSincronizacion) {
        showAlertViewWithTitle(StartupTexts::kError, StartupTexts::kSincronizacionError, nullptr);
        onMain([this] {
            if (iView_) iView_->setSyncError();
        });
    }

    if (!state().errorSincronizacion) {
        sync.setCompletedCMKT(1);
        sync.setCompletedMV01(1);
        sync.setCompletedJOQ(1);
        showShell();
    }
}

void TERVALON_RODEDEAppDelegate::storeSyncParameters(ZSyncController& sync) {
    sync.guardarParametrosPersonalizacion();
    ZSyncParameter::implementSyncParameter();
}

void TERVALON_RODEDEAppDelegate::initialSynchronization(ZSyncController& sync, StepAhead* parameters) {
    enter(StartupPhase::InitialSynchronization);
    onMainAsync([this] {
        if (iView_) iView_->setSync();
    });
    progress(0.1);
    if (parameters)
        parameters->finish();
    else
        storeSyncParameters(sync);
    try {
        sync.sincronizacionInicial();
    } catch (const std::exception& e) {
        MLOG_INFO("No se ha podido realizar la sincronización para informar los parámetros de sincronización %@", e.what());
        state_.fail();
    }
    activarControlCambios();
    {
        ZSettingController::AsyncReplayPause pause;
        MLOG_INFO("INFO: Inicio operaciones de reset");
        postNotification(StartupTexts::kInitChargeInit);
        // Each package's resets go to its own database and server answer: they run at once, and a failure the
        // resets do not handle themselves is raised once all three have ended.
        PackageDataWorker::together(
            "de las operaciones de reset",
            {[this] { operacionesResetCMKT(); }, [this] { operacionesResetMIRVO(); }, [this] { operacionesResetJOQ(); }});
    }
    ZSettingController::activarAsync();

    if (!state().errorSincronizacion) {
        sync.setResetCMKT(1);
        sync.setResetMV01(1);
        sync.setResetJOQ(1);
        progress(0.2);
        {
            // What the end of the first synchronization records reaches the disk in one write.
            foundation::UserDefaults::WritesTogether together;
            sync.sincronizacionCompletada();
            ZControlCupo::sincronizacionCMKTTerminada();
            saveDateForActReSync();
            ZSettingController::saveUpperCaseSyncUserFromLdapUser();
            ZSettingController::saveUpperCaseServerName();
            foundation::UserDefaults::standard().synchronize();
        }
        postNotification(StartupTexts::kControllerSync);
        postNotification(StartupTexts::kSyncMv01Completed);
    } else {
        postNotification(StartupTexts::kHDailySincError);
    }
}

void TERVALON_RODEDEAppDelegate::carryUnfinishedIntents() {
    if (intentsCarried_) return;
    intentsCarried_ = true;
    SyncPackages& packages = synStatus()->packages();
    if (!packages.databaseExists(PackageDatabase::MIRVO) || !packages.databaseExists(PackageDatabase::CMKT)) return;
    const IntentCarry carried = Intents::carryUnfinished();
    if (carried.kept > 0) showAlertViewWithTitle(StartupTexts::kImportante, StartupTexts::kAccionesSinCompletar, nullptr);
    if (carried.dropped > 0) showAlertViewWithTitle(StartupTexts::kImportante, StartupTexts::kAccionesDescartadas, nullptr);
}

// --- databases -------------------------------------------------------------------------------------------

void TERVALON_RODEDEAppDelegate::createDatabases(bool mainExists, bool joqExists, EarlyDatabaseCreation& early) {
    auto sync = synStatus();
    SyncPackages& packages = sync->packages();
    // A database that is there may be made again below: none is still being made by then.
    early.wait();
    auto showConfiguring = [this] {
        onMainAsync([this] {
            if (iView_) iView_->setCreatingDataBase();
        });
    };
    // A package database that is there: while a package's first download is not whole (a start cut short while it
    // downloaded) the run synchronizes as a first one, and each group never downloaded comes whole; otherwise the
    // shell can show at once. Asked of the databases themselves: the settings outlive data set aside or lost.
    auto present = [this, &packages] {
        state_.databaseFound();
        const bool whole = std::all_of(std::begin(kPackageDatabases), std::end(kPackageDatabases),
                                       [&packages](PackageDatabase p) { return packages.downloaded(p); });
        if (!whole) {
            MLOG_WARN("Hay paquetes sin su primera descarga completa: se descargan de nuevo");
            state_.databaseMade();
        } else {
            showShell();
            state_.keepStartupScreen();
        }
    };

    if (!joqExists) {
        showConfiguring();
        try {
            early.take(PackageDatabase::JOQ00);
        } catch (const std::exception& e) {
            MLOG_WARN("%@", e.what());
            sync->borrarBasesDatosJOQ();
            packages.createDatabase(PackageDatabase::JOQ00);
        }
    } else {
        present();
    }

    if (!mainExists) {
        state_.databaseMade();
        showConfiguring();
        ZSettingController::eliminarSUPVERSION();
        try {
            early.take(PackageDatabase::MIRVO);
            early.take(PackageDatabase::CMKT);
        } catch (const std::exception& e) {
            MLOG_WARN("%@", e.what());
            sync->borrarBasesDatos();
            packages.createDatabase(PackageDatabase::MIRVO);
            packages.createDatabase(PackageDatabase::CMKT);
        }
    } else {
        // With the back-end client database there too, its step has dealt with all three.
        if (!joqExists) present();
        // The marketing database goes with the main one; one left behind missing is made now.
        if (!packages.databaseExists(PackageDatabase::CMKT)) packages.createDatabase(PackageDatabase::CMKT);
    }
    // A database an earlier build made gets what this one adds to its schema (its search indexes) before any
    // screen reads it: opening the writer completes it.
    if (mainExists) SUP_MIRVOMIRVODB::openConnection();
    if (joqExists) SUP_JOQ00JOQ00DB::openConnection();
}
