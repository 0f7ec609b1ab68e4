// Exact decimals, dates and times: text forms, arithmetic, and round trips through storage and JSON.
#include "runtime/RuntimeFixture.h"

#include "mobile/core/PersistenceError.h"
#include "mobile/values/Decimal.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

using mobile::Date;
using mobile::DateTime;
using mobile::Decimal;
using mobile::Time;

TEST(DecimalTest, ParsesAndPrintsExactly) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"0", "0"},
        {"-0.000", "0"},
        {"12.50", "12.5"},
        {"+3", "3"},
        {".5", "0.5"},
        {"-7.125", "-7.125"},
        {"1e3", "1000"},
        {"1.5E-2", "0.015"},
        {"0.123456789", "0.12345679"},  // ninth digit rounds half away from zero
        {"-0.000000005", "-0.00000001"},
        {"99999999999999999999.99999999", "99999999999999999999.99999999"},
        {"-99999999999999999999.99999999", "-99999999999999999999.99999999"},
        {"1000000000000.00000001", "1000000000000.00000001"},  // zeros inside, past 64 bits
        {"0.1", "0.1"},                                        // no binary floating point: 0.1 stays 0.1
        // Whole parts of 20 digits are printed in two parts: the lower one keeps its zeros.
        {"10000000000000000000.5", "10000000000000000000.5"},
        {"-20000000000000000007", "-20000000000000000007"},
        {"18446744073.70955162", "18446744073.70955162"},  // the largest mantissa of 64 bits, and one past it
        {"18446744073.70955163", "18446744073.70955163"},
        // Signs, points at either end and leading zeros.
        {"+0", "0"},
        {"-0", "0"},
        {"+.5", "0.5"},
        {"-.5", "-0.5"},
        {"5.", "5"},
        {"-5.", "-5"},
        {"007.50", "7.5"},
        {"-00000000000000000000012.5", "-12.5"},  // more leading zeros than digits a 64-bit integer holds
        {"0.00000001", "0.00000001"},
        {"-0.00000001", "-0.00000001"},
        // Digit counts around what 64 bits hold, whole and with eight places.
        {"9999999999999999999", "9999999999999999999"},
        {"18446744073709551615", "18446744073709551615"},
        {"18446744073709551616", "18446744073709551616"},
        {"12345678901.12345678", "12345678901.12345678"},
        {"123456789012.12345678", "123456789012.12345678"},
        {"1234567890.123456789", "1234567890.12345679"},  // 19 digits, the ninth place rounds
        {"0.000000015", "0.00000002"},
        {"-0.000000014", "-0.00000001"},
        // Blanks around and exponents.
        {" 12.5 ", "12.5"},
        {"\t-3\t", "-3"},
        {"1e0", "1"},
        {"1E+2", "100"},
        {"0.5e1", "5"},
        {"-2.5e-8", "-0.00000003"},
        {"12345e-4", "1.2345"},
    };
    for (const auto& c : cases) {
        auto d = Decimal::parse(c.in);
        ASSERT_TRUE(d) << c.in;
        EXPECT_EQ(d->toString(), c.out) << c.in;
    }
    for (const char* bad : {"",     "abc", "1.2.3",   "1e",  "--1", "100000000000000000000",
                            "12,5", ".",   "-",       "+",   "-.",  "+-1",
                            "1.-2", "1 2", "0x10",    "1e+", "e5",  "5e2.5",
                            "1/2",  "1:5", "\xd9\xa1"})
        EXPECT_FALSE(Decimal::parse(bad)) << bad;
}

// A plain text reads as the same decimal whatever road the reading takes: a blank in front or an exponent of zero
// sends the same digits through the reading that handles every form.
TEST(DecimalTest, APlainTextReadsAsItsLongFormDoes) {
    const std::string digits = "98765432109876543210123";
    for (const char* sign : {"", "-", "+"})
        for (const char* zeros : {"", "0", "000"})
            for (std::size_t whole = 0; whole <= 21; ++whole)
                for (int fraction = -1; fraction <= 10; ++fraction) {  // -1: no point at all
                    std::string text = std::string(sign) + zeros + digits.substr(0, whole);
                    if (fraction >= 0) text += "." + digits.substr(digits.size() - static_cast<std::size_t>(fraction));
                    const auto read = Decimal::parse(text);
                    for (const std::string& longForm : {" " + text, text + "e0"}) {
                        const auto expected = Decimal::parse(longForm);
                        ASSERT_EQ(read.has_value(), expected.has_value()) << text;
                        if (read) {
                            EXPECT_EQ(*read, *expected) << text;
                        }
                    }
                }
}

// The shortcut for plain texts gives the text a decimal read from them prints, and leaves every other text to the
// decimal's own reading.
TEST(DecimalTest, ThePlainTextShortcutPrintsAsTheDecimalDoes) {
    const char* plain[] = {"0",
                           "-0",
                           "000",
                           "-0.000",
                           "12.50",
                           "0012.50",
                           "-7.125",
                           "-0.5",
                           "10",
                           "100.000",
                           "0.00000001",
                           "-0.10000000",
                           "99999999999999999999.99999999",
                           "00099999999999999999999",
                           "-1000000000000.00000001"};
    for (const char* text : plain) {
        std::string room = "before";
        const auto shortest = Decimal::shortestText(text, room);
        ASSERT_TRUE(shortest) << text;
        EXPECT_EQ(*shortest, Decimal::parse(text)->toString()) << text;
        // Given back without a copy only when nothing was trimmed.
        EXPECT_EQ(shortest->data() == text, *shortest == text) << text;
    }
    const char* other[] = {"",     "-",  "+3", ".5", "5.", "1e3", " 1", "1 ", "1.2.3", "0.123456789", "100000000000000000000",
                           "12,5", "--1"};
    for (const char* text : other) {
        std::string room = "before";
        EXPECT_FALSE(Decimal::shortestText(text, room)) << text;
        EXPECT_EQ(room, "before") << text;
    }
}

TEST(DecimalTest, ArithmeticStaysExact) {
    auto d = [](const char* t) { return Decimal::fromText(t); };
    EXPECT_EQ((d("0.1") + d("0.2")).toString(), "0.3");
    EXPECT_EQ((d("1000000000.00000001") - d("0.00000001")).toString(), "1000000000");
    EXPECT_EQ((d("1.5") * d("-2.25")).toString(), "-3.375");
    EXPECT_EQ((d("1") / d("3")).toString(), "0.33333333");
    EXPECT_EQ((d("2") / d("3")).toString(), "0.66666667");
    EXPECT_EQ(d("19.999").toFixed(2), "20.00");
    EXPECT_TRUE(d("0.1") < d("0.10000001"));
    EXPECT_THROW(d("99999999999999999999") * d("10"), mobile::PersistenceError);
    EXPECT_THROW(d("1") / d("0"), mobile::PersistenceError);
}

// Days at the edges of months, years and the calendar, and texts one character off.
TEST(DateTimeTest, ReadsEveryDayAndRefusesAnyOther) {
    const struct {
        const char* text;
        Date day;
    } days[] = {{"0001-01-01", Date(1, 1, 1)},     {"9999-12-31", Date(9999, 12, 31)}, {"2024-02-29", Date(2024, 2, 29)},
                {"2000-02-29", Date(2000, 2, 29)}, {"2023-02-28", Date(2023, 2, 28)},  {"2024-01-31", Date(2024, 1, 31)},
                {"2024-04-30", Date(2024, 4, 30)}, {"2024-12-01", Date(2024, 12, 1)},  {"0999-09-09", Date(999, 9, 9)},
                {"1970-10-10", Date(1970, 10, 10)}};
    for (const auto& c : days) {
        const auto read = Date::parse(c.text);
        ASSERT_TRUE(read) << c.text;
        EXPECT_EQ(*read, c.day) << c.text;
        EXPECT_EQ(read->toString(), c.text);
    }
    for (const char* bad : {"0000-01-01", "2023-02-29", "1900-02-29",  "2024-04-31",  "2024-00-10",
                            "2024-13-01", "2024-01-00", "2024-12-32",  "2024-1-01",   "2024/01/01",
                            "20:4-01-01", "2024-01-0:", "2024-0/-01",  "2024-01-01 ", " 2024-01-01",
                            "+024-01-01", "-024-01-01", "2024-01-01Z", "24-01-01",    ""})
        EXPECT_FALSE(Date::parse(bad)) << bad;

    const struct {
        const char* text;
        Time time;
    } times[] = {
        {"00:00:00", Time(0, 0, 0)}, {"23:59:59", Time(23, 59, 59)}, {"12:30", Time(12, 30, 0)}, {"09:05:07", Time(9, 5, 7)}};
    for (const auto& c : times) {
        const auto read = Time::parse(c.text);
        ASSERT_TRUE(read) << c.text;
        EXPECT_EQ(*read, c.time) << c.text;
    }
    for (const char* bad :
         {"24:00:00", "00:60:00", "00:00:60", "1:30:00", "12:3", "12:30:0", "12-30-00", "0:", "12:30:00Z", "12:30:0/", ""})
        EXPECT_FALSE(Time::parse(bad)) << bad;

    // Wall-clock times without a zone: a zone or fractions of a second are refused, not dropped.
    const struct {
        const char* text;
        DateTime at;
    } stamps[] = {{"2024-12-31 23:59:59", DateTime(Date(2024, 12, 31), Time(23, 59, 59))},
                  {"2024-12-31T00:00", DateTime(Date(2024, 12, 31), Time(0, 0, 0))},
                  {"2024-01-01", DateTime(Date(2024, 1, 1), Time())}};
    for (const auto& c : stamps) {
        const auto read = DateTime::parse(c.text);
        ASSERT_TRUE(read) << c.text;
        EXPECT_EQ(*read, c.at) << c.text;
    }
    for (const char* bad : {"2024-03-01T09:30:00Z", "2024-03-01 09:30:00+01:00", "2024-03-01T09:30:00.000", "2024-03-01 ",
                            "2024-02-30 10:00:00", "2024-03-01 24:00:00", "2024-03-01_09:30:00"})
        EXPECT_FALSE(DateTime::parse(bad)) << bad;
}

TEST(DateTimeTest, TextFormsAndRefusals) {
    EXPECT_EQ(Date::fromText("2024-02-29").toString(), "2024-02-29");
    EXPECT_FALSE(Date::parse("2023-02-29"));
    EXPECT_FALSE(Date::parse("2024-13-01"));
    EXPECT_FALSE(Date::parse("2024-1-01"));
    EXPECT_EQ(Time::fromText("09:05:07").toString(), "09:05:07");
    EXPECT_FALSE(Time::parse("24:00:00"));
    EXPECT_EQ(DateTime::fromText("2024-03-01 09:30:00").toString(), "2024-03-01 09:30:00");
    EXPECT_EQ(DateTime::fromText("2024-03-01T09:30:00").toString(), "2024-03-01 09:30:00");
    EXPECT_FALSE(DateTime::parse("2024-03-01 9:30"));
}

// Text forms at the edges of their fields: zero-padded years, months, days, hours, minutes and seconds.
TEST(DateTimeTest, TextFormsPadEveryField) {
    const struct {
        Date date;
        const char* text;
    } dates[] = {{Date(1, 1, 1), "0001-01-01"},
                 {Date(999, 9, 9), "0999-09-09"},
                 {Date(2024, 12, 31), "2024-12-31"},
                 {Date(9999, 10, 10), "9999-10-10"}};
    for (const auto& c : dates) EXPECT_EQ(c.date.toString(), c.text);
    const struct {
        Time time;
        const char* text;
    } times[] = {{Time(0, 0, 0), "00:00:00"}, {Time(9, 5, 7), "09:05:07"}, {Time(23, 59, 59), "23:59:59"}};
    for (const auto& c : times) EXPECT_EQ(c.time.toString(), c.text);
    EXPECT_EQ(DateTime(Date(7, 8, 9), Time(1, 2, 3)).toString(), "0007-08-09 01:02:03");
}

namespace {

// A value of each kind, texts both held in place and on the heap.
std::vector<mobile::Value> valueOfEachKind() {
    using mobile::Value;
    return {Value(), Value(true), Value(std::int32_t{-7}), Value(std::int64_t{1} << 40), Value(char16_t{u'ñ'}),
            Value(std::string("una dirección larga, más de lo que cabe sin memoria aparte")), Value(std::string("corto")),
            Value(std::string()),
            // Around the longest text a value holds without memory of its own, and texts with NUL bytes.
            Value(std::string(22, 'b')), Value(std::string(23, 'c')), Value(std::string("x\0y", 3)), Value(std::string(23, '\0')),
            Value(Decimal::fromText("-12.5")), Value(Date(2024, 2, 29)), Value(Time(23, 59, 59)),
            Value(DateTime(Date(1999, 12, 31), Time(0, 0, 1)))};
}

}  // namespace

// Readers fill values in place over whatever they held: each kind written over each other kind holds the new value
// alone (under the address checker, a text written over or replaced leaks nothing).
TEST(ValueTest, FilledInPlaceOverAnyKindHoldsOnlyTheNewValue) {
    using mobile::Value;
    using mobile::ValueKind;
    const std::vector<Value> samples = valueOfEachKind();
    auto fill = [](Value& v, const Value& with) {
        switch (with.kind()) {
            case ValueKind::Null:
                return v.setNull();
            case ValueKind::Bool:
                return v.setScalar(with.asBool());
            case ValueKind::Int:
                return v.setScalar(with.asInt());
            case ValueKind::Long:
                return v.setScalar(with.asLong());
            case ValueKind::Char:
                return v.setScalar(with.asChar());
            case ValueKind::String:
                return v.setText(with.string());
            case ValueKind::Decimal:
                return v.setScalar(with.asDecimal());
            case ValueKind::Date:
                return v.setScalar(*with.optDate());
            case ValueKind::Time:
                return v.setScalar(*with.optTime());
            case ValueKind::DateTime:
                return v.setScalar(*with.optDateTime());
        }
        FAIL() << "a kind without a writer";
    };
    for (const Value& before : samples)
        for (const Value& after : samples) {
            Value v = before;
            fill(v, after);
            EXPECT_EQ(v.kind(), after.kind()) << before.toText() << " -> " << after.toText();
            EXPECT_EQ(v, after) << before.toText() << " -> " << after.toText();
            EXPECT_EQ(v.toText(), after.toText());
        }
}

// A value copied or moved over a value of any kind holds the other's kind and value alone, and a copy leaves its
// source as it was (under the address checker, no text is leaked or freed twice).
TEST(ValueTest, CopiedOrMovedOverAnyKindHoldsTheOtherValue) {
    using mobile::Value;
    const std::vector<Value> samples = valueOfEachKind();
    for (const Value& before : samples)
        for (const Value& after : samples) {
            SCOPED_TRACE(before.toText() + " <- " + after.toText());
            Value copied = before;
            copied = after;
            EXPECT_EQ(copied.kind(), after.kind());
            EXPECT_EQ(copied, after);
            EXPECT_EQ(copied.toText(), after.toText());
            Value moved = before;
            Value source = after;
            moved = std::move(source);
            EXPECT_EQ(moved.kind(), after.kind());
            EXPECT_EQ(moved, after);
            const Value constructed(std::move(moved));
            EXPECT_EQ(constructed, after);
            EXPECT_EQ(before == after, &before == &after) << "two samples read as equal";
        }
    for (Value v : samples) {
        const Value kept = v;
        const Value& self = v;
        v = self;
        EXPECT_EQ(v, kept) << "assigned to itself";
    }
}

// One value written again and again, by each road a writer takes: after each write it holds the last value alone,
// byte for byte, whatever room the texts before it left (a longer text after a shorter one in the same memory, a
// text after a number, a short text after a long one).
TEST(ValueTest, WrittenAgainAndAgainHoldsTheLastValueByteForByte) {
    using mobile::Value;
    const std::string nulInside("nul\0en medio de un texto largo", 31);
    // Each write with the text it was made from (none: not a text).
    const std::vector<std::pair<Value, std::optional<std::string>>> writes = {
        {Value(std::string(40, 'a')), std::string(40, 'a')},
        {Value(std::string("corto")), "corto"},
        {Value(std::string(30, 'b')), std::string(30, 'b')},
        {Value(std::string(41, 'c')), std::string(41, 'c')},
        {Value(std::int64_t{-3}), std::nullopt},
        {Value(std::string(22, 'd')), std::string(22, 'd')},
        {Value(std::string()), ""},
        {Value(nulInside), nulInside},
        {Value(), std::nullopt},
        {Value(std::string(23, 'e')), std::string(23, 'e')},
        {Value(std::string(21, 'f')), std::string(21, 'f')},
        {Value(DateTime(Date(2024, 12, 31), Time(23, 59, 59))), std::nullopt},
        {Value(std::string(23, 'g')), std::string(23, 'g')}};
    using Road = void (*)(Value&, const Value&);
    const struct {
        const char* name;
        Road write;
    } roads[] = {
        {"setText or setScalar",
         [](Value& v, const Value& w) {
             if (w.kind() == mobile::ValueKind::String)
                 v.setText(w.string());
             else if (w.isNull())
                 v.setNull();
             else if (w.kind() == mobile::ValueKind::Long)
                 v.setScalar(w.asLong());
             else
                 v.setScalar(*w.optDateTime());
         }},
        {"copyFrom", [](Value& v, const Value& w) { v.copyFrom(w); }},
        {"copy", [](Value& v, const Value& w) { v = w; }},
        {"move",
         [](Value& v, const Value& w) {
             Value source = w;
             v = std::move(source);
         }},
    };
    for (const auto& road : roads) {
        Value v(std::string(60, 'z'));
        for (std::size_t i = 0; i < writes.size(); ++i) {
            const auto& [w, text] = writes[i];
            SCOPED_TRACE(std::string(road.name) + ", write " + std::to_string(i));
            road.write(v, w);
            EXPECT_EQ(v.kind(), w.kind());
            EXPECT_EQ(v, w);
            if (text) {
                EXPECT_EQ(w.string(), *text);
                EXPECT_EQ(v.string(), *text);
                EXPECT_EQ(v.optString(), *text);
                EXPECT_GE(v.textRoom(), text->size());
            } else {
                EXPECT_EQ(v.string(), "");
            }
            EXPECT_EQ(v.toText(), w.toText());
        }
    }
    // A text written from a part of itself, inside the value and in a block of its own.
    for (const std::string& whole : {std::string("una parte de sí"), std::string(40, 'x') + "fin"}) {
        Value self(whole);
        self.setText(self.string().substr(2));
        EXPECT_EQ(self.string(), whole.substr(2));
    }
    EXPECT_NE(Value(std::string()), Value()) << "the empty text is not the absent value";
    EXPECT_EQ(Value(std::string()).optString(), std::string());
    EXPECT_EQ(Value().optString(), std::nullopt);
}

using ValueRoundTripTest = RuntimeTest;

// Every data type survives storage and JSON unchanged; decimals and dates are stored as text.
TEST_F(ValueRoundTripTest, EveryTypeThroughTheDatabaseAndJson) {
    auto m = SUP_TSTMEASURE::getInstance();
    m->setNAME("ñandú");
    m->setDescription_(std::nullopt);
    m->setCOUNT(-7);
    m->setCOUNT_OPT(std::nullopt);
    m->setBIG(9007199254740993LL);  // not representable in a double
    m->setBIG_OPT(-1);
    m->setFLAG(true);
    m->setKIND(u'ñ');
    m->setPRICE(Decimal::fromText("12345678901234567890.12345678"));
    m->setPRICE_OPT(Decimal::fromText("0.1"));
    m->setDAY(Date(2024, 2, 29));
    m->setDAY_OPT(std::nullopt);
    m->setAT(Time(23, 59, 58));
    m->setSTAMP(DateTime(Date(1999, 12, 31), Time(0, 0, 1)));
    m->save();

    auto back = SUP_TSTMEASURE::load(m->surrogateKey());
    EXPECT_EQ(back->toJson(), m->toJson());
    EXPECT_EQ(back->NAME(), "ñandú");
    EXPECT_EQ(back->BIG(), 9007199254740993LL);
    EXPECT_EQ(back->KIND(), u'ñ');
    EXPECT_EQ(back->PRICE().toString(), "12345678901234567890.12345678");
    EXPECT_EQ(back->PRICE_OPT()->toString(), "0.1");
    EXPECT_FALSE(back->COUNT_OPT());
    EXPECT_FALSE(back->description_());

    // Stored as text, not as numbers the database could round.
    auto s = db->reader().prepare("SELECT typeof(i), i, typeof(l), l, typeof(e) FROM tst_1_0_measure");
    ASSERT_TRUE(s.step());
    EXPECT_EQ(s.text(0), "text");
    EXPECT_EQ(s.text(1), "12345678901234567890.12345678");
    EXPECT_EQ(s.text(2), "text");
    EXPECT_EQ(s.text(3), "2024-02-29");
    EXPECT_EQ(s.text(4), "integer");

    // Decimals travel as strings in JSON, and read back exactly.
    mobile::Json j = m->toJson();
    EXPECT_TRUE(j["PRICE"].is_string());
    auto fromJson = SUP_TSTMEASURE::fromJSONList(mobile::Json::array({j}));
    ASSERT_TRUE(fromJson && fromJson->size() == 1);
    EXPECT_EQ((*fromJson)[0]->PRICE().toString(), "12345678901234567890.12345678");
    EXPECT_EQ((*fromJson)[0]->STAMP()->toString(), "1999-12-31 00:00:01");

    // A fractional JSON number has been through binary floating point: it is refused, not rounded.
    auto j2 = m->toJson();
    j2["PRICE"] = 0.1;
    EXPECT_THROW(SUP_TSTMEASURE::fromJSONList(mobile::Json::array({j2})), mobile::PersistenceError);
    j2["PRICE"] = 7;  // a whole number is exact
    EXPECT_EQ((*SUP_TSTMEASURE::fromJSONList(mobile::Json::array({j2})))[0]->PRICE().toString(), "7");

    // Finders bind decimals and dates as their stored text.
    EXPECT_EQ(SUP_TSTMEASURE::findByPrice(Decimal::fromText("12345678901234567890.12345678")).size(), 1u);
    EXPECT_EQ(SUP_TSTMEASURE::findByDay(Date(2024, 2, 29)).size(), 1u);
}

// Texts around the longest a value holds without memory of its own, and with NUL bytes, are stored and read back
// byte for byte.
TEST_F(ValueRoundTripTest, TextsOfEveryLengthAroundTheInsideRoomThroughTheDatabase) {
    const std::vector<std::string> texts = {"",
                                            std::string(21, 'a'),
                                            std::string(22, 'b'),
                                            std::string(23, 'c'),
                                            std::string("x\0y", 3),
                                            std::string(22, '\0'),
                                            std::string("ñ") + std::string(20, 'n'),
                                            std::string(200, 'l')};
    for (const std::string& text : texts) {
        SCOPED_TRACE(std::to_string(text.size()) + " bytes");
        auto m = SUP_TSTMEASURE::getInstance();
        m->setNAME(text);
        m->setPRICE(Decimal(std::int64_t{1}));
        m->setDAY(Date(2024, 1, 1));
        m->setAT(Time(8, 0, 0));
        m->save();
        auto back = SUP_TSTMEASURE::load(m->surrogateKey());
        ASSERT_TRUE(back);
        EXPECT_EQ(back->NAME(), text);
        EXPECT_EQ(back->getAttributeValue("NAME"), mobile::Value(text));
    }
}

// A row read takes what the column holds through the rules of the column's type: a text where a number, a flag or a
// day is declared reads as that type when it is one, and stops the read with the bad-value error when it is not.
TEST_F(ValueRoundTripTest, AStoredTextReadsAsItsColumnsTypeOrIsRefused) {
    using mobile::Value;
    const auto& meta = SUP_TSTMEASURE::metaData();
    const struct {
        const char* attribute;
        const char* stored;          // an SQL literal
        std::optional<Value> reads;  // none: refused
    } cases[] = {
        {"BIG", "'9007199254740993'", Value(std::int64_t{9007199254740993LL})},
        {"BIG", "'12.00000000'", Value(std::int64_t{12})},
        {"BIG", "'12.5'", std::nullopt},
        {"COUNT", "'-7'", Value(std::int32_t{-7})},
        {"COUNT", "'doce'", std::nullopt},
        {"FLAG", "'true'", Value(true)},
        {"FLAG", "'0'", Value(false)},
        {"FLAG", "'sí'", std::nullopt},
        {"KIND", "'ñu'", Value(u'ñ')},
        {"PRICE", "7", Value(Decimal(std::int64_t{7}))},
        {"PRICE", "'0012.50'", Value(Decimal::fromText("12.5"))},
        {"PRICE", "'12,5'", std::nullopt},
        {"DAY", "'2024-02-29 10:11:12'", Value(Date(2024, 2, 29))},
        {"DAY", "'2024-02-30'", std::nullopt},
        {"AT", "5", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.attribute) + " stored as " + c.stored);
        auto m = SUP_TSTMEASURE::getInstance();  // a row of its own, the others' stored texts gone
        m->setNAME("medida");
        m->setPRICE(Decimal(std::int64_t{1}));
        m->setDAY(Date(2024, 1, 1));
        m->setAT(Time(8, 0, 0));
        {
            std::lock_guard lock(db->dblock());
            db->writer().exec("DELETE FROM " + meta.table());
            m->save();
            db->writer().exec("UPDATE " + meta.table() + " SET " + meta.attribute(c.attribute)->column() + " = " + c.stored);
        }
        try {
            const auto back = SUP_TSTMEASURE::load(m->surrogateKey());
            ASSERT_TRUE(c.reads) << "read as " << back->getAttributeValue(c.attribute).toText();
            const Value read = back->getAttributeValue(c.attribute);
            EXPECT_EQ(read.kind(), c.reads->kind());
            EXPECT_EQ(read, *c.reads) << read.toText();
        } catch (const mobile::PersistenceError& e) {
            EXPECT_FALSE(c.reads) << e.message();
            EXPECT_EQ(e.code(), mobile::errc::kBadValue) << e.message();
        }
    }
}
