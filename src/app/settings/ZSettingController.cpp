/*
 * Reads the device settings from the user defaults and falls back on the settings bundle's
 * specifiers, storing some of those defaults as it goes, so several getters also write. The
 * services set at start-up sit in one mutex-guarded record, and the getters hand out copies.
 * Server names are checked here before a host is taken from them. The recorded user, server and
 * version are later compared with the current ones to tell whether something changed. Each
 * operation fetches the store anew, so no setting is cached between calls.
 */
#include "app/settings/ZSettingController.h"

#include "app/config/Edition.h"
#include "app/settings/SettingsStoreAccess.h"
#include "foundation/SettingsBundle.h"
#include "mobile/log/Logger.h"

#include <QHostAddress>
#include <QVariantMap>

#include <mutex>

#ifndef MIRVODA_BUNDLE_VERSION
// Used when the build defines no version; the version mark then reads "MirvodaJOQ V.0".
#define MIRVODA_BUNDLE_VERSION "0"
#endif

namespace {
namespace FILE_LOCAL {

const QString kSpecifierKey = QStringLiteral("Key");
const QString kSpecifierDefault = QStringLiteral("DefaultValue");

// The mutex guards all three members. It is not recursive, so no code that might come back to
// these accessors may run while it is held.
struct Services {
    std::mutex mutex;
    std::shared_ptr<SyncProfileAccess> profiles;
    std::shared_ptr<PendingClosingReset> pendingClosing;
    std::function<QVariantList()> specifiers;
};

// Built on first call, so a service can be installed whatever the order in which static objects
// are initialized.
Services& services() {
    static Services s;
    return s;
}

// Keys that never take a bundle default: the personal ones, and the two that take theirs only when unset.
bool takesNoPlainDefault(const QString& key) {
    return key == ZSettingController::kActivationUser || key == ZSettingController::kActivationCode ||
           key == ZSettingController::kLdapUser || key == ZSettingController::kLdapPass ||
           key == ZSettingController::kSyncTempUser || key == ZSettingController::kServerName ||
           key == ZSettingController::kFarmId;
}

// One dot-separated part of a host name: 1 to 63 characters, with no hyphen at either end. The
// underscore is accepted although strict host names exclude it.
bool validHostLabel(QStringView label) {
    if (label.isEmpty() || label.size() > 63 || label.front() == u'-' || label.back() == u'-') return false;
    for (QChar c : label)
        if (!(c.isDigit() || (c.unicode() < 128 && c.isLetter()) || c == u'-' || c == u'_')) return false;
    return true;
}

// The length limit comes before the conversion, so toInt sees at most 99999 and cannot overflow.
// "00080" passes as 80; "0" and "65536" fail the range.
bool validPort(QStringView port) {
    if (port.isEmpty() || port.size() > 5) return false;
    for (QChar c : port)
        if (!c.isDigit() || c.unicode() >= 128) return false;
    const int value = port.toInt();
    return value >= 1 && value <= 65535;
}

bool validHost(QStringView host) {
    if (host.isEmpty() || host.size() > 253) return false;
    bool numeric = true;
    for (QChar c : host)
        if (!(c == u'.' || (c.isDigit() && c.unicode() < 128))) numeric = false;
    if (numeric) {
        QHostAddress address;
        return host.count(u'.') == 3 && address.setAddress(host.toString()) &&
               address.protocol() == QAbstractSocket::IPv4Protocol;
    }
    // The split keeps empty parts, so "a..b" and a name ending in a dot are refused by the
    // empty-label test.
    for (QStringView label : host.split(u'.'))
        if (!validHostLabel(label)) return false;
    return true;
}

}  // namespace FILE_LOCAL
}  // namespace

// --- Services ---------------------------------------------------------------------------------------------

void ZSettingController::setSyncProfileAccess(std::shared_ptr<SyncProfileAccess> access) {
    std::lock_guard lock(FILE_LOCAL::services().mutex);
    FILE_LOCAL::services().profiles = std::move(access);
}

void ZSettingController::setPendingClosingReset(std::shared_ptr<PendingClosingReset> reset) {
    std::lock_guard lock(FILE_LOCAL::services().mutex);
    FILE_LOCAL::services().pendingClosing = std::move(reset);
}

void ZSettingController::setSpecifierSource(std::function<QVariantList()> source) {
    std::lock_guard lock(FILE_LOCAL::services().mutex);
    FILE_LOCAL::services().specifiers = std::move(source);
}

// Returns a shared pointer copied under the lock, so the caller's service stays alive even if
// another is installed meanwhile.
std::shared_ptr<SyncProfileAccess> ZSettingController::syncProfileAccess() {
    std::lock_guard lock(FILE_LOCAL::services().mutex);
    return FILE_LOCAL::services().profiles;
}

std::shared_ptr<PendingClosingReset> ZSettingController::pendingClosingReset() {
    std::lock_guard lock(FILE_LOCAL::services().mutex);
    return FILE_LOCAL::services().pendingClosing;
}

QVariantList ZSettingController::specifiers() {
    std::function<QVariantList()> source;
    {
        std::lock_guard lock(FILE_LOCAL::services().mutex);
        source = FILE_LOCAL::services().specifiers;
    }
    // The source runs after the lock is released: it may call back into this class, and would
    // deadlock if the mutex were still held.
    return source ? source() : foundation::SettingsBundle::preferenceSpecifiers();
}

// --- Device settings --------------------------------------------------------------------------------------

std::optional<QString> ZSettingController::retrieveFromUserDefaults(const QString& key) {
    auto defaults = settings_detail::store();
    // A hit, registered defaults included, returns before anything is written; the scan below runs
    // only on a miss.
    if (auto text = settings_detail::userDefaultText(*defaults, key)) return text;

    std::optional<QString> result;
    for (const QVariant& entry : specifiers()) {
        const QVariantMap specifier = entry.toMap();
        const QVariant k = specifier.value(FILE_LOCAL::kSpecifierKey);
        if (!k.isValid()) continue;
        const QString specifierKey = k.toString();
        const QVariant fallback = specifier.value(FILE_LOCAL::kSpecifierDefault);
        // The server name and the farm are on the excluded list too, but may take their default
        // here as long as nothing is stored for them. Registered defaults do not count as stored.
        const bool unsetServerOrFarm =
            (specifierKey == kServerName || specifierKey == kFarmId) && !defaults->storedObjectForKey(specifierKey).isValid();
        if (!unsetServerOrFarm && FILE_LOCAL::takesNoPlainDefault(specifierKey)) continue;
        if (fallback.isValid()) defaults->setObject(fallback, specifierKey);
        // Reached only by keys that passed the exclusion above, so asking for a personal key such
        // as "ldap_pass" gives nullopt here even when its specifier carries a default.
        if (specifierKey == key && fallback.isValid()) result = fallback.toString();
    }
    defaults->synchronize();
    return result;
}

// The server name or the farm: stored back as read; the bundle default taken (and stored) when unset.
QString ZSettingController::serverOrFarm(const QString& key) {
    auto defaults = settings_detail::store();
    // Any stored value wins, even an empty text: the bundle default is then not taken, and
    // isProvisioning refuses the empty name.
    if (auto stored = settings_detail::storedText(*defaults, key)) {
        defaults->setObject(*stored, key);
        defaults->synchronize();
        return *stored;
    }
    for (const QVariant& entry : specifiers()) {
        const QVariantMap specifier = entry.toMap();
        if (specifier.value(FILE_LOCAL::kSpecifierKey).toString() != key) continue;
        const QVariant fallback = specifier.value(FILE_LOCAL::kSpecifierDefault);
        if (fallback.isValid()) defaults->setObject(fallback.toString(), key);
        defaults->setBool(true, kFarmOverriden);
        defaults->synchronize();
        break;
    }
    // Normally finds the default stored just above. With no matching specifier or no default
    // value, it ends in a registered default or an empty string.
    return retrieveFromUserDefaults(key).value_or(QString());
}

QString ZSettingController::upperCaseServerName() { return serverOrFarm(kServerName); }

QString ZSettingController::farmId() { return serverOrFarm(kFarmId); }

std::optional<QString> ZSettingController::portNumber() {
    // The stored value is read first because storedText converts it with QVariant::toString, so a
    // port kept as a number also comes back as text.
    if (auto stored = settings_detail::storedText(*settings_detail::store(), kServerPort)) return stored;
    return retrieveFromUserDefaults(kServerPort);
}

std::optional<QString> ZSettingController::activationUser() {
    // The bundle scan skips the activation keys, so with neither a stored nor a registered value
    // the answer is nullopt, which isProvisioning treats as not provisioned.
    if (auto stored = settings_detail::storedText(*settings_detail::store(), kActivationUser)) return stored;
    return retrieveFromUserDefaults(kActivationUser);
}

std::optional<QString> ZSettingController::activationCode() {
    if (auto stored = settings_detail::storedText(*settings_detail::store(), kActivationCode)) return stored;
    return retrieveFromUserDefaults(kActivationCode);
}

std::optional<QString> ZSettingController::urlSuffix() {
    if (auto stored = settings_detail::storedText(*settings_detail::store(), kUrlPrefix)) return stored;
    return retrieveFromUserDefaults(kUrlPrefix);
}

QString ZSettingController::syncUserKey() { return kSyncType == "PROD" ? kLdapUser : kSyncTempUser; }

QString ZSettingController::upperCaseSyncUser() {
    auto defaults = settings_detail::store();
    defaults->synchronize();
    // Upper-cased in the answer only; the stored text keeps its case, unlike in
    // upperCaseLoginUser.
    return settings_detail::userDefaultText(*defaults, syncUserKey()).value_or(QString()).toUpper();
}

QString ZSettingController::upperCaseLoginUser() {
    auto defaults = settings_detail::store();
    defaults->synchronize();
    const QString user = settings_detail::userDefaultText(*defaults, kLdapUser).value_or(QString()).toUpper();
    // Written back even when no user was set, so after this call "ldap_user" holds at least an
    // empty text.
    defaults->setObject(user, kLdapUser);
    defaults->synchronize();
    return user;
}

QString ZSettingController::syncPass() {
    auto defaults = settings_detail::store();
    defaults->synchronize();
    return settings_detail::userDefaultText(*defaults, kLdapPass).value_or(QString());
}

void ZSettingController::guardarUsuarioSincronizacionTemporal(const QString& user) {
    auto defaults = settings_detail::store();
    defaults->setObject(user, kSyncTempUser);
    defaults->synchronize();
}

bool ZSettingController::isProvisioning() {
    const std::string rule(59, '-');
    MLOG_INFO("%@", rule);
    MLOG_INFO("Datos de configuración de la aplicación ");
    // These calls do more than feed the log: upperCaseServerName may store the bundle default and
    // upperCaseLoginUser rewrites the directory user. Removing a log line therefore also removes
    // its write.
    MLOG_INFO("Servidor              %@", upperCaseServerName().toStdString());
    MLOG_INFO("Puerto                %@", settings_detail::logText(portNumber()));
    MLOG_INFO("Usr Activación        %@", settings_detail::logText(activationUser()));
    MLOG_INFO("Usr Sincronización    %@", upperCaseSyncUser().toStdString());
    MLOG_INFO("Usr LDAP              %@", upperCaseLoginUser().toStdString());
    MLOG_INFO("%@", rule);

    const QString server = upperCaseServerName();
    const auto user = activationUser();
    const QString farm = farmId();
    // A missing value answers false without an error line, since an unconfigured device is an
    // ordinary state; only a name that is present but malformed is logged as an error.
    if (server.isEmpty() || !user || user->isEmpty() || farm.isEmpty()) return false;
    if (!validServerName(server)) {
        MLOG_ERROR("El nombre del servidor no es valido: %@", server.toStdString());
        return false;
    }
    return true;
}

void ZSettingController::registerDefaultsFromSettingsBundle() {
    const QVariantList list = specifiers();
    if (list.isEmpty()) {
        MLOG_ERROR("Could not find Settings.bundle");
        return;
    }
    QVariantMap registered;
    for (const QVariant& entry : list) {
        const QVariantMap specifier = entry.toMap();
        const QVariant key = specifier.value(FILE_LOCAL::kSpecifierKey);
        const QVariant fallback = specifier.value(FILE_LOCAL::kSpecifierDefault);
        // Specifiers without a key or a default are passed over. When a key appears twice, the
        // later default replaces the earlier one.
        if (key.isValid() && fallback.isValid()) registered.insert(key.toString(), fallback);
    }
    // Registered defaults are not stored values: storedText still finds nothing for these keys, so
    // serverOrFarm can still tell an unset server and store its default.
    settings_detail::store()->registerDefaults(registered);
}

bool ZSettingController::validServerName(const QString& serverName) {
    const QStringView name(serverName);
    if (name.isEmpty() || name.size() > 261) return false;
    // In "[::1]:8443" the closing bracket is at index 4, so "::1" goes to the address parse and
    // ":8443" remains for the port test. An IPv4 address in brackets is refused by the protocol
    // check.
    if (name.front() == u'[') {
        const auto close = name.indexOf(u']');
        if (close < 0) return false;
        QHostAddress address;
        if (!address.setAddress(name.sliced(1, close - 1).toString()) || address.protocol() != QAbstractSocket::IPv6Protocol)
            return false;
        const QStringView rest = name.sliced(close + 1);
        return rest.isEmpty() || (rest.front() == u':' && FILE_LOCAL::validPort(rest.sliced(1)));
    }
    // Splitting at the first colon also refuses IPv6 without brackets: "fe80::1" gives the host
    // "fe80" and the port ":1", which is not all digits. "host:" fails on its empty port.
    const auto colon = name.indexOf(u':');
    if (colon < 0) return FILE_LOCAL::validHost(name);
    return FILE_LOCAL::validHost(name.first(colon)) && FILE_LOCAL::validPort(name.sliced(colon + 1));
}

QString ZSettingController::middlewareHost(const QString& serverName) {
    if (!validServerName(serverName)) return {};
    // A bracketed IPv6 address keeps its brackets: its colons are not a port.
    const auto colon = serverName.lastIndexOf(u':');
    // Only a colon after the bracket starts a port. "host:8080" has colon 4 and close -1, giving
    // "host"; "[::1]" has colon 2 and close 4, so it stays whole; "host" has -1 for both and stays
    // whole.
    const auto close = serverName.lastIndexOf(u']');
    return colon > close ? serverName.first(colon) : serverName;
}

QString ZSettingController::configuredServerName() {
    if (auto stored = settings_detail::storedText(*settings_detail::store(), kServerName)) return *stored;
    for (const QVariant& entry : specifiers()) {
        const QVariantMap specifier = entry.toMap();
        if (specifier.value(FILE_LOCAL::kSpecifierKey).toString() == kServerName)
            return specifier.value(FILE_LOCAL::kSpecifierDefault).toString();
    }
    return {};
}

// --- Recorded user, server and versions --------------------------------------------------------------------

QString ZSettingController::upperCaseOldSyncUser() {
    auto defaults = settings_detail::store();
    defaults->synchronize();
    return settings_detail::userDefaultText(*defaults, kOldSyncUser).value_or(QString()).toUpper();
}

void ZSettingController::saveUpperCaseSyncUserFromLdapUser() {
    auto defaults = settings_detail::store();
    defaults->synchronize();
    // With no current user the old record is removed rather than kept, so syncUserChange goes on
    // reporting a change until both values exist.
    if (auto user = settings_detail::userDefaultText(*defaults, syncUserKey()))
        defaults->setObject(user->toUpper(), kOldSyncUser);
    else
        defaults->removeObjectForKey(kOldSyncUser);
    defaults->synchronize();
}

namespace {
namespace FILE_LOCAL {

// A change unless both values exist and are equal once upper-cased; a missing record is always a change.
bool recordedDiffers(const QString& recordedKey, const QString& currentKey) {
    auto defaults = settings_detail::store();
    defaults->synchronize();
    const auto recorded = settings_detail::userDefaultText(*defaults, recordedKey);
    const auto current = settings_detail::userDefaultText(*defaults, currentKey);
    return !(recorded && current && recorded->toUpper() == current->toUpper());
}

}  // namespace FILE_LOCAL
}  // namespace

bool ZSettingController::syncUserChange() { return FILE_LOCAL::recordedDiffers(kOldSyncUser, syncUserKey()); }

// Compares with the temporary user whatever the synchronization type, while syncUserChange follows
// syncUserKey.
bool ZSettingController::syncUserChangeForSyncTemp() { return FILE_LOCAL::recordedDiffers(kOldSyncUser, kSyncTempUser); }

void ZSettingController::saveUpperCaseServerName() {
    auto defaults = settings_detail::store();
    defaults->synchronize();
    if (auto server = settings_detail::userDefaultText(*defaults, kServerName))
        defaults->setObject(server->toUpper(), kOldServerName);
    else
        defaults->removeObjectForKey(kOldServerName);
    defaults->synchronize();
}

bool ZSettingController::serverNameChange() { return FILE_LOCAL::recordedDiffers(kOldServerName, kServerName); }

QString ZSettingController::obtenerSUPVersion() { return QStringLiteral(MIRVODA_BUNDLE_VERSION); }

void ZSettingController::grabarSUPVersion(const std::optional<QString>& version) {
    auto defaults = settings_detail::store();
    // Without a version the earlier record stays as it was; eliminarSUPVERSION is the way to
    // remove it.
    if (version) defaults->setObject(*version, kSupVersion);
    defaults->synchronize();
}

void ZSettingController::eliminarSUPVERSION() {
    auto defaults = settings_detail::store();
    defaults->removeObjectForKey(kSupVersion);
    defaults->synchronize();
}

bool ZSettingController::haCambiadoVersion() { return haCambiadoVersion(kUpType); }

bool ZSettingController::haCambiadoVersion(std::string_view updateType) {
    auto defaults = settings_detail::store();
    const QString mark = versionMark();
    // Under any other update type the running version is recorded at once, so no change is ever
    // reported and no reset is left waiting.
    if (updateType != "MODEL") {
        registrarVersion();
        return false;
    }
    bool changed = false;
    const auto recorded = settings_detail::userDefaultText(*defaults, kVersionNum);
    // A first run has no earlier version to compare with: both marks are recorded and the answer
    // is false.
    if (!recorded || recorded->isEmpty()) {
        defaults->setObject(mark, kVersionNum);
        defaults->setObject(mark, kVersionNew);
    } else {
        const auto latest = settings_detail::userDefaultText(*defaults, kVersionNew);
        // The comparison uses "version_New". With "MirvodaJOQ V.1" recorded and V.2 running, the
        // answer is true and both marks stay at V.1, so each later call is true again until
        // registrarVersion writes V.2.
        changed = !latest || *latest != mark;
        // A change is recorded only once its reset has run (registrarVersion): a reset stopped on the way
        // is asked for again at the next start.
        if (!changed) defaults->setObject(mark, kVersionNum);
    }
    // Also normalizes the temporary user to upper case, whether or not the version changed; the
    // early return above skips this.
    if (auto temp = settings_detail::userDefaultText(*defaults, kSyncTempUser))
        defaults->setObject(temp->toUpper(), kSyncTempUser);
    defaults->synchronize();
    return changed;
}

QString ZSettingController::versionMark() { return QStringLiteral("MirvodaJOQ V.%1").arg(obtenerSUPVersion()); }

void ZSettingController::registrarVersion() {
    auto defaults = settings_detail::store();
    const QString mark = versionMark();
    // Both marks are written together: haCambiadoVersion needs "version_num" to be non-empty
    // before it compares "version_New" with the running version.
    defaults->setObject(mark, kVersionNum);
    defaults->setObject(mark, kVersionNew);
    defaults->synchronize();
}
