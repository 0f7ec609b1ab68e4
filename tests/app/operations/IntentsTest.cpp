// The start's carrying of unfinished intents: one that finishes leaves the journal; one that cannot be carried
// (its step raises anything at all, or its kind is unknown) stays for the next start, and only after the last
// allowed start is it dropped, each time counted for the user to be told.
#include "app/AppTestSupport.h"
#include "app/operations/Intents.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

namespace {
namespace FILE_LOCAL {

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

// Typed inputs: what a step settles is in the journal before the next step runs, so a carry that a later step cut
// short starts from it, and the inputs keep the journal's form.
struct Counted {
    int given = 0;
    std::optional<int> settled;
    static Counted fromMap(const QVariantMap& m) {
        Counted c{m.value(QStringLiteral("given")).toInt(), std::nullopt};
        if (m.contains(QStringLiteral("settled"))) c.settled = m.value(QStringLiteral("settled")).toInt();
        return c;
    }
    QVariantMap toMap() const {
        QVariantMap m{{QStringLiteral("given"), given}};
        if (settled) m.insert(QStringLiteral("settled"), *settled);
        return m;
    }
};

TEST_F(IntentsTest, ATypedStepsSettledInputIsRecordedBeforeTheNextStep) {
    int settlings = 0;
    bool failNext = true;
    std::optional<int> inJournal;  // what the journal held as the second step ran
    const auto settle = [&](Counted& c) {
        if (!c.settled) c.settled = c.given * 10 + ++settlings;
        return true;
    };
    const auto then = [&](Counted&) {
        const auto recorded = Intents::unfinished();
        inJournal = recorded.empty() ? std::nullopt : Counted::fromMap(recorded.front().inputs).settled;
        if (std::exchange(failNext, false)) throw std::runtime_error("cortado");
        return true;
    };
    const IntentKind kind = typedIntentKind<Counted>(QStringLiteral("contado"), {{"settle", settle}, {"then", then}});
    Intents::declare(kind);
    EXPECT_THROW(Intents::run(kind, Counted{4, std::nullopt}.toMap()), std::runtime_error);
    Intents::record({kind.name, QStringLiteral("x"), Counted{4, std::nullopt}.toMap()});
    failNext = true;
    EXPECT_EQ(Intents::carryUnfinished().kept, 1);
    EXPECT_EQ(inJournal, 42) << "recorded before the next step ran";
    ASSERT_EQ(Intents::unfinished().size(), 1u);
    EXPECT_EQ(Counted::fromMap(Intents::unfinished().front().inputs).settled, 42) << "settled once, and kept";
    EXPECT_EQ(Intents::carryUnfinished().finished, 1);
    EXPECT_EQ(settlings, 2) << "the carry took the settled value instead of settling again";
}

}  // namespace FILE_LOCAL
}  // namespace
