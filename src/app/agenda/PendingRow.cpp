/*
 * Builds a pending row's texts and colour from the activity and the lookups; an empty partner name
 * gives way to the description, then to a fixed text.
 */
#include "app/agenda/PendingRow.h"

#include <QDate>

namespace {

QString day(const mobile::Date& d) { return QDate(d.year(), d.month(), d.day()).toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace

PendingRowLook PendingRow::of(const PendingItem& item, const PlannerLookups& lookups) {
    const PlannerActivity& a = item.activity;
    PendingRowLook look;
    if (!item.bpName.isEmpty())
        look.title = item.bpName;
    else if (!a.description.empty())
        look.title = QString::fromStdString(a.description);
    else
        look.title = kSinDescripcion;
    look.type = item.typeName.value_or(QString());
    look.reseller = item.resellerName;
    // One missing date is enough to show the manual-creation text.
    look.range =
        a.dateMaxIni && a.dateMaxFin ? QStringLiteral("%1 - %2").arg(day(*a.dateMaxIni), day(*a.dateMaxFin)) : kCreacionManual;
    // Stays false when the partner isn't among the points of sale or its front is unset.
    bool frontFA = false;
    if (const auto it = lookups.pointsOfSale.find(a.bpNumber); it != lookups.pointsOfSale.end())
        frontFA = it->second.front == std::optional<std::string>("FA");
    look.background = PlannerColors::obtenerColorParaActividad(a.type, 0, frontFA);
    return look;
}
