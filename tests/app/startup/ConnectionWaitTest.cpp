// The start-up's wait in virtual time: the connection's notification ends it when it comes, the poll
// interval is only its upper bound, and the time-out and the delegate going away still end it.
#include "app/startup/ConnectionWait.h"
#include "app/sync/CallBackNotifications.h"
#include "foundation/NotificationCenter.h"
#include "mobile/core/SystemClock.h"
#include "mobile/core/VirtualClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {

using namespace std::chrono_literals;

class ConnectionWaitTest : public ::testing::Test {
protected:
    void SetUp() override { mobile::Clock::setCurrent(clock_); }
    void TearDown() override { mobile::Clock::setCurrent(nullptr); }

    // At `after` the state is reached; with `notify` the connection's notification follows, as the callback
    // handler posts it.
    void reachAt(std::chrono::milliseconds after, bool notify) {
        clock_->schedule(start_ + after, [this, notify] {
            reached_ = true;
            if (notify) foundation::NotificationCenter::defaultCenter().post(CallBackNotifications::kConnectSuccess);
        });
    }
    std::chrono::milliseconds elapsed() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(clock_->now() - start_);
    }

    const mobile::SystemTime start_ = mobile::SystemClock::settingNow();
    std::shared_ptr<mobile::VirtualClock> clock_ = std::make_shared<mobile::VirtualClock>(start_);
    std::atomic<bool> reached_{false};
};

TEST_F(ConnectionWaitTest, EndsOnTheNotificationTheIntervalBoundsTheRest) {
    struct Case {
        const char* name;
        std::chrono::milliseconds reachedAfter;  // negative: never
        bool notify;
        bool expected;
        std::chrono::milliseconds endsAfter;
    };
    const Case cases[]{
        {"connected after 0.8 s, notified", 800ms, true, true, 800ms},
        {"connected after 0.8 s, not notified: the next poll sees it", 800ms, false, true, 10s},
        {"already connected", 0ms, false, true, 0ms},
        {"never connected: the time-out", -1ms, false, false, 180s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock_ = std::make_shared<mobile::VirtualClock>(start_);
        mobile::Clock::setCurrent(clock_);
        reached_ = c.reachedAfter == 0ms;
        if (c.reachedAfter > 0ms) reachAt(c.reachedAfter, c.notify);
        ConnectionWait wait;
        int polls = 0;
        EXPECT_EQ(wait.waitUntil([this] { return reached_.load(); }, 180s, 10s, [&polls] { ++polls; }), c.expected);
        EXPECT_EQ(elapsed(), c.endsAfter);
        EXPECT_EQ(polls, c.reachedAfter == 0ms ? 0 : (c.endsAfter + 9999ms) / 10s);
    }
}

TEST_F(ConnectionWaitTest, StopEndsTheWaitAndEveryLaterOne) {
    ConnectionWait wait;
    clock_->schedule(start_ + 3s, [&wait] { wait.stop(); });
    EXPECT_FALSE(wait.waitUntil([] { return false; }, 180s, 10s));
    EXPECT_EQ(elapsed(), 3s);
    EXPECT_TRUE(wait.stopped());
    EXPECT_FALSE(wait.pause(10s));
    EXPECT_EQ(elapsed(), 3s);
}

}  // namespace
