/*
 * Passes each status record to the delegate, locked once for the three calls so that it cannot be
 * destroyed between them.
 */
#include "app/support/ZSincListener.h"

#include "app/sync/ZSyncListener.h"
#include "mobile/log/Logger.h"

void ZSincListener::onGetSyncStatusChange(const mobile::sync::SyncStatusInfo& info) {
    if (auto d = delegado_.lock()) {
        // A record without a name leaves the last status text standing.
        if (!info.currentMBO.empty()) d->tratandoMBO(QString::fromStdString(info.currentMBO));
        d->actualizarRecibidos(info.bytesReceived);
        d->actualizarEnviados(info.bytesSent);
    }
    MLOG_DEBUG("%@", ZSyncListener::stateName(info.state));
}
