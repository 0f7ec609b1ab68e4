/*
 * Receives connection, registration and settings callbacks on whatever thread the client uses and
 * turns them into log lines, direct calls to the delegate and queued notifications. The delegate
 * is called on the callback's own thread, before it returns, while observers hear of the event
 * later on the main thread. Simple flags and the delegate pointer are atomic; the rules, end steps
 * and remembered values share one mutex, held just long enough to read or change them. An object
 * comes from the factory and is then registered with an application before its callbacks can
 * arrive.
 */
#include "app/sync/CallBackHandler.h"

#include "SUP_CMKTCMKTDB.h"
#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_MIRVOMIRVODB.h"
#include "app/common/AlertTitles.h"
#include "app/common/ButtonTexts.h"
#include "app/operations/ZMBOController.h"
#include "app/settings/ZSettingController.h"
#include "app/sync/VersionNumber.h"
#include "app/sync/ZSyncParameter.h"
#include "foundation/NotificationCenter.h"
#include "mobile/log/Logger.h"
#include "mobile/sync/Application.h"

#include <QCoreApplication>

namespace {
namespace FILE_LOCAL {

const std::string kLine48(48, '=');
const std::string kLine49(49, '=');

const QString& kRefusedTitle = AlertTitles::kError;
const QString kRefusedMessage =
    QStringLiteral("No se ha podido registrar el dispositivo. Compruebe que los datos de conexión son correctos");
const QString& kRefusedButton = ButtonTexts::kAceptar;
constexpr int kRegistrationRefused = 580;

}  // namespace FILE_LOCAL
}  // namespace

// The constructor is private, so a handler is always owned by a shared pointer, which
// shared_from_this needs later. The activity rules are added once that ownership exists and before
// the caller gets the handler, so no callback can find them absent.
std::shared_ptr<CallBackHandler> CallBackHandler::create(synchronizeDelegate* delegate, Services services) {
    std::shared_ptr<CallBackHandler> handler(new CallBackHandler(delegate, std::move(services)));
    handler->registerActivityRules();
    return handler;
}

CallBackHandler::CallBackHandler(synchronizeDelegate* delegate, Services services)
    : delegate_(delegate), services_(std::move(services)) {}

CallBackHandler::~CallBackHandler() = default;

void CallBackHandler::registerWith(mobile::sync::Application& application) {
    application.setApplicationCallback(shared_from_this());
    SUP_CMKTCMKTDB::registerCallbackHandler(shared_from_this());
    SUP_MIRVOMIRVODB::registerCallbackHandler(shared_from_this());
    SUP_JOQ00JOQ00DB::registerCallbackHandler(shared_from_this());
    // Held weakly: the submission must not keep a replaced application alive.
    ZMBOController::setConnectionStatusSource([weak = application.weak_from_this()] {
        // Once the application is gone the lock gives null and the source reports status 0, so a
        // submission can still ask after a restart has dropped the old application.
        const auto app = weak.lock();
        return app ? app->connectionStatus() : 0;
    });
    ZMBOController::setJOQSynchronizer([] { ZSyncParameter::sincronizarCambiosJOQ(); });
}

// The default centre is looked up at each call rather than stored, so an empty service needs no
// setup.
foundation::NotificationCenter& CallBackHandler::center() const {
    return services_.center ? *services_.center : foundation::NotificationCenter::defaultCenter();
}

void CallBackHandler::postNotification(const QString& name, const QVariantMap& userInfo) {
    // Queued even from the main thread: observers always run after the callback has returned, in order.
    center().postOnMainThread(name, nullptr, userInfo, false);
}

// --- application object ---

void CallBackHandler::onConnectionStatusChanged(int status, int errorCode, const std::string& message) {
    namespace cs = mobile::sync::ConnectionStatus;
    // The refusal is recognised by its error code before the status is looked at, so it raises the
    // alert whichever status carries it; the switch then still handles that status as usual.
    if (errorCode == FILE_LOCAL::kRegistrationRefused) showRegistrationRefused();
    switch (status) {
        case cs::kError:
            MLOG_INFO("INFO: Error en la conexion");
            if (!message.empty()) MLOG_INFO("INFO: %@ (%d)", message, errorCode);
            break;
        case cs::kConnected:
            MLOG_INFO("INFO: Conectado");
            // The delegate is read once into a local, because another thread may replace it
            // between the test and the call. It is asked to subscribe before the success
            // notification is queued.
            if (auto* d = delegate()) d->necesitaSuscribir();
            postNotification(CallBackNotifications::kConnectSuccess);
            break;
        case cs::kDisconnecting:
            MLOG_INFO("INFO: Desconectando");
            break;
        case cs::kDisconnected:
            MLOG_INFO("INFO: Desconectado");
            postNotification(CallBackNotifications::kConnectFailure);
            break;
        case cs::kWaiting:
            MLOG_INFO("INFO: Esperando contestación");
            break;
        default:
            break;
    }
}

// The exchange sets the flag and returns its old value in one step, so of two threads arriving
// together just one sees false and goes on.
void CallBackHandler::showRegistrationRefused() {
    // Once per process, even when two client threads report the refusal at the same time.
    if (mostrandoError_.exchange(true)) return;
    MLOG_ERROR("%@", FILE_LOCAL::kRefusedMessage.toStdString());
    kit::AlertView alert(FILE_LOCAL::kRefusedTitle, FILE_LOCAL::kRefusedMessage, this, FILE_LOCAL::kRefusedButton);
    alert.show();  // queued to the main thread; the callback thread does not wait for it
}

void CallBackHandler::clickedButtonAtIndex(kit::AlertView& alert, int index) {
    (void)alert, (void)index;
    // The device cannot work unregistered: the process ends, and with a failure status.
    if (services_.endProcess) {
        // A supplied function takes the place of leaving the event loop; without the return both
        // would happen.
        services_.endProcess(1);
        return;
    }
    QCoreApplication::exit(1);
}

void CallBackHandler::onDeviceConnectionStatusChanged(int status) {
    namespace dcs = mobile::sync::DeviceConnectionStatus;
    // These are the same two notifications that the application's own connection status posts, so
    // observers cannot tell the sources apart and must cope with hearing the same outcome twice.
    // Other device statuses post nothing.
    if (status == dcs::kConnected)
        postNotification(CallBackNotifications::kConnectSuccess);
    else if (status == dcs::kDisconnected)
        postNotification(CallBackNotifications::kConnectFailure);
}

void CallBackHandler::onRegistrationStatusChanged(int status, int errorCode, const std::string& message) {
    MLOG_INFO("%@", FILE_LOCAL::kLine49);
    MLOG_INFO("Registration status %d code %d message %@", status, errorCode, message);
    MLOG_INFO("%@", FILE_LOCAL::kLine49);
}

void CallBackHandler::onApplicationSettingsChanged(const std::vector<std::string>& changed) {
    std::string text = "[";
    // The separator goes before each name but the first: two names a and b give [a, b], and an
    // empty list gives [].
    for (std::size_t i = 0; i < changed.size(); ++i) text += (i ? ", " : "") + changed[i];
    text += "]";
    MLOG_INFO("%@", FILE_LOCAL::kLine48);
    MLOG_INFO("%@", text);
    MLOG_INFO("%@", FILE_LOCAL::kLine48);
    comprobarCambioVersion(changed);
}

// Stops early when the change does not carry the minimum, or when this build is not below it.
// Otherwise the notification is queued even if there is no delegate to tell.
void CallBackHandler::comprobarCambioVersion(const std::vector<std::string>& changed) {
    const auto minimum = changedSettingValue(changed, "custom4");
    if (!minimum) return;
    const std::string version =
        services_.applicationVersion ? services_.applicationVersion() : ZSettingController::obtenerSUPVersion().toStdString();
    if (!versionIsBelow(version, *minimum)) return;
    MLOG_WARN("Version %@ below the required %@", version, *minimum);
    postNotification(CallBackNotifications::kModelErrorVersion);
    auto* d = delegate();
    if (!d) return;
    std::string required = *minimum;
    // The comparison used the value from the change; the delegate is told the application's
    // current setting, which may differ, and the compared value is the fallback when there is no
    // application or no such setting.
    if (auto app = d->aplicacion()) required = app->applicationSetting("custom4").value_or(required);
    d->versionIncompatible(required);
}

// --- extension and state ---

void CallBackHandler::addReplayRule(const std::string& className, ReplayRule rule) {
    // A class may have several rules: adding one never replaces an earlier one.
    std::lock_guard lock(mutex_);
    rules_.emplace(className, std::move(rule));
}

std::vector<CallBackHandler::ReplayRule> CallBackHandler::rulesFor(const std::string& className) const {
    std::lock_guard lock(mutex_);
    std::vector<ReplayRule> out;
    // Rules of one class come out in the order they were added. They are copied so that the caller
    // can run them without the lock; the mutex is not recursive, and a rule that added another
    // while it was held would block.
    for (auto [it, end] = rules_.equal_range(className); it != end; ++it) out.push_back(it->second);
    return out;
}

void CallBackHandler::addEndOfSynchronizationStep(std::function<void()> step) {
    std::lock_guard lock(mutex_);
    endSteps_.push_back(std::move(step));
}

std::optional<std::string> CallBackHandler::cambioFrenteEntity() const {
    std::lock_guard lock(mutex_);
    return cambioFrenteEntity_;
}

void CallBackHandler::setError(std::optional<ReplayLog> error) {
    // An empty optional clears the stored error.
    std::lock_guard lock(mutex_);
    error_ = std::move(error);
}
