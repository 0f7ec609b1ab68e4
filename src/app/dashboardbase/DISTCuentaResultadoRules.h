#pragma once
// What the distributor profit-and-loss dashboard shows, as pure rules: the rows of a table (one per stored
// line, in concept order, with the emphasised subtotals), each figure's text, the titles of the month and year
// views, the month a view shows, and the exact test on a distributor key.
#include "kit/table/RowKey.h"
#include "mobile/query/TestCriteria.h"
#include "mobile/values/Decimal.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <string>
#include <vector>

class DISTCuentaResultadoRules {
public:
    DISTCuentaResultadoRules() = delete;

    static inline const QString kMesActual = QStringLiteral("Mes Actual");
    static inline const QString kAnoActual = QStringLiteral("Año Actual");
    static inline const QString kTitulo = QStringLiteral("Cuenta de Resultados");

    // One stored line as the views read it.
    struct Line {
        std::string code;  // CODCONCEP, a number as text ("05")
        std::optional<std::string> description;
        std::array<std::optional<mobile::Decimal>, 9> figures;  // EUROS ... PORC_VA_EH, in column order
        kit::StoredRow stored;
    };
    struct Row {
        QString code;  // the concept's code: what names the row
        kit::StoredRow stored;
        QString text;  // the concept as stored
        bool emphasised = false;
        std::array<QString, 9> figures;
    };

    // The decimals of each figure column and whether it is a percentage. The two dashboards differ: the point of
    // sale's variation of euros is a percentage, the distributor's an amount; the variation of euros per hectolitre
    // is an amount in both, beside its percentage.
    struct Column {
        int decimals;
        bool percent;
    };
    using Columns = std::array<Column, 9>;
    static const Columns& distributorColumns();
    static const Columns& pointOfSaleColumns();

    // A figure in Spanish form with exactly `decimals` decimals, half to even, " %" after a percentage; empty
    // without a value.
    static QString figure(const std::optional<mobile::Decimal>& value, int decimals, bool percent);
    // The whole-number value of a concept code's leading digits ("05" is 5); nothing without a digit.
    static std::optional<int> conceptNumber(const std::string& code);
    // Emphasised concepts: the subtotals 05, 14 and 17.
    static bool emphasised(const std::string& code);
    // One row per stored line, ordered by concept number (lines without one last, in stored order).
    static std::vector<Row> rows(const std::vector<Line>& lines, const Columns& columns);

    // "Mes Actual (diciembre/2016)" for "201612"; "Mes Actual" for a code that is not a month.
    static QString monthTitle(const QString& codigmes);
    // "Año Actual (2016)" with the year of the year-to-date view's own month; "Año Actual" without one.
    static QString yearTitle(const QString& codigmes);
    // The dashboard's title for the distributor's name, when it is on the device.
    static QString title(const std::optional<std::string>& name);
    // The month a view shows: the latest stored, else the one it had, else the current month "yyyyMM".
    static QString monthToShow(const std::optional<std::string>& latest, const QString& had, const QDate& today);
    // "yyyyMM" read as a month; nothing when it is not one.
    static std::optional<QDate> month(const QString& codigmes);

    // The test "attribute equals the key" in the match language's quoted form; a key that holds a double
    // quote (which that form cannot carry) is compared by plain equality.
    static mobile::TestCriteria keyTest(const std::string& attribute, const std::string& key);
};
