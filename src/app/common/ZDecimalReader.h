#pragma once
// Numbers as users type them in Spanish, for every numeric field: "." groups the integer digits by three
// (all groups or none), "," is the decimal mark. What a field allows beyond that (sign, fraction digits) is
// the field's own rule.
#include "kit/controls/TextField.h"
#include "mobile/values/Decimal.h"

#include <QString>

#include <optional>

struct ZNumberRules {
    bool negative = false;
    int maxFractionDigits = mobile::Decimal::kScale;
};

class ZDecimalReader {
public:
    ZDecimalReader() = delete;

    // The value of the whole text (spaces around it aside): an optional "-" when the field allows it, the
    // integer digits, then optionally "," and the fraction ("12," is 12, ",5" is 0,5). Empty for anything else,
    // "1234.5" included: a "." that does not group three digits is not a Spanish number.
    static std::optional<mobile::Decimal> read(const QString& text, const ZNumberRules& rules = {});

    // Whether a field holding `current` takes `replacement` over `range`. A deletion always. A typed character
    // only when it is a digit or "," and the text stays on its way to a number; a pasted text only when the
    // result reads as a number.
    static bool acceptsChange(const QString& current, kit::TextRange range, const QString& replacement,
                              const ZNumberRules& rules = {});
};
