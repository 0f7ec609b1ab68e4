// ZSettingController: synchronization profiles, system version tests, forgetting the stored state, and the
// navigation history.
#include "app/config/VaultIdentity.h"
#include "app/settings/SettingsStoreAccess.h"
#include "app/settings/SharedCookieStore.h"
#include "app/settings/ZSettingController.h"
#include "mobile/log/Logger.h"
#include "mobile/vault/DataVault.h"

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>
#include <typeinfo>

namespace {
namespace FILE_LOCAL {

// Names the class that was actually thrown: typeid on a reference to the polymorphic
// std::exception gives the dynamic type. When demangling fails, the raw compiler name is returned,
// so a log line has some type name either way.
std::string typeName(const std::exception& e) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(e).name();
    // __cxa_demangle hands over a malloc'ed buffer. It is freed only after its text has been
    // copied into name, and freeing the null pointer of a failed call does nothing.
    std::free(demangled);
    return name;
}

}  // namespace FILE_LOCAL
}  // namespace

// --- Synchronization profiles -----------------------------------------------------------------------------

void ZSettingController::setAsyncReplayAll(bool on) {
    // Takes no lock: activarAsync, desactivarAsync and AsyncReplayPause call this while they hold
    // the replay mutex. Locking it here too would block, since std::mutex is not recursive.
    const auto access = syncProfileAccess();
    if (!access) {
        MLOG_WARN("Perfiles de sincronizacion no disponibles: replica asincrona sin cambiar");
        return;
    }
    for (PackageDatabase package : {PackageDatabase::MIRVO, PackageDatabase::CMKT, PackageDatabase::JOQ00})
        access->setAsyncReplay(package, on);
}

namespace {
namespace FILE_LOCAL {

// pauses counts the AsyncReplayPause objects alive, and wanted keeps what was last asked for
// through activarAsync or desactivarAsync. A pause never changes wanted, so the last one to end
// knows which state to go back to. It starts true: a pause that ends before either call switches
// the replay on.
struct ReplayState {
    std::mutex mutex;
    int pauses = 0;
    bool wanted = true;
};

// Built on first use, which the language makes thread-safe for a local static, and shared by all
// the replay functions below.
ReplayState& replay() {
    static ReplayState state;
    return state;
}

}  // namespace FILE_LOCAL
}  // namespace

// The switches run under the lock so that a pause ending and another starting reach the profiles in order.
void ZSettingController::activarAsync() {
    auto& r = FILE_LOCAL::replay();
    std::lock_guard lock(r.mutex);
    r.wanted = true;
    // During a pause the request is only remembered; the destructor of the last pause carries it
    // out.
    if (r.pauses > 0) {
        MLOG_CONSOLE("ACTIVAR SINCRONIZACION al terminar %@ pausas", r.pauses);
        return;
    }
    MLOG_CONSOLE("ACTIVAR SINCRONIZACION");
    setAsyncReplayAll(true);
}

void ZSettingController::desactivarAsync() {
    auto& r = FILE_LOCAL::replay();
    std::lock_guard lock(r.mutex);
    r.wanted = false;
    MLOG_CONSOLE("DESACTIVAR SINCRONIZACION");
    // With a pause running the switch-off has already been requested, so only wanted changes, and
    // the last pause then ends without switching anything on.
    if (r.pauses == 0) setAsyncReplayAll(false);
}

ZSettingController::AsyncReplayPause::AsyncReplayPause() {
    auto& r = FILE_LOCAL::replay();
    std::lock_guard lock(r.mutex);
    // Only the step from 0 to 1 switches the profiles off. With pauses A and B overlapping, A
    // counts 0 to 1 and switches, B counts 1 to 2 and returns; the first to end leaves 1 and does
    // nothing, the second reaches 0 and restores the replay if it is wanted.
    if (r.pauses++ > 0) return;
    MLOG_CONSOLE("DESACTIVAR SINCRONIZACION");
    setAsyncReplayAll(false);
}

ZSettingController::AsyncReplayPause::~AsyncReplayPause() {
    auto& r = FILE_LOCAL::replay();
    std::lock_guard lock(r.mutex);
    // The decrement stands first in the condition so that the count falls even when the replay is
    // not wanted.
    if (--r.pauses > 0 || !r.wanted) return;
    MLOG_CONSOLE("ACTIVAR SINCRONIZACION");
    // A destructor is noexcept by default, so an exception leaving it would end the process; the
    // failure is logged instead.
    try {
        setAsyncReplayAll(true);
    } catch (const std::exception& e) {
        MLOG_ERROR("Error al activar la replica asincrona: %@", e.what());
    }
}

void ZSettingController::configureProfile(PackageDatabase package, const char* name) {
    const auto access = syncProfileAccess();
    if (!access) {
        MLOG_WARN("Perfil de sincronizacion de %@ no disponible: sin configurar", name);
        return;
    }
    SyncProfileSettings settings;
    // The profile is configured with the replay off whatever the replay state holds, and that
    // state is not touched. A later activarAsync outside a pause, or the end of the last pause,
    // turns it on.
    settings.asyncReplay = false;
    settings.user = upperCaseLoginUser();
    settings.password = syncPass();
    settings.serverName = upperCaseServerName();
    access->configure(package, settings);
}

void ZSettingController::configureMIRVODB() { configureProfile(PackageDatabase::MIRVO, "MIRVO"); }
void ZSettingController::configureCMKTDB() { configureProfile(PackageDatabase::CMKT, "CMKT"); }
void ZSettingController::configureJOQDB() { configureProfile(PackageDatabase::JOQ00, "JOQ00"); }

// --- System version ---------------------------------------------------------------------------------------

// The screens are laid out as on the tablet system version 9.
QString ZSettingController::systemVersion() { return QStringLiteral("9.3"); }

int ZSettingController::versionCode(const QString& version) {
    // Only the first two parts count: "7.1.2" gives 7 * 10000 + 1 * 100 = 70100, the same as
    // "7.1". A missing or non-numeric part becomes 0, so an empty text gives 0. The order of
    // versions holds while the minor number stays below 100.
    const QStringList parts = version.split(QLatin1Char('.'));
    const int major = parts.value(0).toInt();
    const int minor = parts.size() > 1 ? parts.value(1).toInt() : 0;
    return major * 10000 + minor * 100;
}

bool ZSettingController::isIOS6(const QString& version) {
    const int code = versionCode(version);
    return code >= 60000 && code < 70000;
}

bool ZSettingController::isIOS7(const QString& version) {
    const int code = versionCode(version);
    // The upper bound is included: 7.0 (70000) and 7.1 (70100) pass, 7.2 (70200) does not. 7.1.2
    // passes as well, because versionCode drops the third part.
    return code >= 70000 && code <= 70100;
}

// With systemVersion() fixed at "9.3" the code is 90300, so both forms without a parameter answer
// false.
bool ZSettingController::isIOS6() { return isIOS6(systemVersion()); }
bool ZSettingController::isIOS7() { return isIOS7(systemVersion()); }

// --- Forgetting the stored state --------------------------------------------------------------------------

QUrl ZSettingController::corporateWebAddress() {
    // A stored address takes precedence over the server name. If it is unusable the result is an
    // empty URL, with no fall back to the server name.
    if (auto configured = settings_detail::userDefaultText(*settings_detail::store(), kCorporateWebAddress)) {
        const QUrl url(*configured, QUrl::StrictMode);
        if (url.isValid() && !url.host().isEmpty() &&
            (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")))
            return url;
        MLOG_WARN("Direccion web corporativa no valida: %@", configured->toStdString());
        return {};
    }
    const QString server = configuredServerName();
    if (!validServerName(server)) return {};
    return QUrl(QStringLiteral("https://") + server.toLower(), QUrl::StrictMode);
}

void ZSettingController::cleanSettings() {
    // The vault deletion comes after the other removals, so if it throws to the caller the keys,
    // the cookies and the pending closings have already been dealt with.
    auto defaults = settings_detail::store();
    defaults->synchronize();
    MLOG_INFO("Borrando valores de configuración anterior");
    // kCorporateWebAddress is not in this list, so corporateWebAddress() can still read it below.
    // Neither is kBread: the navigation history is emptied by removeAllObjects.
    for (const QString& key :
         {kOldSyncUser, kOldServerName, kLastAllSync, kLastSync, kLastActSync, kActivitiesClosePending, kNavStatus, kSupVersion})
        defaults->removeObjectForKey(key);

    const QUrl site = corporateWebAddress();
    if (!site.host().isEmpty()) SharedCookieStore::shared().deleteCookiesForHost(site.host());

    if (const auto pending = pendingClosingReset()) pending->reinicarListaPendientesCierre();

    const std::string vault(kMessagingVaultIdentifier);
    // Stays false when the query throws: the vault then counts as absent and the cleaning goes on.
    bool vaultExists = false;
    try {
        vaultExists = mobile::DataVault::vaultExists(vault);
    } catch (const std::exception& e) {
        MLOG_CONSOLE("%@ : %@ : %@", FILE_LOCAL::typeName(e), e.what(), "");
    }
    // Not guarded: a vault that exists but cannot be deleted is the caller's to handle.
    if (vaultExists) mobile::DataVault::deleteVault(vault);

    defaults->synchronize();
}

// --- Navigation history -----------------------------------------------------------------------------------

// Load, change and store as one step of the store, so two changes of the history never interleave.
void ZSettingController::changeHistory(const std::function<void(NavigationHistory&)>& change) {
    auto defaults = settings_detail::store();
    defaults->synchronize();
    // change edits a local history built from the current value, and the returned list is the new
    // value. The captures are by reference, which relies on update running the callback before it
    // returns.
    defaults->update(kBread, [&](const QVariant& current) {
        NavigationHistory history = NavigationHistory::fromStored(current);
        change(history);
        return history.toStored();
    });
    defaults->synchronize();
}

void ZSettingController::addController(const ScreenDescriptor& screen) {
    changeHistory([&](NavigationHistory& history) { history.add(screen); });
}

void ZSettingController::removeLastController() {
    changeHistory([](NavigationHistory& history) { history.removeLast(); });
}

void ZSettingController::removeLastControllerOf(const QString& kind, const QString& key) {
    changeHistory([&](NavigationHistory& history) { history.removeLastOf(kind, key); });
}

void ZSettingController::flagLastController(const QString& kind, const QString& flag) {
    changeHistory([&](NavigationHistory& history) { history.flagLast(kind, flag); });
}

void ZSettingController::removeToController(const QString& kind) {
    changeHistory([&](NavigationHistory& history) { history.removeTo(kind); });
}

void ZSettingController::removeNoRootControllers() {
    changeHistory([](NavigationHistory& history) { history.keepRoot(); });
}

void ZSettingController::removeAllObjects() {
    auto defaults = settings_detail::store();
    // Replaces the list whatever it held, so nothing is loaded first; the key stays, with an empty
    // list.
    defaults->setObject(QVariantList(), kBread);
    defaults->synchronize();
}

QList<ScreenDescriptor> ZSettingController::navViewControllers() {
    auto defaults = settings_detail::store();
    defaults->synchronize();
    // The caller gets a list of its own: editing it does not reach the store, which changes
    // through changeHistory.
    return NavigationHistory::fromStored(defaults->objectForKey(kBread)).entries();
}

void ZSettingController::changeStatusNav(const QString& status) {
    // CuadroMandoOwner::open stores kNavModal through here, and closeForHistoryJump reads it back
    // with statusNav.
    auto defaults = settings_detail::store();
    defaults->synchronize();
    defaults->setObject(status, kNavStatus);
    defaults->synchronize();
}

std::optional<QString> ZSettingController::statusNav() {
    auto defaults = settings_detail::store();
    defaults->synchronize();
    return settings_detail::userDefaultText(*defaults, kNavStatus);
}
