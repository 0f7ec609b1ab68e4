// The delegate's answers to the callback handler and to the shell, and the synchronization prompt.
#include "app/common/PackageDataWorker.h"
#include "app/startup/TERVALON_RODEDEAppDelegate.h"

#include "SUP_CMKTCMKTDB.h"
#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_MIRVOMIRVODB.h"
#include "app/network/ZNetworkUtils.h"
#include "app/operations/ZMBOController.h"
#include "app/shell/AppServices.h"
#include "app/startup/StartupTexts.h"
#include "app/support/ZSincronizacionServicios.h"
#include "app/sync/CMKTErrorReportStore.h"
#include "app/sync/CallBackHandler.h"
#include "app/sync/SyncPromptRules.h"
#include "app/sync/ZCapturaErrores.h"
#include "app/sync/ZSyncController.h"
#include "foundation/UserDefaults.h"
#include "mobile/core/Clock.h"
#include "mobile/log/Logger.h"

#include <atomic>

// The shell's view of the delegate. Workers (a restart, a count) keep the services they started with, so the
// services may outlive the delegate: it detaches itself when it goes, and from then on they answer as the base
// does without one.
class TERVALON_RODEDEAppDelegate::Services : public AppServices {
public:
    // The delegate pointer is borrowed, not owned, so detach() has to run before the delegate is
    // destroyed.
    explicit Services(TERVALON_RODEDEAppDelegate* delegate) : delegate_(delegate) {}

    // After this store, each later call loads null and takes its fallback: 0, false, an empty
    // optional, the base's version, or nothing at all.
    void detach() { delegate_ = nullptr; }

    int connectionStatus() const override {
        // The pointer is loaded once into a local, so the null test and the call use the same
        // value even if detach() runs between them. The other methods follow the same pattern.
        auto* d = delegate_.load();
        return d ? d->connectionStatus() : 0;
    }
    bool connected() const override {
        auto* d = delegate_.load();
        return d && d->connected();
    }
    bool activities() const override {
        auto* d = delegate_.load();
        return d && d->activities();
    }
    // With no delegate the request is dropped silently; the caller gets no sign of it.
    void setActivities(bool on) override {
        if (auto* d = delegate_.load()) d->setActivities(on);
    }
    void askForSync() override {
        if (auto* d = delegate_.load()) d->askForSync();
    }
    void showAlertViewWithTitle(const QString& title, const QString& message, kit::AlertViewDelegate* delegate) override {
        if (auto* d = delegate_.load())
            d->showAlertViewWithTitle(title, message, delegate);
        else
            AppServices::showAlertViewWithTitle(title, message, delegate);
    }
    // An empty optional can mean three things here: no delegate, no application object yet, or no
    // such setting in the application.
    std::optional<QString> applicationSetting(const QString& name) const override {
        auto* d = delegate_.load();
        return d ? d->applicationSetting(name) : std::nullopt;
    }
    // Goes to a static function and not through the delegate, so detaching does not change it.
    void sincronizacionAAN() override { ZSyncController::sincronizacionAAN(); }
    void addObserverForCambioFrente() override {
        if (auto* d = delegate_.load()) d->addObserverForCambioFrente();
    }
    void addObserverForCambioFrenteNC() override {
        if (auto* d = delegate_.load()) d->addObserverForCambioFrenteNC();
    }
    // Works on the package databases directly and so still acts after detach(). There is no
    // default case: a value outside the three listed does nothing.
    void unsubscribe(Package package) override {
        switch (package) {
            case Package::MIRVO:
                SUP_MIRVOMIRVODB::unsubscribe();
                break;
            case Package::CMKT:
                SUP_CMKTCMKTDB::unsubscribe();
                break;
            case Package::JOQ00:
                SUP_JOQ00JOQ00DB::unsubscribe();
                break;
        }
    }
    void stopConnection(std::chrono::seconds timeout) override {
        auto* d = delegate_.load();
        // The local shared pointer keeps the application alive for the whole stopConnection call,
        // even if the delegate lets go of its own reference meanwhile. The delegate's mutex is
        // held just while the pointer is copied, not during the wait.
        if (auto app = d ? d->SUPMirvoda() : nullptr) app->stopConnection(timeout);
    }
    void terminate(int status) override {
        if (auto* d = delegate_.load())
            d->terminate(status);
        else
            AppServices::terminate(status);
    }

private:
    // Atomic because workers on other threads read it while detach() clears it.
    std::atomic<TERVALON_RODEDEAppDelegate*> delegate_;
};

void TERVALON_RODEDEAppDelegate::installServices() {
    // detachServices() casts services_ back to this class without a check, so whatever is stored
    // there must be a Services object.
    auto services = std::make_shared<Services>(this);
    {
        // The lock covers the assignment alone; install() below runs without the mutex.
        std::lock_guard lock(mutex_);
        services_ = services;
    }
    AppServices::install(services);
    // Error reports become log records of the marketing package, uploaded by its next synchronization.
    ZCapturaErrores::setReportStore(std::make_shared<CMKTErrorReportStore>());
    // The resynchronization screen reaches the controller of whichever run made the last one.
    ZSincronizacionServicios::setSynStatus([this] { return synStatus(); });
}

// Copies the pointer under the lock and detaches outside it. If installServices() has not run, the
// pointer is null and the detaching is skipped, while the report store is still cleared.
void TERVALON_RODEDEAppDelegate::detachServices() {
    std::shared_ptr<AppServices> services;
    {
        std::lock_guard lock(mutex_);
        services = services_;
    }
    if (services) static_cast<Services&>(*services).detach();
    ZCapturaErrores::setReportStore(nullptr);
}

// --- state read by the shell -----------------------------------------------------------------------------

std::shared_ptr<PendingSender> TERVALON_RODEDEAppDelegate::pendingSender() const {
    // Returns a shared copy taken under the lock. startSending() may exchange sender_ at another
    // moment, and a caller that already has its copy keeps that sender alive.
    std::lock_guard lock(mutex_);
    return sender_;
}

std::shared_ptr<ZSyncController> TERVALON_RODEDEAppDelegate::synStatus() const {
    // initSUPEngine() replaces synStatus_ under this same mutex on each run. Callers should take
    // one copy and use it throughout, since two calls may return controllers of different runs. It
    // is null until the first run has set it.
    std::lock_guard lock(mutex_);
    return synStatus_;
}

std::shared_ptr<mobile::sync::Application> TERVALON_RODEDEAppDelegate::SUPMirvoda() const {
    std::lock_guard lock(mutex_);
    return application_;
}

std::shared_ptr<CallBackHandler> TERVALON_RODEDEAppDelegate::cBack() const {
    std::lock_guard lock(mutex_);
    return cBack_;
}

std::shared_ptr<mobile::DataVault> TERVALON_RODEDEAppDelegate::messagingvault() const {
    std::lock_guard lock(mutex_);
    return messagingvault_;
}

int TERVALON_RODEDEAppDelegate::connectionStatus() const {
    auto app = SUPMirvoda();
    // 0 stands for "no application object", the same value the services give once detached.
    return app ? app->connectionStatus() : 0;
}

bool TERVALON_RODEDEAppDelegate::connected() const { return connectionStatus() == AppServices::kStatusConnected; }

// The value goes from QString to std::string for the lookup and back again. A missing application
// and a missing setting both come back as an empty optional.
std::optional<QString> TERVALON_RODEDEAppDelegate::applicationSetting(const QString& name) const {
    auto app = SUPMirvoda();
    if (!app) return std::nullopt;
    auto value = app->applicationSetting(name.toStdString());
    if (!value) return std::nullopt;
    return QString::fromStdString(*value);
}

// --- synchronization prompt ------------------------------------------------------------------------------

void TERVALON_RODEDEAppDelegate::askForSync() {
    // The pending operations are counted off the main thread; a call while they are counted waits for that count.
    if (askingForSync_ || !mayAskForSync()) return;
    // Set before the worker starts, so a second call returns early. Both ways out clear it, the
    // closure after a successful count and the failure callback; if either did not, no later call
    // could ask again.
    askingForSync_ = true;
    PackageDataWorker::runWithFailure(
        this, "de las operaciones pendientes",
        [this] {
            const bool pending = ZMBOController::MV01hasPendingOperations();
            return std::function<void()>([this, pending] {
                // Cleared before the prompt is attempted: promptForSync() may return without
                // showing anything, and the next request must still get through.
                askingForSync_ = false;
                promptForSync(pending);
            });
        },
        [this] { askingForSync_ = false; });
}

bool TERVALON_RODEDEAppDelegate::mayAskForSync() {
    // A missing controller counts as not synchronizing. The tests short-circuit, so the network is
    // not checked unless the connection status already matches.
    auto sync = synStatus();
    return connectionStatus() == SyncPromptRules::kConnectedStatus && ZNetworkUtils::checkNetwork() &&
           !(sync && sync->estaSincronizando()) && !state().estaMostrando;
}

void TERVALON_RODEDEAppDelegate::promptForSync(bool hasPendingOperations) {
    // What may have changed while the operations were counted is checked again.
    if (!mayAskForSync()) return;
    SyncPromptInputs inputs;
    // Status and reachability are filled in as constants because mayAskForSync() has just
    // established both.
    inputs.connectionStatus = SyncPromptRules::kConnectedStatus;
    inputs.networkReachable = true;
    // Covers reading the stored times, the decision and building the alert: a standard exception
    // from any of them is logged and does not reach the caller.
    try {
        const auto& defaults = foundation::UserDefaults::standard();
        inputs.now = mobile::secondsSinceEpoch(mobile::Clock::current().now());
        inputs.lastAllSync = SyncPromptRules::storedTime(defaults, ZSyncController::kLastAllSync);
        inputs.lastAsk = SyncPromptRules::storedTime(defaults, StartupTexts::kLastAsk);
        inputs.custom2 = applicationSetting(QStringLiteral("custom2"));
        inputs.hasPendingOperations = hasPendingOperations;
        const SyncPromptDecision decision = SyncPromptRules::decide(inputs);
        if (!decision.shouldPrompt()) return;
        state_.setPromptShowing(true);
        kit::AlertView alert(decision.title, decision.message, this, SyncPromptRules::kAnswerNo, {SyncPromptRules::kAnswerYes});
        alert.setTag(kPromptTag);
        alert.show();
    } catch (const std::exception& e) {
        MLOG_INFO("Error al enviar operaciones: %@", e.what());
    }
}

// --- synchronizeDelegate ---------------------------------------------------------------------------------

void TERVALON_RODEDEAppDelegate::runInBackground(std::function<void()> work) {
    PackageDataWorker::start("de la llamada de sincronización", std::move(work));
}

// With no controller the key is dropped without an error; eliminarPendienteCrear() behaves the
// same way.
void TERVALON_RODEDEAppDelegate::pendienteCrear(const std::string& activityKey) {
    if (auto sync = synStatus()) sync->anadirACTVT_CREATE_PENDING(QString::fromStdString(activityKey));
}

void TERVALON_RODEDEAppDelegate::eliminarPendienteCrear(const std::string& activityKey) {
    if (auto sync = synStatus()) sync->borrarACTVT_CREATE_PENDING(QString::fromStdString(activityKey));
}

bool TERVALON_RODEDEAppDelegate::estaPendienteCrear(const std::string& activityKey) {
    auto sync = synStatus();
    return sync && sync->estaPendienteCrear(QString::fromStdString(activityKey));
}

std::vector<std::string> TERVALON_RODEDEAppDelegate::pendientesCrear() {
    // Stays empty both when there is no controller and when the controller returns no list, so
    // callers cannot tell these cases from a list without entries.
    std::vector<std::string> keys;
    if (auto sync = synStatus())
        if (auto list = sync->obtenerACTVT_CREATE_PENDING())
            for (const QString& key : *list) keys.push_back(key.toStdString());
    return keys;
}

void TERVALON_RODEDEAppDelegate::necesitaSuscribir() {
    // A run still going is never doubled; when it ends still failed, the request starts the next one.
    if (!state().errorSincronizacion) return;
    run_.request();
}

void TERVALON_RODEDEAppDelegate::versionIncompatible(const std::string& requiredVersion) {
    // The server's settings can arrive after the start-up has read them: learned while it runs, the start-up stops as
    // its own check would have stopped it.
    if (startupRunning()) state_.fail();
    // Converted now and captured by value: the closure runs later, when the string behind the
    // reference may be gone.
    const QString version = QString::fromStdString(requiredVersion);
    onMainAsync([this, version] { mostrarVersionIncompatible(version); });
}

std::shared_ptr<mobile::sync::Application> TERVALON_RODEDEAppDelegate::aplicacion() { return SUPMirvoda(); }

bool TERVALON_RODEDEAppDelegate::estaLogueado() {
    auto sync = synStatus();
    return sync && sync->getIsLoggedMV01();
}

// The raw pointer carries no ownership. It outlives the temporary shared pointer because the
// delegate still holds the controller in synStatus_, and initSUPEngine() moves a replaced one to
// retired_. Null before the first run.
ZSyncController* TERVALON_RODEDEAppDelegate::controladorSincronizaciones() { return synStatus().get(); }

// Paired with finSincronizacion(), which sets the state back to false. initSUPEngine() also sets
// false on each new controller, so a run starts from that state.
void TERVALON_RODEDEAppDelegate::inicioSincronizacion() {
    if (auto sync = synStatus()) sync->estadoSincronizacion(true);
}

void TERVALON_RODEDEAppDelegate::finSincronizacion() {
    if (auto sync = synStatus()) sync->estadoSincronizacion(false);
}
