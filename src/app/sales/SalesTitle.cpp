/*
 * Builds Spanish display texts from a point of sale's stored name, an optional description or a
 * numeric date code. The functions are static and keep no state; only the dashboard title reads
 * the store. The two period builders parse their code as a date and fall back to texts without
 * month or year when it is none.
 */
#include "app/sales/SalesTitle.h"

#include "SUP_MIRVOPDV_HEAD.h"

#include "app/common/OptionalText.h"
#include "app/common/Utils.h"
#include "foundation/Dates.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

namespace {

// Month names in Spanish, lower case, whatever the device locale.
QString monthName(const QDate& d) { return QLocale(QLocale::Spanish, QLocale::Spain).monthName(d.month()).toLower(); }

QString acumulado(const QString& year) { return QStringLiteral("Acumulado (") + year + QLatin1Char(')'); }

}  // namespace

QString SalesTitle::dashboard(const QString& named, const QString& plain, const std::string& pdvKey) {
    const auto head = SUP_MIRVOPDV_HEAD::findByPrimaryKey(pdvKey);
    if (!head) return plain;
    return named + QStringLiteral(": ") + textOf(head->NAME());
}

QString SalesTitle::subtotal(const std::optional<std::string>& description) {
    return QStringLiteral("Total ") + textOf(description);
}

SalesTitle::Period SalesTitle::monthly(const QString& codigMes) {
    // Adding "01" makes a full date of the month code: "202403" is parsed as "20240301". An empty
    // code becomes just "01", which is no date, and so gives "Mes Actual ()".
    const QDate d = QDate::fromString(codigMes + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
    if (codigMes.size() != 6 || !d.isValid()) return {QStringLiteral("Mes Actual ()"), acumulado(QString())};
    const QString year = QString::number(d.year());
    return {QStringLiteral("Mes Actual (") + monthName(d) + QLatin1Char('/') + year + QLatin1Char(')'), acumulado(year)};
}

SalesTitle::Period SalesTitle::daily(const QString& codigMesDia) {
    const QDate d = QDate::fromString(codigMesDia, QStringLiteral("yyyyMMdd"));
    if (codigMesDia.size() != 8 || !d.isValid()) return {QString(), acumulado(QString())};
    const QString year = QString::number(d.year());
    // The day is padded to two digits, so 7 shows as "07".
    return {QStringLiteral("%1 %2 %3").arg(d.day(), 2, 10, QLatin1Char('0')).arg(monthName(d), year), acumulado(year)};
}

QDate SalesTitle::today() { return foundation::today(); }
