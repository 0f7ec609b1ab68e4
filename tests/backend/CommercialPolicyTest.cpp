// The back end's own policy test of a commercial condition: the threshold that applies (an exact format beats an
// exact manager; "*" fits anything) and the discount's size against it, in percent or euros per litre.
#include "backend/handlers/joqsegment/CommercialPolicy.h"

#include <gtest/gtest.h>

namespace {
namespace FILE_LOCAL {

using nlohmann::json;

// Rows built here share the same limits, 10 percent and 0.05 euros per litre, held as text; they
// differ only in their match columns and in COND_CODE, which tells a test which row was picked.
json threshold(const char* code, const char* manager, const char* container, const char* mark, const char* format,
               const char* front) {
    return {{"COND_CODE", code},   {"MANAGER", manager}, {"CONTAINER_ID", container}, {"MARK_ID", mark},
            {"FORMAT_ID", format}, {"FRENTE", front},    {"THRSH_PERCENT", "10"},     {"THRSH_EURLIT", "0.05"}};
}

TEST(CommercialPolicy, TheMostSpecificThresholdApplies) {
    // The catch-all row stands first, so taking the first row that fits would fail the cases
    // below. OTHER names a manager that no case uses.
    const std::vector<json> rows = {threshold("ANY", "*", "*", "*", "*", "*"), threshold("MANAGER", "REP01", "*", "*", "*", "*"),
                                    threshold("FORMAT", "*", "*", "*", "C0001", "*"),
                                    threshold("OTHER", "REP02", "*", "*", "*", "*"),
                                    threshold("FRONT", "*", "*", "*", "*", "RF")};
    struct Case {
        backend::policy::Product product;
        const char* expected;  // "" for none
    };
    // The first product fits ANY, MANAGER and FORMAT, and the format wins; with C0002 the
    // manager's row is the closest left.
    const std::vector<Case> cases = {
        {{"REP01", "E1", "M01", "C0001", "FA"}, "FORMAT"},
        {{"REP01", "E1", "M01", "C0002", "FA"}, "MANAGER"},
        {{"REP03", "E1", "M01", "C0002", "RF"}, "FRONT"},
        {{"REP03", "E1", "M01", "C0002", "FA"}, "ANY"},
    };
    for (const auto& c : cases) {
        const auto found = backend::policy::thresholdFor(rows, c.product);
        // Stops the test on an empty result, which the next line would dereference.
        ASSERT_TRUE(found) << c.expected;
        EXPECT_EQ(found->at("COND_CODE"), c.expected);
    }
    // Without a catch-all row, a product of another manager gets no threshold at all.
    EXPECT_FALSE(
        backend::policy::thresholdFor({threshold("OTHER", "REP02", "*", "*", "*", "*")}, {"REP01", "E1", "M01", "C1", "FA"}));
}

TEST(CommercialPolicy, TheDiscountsSizeAgainstItsUnitsThreshold) {
    const json t = threshold("ANY", "*", "*", "*", "*", "*");
    struct Case {
        const char* discount;
        const char* unit;
        std::optional<bool> within;
    };
    // The limit itself is still within, and the sign is ignored: -10.5 fails because 10.5 exceeds
    // 10. Text that is no number gives no verdict, not false.
    const std::vector<Case> cases = {
        {"10", "%", true},     {"10.01", "%", false},  {"-5", "%", true},       {"-10.5", "%", false},
        {"0.05", "EUR", true}, {"0.06", "EUR", false}, {"", "%", std::nullopt}, {"abc", "%", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(backend::policy::withinPolicy(t, c.discount, c.unit), c.within) << c.discount << " " << c.unit;
}

}  // namespace FILE_LOCAL
}  // namespace
