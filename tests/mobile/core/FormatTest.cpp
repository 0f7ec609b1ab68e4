#include "mobile/core/Format.h"

#include <gtest/gtest.h>

namespace {
namespace FILE_LOCAL {

struct FormatCase {
    const char* pattern;
    std::vector<std::string> args;
    const char* expected;
};

class FormatPatternTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatPatternTest, FillsArgumentsInOrder) {
    const auto& c = GetParam();
    EXPECT_EQ(mobile::formatPattern(c.pattern, c.args), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, FormatPatternTest,
    ::testing::Values(FormatCase{"[%@] [%s:%d] %@", {"INFO", "a.cpp", "12", "hola"}, "[INFO] [a.cpp:12] hola"},
                      FormatCase{"100%% hecho", {}, "100% hecho"},
                      FormatCase{"%ld filas, %lu bytes", {"3", "40"}, "3 filas, 40 bytes"},
                      FormatCase{"%.2f €", {"3.14159"}, "3.14 €"},
                      // An argument that looks like a pattern is inserted as it stands.
                      FormatCase{"valor: %@", {"%@%d"}, "valor: %@%d"},
                      // A missing argument leaves nothing rather than reading past the list.
                      FormatCase{"%@ y %@", {"uno"}, "uno y "}, FormatCase{"fin %", {}, "fin %"}));

TEST(Format, ConvertsTypedArguments) { EXPECT_EQ(mobile::format("%d de %@ (%@)", 3, std::string("5"), true), "3 de 5 (YES)"); }

}  // namespace FILE_LOCAL
}  // namespace
