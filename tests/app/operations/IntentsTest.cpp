// The start's carrying of unfinished intents: one that finishes leaves the journal; one that cannot be carried
// (its step raises anything at all, or its kind is unknown) stays for the next start, and only after the last
// allowed start is it dropped, each time counted for the user to be told.
#include "app/AppTestSupport.h"
#include "app/operations/Intents.h"

#include <functional>
#include <stdexcept>

namespace intents_test {

class IntentsTest : public apptest::SettingsTest {};

TEST_F(IntentsTest, AnIntentThatCannotBeCarriedIsKeptThenDroppedAndAlwaysCounted) {
    struct Case {
        const char* name;
        std::function<bool(Intent&)> step;  // none: the kind is not declared
        bool finishes;
    };
    const Case cases[] = {
        {"its step finishes", [](Intent&) { return true; }, true},
        {"its step abandons it", [](Intent&) { return false; }, true},
        {"its step raises an error", [](Intent&) -> bool { throw std::runtime_error("sin clave"); }, false},
        {"its step raises something that is no error", [](Intent&) -> bool { throw 3209; }, false},
        {"nobody declared its kind", {}, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString kind = QStringLiteral("prueba%1").arg(n++);
        if (c.step) Intents::declare({kind, {{"paso", c.step}}});
        Intents::record({kind, QStringLiteral("id-") + kind, {{QStringLiteral("x"), 1}}});
        for (int start = 1; start <= Intents::kMaxCarries; ++start) {
            SCOPED_TRACE(start);
            const IntentCarry carried = Intents::carryUnfinished();
            EXPECT_EQ(carried.total(), 1);
            if (c.finishes) {
                EXPECT_EQ(carried.finished, 1);
                EXPECT_TRUE(Intents::unfinished().empty());
                break;
            }
            const bool last = start == Intents::kMaxCarries;
            EXPECT_EQ(carried.kept, last ? 0 : 1);
            EXPECT_EQ(carried.dropped, last ? 1 : 0);
            const auto left = Intents::unfinished();
            ASSERT_EQ(left.size(), last ? 0u : 1u);
            if (!last) {
                EXPECT_EQ(left.front().failedCarries, start);
                EXPECT_EQ(left.front().inputs.value(QStringLiteral("x")).toInt(), 1) << "kept whole";
            }
        }
    }
}

}  // namespace intents_test
