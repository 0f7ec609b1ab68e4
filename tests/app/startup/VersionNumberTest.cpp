// Versions compare as dotted numbers; the minimum version is read from the changed setting by its name.
#include "app/sync/VersionNumber.h"

#include <gtest/gtest.h>

namespace {
namespace FILE_LOCAL {

struct BelowCase {
    const char* version;
    const char* minimum;
    bool below;
};

TEST(VersionNumber, ComparesPartByPartAsNumbers) {
    const BelowCase cases[] = {
        {"5.9", "5.10", true},  // not as decimals: 5.10 is the newer one
        {"5.10", "5.9", false},
        {"5.3", "5.3", false},
        {"5.3", "5.3.0", false},  // missing parts count as 0
        {"5.3", "5.3.1", true},
        {"10.0", "9.9", false},
        {"4", "5.0", true},
        {" 5.3 ", "5.3", false},
        {"5.3-beta", "5.4", true},
        {"5.3", "", false},  // an unreadable minimum never blocks the application
        {"5.3", "abc", false},
        {"", "5.3", false},
        {"5.3", "99999999999999999999999", false},  // overflow is unreadable, not wrapped
    };
    for (const auto& c : cases) EXPECT_EQ(versionIsBelow(c.version, c.minimum), c.below) << c.version << " < " << c.minimum;
}

TEST(VersionNumber, ParsesLeadingNumericParts) {
    ASSERT_TRUE(VersionNumber::parse("5.3."));
    EXPECT_EQ(VersionNumber::parse("5.3.")->parts(), (std::vector<unsigned long long>{5, 3}));
    EXPECT_EQ(VersionNumber::parse("12.04.7")->parts(), (std::vector<unsigned long long>{12, 4, 7}));
    EXPECT_FALSE(VersionNumber::parse("v5.3"));
}

struct SettingCase {
    std::vector<std::string> changed;
    std::optional<std::string> value;
};

TEST(VersionNumber, FindsTheChangedSettingByName) {
    const SettingCase cases[] = {
        {{"Custom4 - 5.3"}, "5.3"},
        {{"custom4 - 5.10"}, "5.10"},
        {{"Custom2 - 1", "Custom4 - 6.0"}, "6.0"},
        {{"Custom2 - 5.3"}, std::nullopt},
        {{"Custom41 - 5.3"}, std::nullopt},  // a longer name is another setting
        {{}, std::nullopt},
        {{"Custom4"}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(changedSettingValue(c.changed, "custom4"), c.value)
            << (c.changed.empty() ? std::string("(none)") : c.changed.front());
    }
}

}  // namespace FILE_LOCAL
}  // namespace
