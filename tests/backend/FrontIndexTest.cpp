// The front's index of waiting connections, its pace of places past the cap and the sockets it holds past the turns,
// on their own: the index answers what a scan of every connection would, an address that keeps taking places gets its
// turns later and later, and what is held is bounded, goes newest first and is closed once it has waited too long.
#include "backend/AcceptPacing.h"
#include "backend/HeldSockets.h"
#include "backend/IdleIndex.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

namespace {
namespace FILE_LOCAL {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// What the index stands for: a scan for the address with most connections, then its idlest one. Addresses tied on
// count may answer either; so may connections tied on idleness.
struct Scan {
    struct Entry {
        std::string address;
        Clock::time_point at;
    };
    std::map<int, Entry> entries;

    bool isIdlestOfBusiest(int fd) const {
        std::map<std::string, int> count;
        for (const auto& [f, e] : entries) ++count[e.address];
        int most = 0;
        for (const auto& [a, n] : count) most = std::max(most, n);
        const Entry& chosen = entries.at(fd);
        if (count.at(chosen.address) != most) return false;
        for (const auto& [f, e] : entries)
            if (e.address == chosen.address && e.at < chosen.at) return false;
        return true;
    }
};

TEST(FrontIndex, TheIdlestOfTheBusiestAddressIsWhatAScanFinds) {
    std::mt19937 random(7);
    backend::IdleIndex index;
    Scan scan;
    const auto start = Clock::now();
    const std::string addresses[] = {"127.0.0.1", "127.0.0.2", "127.0.0.3", "127.0.0.4"};
    for (int step = 0; step < 5000; ++step) {
        const int fd = static_cast<int>(random() % 64);
        const auto at = start + milliseconds(random() % 1000);
        switch (random() % 4) {
            case 0:
            case 1: {
                const std::string& address = addresses[random() % 4];
                index.add(fd, address, at);
                scan.entries[fd] = {address, at};
                break;
            }
            case 2:
                index.touch(fd, at);
                if (scan.entries.count(fd)) scan.entries[fd].at = at;
                break;
            case 3:
                index.remove(fd);
                scan.entries.erase(fd);
                break;
        }
        ASSERT_EQ(index.size(), scan.entries.size()) << "step " << step;
        const auto chosen = index.idlestOfBusiest();
        ASSERT_EQ(chosen.has_value(), !scan.entries.empty()) << "step " << step;
        if (chosen) {
            ASSERT_TRUE(scan.isIdlestOfBusiest(*chosen)) << "step " << step << ": fd " << *chosen;
        }
    }
}

TEST(FrontIndex, AnAddressTakesPlacesAtItsPaceAfterItsBurst) {
    // Two places at once, then four a second; at most three turns reserved ahead.
    backend::AcceptPacing pacing(4, 2);
    const auto t0 = Clock::now();
    const struct {
        int atMs;
        const char* address;
        int turnInMs;  // from atMs; -1: refused
    } cases[] = {
        {0, "A", 0},    {0, "A", 0},                                     // the burst
        {0, "A", 250},  {0, "A", 500},  {0, "A", 750},    {0, "A", -1},  // reserved ahead, then refused
        {0, "B", 0},                                                     // another address has its own
        {1000, "A", 0},                                                  // the reserved turns came and went
        {3000, "A", 0}, {3000, "A", 0}, {3000, "A", 250},                // rested: a burst again
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.address) + " at " + std::to_string(c.atMs) + " ms");
        const auto now = t0 + milliseconds(c.atMs);
        const auto turn = pacing.reserve(c.address, now, 3);
        if (c.turnInMs < 0) {
            EXPECT_FALSE(turn);
            continue;
        }
        ASSERT_TRUE(turn);
        const double inMs = std::chrono::duration<double, std::milli>(*turn - now).count();
        EXPECT_NEAR(inMs, c.turnInMs, 1.0);
    }
    pacing.forgetRested(t0 + milliseconds(3000));
    EXPECT_EQ(pacing.addresses(), 1u) << "B has all its turns back";
    pacing.forgetRested(t0 + milliseconds(10000));
    EXPECT_EQ(pacing.addresses(), 0u);
}

TEST(FrontIndex, HeldSocketsAreBoundedGoNewestFirstAndAreClosedWhenTheyWaitedTooLong) {
    const auto t0 = Clock::now();
    backend::HeldSockets held(4);
    const auto open = [] { return ::open("/dev/null", O_RDONLY | O_CLOEXEC); };
    const auto isOpen = [](int fd) { return ::fcntl(fd, F_GETFD) != -1; };
    const int a1 = open(), b1 = open(), a2 = open(), a3 = open(), extra = open();
    ASSERT_TRUE(held.hold(a1, "A", t0));
    ASSERT_TRUE(held.hold(b1, "B", t0 + milliseconds(100)));
    ASSERT_TRUE(held.hold(a2, "A", t0 + milliseconds(200)));
    ASSERT_TRUE(held.hold(a3, "A", t0 + milliseconds(300)));
    EXPECT_FALSE(held.hold(extra, "C", t0 + milliseconds(300))) << "full";
    ::close(extra);
    EXPECT_EQ(held.countOf("A"), 3u);
    // What waited since before the cut is closed; what came after stays, and each address's newest goes first.
    EXPECT_EQ(held.closeHeldBefore(t0 + milliseconds(150)), 2u);
    EXPECT_FALSE(isOpen(a1));
    EXPECT_FALSE(isOpen(b1));
    EXPECT_EQ(held.takeNewest("A"), a3);
    EXPECT_EQ(held.takeNewest("A"), a2);
    EXPECT_FALSE(held.takeNewest("A"));
    EXPECT_FALSE(held.takeNewest("B"));
    EXPECT_EQ(held.size(), 0u);
    ::close(a2);
    ::close(a3);
}

}  // namespace FILE_LOCAL
}  // namespace
