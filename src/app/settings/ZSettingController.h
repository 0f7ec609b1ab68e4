#pragma once
// The one place that reads the device settings (with the settings bundle's defaults) and keeps the small state
// that outlives the process: recorded user, server and versions, the navigation history and its mode. Class
// operations only; every answer is read from the standard user defaults when it is asked for. The directory
// password and the activation code live in the encrypted settings store and are never logged here.
#include "app/settings/NavigationHistory.h"
#include "app/settings/PendingClosingReset.h"
#include "app/settings/SyncProfileAccess.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

class ZSettingController {
public:
    ZSettingController() = delete;

    // Device-setting keys.
    static inline const QString kServerName = QStringLiteral("supservername");
    static inline const QString kServerPort = QStringLiteral("supserverport");
    static inline const QString kFarmId = QStringLiteral("supfarmid");
    static inline const QString kActivationUser = QStringLiteral("supusername");
    static inline const QString kActivationCode = QStringLiteral("activationcode");
    static inline const QString kUrlPrefix = QStringLiteral("urlprefix");
    static inline const QString kLdapUser = QStringLiteral("ldap_user");
    static inline const QString kLdapPass = QStringLiteral("ldap_pass");
    static inline const QString kSyncTempUser = QStringLiteral("syncTemp_user");
    static inline const QString kFarmOverriden = QStringLiteral("farmOverriden");
    // Stored state.
    static inline const QString kOldSyncUser = QStringLiteral("old_syn_user");
    static inline const QString kOldServerName = QStringLiteral("old_supservername");
    static inline const QString kSupVersion = QStringLiteral("SUP_VERSION");
    static inline const QString kVersionNum = QStringLiteral("version_num");
    static inline const QString kVersionNew = QStringLiteral("version_New");
    static inline const QString kBread = QStringLiteral("bread");
    static inline const QString kNavStatus = QStringLiteral("navStatus");
    static inline const QString kLastAllSync = QStringLiteral("kLastAllSync");
    // The end of the last synchronization of any kind that ended well (a background send among them); the daily and
    // three-hourly rules read only the full one above.
    static inline const QString kLastSync = QStringLiteral("kLastSync");
    static inline const QString kLastActSync = QStringLiteral("kLastActSync");
    static inline const QString kActivitiesClosePending = QStringLiteral("ACTVTCloPending");
    // The web address whose cookies cleanSettings deletes; "https://" + the server name when not set.
    static inline const QString kCorporateWebAddress = QStringLiteral("corporateWebAddress");

    static inline const QString kNavModal = QStringLiteral("mando");
    static inline const QString kNavNotModal = QStringLiteral("nomando");

    // --- Device settings ---------------------------------------------------------------------------------
    // The server name as configured (case unchanged); the bundle default is stored on first read (and
    // "farmOverriden" set). Empty when there is neither. Check validServerName before building a URL from it.
    static QString upperCaseServerName();
    // The farm, by the same rule.
    static QString farmId();
    static std::optional<QString> portNumber();
    static std::optional<QString> activationUser();
    static std::optional<QString> activationCode();
    static std::optional<QString> urlSuffix();
    // The key's text, else the bundle default; a miss stores the defaults of every non-personal specifier.
    static std::optional<QString> retrieveFromUserDefaults(const QString& key);
    // Upper-cased synchronization user ("ldap_user" in production, else "syncTemp_user"); empty when unset.
    static QString upperCaseSyncUser();
    // Upper-cased directory user, written back upper-cased; empty when unset.
    static QString upperCaseLoginUser();
    // The directory password as entered; empty when unset.
    static QString syncPass();
    static void guardarUsuarioSincronizacionTemporal(const QString& user);
    // Logs the configuration (never the password) and answers whether server, activation user and farm are
    // set, and the server name is one a URL can be built from.
    static bool isProvisioning();
    // Registers the bundle's specifier defaults as registered defaults of the store.
    static void registerDefaultsFromSettingsBundle();
    // A host name, IPv4 address or bracketed IPv6 address, optionally ":port" (1-65535); nothing else.
    static bool validServerName(const QString& serverName);
    // The middleware server's host: the server name without its ":port", which is the web pages' port (the
    // middleware's own port is "supserverport"). Empty when the name is not valid.
    static QString middlewareHost(const QString& serverName);
    static QString middlewareHost() { return middlewareHost(upperCaseServerName()); }
    // The key whose value is the synchronization user under the build's synchronization type.
    static QString syncUserKey();

    // --- Recorded user, server and versions ----------------------------------------------------------------
    static QString upperCaseOldSyncUser();
    static void saveUpperCaseSyncUserFromLdapUser();
    static bool syncUserChange();
    static bool syncUserChangeForSyncTemp();
    static void saveUpperCaseServerName();
    static bool serverNameChange();
    // The application's version.
    static QString obtenerSUPVersion();
    static void grabarSUPVersion(const std::optional<QString>& version);
    static void eliminarSUPVERSION();
    // Answers whether the version changed (only under the update type "MODEL"); records the mark, except a
    // change, which waits for registrarVersion.
    static bool haCambiadoVersion();
    static bool haCambiadoVersion(std::string_view updateType);
    // Records the running version as the one the data belongs to: after the reset a change asked for has run.
    static void registrarVersion();

    // --- Package databases, system and reset ---------------------------------------------------------------
    // Asynchronous replay of the three packages. While any pause lives replay stays off: activarAsync then only
    // records that replay is wanted, and the last pause to end applies what was last asked for (on unless
    // desactivarAsync came last). Any thread.
    static void activarAsync();
    static void desactivarAsync();
    class AsyncReplayPause {
    public:
        AsyncReplayPause();
        ~AsyncReplayPause();
        AsyncReplayPause(const AsyncReplayPause&) = delete;
        AsyncReplayPause& operator=(const AsyncReplayPause&) = delete;
    };
    static void configureMIRVODB();
    static void configureCMKTDB();
    static void configureJOQDB();
    // The system version the screens are laid out for, and its tests (major*10000 + minor*100).
    static QString systemVersion();
    static int versionCode(const QString& version);
    static bool isIOS6();
    static bool isIOS7();
    static bool isIOS6(const QString& version);
    static bool isIOS7(const QString& version);
    // Forgets the state of an earlier installation or user: recorded user, server, versions and
    // synchronization times, the navigation mode, the corporate site's cookies, the pending-closing list and
    // the data vault. Device settings, "farmOverriden", the version marks and "bread" stay.
    static void cleanSettings();
    // The address whose cookies cleanSettings deletes; empty when none can be built.
    static QUrl corporateWebAddress();

    // --- Navigation history ---------------------------------------------------------------------------------
    static void addController(const ScreenDescriptor& screen);
    static void removeLastController();
    static void removeLastControllerOf(const QString& kind, const QString& key = {});
    static void flagLastController(const QString& kind, const QString& flag);
    static void removeToController(const QString& kind);
    static void removeNoRootControllers();
    static void removeAllObjects();
    static QList<ScreenDescriptor> navViewControllers();
    static void changeStatusNav(const QString& status);
    static std::optional<QString> statusNav();

    // --- Services installed by the start-up ----------------------------------------------------------------
    static void setSyncProfileAccess(std::shared_ptr<SyncProfileAccess> access);
    static void setPendingClosingReset(std::shared_ptr<PendingClosingReset> reset);
    // The settings-bundle specifier list (the bundled one unless replaced; nullptr restores it).
    static void setSpecifierSource(std::function<QVariantList()> source);

private:
    static QString versionMark();
    static std::shared_ptr<SyncProfileAccess> syncProfileAccess();
    static std::shared_ptr<PendingClosingReset> pendingClosingReset();
    static QVariantList specifiers();
    // The server name as stored, else the bundle default, without storing anything.
    static QString configuredServerName();
    // The server name or the farm: stored back as read; the bundle default taken (and stored) when unset.
    static QString serverOrFarm(const QString& key);
    static void configureProfile(PackageDatabase package, const char* name);
    static void setAsyncReplayAll(bool on);
    static void changeHistory(const std::function<void(NavigationHistory&)>& change);
};
