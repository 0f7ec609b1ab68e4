/*
 * Turns stored profit-and-loss lines into display rows and a yyyyMM month into titles. rows orders
 * the lines by the number conceptNumber reads from the code, marks those that emphasised picks,
 * and formats the figures by the column set passed in. The month and year titles go through month
 * and fall back to the bare heading when it rejects the text. Nothing is kept between calls except
 * the constant column sets.
 */
#include "app/dashboardbase/DISTCuentaResultadoRules.h"

#include "app/common/ZDecimalFormatter.h"

#include <QLocale>

#include <algorithm>
#include <cctype>

// Euros without decimals and per hectolitre with two, except the variations, which show one.
const DISTCuentaResultadoRules::Columns& DISTCuentaResultadoRules::distributorColumns() {
    static const Columns c{
        {{0, false}, {2, false}, {1, true}, {0, false}, {2, false}, {1, true}, {1, false}, {1, false}, {1, true}}};
    return c;
}

const DISTCuentaResultadoRules::Columns& DISTCuentaResultadoRules::pointOfSaleColumns() {
    // Differs from the distributor's set in the seventh figure alone, which takes a percent sign
    // here.
    static const Columns c{
        {{0, false}, {2, false}, {1, true}, {0, false}, {2, false}, {1, true}, {1, true}, {1, false}, {1, true}}};
    return c;
}

QString DISTCuentaResultadoRules::figure(const std::optional<mobile::Decimal>& value, int decimals, bool percent) {
    if (!value) return {};
    const QString text = ZDecimalFormatter::format(*value, decimals, decimals);
    return percent ? text + QStringLiteral(" %") : text;
}

// Reads the digits after leading spaces and stops at the first other character, so " 14A" gives
// 14; a code with no digit there gives none.
std::optional<int> DISTCuentaResultadoRules::conceptNumber(const std::string& code) {
    std::size_t i = 0;
    while (i < code.size() && code[i] == ' ') ++i;
    int n = 0;
    bool any = false;
    for (; i < code.size() && std::isdigit(static_cast<unsigned char>(code[i])); ++i) {
        // Keeps n within int: at most 100000 is multiplied again, giving 1000009 at the highest.
        // Longer codes keep their leading digits, so 12345678 reads as 123456.
        if (n > 100000) break;
        n = n * 10 + (code[i] - '0');
        any = true;
    }
    return any ? std::optional<int>(n) : std::nullopt;
}

bool DISTCuentaResultadoRules::emphasised(const std::string& code) {
    const auto n = conceptNumber(code);
    return n && (*n == 5 || *n == 14 || *n == 17);
}

std::vector<DISTCuentaResultadoRules::Row> DISTCuentaResultadoRules::rows(const std::vector<Line>& lines,
                                                                          const Columns& columns) {
    std::vector<const Line*> ordered;
    for (const Line& l : lines) ordered.push_back(&l);
    std::stable_sort(ordered.begin(), ordered.end(), [](const Line* a, const Line* b) {
        // Numbered codes come first by value; the rest compare equal and keep their incoming
        // order, so 10, A, 2 becomes 2, 10, A.
        const auto na = conceptNumber(a->code), nb = conceptNumber(b->code);
        if (na && nb) return *na < *nb;
        return na.has_value() && !nb.has_value();
    });
    std::vector<Row> out;
    for (const Line* l : ordered) {
        Row r;
        r.code = QString::fromStdString(l->code);
        r.stored = l->stored;
        r.text = QString::fromStdString(l->description.value_or(std::string()));
        r.emphasised = emphasised(l->code);
        for (std::size_t i = 0; i < 9; ++i) r.figures[i] = figure(l->figures[i], columns[i].decimals, columns[i].percent);
        out.push_back(std::move(r));
    }
    return out;
}

std::optional<QDate> DISTCuentaResultadoRules::month(const QString& codigmes) {
    if (codigmes.size() != 6) return std::nullopt;
    for (QChar c : codigmes)
        if (!c.isDigit()) return std::nullopt;
    // QDate rejects a month outside 1 to 12, so 202413 passes the digit check but still gives
    // none.
    const QDate d(codigmes.left(4).toInt(), codigmes.mid(4).toInt(), 1);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

QString DISTCuentaResultadoRules::monthTitle(const QString& codigmes) {
    const auto d = month(codigmes);
    if (!d) return kMesActual;
    const QString name = QLocale(QLocale::Spanish, QLocale::Spain).standaloneMonthName(d->month(), QLocale::LongFormat).toLower();
    // The two-argument arg fills %1 and %2 in one pass and leaves %3 for the year; 202403 ends in
    // (marzo/2024).
    return QStringLiteral("%1 (%2/%3)").arg(kMesActual, name).arg(d->year());
}

QString DISTCuentaResultadoRules::yearTitle(const QString& codigmes) {
    const auto d = month(codigmes);
    return d ? QStringLiteral("%1 (%2)").arg(kAnoActual).arg(d->year()) : kAnoActual;
}

QString DISTCuentaResultadoRules::title(const std::optional<std::string>& name) {
    return name ? QStringLiteral("%1: %2").arg(kTitulo, QString::fromStdString(*name)) : kTitulo;
}

QString DISTCuentaResultadoRules::monthToShow(const std::optional<std::string>& latest, const QString& had, const QDate& today) {
    if (latest && !latest->empty()) return QString::fromStdString(*latest);
    if (!had.isEmpty()) return had;
    // The same six-digit form that month() reads: 5 March 2024 gives 202403.
    return today.toString(QStringLiteral("yyyyMM"));
}

mobile::TestCriteria DISTCuentaResultadoRules::keyTest(const std::string& attribute, const std::string& key) {
    // A quote inside the key would end the quoted match text early, so such a key is compared by
    // equality instead.
    if (key.find('"') != std::string::npos) return mobile::TestCriteria::equal(attribute, mobile::Value(key));
    return mobile::TestCriteria::match(attribute, "\"" + key + "\"");
}
