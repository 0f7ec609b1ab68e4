#include "app/commterms/CTEnvio.h"

#include "app/network/ZNetworkUtils.h"
#include "app/shell/AppServices.h"
#include "foundation/SerialQueue.h"
#include "mobile/db/DatabaseScope.h"
#include "mobile/log/Logger.h"

#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_COMM_COND.h"

#include <exception>

namespace {

constexpr const char* kSeparador = "-----------------------------------------------------------";

foundation::SerialQueue& cola() {
    // Two quick departures must not submit the same lines twice at once.
    static foundation::SerialQueue queue(QStringLiteral("commterms.envio"));
    return queue;
}

}  // namespace

CTEnvio::Resultado CTEnvio::enviar(const QString& pdvKey) {
    if (!AppServices::shared().connected() || !ZNetworkUtils::checkNetwork()) {
        MLOG_INFO("%@", kSeparador);
        MLOG_INFO("No se puede conectar con el servidor, las operaciones pendientes no se han enviado.");
        return Resultado::SinConexion;
    }
    try {
        if (SUP_MIRVOPDV_COMM_COND::getPendingObjects().empty()) {
            MLOG_INFO("%@", kSeparador);
            MLOG_INFO("No hay operaciones COMM_COND pendientes.");
            return Resultado::NadaPendiente;
        }
        MLOG_INFO("%@", kSeparador);
        MLOG_INFO("Operaciones pendientes COMM_COND a SUP.");
    } catch (const std::exception& e) {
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
    auto mirvo = mobile::DatabaseDirectory::current(SUP_MIRVOMIRVODB::metaData());
    cola().async([pdvKey, mirvo] {
        mobile::DatabaseScope scope(mirvo);
        enviar(pdvKey);
    });
}

void CTEnvio::esperar() {
    cola().sync([] {});
}
