/*
 * Prepares the synchronized entities for one user and then runs synchronizations of whole packages
 * or of named groups. A static table drives the preparation: its rows are walked in order, and
 * each run of rows from one package is saved in one transaction. The group operations build a list
 * of names, join it with commas and pass it through sincronizar, which uses either an installed
 * function or the package database classes. They log failures and do not pass them on, whereas the
 * preparation lets exceptions out. The time stored after a successful application synchronization
 * decides which list the next one uses.
 */
#include "app/sync/ZSyncParameter.h"

#include "app/config/Edition.h"
#include "app/settings/ZSettingController.h"
#include "app/sync/SyncPromptRules.h"
#include "foundation/UserDefaults.h"
#include "mobile/core/Clock.h"
#include "mobile/core/PersistenceError.h"
#include "mobile/log/Logger.h"

#include "SUP_CMKTACTION.h"
#include "SUP_CMKTACTION_LDCTRL.h"
#include "SUP_CMKTACTION_QUOTA_DATA.h"
#include "SUP_CMKTCMKTDB.h"
#include "SUP_CMKTLEAD.h"
#include "SUP_CMKTLEAD_LDCTRL.h"
#include "SUP_JOQ00CLIE_IMAGEN.h"
#include "SUP_JOQ00CLIE_SEGMENTACION.h"
#include "SUP_JOQ00CLIE_TIPOEST.h"
#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_JOQ00PDV_JOQ_LDCTRL.h"
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOACTVT_ACTIVE_LDCTRL.h"
#include "SUP_MIRVOACTVT_CLOSED.h"
#include "SUP_MIRVOACTVT_CLOSE_LDCTRL.h"
#include "SUP_MIRVOALERT_ACTIVE.h"
#include "SUP_MIRVOALERT_ACTIVE_LDCTRL.h"
#include "SUP_MIRVODIST_ACCUM_AGNO_CR_DW.h"
#include "SUP_MIRVODIST_ACCUM_AGNO_MARCA_DW.h"
#include "SUP_MIRVODIST_CR_DW.h"
#include "SUP_MIRVODIST_MARCA_DW.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVONOTIFICATION.h"
#include "SUP_MIRVONOTIF_LDCTRL.h"
#include "SUP_MIRVOOTHER_DATA_JOQ.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_AAEE_DW.h"
#include "SUP_MIRVOPDV_ACCUM_AGNO_CR_JOQ.h"
#include "SUP_MIRVOPDV_ACTIVOS_DW.h"
#include "SUP_MIRVOPDV_ASOCPDV_AAEE_DW.h"
#include "SUP_MIRVOPDV_COMMT_RAPPEL.h"
#include "SUP_MIRVOPDV_COMM_TERMS.h"
#include "SUP_MIRVOPDV_CR_JOQ.h"
#include "SUP_MIRVOPDV_GUARANTEE_AAEE_DW.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_HEAD_EXT.h"
#include "SUP_MIRVOPDV_HEAD_LDCTRL.h"
#include "SUP_MIRVOPDV_IB_DW.h"
#include "SUP_MIRVOPDV_LDCTRL.h"
#include "SUP_MIRVOPDV_PROFIT_AAEE_DW.h"
#include "SUP_MIRVOPDV_RAPPEL.h"
#include "SUP_MIRVOPDV_VISITAS_DW.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_DW.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_DW.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_DW.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_NOCERV_DW.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_NOCERV_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_CATEG_NOCERV_DW.h"
#include "SUP_MIRVOPDV_VTAS_CATEG_NOCERV_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_MARCA_DW.h"
#include "SUP_MIRVOPDV_VTAS_MARCA_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_SKU_DW.h"
#include "SUP_MIRVOPDV_VTAS_SKU_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_SKU_NOCERV_DW.h"
#include "SUP_MIRVOPDV_VTAS_SKU_NOCERV_D_DW.h"
#include "SUP_MIRVORESELLER.h"
#include "SUP_MIRVORESELLER_LDCTRL.h"
#include "SUP_MIRVOROUTES_JOQ.h"
#include "SUP_MIRVOTASK.h"
#include "SUP_MIRVOTASK_LDCTRL.h"

#include <mutex>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace {
namespace FILE_LOCAL {

using Parametros = std::shared_ptr<mobile::SynchronizationParameters> (*)();

// Each entity class has its own static getter and the table needs one pointer type for all. Every
// instantiation has the same signature, which lets the classes share a table.
template <class Entity>
std::shared_ptr<mobile::SynchronizationParameters> parametrosDe() {
    return Entity::getSynchronizationParameters();
}

// One synchronized entity: its class name, package, and how to reach its parameters. `traza`: a console line
// with the user before it is set.
struct Entidad {
    const char* clase;
    // Compared by its text, not its address. It must be one of the three names transaccionDe
    // knows, or implementSyncParameter stops with a logic_error on reaching the row.
    const char* paquete;
    // Only the address is stored, so building the table touches no database; the call happens when
    // implementSyncParameter reaches the row.
    Parametros parametros;
    bool traza = false;
};

// In the order they are set: marketing, then the main package with the back-end client package just before
// the notifications. An entity added to a model gets its line here.
const Entidad kEntidades[] = {
    {"SUP_CMKTLEAD_LDCTRL", "CMKT", &parametrosDe<SUP_CMKTLEAD_LDCTRL>},
    {"SUP_CMKTLEAD", "CMKT", &parametrosDe<SUP_CMKTLEAD>},
    {"SUP_CMKTACTION_LDCTRL", "CMKT", &parametrosDe<SUP_CMKTACTION_LDCTRL>},
    {"SUP_CMKTACTION", "CMKT", &parametrosDe<SUP_CMKTACTION>},
    {"SUP_CMKTACTION_QUOTA_DATA", "CMKT", &parametrosDe<SUP_CMKTACTION_QUOTA_DATA>},
    {"SUP_MIRVOACTVT_ACTIVE_LDCTRL", "MIRVO", &parametrosDe<SUP_MIRVOACTVT_ACTIVE_LDCTRL>},
    {"SUP_MIRVOACTVT_ACTIVE", "MIRVO", &parametrosDe<SUP_MIRVOACTVT_ACTIVE>},
    {"SUP_MIRVOACTVT_CLOSE_LDCTRL", "MIRVO", &parametrosDe<SUP_MIRVOACTVT_CLOSE_LDCTRL>},
    {"SUP_MIRVOACTVT_CLOSED", "MIRVO", &parametrosDe<SUP_MIRVOACTVT_CLOSED>},
    {"SUP_MIRVODIST_ACCUM_AGNO_CR_DW", "MIRVO", &parametrosDe<SUP_MIRVODIST_ACCUM_AGNO_CR_DW>},
    {"SUP_MIRVODIST_ACCUM_AGNO_MARCA_DW", "MIRVO", &parametrosDe<SUP_MIRVODIST_ACCUM_AGNO_MARCA_DW>},
    {"SUP_MIRVODIST_CR_DW", "MIRVO", &parametrosDe<SUP_MIRVODIST_CR_DW>},
    {"SUP_MIRVODIST_MARCA_DW", "MIRVO", &parametrosDe<SUP_MIRVODIST_MARCA_DW>},
    {"SUP_MIRVOOTHER_DATA_JOQ", "MIRVO", &parametrosDe<SUP_MIRVOOTHER_DATA_JOQ>},
    {"SUP_MIRVOPDV_AAEE_DW", "MIRVO", &parametrosDe<SUP_MIRVOPDV_AAEE_DW>},
    {"SUP_MIRVOPDV_ACCUM_AGNO_CR_JOQ", "MIRVO", &parametrosDe<SUP_MIRVOPDV_ACCUM_AGNO_CR_JOQ>},
    {"SUP_MIRVOPDV_ACTIVOS_DW", "MIRVO", &parametrosDe<SUP_MIRVOPDV_ACTIVOS_DW>},
    {"SUP_MIRVOPDV_COMM_TERMS", "MIRVO", &parametrosDe<SUP_MIRVOPDV_COMM_TERMS>},
    {"SUP_MIRVOPDV_COMMT_RAPPEL", "MIRVO", &parametrosDe<SUP_MIRVOPDV_COMMT_RAPPEL>},
    {"SUP_MIRVOPDV_CR_JOQ", "MIRVO", &parametrosDe<SUP_MIRVOPDV_CR_JOQ>},
    {"SUP_MIRVOPDV_HEAD_EXT", "MIRVO", &parametrosDe<SUP_MIRVOPDV_HEAD_EXT>},
    {"SUP_MIRVOPDV_HEAD_LDCTRL", "MIRVO", &parametrosDe<SUP_MIRVOPDV_HEAD_LDCTRL>},
    {"SUP_MIRVOPDV_HEAD", "MIRVO", &parametrosDe<SUP_MIRVOPDV_HEAD>},
    {"SUP_MIRVOPDV_IB_DW", "MIRVO", &parametrosDe<SUP_MIRVOPDV_IB_DW>},
    {"SUP_MIRVOPDV_RAPPEL", "MIRVO", &parametrosDe<SUP_MIRVOPDV_RAPPEL>},
    {"SUP_MIRVOPDV_VISITAS_DW", "MIRVO", &parametrosDe<SUP_MIRVOPDV_VISITAS_DW>},
    {"SUP_MIRVOPDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_D_DW", "MIRVO", &parametrosDe<SUP_MIRVOPDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_D_DW>},
    {"SUP_MIRVOPDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_DW", "MIRVO", &parametrosDe<SUP_MIRVOPDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_DW>},
    {"SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_D_DW", "MIRVO", &parametrosDe<SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_D_DW>},
    {"SUP_MIRVOPDV_ASOCPDV_AAEE_DW", "MIRVO", &parametrosDe<SUP_MIRVOPDV_ASOCPDV_AAEE_DW>},
    {"SUP_MIRVOPDV_GUARANTEE_AAEE_DW", "MIRVO", &parametrosDe<SUP_MIRVOPDV_GUARANTEE_AAEE_DW>},
    {"SUP_MIRVOPDV_PROFIT_AAEE_DW", "MIRVO", &parametrosDe<SUP_MIRVOPDV_PROFIT_AAEE_DW>},
    {"SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_DW", "MIRVO", &parametrosDe<SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_DW>},
    {"SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_D_DW", "MIRVO", &parametrosDe<SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_D_DW>},
    {"SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_DW", "MIRVO", &parametrosDe<SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_DW>},
    {"SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_NOCERV_D_DW", "MIRVO", &parametrosDe<SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_NOCERV_D_DW>},
    {"SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_NOCERV_DW", "MIRVO", &parametrosDe<SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_NOCERV_DW>},
    {"SUP_MIRVOPDV_VTAS_CATEG_NOCERV_D_DW", "MIRVO", &parametrosDe<SUP_MIRVOPDV_VTAS_CATEG_NOCERV_D_DW>},
    {"SUP_MIRVOPDV_VTAS_CATEG_NOCERV_DW", "MIRVO", &parametrosDe<SUP_MIRVOPDV_VTAS_CATEG_NOCERV_DW>},
    {"SUP_MIRVOPDV_VTAS_MARCA_D_DW", "MIRVO", &parametrosDe<SUP_MIRVOPDV_VTAS_MARCA_D_DW>},
    {"SUP_MIRVOPDV_VTAS_MARCA_DW", "MIRVO", &parametrosDe<SUP_MIRVOPDV_VTAS_MARCA_DW>},
    {"SUP_MIRVOPDV_VTAS_SKU_D_DW", "MIRVO", &parametrosDe<SUP_MIRVOPDV_VTAS_SKU_D_DW>},
    {"SUP_MIRVOPDV_VTAS_SKU_DW", "MIRVO", &parametrosDe<SUP_MIRVOPDV_VTAS_SKU_DW>},
    {"SUP_MIRVOPDV_VTAS_SKU_NOCERV_D_DW", "MIRVO", &parametrosDe<SUP_MIRVOPDV_VTAS_SKU_NOCERV_D_DW>},
    {"SUP_MIRVOPDV_VTAS_SKU_NOCERV_DW", "MIRVO", &parametrosDe<SUP_MIRVOPDV_VTAS_SKU_NOCERV_DW>},
    {"SUP_MIRVOPDV_LDCTRL", "MIRVO", &parametrosDe<SUP_MIRVOPDV_LDCTRL>},
    {"SUP_MIRVOPDV", "MIRVO", &parametrosDe<SUP_MIRVOPDV>},
    {"SUP_MIRVORESELLER_LDCTRL", "MIRVO", &parametrosDe<SUP_MIRVORESELLER_LDCTRL>},
    {"SUP_MIRVORESELLER", "MIRVO", &parametrosDe<SUP_MIRVORESELLER>},
    {"SUP_MIRVOROUTES_JOQ", "MIRVO", &parametrosDe<SUP_MIRVOROUTES_JOQ>},
    {"SUP_MIRVOALERT_ACTIVE_LDCTRL", "MIRVO", &parametrosDe<SUP_MIRVOALERT_ACTIVE_LDCTRL>},
    {"SUP_MIRVOALERT_ACTIVE", "MIRVO", &parametrosDe<SUP_MIRVOALERT_ACTIVE>},
    {"SUP_MIRVOTASK_LDCTRL", "MIRVO", &parametrosDe<SUP_MIRVOTASK_LDCTRL>},
    {"SUP_MIRVOTASK", "MIRVO", &parametrosDe<SUP_MIRVOTASK>},
    {"SUP_MIRVONOTIF_LDCTRL", "MIRVO", &parametrosDe<SUP_MIRVONOTIF_LDCTRL>},
    {"SUP_JOQ00PDV_JOQ_LDCTRL", "JOQ00", &parametrosDe<SUP_JOQ00PDV_JOQ_LDCTRL>, true},
    {"SUP_JOQ00CLIE_SEGMENTACION", "JOQ00", &parametrosDe<SUP_JOQ00CLIE_SEGMENTACION>, true},
    {"SUP_JOQ00CLIE_TIPOEST", "JOQ00", &parametrosDe<SUP_JOQ00CLIE_TIPOEST>, true},
    {"SUP_JOQ00CLIE_IMAGEN", "JOQ00", &parametrosDe<SUP_JOQ00CLIE_IMAGEN>, true},
    {"SUP_MIRVONOTIFICATION", "MIRVO", &parametrosDe<SUP_MIRVONOTIFICATION>},
};

// Starts a transaction on the database that owns the package; the caller must commit it.
mobile::Transaction transaccionDe(std::string_view paquete) {
    if (paquete == "CMKT") return SUP_CMKTCMKTDB::beginTransaction();
    if (paquete == "JOQ00") return SUP_JOQ00JOQ00DB::beginTransaction();
    if (paquete == "MIRVO") return SUP_MIRVOMIRVODB::beginTransaction();
    // Reached when a table row carries a new package name without a branch here. Packages handled
    // before that row have already been committed.
    throw std::logic_error("paquete desconocido: " + std::string(paquete));
}

// The mutex guards the installed function, which may be replaced on one thread while another
// starts a synchronization.
struct Estado {
    std::mutex mutex;
    ZSyncParameter::Sincronizador sincronizador;
};

Estado& estado() {
    // Built on first use, which the language makes thread-safe, so the function can be installed
    // even while other static objects are still being initialized.
    static Estado e;
    return e;
}

// An unset `grupos` means every group and calls the overload without arguments. A set but empty
// string is still passed on as a list, so the two cases are not interchangeable.
void sincronizarPaquete(PackageDatabase paquete, const std::optional<std::string>& grupos) {
    switch (paquete) {
        case PackageDatabase::MIRVO:
            grupos ? SUP_MIRVOMIRVODB::synchronize(*grupos) : SUP_MIRVOMIRVODB::synchronize();
            break;
        case PackageDatabase::CMKT:
            grupos ? SUP_CMKTCMKTDB::synchronize(*grupos) : SUP_CMKTCMKTDB::synchronize();
            break;
        case PackageDatabase::JOQ00:
            grupos ? SUP_JOQ00JOQ00DB::synchronize(*grupos) : SUP_JOQ00JOQ00DB::synchronize();
            break;
    }
}

// The exception's kind and reason, as the console line gives them.
std::pair<std::string, std::string> describir(const std::exception& e) {
    // Tried first because PersistenceError carries its own name and message; other exceptions
    // share the fixed name "std::exception" and give their what() text.
    if (const auto* p = dynamic_cast<const mobile::PersistenceError*>(&e)) return {p->name(), p->message()};
    return {"std::exception", e.what()};
}

// The callers learn a synchronization's outcome from the platform callbacks; the failure is still logged.
void registrarFallo(const char* operacion) {
    // Rethrows the exception being handled so that its type can be examined in one place. It must
    // therefore be called from inside a catch block: with no exception in flight, a bare throw
    // ends the program.
    try {
        throw;
    } catch (const std::exception& e) {
        const auto [nombre, razon] = describir(e);
        MLOG_WARN("%@: %@ .- %@", operacion, nombre, razon);
    } catch (...) {
        // Something not derived from std::exception was thrown, so there is no text to report.
        MLOG_WARN("%@: unknown", operacion);
    }
}

}  // namespace FILE_LOCAL
}  // namespace

// --- Synchronization parameters ------------------------------------------------------------------------------------

void ZSyncParameter::implementSyncParameter() {
    // Read once, before any transaction opens, so all entities receive the same upper-case user.
    const std::string usuario = ZSettingController::upperCaseSyncUser().toStdString();
    // The entities of one package in a row share one commit: each commit waits for the disk.
    std::optional<mobile::Transaction> tx;
    // Package of the open transaction. It starts empty, which matches no row, so the first row
    // always opens one.
    std::string_view abierto;
    for (const FILE_LOCAL::Entidad& e : FILE_LOCAL::kEntidades) {
        // Only a change from the previous row matters, not whether the package was seen before.
        // The table gives four runs and four commits: CMKT, MIRVO up to SUP_MIRVONOTIF_LDCTRL,
        // JOQ00, and MIRVO again for SUP_MIRVONOTIFICATION.
        if (e.paquete != abierto) {
            if (tx) tx->commit();
            // The argument of emplace is evaluated before emplace destroys the old value. Without
            // this reset the next transaction would begin while the previous object still existed.
            tx.reset();
            tx.emplace(FILE_LOCAL::transaccionDe(e.paquete));
            abierto = e.paquete;
        }
        if (e.traza) MLOG_CONSOLE("%@SynchronizationParameters: %@", e.clase, usuario);
        auto parametros = e.parametros();
        if (!parametros) {
            // The runtime always hands one out; a missing one must not end the start-up with a crash.
            MLOG_ERROR("%@: sin parametros de sincronizacion", e.clase);
            // Skips this entity alone; the transaction stays open for the other rows of its run.
            continue;
        }
        // The value has to be in place before save, and the save belongs to the open transaction.
        // If either call throws, earlier runs stay committed: a failure in JOQ00 comes after CMKT
        // and the long MIRVO run.
        parametros->setParameterValue(usuario);
        parametros->save();
    }
    // No package change follows the last run, so it is committed here. `tx` would be empty only if
    // the table had no rows.
    if (tx) tx->commit();
}

// Reads the same table as implementSyncParameter, so the two cannot drift apart. The first entry
// is "CMKT.SUP_CMKTLEAD_LDCTRL". An entity that was skipped for lack of parameters is still
// listed.
QStringList ZSyncParameter::entidadesSincronizadas() {
    QStringList out;
    for (const FILE_LOCAL::Entidad& e : FILE_LOCAL::kEntidades)
        out << QStringLiteral("%1.%2").arg(QLatin1String(e.paquete), QLatin1String(e.clase));
    return out;
}

// --- Group lists --------------------------------------------------------------------------------------------------

QStringList ZSyncParameter::listaA() {
    // Positions matter: listaB, listaC and listaAplicacion take the first 13 of these 14 entries,
    // leaving out the final kSyncGrpPdvLoadCtrl. The repeated kSyncGrpActvtActive counts towards
    // the 13. Adding or removing an entry means adjusting those three cuts.
    return {kSyncGrpActvtActive,
            kSyncGrpClosedActvtLoadCtrl,
            kSyncGrpActiveActvtLoadCtrl,
            kSyncGrpActvtClosed,
            kSyncGrpActvtActive,
            kSyncGrpPdvData,
            kSyncGrpTaskData,
            kSyncGrpNotifData,
            kSyncGrpAlertActive,
            kSyncGrpTaskLoadCtrl,
            kSyncGrpNotifLoadCtrl,
            kSyncGrpResellerData,
            kSyncGrpActiveAlertsLoadCtrl,
            kSyncGrpPdvLoadCtrl};
}

QStringList ZSyncParameter::listaB() {
    // Cuts off kSyncGrpPdvLoadCtrl so that it can go back at the end, after kSyncGrpCustData: 13 +
    // 2 = 15 entries.
    QStringList l = listaA().mid(0, 13);
    l << kSyncGrpCustData << kSyncGrpPdvLoadCtrl;
    return l;
}

QStringList ZSyncParameter::listaC() {
    // The same cut as in listaB, with the two DW groups placed before the customer group: 13 + 4 =
    // 17 entries.
    QStringList l = listaA().mid(0, 13);
    l << kSyncGrpPdvDistrDW << kSyncGrpPdvJOQDW << kSyncGrpCustData << kSyncGrpPdvLoadCtrl;
    return l;
}

QStringList ZSyncParameter::listaJ() { return {kSyncGrpSegmentacionJOQ, kSyncGrpClientes, kSyncGrpMaestros}; }

QStringList ZSyncParameter::listaAplicacion(std::string_view edicion, bool cdm) {
    // When the dashboard groups are not due, the edition makes no difference.
    if (!cdm) return listaB();
    if (edicion == "JOQ") return listaC();
    // This edition takes kSyncGrpPdvDistrDW but not kSyncGrpPdvJOQDW, which only listaC has.
    if (edicion == "QELT") {
        QStringList l = listaA().mid(0, 13);
        l << kSyncGrpPdvDistrDW << kSyncGrpCustData << kSyncGrpResellerData;
        return l;
    }
    // For any other edition the `cdm` flag changes nothing, since both values lead to listaB.
    return listaB();
}

// A single name comes out without a comma and an empty list as an empty string, which
// sincronizarPaquete does not treat as "every group".
std::string ZSyncParameter::unir(const QStringList& grupos) { return grupos.join(QLatin1Char(',')).toStdString(); }

// --- Group synchronizations ----------------------------------------------------------------------------------------

void ZSyncParameter::setSincronizador(Sincronizador sincronizador) {
    std::lock_guard lock(FILE_LOCAL::estado().mutex);
    // An empty function is a valid value and restores the default route. A synchronization already
    // under way keeps the copy it took.
    FILE_LOCAL::estado().sincronizador = std::move(sincronizador);
}

void ZSyncParameter::sincronizar(PackageDatabase paquete, const std::optional<std::string>& grupos) {
    Sincronizador s;
    {
        // The lock covers the copy only. Holding it during the call would block setSincronizador
        // for the whole synchronization, and would deadlock if the installed function itself
        // called setSincronizador.
        std::lock_guard lock(FILE_LOCAL::estado().mutex);
        s = FILE_LOCAL::estado().sincronizador;
    }
    if (s)
        s(paquete, grupos);
    else
        FILE_LOCAL::sincronizarPaquete(paquete, grupos);
}

// The callers learn the outcome from the platform callbacks; a failure here is only logged.
void ZSyncParameter::sincronizarCambios() {
    try {
        // Inside the try and before the synchronization: if the switch cannot be set, the failure
        // is logged and nothing is synchronized.
        ZSettingController::activarAsync();
        sincronizar(PackageDatabase::MIRVO, unir(listaA()));
    } catch (...) {
        FILE_LOCAL::registrarFallo("sincronizarCambios");
    }
}

void ZSyncParameter::sincronizarCambios(const QString& grupo) {
    try {
        ZSettingController::activarAsync();
        // listaA returns a new list on each call, so appending here does not affect later calls.
        // `grupo` becomes the fifteenth entry and is not checked against the names already
        // present.
        sincronizar(PackageDatabase::MIRVO, unir(listaA() << grupo));
    } catch (...) {
        FILE_LOCAL::registrarFallo("sincronizarCambios");
    }
}

void ZSyncParameter::sincronizarCambiosCMKT() {
    try {
        ZSettingController::activarAsync();
        // No list, so sincronizarPaquete calls the overload that covers the whole package.
        sincronizar(PackageDatabase::CMKT, std::nullopt);
    } catch (...) {
        FILE_LOCAL::registrarFallo("sincronizarCambiosCMKT");
    }
}

void ZSyncParameter::sincronizarCambiosJOQ() {
    try {
        sincronizar(PackageDatabase::JOQ00, std::nullopt);
    } catch (const std::exception& e) {
        // Uses describir directly, not registrarFallo, because this operation reports to the
        // console and not as a warning.
        const auto [nombre, razon] = FILE_LOCAL::describir(e);
        MLOG_CONSOLE("EXCEPTION (sincronizarCambiosJOQ) %@ .- %@", nombre, razon);
    } catch (...) {
        MLOG_CONSOLE("EXCEPTION (sincronizarCambiosJOQ) %@ .- %@", "unknown", "");
    }
}

void ZSyncParameter::sincronizarCambiosJOQ(const QString& grupo) {
    try {
        ZSettingController::activarAsync();
        // Three fixed names plus `grupo`, four in all.
        sincronizar(PackageDatabase::JOQ00, unir(listaJ() << grupo));
    } catch (...) {
        FILE_LOCAL::registrarFallo("sincronizarCambiosJOQ");
    }
}

void ZSyncParameter::sincronizarAplicacion() {
    try {
        // The decision must be taken before the time is stored below, because both use
        // kLastAllSync. With edition "JOQ", the first successful run of a day sends the 17 entries
        // of listaC; a second run that day finds today's time and sends the 15 of listaB.
        const QStringList lista = listaAplicacion(kAppType, necesitaSincronizarCDM());
        ZSettingController::activarAsync();
        sincronizar(PackageDatabase::MIRVO, unir(lista));
        // Reached only when sincronizar returned without throwing, so after a failure the
        // dashboard groups remain due and the next attempt asks for them again.
        salvarFechaUltimaSincronizacion();
    } catch (...) {
        FILE_LOCAL::registrarFallo("sincronizarAplicacion");
    }
}

// --- Stored times -------------------------------------------------------------------------------------------------

bool ZSyncParameter::necesitaSincronizarCDM() {
    auto& defaults = foundation::UserDefaults::standard();
    defaults.synchronize();
    // Taken from the replaceable current clock, as in guardarFecha, so the stored time and the
    // time it is compared with have the same source and unit.
    const double now = mobile::secondsSinceEpoch(mobile::Clock::current().now());
    // The same calendar day of the device's zone: what comparing the two dates' full texts amounts to.
    return SyncPromptRules::sincronizacionDiaria(now, SyncPromptRules::storedTime(defaults, kLastAllSync).value_or(0));
}

// Overwrites the earlier time under the key and catches nothing. sincronizarAplicacion logs a
// failure from here, while direct callers of the two public operations below receive it.
void ZSyncParameter::guardarFecha(const QString& clave) {
    auto& defaults = foundation::UserDefaults::standard();
    defaults.setDouble(mobile::secondsSinceEpoch(mobile::Clock::current().now()), clave);
    defaults.synchronize();
}

void ZSyncParameter::salvarFechaUltimaSincronizacion() { guardarFecha(kLastAllSync); }

// Kept under its own key, so recording a question does not make the full synchronization look done
// to necesitaSincronizarCDM.
void ZSyncParameter::salvarFechaUltimaPregunta() { guardarFecha(kLastAsk); }
