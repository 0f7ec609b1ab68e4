// The requests at work at once: a request that finds every place taken waits in line (on its thread, or holding
// none) and gets the first place given back, in the order the requests came; a full line, a wait past its bound
// and a stopping server turn it away.
#include "backend/RequestPlaces.h"
#include "tests/backend/Eventually.h"

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace {
namespace FILE_LOCAL {

using namespace std::chrono_literals;
using backend::RequestPlaces;

using backendtest::eventually;

// How a request waits in line: on a thread of its own, or told its turn on whichever thread it comes on.
enum class Way { OnItsThread, WithoutAThread };
constexpr Way kWays[] = {Way::OnItsThread, Way::WithoutAThread};
const char* nameOf(Way w) { return w == Way::OnItsThread ? "on its own thread" : "without a thread"; }

// A request waiting in line, holding the place it gets until told to give it back. Gone, it closes the places, so
// that a test that failed halfway ends instead of waiting out the line.
struct Waiting {
    Waiting(RequestPlaces& places, Way way) : places(places) {
        if (way == Way::WithoutAThread) {
            got = told.get_future();
            places.enter([this](std::shared_ptr<void> place) {
                const bool granted = place != nullptr;
                {
                    std::lock_guard lock(mutex);
                    held = std::move(place);
                }
                entered = true;
                told.set_value(granted);
            });
            return;
        }
        got = std::async(std::launch::async, [&places, this] {
            auto place = places.enter();
            const bool granted = place != nullptr;
            entered = true;
            while (granted && !release) std::this_thread::sleep_for(1ms);
            return granted;
        });
    }
    ~Waiting() {
        release = true;
        drop();
        places.close();
    }
    // Once its turn has come: gives back the place it got; whether it got one.
    bool giveBack() {
        release = true;
        const bool granted = got.get();
        drop();
        return granted;
    }
    void drop() {
        std::lock_guard lock(mutex);
        held.reset();
    }

    RequestPlaces& places;
    std::atomic<bool> entered{false};
    std::atomic<bool> release{false};
    std::mutex mutex;
    std::shared_ptr<void> held;
    std::promise<bool> told;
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
    for (const Way way : kWays) {
        SCOPED_TRACE(nameOf(way));
        RequestPlaces places(1, 4, 1h);
        auto holder = places.enter();
        Waiting first(places, way);
        ASSERT_TRUE(eventually([&] { return places.waiting() == 1; }));
        Waiting second(places, way);
        ASSERT_TRUE(eventually([&] { return places.waiting() == 2; }));
        holder.reset();
        ASSERT_TRUE(eventually([&] { return first.entered.load(); }));
        EXPECT_FALSE(second.entered.load());
        EXPECT_EQ(places.atWork(), 1);  // handed on, never free: a newcomer cannot jump the line
        EXPECT_TRUE(first.giveBack());
        ASSERT_TRUE(eventually([&] { return second.entered.load(); }));
        EXPECT_TRUE(second.giveBack());
        EXPECT_EQ(places.atWork(), 0);
        EXPECT_EQ(places.turnedAway(), 0);
    }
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
    for (const Way way : kWays)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", waiting " + nameOf(way));
            RequestPlaces places(c.places, c.queueLength, c.queueWait);
            auto holder = c.places > 0 ? places.enter() : nullptr;
            // Nothing else calls on the places meanwhile: a wait past its bound ends by itself.
            Waiting late(places, way);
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
