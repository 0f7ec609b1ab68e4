/*
 * Sorts a list's alerts into open ones, which become rows, and closed ones, of which only the ID
 * is kept. Both ways in, by IDs or by priority, end in fill, which first reads the categories and
 * result counts of the whole set and then builds one row per alert in the order it was given.
 */
#include "app/alerts/AlertExpandListModel.h"
#include "app/common/StoredRowKey.h"

#include "app/alerts/AlertCardPage.h"
#include "app/alerts/AlertLookups.h"
#include "app/alerts/AlertRules.h"
#include "app/common/OptionalText.h"
#include "app/shell/ShellConstants.h"

#include <memory>
#include <set>

AlertExpandListModel AlertExpandListModel::read(const std::vector<std::string>& ids) {
    AlertExpandListModel model;
    const std::string final = kStatusFinal.toStdString();
    // Read anew, so that a closing or the results the detail added since show.
    AlertArrayRows open;
    for (const std::string& id : ids) {
        auto alert = AlertLookups::alertById(id);
        // A null STATUS compares unequal to the final one, so such an alert stays open.
        if (!alert || alert->STATUS() == final)
            model.closed.insert(id);
        else
            open.push_back(std::move(alert));
    }
    model.fill(open);
    return model;
}

// Starts from the open alerts rather than from the IDs, so it also brings rows the list did not
// have. With IDs A and B while B and C are open, the rows are B and C, and closed holds A.
AlertExpandListModel AlertExpandListModel::readPriority(const std::string& priority, const std::vector<std::string>& ids) {
    AlertExpandListModel model;
    const auto open = AlertCardPage::all(priority);
    std::set<std::string> stillOpen;
    for (const auto& a : open) stillOpen.insert(a->ALERT_ID());
    for (const std::string& id : ids)
        if (!stillOpen.count(id)) model.closed.insert(id);
    model.fill(open);
    return model;
}

// The raw pointers gathered here stay valid because `open` owns the alerts until the rows are
// built.
void AlertExpandListModel::fill(const AlertArrayRows& open) {
    AlertExpandListModel& model = *this;
    std::vector<const SUP_MIRVOALERT_ACTIVE*> all, expiring;
    for (const auto& a : open) {
        all.push_back(a.get());
        if (AlertLookups::hasExpiry(*a)) expiring.push_back(a.get());
    }
    const auto categories = AlertLookups::categoryDescriptions(all);
    const auto results = AlertLookups::resultCounts(expiring);
    for (const auto& a : open) {
        Row row;
        row.alertId = a->ALERT_ID();
        row.stored = storedRowOf(*a);
        const auto category = categories.find(a->ALERT_ID());
        // The point of sale whatever the role: a distributor alert reads as one without description.
        const auto pdvName = AlertLookups::pointOfSaleName(a->BP_NUMBER());
        // The title needs both the category and the name; if either is missing the fixed text
        // stands in for the whole.
        row.title = category != categories.end() && pdvName ? QStringLiteral("%1 en %2").arg(category->second, *pdvName)
                                                            : QStringLiteral("Alerta sin descripción");
        const QString expiry = AlertLookups::date(a->EXPIRY_DATE());
        row.subtitle = expiry.isEmpty() ? QString() : QStringLiteral("Vencimiento: %1").arg(expiry);
        const auto count = results.find(a->ALERT_ID());
        // An alert missing from the counts has no results or was not counted for want of an
        // expiry; both pass 0.
        row.marker = AlertRules::showsPriorityMarker(AlertLookups::hasExpiry(*a), count == results.end() ? 0 : count->second);
        if (row.marker) row.colour = AlertRules::priorityColour(optionalText(a->PRIORITY()));
        model.rows.push_back(std::move(row));
    }
}
