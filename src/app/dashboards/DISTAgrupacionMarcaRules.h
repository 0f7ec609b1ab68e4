#pragma once
// What the distributor purchases-by-brand dashboard shows, as pure rules: the month rows with the total line
// last, each row's eleven texts beside the year to date of the same brand, the red variations, and the titles.
#include "kit/table/RowKey.h"
#include "mobile/values/Decimal.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <string>
#include <vector>

class DISTAgrupacionMarcaRules {
public:
    DISTAgrupacionMarcaRules() = delete;

    static inline const QString kTitulo = QStringLiteral("Informe Compra Distribuidor");
    static inline const QString kReal = QStringLiteral("Real");
    static inline const QString kAcumulado = QStringLiteral("Acumulado");

    // One stored row as the dashboard reads it (month or year to date).
    struct Line {
        std::string brand;  // CODMARCA; one holding "-" is the distributor's total
        std::optional<std::string> description;
        std::optional<mobile::Decimal> vol, volAa, varVol, peso, pesoAa;
        kit::StoredRow stored;
    };
    // A brand's month line, with the year-to-date figures of the same brand beside it.
    struct Row {
        QString code;           // the brand's code: what names the row
        kit::StoredRow stored;  // the month line's
        QString brand;
        bool total = false;
        std::array<QString, 10> figures;  // month block, then year-to-date block
        bool monthVariationNegative = false;
        bool yearVariationNegative = false;
    };

    static bool isTotal(const std::string& brand) { return brand.find('-') != std::string::npos; }
    // The month rows in their order with the total row moved last (the last one holding "-" when several do).
    static std::vector<Line> totalLast(std::vector<Line> month);
    // One row per month line; the year-to-date block from the first year-to-date line of the same brand.
    static std::vector<Row> rows(const std::vector<Line>& month, const std::vector<Line>& yearToDate);
    // One decimal in Spanish form, " %" after a percentage; empty without a value.
    static QString figure(const std::optional<mobile::Decimal>& value, bool percent);

    // "Real diciembre 2016" and "Acumulado (2016)" for "201612"; "Real" and "Acumulado" otherwise.
    static QString monthTitle(const QString& codigmes);
    static QString yearTitle(const QString& codigmes);
    static QString title(const std::optional<std::string>& name);
};
