// Server-initiated synchronization in virtual time: an enabled group is polled at its interval and
// synchronized when the server has changes for the user and the callback handler agrees (status 8).
#include "SyncFixture.h"

#include "SUP_MIRVOPDV_HEAD.h"
#include "mobile/core/VirtualClock.h"
#include "mobile/sync/SynchronizationGroup.h"

using namespace synctest;

class ServerInitiatedTest : public ::testing::Test {
protected:
    ServerInitiatedTest() { mobile::Clock::setCurrent(clock); }
    ~ServerInitiatedTest() override { mobile::Clock::setCurrent(nullptr); }

    void rename(const std::string& key, const std::string& name) {
        auto row = *standIn.backend->findRow("MIRVO", "PDV_HEAD", {{"PDV_KEY", key}});
        row["NAME"] = name;
        standIn.backend->upsertRows("MIRVO", "PDV_HEAD", {row});
    }
    std::string nameOnDevice(Device& d, const std::string& key) {
        mobile::DatabaseScope scope(d.mirvo);
        return SUP_MIRVOPDV_HEAD::findByPrimaryKey(key)->NAME().value_or("");
    }

    std::shared_ptr<mobile::VirtualClock> clock =
        std::make_shared<mobile::VirtualClock>(mobile::SystemTime(std::chrono::hours(24 * 365 * 55)));
    testsupport::TempDir tmp;
    StandIn standIn{tmp / "server", 5};
};

TEST_F(ServerInitiatedTest, AnEnabledGroupIsSynchronizedAtItsIntervalWhenTheHandlerAgrees) {
    Device a(standIn, tmp / "a", kRep01);
    a.enrol();
    a.client()->synchronize();  // as the start-up does, before it switches server-initiated synchronization on
    const std::string key = standIn.demo.firstKeyOfUser[0];
    {
        auto group = a.client()->getSynchronizationGroup("SyncGrpPdvData");
        ASSERT_TRUE(group);
        group->setEnableSIS(true);
        group->setInterval(5);
        group->save();
    }
    a.client()->synchronize("SyncGrpPdvData");  // carries the setting and takes the server's starting point
    ASSERT_TRUE(a.client()->getSynchronizationGroup("SyncGrpPdvData")->isSISEnabled());

    rename(key, "Bar Nuevo");
    a.handler->clear();
    clock->advance(std::chrono::minutes(4));
    a.client()->waitForBackgroundSynchronizations();
    EXPECT_EQ(a.handler->count("status8"), 0u);
    EXPECT_NE(nameOnDevice(a, key), "Bar Nuevo");

    clock->advance(std::chrono::minutes(1));
    a.client()->waitForBackgroundSynchronizations();
    EXPECT_TRUE(a.handler->saw("status8:SyncGrpPdvData"));
    EXPECT_TRUE(a.handler->saw("status4:SyncGrpPdvData"));
    EXPECT_EQ(nameOnDevice(a, key), "Bar Nuevo");

    // Nothing changed since: the next poll asks for nothing.
    a.handler->clear();
    clock->advance(std::chrono::minutes(5));
    a.client()->waitForBackgroundSynchronizations();
    EXPECT_EQ(a.handler->count("status8"), 0u);

    // A declined request fetches nothing.
    a.handler->acceptServerRequests = false;
    rename(key, "Bar Otro");
    clock->advance(std::chrono::minutes(5));
    a.client()->waitForBackgroundSynchronizations();
    EXPECT_TRUE(a.handler->saw("status8:SyncGrpPdvData"));
    EXPECT_EQ(a.handler->count("status1"), 0u);
    EXPECT_EQ(nameOnDevice(a, key), "Bar Nuevo");

    // Switched off: no more polls.
    {
        auto group = a.client()->getSynchronizationGroup("SyncGrpPdvData");
        group->setEnableSIS(false);
        group->save();
    }
    a.handler->clear();
    clock->advance(std::chrono::minutes(30));
    a.client()->waitForBackgroundSynchronizations();
    EXPECT_EQ(a.handler->count("status"), 0u);
}

TEST_F(ServerInitiatedTest, RegistrationWaitsItsTimeOutInVirtualTime) {
    // Nobody listens: the registration keeps trying for its 120 seconds, then fails with a time-out.
    auto options = deviceOptions();
    options.retryPause = std::chrono::seconds(5);
    Device a(standIn, tmp / "a", kRep01, options);
    standIn.http->stop();
    const auto start = clock->now();
    try {
        a.app->registerApplication(std::chrono::seconds(120));
        FAIL() << "registered with nobody listening";
    } catch (const sync::SynchronizationError& e) {
        EXPECT_EQ(e.kind(), sync::SynchronizationError::Kind::Timeout);
    }
    EXPECT_GE(clock->now() - start, std::chrono::seconds(119));
    EXPECT_LE(clock->now() - start, std::chrono::seconds(121));
    EXPECT_FALSE(a.app->isRegistered());
    EXPECT_EQ(a.app->connectionStatus(), sync::ConnectionStatus::kDisconnected);
}
