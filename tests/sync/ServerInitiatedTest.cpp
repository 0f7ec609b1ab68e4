// Server-initiated synchronization in virtual time: an enabled group is polled at its interval and
// synchronized when the server has changes for the user and the callback handler agrees (status 8).
#include "SyncFixture.h"

#include "SUP_MIRVOPDV_HEAD.h"
#include "mobile/core/VirtualClock.h"
#include "mobile/sync/SynchronizationGroup.h"

#include <atomic>
#include <mutex>
#include <thread>

using namespace synctest;

// Runs background polling and time-outs against an in-process server on a virtual clock, so
// minutes pass without real waiting. The fixture makes that clock the current one before a test
// body builds its Device. A test then changes rows on the server, advances the clock, waits for
// the background work and reads what the recording handler noted and what the device's database
// holds. A second clock wraps the first to check which locks are held whenever a timer is set or
// cancelled.
class ServerInitiatedTest : public ::testing::Test {
protected:
    ServerInitiatedTest() { mobile::Clock::setCurrent(clock); }
    // Runs before the members are destroyed, so the clock is taken out of use while the object
    // still exists.
    ~ServerInitiatedTest() override { mobile::Clock::setCurrent(nullptr); }

    // Changes the row on the server only, so a device sees the new name after a synchronization
    // and not before. The key must exist, as the result of findRow is dereferenced unchecked.
    void rename(const std::string& key, const std::string& name) {
        auto row = *standIn.backend->findRow("MIRVO", "PDV_HEAD", {{"PDV_KEY", key}});
        row["NAME"] = name;
        standIn.backend->upsertRows("MIRVO", "PDV_HEAD", {row});
    }
    std::string nameOnDevice(Device& d, const std::string& key) {
        mobile::DatabaseScope scope(d.mirvo);
        return SUP_MIRVOPDV_HEAD::findByPrimaryKey(key)->NAME().value_or("");
    }

    // Starts 481,800 hours, or 20,075 days, after the clock's epoch.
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
    // One minute short of the interval of 5, so no poll is due yet.
    clock->advance(std::chrono::minutes(4));
    a.client()->waitForBackgroundSynchronizations();
    // count compares prefixes, so this covers a request for any group, while saw below wants the
    // whole text.
    EXPECT_EQ(a.handler->count("status8"), 0u);
    EXPECT_NE(nameOnDevice(a, key), "Bar Nuevo");

    // Makes 4 + 1 = 5 minutes since the setting was synchronized, which brings the first poll due.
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
    // Six intervals long. "Bar Otro" is still unfetched on the server, so a poll that went on
    // would have a change to report.
    clock->advance(std::chrono::minutes(30));
    a.client()->waitForBackgroundSynchronizations();
    EXPECT_EQ(a.handler->count("status"), 0u);
}

// A clock that notes, at every timer set or cancelled, whether some package's write lock was held then: a cancel may
// wait for a running check, and that check may want the lock.
class LockWatchingClock : public mobile::Clock {
public:
    explicit LockWatchingClock(std::shared_ptr<mobile::Clock> inner) : inner_(std::move(inner)) {}
    // Held weakly, so watching a database does not keep it open.
    void watch(std::vector<std::weak_ptr<mobile::Database>> dbs) {
        std::lock_guard lock(mutex_);
        dbs_ = std::move(dbs);
    }
    mobile::SystemTime now() const override { return inner_->now(); }
    void sleepFor(mobile::Duration d) override { inner_->sleepFor(d); }
    bool sleepFor(mobile::Duration d, mobile::Wakeup& wakeup) override { return inner_->sleepFor(d, wakeup); }
    mobile::TimerId schedule(mobile::SystemTime when, std::function<void()> fn) override {
        note();
        return inner_->schedule(when, std::move(fn));
    }
    void cancel(mobile::TimerId id) override {
        // Noted before the call is passed on, so a cancel that then blocks has already been
        // counted.
        note();
        inner_->cancel(id);
    }
    // underLock grows once per locked package, not per call: one timer set while two watched
    // packages are locked adds 1 to timers and 2 to underLock.
    std::atomic<int> timers{0}, underLock{0};

private:
    void note() {
        ++timers;
        // Works on a copy so that mutex_ is not held while the databases are probed.
        std::vector<std::weak_ptr<mobile::Database>> dbs;
        {
            std::lock_guard lock(mutex_);
            dbs = dbs_;
        }
        for (const auto& weak : dbs) {
            auto db = weak.lock();
            if (!db) continue;
            bool free = false;
            // From another thread: the lock is recursive, so the holder itself would always get it.
            std::thread([&] {
                // try_lock does not wait, so a lock held by any other thread counts, not just one
                // held by the thread setting the timer. Joining at once makes it right to capture
                // free by reference and read it afterwards.
                free = db->dblock().try_lock();
                if (free) db->dblock().unlock();
            }).join();
            if (!free) ++underLock;
        }
    }
    std::shared_ptr<mobile::Clock> inner_;
    std::mutex mutex_;
    std::vector<std::weak_ptr<mobile::Database>> dbs_;
};

TEST_F(ServerInitiatedTest, GroupsSavedTogetherAreAllStoredAndPolledWithNoTimerSetUnderTheWriteLock) {
    // In place before the device's clients take the clock.
    auto watching = std::make_shared<LockWatchingClock>(clock);
    mobile::Clock::setCurrent(watching);
    Device a(standIn, tmp / "a", kRep01);
    watching->watch({a.mirvo, a.cmkt});
    a.enrol();
    a.client()->synchronize();
    const std::vector<std::pair<std::shared_ptr<mobile::Database>, std::vector<std::string>>> packages{
        {a.mirvo, {"SyncGrpPdvData", "SyncGrpTaskData", "SyncGrpNotifData"}},
        {a.cmkt, {"SyncGrpLead", "SyncEvalData"}},
    };
    std::vector<std::shared_ptr<sync::SynchronizationGroup>> groups;
    for (const auto& [db, names] : packages)
        for (const auto& name : names) {
            auto group = a.client(db)->getSynchronizationGroup(name);
            ASSERT_TRUE(group) << name;
            group->setEnableSIS(true);
            group->setInterval(5);
            groups.push_back(group);
        }
    // Only timers restarts, so the check below proves that saveAll itself set some. underLock
    // keeps its count from the watch call on, so enrolment and the first synchronization must pass
    // too.
    watching->timers = 0;
    sync::SynchronizationGroup::saveAll(groups);

    EXPECT_GT(watching->timers.load(), 0);
    EXPECT_EQ(watching->underLock.load(), 0);
    for (const auto& [db, names] : packages) {
        EXPECT_TRUE(a.client(db)->backgroundSynchronizationStarted());
        for (const auto& name : names) {
            auto stored = a.client(db)->getSynchronizationGroup(name);
            EXPECT_TRUE(stored->isSISEnabled()) << name;
            EXPECT_EQ(stored->interval(), 5) << name;
        }
    }
    // Both clients stop while the watching clock is still current, before the fixture's clock is
    // put back.
    a.client()->stopBackgroundSynchronization();
    a.client(a.cmkt)->stopBackgroundSynchronization();
    mobile::Clock::setCurrent(clock);
}

TEST_F(ServerInitiatedTest, RegistrationWaitsItsTimeOutInVirtualTime) {
    // Nobody listens: the registration keeps trying for its 120 seconds, then fails with a time-out.
    auto options = deviceOptions();
    options.retryPause = std::chrono::seconds(5);
    Device a(standIn, tmp / "a", kRep01, options);
    // Stopped only after the Device is built, because its constructor reads the port from the
    // running service.
    standIn.http->stop();
    const auto start = clock->now();
    try {
        a.app->registerApplication(std::chrono::seconds(120));
        FAIL() << "registered with nobody listening";
    } catch (const sync::SynchronizationError& e) {
        EXPECT_EQ(e.kind(), sync::SynchronizationError::Kind::Timeout);
    }
    // Allows one second either side of the 120. The time is read from the virtual clock, so the
    // waits between attempts must have moved it.
    EXPECT_GE(clock->now() - start, std::chrono::seconds(119));
    EXPECT_LE(clock->now() - start, std::chrono::seconds(121));
    EXPECT_FALSE(a.app->isRegistered());
    EXPECT_EQ(a.app->connectionStatus(), sync::ConnectionStatus::kDisconnected);
}
