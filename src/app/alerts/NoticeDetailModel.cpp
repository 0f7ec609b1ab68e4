/*
 * Loads a notice by its id together with the display texts that the detail screen needs. The
 * lookup comes first, and the helpers then work on the notice it found, each turning one part of
 * it into text. Where a helper finds no responsible or status to show, the text stays empty.
 */
#include "app/alerts/NoticeDetailModel.h"

#include "app/common/StoredText.h"

#include "SUP_MIRVONOTIF_COMMENTS.h"
#include "SUP_MIRVONOTIF_RESPONSIBLE.h"
#include "SUP_MIRVONOTIF_STATUS_CUST.h"

#include <vector>

namespace {
namespace FILE_LOCAL {

QString mainResponsible(SUP_MIRVONOTIFICATION& aviso) {
    for (const auto& r : aviso.NOTIFRESPONSIBLEs()) {
        if (r->ISMAIN() != std::optional<std::string>("")) continue;
        // Both name parts must be present. If either is missing the search ends here with an empty
        // name, even when a later row is complete.
        if (r->NAME_FIRST() && r->NAME_LAST())
            return QStringLiteral("%1 %2").arg(QString::fromStdString(*r->NAME_FIRST()), QString::fromStdString(*r->NAME_LAST()));
        break;
    }
    return {};
}

// A code without a row in the status table gives an empty text, not the code itself.
QString statusText(const std::string& status) {
    if (const auto found = SUP_MIRVONOTIF_STATUS_CUST::findByStatusCod(status))
        return QString::fromStdString(found->NOTIF_STS_DESC());
    return {};
}

QString comment(SUP_MIRVONOTIFICATION& aviso) {
    std::vector<std::string> rows;
    for (const auto& line : aviso.NOTIFCOMMENTSs())
        if (!StoredText::gone(*line))
            rows.push_back(
                StoredText::firstOf({line->NOTIF_UPDATE_COMMENTSIM_TEXT(), line->NOTIF_UPSERT_COMMENTSIM_TEXT(), line->TEXT()}));
    return StoredText::joined(rows);
    return {};
}

}  // namespace FILE_LOCAL
}  // namespace

NoticeDetailModel NoticeDetailModel::read(const std::string& notifId) {
    NoticeDetailModel model;
    model.aviso = SUP_MIRVONOTIFICATION::findByNotifId(notifId);
    // The helpers dereference the notice, so they run only when one was found.
    if (!model.aviso) return model;
    model.creadoPor = FILE_LOCAL::mainResponsible(*model.aviso);
    model.estado = FILE_LOCAL::statusText(model.aviso->STATUS());
    model.comentario = FILE_LOCAL::comment(*model.aviso);
    return model;
}
