/*
 * Works out the header's derived texts for one alert: the descriptions come from AlertLookups, the
 * manager from the alert's responsibles and the last amortisation from the profit lines of its
 * agreement.
 */
#include "app/alerts/AlertHeaderFacts.h"

#include "app/alerts/AlertLookups.h"
#include "app/alerts/AlertRules.h"

#include "SUP_MIRVOA_ALERT_RESPONSIBLE.h"
#include "SUP_MIRVOPDV_PROFIT_AAEE_DW.h"

#include <QDate>

#include <vector>

namespace {
namespace FILE_LOCAL {

// The first responsible marked "X" decides: if either part of that name is missing the result is
// empty, and no later one is tried.
QString mainManager(SUP_MIRVOALERT_ACTIVE& alert) {
    for (const auto& r : alert.ALERTRESPONSIBLEs()) {
        if (r->ISMAIN() != std::optional<std::string>("X")) continue;
        if (r->NAME_FIRST() && r->NAME_LAST())
            return QStringLiteral("%1 %2").arg(QString::fromStdString(*r->NAME_FIRST()), QString::fromStdString(*r->NAME_LAST()));
        return {};
    }
    return {};
}

// Turns each line's month into a QDate and formats the latest: lines of 01/01 and 01/03 of one
// year give 01/03. Without lines there is no value.
std::optional<QString> lastAmortisation(const SUP_MIRVOALERT_ACTIVE& alert) {
    // The alert's external operation number is the code of the special agreement it is about.
    std::vector<QDate> months;
    for (const auto& line : SUP_MIRVOPDV_PROFIT_AAEE_DW::findByCodAcuer(alert.NUM_OPER_EXT())) {
        const mobile::Date mes = line->MES();
        months.emplace_back(mes.year(), mes.month(), mes.day());
    }
    const auto latest = AlertRules::ultimaAmortizacion(months);
    if (!latest) return std::nullopt;
    return latest->toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace FILE_LOCAL
}  // namespace

AlertHeaderFacts AlertHeaderFacts::of(SUP_MIRVOALERT_ACTIVE& alert) {
    AlertHeaderFacts facts;
    facts.category = AlertLookups::categoryDescription(alert);
    facts.manager = FILE_LOCAL::mainManager(alert);
    facts.status = AlertLookups::statusDescription(alert.STATUS());
    // Only an expiry alert shows it.
    if (AlertLookups::hasExpiry(alert)) facts.lastAmortisation = FILE_LOCAL::lastAmortisation(alert);
    return facts;
}
