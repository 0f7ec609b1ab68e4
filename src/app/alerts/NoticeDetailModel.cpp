#include "app/alerts/NoticeDetailModel.h"

#include "app/common/StoredText.h"
#include "mobile/log/Logger.h"

#include "SUP_MIRVONOTIF_COMMENTS.h"
#include "SUP_MIRVONOTIF_RESPONSIBLE.h"
#include "SUP_MIRVONOTIF_STATUS_CUST.h"

#include <exception>
#include <vector>

namespace {
namespace FILE_LOCAL {

QString mainResponsible(SUP_MIRVONOTIFICATION& aviso) {
    try {
        for (const auto& r : aviso.NOTIFRESPONSIBLEs()) {
            if (r->ISMAIN() != std::optional<std::string>("")) continue;
            if (r->NAME_FIRST() && r->NAME_LAST())
                return QStringLiteral("%1 %2").arg(QString::fromStdString(*r->NAME_FIRST()),
                                                   QString::fromStdString(*r->NAME_LAST()));
            break;
        }
    } catch (const std::exception& e) {
        MLOG_ERROR("No se pudieron leer los responsables del aviso %@: %@", aviso.NOTIF_ID(), e.what());
    }
    return {};
}

QString statusText(const std::string& status) {
    try {
        if (const auto found = SUP_MIRVONOTIF_STATUS_CUST::findByStatusCod(status))
            return QString::fromStdString(found->NOTIF_STS_DESC());
    } catch (const std::exception& e) {
        MLOG_ERROR("No se pudo leer el estado %@: %@", status, e.what());
    }
    return {};
}

QString comment(SUP_MIRVONOTIFICATION& aviso) {
    try {
        std::vector<std::string> rows;
        for (const auto& line : aviso.NOTIFCOMMENTSs())
            if (!StoredText::gone(*line))
                rows.push_back(StoredText::firstOf(
                    {line->NOTIF_UPDATE_COMMENTSIM_TEXT(), line->NOTIF_UPSERT_COMMENTSIM_TEXT(), line->TEXT()}));
        return StoredText::joined(rows);
    } catch (const std::exception& e) {
        MLOG_ERROR("No se pudo leer el comentario del aviso %@: %@", aviso.NOTIF_ID(), e.what());
    }
    return {};
}

}  // namespace FILE_LOCAL
}  // namespace

NoticeDetailModel NoticeDetailModel::read(const std::string& notifId) {
    NoticeDetailModel model;
    model.aviso = SUP_MIRVONOTIFICATION::findByNotifId(notifId);
    if (!model.aviso) return model;
    model.creadoPor = FILE_LOCAL::mainResponsible(*model.aviso);
    model.estado = FILE_LOCAL::statusText(model.aviso->STATUS());
    model.comentario = FILE_LOCAL::comment(*model.aviso);
    return model;
}
