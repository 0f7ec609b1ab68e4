// The requests at work at once: a request that finds every place taken waits in line and gets the first place
// given back, in the order the requests came; a full line, a wait past its bound and a stopping server turn it
// away.
#include "backend/RequestPlaces.h"

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include <gtest/gtest.h>

namespace {
namespace FILE_LOCAL {

using namespace std::chrono_literals;
using backend::RequestPlaces;

// Polls a condition another thread makes true; fails the test when it stays false for long.
template <class Condition>
bool eventually(Condition condition) {
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// A request waiting in line on a thread of its own, holding the place it gets until told to give it back. Gone,
// it closes the places, so that a test that failed halfway ends instead of waiting out the line.
struct Waiting {
    explicit Waiting(RequestPlaces& places)
        : places(places), got(std::async(std::launch::async, [&places, this] {
              auto place = places.enter();
              const bool granted = place != nullptr;
              entered = true;
              while (granted && !release) std::this_thread::sleep_for(1ms);
              return granted;
          })) {}
    ~Waiting() {
        release = true;
        places.close();
    }
    RequestPlaces& places;
    std::atomic<bool> entered{false};
    std::atomic<bool> release{false};
    std::future<bool> got;
};

TEST(RequestPlaces, AFreePlaceIsTakenAtOnceAndGivenBackWhenItsHolderGoes) {
    RequestPlaces places(2, 4, 1h);
    auto a = places.enter();
    auto b = places.enter();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(places.atWork(), 2);
    a.reset();
    EXPECT_EQ(places.atWork(), 1);
    EXPECT_TRUE(places.enter());
    EXPECT_EQ(places.turnedAway(), 0);
}

TEST(RequestPlaces, APlaceGivenBackGoesToTheFirstInLine) {
    RequestPlaces places(1, 4, 1h);
    auto holder = places.enter();
    Waiting first(places);
    ASSERT_TRUE(eventually([&] { return places.waiting() == 1; }));
    Waiting second(places);
    ASSERT_TRUE(eventually([&] { return places.waiting() == 2; }));
    holder.reset();
    ASSERT_TRUE(eventually([&] { return first.entered.load(); }));
    EXPECT_FALSE(second.entered.load());
    EXPECT_EQ(places.atWork(), 1);  // handed on, never free: a newcomer cannot jump the line
    first.release = true;
    EXPECT_TRUE(first.got.get());
    ASSERT_TRUE(eventually([&] { return second.entered.load(); }));
    second.release = true;
    EXPECT_TRUE(second.got.get());
    EXPECT_EQ(places.turnedAway(), 0);
}

TEST(RequestPlaces, TurnedAway) {
    struct Case {
        const char* what;
        int places;
        int queueLength;
        std::chrono::milliseconds queueWait;
        bool closeWhileWaiting;
    };
    const Case cases[] = {
        {"the line is full", 1, 0, 1h, false},
        {"no place exists at all", 0, 4, 1h, false},
        {"the wait passed its bound", 1, 4, 20ms, false},
        {"the server stops", 1, 4, 1h, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RequestPlaces places(c.places, c.queueLength, c.queueWait);
        auto holder = c.places > 0 ? places.enter() : nullptr;
        Waiting late(places);
        if (c.closeWhileWaiting) {
            ASSERT_TRUE(eventually([&] { return places.waiting() == 1; }));
            places.close();
        }
        ASSERT_EQ(late.got.wait_for(10s), std::future_status::ready);
        EXPECT_FALSE(late.got.get());
        EXPECT_EQ(places.turnedAway(), 1);
        EXPECT_EQ(places.waiting(), 0);
        if (c.closeWhileWaiting) {
            EXPECT_FALSE(places.enter());
        }
    }
}

}  // namespace FILE_LOCAL
}  // namespace
