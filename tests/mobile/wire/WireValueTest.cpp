/*
 * Checks the two steps that judge a value: parseSqlType reads a column's declared type into a kind
 * and a length, and checkValue holds a JSON value against that type and gives back its normalized
 * form or an error. The second test dereferences the parsed type directly, so its table may name
 * only types that parseSqlType knows.
 */
#include "mobile/sync/wire/WireValue.h"

#include <gtest/gtest.h>

using namespace mobile::wire;
using nlohmann::json;

namespace {
namespace FILE_LOCAL {

TEST(WireValue, KnowsTheDeclaredTypes) {
    struct Case {
        const char* declared;
        bool known;
        ValueKind kind;
        // -1 stands for no length limit; only the texts declared with a length have one.
        int maxLength;
    };
    // decimal(20,0) is read as an integer but decimal(30,0) stays a decimal, so a scale of zero
    // does not decide it alone. Upper case and a space after the comma make no difference.
    const Case cases[] = {
        {"integer", true, ValueKind::Integer, -1},
        {"decimal(20,0)", true, ValueKind::Integer, -1},
        {"decimal(28, 8)", true, ValueKind::Decimal, -1},
        {"DECIMAL(30,0)", true, ValueKind::Decimal, -1},
        {"varchar(10)", true, ValueKind::Text, 10},
        {"LONG VARCHAR", true, ValueKind::Text, -1},
        {"char(1)", true, ValueKind::Text, 1},
        {"date", true, ValueKind::Date, -1},
        {"time", true, ValueKind::Time, -1},
        {"datetime", true, ValueKind::DateTime, -1},
        {"tinyint", true, ValueKind::Integer, -1},
        {"long binary", true, ValueKind::Binary, -1},
        {"varchar(x)", false, ValueKind::Text, 0},
        {"geometry", false, ValueKind::Text, 0},
        {"decimal(10,2", false, ValueKind::Text, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.declared);
        auto t = parseSqlType(c.declared);
        ASSERT_EQ(t.has_value(), c.known);
        // An unknown type has no kind or length to compare, and dereferencing the empty result
        // would be undefined.
        if (!c.known) continue;
        EXPECT_EQ(t->kind, c.kind);
        EXPECT_EQ(t->maxLength, c.maxLength);
    }
}

TEST(WireValue, ChecksValuesAgainstTheirTypes) {
    struct Case {
        const char* declared;
        json value;
        bool nullable;
        bool ok;
        json normalized;
    };
    // decimal(5,2) leaves three digits before the point, so 1234.5 is refused although it has only
    // five digits. 001.2300 passes because its outer zeros do not count, and it keeps them. The
    // text ñañ fits varchar(3) with three characters in five UTF-8 bytes.
    const Case cases[] = {
        // Decimals only as exact text, within their precision.
        {"decimal(28,8)", "1234.50", true, true, "1234.50"},
        {"decimal(28,8)", "-0.00000001", true, true, "-0.00000001"},
        {"decimal(28,8)", 1234.5, true, false, nullptr},
        {"decimal(28,8)", 12, true, false, nullptr},
        {"decimal(28,8)", "1e5", true, false, nullptr},
        {"decimal(28,8)", "1.", true, false, nullptr},
        {"decimal(5,2)", "123.45", true, true, "123.45"},
        {"decimal(5,2)", "1234.5", true, false, nullptr},
        {"decimal(5,2)", "1.234", true, false, nullptr},
        {"decimal(5,2)", "001.2300", true, true, "001.2300"},
        // 64-bit ids are integers, exactly.
        {"decimal(20,0)", 9007199254740993LL, true, true, 9007199254740993LL},
        {"decimal(20,0)", "12", true, false, nullptr},
        {"integer", 3.5, true, false, nullptr},
        {"tinyint", true, true, true, 1},
        {"tinyint", 0, true, true, 0},
        {"tinyint", 2, true, false, nullptr},
        // Texts within their length, counted in characters.
        {"varchar(3)", "ñañ", true, true, "ñañ"},
        {"varchar(3)", "abcd", true, false, nullptr},
        {"varchar(3)", 12, true, false, nullptr},
        {"date", "2024-02-29", true, true, "2024-02-29"},
        {"date", "2023-02-29", true, false, nullptr},
        {"date", "2024-13-01", true, false, nullptr},
        {"time", "23:59:59", true, true, "23:59:59"},
        {"time", "24:00:00", true, false, nullptr},
        {"datetime", "2024-03-01 09:30:00", true, true, "2024-03-01 09:30:00"},
        {"datetime", "2024-03-01T09:30:00", true, false, nullptr},
        {"varchar(10)", nullptr, true, true, nullptr},
        {"varchar(10)", nullptr, false, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.declared) + " " + c.value.dump());
        auto checked = checkValue(*parseSqlType(c.declared), c.value, c.nullable);
        EXPECT_EQ(checked.ok(), c.ok) << checked.error;
        if (c.ok) {
            // The library does not hold true equal to 1, so the tinyint case proves that the
            // boolean became a number.
            EXPECT_EQ(checked.value, c.normalized);
        }
    }
}

}  // namespace FILE_LOCAL
}  // namespace
