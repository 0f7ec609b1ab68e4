/*
 * Drives a notification center through observer matching, delivery order, the ways a registration
 * ends, and delivery across threads. Each test builds its own center, adds callbacks that count or
 * record, posts, and compares the tallies, so no registrations are shared between tests. A
 * registration ends with its token, with its owner object, or with the token reset from inside the
 * callback; once a token is handed over, the owner alone decides. The threaded tests keep their
 * flags atomic, or read plain variables after a join, while the main-thread tests turn the event
 * loop to let queued posts run.
 */
#include "foundation/NotificationCenter.h"

#include "foundation/FoundationTestSupport.h"

#include <gtest/gtest.h>
#include <QThread>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace testsupport;

using foundation::Notification;
using foundation::NotificationCenter;

struct FilterCase {
    const char* name;
    QString observedName;
    bool observeSender;  // filter on the sender object, or any
    QString postedName;
    bool postFromSender;
    bool delivered;
};

// Each FilterCase becomes one test with a fresh center, so a failing combination is reported under
// its own name.
class NotificationFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(NotificationFilterTest, DeliversWhenNameAndObjectMatch) {
    const FilterCase& c = GetParam();
    NotificationCenter center;
    int sender = 0, other = 0;
    int calls = 0;
    QVariantMap seenInfo;
    // A null sender means posts from any object match. The two local ints serve purely as distinct
    // addresses; their values are never read.
    auto token = center.addObserver(c.observedName, c.observeSender ? &sender : nullptr, nullptr, [&](const Notification& n) {
        ++calls;
        seenInfo = n.userInfo;
    });
    center.post(c.postedName, c.postFromSender ? &sender : &other, {{QStringLiteral("code"), -19001}});
    EXPECT_EQ(calls, c.delivered ? 1 : 0);
    if (c.delivered) {
        EXPECT_EQ(seenInfo.value(QStringLiteral("code")).toInt(), -19001);
    }
}

// The names differ in one letter's case in nameIsCaseSensitive (Ch against CH), which is enough to
// block delivery. In otherSender the name matches but the post carries the address of the second
// int, so the sender filter rejects it. The lambda turns each name into a test suffix, so names
// must be unique and made of characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Filters, NotificationFilterTest,
                         ::testing::Values(FilterCase{"sameName", "SUPLoginFailure", false, "SUPLoginFailure", false, true},
                                           FilterCase{"otherName", "SUPLoginFailure", false, "SUPLoginSuccess", false, false},
                                           FilterCase{"nameIsCaseSensitive", "PDVChangeFrenteSuccess", false,
                                                      "PDVCHangeFrenteSuccess", false, false},
                                           FilterCase{"senderMatches", "EXITAPP", true, "EXITAPP", true, true},
                                           FilterCase{"otherSender", "EXITAPP", true, "EXITAPP", false, false},
                                           FilterCase{"anyName", "", false, "kFIN_SINCRONIZACION", false, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(NotificationCenter, ObserversRunInOrderAddedAndEndWithTheirTokenOrOwner) {
    NotificationCenter center;
    std::vector<int> order;
    auto owner = std::make_unique<QObject>();
    auto first = center.addObserver("n", nullptr, nullptr, [&](const Notification&) { order.push_back(1); });
    auto second = center.addObserver("n", nullptr, owner.get(), [&](const Notification&) { order.push_back(2); });
    auto third = center.addObserver("n", nullptr, nullptr, [&](const Notification&) { order.push_back(3); });
    center.post("n");
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));

    order.clear();
    // Ends two registrations in different ways: the second through its owner, although its token
    // is still held, and the first through its token. Only the third is left, so the next post
    // records {3} and the count is 1.
    owner.reset();
    first.reset();
    center.post("n");
    EXPECT_EQ(order, (std::vector<int>{3}));
    EXPECT_EQ(center.observerCount(), 1u);
    EXPECT_FALSE(first.isActive());
}

TEST(NotificationCenter, AHandedOverRegistrationLivesUntilItsOwnerDies) {
    NotificationCenter center;
    int calls = 0;
    auto owner = std::make_unique<QObject>();
    {
        // With an owner, the handover succeeds and the registration survives the end of this
        // block. Without one there is nothing to hand over to, so the call returns false and the
        // registration ends with its token at the brace. Had it survived, the post below would
        // give 101 instead of 1.
        auto token = center.addObserver("n", nullptr, owner.get(), [&](const Notification&) { ++calls; });
        EXPECT_TRUE(token.keepUntilOwnerDestroyed());
        auto ownerless = center.addObserver("n", nullptr, nullptr, [&](const Notification&) { calls += 100; });
        EXPECT_FALSE(ownerless.keepUntilOwnerDestroyed());
    }
    center.post("n");
    EXPECT_EQ(calls, 1);
    owner.reset();
    center.post("n");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(center.observerCount(), 0u);
}

TEST(NotificationCenter, AnObserverMayEndItselfOrAddOthersWhileAPostRuns) {
    NotificationCenter center;
    int selfCalls = 0, lateCalls = 0;
    // Both tokens live outside the callback. If late were local to it, the new registration would
    // end as soon as the callback returned, and the second post could not reach it.
    foundation::ObserverToken self, late;
    self = center.addObserver("n", nullptr, nullptr, [&](const Notification&) {
        ++selfCalls;
        self.reset();  // must not wait for itself
        late = center.addObserver("n", nullptr, nullptr, [&](const Notification&) { ++lateCalls; });
    });
    center.post("n");
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(lateCalls, 0);  // added during the post: from the next one on
    center.post("n");
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(lateCalls, 1);
}

// The owner is destroyed on another thread while its callback runs: destruction waits for the call, and no call
// starts after it.
TEST(NotificationCenter, AnOwnerDestroyedOnAnotherThreadDuringAPostIsNeverCalledAfterwards) {
    NotificationCenter center;
    auto owner = std::make_unique<QObject>();
    std::atomic<bool> entered{false}, left{false}, deleted{false};
    std::atomic<int> callsAfterDelete{0};
    auto token = center.addObserver("tick", nullptr, owner.get(), [&](const Notification&) {
        if (deleted) ++callsAfterDelete;
        entered = true;
        // Holds the call open long enough for the deleter to start destroying the owner while the
        // callback is still running.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        left = true;
    });
    token.keepUntilOwnerDestroyed();

    std::thread poster([&] {
        for (int i = 0; i < 200 && !deleted; ++i) center.post("tick");
        // These posts follow the loop that stops on deleted, so the center is still exercised
        // after the owner has gone. A callback that found deleted set would be counted as late.
        for (int i = 0; i < 20; ++i) center.post("tick");
    });
    bool leftBeforeDeleteReturned = false;
    std::thread deleter([&] {
        while (!entered) std::this_thread::yield();
        // The order matters: left is sampled as soon as the destruction returns, and deleted is
        // set last, so a callback that sees deleted true is running after the owner's destructor
        // finished.
        owner.reset();
        leftBeforeDeleteReturned = left;
        deleted = true;
    });
    // Both joins come before the checks, because leftBeforeDeleteReturned is a plain bool written
    // by the deleter.
    deleter.join();
    poster.join();
    EXPECT_TRUE(leftBeforeDeleteReturned);
    EXPECT_EQ(callsAfterDelete.load(), 0);
    EXPECT_EQ(center.observerCount(), 0u);
}

// Repeats the race 200 times against three posting threads, each time with a new owner that dies
// almost at once.
TEST(NotificationCenter, ManyOwnersDyingWhilePostsRunNeverSeeALateCall) {
    NotificationCenter center;
    constexpr int kOwners = 200;
    std::atomic<bool> stop{false};
    std::atomic<int> lateCalls{0};
    std::vector<std::thread> posters;
    for (int p = 0; p < 3; ++p)
        posters.emplace_back([&] {
            while (!stop) center.post("beat");
        });
    for (int i = 0; i < kOwners; ++i) {
        auto owner = std::make_unique<QObject>();
        // The flag is shared with the callback rather than captured by reference, so a call
        // arriving after this iteration's locals are gone could still read it and be counted.
        auto dead = std::make_shared<std::atomic<bool>>(false);
        center
            .addObserver("beat", nullptr, owner.get(),
                         [dead, &lateCalls](const Notification&) {
                             if (*dead) ++lateCalls;
                         })
            .keepUntilOwnerDestroyed();
        // Gives the posting threads a chance to be inside the callback when the owner is
        // destroyed.
        std::this_thread::yield();
        owner.reset();
        *dead = true;
    }
    // The posters loop until this is set, so joining them first would never return.
    stop = true;
    for (auto& t : posters) t.join();
    EXPECT_EQ(lateCalls.load(), 0);
    EXPECT_EQ(center.observerCount(), 0u);
}

TEST(NotificationCenter, PostOnMainThreadWaitingFromTheMainThreadRunsInline) {
    NotificationCenter center;
    int calls = 0;
    auto token = center.addObserver("SUPConnectSuccess", nullptr, nullptr, [&](const Notification&) { ++calls; });
    // The last argument asks to wait for delivery. On the main thread that has to mean a direct
    // call, since waiting for a queued one would block the very loop that should run it.
    center.postOnMainThread("SUPConnectSuccess", nullptr, {}, true);
    EXPECT_EQ(calls, 1);

    center.postOnMainThread("SUPConnectSuccess", nullptr, {}, false);
    EXPECT_EQ(calls, 1);  // queued, also from the main thread
    EXPECT_TRUE(spinUntil([&] { return calls == 2; }));
}

TEST(NotificationCenter, PostOnMainThreadFromABackgroundThreadRunsOnTheMainThread) {
    NotificationCenter center;
    QThread* seenOn = nullptr;
    auto token = center.addObserver("UPDATE_PROGRESS_BAR", nullptr, nullptr,
                                    [&](const Notification&) { seenOn = QThread::currentThread(); });
    std::atomic<bool> returned{false};
    // Copied by the worker right after its post returns. It would stay null if the post came back
    // before the observer had run.
    QThread* ranBeforeReturn = nullptr;
    std::thread worker([&] {
        center.postOnMainThread("UPDATE_PROGRESS_BAR", nullptr, {}, true);
        ranBeforeReturn = seenOn;
        returned = true;
    });
    // The main thread must turn its loop before joining: the worker is blocked until the main
    // thread delivers, so an early join would leave each waiting for the other.
    EXPECT_TRUE(spinUntil([&] { return returned.load(); }));
    worker.join();
    EXPECT_EQ(ranBeforeReturn, QCoreApplication::instance()->thread());
}

TEST(NotificationCenter, TokensMayOutliveTheirCenter) {
    // Declared outside the block so that the token outlasts the center. Resetting it afterwards
    // has to cope with the center being gone, and reaching the end is the whole check.
    foundation::ObserverToken token;
    {
        NotificationCenter center;
        token = center.addObserver("n", nullptr, nullptr, [](const Notification&) {});
    }
    token.reset();
    SUCCEED();
}

}  // namespace
