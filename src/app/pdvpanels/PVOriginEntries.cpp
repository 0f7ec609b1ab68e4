/*
 * Turns an origin's raw description into a name, a date text and a sortable number, then orders,
 * matches and titles the results for the panel. Parsing falls back in steps: where a split or the
 * date fails, the remaining members keep their defaults, so every input yields an entry.
 */
#include "app/pdvpanels/PVOriginEntries.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>

OriginEntry PVOriginEntries::parse(const std::optional<QString>& description, const std::optional<QString>& bpId) {
    OriginEntry entry;
    entry.code = bpId.value_or(QString());
    const QString text = description.value_or(QString());
    const QStringList parts = text.split(QLatin1Char('>'));
    if (parts.size() != 2) {
        // A text like "a>b>c" gives three parts, so it is kept whole as the name, with no date.
        entry.desc = text;
        return entry;
    }
    entry.desc = parts.at(0);
    const QStringList label = parts.at(1).split(QLatin1Char(':'));
    if (label.size() != 2) return entry;
    entry.lastMov = label.at(1);
    const QDate date = QDate::fromString(entry.lastMov, QStringLiteral("dd/MM/yyyy"));
    // "31/02/2024" is not a valid date: it stays in lastMov as text while order keeps 0.
    if (date.isValid()) entry.order = static_cast<double>(QDateTime(date, QTime(0, 0)).toSecsSinceEpoch());
    return entry;
}

QList<OriginEntry> PVOriginEntries::sorted(QList<OriginEntry> entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const OriginEntry& a, const OriginEntry& b) { return a.order > b.order; });
    return entries;
}

bool PVOriginEntries::isActiveCustomer(const OriginEntry& entry, const QStringList& activeCodes) {
    // Two empty codes would compare equal, so a blank on either side counts as no match.
    if (entry.code.isEmpty()) return false;
    return std::any_of(activeCodes.begin(), activeCodes.end(),
                       [&](const QString& code) { return !code.isEmpty() && code == entry.code; });
}

QString PVOriginEntries::sectionTitle(int section, bool active) {
    return active ? QStringLiteral("Origen %1 (Cliente Activo)").arg(section + 1) : QStringLiteral("Origen %1").arg(section + 1);
}
