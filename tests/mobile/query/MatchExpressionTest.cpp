// The match language: every form a user may type, read into plain tests whose values stay values.
#include "mobile/query/MatchExpression.h"

#include <gtest/gtest.h>

namespace {
namespace FILE_LOCAL {

struct Case {
    const char* input;
    bool text;
    const char* expected;
};

const Case kCases[] = {
    // plain values
    {"bar", true, "A contains \"bar\""},
    {"  bar  ", true, "A contains \"bar\""},
    {"42", false, "A = \"42\""},
    {"50%", true, "A contains \"50%\""},
    {"a_b", true, "A contains \"a_b\""},
    // quotes
    {"\"BAR SOL\"", true, "A = \"BAR SOL\""},
    {"\"a or b\"", true, "A = \"a or b\""},
    {"\"a\" or \"b\"", true, "(A = \"a\" OR A = \"b\")"},
    {"\"a\"b\"", true, "A contains \"\"a\"b\"\""},
    // or, and (or first, both sides read again)
    {"bar or sol", true, "(A contains \"bar\" OR A contains \"sol\")"},
    {"a OR b Or c", true, "(A contains \"a\" OR (A contains \"b\" OR A contains \"c\"))"},
    {"a and b or c", true, "((A contains \"a\" AND A contains \"b\") OR A contains \"c\")"},
    {">1 and <5", false, "(A > \"1\" AND A < \"5\")"},
    // null, is, not
    {"null", true, "A is null"},
    {"NULL", false, "A is null"},
    {"is null", true, "A is null"},
    {"is not null", true, "A is not null"},
    {"not null", true, "A is not null"},
    {"not bar", true, "NOT A contains \"bar\""},
    {"not \"x\"", true, "NOT A = \"x\""},
    {"nullable", true, "A contains \"nullable\""},
    {"island", true, "A contains \"island\""},
    // like
    {"like B%", true, "A like \"B%\""},
    {"LIKE \"B%\"", true, "A like \"B%\""},
    {"not like 'B_'", true, "A not like \"B_\""},
    // ranges and comparisons
    {"28001..28010", true, "(A >= \"28001\" AND A <= \"28010\")"},
    {"1 to 5", false, "(A >= \"1\" AND A <= \"5\")"},
    {"..5", false, "A <= \"5\""},
    {"<=5", false, "A <= \"5\""},
    {"< 5", false, "A < \"5\""},
    {">= 2024-01-01", false, "A >= \"2024-01-01\""},
    {">10", false, "A > \"10\""},
    {"<", true, "A contains \"<\""},
    // attempts at SQL: values, never text of the statement
    {"'; DROP TABLE t; --", true, "A contains \"'; DROP TABLE t; --\""},
    {"x\" OR 1=1 --", true, "A contains \"x\" OR 1=1 --\""},
    {"1; DELETE FROM t", false, "A = \"1; DELETE FROM t\""},
};

TEST(MatchExpression, ReadsEveryForm) {
    for (const auto& c : kCases)
        EXPECT_EQ(mobile::match::parse("A", c.input, c.text).toString(), c.expected) << "input: " << c.input;
}

// Hostile depth does not exhaust the stack: past a bound the rest is plain text.
TEST(MatchExpression, DeepInputStaysBounded) {
    std::string deep;
    for (int i = 0; i < 5000; ++i) deep += "not ";
    deep += "x";
    EXPECT_NO_THROW(mobile::match::parse("A", deep, true).toString());
    std::string chain = "a";
    for (int i = 0; i < 5000; ++i) chain += " or a";
    EXPECT_NO_THROW(mobile::match::parse("A", chain, true));
}

}  // namespace FILE_LOCAL
}  // namespace
