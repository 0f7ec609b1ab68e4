/*
 * Brings the application up and down, and carries what other threads have to say to the main one.
 * Launch prepares the services, the start-up screen and the window while the start-up sequence
 * goes on in the thread of run_. Alerts are queued to the main thread and answer back in
 * clickedButtonAtIndex, where the tag decides between going on and ending the process. Leaving
 * stops the sender before the connection; destruction cuts the ways back into this object and then
 * waits for the run. The last part turns an uncaught error into a logged report.
 */
#include "app/startup/TERVALON_RODEDEAppDelegate.h"
#include "app/support/ZSincronizacionServicios.h"

#include "SUP_MIRVOPDV_HEAD.h"
#include "app/common/ZColorSelector.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/AppServices.h"
#include "app/shell/DetailViewController.h"
#include "app/shell/MainInterface.h"
#include "app/shell/RootViewController.h"
#include "app/shell/ZNavViewController.h"
#include "app/startup/InitializingView.h"
#include "app/startup/StartupTexts.h"
#include "app/startup/WorkKeys.h"
#include "app/sync/CallBackHandler.h"
#include "app/sync/CallBackNotifications.h"
#include "app/sync/DatabaseSyncProfiles.h"
#include "app/sync/PendingSender.h"
#include "app/sync/ZCapturaErrores.h"
#include "app/sync/ZSyncController.h"
#include "foundation/Dispatch.h"
#include "foundation/NotificationCenter.h"
#include "foundation/UserDefaults.h"
#include "kit/Window.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/SplitViewController.h"
#include "mobile/core/Clock.h"
#include "mobile/log/Logger.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSysInfo>
#include <QTimeZone>

#include <sys/utsname.h>

#include <cstdlib>
#include <exception>

namespace {
namespace FILE_LOCAL {

// Returns a reference to the pointer itself, so the constructor can set it and the destructor can
// clear it through the same call.
TERVALON_RODEDEAppDelegate*& current() {
    static TERVALON_RODEDEAppDelegate* delegate = nullptr;
    return delegate;
}

QString machineIdentifier() {
    struct utsname info {};
    // With no machine name, uncaughtErrorReport gives its text for a missing trace instead of a
    // report.
    if (::uname(&info) != 0) return {};
    return QString::fromLocal8Bit(info.machine);
}

}  // namespace FILE_LOCAL
}  // namespace

TERVALON_RODEDEAppDelegate::TERVALON_RODEDEAppDelegate(kit::Window& window) : TERVALON_RODEDEAppDelegate(window, Environment()) {}

TERVALON_RODEDEAppDelegate::TERVALON_RODEDEAppDelegate(kit::Window& window, Environment environment)
    : window_(window),
      env_(std::move(environment)),
      run_(
          "del inicio", [this] { runStartup(); }, [this] { return state().errorSincronizacion; }) {
    // QCoreApplication::exit acts on a running event loop; queuing it lets a call from the run's
    // thread, or one made before the loop turns, take effect there.
    if (!env_.terminate) env_.terminate = [](int status) { foundation::mainAsync([status] { QCoreApplication::exit(status); }); };
    FILE_LOCAL::current() = this;
}

TERVALON_RODEDEAppDelegate::~TERVALON_RODEDEAppDelegate() {
    lifeCycle_.reset();  // the window may outlive this object: its moments find no delegate from now on
    run_.stop();
    // By default a connection wait may last 180 seconds, longer than the two minutes granted to
    // the run below; ending it here lets the run finish within them.
    connectionWait_.stop();
    // The resynchronization screen asks for the controller from its own thread: it finds none from now on.
    ZSincronizacionServicios::setSynStatus(nullptr);
    // Client threads may still call back: from now on they find no delegate.
    if (auto handler = cBack()) handler->setDelegate(nullptr);
    if (auto app = SUPMirvoda()) app->setApplicationCallback(nullptr);
    // The run may be waiting for the main thread: it is kept turning until the run has ended (its thread is
    // joined when `run_` goes, first of the members).
    waitForStartup(std::chrono::minutes(2));
    detachServices();
    // Only what this object installed is withdrawn. If another delegate has put its own services
    // in place since, they stay, and so does its pointer in current() further down.
    if (services_ && &AppServices::shared() == services_.get()) {
        AppServices::install(nullptr);
        ZSettingController::setSyncProfileAccess(nullptr);
    }
    if (FILE_LOCAL::current() == this) FILE_LOCAL::current() = nullptr;
}

TERVALON_RODEDEAppDelegate* TERVALON_RODEDEAppDelegate::shared() { return FILE_LOCAL::current(); }

// --- life cycle --------------------------------------------------------------------------------------------

bool TERVALON_RODEDEAppDelegate::didFinishLaunchingWithOptions() {
    // Set before anything else, so that an error escaping from any thread during the launch
    // already ends in handleUncaughtError.
    std::set_terminate(&TERVALON_RODEDEAppDelegate::handleUncaughtError);
    WorkKeys::install();
    configureAppStyle(env_.launchOrientation);
    setActivities(false);
    ZSettingController::removeAllObjects();
    installServices();
    ZSettingController::setSyncProfileAccess(std::make_shared<DatabaseSyncProfiles>());
    iView_ = new InitializingView;
    iView_->iniciarBarraProg();
    // The run starts before the window is shown, so that both go on side by side. The services and
    // iView_ have to exist by now, as the run may call on them at once.
    startStartup();
    window_.setRootViewController(iView_);
    // The callbacks are matched by position: resigning, background, foreground, active,
    // terminating. They capture this, which is why the destructor drops lifeCycle_ before anything
    // else.
    lifeCycle_ = std::make_unique<ApplicationLifeCycle>(
        window_,
        ApplicationLifeCycle::Moments{[this] { applicationWillResignActive(); }, [this] { applicationDidEnterBackground(); },
                                      [this] { applicationWillEnterForeground(); }, [this] { applicationDidBecomeActive(); },
                                      [this] { applicationWillTerminate(); }});
    window_.show();
    window_.raise();
    return true;
}

void TERVALON_RODEDEAppDelegate::configureAppStyle(kit::InterfaceOrientation orientation) {
    kit::NavigationBar::setAppearanceBarTintColor(ZColorSelector::barTint());
    kit::NavigationBar::setAppearanceTitleColor(Qt::white);
    kit::Window::setDeviceOrientation(orientation);
}

void TERVALON_RODEDEAppDelegate::didReceiveLocalNotification() { MLOG_INFO("Receive localNotification"); }

void TERVALON_RODEDEAppDelegate::applicationWillEnterForeground() { leaveApplication(); }

void TERVALON_RODEDEAppDelegate::applicationWillTerminate() { leaveApplication(); }

// Blocks its caller, as each attempt to stop the connection may take up to 60 seconds. The
// notification is posted first, so that the screens hear of the exit before the sender and the
// connection stop.
void TERVALON_RODEDEAppDelegate::leaveApplication() {
    foundation::NotificationCenter::defaultCenter().post(StartupTexts::kExitApp);
    std::shared_ptr<PendingSender> sender;
    {
        std::lock_guard lock(mutex_);
        // Copied under the lock and stopped outside it, so that mutex_ is not held while the
        // sender winds down. The copy also keeps the sender alive if a new run replaces it
        // meanwhile.
        sender = sender_;
    }
    if (sender) sender->stop();
    auto app = SUPMirvoda();
    // Stopping may take the status through 104 (disconnecting) before it leaves 103.
    while (app && app->connectionStatus() == AppServices::kStatusConnected) {
        if (app->connectionStatus() != AppServices::kStatusDisconnecting) {
            MLOG_INFO("Parando aplicación");
            try {
                app->stopConnection(std::chrono::seconds(60));
            } catch (const std::exception& e) {
                MLOG_WARN("%@", e.what());
                // After a failed stop the status may still be connected; without this exit the
                // loop could repeat the same failure endlessly.
                break;
            }
        }
    }
    MLOG_INFO("Parando aplicación");
    MLOG_INFO("Parada");
}

// --- services ----------------------------------------------------------------------------------------------

void TERVALON_RODEDEAppDelegate::showAlertViewWithTitle(const QString& title, const QString& message,
                                                        kit::AlertViewDelegate* delegate) {
    // The alert is built after this call has returned, so the delegate is held weakly: a raw
    // pointer could dangle by then.
    kit::Weak<kit::AlertViewDelegate> weak(delegate);
    const bool withDelegate = delegate != nullptr;
    foundation::mainAsync([title, message, weak, withDelegate] {
        // A delegate gone before the alert shows: show it without one rather than not at all.
        kit::AlertView alert(title, message, withDelegate ? weak.get() : nullptr, StartupTexts::kAceptar);
        alert.show();
    });
}

// With this object as delegate and no tag set, the answer reaches the branch of
// clickedButtonAtIndex that ends the process.
void TERVALON_RODEDEAppDelegate::fatalAlert(const QString& title, const QString& message) {
    showAlertViewWithTitle(title, message, this);
}

void TERVALON_RODEDEAppDelegate::postNotification(const QString& name, const QVariantMap& userInfo) {
    // At a first start the initial synchronization ends before the shell is installed: its success banner is
    // shown once the shell is there, not lost.
    if (name == StartupTexts::kSyncMv01Completed) state_.synchronizationCompleted();
    foundation::NotificationCenter::defaultCenter().postOnMainThread(name, nullptr, userInfo, false);
}

// Call it once shell_ is set: the pending mark is taken before the shell is looked at, so a call
// made too early uses up the banner without showing it.
void TERVALON_RODEDEAppDelegate::showPendingSyncBanner() {
    if (!state_.takePendingBanner() || !shell_) return;
    if (RootViewController* root = shell_->rootViewController()) root->sincronizacionCompletada();
}

void TERVALON_RODEDEAppDelegate::terminate(int status) { env_.terminate(status); }

// The tag is tested in two steps. An alert tagged 100000124 answered with kSi requests a new run;
// with another answer it goes on to the next test, differs from kPromptTag and ends the process
// with EXIT_FAILURE, as an untagged alert does. Only kPromptTag reaches the last part.
void TERVALON_RODEDEAppDelegate::clickedButtonAtIndex(kit::AlertView& alert, int index) {
    if (alert.tag() == kSetAsideTag && alert.buttonTitleAtIndex(index) == StartupTexts::kSi) {
        // Stored before the run is requested, because the run that follows is the one that takes
        // the consent.
        setAsideConsented_ = true;
        run_.request();
        return;
    }
    if (alert.tag() != kPromptTag) {
        // The alerts of this delegate report what stops the application: dismissing them ends it.
        terminate(EXIT_FAILURE);
        return;
    }
    state_.setPromptShowing(false);
    if (alert.buttonTitleAtIndex(index) == StartupTexts::kSi) {
        // Whatever is presented over the split view is dismissed first, so that the
        // synchronization does not start underneath it.
        if (shell_ && shell_->splitViewController() && shell_->splitViewController()->presentedViewController())
            shell_->splitViewController()->dismissViewController(false);
        if (shell_ && shell_->detailViewController()) shell_->detailViewController()->realizarSincronizacion();
    } else {
        // A refusal is remembered as seconds since the epoch, the time from which the next prompt
        // can be reckoned.
        foundation::UserDefaults::standard().setDouble(mobile::secondsSinceEpoch(mobile::Clock::current().now()),
                                                       StartupTexts::kLastAsk);
        foundation::UserDefaults::standard().synchronize();
    }
}

// Both versions are needed for the detailed text: with 2.1 installed and 2.3 required, 2.1 fills
// the first place and 2.3 the second. If either is empty the general text is shown. The delegate
// is null, so dismissing this alert does not end the process.
void TERVALON_RODEDEAppDelegate::mostrarVersionIncompatible(const QString& newVersion) {
    const QString current = ZSettingController::obtenerSUPVersion();
    QString message = StartupTexts::kVersionSinVersiones;
    if (!current.isEmpty() && !newVersion.isEmpty())
        message = QString(StartupTexts::kVersionConVersiones).arg(current, newVersion);
    showAlertViewWithTitle(StartupTexts::kError, message, nullptr);
}

void TERVALON_RODEDEAppDelegate::showLoginFailed() {
    // The shared state decides whether this refusal is still to be told; when it answers false, no
    // alert is queued.
    if (!state_.refuseLogin()) return;
    fatalAlert(StartupTexts::kError, StartupTexts::kLoginFailed);
}

// The caller waits until the main thread has updated the screen. iView_ is tested there, not
// before, because the QPointer turns null as soon as the screen is destroyed.
void TERVALON_RODEDEAppDelegate::onLoginSuccess() {
    onMain([this] {
        if (iView_) iView_->setLoginSuccess();
    });
}

void TERVALON_RODEDEAppDelegate::onLoginFailure() {
    onMain([this] {
        if (iView_) iView_->setLoginFailure();
    });
}

// Goes from the most precise text to the least. With no ready message, key "17", error "Bloqueado"
// and a nameOf that returns "Bar Sol", the detailed text takes "Bar Sol" and "Bloqueado". If the
// key, the error or the name is missing or empty, the general text is returned.
QString TERVALON_RODEDEAppDelegate::cambioFrenteFailureMessage(
    const QVariantMap& userInfo, const std::function<std::optional<QString>(const QString& pdvKey)>& nameOf) {
    // A message composed by the callback handler is shown as it is.
    const QString plain = userInfo.value(CallBackNotifications::kMessage).toString();
    if (!plain.isEmpty()) return plain;
    const QString key = userInfo.value(CallBackNotifications::kPdvHead).toString();
    const QString error = userInfo.value(CallBackNotifications::kError).toString();
    if (!key.isEmpty() && !error.isEmpty() && nameOf) {
        if (auto name = nameOf(key); name && !name->isEmpty())
            return QString(StartupTexts::kCambioFrenteErrorDetalle).arg(*name, error);
    }
    return StartupTexts::kCambioFrenteError;
}

// A failed lookup is logged and counts as no name, as does a missing row or an unset NAME, so the
// message about the front change is still shown, in its general form.
std::optional<QString> TERVALON_RODEDEAppDelegate::pdvName(const QString& pdvKey) {
    try {
        if (auto head = SUP_MIRVOPDV_HEAD::findByPrimaryKey(pdvKey.toStdString()))
            if (auto name = head->NAME()) return QString::fromStdString(*name);
    } catch (const std::exception& e) {
        MLOG_INFO("%@", e.what());
    }
    return std::nullopt;
}

void TERVALON_RODEDEAppDelegate::addObserverForCambioFrente() {
    auto& center = foundation::NotificationCenter::defaultCenter();
    // Replacing the tokens ends the earlier observations: registered at most once.
    frenteSuccessObserver_ =
        center.addObserver(CallBackNotifications::kPDVChangeFrenteSuccess, nullptr, this, [](const foundation::Notification&) {});
    frenteFailureObserver_ = center.addObserver(
        CallBackNotifications::kPDVChangeFrenteFailure, nullptr, this, [this](const foundation::Notification& n) {
            // No delegate is passed: a failed front change is reported and the application goes
            // on.
            showAlertViewWithTitle(StartupTexts::kError, cambioFrenteFailureMessage(n.userInfo, &pdvName), nullptr);
        });
}

// Lasts for one outcome: whichever notification comes first, success or failure, ends both
// observations. They have to be added again for the next change.
void TERVALON_RODEDEAppDelegate::addObserverForCambioFrenteNC() {
    auto& center = foundation::NotificationCenter::defaultCenter();
    frenteNCSuccessObserver_ = center.addObserver(CallBackNotifications::kPDVChangeFrenteNCSuccess, nullptr, this,
                                                  [this](const foundation::Notification&) {
                                                      MLOG_CONSOLE("changeSuccessNC");
                                                      // Removal is queued rather than done here, since
                                                      // clearing the token would end the observation whose
                                                      // callback is still running.
                                                      onMainAsync([this] { removeObserverForCambioFrenteNC(); });
                                                  });
    frenteNCFailureObserver_ = center.addObserver(CallBackNotifications::kPDVChangeFrenteNCFailure, nullptr, this,
                                                  [this](const foundation::Notification&) {
                                                      MLOG_CONSOLE("changeFailureNC");
                                                      onMainAsync([this] { removeObserverForCambioFrenteNC(); });
                                                  });
}

void TERVALON_RODEDEAppDelegate::removeObserverForCambioFrenteNC() {
    // Assigning an empty token ends the observation it held; doing so when none is held changes
    // nothing.
    frenteNCSuccessObserver_ = {};
    frenteNCFailureObserver_ = {};
}

void TERVALON_RODEDEAppDelegate::showNavController() {
    if (shell_) shell_->showNavController();
}

void TERVALON_RODEDEAppDelegate::closeView() {
    if (shell_) shell_->closeNavPopover(true);
}

// The index is not used: any choice just closes the popover.
void TERVALON_RODEDEAppDelegate::navigateToIndex(std::int64_t) { closeView(); }

ZNavViewController* TERVALON_RODEDEAppDelegate::navViewController() const {
    return shell_ ? shell_->navViewController() : nullptr;
}

void TERVALON_RODEDEAppDelegate::saveDateForActReSync() {
    // The clock is read once, so the stored seconds and the logged local time describe the same
    // moment.
    const mobile::SystemTime now = mobile::Clock::current().now();
    auto& defaults = foundation::UserDefaults::standard();
    defaults.setDouble(mobile::secondsSinceEpoch(now), ZSettingController::kLastActSync);
    defaults.synchronize();
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count(), QTimeZone::systemTimeZone());
    MLOG_INFO("---------------------------------------------------------");
    MLOG_INFO("Ultima sincronización de actividades:%@", when.toString(QStringLiteral("dd/MM/yyyy HH:mm")).toStdString());
}

// --- uncaught errors ---------------------------------------------------------------------------------------

QString TERVALON_RODEDEAppDelegate::uncaughtErrorReport(const QString& description, const QString& user, const QString& os,
                                                        const QString& hardware, const QString& version,
                                                        const QString& callStack) {
    // One empty part is enough to give up the whole report. For instance, a user that could not be
    // read yields kSinTraza even when the description and the stack are there.
    for (const QString* part : {&description, &user, &os, &hardware, &callStack})
        if (part->isEmpty()) return StartupTexts::kSinTraza;
    // The arguments are filled in together in one pass, so a "%1" inside an error text stays as it
    // is and is not replaced by a later part.
    return QStringLiteral("Excepcion: %1 \n USER:%2 \n OS:%3 \n HW:%4 \n Version SUP: %5 \n %6")
        .arg(description, user, os, hardware, version, callStack);
}

// Rethrowing the held exception is how its type is found out: a std::exception gives its what(),
// anything else a fixed text. In a terminate handler the current exception is the one nobody
// caught; if terminate was called without one, the result is empty.
QString TERVALON_RODEDEAppDelegate::describeCurrentError() {
    std::exception_ptr error = std::current_exception();
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromStdString(e.what());
    } catch (...) {
        return QStringLiteral("error desconocido");
    }
}

void TERVALON_RODEDEAppDelegate::reportFatalError(const QString& description) {
    const QString stack = ZCapturaErrores::backtrace().join(QLatin1Char('\n'));
    // The stack goes to the console on its own first, so it is recorded even when the report falls
    // back to kSinTraza.
    MLOG_CONSOLE("%@", stack.toStdString());
    QString user;
    // Reading the settings may fail in a process that is already failing, and an exception from
    // here would cut the report short. The user then stays empty.
    try {
        user = ZSettingController::upperCaseSyncUser();
    } catch (...) {
    }
    const QString report = uncaughtErrorReport(description, user, QSysInfo::productVersion(), FILE_LOCAL::machineIdentifier(),
                                               ZSettingController::obtenerSUPVersion(), stack);
    MLOG_ERROR("%@", report.toStdString());
}

// _Exit leaves at once, running neither destructors nor atexit handlers, so nothing more of the
// broken state is touched after the report.
void TERVALON_RODEDEAppDelegate::handleUncaughtError() {
    reportFatalError(describeCurrentError());
    // A failure never ends the process with a success status.
    std::_Exit(EXIT_FAILURE);
}
