/*
 * Builds the detail's snapshot step by step around one alert found by its ID. The rows that hang
 * from the alert come from its own relationship lists, names and descriptions from AlertLookups,
 * and the right to work it from a customizing row judged by AlertRules. The partner's role steers
 * the last part, as it decides which table is searched and which role letter is passed to the
 * offers callback.
 */
#include "app/alerts/AlertDetailModel.h"

#include "app/alerts/AlertLookups.h"
#include "app/alerts/AlertRules.h"
#include "app/common/StoredText.h"
#include "app/config/Edition.h"

#include "SUP_MIRVOA_ALERT_COMMENTS.h"
#include "SUP_MIRVOCRMDORD_AUTH_CUST.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVORESELLER.h"

#include <vector>

namespace {
namespace FILE_LOCAL {

// A null type or category is looked up as empty text. Without a matching row both authorisations
// stay unset, and AlertRules::permission then answers false.
bool permission(const SUP_MIRVOALERT_ACTIVE& alert) {
    std::optional<QString> gc, ga;
    if (auto row =
            SUP_MIRVOCRMDORD_AUTH_CUST::findByPrimaryKey(alert.ALERT_TYPE().value_or(""), alert.ALERT_CAT().value_or(""))) {
        gc = QString::fromStdString(row->GC_AUTH());
        ga = QString::fromStdString(row->GA_AUTH());
    }
    return AlertRules::permission(kAppGes, gc, ga);
}

// For each line not gone, the candidates are offered in the order update text, upsert text, stored
// text.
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
    // Everything below dereferences the alert, so a missing one returns the model with its
    // defaults: empty lists and every flag false.
    if (!model.alert) return model;
    SUP_MIRVOALERT_ACTIVE& alert = *model.alert;
    for (const auto& r : alert.ALERTRESULTSs())
        if (!r->isDeleted() && r->pendingChange() != u'D') model.results.push_back(r);
    model.customizing = SUP_MIRVOALERT_RESULT_CUST::findByAlertType(alert.ALERT_TYPE().value_or(""));
    model.commentLines = alert.ALERTCOMMENTSs();
    model.comment = FILE_LOCAL::comment(model.commentLines);
    model.responsibles = alert.ALERTRESPONSIBLEs();
    model.facts = AlertHeaderFacts::of(alert);
    model.permiso = FILE_LOCAL::permission(alert);
    const bool pdv = AlertLookups::isPointOfSale(alert);
    // A head being deleted still sets partnerStored, so both flags can be true together.
    if (const auto head = pdv ? AlertLookups::pointOfSale(alert.BP_NUMBER()) : nullptr) {
        model.deletedPdv = head->isDeleted() || head->pendingChange() == u'D';
        model.partnerStored = true;
    }
    if (!pdv && alert.BP_NUMBER()) {
        model.partnerStored = SUP_MIRVORESELLER::findByPrimaryKey(*alert.BP_NUMBER()) != nullptr;
    }
    model.partnerName = AlertLookups::partnerName(alert);
    // The callback may be empty, so it is tested before the call.
    model.visitOffered =
        alert.BP_NUMBER() && offers &&
        offers(QString::fromStdString(*alert.BP_NUMBER()), pdv ? QStringLiteral("P") : QStringLiteral("D"), false);
    return model;
}
