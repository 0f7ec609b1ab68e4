#include "app/pdvpanels/PVGeneralDataSend.h"

#include "app/common/PackageDataWorker.h"
#include "app/network/ZNetworkUtils.h"
#include "app/shell/AppServices.h"
#include "mobile/log/Logger.h"

#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVORESELLER.h"

namespace {

template <class Root>
PVGeneralDataSend::Outcome sendRoot(const std::shared_ptr<Root>& root, bool submit, void (Root::*operation)()) {
    using Outcome = PVGeneralDataSend::Outcome;
    if (!root) return Outcome::Missing;
    if (!PVGeneralDataSend::mayRecord(true, true, root->replayPending(), root->pending())) return Outcome::Busy;
    if (!submit) {
        ((*root).*operation)();
        return Outcome::Recorded;
    }
    auto unit = SUP_MIRVOMIRVODB::beginDurableUnit();
    ((*root).*operation)();
    root->submitPending();
    unit.finish();
    return Outcome::Submitted;
}

}  // namespace

PVGeneralDataSend::Outcome PVGeneralDataSend::run(const QString& key, Partner partner, bool submit) {
    if (!AppServices::shared().connected() || !ZNetworkUtils::checkNetwork()) {
        MLOG_INFO("No se puede conectar con el servidor, las operaciones pendientes no se han enviado.");
        return Outcome::Offline;
    }
    try {
        if (partner == Partner::PointOfSale)
            return sendRoot(SUP_MIRVOPDV::findByPrimaryKey(key.toStdString()), submit, &SUP_MIRVOPDV::UPDATE_PDV_GEN_DATA);
        return sendRoot(SUP_MIRVORESELLER::findByPrimaryKey(key.toStdString()), submit, &SUP_MIRVORESELLER::UPDATE_RESELLER);
    } catch (const std::exception& e) {
        MLOG_INFO("Error enviando peticiones pendientes: %@", e.what());
        return Outcome::Failed;
    }
}

void PVGeneralDataSend::start(const QString& key, Partner partner, bool submit) {
    PackageDataWorker::start("de los datos generales", [key, partner, submit] { run(key, partner, submit); });
}
