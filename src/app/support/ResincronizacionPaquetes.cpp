/*
 * Runs the three package downloads in a fixed order, turns their exceptions into a list of failed
 * names, and keeps the time of the last run that did not fail. The factories cmkt, mirvo and joq
 * bind a package to its reset requests and its database; ejecutar hands the packages to paso,
 * which catches what they throw. The daily check, the recording of a result and the date text
 * share one stored number, seconds since the epoch, so the daily check has to be made before a
 * run's result is recorded.
 */
#include "app/support/ResincronizacionPaquetes.h"

#include "app/common/Utils.h"
#include "app/settings/ZSettingController.h"
#include "app/sync/SyncPromptRules.h"
#include "foundation/UserDefaults.h"
#include "mobile/core/Clock.h"
#include "mobile/log/Logger.h"

#include "SUP_CMKTACTION_LDCTRL.h"
#include "SUP_CMKTCMKTDB.h"
#include "SUP_CMKTLEAD_LDCTRL.h"
#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPDV_HEAD_LDCTRL.h"
#include "SUP_MIRVOPDV_LDCTRL.h"

#include <QDateTime>
#include <QTimeZone>

ResincronizacionPaquetes::Resultado ResincronizacionPaquetes::ejecutar(bool diaria, const Paquete& cmkt, const Paquete& mirvo,
                                                                       const Paquete& joq) {
    Resultado r;
    // paso returns true on failure, so this is the failed branch. When CMKT and JOQ both fail,
    // fallidos holds CMKT, MIRVO, JOQ, although MIRVO was not attempted.
    if (paso(diaria, cmkt)) {
        r.fallidos.push_back(cmkt.nombre);
        r.fallidos.push_back(mirvo.nombre);  // its data would rest on a failed CMKT download
    } else if (paso(diaria, mirvo)) {
        r.fallidos.push_back(mirvo.nombre);
    }
    if (paso(diaria, joq)) r.fallidos.push_back(joq.nombre);
    r.fallo = !r.fallidos.empty();
    return r;
}

bool ResincronizacionPaquetes::paso(bool diaria, const Paquete& p) {
    // Only chooses the log text; it has to match the name that joq() sets.
    const bool isJoq = p.nombre == "JOQ";
    try {
        // Both functions are tested first because calling an empty std::function throws, which the
        // handler below would count as a failure of the package.
        if (diaria && p.reset) p.reset();
        if (p.sincronizar) p.sincronizar();
        return false;
    } catch (const std::exception& e) {
        MLOG_INFO("%@", isJoq ? "JOQ Error en la sincronización" : "Error en la sincronización");
        MLOG_INFO("Descripción %@", e.what());
        return true;
    }
}

void ResincronizacionPaquetes::operacionesResetCMKT(const QString& usuario) {
    MLOG_INFO("INFO: Operaciones de Reset CMKT");
    // finish() is reached only when both controls have queued their requests; an exception before
    // it skips the rest and, on a daily run, ends in paso.
    auto unit = SUP_CMKTCMKTDB::beginDurableUnit();
    auto action = SUP_CMKTACTION_LDCTRL::getInstance();
    action->setUSERID(usuario.toStdString());
    action->RESET_ACTION_LDCTRL();
    action->submitPending();
    auto lead = SUP_CMKTLEAD_LDCTRL::getInstance();
    lead->setUSERID(usuario.toStdString());
    lead->RESET_LEAD_LDCTRL();
    lead->submitPending();
    unit.finish();
}

void ResincronizacionPaquetes::operacionesResetMIRVO(const QString& usuario) {
    MLOG_INFO("INFO: Operaciones de Reset MIRVO");
    auto unit = SUP_MIRVOMIRVODB::beginDurableUnit();
    auto head = SUP_MIRVOPDV_HEAD_LDCTRL::getInstance();
    head->setUSERID(usuario.toStdString());
    head->setPDV_NUMBER("");
    head->PDV_HEAD_LDCTRL_RESET();
    head->submitPending();
    auto pdv = SUP_MIRVOPDV_LDCTRL::getInstance();
    pdv->setUSERID(usuario.toStdString());
    pdv->setPDV_NUMBER("");
    pdv->PDV_LDCTRL_RESET();
    pdv->submitPending();
    unit.finish();
}

ResincronizacionPaquetes::Paquete ResincronizacionPaquetes::cmkt(std::weak_ptr<ZSincListenerDelegado> delegado) {
    // The user is looked up when the reset runs, not when the package is built.
    return {"CMKT", [] { operacionesResetCMKT(ZSettingController::upperCaseSyncUser()); },
            [delegado] {
                // The listener is a local passed by address, so the pointer is valid only until
                // synchronizeWithListener returns. The weak capture means that a package does not
                // keep the delegate alive.
                ZSincListener listener(delegado);
                SUP_CMKTCMKTDB::synchronizeWithListener(&listener);
            }};
}

ResincronizacionPaquetes::Paquete ResincronizacionPaquetes::mirvo(std::weak_ptr<ZSincListenerDelegado> delegado) {
    return {"MIRVO", [] { operacionesResetMIRVO(ZSettingController::upperCaseSyncUser()); },
            [delegado] {
                ZSincListener listener(delegado);
                SUP_MIRVOMIRVODB::synchronizeWithListener(&listener);
            }};
}

ResincronizacionPaquetes::Paquete ResincronizacionPaquetes::joq(std::weak_ptr<ZSincListenerDelegado> delegado) {
    // No reset requests here; paso calls this empty body on a daily run to no effect.
    return {"JOQ", [] {},
            [delegado] {
                MLOG_CONSOLE("=============ResetJOQ=============");
                ZSincListener listener(delegado);
                SUP_JOQ00JOQ00DB::synchronizeWithListener(&listener);
            }};
}

bool ResincronizacionPaquetes::sincronizacionDiaria() {
    const double now = mobile::secondsSinceEpoch(mobile::Clock::current().now());
    const auto last = SyncPromptRules::storedTime(foundation::UserDefaults::standard(), ZSettingController::kLastAllSync);
    // With no stored time, 0 is passed, which places the last run in 1970.
    return SyncPromptRules::sincronizacionDiaria(now, last.value_or(0), Utils::getTimeZone());
}

void ResincronizacionPaquetes::registrarResultado(const Resultado& resultado) {
    if (resultado.fallo) return;
    auto& defaults = foundation::UserDefaults::standard();
    defaults.setDouble(mobile::secondsSinceEpoch(mobile::Clock::current().now()), ZSettingController::kLastAllSync);
    defaults.synchronize();
}

QString ResincronizacionPaquetes::fechaUltimaSincronizacion() {
    const auto last = SyncPromptRules::storedTime(foundation::UserDefaults::standard(), ZSettingController::kLastAllSync);
    // Zero or less counts as never recorded, in line with the 0 that sincronizacionDiaria uses for
    // a missing time.
    if (!last || *last <= 0) return {};
    const QTimeZone zone(Utils::getTimeZone().toUtf8());
    // Stored seconds become the milliseconds Qt expects: 1700000000.5 gives 1700000000500. A zone
    // name Qt does not know falls back to the system's zone, so the date is not built with an
    // invalid one.
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(*last * 1000.0),
                                          zone.isValid() ? zone : QTimeZone::systemTimeZone())
        .toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}
