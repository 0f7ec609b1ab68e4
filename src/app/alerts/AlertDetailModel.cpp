#include "app/alerts/AlertDetailModel.h"

#include "app/alerts/AlertLookups.h"
#include "app/alerts/AlertRules.h"
#include "app/common/StoredText.h"
#include "app/config/Edition.h"
#include "mobile/log/Logger.h"

#include "SUP_MIRVOA_ALERT_COMMENTS.h"
#include "SUP_MIRVOCRMDORD_AUTH_CUST.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVORESELLER.h"

#include <exception>
#include <vector>

namespace {
namespace FILE_LOCAL {

bool permission(const SUP_MIRVOALERT_ACTIVE& alert) {
    std::optional<QString> gc, ga;
    try {
        if (auto row =
                SUP_MIRVOCRMDORD_AUTH_CUST::findByPrimaryKey(alert.ALERT_TYPE().value_or(""), alert.ALERT_CAT().value_or(""))) {
            gc = QString::fromStdString(row->GC_AUTH());
            ga = QString::fromStdString(row->GA_AUTH());
        }
    } catch (const std::exception& e) {
        MLOG_ERROR("No se pudo leer la autorización de la alerta %@: %@", alert.ALERT_ID(), e.what());
    }
    return AlertRules::permission(kAppGes, gc, ga);
}

QString comment(const mobile::ObjectList<SUP_MIRVOA_ALERT_COMMENTS>& lines) {
    std::vector<std::string> rows;
    for (const auto& line : lines)
        if (!StoredText::gone(*line))
            rows.push_back(
                StoredText::firstOf({line->ALERT_UPDATE_COMMENTSIM_TEXT(), line->ALERT_UPSERT_COMMENTSIM_TEXT(), line->TEXT()}));
    return StoredText::joined(rows);
}

}  // namespace FILE_LOCAL
}  // namespace

AlertDetailModel AlertDetailModel::read(const std::string& alertId, const Offers& offers) {
    AlertDetailModel model;
    // An alert that cannot be read fails the read: only one that is not found is gone.
    model.alert = SUP_MIRVOALERT_ACTIVE::findByAlertId(alertId);
    if (!model.alert) return model;
    SUP_MIRVOALERT_ACTIVE& alert = *model.alert;
    try {
        for (const auto& r : alert.ALERTRESULTSs())
            if (!r->isDeleted() && r->pendingChange() != u'D') model.results.push_back(r);
        model.customizing = SUP_MIRVOALERT_RESULT_CUST::findByAlertType(alert.ALERT_TYPE().value_or(""));
    } catch (const std::exception& e) {
        MLOG_ERROR("No se pudieron leer los resultados de la alerta %@: %@", alertId, e.what());
    }
    try {
        model.commentLines = alert.ALERTCOMMENTSs();
    } catch (const std::exception& e) {
        MLOG_ERROR("No se pudo leer el comentario de la alerta %@: %@", alertId, e.what());
    }
    model.comment = FILE_LOCAL::comment(model.commentLines);
    try {
        model.responsibles = alert.ALERTRESPONSIBLEs();
    } catch (const std::exception& e) {
        MLOG_ERROR("No se pudieron leer los responsables de la alerta %@: %@", alertId, e.what());
    }
    model.facts = AlertHeaderFacts::of(alert);
    model.permiso = FILE_LOCAL::permission(alert);
    const bool pdv = AlertLookups::isPointOfSale(alert);
    if (const auto head = pdv ? AlertLookups::pointOfSale(alert.BP_NUMBER()) : nullptr) {
        model.deletedPdv = head->isDeleted() || head->pendingChange() == u'D';
        model.partnerStored = true;
    }
    if (!pdv && alert.BP_NUMBER()) {
        try {
            model.partnerStored = SUP_MIRVORESELLER::findByPrimaryKey(*alert.BP_NUMBER()) != nullptr;
        } catch (const std::exception& e) {
            MLOG_ERROR("No se pudo leer el interlocutor %@: %@", *alert.BP_NUMBER(), e.what());
        }
    }
    model.partnerName = AlertLookups::partnerName(alert);
    model.visitOffered =
        alert.BP_NUMBER() && offers &&
        offers(QString::fromStdString(*alert.BP_NUMBER()), pdv ? QStringLiteral("P") : QStringLiteral("D"), false);
    return model;
}
