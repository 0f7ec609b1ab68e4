/*
 * Turns stored decimal texts into the strings and the sign the sales tables show. The figure
 * methods go through numberFromString(), so absent, empty and non-numeric texts are settled there
 * once; productCode() reads its text by itself.
 */
#include "app/sales/SalesCellFormat.h"

#include "app/common/ZDecimalFormatter.h"

std::optional<mobile::Decimal> SalesCellFormat::numberFromString(const InfoText& text) {
    if (!text || text->isEmpty()) return std::nullopt;
    return mobile::Decimal::parse(text->toStdString());
}

QString SalesCellFormat::number(const InfoText& text, int decimals) {
    const auto value = numberFromString(text);
    if (!value) return {};
    return ZDecimalFormatter::format(*value, decimals, decimals);
}

QString SalesCellFormat::stored(const InfoText& text) {
    const auto value = numberFromString(text);
    if (!value) return text.value_or(QString());
    // The minimum and maximum decimals differ here, so "12.5" keeps its one decimal, where
    // number() holds to a fixed count.
    return ZDecimalFormatter::format(*value, 0, mobile::Decimal::kScale);
}

QString SalesCellFormat::percent(const InfoText& text, int decimals) {
    const QString n = number(text, decimals);
    return n.isEmpty() ? n : n + QStringLiteral(" %");
}

bool SalesCellFormat::negative(const InfoText& text) {
    const auto value = numberFromString(text);
    return value && value->isNegative();
}

QString SalesCellFormat::productCode(const InfoText& code) {
    const QString t = code.value_or(QString()).trimmed();
    int i = 0;
    // t[i++] both tests and skips the sign, so "+12" and "-12" both go on at the "1".
    const bool minus = i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')) && t[i++] == QLatin1Char('-');
    qint64 value = 0;
    // The bound ends the reading after at most 13 significant digits, so value cannot overflow 64
    // bits. "-0012A" stops at the letter and gives "-12".
    for (; i < t.size() && t[i].isDigit() && value < 1000000000000LL; ++i) value = value * 10 + t[i].digitValue();
    return QString::number(minus ? -value : value);
}
