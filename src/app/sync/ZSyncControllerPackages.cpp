// The package databases: their files, deletion and re-creation, profiles, subscription, personalization key.
#include "app/settings/ZSettingController.h"
#include "app/sync/ZSyncController.h"
#include "mobile/core/Paths.h"
#include "mobile/core/PersistenceError.h"
#include "mobile/db/PersonalizationParameters.h"
#include "mobile/log/Logger.h"
#include "mobile/sync/SyncProfile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <stdexcept>

namespace {
namespace FILE_LOCAL {

// Gives a readable name for the log by trying the known types in turn, the library's own first
// because it carries its own name. Standard exceptions are reported by their base:
// std::invalid_argument comes out as "std::logic_error".
std::string exceptionName(const std::exception& e) {
    if (const auto* p = dynamic_cast<const mobile::PersistenceError*>(&e)) return p->name();
    if (dynamic_cast<const std::logic_error*>(&e)) return "std::logic_error";
    if (dynamic_cast<const std::runtime_error*>(&e)) return "std::runtime_error";
    return "std::exception";
}

std::string exceptionReason(const std::exception& e) {
    if (const auto* p = dynamic_cast<const mobile::PersistenceError*>(&e)) return p->message();
    return e.what();
}

// The files of these package databases directly in `folder`: the database, the copy being replaced, and the
// write-ahead log, shared memory and journal of either. Links and sub-folders are never taken.
QStringList packageFiles(const QString& folder, const QStringList& databaseNames) {
    QStringList escaped;
    // The names are escaped so that a dot or another special character in one is matched
    // literally.
    for (const QString& name : databaseNames) escaped << QRegularExpression::escape(name);
    // Anchored at both ends, so only exact names match. For a database named x it takes x.udb,
    // x.udb-wal, x.udb.new and x.udb.new-shm, but not x.udb.bak or xy.udb.
    const QRegularExpression pattern(
        QStringLiteral("^(%1)\\.udb(\\.new)?(-wal|-shm|-journal)?$").arg(escaped.join(QLatin1Char('|'))));
    QStringList paths;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& entry : entries)
        if (!entry.isSymLink() && pattern.match(entry.fileName()).hasMatch()) paths << entry.absoluteFilePath();
    return paths;
}

QString documentsFolder() { return QString::fromStdString(mobile::Paths::dataFolder().string()); }

// Closes and deletes the package's database, then removes whatever of its files is left in the data folder.
// A failure is logged and the rest still goes.
void removePackageFiles(SyncPackages& packages, PackageDatabase package, const QString& databaseName) {
    try {
        // Through the database first: a failed creation may have left its connection open on the file.
        packages.deleteDatabase(package);
    } catch (const std::exception& e) {
        MLOG_WARN("No se ha podido eliminar la base de datos: %@", e.what());
    }
    // The folder is listed after deleteDatabase, so only files that it left behind are handled
    // here.
    for (const QString& path : packageFiles(documentsFolder(), {databaseName})) {
        QFile file(path);
        if (!file.remove()) MLOG_WARN("%@: %@", path.toStdString(), file.errorString().toStdString());
    }
}

}  // namespace FILE_LOCAL
}  // namespace

// Deletes the package databases and creates them again. Errors are logged and do not reach the
// caller.
void ZSyncController::reinicioDB() {
    try {
        ZSettingController::eliminarSUPVERSION();
        borrarBasesDatos();
        // Covers what borrarBasesDatos does not, the JOQ00 database, and any other that still
        // exists.
        for (PackageDatabase package : kPackageDatabases)
            if (packages_->databaseExists(package)) packages_->deleteDatabase(package);
    } catch (const std::exception& e) {
        MLOG_ERROR("No se ha podido eliminar la base de datos: %@", e.what());
    }
    // A separate try, so that creation is attempted even when the deletion failed.
    try {
        for (PackageDatabase package : kPackageDatabases) packages_->createDatabase(package);
    } catch (const std::exception& e) {
        MLOG_ERROR("No se ha podido crear la base de datos: %@", e.what());
    }
}

void ZSyncController::borrarBasesDatos() {
    FILE_LOCAL::removePackageFiles(*packages_, PackageDatabase::MIRVO, QString::fromStdString(kMirvoDatabaseName));
    FILE_LOCAL::removePackageFiles(*packages_, PackageDatabase::CMKT, QString::fromStdString(kCmktDatabaseName));
}

void ZSyncController::borrarBasesDatosJOQ() {
    FILE_LOCAL::removePackageFiles(*packages_, PackageDatabase::JOQ00, QString::fromStdString(kJoqDatabaseName));
}

// Prepares the connection of each package and then hands all of them the same application. The
// profiles are held by reference, so the setters act on the package's own objects; a copy would
// lose the settings.
void ZSyncController::configurarDBConAplicacion(std::shared_ptr<mobile::sync::Application> application) {
    {
        mobile::sync::ConnectionProfile& cp = packages_->connectionProfile(PackageDatabase::CMKT);
        mobile::sync::SynchronizationProfile& sp = cp.getSyncProfile();
        sp.setDomainName(kDomain);
        cp.setTraceEnabled(false);
        cp.setTracePayload(true);
        sp.setTraceEnabled(true);
        sp.setTracePayload(false);
    }
    {
        mobile::sync::ConnectionProfile& cp = packages_->connectionProfile(PackageDatabase::MIRVO);
        mobile::sync::SynchronizationProfile& sp = cp.getSyncProfile();
        sp.setDomainName(kDomain);
        cp.setDatabaseName(kMirvoDatabaseName);
        cp.setTraceEnabled(false);
        cp.setTracePayload(false);
        sp.setTraceEnabled(false);
        // Payload tracing is off in the synchronization profile of all three packages, so turning
        // on its trace does not add the transferred data.
        sp.setTracePayload(false);
    }
    {
        mobile::sync::ConnectionProfile& cp = packages_->connectionProfile(PackageDatabase::JOQ00);
        mobile::sync::SynchronizationProfile& sp = cp.getSyncProfile();
        cp.setDatabaseName(kJoqDatabaseName);
        sp.setDomainName(kDomain);
        cp.setTraceEnabled(false);
        cp.setTracePayload(true);
        sp.setTraceEnabled(true);
        sp.setTracePayload(false);
    }
    for (PackageDatabase package : {PackageDatabase::CMKT, PackageDatabase::MIRVO, PackageDatabase::JOQ00})
        packages_->setApplication(package, application);
}

// Builds the relay path from the farm name, with every "MB" changed to "RB", matching case.
// "X.MB1" ends the path as "X.RB1", and a slash typed by the user becomes "%2F". An empty farm
// gives an empty text, that is, no relay suffix.
std::string ZSyncController::streamParameters(const QString& farm) {
    QString relay = farm;
    relay.replace(QStringLiteral("MB"), QStringLiteral("RB"));
    if (relay.isEmpty()) return {};
    // The farm is a setting the user types: it goes into the path encoded, never as path or query syntax.
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(relay));
    return QStringLiteral("url_suffix=/ias_relay_server/client/rs_client.dll/%1").arg(encoded).toStdString();
}

// Copies the current settings into the synchronization profile of each package, so it has to run
// again after a setting changes for the profiles to follow.
void ZSyncController::configuracionSincronizacion() {
    const std::string params = streamParameters(ZSettingController::farmId());
    for (PackageDatabase package : kPackageDatabases) {
        const QString server = ZSettingController::upperCaseServerName();
        // Checked before the profile of this package is touched. The exception is not caught here,
        // so the caller must be ready for it.
        if (!ZSettingController::validServerName(server))
            throw std::invalid_argument("El nombre del servidor no es valido: " + server.toStdString());
        mobile::sync::SynchronizationProfile& sp = packages_->connectionProfile(package).getSyncProfile();
        sp.setAsyncReplay(false);
        sp.setUserName(ZSettingController::upperCaseLoginUser().toStdString());
        sp.setPassword(mobile::Secret{ZSettingController::syncPass().toStdString()});
        sp.setServerName(ZSettingController::middlewareHost(server).toStdString());
        bool ok = false;
        const int port = ZSettingController::portNumber().value_or(QString()).trimmed().toInt(&ok);
        // A port that is missing, not a number or out of range leaves the profile's port as it
        // was. " 5001 " is trimmed and set; "0", "70000" and "abc" are not.
        if (ok && port > 0 && port <= 65535) sp.setPortNumber(port);
        sp.setNetworkProtocol(kNetworkProtocol);
        sp.setNetworkStreamParams(params);
    }
}

// Subscribes the packages in the order of kSteps. The result is the failure flag: true means that
// a subscription failed, false that all three succeeded.
bool ZSyncController::suscripcion() {
    struct Step {
        PackageDatabase package;
        const char* start;
        const char* end;
        // Log format with two places, filled with the exception's name and then its reason.
        const char* error;
    };
    static constexpr Step kSteps[] = {
        {PackageDatabase::MIRVO, "Inicio Subscripcion MIRVO", "Fin Subscripcion MIRVO",
         "ERROR: Suscripcion paquete MIRVO : %@: %@"},
        {PackageDatabase::CMKT, "Inicio Subscripcion CMKT", "Fin Subscripcion CMKT", "ERROR: Suscripcion paquete CMKT : %@: %@"},
        {PackageDatabase::JOQ00, "Inicio Subscripcion JOQ00", "Fin Subscripcion JOQ00",
         "ERROR: Suscripcion paquete JOQ00 : %@: %@"},
    };
    bool failed = false;
    MLOG_CONSOLE("------------------------- SUSCRIPCION -----------------");
    for (const Step& step : kSteps) {
        // The first failure ends the run: if MIRVO fails, CMKT and JOQ00 are not attempted.
        if (failed) break;
        try {
            MLOG_CONSOLE(step.start);
            packages_->subscribe(step.package);
            MLOG_CONSOLE(step.end);
        } catch (const std::exception& e) {
            MLOG_ERROR(step.error, FILE_LOCAL::exceptionName(e), FILE_LOCAL::exceptionReason(e));
            failed = true;
        }
    }
    MLOG_CONSOLE("---------------------- FIN SUSCRIPCION -----------------");
    return failed;
}

// Stores the synchronization user as the personalization key of each package. Every package has
// its own try, so one failure does not keep the next from being stored, and the caller learns of
// it only through the log.
void ZSyncController::guardarParametrosPersonalizacion() {
    const auto store = [this](PackageDatabase package, bool resetFirst, const char* error) {
        try {
            auto keys = packages_->personalizationParameters(package);
            // A null result is turned into an exception so that it is logged by the same handler
            // as the other errors.
            if (!keys) throw std::runtime_error("no personalization parameters");
            // The reset must come before the user is set, or it could undo the value about to be
            // saved.
            if (resetFirst) keys->reset();
            keys->setPK_USERID(ZSettingController::upperCaseSyncUser().toStdString());
            keys->save();
        } catch (const std::exception& e) {
            MLOG_DEBUG("%@", error);
            MLOG_DEBUG("%@", e.what());
        }
    };
    store(PackageDatabase::MIRVO, false, "Error al informar las claves de personalización");
    store(PackageDatabase::CMKT, true, "Error al informar las claves de personalización");
    store(PackageDatabase::JOQ00, true, "Error al informar las claves de personalización (JOQ00PersonalizationParameters)");
}
