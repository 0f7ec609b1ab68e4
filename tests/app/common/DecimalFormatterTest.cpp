// Spanish number texts of exact decimals: separators, fraction digits and rounding half to even.
#include "app/common/ZDecimalFormatter.h"

#include <gtest/gtest.h>

namespace {

// A tie goes to the even digit: 0.25 gives 0,2 and 0.35 gives 0,4, while 0.05000001 is just past
// the tie and goes up. Rounding 999.95 carries into the thousands, so the text also gains a
// grouping point.
TEST(DecimalFormatter, OneFractionDigitWithSpanishSeparators) {
    struct Case {
        const char* value;
        const char* text;
    };
    const Case cases[] = {
        {"0", "0,0"},          {"1234567.89", "1.234.567,9"},
        {"999.95", "1.000,0"}, {"-1234.5", "-1.234,5"},
        {"0.25", "0,2"},       {"0.35", "0,4"},
        {"2.45", "2,4"},       {"2.55", "2,6"},
        {"-0.25", "-0,2"},     {"-0.04", "0,0"},
        {"100", "100,0"},      {"1000", "1.000,0"},
        {"0.05000001", "0,1"}, {"12345678901234567890", "12.345.678.901.234.567.890,0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZDecimalFormatter::format(mobile::Decimal::fromText(c.value), 1, 1), QString::fromUtf8(c.text)) << c.value;
}

// The two numbers are the least and the most fraction digits: 1234.5000 loses its trailing zeros
// with 0 to 2 and is padded to ,50 with 2 to 2.
TEST(DecimalFormatter, FractionRangeAndGrouping) {
    const auto d = mobile::Decimal::fromText("1234.5000");
    EXPECT_EQ(ZDecimalFormatter::format(d, 0, 2), "1.234,5");
    EXPECT_EQ(ZDecimalFormatter::format(d, 2, 2), "1.234,50");
    // 1234.5 is a tie between 1234 and 1235 and goes to the even one.
    EXPECT_EQ(ZDecimalFormatter::format(d, 0, 0), "1.234");
    EXPECT_EQ(ZDecimalFormatter::format(d, 0, 0, false), "1234");
    EXPECT_EQ(ZDecimalFormatter::format(mobile::Decimal::fromText("2.5"), 0, 0), "2");
    EXPECT_EQ(ZDecimalFormatter::format(mobile::Decimal::fromText("3.5"), 0, 0), "4");
    EXPECT_EQ(ZDecimalFormatter::format(mobile::Decimal::fromText("0.123456785"), 0, 8), "0,12345679");
}

// Money and percentages: two digits, half to even on the exact value, and no signed zero.
TEST(DecimalFormatter, TwoDigitsHalfToEvenWithoutSignedZero) {
    // The sign is dropped only when the rounded value is zero: -0.005 ties down to 0,00, but
    // -0.015 rounds to -0,02 and keeps it.
    const std::pair<const char*, const char*> cases[] = {
        {"1234567.125", "1.234.567,12"},
        {"1234567.135", "1.234.567,14"},
        {"-1234567.125", "-1.234.567,12"},
        {"-0.005", "0,00"},
        {"-0.004", "0,00"},
        {"-0.015", "-0,02"},
        {"0.005", "0,00"},
        {"-0", "0,00"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(ZDecimalFormatter::format(mobile::Decimal::fromText(value), 2, 2), QString::fromUtf8(text)) << value;
}

}  // namespace
