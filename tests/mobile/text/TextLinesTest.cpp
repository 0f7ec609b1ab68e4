// Long stored texts cut into the back end's rows and put back together come back character for character.
#include "mobile/text/TextLines.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {
namespace FILE_LOCAL {

using mobile::text::kStoredLineLength;

// The characters of a Spanish text, one UTF-8 string each.
const std::vector<std::string> kFiller{"P", "e", "ñ", "a", " ", "N", "ú", "ñ", "e", "z", ",", " ", "s", "e", "ñ",
                                       "a", "l", "i", "z", "a", "c", "i", "ó", "n", " ", "¿", "€", "?", " "};

// `n` characters of Spanish text, with the given characters at the given positions.
std::string textOf(std::size_t n, const std::map<std::size_t, std::string>& at = {}) {
    std::string text;
    for (std::size_t i = 0; i < n; ++i) {
        // Positions count characters from 0, so 131 is the last place of a full first row and 132
        // the first of the second. The filler is picked by position, so a replaced character
        // shifts nothing after it.
        auto it = at.find(i);
        text += it != at.end() ? it->second : kFiller[i % kFiller.size()];
    }
    return text;
}

// `rows` is the number of characters divided by 132 and rounded up: 264 fill two rows, 400 need
// three full ones and a fourth of 4, and an empty text has none.
struct LinesCase {
    const char* name;
    std::string text;
    std::size_t rows;
};

class StoredLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(StoredLines, RoundTripThroughTheRowsCharacterForCharacter) {
    const LinesCase& c = GetParam();
    const auto rows = mobile::text::splitLines(c.text);
    ASSERT_EQ(rows.size(), c.rows);
    std::size_t characters = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::size_t n = mobile::text::characterCount(rows[i]);
        // An earlier row that was not full would be taken by joinLines for the end of a text, and
        // would get the separator after it.
        if (i + 1 < rows.size()) {
            EXPECT_EQ(n, kStoredLineLength) << "row " << i << " is not full";
        }
        EXPECT_LE(n, kStoredLineLength) << "row " << i;
        // In UTF-8 a byte of the form 10xxxxxx continues a character, so no row may begin with
        // one.
        EXPECT_NE(static_cast<unsigned char>(rows[i].front()) & 0xC0, 0x80) << "row " << i << " starts inside a character";
        characters += n;
    }
    EXPECT_EQ(characters, mobile::text::characterCount(c.text)) << "a character was cut in two";
    EXPECT_EQ(mobile::text::joinLines(rows), c.text);
    EXPECT_EQ(mobile::text::joinLines(rows, kStoredLineLength, " "), c.text)
        << "the rows of one text are joined without a blank, even where written-apart rows get one";
    // The empty text has no rows, and front() of an empty vector is undefined.
    if (!rows.empty()) {
        EXPECT_EQ(mobile::text::firstLine(c.text), rows.front());
    }
}

// Each name becomes part of a test's name, so it must be unique and hold only letters, digits or
// underscores. In the last case the flag's two halves count as two characters, and 270 characters
// make rows of 132, 132 and 6.
INSTANTIATE_TEST_SUITE_P(
    Lengths, StoredLines,
    ::testing::Values(LinesCase{"empty", "", 0}, LinesCase{"l131", textOf(131), 1}, LinesCase{"l132", textOf(132), 1},
                      LinesCase{"l133", textOf(133), 2}, LinesCase{"l264", textOf(264), 2}, LinesCase{"l400", textOf(400), 4},
                      LinesCase{"blankEndsTheFirstRow", textOf(200, {{131, " "}}), 2},
                      LinesCase{"blankStartsTheSecondRow", textOf(200, {{132, " "}}), 2},
                      LinesCase{"blanksAroundTheBoundary", textOf(200, {{130, " "}, {131, " "}, {132, " "}}), 2},
                      LinesCase{"accentEndsTheFirstRow", textOf(140, {{131, "ñ"}, {132, "á"}}), 2},
                      LinesCase{"euroAtTheBoundary", textOf(140, {{131, "€"}, {132, "¿"}}), 2},
                      LinesCase{"emojiEndsTheFirstRow", textOf(140, {{131, "😀"}}), 2},
                      LinesCase{"emojiStartsTheSecondRow", textOf(270, {{132, "🇪"}, {133, "🇸"}, {263, "😀"}}), 3}),
    [](const ::testing::TestParamInfo<LinesCase>& p) { return std::string(p.param.name); });

TEST(StoredLines, RowsWrittenApartAreSeparatedOnlyWhenTheCallerAsks) {
    const std::vector<std::string> apart{"a", "b", "c"};
    EXPECT_EQ(mobile::text::joinLines(apart), "abc");
    EXPECT_EQ(mobile::text::joinLines(apart, kStoredLineLength, " "), "a b c") << "no blank after the last row";
    // A long text and a short note written after it: the note is set apart, the text's rows are not.
    std::vector<std::string> rows = mobile::text::splitLines(textOf(140));
    // The text's rows hold 132 and 8 characters: the full one is joined to the next directly, the
    // short one gets the blank before the note.
    rows.push_back("nota");
    EXPECT_EQ(mobile::text::joinLines(rows, kStoredLineLength, " "), textOf(140) + " nota");
}

}  // namespace FILE_LOCAL
}  // namespace
