// The package's message queue against the stand-in: a message the server queues for the device reaches the
// listener of its entity's class, once, in order, and only while background synchronization listens.
#include "SyncFixture.h"

using namespace synctest;

namespace {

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

}  // namespace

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
