#pragma once
// Texts the sales dashboards build from data: the bar title with the point of sale's name, and the heading
// of a subtotal line.
#include <QDate>
#include <QString>

#include <optional>
#include <string>

class SalesTitle {
public:
    SalesTitle() = delete;

    // "<named>: NAME" with the name of the point of sale's head (found by its key, equal); `plain` without one.
    static QString dashboard(const QString& named, const QString& plain, const std::string& pdvKey);
    // "Total <description>".
    static QString subtotal(const std::optional<std::string>& description);

    // Today in the representative's time zone.
    static QDate today();

    struct Period {
        QString actual;  // over the month or day columns
        QString aa;      // over the year-to-date columns
    };
    // "Mes Actual (marzo/2024)" and "Acumulado (2024)" for the month code "202403".
    static Period monthly(const QString& codigMes);
    // "07 marzo 2024" and "Acumulado (2024)" for "20240307"; a text that is no date gives "" and "Acumulado ()".
    static Period daily(const QString& codigMesDia);
};
