/*
 * Turns Spanish number text into a decimal and decides, edit by edit, what a numeric field may
 * hold. A strict pattern serves complete numbers, a looser one judges text still being typed. A
 * typed digit or a pasted text must also convert under the field's rules, through the same reading
 * step.
 */
#include "app/common/ZDecimalReader.h"

#include <QRegularExpression>

#include <algorithm>

namespace {
namespace FILE_LOCAL {

// sign, integer digits (grouped or plain), fraction digits
const QRegularExpression& number() {
    static const QRegularExpression re(QStringLiteral("^(-?)(\\d{1,3}(?:\\.\\d{3})+|\\d*)(?:,(\\d*))?$"));
    return re;
}

// A plain number cut short while typing: no group can be broken into, only digits and one "," added.
const QRegularExpression& typing() {
    static const QRegularExpression re(QStringLiteral("^-?(?:\\d{1,3}(?:\\.\\d{3})*|\\d*)(?:,\\d*)?$"));
    return re;
}

int fractionDigits(const QString& text) {
    const int comma = static_cast<int>(text.indexOf(QLatin1Char(',')));
    return comma < 0 ? 0 : static_cast<int>(text.size()) - comma - 1;
}

}  // namespace FILE_LOCAL
}  // namespace

std::optional<mobile::Decimal> ZDecimalReader::read(const QString& text, const ZNumberRules& rules) {
    const auto match = FILE_LOCAL::number().match(text.trimmed());
    if (!match.hasMatch()) return std::nullopt;
    const bool minus = !match.captured(1).isEmpty();
    QString whole = match.captured(2);
    const QString fraction = match.captured(3);
    if (minus && !rules.negative) return std::nullopt;
    if (whole.isEmpty() && fraction.isEmpty()) return std::nullopt;
    // Extra fraction digits are refused, not rounded: with a maximum of 2, "1,234" has three and
    // gives nothing. The clamp stops a rule from allowing more digits than a decimal holds.
    if (fraction.size() > std::clamp(rules.maxFractionDigits, 0, mobile::Decimal::kScale)) return std::nullopt;
    whole.remove(QLatin1Char('.'));
    // "-1.234,5" becomes "-1234.5" and ",5" becomes "0.5" for the parser.
    QString plain = (minus ? QStringLiteral("-") : QString()) + (whole.isEmpty() ? QStringLiteral("0") : whole);
    if (!fraction.isEmpty()) plain += QLatin1Char('.') + fraction;
    return mobile::Decimal::parse(plain.toStdString());
}

bool ZDecimalReader::acceptsChange(const QString& current, kit::TextRange range, const QString& replacement,
                                   const ZNumberRules& rules) {
    if (replacement.isEmpty()) return true;
    QString next = current;
    next.replace(range.location, range.length, replacement);
    if (replacement.size() > 1) return read(next, rules).has_value();
    const QChar c = replacement.front();
    const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!digit && c != QLatin1Char(',')) return false;
    if (!FILE_LOCAL::typing().match(next).hasMatch()) return false;
    if (next.startsWith(QLatin1Char('-')) && !rules.negative) return false;
    // The integer part must stay within what a decimal holds.
    if (digit && !read(next, rules)) return false;
    // A typed digit was already counted by read, a comma was not. Put after the 1 of "1234" with a
    // maximum of 2, it would leave three fraction digits and is refused.
    return FILE_LOCAL::fractionDigits(next) <= rules.maxFractionDigits;
}
