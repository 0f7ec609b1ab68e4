/*
 * Turns the stored brand lines of a month and its year to date into rows ready to draw, and a
 * month code into titles. The month lines go through totalLast() before rows(), which keeps the
 * order it is given. No state is held between calls.
 */
#include "app/dashboards/DISTAgrupacionMarcaRules.h"

#include "app/common/OptionalText.h"
#include "app/common/ZDecimalFormatter.h"
#include "app/dashboardbase/DISTCuentaResultadoRules.h"

#include <QLocale>

std::vector<DISTAgrupacionMarcaRules::Line> DISTAgrupacionMarcaRules::totalLast(std::vector<Line> month) {
    std::optional<std::size_t> total;
    // The loop does not stop at a match, so the last one wins: for brands "1-", "A", "2-", "B" the
    // index ends at 2 and the result is "1-", "A", "B", "2-".
    for (std::size_t i = 0; i < month.size(); ++i)
        if (isTotal(month[i].brand)) total = i;
    if (!total) return month;
    Line moved = month[*total];
    month.erase(month.begin() + static_cast<std::ptrdiff_t>(*total));
    month.push_back(std::move(moved));
    return month;
}

QString DISTAgrupacionMarcaRules::figure(const std::optional<mobile::Decimal>& value, bool percent) {
    if (!value) return {};
    const QString text = ZDecimalFormatter::format(*value, 1, 1);
    return percent ? text + QStringLiteral(" %") : text;
}

std::vector<DISTAgrupacionMarcaRules::Row> DISTAgrupacionMarcaRules::rows(const std::vector<Line>& month,
                                                                          const std::vector<Line>& yearToDate) {
    std::vector<Row> out;
    for (const Line& m : month) {
        Row r;
        r.code = QString::fromStdString(m.brand);
        r.stored = m.stored;
        r.brand = textOf(m.description);
        r.total = isTotal(m.brand);
        // Writes five consecutive texts from `at`: 0 fills figures 0 to 4 and 5 fills figures 5 to
        // 9, the whole array.
        auto fill = [&](const Line& l, std::size_t at) {
            r.figures[at] = figure(l.vol, false);
            r.figures[at + 1] = figure(l.volAa, false);
            r.figures[at + 2] = figure(l.varVol, true);
            r.figures[at + 3] = figure(l.peso, true);
            r.figures[at + 4] = figure(l.pesoAa, true);
        };
        fill(m, 0);
        // The sign comes from the stored value, not the rounded text, so -0.04 still counts as
        // negative. A missing variation does not.
        r.monthVariationNegative = m.varVol && m.varVol->isNegative();
        // A brand without a year-to-date line keeps empty texts in that block; one found only in
        // the year to date gets no row.
        for (const Line& y : yearToDate) {
            if (y.brand != m.brand) continue;
            fill(y, 5);
            r.yearVariationNegative = y.varVol && y.varVol->isNegative();
            break;
        }
        out.push_back(std::move(r));
    }
    return out;
}

QString DISTAgrupacionMarcaRules::monthTitle(const QString& codigmes) {
    const auto d = DISTCuentaResultadoRules::month(codigmes);
    if (!d) return kReal;
    const QString name = QLocale(QLocale::Spanish, QLocale::Spain).standaloneMonthName(d->month(), QLocale::LongFormat).toLower();
    return QStringLiteral("%1 %2 %3").arg(kReal, name).arg(d->year());
}

QString DISTAgrupacionMarcaRules::yearTitle(const QString& codigmes) {
    const auto d = DISTCuentaResultadoRules::month(codigmes);
    return d ? QStringLiteral("%1 (%2)").arg(kAcumulado).arg(d->year()) : kAcumulado;
}

QString DISTAgrupacionMarcaRules::title(const std::optional<std::string>& name) {
    return name ? QStringLiteral("%1: %2").arg(kTitulo, QString::fromStdString(*name)) : kTitulo;
}
