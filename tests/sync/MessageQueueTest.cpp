// The package's message queue against the stand-in: a message the server queues for the device reaches the
// listener of its entity's class, once, in order, and only while background synchronization listens; the polls
// run on their timer; what the device took leaves the server's queue, and a kill at any message hands none twice.
#include "SyncFixture.h"

#include "backend/Sqlite.h"
#include "mobile/core/VirtualClock.h"
#include "mobile/sync/ServerInitiatedSync.h"
#include "support/SelfChild.h"

#include <csignal>
#include <cstdlib>
#include <stdexcept>

using namespace synctest;

namespace {
namespace FILE_LOCAL {

class MessageRecorder : public mobile::CallbackHandler {
public:
    void onServerMessage(const std::string& entity, const std::string& body) override {
        std::lock_guard lock(mutex_);
        messages_.push_back(entity + ":" + body);
    }
    std::vector<std::string> messages() const {
        std::lock_guard lock(mutex_);
        return messages_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> messages_;
};

// Writes a body heard into the package database's table of what was heard; the caller holds the database's lock.
void noteHeard(mobile::Database& db, const std::string& body) {
    db.writer().exec("CREATE TABLE IF NOT EXISTS heard (body TEXT NOT NULL)");
    auto insert = db.writer().prepare("INSERT INTO heard (body) VALUES (?)");
    insert.bindText(1, body);
    insert.run();
}

// Counts what it hears in a table of the package database, inside the transaction that hands the message over;
// raises SIGKILL right after hearing the body named `killAt`.
class DurableListener : public mobile::CallbackHandler {
public:
    DurableListener(std::weak_ptr<mobile::Database> db, std::string killAt) : db_(std::move(db)), killAt_(std::move(killAt)) {}
    void onServerMessage(const std::string&, const std::string& body) override {
        auto db = db_.lock();
        std::lock_guard lock(db->dblock());
        noteHeard(*db, body);
        if (body == killAt_) std::raise(SIGKILL);
    }
    static std::map<std::string, std::int64_t> heard(mobile::Database& db) {
        std::map<std::string, std::int64_t> out;
        auto s = db.reader().prepare("SELECT body, COUNT(*) FROM heard GROUP BY body");
        while (s.step()) out[s.text(0)] = s.int64(1);
        return out;
    }

private:
    std::weak_ptr<mobile::Database> db_;
    std::string killAt_;
};

// The messages the stand-in still holds for the device.
std::int64_t queuedOnServer(const std::filesystem::path& server, const std::string& deviceId) {
    backend::Database store(server / "backend.sqlite");
    auto s = store.prepare("SELECT COUNT(*) FROM device_messages WHERE device_id = ?");
    s.bind(1, deviceId);
    s.step();
    return s.integer(0);
}

TEST(MessageQueueTest, AServerMessageReachesTheListenerOfItsEntitysClass) {
    testsupport::TempDir tmp;
    StandIn standIn(tmp.path() / "server");
    Device device(standIn, tmp.path() / "device", kRep01);
    device.enrol();
    const std::vector<std::string> classes{"SUP_MIRVOPDV_HEAD", "SUP_MIRVOACTVT_ACTIVE"};
    std::map<std::string, std::shared_ptr<MessageRecorder>> heard;
    for (const auto& c : classes) {
        heard[c] = std::make_shared<MessageRecorder>();
        device.mirvo->registerCallbackHandler(c, heard[c]);
    }
    auto client = device.client();
    auto queue = client->queueConnection();
    EXPECT_EQ(queue, client->queueConnection());  // made once and kept
    EXPECT_EQ(queue->package(), "MIRVO:1.0");
    ASSERT_TRUE(queue->listening());  // setApplication started background synchronization

    const std::string deviceId = device.app->deviceId();
    auto send = [&](const std::string& package, const std::string& entity, const std::string& body) {
        standIn.backend->sendMessage(deviceId, package, entity, body);
    };
    send("MIRVO", "PDV_HEAD", "a");
    send("MIRVO", "ACTVT_ACTIVE", "b");
    send("CMKT", "ACTION", "another package's");
    send("MIRVO", "NO_SUCH_ENTITY", "dropped");
    send("MIRVO", "PDV_HEAD", "c");
    standIn.backend->sendMessage("another-device", "MIRVO", "PDV_HEAD", "another device's");

    EXPECT_EQ(queue->poll(), 4u);
    EXPECT_EQ(heard["SUP_MIRVOPDV_HEAD"]->messages(), (std::vector<std::string>{"PDV_HEAD:a", "PDV_HEAD:c"}));
    EXPECT_EQ(heard["SUP_MIRVOACTVT_ACTIVE"]->messages(), (std::vector<std::string>{"ACTVT_ACTIVE:b"}));
    EXPECT_EQ(queue->poll(), 0u);  // nothing is handed over twice

    // Not listening: nothing is taken, and what came meanwhile arrives once it listens again (registered once,
    // however often it starts).
    client->stopBackgroundSynchronization();
    send("MIRVO", "PDV_HEAD", "d");
    EXPECT_EQ(queue->poll(), 0u);
    client->startBackgroundSynchronization();
    client->startBackgroundSynchronization();
    EXPECT_EQ(queue->poll(), 1u);
    EXPECT_EQ(heard["SUP_MIRVOPDV_HEAD"]->messages().back(), "PDV_HEAD:d");
    EXPECT_EQ(heard["SUP_MIRVOPDV_HEAD"]->messages().size(), 3u);
}

// A listener that raises, whatever it raises: what it wrote is undone, the message is set aside (taken, so that
// the server forgets it) and the messages after it are heard at the same poll.
TEST(MessageQueueTest, AListenerThatRaisesHoldsBackNoLaterMessage) {
    testsupport::TempDir tmp;
    StandIn standIn(tmp.path() / "server");
    Device device(standIn, tmp.path() / "device", kRep01);
    device.enrol();
    class Raising : public mobile::CallbackHandler {
    public:
        explicit Raising(std::weak_ptr<mobile::Database> db) : db_(std::move(db)) {}
        void onServerMessage(const std::string&, const std::string& body) override {
            auto db = db_.lock();
            std::lock_guard lock(db->dblock());
            noteHeard(*db, body);
            if (body == "error") throw std::runtime_error("no se puede");
            if (body == "other") throw 7;
        }

    private:
        std::weak_ptr<mobile::Database> db_;
    };
    device.mirvo->registerCallbackHandler("SUP_MIRVOPDV_HEAD", std::make_shared<Raising>(device.mirvo));
    const std::string deviceId = device.app->deviceId();
    for (const char* body : {"a", "error", "b", "other", "c"}) standIn.backend->sendMessage(deviceId, "MIRVO", "PDV_HEAD", body);
    auto queue = device.client()->queueConnection();
    EXPECT_EQ(queue->poll(), 3u);
    EXPECT_EQ(DurableListener::heard(*device.mirvo), (std::map<std::string, std::int64_t>{{"a", 1}, {"b", 1}, {"c", 1}}));
    EXPECT_EQ(queue->poll(), 0u) << "set aside, not handed again";
    EXPECT_EQ(queuedOnServer(tmp.path() / "server", deviceId), 0);
}

// Background synchronization polls the queue on its own timer (in virtual time here): a message is heard when the
// poll falls due, not before, and what was handed over leaves the server's queue.
TEST(MessageQueueTest, TheTimedPollDeliversAndTheServerForgetsWhatWasTaken) {
    auto clock = std::make_shared<mobile::VirtualClock>(mobile::SystemTime(std::chrono::hours(24 * 365 * 55)));
    mobile::Clock::setCurrent(clock);
    {
        testsupport::TempDir tmp;
        StandIn standIn(tmp.path() / "server");
        Device device(standIn, tmp.path() / "device", kRep01);
        device.enrol();
        auto heard = std::make_shared<MessageRecorder>();
        device.mirvo->registerCallbackHandler("SUP_MIRVOPDV_HEAD", heard);
        const std::string deviceId = device.app->deviceId();
        standIn.backend->sendMessage(deviceId, "MIRVO", "PDV_HEAD", "a");
        standIn.backend->sendMessage(deviceId, "MIRVO", "PDV_HEAD", "b");

        clock->advance(mobile::sync::ServerInitiatedSync::kIdleCheck - std::chrono::seconds(1));
        EXPECT_TRUE(heard->messages().empty());
        EXPECT_EQ(queuedOnServer(tmp.path() / "server", deviceId), 2);
        clock->advance(std::chrono::seconds(1));
        EXPECT_EQ(heard->messages(), (std::vector<std::string>{"PDV_HEAD:a", "PDV_HEAD:b"}));
        EXPECT_EQ(queuedOnServer(tmp.path() / "server", deviceId), 0);

        // And again at the next one.
        standIn.backend->sendMessage(deviceId, "MIRVO", "PDV_HEAD", "c");
        clock->advance(mobile::sync::ServerInitiatedSync::kIdleCheck);
        EXPECT_EQ(heard->messages(), (std::vector<std::string>{"PDV_HEAD:a", "PDV_HEAD:b", "PDV_HEAD:c"}));
        EXPECT_EQ(queuedOnServer(tmp.path() / "server", deviceId), 0);
    }
    mobile::Clock::setCurrent(nullptr);
}

// The child's side: polls the device in MIRVODA_MESSAGE_DIR and dies right after hearing MIRVODA_MESSAGE_KILL.
TEST(MessageQueueChild, HearUntilKilled) {
    auto device = childDevice("MIRVODA_MESSAGE", kRep01);
    if (!device) GTEST_SKIP() << "run by MessageQueueTest.AKillAtAnyMessageHandsNoneTwice";
    device->mirvo->registerCallbackHandler("SUP_MIRVOPDV_HEAD",
                                           std::make_shared<DurableListener>(device->mirvo, std::getenv("MIRVODA_MESSAGE_KILL")));
    device->client->queueConnection()->poll();
    std::_Exit(3);  // the message was never heard
}

TEST(MessageQueueTest, AKillAtAnyMessageHandsNoneTwice) {
    testsupport::TempDir tmp;
    StandIn standIn(tmp.path() / "server");
    std::string deviceId;
    {
        Device device(standIn, tmp.path() / "device", kRep01);
        device.enrol();
        deviceId = device.app->deviceId();
    }
    const std::vector<std::string> bodies{"first", "second", "third"};
    for (const auto& killAt : bodies) {
        SCOPED_TRACE("killed after hearing " + killAt);
        std::vector<std::string> sent;
        for (const auto& b : bodies) {
            sent.push_back(killAt + "/" + b);
            standIn.backend->sendMessage(deviceId, "MIRVO", "PDV_HEAD", sent.back());
        }
        auto env = childDeviceEnvironment("MIRVODA_MESSAGE", tmp.path() / "device", standIn);
        env.push_back("MIRVODA_MESSAGE_KILL=" + killAt + "/" + killAt);
        const int status = testsupport::runSelfAsChild("MessageQueueChild.*", env);
        ASSERT_TRUE(testsupport::diedOfSigkill(status)) << "the child ended otherwise: " << status;

        Device again(standIn, tmp.path() / "device", kRep01);
        again.mirvo->registerCallbackHandler("SUP_MIRVOPDV_HEAD", std::make_shared<DurableListener>(again.mirvo, ""));
        again.client()->queueConnection()->poll();
        const auto heard = DurableListener::heard(*again.mirvo);
        for (const auto& body : sent) EXPECT_EQ(heard.count(body) ? heard.at(body) : 0, 1) << body;
        EXPECT_EQ(queuedOnServer(tmp.path() / "server", deviceId), 0);
    }
}

}  // namespace FILE_LOCAL
}  // namespace
