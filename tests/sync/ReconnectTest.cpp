// A connection the device started is kept: lost, it is tried again by itself, on pauses that double up to a bound
// and start short again when the system says the network is back, until it is up or stopped. The pauses run in
// virtual time; the keeper's attempts are real requests to the stand-in, stopped and started again on its port.
#include "SyncFixture.h"

#include "mobile/core/SystemClock.h"
#include "mobile/core/VirtualClock.h"
#include "mobile/sync/SyncError.h"

#include <thread>

using namespace synctest;
namespace ConnectionStatus = mobile::sync::ConnectionStatus;

namespace {
namespace FILE_LOCAL {

using std::chrono::milliseconds;

// The keeper's thread makes its attempts in real time.
template <class Done>
bool eventually(Done done) {
    for (int i = 0; i < 3000; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(milliseconds(10));
    }
    return done();
}

class ReconnectTest : public ::testing::Test {
protected:
    static constexpr milliseconds kLongestPause{1000};
    void SetUp() override { mobile::Clock::setCurrent(clock); }
    void TearDown() override { mobile::Clock::setCurrent(nullptr); }

    static std::size_t attempts(const Device& d) {
        const auto statuses = d.appCallback->statusList();
        return static_cast<std::size_t>(std::count(statuses.begin(), statuses.end(), ConnectionStatus::kConnecting));
    }
    // Once an attempt after the `before`th has failed: the pause the keeper waits before the next one. The message
    // queues' polls wait minutes on the same clock: the keeper's pause is the next timer once it is no longer than
    // the keeper's longest, and the attempt's failure is told before its pause is set.
    std::optional<milliseconds> pauseAfter(const Device& d, std::size_t before) {
        const bool pausing = eventually([&] {
            const auto next = clock->nextTimer();
            return attempts(d) > before && d.app->connectionStatus() == ConnectionStatus::kDisconnected && next &&
                   *next - clock->now() <= kLongestPause;
        });
        if (!pausing) return std::nullopt;
        return std::chrono::duration_cast<milliseconds>(*clock->nextTimer() - clock->now());
    }
    // No attempt comes within `bound` (the message queues' polls come minutes apart, and log in too).
    void expectNoAttemptWithin(const Device& d, milliseconds bound) {
        const auto next = clock->nextTimer();
        EXPECT_TRUE(!next || *next > clock->now() + bound) << "a timer is due within the keeper's longest pause";
        const std::size_t before = attempts(d);
        clock->advance(bound);
        std::this_thread::sleep_for(milliseconds(300));
        EXPECT_EQ(attempts(d), before) << "tried again";
    }
    // The stand-in answers again where the device knows it.
    void restartServer(int port) {
        backend::ServiceOptions service;
        service.tls = true;
        service.port = port;
        standIn.http = std::make_unique<backend::HttpService>(*standIn.backend, service);
        ASSERT_EQ(standIn.http->start(), port);
    }

    std::shared_ptr<mobile::VirtualClock> clock = std::make_shared<mobile::VirtualClock>(mobile::SystemClock::settingNow());
    testsupport::TempDir tmp;
    StandIn standIn{tmp / "server", 4};
};

TEST_F(ReconnectTest, ALostConnectionComesBackByItselfWhenTheServerDoes) {
    sync::Application::Options options = deviceOptions();
    options.retryPause = milliseconds(200);
    options.retryPauseMax = kLongestPause;
    Device a(standIn, tmp / "a", kRep01, options);
    a.app->registerApplication(std::chrono::seconds(120));
    a.app->startConnection(std::chrono::seconds(0));
    ASSERT_TRUE(
        eventually([&] { return !a.app->connectionStarting() && a.app->connectionStatus() == ConnectionStatus::kConnected; }));

    const int port = standIn.http->port();
    standIn.http->stop();
    std::size_t before = attempts(a);
    EXPECT_THROW(a.app->refreshApplicationSettings(), sync::SynchronizationError) << "an exchange finds the server gone";
    EXPECT_EQ(a.app->connectionStatus(), ConnectionStatus::kDisconnected);

    // Tried at once, then after pauses that double up to the bound.
    std::vector<long long> pauses;
    for (int i = 0; i < 5; ++i) {
        const auto pause = pauseAfter(a, before);
        ASSERT_TRUE(pause) << "no attempt after " << pauses.size() << " pauses";
        pauses.push_back(pause->count());
        before = attempts(a);
        clock->advance(*pause);
    }
    EXPECT_EQ(pauses, (std::vector<long long>{200, 400, 800, 1000, 1000}));

    // The system says the network is back: tried at once, with no time passing, and the pauses start short again.
    ASSERT_EQ(pauseAfter(a, before), milliseconds(1000));
    before = attempts(a);
    a.app->networkAvailable();
    EXPECT_EQ(pauseAfter(a, before), milliseconds(200));

    // The server is back: the next attempt connects, with no call of the device's.
    restartServer(port);
    clock->advance(milliseconds(200));
    EXPECT_TRUE(eventually([&] { return a.app->connectionStatus() == ConnectionStatus::kConnected; }));
    EXPECT_FALSE(a.app->connectionStarting());
    EXPECT_NO_THROW(a.app->refreshApplicationSettings());

    // Lost again, it is kept again; stopped, it is not tried any more.
    standIn.http->stop();
    before = attempts(a);
    EXPECT_THROW(a.app->refreshApplicationSettings(), sync::SynchronizationError);
    EXPECT_EQ(pauseAfter(a, before), milliseconds(200)) << "the keeper watches the connection it brought back";
    a.app->stopConnection(std::chrono::seconds(0));
    a.app->networkAvailable();
    expectNoAttemptWithin(a, options.retryPauseMax);
    EXPECT_EQ(a.app->connectionStatus(), ConnectionStatus::kDisconnected);
}

// Only a connection the device started is kept: a device that only synchronizes connects when it synchronizes.
TEST_F(ReconnectTest, AConnectionNobodyStartedIsNotTriedAgain) {
    Device a(standIn, tmp / "a", kRep01);
    a.enrol();  // registers and connects in the foreground, then subscribes
    standIn.http->stop();
    EXPECT_THROW(a.client()->synchronize("SyncGrpPdvData"), sync::SynchronizationError);
    EXPECT_EQ(a.app->connectionStatus(), ConnectionStatus::kDisconnected);
    expectNoAttemptWithin(a, deviceOptions().retryPause * 8);
}

}  // namespace FILE_LOCAL
}  // namespace
