/*
 * Builds the texts and decisions of the financial screens from values already read, without
 * touching a database or a widget. Numbers go through ZDecimalFormatter, and month codes through
 * DISTCuentaResultadoRules::month. Missing input is an ordinary case here: depending on the rule
 * it gives an empty text, a default amount, a plain title or an empty list.
 */
#include "app/finance/FinanceRules.h"

#include "app/common/OptionalText.h"
#include "app/common/ZDecimalFormatter.h"
#include "app/dashboardbase/DISTCuentaResultadoRules.h"

#include <QLocale>

QString FinanceRules::formasDePago(const std::optional<std::string>& paymentForm,
                                   const std::map<std::string, std::string>& texts) {
    QString out;
    if (!paymentForm) return out;
    // Each single char is a code of its own, so a key of texts longer than one character is never
    // matched. With texts for A and B, "A0B" gives two lines, and a code that appears twice gives
    // its line twice.
    for (char c : *paymentForm) {
        if (c == '0') continue;
        const auto it = texts.find(std::string(1, c));
        if (it == texts.end()) continue;
        out += QString::fromStdString(it->second) + QLatin1Char('\n');
    }
    return out;
}

QString FinanceRules::rellenaConCeros(const std::optional<QString>& text, int length) {
    QString t = text.value_or(QString());
    // Only the field between the first and the second colon is kept: "12:345:6" becomes "345", and
    // with a length of 5 the result is "00345". A missing text ends up as zeros only.
    if (t.contains(QLatin1Char(':'))) t = t.section(QLatin1Char(':'), 1, 1);
    while (t.size() < length) t.prepend(QLatin1Char('0'));
    return t;
}

std::optional<QString> FinanceRules::mensaje(const std::optional<std::string>& dbwae, std::size_t debts) {
    // A missing credit record is not an empty currency: only the back end's "no data" answer is.
    const bool sinCredito = dbwae && dbwae->empty();
    // With an empty currency the message depends on the debts: 3 debts give kSinCredito, none
    // gives kSinCreditoNiDeuda. Without a record the credit is not mentioned: 0 debts give
    // kSinDeuda, and 3 debts give no message.
    if (sinCredito) return debts > 0 ? kSinCredito : kSinCreditoNiDeuda;
    if (debts == 0) return kSinDeuda;
    return std::nullopt;
}

FinanceRules::Credito FinanceRules::credito(const std::optional<mobile::Decimal>& klimk,
                                            const std::optional<mobile::Decimal>& oblig,
                                            const std::optional<mobile::Decimal>& agota,
                                            const std::optional<std::string>& dbwae) {
    Credito c;
    // No record and an empty currency both leave all three texts empty, so no amount is shown
    // without its currency.
    if (!dbwae || dbwae->empty()) return c;
    const QString currency = QString::fromStdString(*dbwae);
    // A missing amount is formatted as a default Decimal, so once there is a currency the granted
    // and used amounts both have a text.
    const auto amount = [&](const std::optional<mobile::Decimal>& v) {
        return ZDecimalFormatter::format(v.value_or(mobile::Decimal()), 0, 0) + QLatin1Char(' ') + currency;
    };
    c.concedido = amount(klimk);
    c.gastado = amount(oblig);
    c.agotamiento = ZDecimalFormatter::format(agota.value_or(mobile::Decimal()), 1, 1) + QStringLiteral(" %");
    return c;
}

QString FinanceRules::importeDeuda(const std::optional<mobile::Decimal>& amount, const std::optional<std::string>& currency) {
    const QString a = amount ? ZDecimalFormatter::format(*amount, 2, 2) : QString();
    const QString c = textOf(currency);
    // The blank is added only between two non-empty parts, so an amount or a currency standing
    // alone has no stray space.
    return a.isEmpty() || c.isEmpty() ? a + c : a + QLatin1Char(' ') + c;
}

QString FinanceRules::importeYUnidad(const std::optional<mobile::Decimal>& amount, const std::optional<std::string>& unit) {
    const QString a = amount ? ZDecimalFormatter::format(*amount, 2, 2) : QString();
    QString first, second;
    if (unit && *unit == "%")
        second = QStringLiteral("%");
    else if (unit)
        first = QString::fromStdString(*unit);
    // Three characters, not three bytes: an accented unit is not cut in the middle of a letter.
    first = first.left(3).leftJustified(3, QLatin1Char(' '));
    // The unit field takes three characters even when it is empty, which keeps the percent sign in
    // a position of its own after the amount. "KILO" is cut to "KIL", while "%" leaves the field
    // blank and goes to the end. With neither amount nor unit the result is five blanks, not an
    // empty text.
    return a + QLatin1Char(' ') + first + QLatin1Char(' ') + second;
}

QString FinanceRules::cantidad(const std::optional<mobile::Decimal>& by) {
    if (!by) return {};
    return ZDecimalFormatter::format(*by, 0, 8, false);
}

QString FinanceRules::fecha(const std::optional<mobile::Date>& date) {
    if (!date) return {};
    return QStringLiteral("%1/%2/%3")
        .arg(date->day(), 2, 10, QLatin1Char('0'))
        .arg(date->month(), 2, 10, QLatin1Char('0'))
        .arg(date->year(), 4, 10, QLatin1Char('0'));
}

std::vector<QString> FinanceRules::filaCondicion(const std::string& codmat, const std::optional<std::string>& desmat,
                                                 const std::optional<mobile::Decimal>& amount,
                                                 const std::optional<std::string>& unit, const std::optional<mobile::Decimal>& by,
                                                 const std::optional<std::string>& matUnit) {
    const QString blank = QStringLiteral(" ");
    // The order is that of the row's columns: code, description, price, quantity, unit. The unit
    // also starts with a blank.
    return {QString::fromStdString(codmat) + blank, textOf(desmat) + blank, importeYUnidad(amount, unit) + blank,
            cantidad(by) + blank, blank + textOf(matUnit) + blank};
}

FinanceRules::BotonOrden FinanceRules::botonOrden(const std::string& appGes, bool hayMotivos, bool hayFrentes, int tipologia,
                                                  bool jefeEquipo) {
    // The conditions for showing the button come first, so a team leader with typology 1 still
    // gets Ausente when either list is empty.
    if (appGes != "GC" || !hayMotivos || !hayFrentes) return BotonOrden::Ausente;
    return tipologia == 1 && jefeEquipo ? BotonOrden::Habilitado : BotonOrden::Deshabilitado;
}

std::vector<FinanceRules::Motivo> FinanceRules::motivosOfrecidos(const std::vector<Motivo>& motivos,
                                                                 const std::vector<Frente>& frentes,
                                                                 const std::optional<std::string>& frente,
                                                                 bool tieneBaseInstalada) {
    std::vector<Motivo> out;
    if (!frente) return out;  // a missing front equals nothing
    const std::string wanted = tieneBaseInstalada ? "1" : "2";
    // The fronts list links categories to fronts: a reason is kept when its flag fits and some
    // entry pairs its category with the wanted front. The result follows the order of motivos.
    for (const Motivo& m : motivos) {
        if (m.validacion != wanted) continue;
        for (const Frente& f : frentes)
            if (f.category == m.category && f.frente == *frente) {
                out.push_back(m);
                // Stops at the first match, so a pair listed twice does not offer the same reason
                // twice.
                break;
            }
    }
    return out;
}

QString FinanceRules::tituloMes(const QString& codigmes) {
    const auto d = DISTCuentaResultadoRules::month(codigmes);
    if (!d) return QStringLiteral("Mes actual ()");
    // The locale is fixed to Spanish, so the month name does not follow the device's language;
    // lower case gives "marzo" whatever case the locale data uses.
    const QString name = QLocale(QLocale::Spanish, QLocale::Spain).standaloneMonthName(d->month(), QLocale::LongFormat).toLower();
    return QStringLiteral("Mes actual (%1/%2)").arg(name).arg(d->year());
}

QString FinanceRules::tituloAno(const QString& codigmes) {
    const auto d = DISTCuentaResultadoRules::month(codigmes);
    return d ? QStringLiteral("Año actual (%1)").arg(d->year()) : QStringLiteral("Año actual ()");
}

QString FinanceRules::titulo(const QString& named, const QString& plain, const std::optional<std::string>& name) {
    // A name that is present but empty still selects the named form; only a missing one gives the
    // plain title.
    return name ? named + QString::fromStdString(*name) : plain;
}
