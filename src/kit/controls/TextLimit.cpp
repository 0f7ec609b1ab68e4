#include "kit/controls/TextLimit.h"

#include <algorithm>

namespace kit {

namespace {

// Numbers are Spanish: "," marks the decimals, "." only groups the integer digits ("1.234,5").
bool isDecimalMark(QChar c) { return c == QLatin1Char(','); }

// Digits before and after the decimal mark; leading zeros take no place before it.
std::pair<int, int> digitCounts(const QString& text) {
    int integer = 0, fraction = 0;
    bool afterSeparator = false, leading = true;
    for (QChar c : text) {
        if (isDecimalMark(c)) {
            afterSeparator = true;
            continue;
        }
        if (!c.isDigit()) continue;
        if (afterSeparator) {
            ++fraction;
        } else if (!(leading && c == QLatin1Char('0'))) {
            leading = false;
            ++integer;
        }
    }
    return {integer, fraction};
}

// Where each code point of a text starts, and its end.
std::vector<int> boundaries(const QString& text) {
    std::vector<int> out;
    for (int i = 0; i < text.size(); ++i) {
        out.push_back(i);
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    }
    out.push_back(static_cast<int>(text.size()));
    return out;
}

}  // namespace

int TextLimit::characterCount(const QString& text) { return static_cast<int>(boundaries(text).size()) - 1; }

QString TextLimit::firstCharacters(const QString& text, int count) {
    const auto b = boundaries(text);
    if (count < 0 || count + 1 >= static_cast<int>(b.size())) return text;
    return text.left(b[static_cast<std::size_t>(count)]);
}

bool TextLimit::fits(const QString& text) const {
    if (characters >= 0 && characterCount(text) > characters) return false;
    if (integerDigits >= 0 || fractionDigits >= 0) {
        const auto [integer, fraction] = digitCounts(text);
        if (integerDigits >= 0 && integer > integerDigits) return false;
        if (fractionDigits >= 0 && fraction > fractionDigits) return false;
    }
    return true;
}

QString TextLimit::fitted(const QString& current, TextRange range, const QString& replacement) const {
    if (!limits()) return replacement;
    const auto candidate = [&](int end) { return QString(current).replace(range.location, range.length, replacement.left(end)); };
    if (fits(candidate(static_cast<int>(replacement.size())))) return replacement;
    // The longest start that fits: what fits only grows shorter as the start grows.
    const auto b = boundaries(replacement);
    std::size_t lo = 0, hi = b.size() - 1;
    while (lo < hi) {
        const std::size_t mid = (lo + hi + 1) / 2;
        if (fits(candidate(b[mid])))
            lo = mid;
        else
            hi = mid - 1;
    }
    QString kept = replacement.left(b[lo]);
    // A number cut short does not end in its separator: "1.234." reads as no number.
    if (integerDigits >= 0 || fractionDigits >= 0)
        while (!kept.isEmpty() && (kept.back() == QLatin1Char('.') || isDecimalMark(kept.back()))) kept.chop(1);
    return kept;
}

}  // namespace kit
