/*
 * Converts warehouse values into the optional texts of the sales records and formats their log
 * lines, keeping absent (nullopt) apart from empty.
 */
#include "app/sales/SalesMeasure.h"

#include "mobile/values/Decimal.h"
#include "mobile/values/Value.h"

// Null gives nullopt, a decimal its own text, and anything else is parsed as a decimal first:
// "NaN" fails to parse and gives "".
InfoText SalesMeasure::text(const mobile::Value& measure) {
    if (measure.isNull()) return std::nullopt;
    if (measure.kind() == mobile::ValueKind::Decimal) return QString::fromStdString(measure.asDecimal().toString());
    // A figure delivered as text ("NaN" from the warehouse) that reads as no decimal is shown as nothing.
    const auto parsed = mobile::Decimal::parse(measure.toText());
    return parsed ? QString::fromStdString(parsed->toString()) : QString();
}

InfoText SalesMeasure::copy(const mobile::Value& text) {
    if (text.isNull()) return std::nullopt;
    return QString::fromStdString(text.toText());
}

// The 21 blanks are built once and shared, hence the const reference.
const QString& SalesMeasure::indent() {
    static const QString blanks(21, QLatin1Char(' '));
    return blanks;
}

QString SalesMeasure::describe(const QString& label, const InfoText& value) {
    return indent() + label + QStringLiteral(" = ") + value.value_or(QStringLiteral("(null)")) + QLatin1Char(',');
}
