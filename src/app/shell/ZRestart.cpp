/*
 * Winds the application down in a fixed order and gathers the result in an `Outcome`.
 * Unsubscribing comes before the connection is stopped, as it is done only while connected, and
 * the files are deleted after the stop has been tried. `guarded` turns an exception into a false
 * result, so `reinicio` can note the failure and go on to the next step.
 */
#include "app/shell/ZRestart.h"

#include "app/settings/ZSettingController.h"
#include "app/shell/RestartFileSelection.h"
#include "mobile/core/Clock.h"
#include "mobile/log/Logger.h"

#include <QFile>

#include <exception>

namespace {
namespace FILE_LOCAL {

// Runs one step; a failure is logged with `pattern` and reported.
template <class Step>
bool guarded(const char* pattern, Step&& step) {
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        // `catch (...)` below covers whatever is not a `std::exception`, so nothing thrown by a
        // step can keep `reinicio` from reaching `terminate`.
        MLOG_CONSOLE(pattern, e.what());
    } catch (...) {
        MLOG_CONSOLE(pattern, "desconocido");
    }
    return false;
}

}  // namespace FILE_LOCAL
}  // namespace

// `failed` is only ever set to true, never back to false, so the caller initialises it; null means
// the caller does not want to know. A file that cannot be removed is logged and the loop goes on.
QStringList ZRestart::deleteFilesFromDocuments(const QString& folder, bool* failed) {
    QStringList deleted;
    for (const QString& path : RestartFileSelection::select(folder)) {
        QFile file(path);
        if (file.remove()) {
            deleted << path;
        } else {
            MLOG_CONSOLE("%@", (path + QStringLiteral(": ") + file.errorString()).toStdString());
            if (failed) *failed = true;
        }
    }
    return deleted;
}

ZRestart::Outcome ZRestart::reinicio(AppServices& services, const QString& dataFolder, mobile::Clock& clock) {
    Outcome outcome;
    clock.sleepFor(std::chrono::duration_cast<mobile::Duration>(kWait));
    if (services.connectionStatus() == AppServices::kStatusConnected) {
        // All three packages leave the server before their files go, so the server stops sending to them.
        for (AppServices::Package package :
             {AppServices::Package::MIRVO, AppServices::Package::CMKT, AppServices::Package::JOQ00}) {
            // Guarded per package, so a failure with the first still lets the other two be
            // unsubscribed.
            if (!FILE_LOCAL::guarded("No se ha podido realizar el unsubscribe: Error %@", [&] { services.unsubscribe(package); }))
                outcome.failed = true;
        }
    }
    if (!FILE_LOCAL::guarded("No se ha podido realizar la parada de la conexión: Error %@",
                             [&] { services.stopConnection(kStopTimeout); }))
        outcome.failed = true;
    // Deletion can fail in two ways: an exception, caught by `guarded`, which leaves
    // `outcome.deleted` empty, or single files that could not be removed, reported through this
    // flag. Both lead to status 1.
    bool deleteFailed = false;
    if (!FILE_LOCAL::guarded("No se ha podido limpiar los datos de la aplicación Error %@",
                             [&] { outcome.deleted = deleteFilesFromDocuments(dataFolder, &deleteFailed); }))
        outcome.failed = true;
    if (deleteFailed) outcome.failed = true;
    if (!FILE_LOCAL::guarded("No se ha podido limpiar los ajustes de la aplicación Error %@",
                             [] { ZSettingController::cleanSettings(); }))
        outcome.failed = true;
    outcome.status = outcome.failed ? 1 : 0;
    services.terminate(outcome.status);
    return outcome;
}
