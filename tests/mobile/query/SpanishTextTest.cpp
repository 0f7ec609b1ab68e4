// Spanish text rules: matching ignores case and accents but keeps ñ a letter of its own; sorting
// follows the Spanish collation; the database compares through the same rules, and decimals by value.
#include "mobile/db/Connection.h"
#include "mobile/text/SpanishText.h"
#include "mobile/values/Decimal.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
namespace FILE_LOCAL {

struct ContainsCase {
    const char* text;
    const char* needle;
    bool found;
};

// Case and accents fall away on both sides: é matches e, ü matches u and ç matches c. For ñ just
// the case is ignored, so PEÑA is found in Peña and PENA is not. An empty needle counts as found.
const ContainsCase kContains[] = {
    {"Ñandú", "ñandu", true},     {"Ñandú", "ÑANDÚ", true}, {"Ñandú", "nandu", false},  // ñ is not n
    {"Peña", "PENA", false},      {"Peña", "PEÑA", true},   {"José Álvarez", "alvarez", true}, {"ÁNGELES", "ángeles", true},
    {"Cigüeña", "cigueña", true}, {"Barça", "barca", true}, {"ÉCIJA", "ecija", true},          {"Bar Sol", "bar sol", true},
    {"Bar Sol", "", true},        {"Bar", "Barra", false},
};

TEST(SpanishText, ContainsIgnoresCaseAndAccentsButKeepsEnye) {
    for (const auto& c : kContains)
        EXPECT_EQ(mobile::text::containsSpanish(c.text, c.needle), c.found) << c.text << " / " << c.needle;
}

TEST(SpanishText, LikeKeepsWildcardsAndEscapes) {
    // In C++ source "50\\%%" is the pattern 50\%%, an escaped percent sign and then a wildcard, so
    // it takes "50% dto" and refuses "500 dto".
    struct Case {
        const char* text;
        const char* pattern;
        // The answers expected from likeSpanish and likeLiteral. Where they differ here it is
        // through case: ñ% matches Ñandú by the Spanish rule but not literally.
        bool spanish, literal;
    } cases[] = {
        {"Ñandú", "ñ%", true, false},      {"Ñandú", "Ñ%", true, true},         {"Ñandú", "n%", false, false},
        {"Ñandú", "_andú", true, true},  // one character, whatever its bytes
        {"50% dto", "50\\%%", true, true}, {"500 dto", "50\\%%", false, false}, {"a_b", "a\\_b", true, true},
        {"axb", "a\\_b", false, false},    {"axb", "a_b", true, true},          {"", "%", true, true},
        {"abc", "abc\\", false, false},  // a lone escape at the end matches nothing
        {"aXbXc", "%x%x%", true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mobile::text::likeSpanish(c.text, c.pattern), c.spanish) << c.text << " like " << c.pattern;
        EXPECT_EQ(mobile::text::likeLiteral(c.text, c.pattern), c.literal) << c.text << " literal like " << c.pattern;
    }
    // The backslash is escaped as well as the two wildcards; left alone, it would act on whatever
    // follows it in the finished pattern.
    EXPECT_EQ(mobile::text::escapeLike("50%_a\\"), "50\\%\\_a\\\\");
}

TEST(SpanishText, SortsBySpanishCollation) {
    std::vector<std::string> names = {"Zeta", "oso", "Ñandú", "nube", "avión", "Álvaro", "alba", "Nuñez", "Núñez"};
    // std::sort may reorder equal elements, so Nuñez and Núñez have a fixed order only because the
    // comparison tells them apart. The accent decides just that tie, while ñ is a letter after n:
    // Ñandú follows both of them and precedes oso.
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return mobile::text::compareSpanish(a, b) < 0; });
    const std::vector<std::string> expected = {"alba", "Álvaro", "avión", "nube", "Nuñez", "Núñez", "Ñandú", "oso", "Zeta"};
    EXPECT_EQ(names, expected);
}

// The same rules inside SQL, as query objects use them: functions, collations and the exact sum.
TEST(SpanishText, DatabaseFunctionsAndCollations) {
    // Declared before the connection, so it is destroyed after it and the database is closed
    // before its directory goes.
    testsupport::TempDir tmp;
    mobile::Connection c(tmp.path() / "t.db", mobile::Connection::Mode::Writer, true);
    // Returns the first column of the first row as text, with SQL null written as "null", so a
    // null result can be compared like the others.
    auto one = [&](const std::string& sql) {
        auto s = c.prepare(sql);
        EXPECT_TRUE(s.step()) << sql;
        return s.isNull(0) ? std::string("null") : s.text(0);
    };
    EXPECT_EQ(one("SELECT mobile_es_contains('Ñandú del Sur', 'ÑANDU')"), "1");
    EXPECT_EQ(one("SELECT mobile_es_contains('Ñandú', 'nandu')"), "0");
    EXPECT_EQ(one("SELECT mobile_es_contains(NULL, 'x')"), "null");
    EXPECT_EQ(one("SELECT mobile_es_like('Álvarez', 'alv%', '\\')"), "1");
    EXPECT_EQ(one("SELECT mobile_like('Álvarez', 'alv%', '\\')"), "0");

    c.exec("CREATE TABLE t (name TEXT, amount TEXT)");
    c.exec("INSERT INTO t VALUES ('Zeta','9.5'), ('alba','10'), ('Ñandú','0.1'), ('nube','0.2'), ('oso', NULL)");
    std::vector<std::string> order;
    auto s = c.prepare("SELECT name FROM t ORDER BY name COLLATE mobile_es");
    while (s.step()) order.push_back(s.text(0));
    EXPECT_EQ(order, (std::vector<std::string>{"alba", "nube", "Ñandú", "oso", "Zeta"}));
    EXPECT_EQ(one("SELECT MAX(amount COLLATE mobile_decimal) FROM t"), "10");
    EXPECT_EQ(one("SELECT MAX(amount) FROM t"), "9.5");  // what text order would have said
    // Exactly 0.3, where adding 0.1 and 0.2 as doubles gives 0.30000000000000004.
    EXPECT_EQ(one("SELECT mobile_decimal_sum(amount) FROM t WHERE name IN ('Ñandú','nube')"), "0.3");
    // A sum over no rows is null and not 0, as with SQL's own SUM.
    EXPECT_EQ(one("SELECT mobile_decimal_sum(amount) FROM t WHERE 0"), "null");
    // By value 0.1 and 0.2 are below, 9.5 equals 9.50 and the null does not count. As text, "10"
    // and "9.5" would also be less and the answer would be 4.
    EXPECT_EQ(one("SELECT COUNT(*) FROM t WHERE amount COLLATE mobile_decimal < '9.50'"), "2");
}

// Decimals compare by value through the collation (which reads the stored form digit by digit) and through the
// key a sort makes once a row; both give the order of the parsed numbers, texts that are no number last.
TEST(SpanishText, DecimalCollationAndSortKeyFollowTheParsedValue) {
    testsupport::TempDir tmp;
    mobile::Connection c(tmp.path() / "t.db", mobile::Connection::Mode::Writer, true);
    // The list does not say which spellings are numbers; Decimal::parse decides that in the
    // reference below. It mixes equal values written differently, such as 9.5 and 9.50, with tiny
    // fractions, numbers too long for 64 bits and plain text.
    const std::vector<std::string> texts = {"0",
                                            "-0",
                                            "0.0",
                                            "00.10",
                                            "0.1",
                                            "0.2",
                                            "9.5",
                                            "9.50",
                                            "10",
                                            "-10",
                                            "-9.5",
                                            "-0.00000001",
                                            "0.00000001",
                                            "0.000000015",
                                            "1e3",
                                            "1000",
                                            "+3",
                                            "3",
                                            " 3",
                                            ".5",
                                            "99999999999999999999",
                                            "-99999999999999999999.99999999",
                                            "123456789012345678901",
                                            "abc",
                                            "",
                                            "1.",
                                            "-",
                                            "12a"};
    // Gives -1, 0 or 1. Two numbers compare by value, so "10" against "9.5" is 1; a number comes
    // before a text that is none; and two such texts compare byte by byte, so equal rank needs
    // identical text.
    auto reference = [](const std::string& x, const std::string& y) {
        auto dx = mobile::Decimal::parse(x), dy = mobile::Decimal::parse(y);
        if (dx && dy) return *dx < *dy ? -1 : (*dy < *dx ? 1 : 0);
        if (dx || dy) return dx ? -1 : 1;
        return x < y ? -1 : (y < x ? 1 : 0);
    };
    // SQL comparisons yield 1 or 0, so greater minus less gives the same -1, 0 or 1 as the
    // reference. The numbered parameters let one binding serve both halves.
    auto byCollation = c.prepare("SELECT (?1 COLLATE mobile_decimal > ?2) - (?1 COLLATE mobile_decimal < ?2)");
    auto byKey =
        c.prepare("SELECT (mobile_decimal_key(?1) > mobile_decimal_key(?2)) - (mobile_decimal_key(?1) < mobile_decimal_key(?2))");
    // Pairs run in both directions and include a text with itself, so the order is also checked
    // for symmetry and for equality.
    for (const auto& x : texts)
        for (const auto& y : texts) {
            for (auto* s : {&byCollation, &byKey}) {
                s->bindText(1, x);
                s->bindText(2, y);
                ASSERT_TRUE(s->step());
                EXPECT_EQ(s->int64(0), reference(x, y))
                    << "'" << x << "' against '" << y << "'" << (s == &byKey ? " by key" : "");
                // SQLite refuses new bindings on a statement that has been stepped and not reset,
                // so the next pair depends on this.
                s->reset();
            }
        }
}

}  // namespace FILE_LOCAL
}  // namespace
