// The client stopped at each step of a synchronization in turn, by a cut connection or by being killed (a
// child process that ends itself with SIGKILL there): after a restart and a new synchronization every
// pending change was replayed exactly once and the database is sound.
#include "SyncFixture.h"
#include "TamperProxy.h"
#include "support/SelfChild.h"

#include "SUP_MIRVOPDV_HEAD.h"
#include "mobile/net/NetError.h"
#include "mobile/sync/SyncError.h"

#include <unistd.h>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <map>

using namespace synctest;
using mobile::sync::SyncStep;

namespace {
namespace FILE_LOCAL {

const std::vector<std::pair<SyncStep, const char*>> kSteps{
    {SyncStep::BeforeRequest, "before the request"},
    {SyncStep::RequestSent, "after the request"},
    {SyncStep::HeaderApplied, "after the header"},
    {SyncStep::RowsApplied, "after the rows"},
    {SyncStep::Committed, "after the commit"},
    {SyncStep::Settled, "after the outcomes"},
    {SyncStep::Acknowledged, "after the acknowledgement"},
};

std::string integrity(mobile::Database& db) {
    auto s = db.reader().prepare("PRAGMA integrity_check");
    s.step();
    return s.text(0);
}

// The stand-in with every replay of a point of sale's change counted.
class CountingStandIn : public StandIn {
public:
    explicit CountingStandIn(const std::filesystem::path& dir) : StandIn(dir, 30) {
        backend->registerOperation("MIRVO", "PDV_HEAD", "update", [this](backend::ReplayContext& ctx) {
            std::lock_guard lock(mutex);
            ++replays[ctx.row().at("PDV_KEY").get<std::string>()];
            ctx.apply(backend::ReplayContext::Change::Update);
        });
    }
    int replaysOf(const std::string& key) {
        std::lock_guard lock(mutex);
        return replays[key];
    }
    std::mutex mutex;
    std::map<std::string, int> replays;
};

// Two submitted changes of points of sale not changed before; returns their keys.
std::vector<std::string> changeTwo(Device& d, std::size_t& next) {
    mobile::DatabaseScope scope(d.mirvo);
    auto heads = SUP_MIRVOPDV_HEAD::findAll();
    std::sort(heads.begin(), heads.end(), [](const auto& a, const auto& b) { return a->PDV_KEY() < b->PDV_KEY(); });
    std::vector<std::string> keys;
    for (int i = 0; i < 2; ++i) {
        auto head = heads.at(next++);
        head->setFRENTE_COD(std::string(i ? "RP" : "RC"));
        head->PDV_HEAD_CHANGE_FRENTE();
        head->submitPending();
        keys.push_back(head->PDV_KEY());
    }
    return keys;
}

// After the interrupted synchronization: a good one settles everything, each change replayed once.
void settle(Device& d, CountingStandIn& server, const std::vector<std::string>& keys) {
    EXPECT_EQ(integrity(*d.mirvo), "ok");
    d.client()->synchronize("SyncGrpPdvData");
    mobile::DatabaseScope scope(d.mirvo);
    for (const auto& k : keys) {
        EXPECT_FALSE(SUP_MIRVOPDV_HEAD::findByPrimaryKey(k)->isPending()) << k;
        EXPECT_EQ(server.replaysOf(k), 1) << k;
    }
    EXPECT_TRUE(d.mirvo->isReplayQueueEmpty());
    EXPECT_EQ(integrity(*d.mirvo), "ok");
}

TEST(SyncReliability, AConnectionCutAtEachStepLosesNothingAndReplaysOnce) {
    testsupport::TempDir tmp;
    CountingStandIn server(tmp / "server");
    TamperProxy proxy(server);
    Device d(server, tmp / "a", kRep01);
    d.app->setConnectionProperties(proxy.properties());
    d.enrol();
    d.client()->synchronize();
    std::size_t next = 0;
    for (const auto& [step, what] : kSteps) {
        SCOPED_TRACE(what);
        const auto keys = changeTwo(d, next);
        d.client()->setStepHook([s = step](SyncStep at) {
            if (at == s) throw mobile::net::NetError(mobile::net::NetError::Kind::Transfer, "connection cut");
        });
        EXPECT_THROW(d.client()->synchronize("SyncGrpPdvData"), sync::SynchronizationError);
        d.client()->setStepHook(nullptr);
        settle(d, server, keys);
    }
    // And cut by the network itself at places in the answer.
    for (const char* marker : {"\"type\":\"header\"", "\"type\":\"rows\"", "\"type\":\"end\""}) {
        SCOPED_TRACE(marker);
        const auto keys = changeTwo(d, next);
        proxy.rewriteSync([&proxy, marker](const std::string& b) {
            auto at = b.find(marker);
            proxy.cutSyncAfter(at == std::string::npos ? 0 : at);
            return b;
        });
        EXPECT_THROW(d.client()->synchronize("SyncGrpPdvData"), sync::SynchronizationError);
        proxy.reset();
        settle(d, server, keys);
    }
}

// The child's side: synchronizes the device in MIRVODA_RELIABILITY_DIR and kills itself at the step named.
TEST(SyncReliabilityChild, SynchronizeUntilKilled) {
    auto device = childDevice("MIRVODA_RELIABILITY", kRep01);
    if (!device) GTEST_SKIP() << "run by SyncReliability.AKillAtEachStep";
    const int step = std::atoi(std::getenv("MIRVODA_RELIABILITY_STEP"));
    auto& client = device->client;
    client->setStepHook([step](SyncStep at) {
        if (static_cast<int>(at) == step) std::raise(SIGKILL);
    });
    client->synchronize("SyncGrpPdvData");
    std::_Exit(3);  // the step was never reached
}

TEST(SyncReliability, AKillAtEachStepLosesNothingAndReplaysOnce) {
    testsupport::TempDir tmp;
    CountingStandIn server(tmp / "server");
    std::size_t next = 0;
    {
        Device d(server, tmp / "a", kRep01);
        d.enrol();
        d.client()->synchronize();
    }
    for (const auto& [step, what] : kSteps) {
        SCOPED_TRACE(what);
        std::vector<std::string> keys;
        {
            Device d(server, tmp / "a", kRep01);
            keys = changeTwo(d, next);
        }
        // The child synchronizes the same device and dies at the step.
        auto env = childDeviceEnvironment("MIRVODA_RELIABILITY", tmp / "a", server);
        env.push_back("MIRVODA_RELIABILITY_STEP=" + std::to_string(static_cast<int>(step)));
        const int status = testsupport::runSelfAsChild("SyncReliabilityChild.*", env);
        ASSERT_TRUE(testsupport::diedOfSigkill(status)) << "the child ended otherwise: " << status;

        Device again(server, tmp / "a", kRep01);
        settle(again, server, keys);
    }
}

}  // namespace FILE_LOCAL
}  // namespace
