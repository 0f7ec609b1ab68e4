#include "app/sales/SalesCellFormat.h"

std::optional<mobile::Decimal> SalesCellFormat::numberFromString(const InfoText& text) {
    if (!text || text->isEmpty()) return std::nullopt;
    return mobile::Decimal::parse(text->toStdString());
}

QString SalesCellFormat::number(const InfoText& text, int decimals) {
    const auto value = numberFromString(text);
    if (!value) return {};
    const std::string fixed = value->toFixed(decimals);
    const bool minus = !fixed.empty() && fixed.front() == '-';
    const std::string body = minus ? fixed.substr(1) : fixed;
    const auto point = body.find('.');
    const std::string whole = body.substr(0, point);
    QString out;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) out += QLatin1Char('.');
        out += QLatin1Char(whole[i]);
    }
    if (point != std::string::npos) out += QLatin1Char(',') + QString::fromStdString(body.substr(point + 1));
    // Rounding can leave "-0": a figure that shows as zero shows without a sign.
    const bool zero = out.count(QLatin1Char('0')) + out.count(QLatin1Char('.')) + out.count(QLatin1Char(',')) == out.size();
    return minus && !zero ? QLatin1Char('-') + out : out;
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
    const bool minus = i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')) && t[i++] == QLatin1Char('-');
    qint64 value = 0;
    for (; i < t.size() && t[i].isDigit() && value < 1000000000000LL; ++i) value = value * 10 + t[i].digitValue();
    return QString::number(minus ? -value : value);
}
