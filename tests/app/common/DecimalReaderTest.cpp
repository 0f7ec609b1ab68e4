// Spanish number texts read back into exact decimals, and what a numeric field lets through while typing
// and pasting: one reading for every field, whether it creates or updates.
#include "app/common/ZDecimalFormatter.h"
#include "app/common/ZDecimalReader.h"

#include <gtest/gtest.h>

namespace {

using mobile::Decimal;

TEST(DecimalReader, ReadsSpanishNumbersOnly) {
    struct Case {
        const char* text;
        std::optional<const char*> value;  // none: not a number
        ZNumberRules rules = {};
    };
    const ZNumberRules signedTwo{true, 2};
    const Case cases[] = {
        {"1.234,5", "1234.5"},
        {"1234,5", "1234.5"},
        {"1.234", "1234"},
        {"1.234.567,89", "1234567.89"},
        {"12", "12"},
        {" 12 ", "12"},
        {"12,", "12"},
        {",5", "0.5"},
        {"0,125", "0.125"},
        {"-3,5", "-3.5", signedTwo},
        // A point that does not group three digits is not Spanish: refused, never read as a decimal point.
        {"1234.5", std::nullopt},
        {"1.23", std::nullopt},
        {"12.34,5", std::nullopt},
        {"1.2345", std::nullopt},
        {"", std::nullopt},
        {",", std::nullopt},
        {"-", std::nullopt},
        {"12abc", std::nullopt},
        {"1,2,3", std::nullopt},
        {"1 234", std::nullopt},
        {"-3,5", std::nullopt},
        {"0,125", std::nullopt, signedTwo},
        {"123456789012345678901", std::nullopt},  // beyond a decimal's integer digits
    };
    for (const auto& c : cases) {
        const auto v = ZDecimalReader::read(QString::fromUtf8(c.text), c.rules);
        ASSERT_EQ(v.has_value(), c.value.has_value()) << c.text;
        if (c.value) {
            EXPECT_EQ(*v, Decimal::fromText(*c.value)) << c.text;
        }
    }
}

TEST(DecimalReader, TypingAndPasting) {
    struct Case {
        const char* current;
        kit::TextRange range;
        const char* replacement;
        bool accepted;
    };
    const Case cases[] = {
        {"12", {2, 0}, "3", true},
        {"12", {2, 0}, ",", true},
        {"12,5", {4, 0}, "0", true},
        {"", {0, 0}, ",", true},
        {"12,5", {1, 0}, ",", false},
        {"12", {2, 0}, ".", false},
        {"12", {2, 0}, "a", false},
        {"12", {0, 0}, "-", false},
        {"12", {1, 1}, "", true},
        {"1.234", {5, 0}, "5", false},
        {"1.234", {5, 0}, ",", true},
        {"12,3", {4, 0}, "4", true},
        // pasted: the result must read as a number
        {"", {0, 0}, "1.234,5", true},
        {"", {0, 0}, "1234.5", false},
        {"", {0, 0}, "1,2,3", false},
        {"1", {1, 0}, "23", true},
        {"", {0, 0}, "x1", false},
        {"12", {0, 2}, "99,5", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZDecimalReader::acceptsChange(QString::fromUtf8(c.current), c.range, QString::fromUtf8(c.replacement)),
                  c.accepted)
            << '"' << c.current << "\" + \"" << c.replacement << "\" at " << c.range.location;
    // A field's own limit on fraction digits holds while typing.
    EXPECT_FALSE(ZDecimalReader::acceptsChange(QStringLiteral("1,25"), {4, 0}, QStringLiteral("1"), {false, 2}));
    EXPECT_TRUE(ZDecimalReader::acceptsChange(QStringLiteral("1,2"), {3, 0}, QStringLiteral("5"), {false, 2}));
}

// What the formatter writes, the reader reads back as the same value.
TEST(DecimalReader, ReadsWhatTheFormatterWrites) {
    for (const char* value : {"0", "1234567.89", "-1234.5", "0.00000001", "999999999999.5"}) {
        const Decimal d = Decimal::fromText(value);
        for (bool grouping : {true, false}) {
            const auto back = ZDecimalReader::read(ZDecimalFormatter::format(d, 0, 8, grouping), {true, 8});
            ASSERT_TRUE(back) << value;
            EXPECT_EQ(*back, d) << value;
        }
    }
}

}  // namespace
