#include "app/segmentation/ZVPCalculos.h"

namespace {

// 10^(8-2): the mantissa units in one hundredth.
constexpr mobile::DecimalMantissa kCentesima = 1000000;

// The leading number of a plain text with a point as decimal separator ("12.5kg" is 12.5); none without digits.
std::optional<mobile::Decimal> numeroInicial(const QString& text) {
    const QString t = text.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) ++i;
    const int digitsStart = i;
    while (i < t.size() && t[i].isDigit()) ++i;
    int digits = i - digitsStart;
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        const int afterPoint = ++i;
        while (i < t.size() && t[i].isDigit()) ++i;
        digits += i - afterPoint;
        if (i == afterPoint) --i;  // a trailing point is not part of the number
    }
    if (digits == 0) return std::nullopt;
    return mobile::Decimal::parse(t.left(i).toStdString());
}

}  // namespace

mobile::Decimal ZVPCalculos::redondear(const mobile::Decimal& value) {
    const mobile::DecimalMantissa m = value.mantissa();
    mobile::DecimalMantissa q = m / kCentesima;
    const mobile::DecimalMantissa r = m % kCentesima;
    const mobile::DecimalMantissa half = kCentesima / 2;
    const mobile::DecimalMantissa ar = r < 0 ? -r : r;
    if (ar > half || (ar == half && q % 2 != 0)) q += m < 0 ? -1 : 1;
    return mobile::Decimal::fromMantissa(q * kCentesima);
}

QString ZVPCalculos::formatoTotal(const mobile::Decimal& value) {
    const std::string fixed = redondear(value).toFixed(2);
    const bool negative = !fixed.empty() && fixed[0] == '-';
    const std::string body = negative ? fixed.substr(1) : fixed;
    const auto point = body.find('.');
    const std::string whole = body.substr(0, point);
    QString grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += QLatin1Char('.');
        grouped += QLatin1Char(whole[i]);
    }
    const bool zero = redondear(value).isZero();
    return (negative && !zero ? QStringLiteral("-") : QString()) + grouped + QLatin1Char(',') +
           QString::fromStdString(body.substr(point + 1));
}

QString ZVPCalculos::total(const std::vector<std::optional<mobile::Decimal>>& volumes) {
    mobile::Decimal sum;
    for (const auto& v : volumes)
        if (v) sum += *v;
    return formatoTotal(sum);
}

mobile::Decimal ZVPCalculos::leerTotal(const QString& text) {
    QString plain = text;
    plain.remove(QLatin1Char('.'));
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    return numeroInicial(plain).value_or(mobile::Decimal());
}

QString ZVPCalculos::totalGeneral(const QString& propias, const QString& competencia) {
    return formatoTotal(leerTotal(propias) + leerTotal(competencia));
}

std::optional<mobile::Decimal> ZVPCalculos::leerVolumen(const QString& text) {
    QString plain = text.trimmed();
    if (plain.contains(QLatin1Char(','))) {
        plain.remove(QLatin1Char('.'));
        plain.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    return numeroInicial(plain);
}

std::optional<QString> ZVPCalculos::textoEditor(const std::optional<mobile::Decimal>& volume) {
    if (!volume) return std::nullopt;
    return QString::fromStdString(volume->toString()).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString ZVPCalculos::textoTabla(const std::optional<mobile::Decimal>& volume) {
    return QString::fromStdString(redondear(volume.value_or(mobile::Decimal())).toFixed(2));
}

QString ZVPCalculos::tipoLinea(const QString& type) {
    const QString t = type.trimmed();
    int i = 0;
    while (i < t.size() && t[i].isDigit()) ++i;
    return t.left(i).toInt() == 1 ? kFacturado : kParalelo;
}

ZVPCalculos::Fila ZVPCalculos::fila(int row, int propias, int competencia) {
    if (row < 0) return {};
    if (row < propias) return {true, row};
    if (row - propias < competencia) return {false, row - propias};
    return {};
}
