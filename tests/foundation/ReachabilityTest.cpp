#include "foundation/Reachability.h"

#include "foundation/FoundationTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace {

using namespace testsupport;

using foundation::NetworkStatus;
using foundation::Reachability;
using R = QNetworkInformation::Reachability;
using M = QNetworkInformation::TransportMedium;

struct SystemCase {
    R reachability;
    M medium;
    NetworkStatus expected;
};

class ReachabilityMappingTest : public ::testing::TestWithParam<SystemCase> {};

TEST_P(ReachabilityMappingTest, MapsWhatTheSystemReports) {
    EXPECT_EQ(Reachability::statusFrom(GetParam().reachability, GetParam().medium), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(System, ReachabilityMappingTest,
                         ::testing::Values(SystemCase{R::Online, M::WiFi, NetworkStatus::ReachableViaWiFi},
                                           SystemCase{R::Online, M::Ethernet, NetworkStatus::ReachableViaWiFi},
                                           SystemCase{R::Online, M::Cellular, NetworkStatus::ReachableViaWWAN},
                                           SystemCase{R::Site, M::Cellular, NetworkStatus::ReachableViaWWAN},
                                           // The middleware server may be on a local-only network.
                                           SystemCase{R::Local, M::WiFi, NetworkStatus::ReachableViaWiFi},
                                           SystemCase{R::Local, M::Ethernet, NetworkStatus::ReachableViaWiFi},
                                           SystemCase{R::Disconnected, M::Unknown, NetworkStatus::NotReachable},
                                           // The system cannot tell: do not keep the user offline.
                                           SystemCase{R::Unknown, M::Unknown, NetworkStatus::ReachableViaWiFi}));

TEST(Reachability, AnOverrideAnswersAndEachChangeIsPostedOnce) {
    auto center = std::make_shared<foundation::NotificationCenter>();
    Reachability reachability(center);
    std::vector<NetworkStatus> posted;
    auto token = center->addObserver(
        foundation::kReachabilityChangedNotification, &reachability, nullptr, [&](const foundation::Notification& n) {
            posted.push_back(static_cast<const Reachability*>(n.object)->currentReachabilityStatus());
        });
    reachability.setOverride(NetworkStatus::NotReachable);
    EXPECT_FALSE(reachability.isReachable());
    drainEvents();
    reachability.setOverride(NetworkStatus::NotReachable);  // no change, no post
    reachability.setOverride(NetworkStatus::ReachableViaWWAN);
    EXPECT_EQ(reachability.currentReachabilityStatus(), NetworkStatus::ReachableViaWWAN);
    EXPECT_TRUE(spinUntil([&] { return posted.size() == 2; }));
    drainEvents();
    EXPECT_EQ(posted, (std::vector<NetworkStatus>{NetworkStatus::NotReachable, NetworkStatus::ReachableViaWWAN}));
}

TEST(Reachability, WithoutAnOverrideItAnswersWhatTheSystemReportsOrReachable) {
    Reachability reachability(std::make_shared<foundation::NotificationCenter>());
    const auto* info = QNetworkInformation::instance();
    const NetworkStatus expected =
        info ? Reachability::statusFrom(info->reachability(), info->transportMedium()) : NetworkStatus::ReachableViaWiFi;
    EXPECT_EQ(reachability.currentReachabilityStatus(), expected);
    reachability.setOverride(NetworkStatus::NotReachable);
    reachability.setOverride(std::nullopt);
    EXPECT_EQ(reachability.currentReachabilityStatus(), expected);
}

// The shared one asked for ahead (made on a later turn of the main thread) and asked for meanwhile from another
// thread, which waits for the main thread to make it: the main thread makes one, and neither waits for good.
TEST(Reachability, TheSharedOneAskedForAheadAndFromAnotherThreadMeanwhileIsMadeOnce) {
    Reachability::prepareShared();
    std::promise<Reachability*> asked;
    std::future<Reachability*> answer = asked.get_future();
    std::thread other([&asked] { asked.set_value(&Reachability::shared()); });
    // The other thread is waiting for the main thread before this one turns.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(spinUntil([&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    other.join();
    EXPECT_EQ(answer.get(), &Reachability::shared());
}

}  // namespace
