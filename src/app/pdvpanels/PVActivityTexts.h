#pragma once
// Texts of the activity rows, activation periods and the months of the activity history.
#include "mobile/values/Date.h"

#include <QList>
#include <QString>

#include <optional>

class PVActivityTexts {
public:
    // "<description> el día dd/MM/yyyy", "No dispone de descripción" for an empty description.
    static QString activityRow(const std::optional<QString>& description, const std::optional<mobile::Date>& start);
    // "(start)" and " - (end) " as far as the dates are set.
    static QString leadPeriod(const std::optional<mobile::Date>& start, const std::optional<mobile::Date>& end);
    // "Enero" .. "Diciembre"; empty for another number.
    static QString monthName(int month);

    struct Month {
        int year = 0;
        int month = 0;
        mobile::Date first, last;
    };
    // The four calendar months before the one of `today`, oldest first.
    static QList<Month> historyMonths(const mobile::Date& today);
};
