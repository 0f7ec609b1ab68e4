// The agenda's hand-over of pending changes: activities (with their objectives, results and comments) through
// the package's submission order, marketing objects through their synchronization, each synchronization
// started once whoever asks.
#include "app/agenda/ZWeekCalendar.h"

#include "SUP_CMKTACTION.h"
#include "SUP_CMKTEVAL_HEADRESPOND_SURVEYOperation.h"
#include "SUP_CMKTLEAD.h"
#include "app/agenda/ZDropCalendar.h"
#include "app/common/PackageDataWorker.h"
#include "app/config/Edition.h"
#include "app/network/ZNetworkUtils.h"
#include "app/operations/PendingSubmissionOrder.h"
#include "app/quotas/ZControlCupo.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/AppServices.h"
#include "app/support/ZSincronizacionServicios.h"
#include "app/sync/ZSyncController.h"
#include "app/sync/ZSyncParameter.h"
#include "mobile/log/Logger.h"

#include <mutex>

namespace {
namespace FILE_LOCAL {

// Both strings have static lifetime, so handing plain pointers to the logger involves no
// ownership.
const char* const kSeparator = "-----------------------------------------------------------";

// Logs a separator and then the outcome. Each branch of enviarPendientes ends here, so one run can
// leave two such entries: one for activities and one for marketing objects.
void cierre(const char* text) {
    MLOG_INFO(kSeparator);
    MLOG_INFO(text);
}

// The flags are tested and set as one step: two hand-overs never start the same synchronization twice.
std::mutex& flagsMutex() {
    // A function-local static is built on first use, and the language makes that construction
    // thread-safe, so the first two callers cannot race to create it.
    static std::mutex mutex;
    return mutex;
}

// Returns true when the caller may start the synchronization, and false when the flag is already
// up. The member pointers let one function serve both the activities flag and the quotas flag.
// With no controller nothing is recorded, yet the caller still goes ahead. A caller that gets true
// has to see that soltarBandera runs with the matching setter, or later hand-overs will keep
// finding the flag taken.
bool tomarBandera(bool (ZSyncController::*get)() const, void (ZSyncController::*set)(bool)) {
    const auto sync = ZSincronizacionServicios::synStatus();
    if (!sync) return true;  // no controller yet: nobody else is synchronizing
    std::lock_guard lock(flagsMutex());
    if (((*sync).*get)()) return false;
    ((*sync).*set)(true);
    return true;
}

// Looks the controller up again instead of keeping the pointer from tomarBandera, so a run that
// began without a controller releases nothing if there is still none.
void soltarBandera(void (ZSyncController::*set)(bool)) {
    if (const auto sync = ZSincronizacionServicios::synStatus()) ((*sync).*set)(false);
}

// A read that throws is logged under the given name and counts as nothing pending, so one failing
// table does not keep the others from being checked.
template <class T>
bool hayPendientes(const char* name) {
    try {
        return !T::getPendingObjects().empty();
    } catch (const std::exception& e) {
        MLOG_ERROR("ERROR: %@", std::string(name) + ": " + e.what());
        return false;
    }
}

}  // namespace FILE_LOCAL
}  // namespace

void ZWeekCalendar::sendInBackground() {
    // The job captures nothing and calls a static method, so the sending itself uses no state of
    // the calendar. It returns an empty function because it has no follow-up of its own.
    PackageDataWorker::run(this, "de las peticiones pendientes de la agenda", [] {
        enviarPendientes();
        return std::function<void()>{};
    });
}

void ZWeekCalendar::enviarPendientes() {
    // The network check runs only when the connection status already says connected. Both have to
    // hold, otherwise nothing is collected or submitted and the changes stay pending.
    const bool online =
        AppServices::shared().connectionStatus() == AppServices::kStatusConnected && ZNetworkUtils::checkNetwork();
    if (!online) {
        FILE_LOCAL::cierre(
            "No se puede conectar con el servidor, las operaciones pendientes no se han enviado. Cerrando Agenda.");
        return;
    }
    // The general order is narrowed to activities. Collecting and submitting have to use this same
    // plan, since the keys gathered under it are what submit receives.
    const auto plan = PendingSubmissionOrder::only(PendingSubmissionOrder::mv01(), {PendingSubmissionOrder::kACTVT});
    PendingSubmissionOrder::Collected keys;
    // If collecting throws, keys stays empty: the activities half then finds nothing to submit,
    // and the marketing half still gets its turn.
    try {
        keys = PendingSubmissionOrder::collect(plan);
    } catch (const std::exception& e) {
        MLOG_ERROR("ERROR: %@", std::string(e.what()));
    }
    // Surveys are checked in every edition, leads and actions only in "GA". The call stands to the
    // left of ||, so each table is queried even when an earlier one already had something pending.
    bool cmkt = FILE_LOCAL::hayPendientes<SUP_CMKTEVAL_HEADRESPOND_SURVEYOperation>("SURVEY");
    if (kAppGes == "GA") {
        cmkt = FILE_LOCAL::hayPendientes<SUP_CMKTLEAD>("LEAD") || cmkt;
        cmkt = FILE_LOCAL::hayPendientes<SUP_CMKTACTION>("ACTION") || cmkt;
    }
    // One try covers both halves, so an exception while submitting or synchronizing activities
    // also skips the marketing half.
    try {
        const auto found = keys.find(PendingSubmissionOrder::kACTVT);
        if (found != keys.end() && !found->second.empty()) {
            // Activities already waiting for their replay are not handed over again.
            PendingSubmissionOrder::submit(plan, keys);
            // The submission above does not depend on the flag. When another synchronization holds
            // it, the activities have still been submitted and only the launch is left out.
            if (FILE_LOCAL::tomarBandera(&ZSyncController::sincronizandoActividades,
                                         &ZSyncController::setSincronizandoActividades)) {
                FILE_LOCAL::cierre("Sincronizando actividades. Cerrando Agenda.");
                lanzarSincronizacion();
            } else {
                FILE_LOCAL::cierre("Hay actividades pendientes, pero se esta realizando una sincronización. Cerrando Agenda.");
            }
        } else {
            FILE_LOCAL::cierre("No hay actividades pendientes. Cerrando Agenda.");
        }
        if (cmkt) {
            // Marketing has its own flag, so a running activities synchronization does not block
            // this one.
            if (FILE_LOCAL::tomarBandera(&ZSyncController::sincronizandoCupos, &ZSyncController::setSincronizandoCupos)) {
                FILE_LOCAL::cierre("Sincronizando CMKT. Cerrando Agenda.");
                lanzarSincronizacionCMKT();
            } else {
                FILE_LOCAL::cierre(
                    "Hay operaciones pendientes CMKT, pero se esta realizando una sincronización. Cerrando Agenda.");
            }
        } else if (ZControlCupo::necesitaSincronizarCupos()) {
            FILE_LOCAL::cierre("Sincronización periodica para obtener cupos. Cerrando Agenda.");
            // Reached only when no marketing object is pending; with pending ones the
            // synchronization above is chosen and the periodic quota check is not even asked.
            ZControlCupo::sincronizarNuevoCupo();
            ZControlCupo::sincronizacionCMKTTerminada();
        } else {
            FILE_LOCAL::cierre("No hay acciones pendientes. Cerrando Agenda.");
        }
    } catch (const std::exception& e) {
        MLOG_INFO("Error enviando peticiones pendientes del MBO SUP_MIRVOACTVT_ACTIVE: %@", std::string(e.what()));
    }
}

// Expects the activities flag to be held already, as enviarPendientes arranges through
// tomarBandera. The flag is cleared last, after sincronizarCambios has returned, so no other
// hand-over can start in between.
void ZWeekCalendar::lanzarSincronizacion() {
    ZSettingController::activarAsync();
    ZSyncParameter::sincronizarCambios();
    FILE_LOCAL::soltarBandera(&ZSyncController::setSincronizandoActividades);
}

// The same sequence for marketing objects, under the quotas flag: the setter here has to match the
// one passed to tomarBandera.
void ZWeekCalendar::lanzarSincronizacionCMKT() {
    ZSettingController::activarAsync();
    ZSyncParameter::sincronizarCambiosCMKT();
    FILE_LOCAL::soltarBandera(&ZSyncController::setSincronizandoCupos);
}
