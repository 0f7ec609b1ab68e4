// Texts the store may leave out: absent, empty and present, with accented letters kept whole.
#include "app/common/OptionalText.h"

#include <gtest/gtest.h>

namespace {

TEST(OptionalText, AbsentEmptyAndPresent) {
    // One stored value and what each function makes of it. Only optionalText tells absent from
    // empty; textOf gives empty text for both and nonEmptyText gives nullopt for both.
    struct Case {
        std::optional<std::string> stored;
        QString text;
        std::optional<QString> optional;
        std::optional<QString> nonEmpty;
    };
    // Ten letters in thirteen UTF-8 bytes: a conversion taking each byte for a letter would fail
    // the comparison.
    const QString accented = QString::fromUtf8("Peña Ñandú");
    const Case cases[] = {
        {std::nullopt, QString(), std::nullopt, std::nullopt},
        {std::string(), QString(), QString(), std::nullopt},
        {std::string("Peña Ñandú"), accented, accented, accented},
    };
    for (const auto& c : cases) {
        const auto label = c.stored ? *c.stored : std::string("(absent)");
        EXPECT_EQ(textOf(c.stored), c.text) << label;
        EXPECT_EQ(optionalText(c.stored), c.optional) << label;
        EXPECT_EQ(nonEmptyText(c.stored), c.nonEmpty) << label;
        // A plain string cannot be absent, so only the last two rows are passed that way.
        if (c.stored) {
            EXPECT_EQ(textOf(*c.stored), c.text) << label;
            EXPECT_EQ(optionalText(*c.stored), c.optional) << label;
        }
    }
}

}  // namespace
