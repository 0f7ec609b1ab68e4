#include "app/pdvpanels/PVGeneralDataSend.h"

#include "app/network/ZNetworkUtils.h"
#include "app/shell/AppServices.h"
#include "foundation/Dispatch.h"
#include "mobile/db/DatabaseScope.h"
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
    // The thread works on the databases the caller works on.
    auto mirvo = mobile::DatabaseDirectory::current(SUP_MIRVOMIRVODB::metaData());
    foundation::performInBackground([key, partner, submit, mirvo] {
        mobile::DatabaseScope scope(mirvo);
        run(key, partner, submit);
    });
}
