// The client stopped at each step of a synchronization in turn, by a cut connection or by being killed (a
// child process that ends itself with SIGKILL there): after a restart and a new synchronization every
// pending change was replayed exactly once and the database is sound.
#include "SyncFixture.h"
#include "TamperProxy.h"
#include "support/SelfChild.h"

#include "SUP_MIRVOPDV_HEAD.h"
#include "mobile/db/UnfinishedFills.h"
#include "mobile/net/NetError.h"
#include "mobile/sync/SyncError.h"

#include <unistd.h>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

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

// The child's side: synchronizes the device in MIRVODA_RELIABILITY_DIR and kills itself at the step named (at its
// MIRVODA_RELIABILITY_TIMES-th time, the first when not given), with the group's cache MIRVODA_RELIABILITY_CACHE_KIB
// and the row from which an empty table's indexes wait MIRVODA_RELIABILITY_DEFER_FROM when given.
TEST(SyncReliabilityChild, SynchronizeUntilKilled) {
    auto device = childDevice("MIRVODA_RELIABILITY", kRep01);
    if (!device) GTEST_SKIP() << "run by SyncReliability.AKillAtEachStep";
    const int step = std::atoi(std::getenv("MIRVODA_RELIABILITY_STEP"));
    const char* times = std::getenv("MIRVODA_RELIABILITY_TIMES");
    const char* cache = std::getenv("MIRVODA_RELIABILITY_CACHE_KIB");
    const char* deferFrom = std::getenv("MIRVODA_RELIABILITY_DEFER_FROM");
    auto& client = device->client;
    if (cache) client->synchronizationProfile().setGroupCacheKiB(std::atoi(cache));
    if (deferFrom) client->synchronizationProfile().setDeferIndexesFromRows(static_cast<std::size_t>(std::atoll(deferFrom)));
    // Shared: the client may call a copy of the hook.
    auto left = std::make_shared<int>(times ? std::atoi(times) : 1);
    client->setStepHook([step, left](SyncStep at) {
        if (static_cast<int>(at) == step && --*left == 0) std::raise(SIGKILL);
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

// What a group's download writes: the rows of each of its tables, and the indexes and triggers of the database.
struct GroupState {
    std::map<std::string, std::int64_t> rows;
    std::vector<std::string> schema;
    bool operator==(const GroupState&) const = default;
    friend void PrintTo(const GroupState& g, std::ostream* out) {
        for (const auto& [table, rows] : g.rows) *out << "\n  " << table << ": " << rows << " rows";
        for (const auto& line : g.schema) *out << "\n  " << line;
    }
};

GroupState groupState(mobile::Database& db, const std::string& group) {
    GroupState state;
    for (const auto& [name, members] : db.package().groups()) {
        if (name != group) continue;
        for (const auto& member : members) {
            const mobile::EntityMetaData* e = db.package().entity(member);
            if (!e || e->table().empty()) continue;
            auto s = db.reader().prepare("SELECT COUNT(*) FROM \"" + e->table() + "\"");
            s.step();
            state.rows[e->table()] = s.int64(0);
        }
    }
    // The indexes a download makes for the keys it matches rows by are made again by the next one; the notes of
    // downloads under way are the runtime's.
    auto s = db.reader().prepare(
        "SELECT type || ' ' || name || ' ' || ifnull(sql, '') FROM sqlite_master WHERE type IN ('index', 'trigger') AND "
        "name NOT LIKE '%syncKey%' AND tbl_name <> ? ORDER BY name");
    s.bindText(1, mobile::UnfinishedFills::kTable);
    while (s.step()) state.schema.push_back(s.text(0));
    return state;
}

constexpr const char* kGroup = "SyncGrpPdvData";
// Small enough that the group's first download commits many pieces; and each table's indexes wait for its rows,
// whose return commits a piece, however few rows the table gets.
constexpr int kPieceCacheKiB = 256;
constexpr std::size_t kPieceDeferFrom = 0;

void commitInSmallPieces(Device& d) {
    d.client()->synchronizationProfile().setGroupCacheKiB(kPieceCacheKiB);
    d.client()->synchronizationProfile().setDeferIndexesFromRows(kPieceDeferFrom);
}

// A device whose first download of the group is still to come: the key ranges, which make a download one transaction,
// came with another group.
void enrolWithoutTheGroup(const StandIn& server, const std::filesystem::path& folder) {
    Device d(server, folder, kRep01);
    d.enrol();
    d.client()->synchronize("SyncGrpEmployee");
}

TEST(SyncReliability, AFirstDownloadCutAfterAPieceLeavesItsTablesAsBefore) {
    testsupport::TempDir tmp;
    StandIn server(tmp / "server");
    enrolWithoutTheGroup(server, tmp / "a");
    Device d(server, tmp / "a", kRep01);
    commitInSmallPieces(d);
    const GroupState before = groupState(*d.mirvo, kGroup);
    for (int piece : {1, 4}) {
        SCOPED_TRACE("cut after piece " + std::to_string(piece));
        d.client()->setStepHook([left = std::make_shared<int>(piece)](SyncStep at) {
            if (at == SyncStep::PieceCommitted && --*left == 0)
                throw mobile::net::NetError(mobile::net::NetError::Kind::Transfer, "connection cut");
        });
        EXPECT_THROW(d.client()->synchronize(kGroup), sync::SynchronizationError);
        EXPECT_EQ(groupState(*d.mirvo, kGroup), before);
        EXPECT_EQ(integrity(*d.mirvo), "ok");
    }
    // And whole, as one transaction gets it.
    int pieces = 0;
    d.client()->setStepHook([&pieces](SyncStep at) { pieces += at == SyncStep::PieceCommitted ? 1 : 0; });
    d.client()->synchronize(kGroup);
    ASSERT_GT(pieces, 4) << "the download was not committed in pieces";
    Device whole(server, tmp / "b", kRep01);
    whole.enrol();
    whole.client()->synchronize("SyncGrpEmployee");
    whole.client()->synchronize(kGroup);
    EXPECT_EQ(groupState(*d.mirvo, kGroup), groupState(*whole.mirvo, kGroup));
}

// Groups downloaded for the first time together share one download: cut before its end, none of them is left
// synchronized or holding rows, and the next synchronization brings them whole.
TEST(SyncReliability, AFirstDownloadOfSeveralGroupsCutBeforeItsEndLeavesEachOfThemAsBefore) {
    testsupport::TempDir tmp;
    StandIn server(tmp / "server");
    enrolWithoutTheGroup(server, tmp / "a");
    Device d(server, tmp / "a", kRep01);
    commitInSmallPieces(d);
    const std::vector<std::string> fresh{kGroup, "SyncGrpTaskData"};
    // The group downloaded before goes first and carries the uploads; the two new ones follow in one download.
    const std::string groups = "SyncGrpEmployee," + fresh[0] + "," + fresh[1];
    std::map<std::string, GroupState> before;
    for (const auto& g : fresh) before[g] = groupState(*d.mirvo, g);
    // Cut once the two groups' rows are all in, their pieces committed, before the end commits them.
    int pieces = 0;
    d.client()->setStepHook([&pieces, left = std::make_shared<int>(2)](SyncStep at) {
        pieces += at == SyncStep::PieceCommitted ? 1 : 0;
        if (at == SyncStep::RowsApplied && --*left == 0)
            throw mobile::net::NetError(mobile::net::NetError::Kind::Transfer, "connection cut");
    });
    EXPECT_THROW(d.client()->synchronize(groups), sync::SynchronizationError);
    d.client()->setStepHook(nullptr);
    ASSERT_GT(pieces, 4) << "the download was not committed in pieces";
    for (const auto& g : fresh) {
        SCOPED_TRACE(g);
        EXPECT_FALSE(d.client()->isSynchronized(g));
        EXPECT_EQ(groupState(*d.mirvo, g), before[g]);
    }
    EXPECT_EQ(integrity(*d.mirvo), "ok");

    d.client()->synchronize(groups);
    Device whole(server, tmp / "b", kRep01);
    whole.enrol();
    for (const auto& g : {std::string("SyncGrpEmployee"), fresh[0], fresh[1]}) whole.client()->synchronize(g);
    for (const auto& g : fresh) {
        SCOPED_TRACE(g);
        EXPECT_TRUE(d.client()->isSynchronized(g));
        EXPECT_EQ(groupState(*d.mirvo, g), groupState(*whole.mirvo, g));
    }
}

TEST(SyncReliability, AFirstDownloadKilledAfterAPieceLeavesItsTablesAsBeforeOnceOpened) {
    testsupport::TempDir tmp;
    StandIn server(tmp / "server");
    enrolWithoutTheGroup(server, tmp / "a");
    GroupState before;
    {
        Device d(server, tmp / "a", kRep01);
        before = groupState(*d.mirvo, kGroup);
    }
    // The first piece, and one after a table's indexes came back.
    for (int piece : {1, 4}) {
        SCOPED_TRACE("killed after piece " + std::to_string(piece));
        auto env = childDeviceEnvironment("MIRVODA_RELIABILITY", tmp / "a", server);
        env.push_back("MIRVODA_RELIABILITY_STEP=" + std::to_string(static_cast<int>(SyncStep::PieceCommitted)));
        env.push_back("MIRVODA_RELIABILITY_TIMES=" + std::to_string(piece));
        env.push_back("MIRVODA_RELIABILITY_CACHE_KIB=" + std::to_string(kPieceCacheKiB));
        env.push_back("MIRVODA_RELIABILITY_DEFER_FROM=" + std::to_string(kPieceDeferFrom));
        const int status = testsupport::runSelfAsChild("SyncReliabilityChild.*", env);
        ASSERT_TRUE(testsupport::diedOfSigkill(status)) << "the child ended otherwise: " << status;

        Device again(server, tmp / "a", kRep01);
        EXPECT_EQ(groupState(*again.mirvo, kGroup), before);
        EXPECT_EQ(integrity(*again.mirvo), "ok");
    }
    Device again(server, tmp / "a", kRep01);
    again.client()->synchronize(kGroup);
    Device whole(server, tmp / "b", kRep01);
    whole.enrol();
    whole.client()->synchronize("SyncGrpEmployee");
    whole.client()->synchronize(kGroup);
    EXPECT_EQ(groupState(*again.mirvo, kGroup), groupState(*whole.mirvo, kGroup));
}

}  // namespace FILE_LOCAL
}  // namespace
