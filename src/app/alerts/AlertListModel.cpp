/*
 * Reads the alerts of one point of sale and turns each one not in the final status into a plain
 * row, in the order the finder returns them. Descriptions and result counts are looked up alert by
 * alert.
 */
#include "app/alerts/AlertListModel.h"
#include "app/common/StoredRowKey.h"

#include "SUP_MIRVOALERT_ACTIVE.h"
#include "app/alerts/AlertLookups.h"
#include "app/alerts/AlertRules.h"
#include "app/common/OptionalText.h"
#include "app/shell/ShellConstants.h"

AlertListModel AlertListModel::read(const std::string& pdvKey) {
    AlertListModel model;
    model.pointOfSaleName = AlertLookups::pointOfSaleName(pdvKey);
    const std::string closed = kStatusFinal.toStdString();
    for (const auto& alert : SUP_MIRVOALERT_ACTIVE::findByBP(pdvKey)) {
        // A null STATUS is not equal to the final one, so the alert is listed.
        if (alert->STATUS() == closed) continue;
        AlertListRow row;
        row.alertId = alert->ALERT_ID();
        row.stored = storedRowOf(*alert);
        row.category = AlertLookups::categoryDescription(*alert).value_or(QString());
        const QString expiry = AlertLookups::date(alert->EXPIRY_DATE());
        if (!expiry.isEmpty()) row.expiry = QStringLiteral("Vencimiento: %1").arg(expiry);
        const auto i = AlertRules::priorityIndex(optionalText(alert->PRIORITY()));
        // A priority outside the table leaves the text empty.
        if (i) row.priority = AlertRules::priorities()[static_cast<std::size_t>(*i)].text;
        // As on the cards: the priority until an action plan exists.
        row.marker = AlertRules::showsPriorityMarker(AlertLookups::hasExpiry(*alert), AlertLookups::resultCount(*alert));
        row.markerColour = AlertRules::priorityColour(optionalText(alert->PRIORITY()));
        // Must follow resultCount, which goes through the alert's list of results; the row holds
        // its own values by now.
        alert->clearRelationshipObjects();
        model.rows.push_back(std::move(row));
    }
    return model;
}
