/*
 * Submits the queued condition operations of a point of sale and reports how far it got. An
 * attempt needs a connection, then pending lines, then the point of sale's own row, whose
 * submitPending does the sending. Background sendings and other queued work share one named lane,
 * which keeps them in order.
 */
#include "app/commterms/CTEnvio.h"

#include "app/common/PackageDataWorker.h"
#include "app/network/ZNetworkUtils.h"
#include "app/shell/AppServices.h"
#include "mobile/log/Logger.h"

#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_COMM_COND.h"

#include <exception>

namespace {

constexpr const char* kSeparador = "-----------------------------------------------------------";

// Two quick departures must not submit the same lines twice at once.
const std::string kCarril = "commterms.envio";

}  // namespace

CTEnvio::Resultado CTEnvio::enviar(const QString& pdvKey) {
    if (!AppServices::shared().connected() || !ZNetworkUtils::checkNetwork()) {
        MLOG_INFO("%@", kSeparador);
        MLOG_INFO("No se puede conectar con el servidor, las operaciones pendientes no se han enviado.");
        return Resultado::SinConexion;
    }
    try {
        // The check takes no key, so pending lines of another point of sale also let the attempt
        // go on.
        if (SUP_MIRVOPDV_COMM_COND::getPendingObjects().empty()) {
            MLOG_INFO("%@", kSeparador);
            MLOG_INFO("No hay operaciones COMM_COND pendientes.");
            return Resultado::NadaPendiente;
        }
        MLOG_INFO("%@", kSeparador);
        MLOG_INFO("Operaciones pendientes COMM_COND a SUP.");
    } catch (const std::exception& e) {
        // A failed check is only logged: the submission below is still tried and decides the
        // result.
        MLOG_INFO("Error enviando peticiones pendientes del MBO COMM_COND: %@", e.what());
    }
    try {
        auto root = SUP_MIRVOPDV::findByPrimaryKey(pdvKey.toStdString());
        if (!root) return Resultado::SinPdv;
        root->submitPending();
        return Resultado::Enviado;
    } catch (const std::exception& e) {
        MLOG_INFO("Error enviando peticiones pendientes del MBO COMM_COND: %@", e.what());
        return Resultado::Fallo;
    }
}

void CTEnvio::enviarEnSegundoPlano(const QString& pdvKey) {
    // The key is captured by value because the work can outlive the caller's string; the Resultado
    // is dropped.
    PackageDataWorker::inOrder(kCarril, "del envío de las condiciones comerciales", [pdvKey] { enviar(pdvKey); });
}

void CTEnvio::enCola(const std::string& whose, std::function<void()> work) {
    PackageDataWorker::inOrder(kCarril, whose, std::move(work));
}

void CTEnvio::esperar() { PackageDataWorker::waitForLane(kCarril); }
