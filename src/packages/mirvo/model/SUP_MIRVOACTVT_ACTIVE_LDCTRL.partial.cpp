// The one load-control entry of an open activity (declared by the member line of actvt_active_ldctrl.mbo).
#include "SUP_MIRVOACTVT_ACTIVE_LDCTRL.h"

#include "SUP_MIRVOACTVT_ACTIVE.h"

#include "mobile/db/Transaction.h"
#include "mobile/log/Logger.h"

std::shared_ptr<SUP_MIRVOACTVT_ACTIVE_LDCTRL> SUP_MIRVOACTVT_ACTIVE_LDCTRL::makeOnceFor(const std::string& actvtId,
                                                                                        const std::string& user) {
    // The transaction holds the package's write lock, and the finder then reads through the writer: no
    // other maker can record an entry between the look and the creation.
    mobile::Transaction tx(currentDatabase());
    // A visit closed on the device needs no load: sent after its close, the load would be refused.
    const auto activity = SUP_MIRVOACTVT_ACTIVE::findByPrimaryKey(actvtId);
    const bool closed = activity && (activity->STATUS() == "E0003" || activity->getLastOperation() == "CLOSE_ACTVT");
    if (closed || !findByACTVT_ID(actvtId).empty()) {
        tx.commit();
        return nullptr;
    }
    auto entry = getInstance();
    MLOG_INFO("Creando entrada en ACTVT_LOAD_CTRL ID_ACTVT: %@", actvtId);
    entry->setACTVT_ID(actvtId);
    entry->setUSERID(user);
    entry->LOAD_ACTIVE_ACTVT_LDCTRL("X");
    tx.commit();
    return entry;
}
