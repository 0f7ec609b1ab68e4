/*
 * Formats activity descriptions, date periods and month names, and works out the four-month window
 * of the history, keeping no state between calls.
 */
#include "app/pdvpanels/PVActivityTexts.h"

#include "app/pdvpanels/PVPanelCells.h"

#include <QDate>

QString PVActivityTexts::activityRow(const std::optional<QString>& description, const std::optional<mobile::Date>& start) {
    const QString desc = description.value_or(QString());
    if (desc.isEmpty()) return QStringLiteral("No dispone de descripción");
    return QStringLiteral("%1 el día %2").arg(desc, PVPanelCells::dateText(start));
}

QString PVActivityTexts::leadPeriod(const std::optional<mobile::Date>& start, const std::optional<mobile::Date>& end) {
    QString text;
    if (start) text = QStringLiteral("(%1)").arg(PVPanelCells::dateText(start));
    if (end) text += QStringLiteral(" - (%1) ").arg(PVPanelCells::dateText(end));
    return text;
}

QString PVActivityTexts::monthName(int month) {
    static const char* const kNames[] = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                                         "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    // The range test guards the table lookup; a default month number of 0 gives an empty name.
    if (month < 1 || month > 12) return {};
    return QString::fromLatin1(kNames[month - 1]);
}

QList<PVActivityTexts::Month> PVActivityTexts::historyMonths(const mobile::Date& today) {
    int year = today.year();
    // For March 2024 this is 3 - 4 = -1, which becomes month 11 of 2023. The loop then yields
    // November, December, January and February, stepping the year after December; February gets 29
    // days because its length is taken with its year.
    int month = today.month() - 4;
    if (month <= 0) {
        month += 12;
        --year;
    }
    QList<Month> months;
    for (int i = 0; i < 4; ++i) {
        const int days = QDate(year, month, 1).daysInMonth();
        months << Month{year, month, mobile::Date(year, month, 1), mobile::Date(year, month, days)};
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return months;
}
