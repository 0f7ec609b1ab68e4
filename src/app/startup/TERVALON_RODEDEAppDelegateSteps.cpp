// Steps of the start-up sequence: the data vault, the application object and its registration or connection,
// the safe wipe of an earlier installation, change control, the reset operations and the switch to the shell.
#include "app/actions/ActionReplayRules.h"
#include "app/startup/TERVALON_RODEDEAppDelegate.h"

#include "SUP_CMKTACTION_LDCTRL.h"
#include "SUP_CMKTCMKTDB.h"
#include "SUP_CMKTLEAD_LDCTRL.h"
#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_MIRVOACTVT_TYPE_CUST.h"
#include "SUP_MIRVOFRENTE_VENTAS_CUST.h"
#include "SUP_MIRVOHORECA_CHANNEL_CUST.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPDV_HEAD_LDCTRL.h"
#include "SUP_MIRVOPDV_LDCTRL.h"
#include "app/config/VaultIdentity.h"
#include "app/network/NetworkReturn.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/AppServices.h"
#include "app/shell/MainInterface.h"
#include "app/startup/InitializingView.h"
#include "app/startup/StartupTexts.h"
#include "app/startup/StepAhead.h"
#include "app/startup/VaultKeyAhead.h"
#include "app/startup/VaultPassword.h"
#include "app/startup/WorkKeys.h"
#include "app/sync/CallBackHandler.h"
#include "app/sync/CallBackNotifications.h"
#include "app/sync/SyncPackages.h"
#include "app/sync/VersionNumber.h"
#include "app/sync/ZSyncController.h"
#include "foundation/NotificationCenter.h"
#include "foundation/UserDefaults.h"
#include "mobile/core/Clock.h"
#include "mobile/core/PersistenceError.h"
#include "mobile/log/Logger.h"
#include "mobile/sync/SyncError.h"
#include "mobile/sync/SynchronizationGroup.h"

#include <QDir>

#include <algorithm>

namespace {
namespace FILE_LOCAL {

const std::string kVaultId(kMessagingVaultIdentifier);

// One package as the start-up's clean-up steps take it.
struct Package {
    const char* name;
    bool (*exists)();
    bool (*pending)();
    bool (*replayQueueEmpty)();
    void (*submit)();
    void (*synchronize)();
    void (*remove)();
    void (*encryptWith)(std::shared_ptr<mobile::DataVault>);
    void (*awaitVault)();
    std::filesystem::path (*setAside)();
    bool (*encrypted)();
};

const std::vector<Package>& packages() {
    static const std::vector<Package> all{
        {"MIRVO", &SUP_MIRVOMIRVODB::databaseExists, &SUP_MIRVOMIRVODB::hasPendingOperations,
         &SUP_MIRVOMIRVODB::isReplayQueueEmpty, [] { SUP_MIRVOMIRVODB::submitPendingOperations(); },
         [] { SUP_MIRVOMIRVODB::synchronize(); }, &SUP_MIRVOMIRVODB::deleteDatabase, &SUP_MIRVOMIRVODB::useEncryptionVault,
         &SUP_MIRVOMIRVODB::awaitEncryptionVault, &SUP_MIRVOMIRVODB::setAsideUnreadable,
         [] { return SUP_MIRVOMIRVODB::instance()->encrypted(); }},
        {"CMKT", &SUP_CMKTCMKTDB::databaseExists, &SUP_CMKTCMKTDB::hasPendingOperations, &SUP_CMKTCMKTDB::isReplayQueueEmpty,
         [] { SUP_CMKTCMKTDB::submitPendingOperations(); }, [] { SUP_CMKTCMKTDB::synchronize(); },
         &SUP_CMKTCMKTDB::deleteDatabase, &SUP_CMKTCMKTDB::useEncryptionVault, &SUP_CMKTCMKTDB::awaitEncryptionVault,
         &SUP_CMKTCMKTDB::setAsideUnreadable, [] { return SUP_CMKTCMKTDB::instance()->encrypted(); }},
        {"JOQ00", &SUP_JOQ00JOQ00DB::databaseExists, &SUP_JOQ00JOQ00DB::hasPendingOperations,
         &SUP_JOQ00JOQ00DB::isReplayQueueEmpty, [] { SUP_JOQ00JOQ00DB::submitPendingOperations(); },
         [] { SUP_JOQ00JOQ00DB::synchronize(); }, &SUP_JOQ00JOQ00DB::deleteDatabase, &SUP_JOQ00JOQ00DB::useEncryptionVault,
         &SUP_JOQ00JOQ00DB::awaitEncryptionVault, &SUP_JOQ00JOQ00DB::setAsideUnreadable,
         [] { return SUP_JOQ00JOQ00DB::instance()->encrypted(); }},
    };
    return all;
}

// Whether a package database there is encrypted: without the vault no key opens it.
bool anyEncrypted() {
    return std::any_of(packages().begin(), packages().end(), [](const Package& p) { return p.exists() && p.encrypted(); });
}

// The packages whose database holds changes the server has not taken yet: the user's pending work, and
// whatever was submitted and not yet replayed (requests to the back end among it).
std::vector<const Package*> unsentPackages() {
    std::vector<const Package*> unsent;
    for (const Package& p : packages())
        if (p.exists() && (p.pending() || !p.replayQueueEmpty())) unsent.push_back(&p);
    return unsent;
}

// The load-control resets the start-up itself queues (operacionesResetMIRVO/CMKT): requests of the start-up,
// not work of the user. A first synchronization that never finished leaves them pending; the next start
// queues them again.
void dropStartupRequests() {
    auto pendingResets = [](const auto& objects) {
        std::size_t n = 0;
        for (const auto& o : objects)
            if (o && o->PDV_NUMBER().empty()) {
                o->cancelPending();
                ++n;
            }
        return n;
    };
    std::size_t dropped = 0;
    if (SUP_MIRVOMIRVODB::databaseExists()) {
        dropped += pendingResets(SUP_MIRVOPDV_HEAD_LDCTRL::getPendingObjects());
        dropped += pendingResets(SUP_MIRVOPDV_LDCTRL::getPendingObjects());
    }
    if (SUP_CMKTCMKTDB::databaseExists()) {
        dropped += SUP_CMKTACTION_LDCTRL::getPendingObjects().size() + SUP_CMKTLEAD_LDCTRL::getPendingObjects().size();
        SUP_CMKTACTION_LDCTRL::cancelPendingOperations();
        SUP_CMKTLEAD_LDCTRL::cancelPendingOperations();
    }
    if (dropped > 0)
        MLOG_INFO("Primera sincronización sin terminar: %@ peticiones de reset descartadas", std::to_string(dropped));
}

}  // namespace FILE_LOCAL
}  // namespace

// --- reset rule ------------------------------------------------------------------------------------------

bool TERVALON_RODEDEAppDelegate::controlSincronizacion() {
    auto sync = synStatus();
    const double last = sync->ultimaSincronizacionCompleta();
    const bool userChanged = ZSettingController::syncUserChange();
    const bool versionChanged = ZSettingController::haCambiadoVersion();
    const bool serverChanged = ZSettingController::serverNameChange();
    if (!userChanged && !versionChanged && last != 0 && !serverChanged) return true;

    // The wipe never throws away the user's unsent work: it goes to the server first.
    std::vector<const FILE_LOCAL::Package*> unsent;
    bool vaultOpen = false, keysGone = false;
    try {
        // The databases' keys are in it; what a crash cut short is finished before the changes are counted.
        vaultOpen = openVault(false);
        // Without the vault no key opens an encrypted database: none is opened to find it out, as a connection that
        // fails still reads its log, before the user has said whether the data may go.
        keysGone = !vaultOpen && FILE_LOCAL::anyEncrypted();
        if (!keysGone) {
            if (vaultOpen) carryUnfinishedIntents();
            if (last == 0) FILE_LOCAL::dropStartupRequests();
            unsent = FILE_LOCAL::unsentPackages();
        }
    } catch (const mobile::PersistenceError& e) {
        // No vault opens and the databases are encrypted: their keys went with the key folder.
        keysGone = !vaultOpen && e.code() == mobile::errc::kDatabaseKey;
        if (!keysGone) {
            MLOG_ERROR("No se han podido consultar las operaciones pendientes: %@", e.what());
            fatalAlert(StartupTexts::kImportante, StartupTexts::kPendientesSinEnviar);
            return false;
        }
    } catch (const std::exception& e) {
        MLOG_ERROR("No se han podido consultar las operaciones pendientes: %@", e.what());
        fatalAlert(StartupTexts::kImportante, StartupTexts::kPendientesSinEnviar);
        return false;
    }
    if (keysGone) {
        // No connection can help: what they hold can neither be read nor sent.
        if (!setAsideLostDatabases()) return false;
    } else if (!unsent.empty()) {
        // With no user on record no earlier user's data is here: the changes are this user's own.
        const bool earlierUser = !ZSettingController::upperCaseOldSyncUser().isEmpty();
        if (earlierUser && (userChanged || serverChanged)) {
            // They belong to the earlier user and server: sending them under the new ones would misplace them.
            const QString oldServer =
                foundation::UserDefaults::standard().stringForKey(ZSettingController::kOldServerName).value_or(QString());
            MLOG_ERROR("Operaciones pendientes de %@ sin enviar: no se borran los datos",
                       ZSettingController::upperCaseOldSyncUser().toStdString());
            fatalAlert(StartupTexts::kImportante,
                       QString(StartupTexts::kPendientesOtroUsuario).arg(ZSettingController::upperCaseOldSyncUser(), oldServer));
            return false;
        }
        if (!flushBeforeWipe()) {
            fatalAlert(StartupTexts::kImportante, StartupTexts::kPendientesSinEnviar);
            return false;
        }
    }
    try {
        for (const FILE_LOCAL::Package& p : FILE_LOCAL::packages())
            if (p.exists()) p.remove();
        ZSettingController::cleanSettings();
        ZSettingController::eliminarSUPVERSION();
        sync->borrarDocuments();
        if (versionChanged) ZSettingController::registrarVersion();
    } catch (const std::exception& e) {
        MLOG_ERROR("No se ha podido eliminar la base de datos %@", e.what());
    }
    return true;
}

bool TERVALON_RODEDEAppDelegate::setAsideLostDatabases() {
    if (!setAsideConsented_.exchange(false)) {
        MLOG_WARN("Las bases de datos no se pueden abrir con las claves del dispositivo: se pide permiso para apartarlas");
        onMainAsync([this] {
            kit::AlertView alert(StartupTexts::kImportante, StartupTexts::kClavesPerdidasApartar, this, StartupTexts::kNo,
                                 {StartupTexts::kSi});
            alert.setTag(kSetAsideTag);
            alert.show();
        });
        return false;
    }
    // Whole, never deleted: whoever finds the lost keys can still open them. A start killed half-way asks again
    // for the ones still in place.
    for (const FILE_LOCAL::Package& p : FILE_LOCAL::packages()) {
        if (!p.exists()) continue;
        try {
            MLOG_WARN("La base de datos %@ se aparta sin abrirla en %@", std::string(p.name), p.setAside().string());
        } catch (const std::exception& e) {
            stopAsSetAsideFailed(p.name, e);
        }
    }
    // The vault that holds their keys goes with them: the wipe would delete it.
    if (mobile::DataVault::vaultExists(FILE_LOCAL::kVaultId)) setVaultAside();
    WorkKeys::forgetWorkOfLostDatabases();
    return true;
}

void TERVALON_RODEDEAppDelegate::setVaultAside() {
    try {
        MLOG_WARN("El almacén se aparta en %@", mobile::DataVault::setAsideVault(FILE_LOCAL::kVaultId).string());
    } catch (const std::exception& e) {
        stopAsSetAsideFailed("el almacén", e);
    }
}

void TERVALON_RODEDEAppDelegate::stopAsSetAsideFailed(const std::string& what, const std::exception& e) {
    MLOG_ERROR("No se ha podido apartar %@: %@", what, e.what());
    fatalAlert(StartupTexts::kImportante, StartupTexts::kApartarError);
    throw SetAsideFailed{};
}

bool TERVALON_RODEDEAppDelegate::flushBeforeWipe() {
    MLOG_INFO("Enviando operaciones pendientes antes de borrar los datos");
    try {
        // Without the vault the device is no longer known to the server: nothing can be sent.
        if (!openVault(false)) return false;
        auto app = prepareApplication();
        prepareCallbacks(*app);
        auto sync = synStatus();
        sync->configurarDBConAplicacion(app);
        sync->configuracionSincronizacion();
        if (!app->isRegistered() || !waitForConnection(*app)) return false;
        for (const FILE_LOCAL::Package* p : FILE_LOCAL::unsentPackages()) {
            MLOG_INFO("Enviando operaciones pendientes de %@", std::string(p->name));
            p->submit();
            p->synchronize();
        }
        const auto left = FILE_LOCAL::unsentPackages();
        for (const FILE_LOCAL::Package* p : left) MLOG_ERROR("Quedan operaciones pendientes en %@", std::string(p->name));
        return left.empty();
    } catch (const std::exception& e) {
        MLOG_ERROR("No se han podido enviar las operaciones pendientes: %@", e.what());
        return false;
    }
}

// --- data vault and application ----------------------------------------------------------------------------

bool TERVALON_RODEDEAppDelegate::openVault(bool createWhenMissing) {
    const bool open = unlockVault(createWhenMissing);
    // Without a vault the databases made meanwhile cannot keep their keys: they are made again, plain.
    if (open || createWhenMissing) keepDatabaseKeysIn(messagingvault());
    return open;
}

bool TERVALON_RODEDEAppDelegate::unlockVault(bool createWhenMissing, VaultKeyAhead* ahead, bool forgotten) {
    if (ahead && !ahead->started()) ahead = nullptr;
    bool passwordLost = false;
    mobile::Secret password;
    if (ahead) {
        password = ahead->password(&passwordLost);
    } else if (createWhenMissing) {
        try {
            password = VaultPassword::obtain({}, &passwordLost);
        } catch (const std::runtime_error& e) {
            stopAsSetAsideFailed("la contraseña del almacén", e);
        }
    } else if (auto kept = VaultPassword::kept()) {
        password = std::move(*kept);
    } else {
        // Only looking: a store that cannot be opened stays as it is until the start may replace it.
        return false;
    }
    if (passwordLost) keysLost_ = true;
    std::shared_ptr<mobile::DataVault> vault;
    if (mobile::DataVault::vaultExists(FILE_LOCAL::kVaultId)) {
        try {
            vault = mobile::DataVault::getVault(FILE_LOCAL::kVaultId);
            vault->unlock(password, VaultPassword::kSalt);
        } catch (const mobile::VaultError& e) {
            // A key that could not be derived says nothing of the vault: it stays where it is, and the start stops
            // with the failure.
            if (e.code() == mobile::VaultError::Code::Io) throw;
            if (!createWhenMissing) return false;
            // A vault that cannot be opened holds nothing we can use: the device registers afresh. Its keys still
            // open the databases set aside for whoever finds its password again: it goes aside with them.
            MLOG_WARN("%@", e.what());
            setVaultAside();
            vault = mobile::DataVault::createVault(FILE_LOCAL::kVaultId, password, VaultPassword::kSalt, {}, env_.vaultLimits);
        }
    } else {
        if (!createWhenMissing) return false;
        // First start after installation.
        if (!forgotten) forgetEarlierInstallation();
        try {
            vault = ahead ? ahead->createVault()
                          : mobile::DataVault::createVault(FILE_LOCAL::kVaultId, password, VaultPassword::kSalt, {},
                                                           env_.vaultLimits);
        } catch (const std::exception& e) {
            MLOG_WARN("%@", e.what());
        }
        foundation::UserDefaults::standard().setDouble(mobile::secondsSinceEpoch(mobile::Clock::current().now()),
                                                       ZSettingController::kLastActSync);
    }
    std::shared_ptr<mobile::sync::Application> app;
    {
        std::lock_guard lock(mutex_);
        messagingvault_ = vault;
        app = application_;
    }
    if (app && vault) app->setVault(vault);
    return vault != nullptr;
}

void TERVALON_RODEDEAppDelegate::keepDatabaseKeysIn(const std::shared_ptr<mobile::DataVault>& vault) {
    if (!env_.encryptDatabases) return;
    // A new database is created under a key of the vault, a plain one is encrypted. One whose key went with an
    // earlier vault can never be read here again: it is kept aside, not deleted, and the start-up makes it afresh.
    QStringList setAside;
    for (const FILE_LOCAL::Package& p : FILE_LOCAL::packages()) {
        try {
            p.encryptWith(vault);
        } catch (const mobile::PersistenceError& e) {
            if (e.code() != mobile::errc::kDatabaseKey) throw;
            std::filesystem::path kept;
            try {
                kept = p.setAside();
            } catch (const std::exception& failed) {
                stopAsSetAsideFailed(p.name, failed);
            }
            MLOG_ERROR("La base de datos %@ no se puede abrir con las claves del almacén: apartada en %@", std::string(p.name),
                       kept.string());
            setAside << QString::fromLatin1(p.name);
        }
    }
    if (setAside.contains(QStringLiteral("MIRVO")) || setAside.contains(QStringLiteral("CMKT")))
        WorkKeys::forgetWorkOfLostDatabases();
    if (!setAside.isEmpty())
        showAlertViewWithTitle(
            StartupTexts::kImportante,
            keysLost_ ? StartupTexts::kClavesPerdidas : StartupTexts::kBaseDatosIlegible.arg(setAside.join(QStringLiteral(", "))),
            nullptr);
}

void TERVALON_RODEDEAppDelegate::awaitDatabaseKeys() {
    if (!env_.encryptDatabases) return;
    for (const FILE_LOCAL::Package& p : FILE_LOCAL::packages()) p.awaitVault();
}

void TERVALON_RODEDEAppDelegate::forgetEarlierInstallation() {
    ZSettingController::cleanSettings();
    try {
        mobile::DataVault::deleteVault(FILE_LOCAL::kVaultId);
    } catch (const std::exception&) {
    }
}

void TERVALON_RODEDEAppDelegate::configurarClienteMensajeria(VaultKeyAhead* ahead, bool forgotten) {
    unlockVault(true, ahead, forgotten);
}

std::shared_ptr<mobile::sync::Application> TERVALON_RODEDEAppDelegate::prepareApplication() {
    std::lock_guard lock(mutex_);
    if (!application_) {
        mobile::sync::Application::Options options;
        options.vault = messagingvault_;
        options.retryPause = env_.retryPause;
        application_ = mobile::sync::Application::create(options);
    }
    return application_;
}

void TERVALON_RODEDEAppDelegate::prepareCallbacks(mobile::sync::Application& app) {
    if (cBack()) return;
    auto handler = CallBackHandler::create(this);
    ActionReplayRules::registerWith(*handler);
    handler->setContadorAgenda(0);
    handler->setSelector(0);
    {
        std::lock_guard lock(mutex_);
        cBack_ = handler;
    }
    mobile::Logger::shared().setLevel(mobile::LogLevel::Info);
    try {
        app.setApplicationIdentifier(kApplicationIdentifier.toStdString());
    } catch (const std::exception&) {
        MLOG_INFO("No se ha modificado el identificador de la aplicación");
    }
    registroManual();
    handler->registerWith(app);
}

std::shared_ptr<mobile::sync::Application> TERVALON_RODEDEAppDelegate::readyApplication() {
    auto app = prepareApplication();
    prepareCallbacks(*app);
    cBack()->registerWith(*app);
    return app;
}

namespace {

// The middleware's address from the device settings, over what the application object had.
mobile::sync::ConnectionProperties connectionPropertiesFromSettings(mobile::sync::ConnectionProperties properties) {
    properties.serverName = ZSettingController::middlewareHost().toStdString();
    properties.portNumber = ZSettingController::portNumber().value_or(QString()).toInt();
    properties.farmId = ZSettingController::farmId().toStdString();
    return properties;
}

}  // namespace

void TERVALON_RODEDEAppDelegate::registroManual() {
    auto app = SUPMirvoda();
    if (!app) return;
    try {
        app->setConnectionProperties(connectionPropertiesFromSettings(app->connectionProperties()));
        app->setLoginCredentials({ZSettingController::activationUser().value_or(QString()).toStdString(), {}});
        app->setActivationCode({ZSettingController::activationCode().value_or(QString()).toStdString()});
    } catch (const mobile::PersistenceError& e) {
        MLOG_INFO("%@: %@", e.name(), e.what());
    }
    if (!app->isRegistered()) {
        try {
            app->setSecurityConfiguration(kSecurityConfiguration.toStdString());
        } catch (const std::exception&) {
        }
    }
}

void TERVALON_RODEDEAppDelegate::registroAutomatico() {
    auto app = SUPMirvoda();
    if (!app) return;
    try {
        app->setConnectionProperties(connectionPropertiesFromSettings(app->connectionProperties()));
        app->setLoginCredentials(
            {ZSettingController::upperCaseLoginUser().toStdString(), {ZSettingController::syncPass().toStdString()}});
    } catch (const mobile::PersistenceError& e) {
        MLOG_INFO("%@: %@", e.name(), e.what());
    }
    if (!app->isRegistered()) {
        try {
            app->setSecurityConfiguration(kSecurityConfiguration.toStdString());
        } catch (const std::exception&) {
        }
    }
}

// --- registration and connection ---------------------------------------------------------------------------

bool TERVALON_RODEDEAppDelegate::waitForConnection(mobile::sync::Application& app) {
    // The client keeps the connection from here on; the system's word that the network is back cuts its pause short.
    networkReturnObserver_ = NetworkReturn::watch([weak = app.weak_from_this()] {
        if (auto kept = weak.lock()) kept->networkAvailable();
    });
    app.startConnection(std::chrono::seconds(0));
    // The connection's notification ends the wait, and so does a refused login: no retry can succeed with the
    // same password. The poll interval only bounds it.
    // The registration leaves the status connected: only the end of this attempt says whether the login was taken.
    const auto connected = [&app] {
        return !app.connectionStarting() && app.connectionStatus() == AppServices::kStatusConnected;
    };
    connectionWait_.waitUntil([&] { return connected() || state().errorLoginActivo; }, env_.connectionTimeout,
                              env_.connectionPoll, [] { MLOG_INFO("INFO: Esperando conexión ... "); });
    return connected();
}

void TERVALON_RODEDEAppDelegate::observeLoginFailure() {
    onMain([this] {
        loginFailureObserver_ = foundation::NotificationCenter::defaultCenter().addObserver(
            CallBackNotifications::kLoginFailure, nullptr, this, [this](const foundation::Notification&) {
                showLoginFailed();
                connectionWait_.wake();
            });
    });
}

void TERVALON_RODEDEAppDelegate::connectionTimedOut() {
    // A refused login has shown its own alert: the wait did not time out.
    if (state().errorLoginActivo) {
        state_.fail();
        return;
    }
    MLOG_ERROR("Sin conexión con el servidor en %@ s", static_cast<long long>(env_.connectionTimeout.count()));
    state_.fail();
    onMain([this] {
        if (iView_) iView_->setConnectionTimeout();
    });
}

bool TERVALON_RODEDEAppDelegate::checkVersion(mobile::sync::Application& app) {
    const QString version = ZSettingController::obtenerSUPVersion();
    const auto minimum = app.applicationSetting("custom4");
    if (version.isEmpty() || !minimum || !versionIsBelow(version.toStdString(), *minimum)) return true;
    const QString required = QString::fromStdString(*minimum);
    onMain([] { foundation::NotificationCenter::defaultCenter().post(CallBackNotifications::kModelErrorVersion); });
    onMain([this, required] { mostrarVersionIncompatible(required); });
    state_.fail();
    return false;
}

void TERVALON_RODEDEAppDelegate::inicioSUPApplication(StepAhead* registration) {
    auto app = SUPMirvoda();
    try {
        // A registration started ahead may have ended by now: its run still records what the server answered.
        if (!registration && app->isRegistered()) {
            if (!waitForConnection(*app)) return connectionTimedOut();
            checkVersion(*app);
            return;
        }
        const QString user = ZSettingController::activationUser().value_or(QString());
        onMainAsync([this, user] {
            if (iView_) iView_->setRegistering(user);
        });
        progress(0.2);
        try {
            if (registration)
                registration->finish();
            else
                app->registerApplication(env_.registrationTimeout);
        } catch (const std::exception& e) {
            MLOG_ERROR("%@", e.what());
            fatalAlert(StartupTexts::kError, StartupTexts::kRegistroError);
            // The registration has had its time: the screen says why instead of waiting on.
            const auto* refused = dynamic_cast<const mobile::sync::SynchronizationError*>(&e);
            const bool wrongCode = refused && refused->kind() == mobile::sync::SynchronizationError::Kind::RegistrationRefused;
            state_.fail();
            onMain([this, wrongCode] {
                if (!iView_) return;
                if (wrongCode)
                    iView_->setLoginFailure();
                else
                    iView_->setConnectionTimeout();
            });
            return;
        }
        if (!connectionWait_.waitUntil([&app] { return app->isRegistered(); }, env_.registrationTimeout, env_.registrationPoll,
                                       [] { MLOG_CONSOLE("Esperando registro ..."); })) {
            if (!connectionWait_.stopped()) connectionTimedOut();
            return;
        }
        if (auto minimum = app->applicationSetting("custom4"))
            ZSettingController::grabarSUPVersion(QString::fromStdString(*minimum));
        // The subscription needs the session: connect now rather than let the first request do it.
        if (!waitForConnection(*app)) return connectionTimedOut();
        checkVersion(*app);
    } catch (const std::exception& e) {
        MLOG_ERROR("%@", e.what());
        fatalAlert(StartupTexts::kError, StartupTexts::kTimeoutInicio);
        state_.fail();
    }
}

// --- change control and resets -----------------------------------------------------------------------------

void TERVALON_RODEDEAppDelegate::activarControlCambios() {
    MLOG_INFO("INFO: Inicio control de cambios");
    using Getter = std::shared_ptr<mobile::sync::SynchronizationGroup> (*)(const std::string&);
    const std::vector<std::pair<Getter, std::vector<const char*>>> groups{
        {&SUP_MIRVOMIRVODB::getSynchronizationGroup,
         {"SyncGrpActiveActvtLoadCtrl", "SyncGrpActvtActive", "SyncGrpClosedActvtLoadCtrl", "SyncGrpPdvData",
          "SyncGrpPdvLoadCtrl", "SyncGrpResellerData", "SyncGrpTaskData", "SyncGrpTaskLoadCtrl", "SyncGrpNotifData",
          "SyncGrpNotifLoadCtrl"}},
        {&SUP_CMKTCMKTDB::getSynchronizationGroup, {"SyncGrpLead", "SyncGrpLeadLoadCtrl", "SyncEvalData"}},
        {&SUP_JOQ00JOQ00DB::getSynchronizationGroup, {"SyncGrpMaestros", "SyncGrpClientes", "SyncGrpSegmentacionJOQ"}},
    };
    for (const auto& [get, names] : groups) {
        std::vector<std::shared_ptr<mobile::sync::SynchronizationGroup>> found;
        for (const char* name : names) {
            auto group = get(name);
            if (!group) continue;
            group->setEnableSIS(true);
            group->setInterval(5);
            found.push_back(std::move(group));
        }
        mobile::sync::SynchronizationGroup::saveAll(found);
    }
}

void TERVALON_RODEDEAppDelegate::resetSynchronization(const char* label, const std::function<void()>& synchronize) {
    MLOG_INFO("%@", std::string(label));
    try {
        synchronize();
    } catch (const mobile::PersistenceError& e) {
        MLOG_INFO("Error en la sincronización");
        MLOG_INFO("Descripción %@", e.what());
        state_.fail();
        onMain([this] {
            if (iView_) iView_->setSyncError();
        });
    }
}

bool TERVALON_RODEDEAppDelegate::queueResets(const char* package, const std::function<void()>& queue) {
    try {
        queue();
        return true;
    } catch (const std::exception& e) {
        // After a failed first synchronization the package cannot make new objects yet (its key generators
        // are still empty): the run fails and is tried again, the application goes on.
        MLOG_ERROR("No se han podido preparar las operaciones de reset de %@: %@", std::string(package), e.what());
        state_.fail();
        return false;
    }
}

void TERVALON_RODEDEAppDelegate::operacionesResetCMKT() {
    const std::string user = ZSettingController::upperCaseSyncUser().toStdString();
    const bool queued = queueResets("CMKT", [&user] {
        auto unit = SUP_CMKTCMKTDB::beginDurableUnit();
        auto action = SUP_CMKTACTION_LDCTRL::getInstance();
        action->setUSERID(user);
        action->RESET_ACTION_LDCTRL();
        action->submitPending();
        auto lead = SUP_CMKTLEAD_LDCTRL::getInstance();
        lead->setUSERID(user);
        lead->RESET_LEAD_LDCTRL();
        lead->submitPending();
        unit.finish();
    });
    if (queued)
        resetSynchronization("INFO: Sincronización Operaciones Reset CMKT",
                             [this] { synStatus()->packages().synchronize(PackageDatabase::CMKT); });
}

void TERVALON_RODEDEAppDelegate::operacionesResetMIRVO() {
    const std::string user = ZSettingController::upperCaseSyncUser().toStdString();
    const bool queued = queueResets("MIRVO", [&user] {
        auto unit = SUP_MIRVOMIRVODB::beginDurableUnit();
        auto head = SUP_MIRVOPDV_HEAD_LDCTRL::getInstance();
        head->setUSERID(user);
        head->setPDV_NUMBER("");
        head->PDV_HEAD_LDCTRL_RESET();
        head->submitPending();
        auto pdv = SUP_MIRVOPDV_LDCTRL::getInstance();
        pdv->setUSERID(user);
        pdv->setPDV_NUMBER("");
        pdv->PDV_LDCTRL_RESET();
        pdv->submitPending();
        unit.finish();
    });
    if (queued)
        resetSynchronization("INFO: Sincronización Operaciones Reset MIRVO",
                             [this] { synStatus()->packages().synchronize(PackageDatabase::MIRVO); });
}

void TERVALON_RODEDEAppDelegate::operacionesResetJOQ() {
    MLOG_CONSOLE("============= RESET OPERACIONES JOQ =============");
    resetSynchronization("INFO: Sincronización Operaciones Reset JOQ",
                         [this] { synStatus()->packages().synchronize(PackageDatabase::JOQ00); });
}

// --- switch to the shell -------------------------------------------------------------------------------------

TERVALON_RODEDEAppDelegate::ValueLists TERVALON_RODEDEAppDelegate::readValueLists() {
    ValueLists lists;
    // Each list on its own: one that cannot be read leaves the others cached.
    auto cache = [](const char* name, auto&& read, auto& into) {
        try {
            into = read();
        } catch (const std::exception& e) {
            MLOG_WARN("%@: %@", name, e.what());
        }
    };
    cache(
        "custo", [] { return SUP_MIRVOHORECA_CHANNEL_CUST::findAll(); }, lists.custo);
    cache(
        "frenteCusto", [] { return SUP_MIRVOFRENTE_VENTAS_CUST::findAll(); }, lists.frenteCusto);
    cache(
        "actvtGACusto", [] { return SUP_MIRVOACTVT_TYPE_CUST::findActvtTypeForGA_QELT(); }, lists.actvtGACusto);
    cache(
        "actvtGCCusto", [] { return SUP_MIRVOACTVT_TYPE_CUST::findByPrefACTVT_TYPE("ZS%"); }, lists.actvtGCCusto);
    cache(
        "actvtGEN", [] { return SUP_MIRVOACTVT_TYPE_CUST::findByPrefACTVT_TYPE("ZG%"); }, lists.actvtGEN);
    return lists;
}

void TERVALON_RODEDEAppDelegate::showShell() {
    // A rerun keeps the shell the user is in, but what it synchronized may have changed the lists: they are read
    // here, off the main thread, and kept there.
    auto lists = std::make_shared<ValueLists>(readValueLists());
    onMain([this, lists] {
        custo_ = std::move(lists->custo);
        frenteCusto_ = std::move(lists->frenteCusto);
        actvtGACusto_ = std::move(lists->actvtGACusto);
        actvtGCCusto_ = std::move(lists->actvtGCCusto);
        actvtGEN_ = std::move(lists->actvtGEN);
        dismissInitViewController();
    });
}

void TERVALON_RODEDEAppDelegate::dismissInitViewController() {
    if (!state_.takeSwitchToShell()) return;
    // The start-up screen stays the delegate's after the window lets it go.
    if (iView_) iView_->setParent(this);
    // The shell's own columns carry the edition's backgrounds and slide delegates.
    shell_ = std::make_unique<MainInterface>();
    shell_->install(window_);
    // The moment a launch ends for the user; what measures a start-up waits for this line.
    MLOG_INFO("Pantalla principal mostrada");
    showPendingSyncBanner();
}
