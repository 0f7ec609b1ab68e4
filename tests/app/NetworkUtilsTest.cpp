/*
 * Checks how ZNetworkUtils describes the connection and how its watch reports a loss and a return,
 * with reachability set by hand and virtual time in place of real waiting. Reachability and clock
 * are set for the whole process, so the fixture takes both away after each test. sondeoConexion
 * blocks its caller, so the changes a test needs are scheduled on the clock before the call. The
 * delegate is called while the watch runs, but notifications arrive only once drainEvents has run
 * the queued events.
 */
#include "app/network/ZNetworkUtils.h"

#include "app/network/NetworkReturn.h"

#include "app/AppTestSupport.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Reachability.h"
#include "mobile/core/VirtualClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

using foundation::NetworkStatus;
using namespace std::chrono_literals;

// Each object gets a notification centre of its own, so setting its status is not announced on the
// default centre.
std::shared_ptr<foundation::Reachability> reachability(NetworkStatus status) {
    auto r = std::make_shared<foundation::Reachability>(std::make_shared<foundation::NotificationCenter>());
    r->setOverride(status);
    return r;
}

class NetworkUtilsTest : public ::testing::Test {
protected:
    void TearDown() override {
        ZNetworkUtils::setReachability(nullptr);
        mobile::Clock::setCurrent(nullptr);
        // Runs what is still queued now, so that it cannot reach an observer of the next test.
        apptest::drainEvents();
    }
};

struct ConfigCase {
    NetworkStatus internet;
    std::optional<NetworkStatus> localWiFi;  // nothing: the internet reachability answers for both
    bool reachable;
    QString text;
};

class NetworkConfigTest : public NetworkUtilsTest, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(NetworkConfigTest, DescribesTheConnection) {
    const ConfigCase& c = GetParam();
    ZNetworkUtils::setReachability(reachability(c.internet), c.localWiFi ? reachability(*c.localWiFi) : nullptr);
    EXPECT_EQ(ZNetworkUtils::checkNetwork(), c.reachable);
    EXPECT_EQ(ZNetworkUtils::checkNetworkConfig(), c.text);
}

// Without internet the local Wi-Fi does not help: the answer stays unreachable. With internet the
// local Wi-Fi decides the wording: reachable gives the Wifi text even over WWAN, and unreachable
// gives the neutral "Con conexión".
INSTANTIATE_TEST_SUITE_P(
    Network, NetworkConfigTest,
    ::testing::Values(ConfigCase{NetworkStatus::NotReachable, std::nullopt, false, "Sin conexión"},
                      ConfigCase{NetworkStatus::NotReachable, NetworkStatus::ReachableViaWiFi, false, "Sin conexión"},
                      ConfigCase{NetworkStatus::ReachableViaWiFi, std::nullopt, true, "Conexión Wifi"},
                      ConfigCase{NetworkStatus::ReachableViaWWAN, std::nullopt, true, "Conexión 3G/4G"},  // Wi-Fi off, data on
                      ConfigCase{NetworkStatus::ReachableViaWWAN, NetworkStatus::ReachableViaWiFi, true, "Conexión Wifi"},
                      ConfigCase{NetworkStatus::ReachableViaWiFi, NetworkStatus::NotReachable, true, "Con conexión"}));

class RecordingDelegate : public ZNetworkUtilsProtocol {
public:
    // Keeps a reference, so the clock must outlive the delegate.
    explicit RecordingDelegate(mobile::Clock& clock) : clock_(clock) {}
    void perdidaConexion() override { lostAt.push_back(clock_.now()); }
    std::vector<mobile::SystemTime> lostAt;

private:
    mobile::Clock& clock_;
};

// Member order matters: delegate and start are built from clock, so clock comes first. The token
// is declared after posted, so it is destroyed before the vector its observer writes to.
struct Watch {
    std::shared_ptr<mobile::VirtualClock> clock = std::make_shared<mobile::VirtualClock>(mobile::SystemTime{} + 1000h);
    std::shared_ptr<foundation::NotificationCenter> center = std::make_shared<foundation::NotificationCenter>();
    std::shared_ptr<foundation::Reachability> network;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>(*clock);
    std::vector<QString> posted;
    foundation::ObserverToken token;
    mobile::SystemTime start = clock->now();

    explicit Watch(NetworkStatus initial) : network(reachability(initial)) {
        mobile::Clock::setCurrent(clock);
        ZNetworkUtils::setReachability(network);
        // No name is given, so this one observer collects both notifications in the order they are
        // posted. It captures this, so a Watch must stay where it was built.
        token =
            center->addObserver({}, nullptr, nullptr, [this](const foundation::Notification& n) { posted.push_back(n.name); });
    }
    // The network changes at a virtual time; the watch's waits run it.
    void changeAt(mobile::Duration after, NetworkStatus status) {
        // Times count from start and not from the current time, so several calls share one origin.
        clock->schedule(start + after, [this, status] { network->setOverride(status); });
    }
    mobile::Duration elapsed() const { return std::chrono::duration_cast<mobile::Duration>(clock->now() - start); }
};

TEST_F(NetworkUtilsTest, TheWatchReportsTheLossAndTheReturnAtItsFiveSecondChecks) {
    Watch watch(NetworkStatus::ReachableViaWiFi);
    watch.changeAt(12s, NetworkStatus::NotReachable);
    watch.changeAt(31s, NetworkStatus::ReachableViaWWAN);
    ZNetworkUtils utils(watch.center);
    utils.setDelegate(watch.delegate);

    utils.sondeoConexion();

    // Checks at 0, 5, 10, 15 s see the loss at 15 s; checks every 5 s after it see the return at 35 s.
    ASSERT_EQ(watch.delegate->lostAt.size(), 1u);
    EXPECT_EQ(watch.delegate->lostAt[0] - watch.start, 15s);
    // The call returns once the return of the network has been reported, so the elapsed time is
    // also the time of that check.
    EXPECT_EQ(watch.elapsed(), 35s);
    EXPECT_TRUE(watch.posted.empty());  // posted on the main thread, not inline
    apptest::drainEvents();
    EXPECT_EQ(watch.posted, (std::vector<QString>{"SUPConnectFailure", "SUPConnectRecovery"}));
}

// The first check comes before any wait, so the loss is reported at 0 s. The return at 7 s falls
// between the checks at 5 and 10 s and is seen at 10 s.
TEST_F(NetworkUtilsTest, AWatchStartedOfflineReportsTheLossAtOnce) {
    Watch watch(NetworkStatus::NotReachable);
    watch.changeAt(7s, NetworkStatus::ReachableViaWiFi);
    ZNetworkUtils utils(watch.center);
    utils.setDelegate(watch.delegate);

    utils.sondeoConexion();

    ASSERT_EQ(watch.delegate->lostAt.size(), 1u);
    EXPECT_EQ(watch.delegate->lostAt[0], watch.start);
    EXPECT_EQ(watch.elapsed(), 10s);
    apptest::drainEvents();
    EXPECT_EQ(watch.posted, (std::vector<QString>{"SUPConnectFailure", "SUPConnectRecovery"}));
}

TEST_F(NetworkUtilsTest, ACancelledWatchStopsAtItsNextCheckAndPostsNothingMore) {
    Watch watch(NetworkStatus::ReachableViaWiFi);
    ZNetworkUtils utils(watch.center);
    // Cancelling at 22 s does not cut the current wait short: the watch ends at the next check, at
    // 25 s.
    watch.clock->schedule(watch.start + 22s, [&utils] { utils.cancel(); });
    utils.sondeoConexion();  // would wait forever on a network that stays up
    EXPECT_EQ(watch.elapsed(), 25s);
    apptest::drainEvents();
    EXPECT_TRUE(watch.posted.empty());
}

// The system telling the network is there again is heard, each time it comes back and only while watched; a loss
// is not a return.
TEST_F(NetworkUtilsTest, TheNetworksReturnIsToldWhileWatched) {
    auto internet = std::make_shared<foundation::Reachability>();  // tells the default centre, as the system's does
    internet->setOverride(NetworkStatus::NotReachable);
    ZNetworkUtils::setReachability(internet);
    // Clears the event caused by setting the first status, so that it is not counted once the
    // watch begins.
    apptest::drainEvents();
    std::vector<NetworkStatus> told;
    {
        // The token's scope is the length of the watch; leaving the block ends it.
        const foundation::ObserverToken watch = NetworkReturn::watch([&] {
            told.push_back(ZNetworkUtils::checkNetwork() ? internet->currentReachabilityStatus() : NetworkStatus::NotReachable);
        });
        for (NetworkStatus s : {NetworkStatus::ReachableViaWiFi, NetworkStatus::NotReachable, NetworkStatus::ReachableViaWWAN}) {
            internet->setOverride(s);
            // Drained after each change, so the callback reads the status of that change and not
            // of a later one.
            apptest::drainEvents();
        }
    }
    EXPECT_EQ(told, (std::vector<NetworkStatus>{NetworkStatus::ReachableViaWiFi, NetworkStatus::ReachableViaWWAN}));
    // A complete loss and return after the token has gone, which would add a third entry if the
    // watch were still alive.
    internet->setOverride(NetworkStatus::NotReachable);
    internet->setOverride(NetworkStatus::ReachableViaWiFi);
    apptest::drainEvents();
    EXPECT_EQ(told.size(), 2u) << "heard once its watch had ended";
}

}  // namespace
