#pragma once
// Numbers as the dashboards show them in Spanish: "." between groups of three digits, "," before the
// fraction, rounded half to even on the exact decimal (never through binary floating point).
#include "mobile/values/Decimal.h"

#include <QString>

class ZDecimalFormatter {
public:
    ZDecimalFormatter() = delete;

    // At least `minFractionDigits` and at most `maxFractionDigits` (0 to 8) fraction digits, at least one
    // integer digit. A negative value that rounds to zero shows as zero, without a sign.
    static QString format(const mobile::Decimal& value, int minFractionDigits, int maxFractionDigits, bool grouping = true);
    // The value rounded to `fractionDigits` (0 to 8), half to even.
    static mobile::Decimal roundHalfEven(const mobile::Decimal& value, int fractionDigits);
};
