/*
 * Exercises callables that foundation::guard ties to the life of a QObject: called directly,
 * copied into a std::function, connected as slots, and queued to the main thread. Each test counts
 * calls while the owner lives, and most then destroy it and check that the same callable has
 * become a no-op. GuardOwner supplies the member functions and the state they change.
 */
#include "foundation/OwnerGuard.h"

#include "foundation/Dispatch.h"

#include "foundation/FoundationTestSupport.h"

#include <gtest/gtest.h>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using testsupport::spinUntil;

// An owner whose members a guard may call.
class GuardOwner : public QObject {
public:
    void add(int n) { total += n; }
    void note(const std::string& text) { notes.push_back(text); }
    int total = 0;
    std::vector<std::string> notes;
};

// Two runs are expected with a live owner because the original guard and its stored copy are each
// called once; both must fall silent when the owner is gone.
TEST(OwnerGuard, RunsOnlyWhileTheOwnerLives) {
    struct Case {
        const char* name;
        bool destroyFirst;
        int expectedRuns;
    } cases[] = {
        {"owner alive", false, 2},
        {"owner destroyed before the call", true, 0},
    };
    for (const auto& c : cases) {
        auto owner = std::make_unique<GuardOwner>();
        int runs = 0;
        auto lambda = foundation::guard(owner.get(), [&runs] { ++runs; });
        auto member = foundation::guard(owner.get(), &GuardOwner::add);
        std::function<void()> stored = lambda;  // a copy keeps watching the same owner
        if (c.destroyFirst) owner.reset();
        lambda();
        stored();
        member(5);
        EXPECT_EQ(runs, c.expectedRuns) << c.name;
        // The owner is null in the second case, so its total can be read only in the first.
        if (owner) {
            EXPECT_EQ(owner->total, 5) << c.name;
        }
    }
}

TEST(OwnerGuard, ForwardsArgumentsAsGiven) {
    GuardOwner owner;
    int counted = 0;
    std::unique_ptr<int> taken;
    auto byReference = foundation::guard(&owner, [](int& n, const std::string& s) { n += static_cast<int>(s.size()); });
    // A unique_ptr cannot be copied, so this works only if the guard moves its argument through to
    // the callable.
    auto moveOnly = foundation::guard(&owner, [&taken](std::unique_ptr<int> p) { taken = std::move(p); });
    byReference(counted, std::string("abc"));
    moveOnly(std::make_unique<int>(7));
    EXPECT_EQ(counted, 3) << "an lvalue reaches f as the same object";
    ASSERT_TRUE(taken);
    EXPECT_EQ(*taken, 7);

    foundation::guard(&owner, &GuardOwner::note)(std::string("hola"));
    EXPECT_EQ(owner.notes, std::vector<std::string>{"hola"});
}

// The timer is never started; it is simply a QObject with a convenient signal. The two names
// differ because Qt emits objectNameChanged only on a real change, so the second one does reach
// the guards.
TEST(OwnerGuard, AsASlotTakesTheArgumentsItNeedsAndEndsWithItsOwner) {
    QTimer sender;
    auto owner = std::make_unique<GuardOwner>();
    int fired = 0;
    // A slot that takes fewer arguments than the signal has: connect counts them through the guard.
    QObject::connect(&sender, &QTimer::objectNameChanged, foundation::guard(owner.get(), [&fired] { ++fired; }));
    // The connection belongs to the sender and outlives the owner. The raw pointer captured here
    // is dereferenced only when the guard lets the call through.
    QObject::connect(&sender, &QTimer::objectNameChanged,
                     foundation::guard(owner.get(), [o = owner.get()](const QString& name) { o->note(name.toStdString()); }));
    sender.setObjectName(QStringLiteral("uno"));
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(owner->notes, std::vector<std::string>{"uno"});
    owner.reset();
    sender.setObjectName(QStringLiteral("dos"));
    EXPECT_EQ(fired, 1);
}

// Work on another thread answers through a guard made from a QPointer taken on the owner's thread: the owner is
// checked on the main thread, where the answer runs.
TEST(OwnerGuard, AnAnswerFromAnotherThreadIsDroppedWhenItsOwnerIsGone) {
    for (const bool destroyBeforeTheAnswer : {false, true}) {
        auto owner = std::make_unique<GuardOwner>();
        const QPointer<GuardOwner> weak(owner.get());
        std::atomic<bool> queued{false};
        int answered = 0;
        std::thread worker([&] {
            foundation::mainAsync(foundation::guard(weak, [&answered] { ++answered; }));
            queued = true;
        });
        // Joining does not turn the event loop, so the answer is queued but has not run yet. That
        // places the owner's destruction between the two.
        worker.join();
        ASSERT_TRUE(queued);
        if (destroyBeforeTheAnswer) owner.reset();
        bool drained = false;
        // A marker queued behind the answer. Once it has run, the answer has had its turn, so a
        // count of 0 means it was dropped and not merely late.
        foundation::mainAsync([&] { drained = true; });
        ASSERT_TRUE(spinUntil([&] { return drained; }));
        EXPECT_EQ(answered, destroyBeforeTheAnswer ? 0 : 1);
    }
}

}  // namespace
