#pragma once
// How the sales tables show a stored figure: read back from its plain decimal text, written with the Spanish
// separators ("1.234,5") whatever the device locale, and coloured by its exact sign.
#include "app/sales/SalesMeasure.h"

#include "mobile/values/Decimal.h"

#include <optional>

class SalesCellFormat {
public:
    SalesCellFormat() = delete;

    // The figure of a stored text; none for an absent, empty or non-numeric text.
    static std::optional<mobile::Decimal> numberFromString(const InfoText& text);
    // The figure with exactly `decimals` decimals, "," before them and "." between groups of three; "" when the
    // text gives no figure.
    static QString number(const InfoText& text, int decimals);
    // A stored figure in the same Spanish form, with the decimals it has ("12345" -> "12.345", "12.5" -> "12,5");
    // a text that gives no figure as stored.
    static QString stored(const InfoText& text);
    // number() followed by " %", or "" when the text gives no figure.
    static QString percent(const InfoText& text, int decimals);
    // Below zero: shown in red. A text that gives no figure is not.
    static bool negative(const InfoText& text);
    // A product code as an integer ("000123" -> "123"); a code that does not start with a number gives "0".
    static QString productCode(const InfoText& code);
};
