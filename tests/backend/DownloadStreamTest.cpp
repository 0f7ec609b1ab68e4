// A download is read from the store while it goes out: a group many times larger than one step of recorded rows
// sends its first rows before the rest is read, reads one snapshot throughout, and its acknowledgement records
// exactly the versions it sent.
#include "BackendFixture.h"
#include "backend/DownloadStream.h"
#include "backend/Sqlite.h"

#include <set>

using namespace backendtest;

namespace {

constexpr std::size_t kStep = 4;  // rows recorded per write
constexpr int kRows = 20;         // the user's points of sale: five steps

std::string pdv(int i) { return (i < 10 ? "P0" : "P") + std::to_string(i); }

json head(const std::string& key, const std::string& user, const std::string& name) {
    return {{"PDV_KEY", key}, {"USERID", user}, {"NAME", name}, {"AMOUNT", "1"}, {"FRENTE", "FA"}};
}

struct Received {
    std::map<std::string, std::string> upserts;  // key -> NAME
    std::set<std::string> deletes;
    std::string endToken;
    json error;
};

// A stand-in with small chunks and steps, and one device of REP01 with twenty points of sale (REP02 has one).
class Downloads {
public:
    Downloads() {
        auto config = testsupport::testBackendConfig(tmp.path() / "server");
        config.rowsPerChunk = 3;
        config.stagedRowsPerWrite = kStep;
        server = std::make_unique<backend::Backend>(config);
        for (const auto& l : testLayouts()) server->registerLayout(l);
        server->addUser("rep01", "pw-01", "code-01");
        server->addUser("rep02", "pw-02", "code-02");
        std::vector<json> rows;
        for (int i = 0; i < kRows; ++i) rows.push_back(head(pdv(i), "REP01", "uno"));
        rows.push_back(head("Q01", "REP02", "otro"));
        server->upsertRows("MIRVO", "PDV_HEAD", rows);
        caller = testsupport::connectDevice(*server, "REP01", "pw-01", "code-01", "MIRVO");
        store.emplace(config.dataDir / "backend.sqlite");
    }

    std::unique_ptr<backend::DownloadStream> start(bool reset) {
        wire::SyncRequest request;
        request.package = "MIRVO";
        request.groups = {"SyncGrpPdvData"};
        request.reset = reset;
        auto stream = server->synchronize(caller, request);
        std::string line;
        EXPECT_TRUE(stream->next(line));
        EXPECT_EQ(json::parse(line).at("type"), "header");
        return stream;
    }

    // Reads frames until the end (or `frames` rows frames), adding to `got`.
    static void read(backend::DownloadStream& stream, Received& got, int frames = -1) {
        std::string line;
        while (frames != 0 && stream.next(line)) {
            const json f = json::parse(line);
            if (f.at("type") == "rows") {
                --frames;
                for (const auto& r : f.at("upserts")) got.upserts[r.at("PDV_KEY")] = r.at("NAME");
                for (const auto& k : f.at("deletes")) got.deletes.insert(k.at("PDV_KEY"));
            } else if (f.at("type") == "end") {
                got.endToken = f.at("token");
            } else if (f.at("type") == "error") {
                got.error = f;
            }
        }
    }

    Received downloadAndAcknowledge(bool reset) {
        auto stream = start(reset);
        Received got;
        read(*stream, got);
        EXPECT_FALSE(got.endToken.empty()) << got.error;
        server->acknowledge(caller, {"MIRVO", got.endToken});
        return got;
    }

    // Rows recorded so far as handed out by the download: staged beside its token, or a reset's in the device's rows.
    std::int64_t recorded(const std::string& token, bool reset) {
        auto s = store->prepare(reset ? "SELECT COUNT(*) FROM device_rows WHERE device_id = ?"
                                      : "SELECT COUNT(*) FROM staged WHERE token = ?");
        s.bind(1, reset ? caller.deviceId : token);
        s.step();
        return s.integer(0);
    }

    // The next download of changes, acknowledged, sends nothing: what the stand-in holds as the device's rows is
    // exactly what it sent.
    void expectNothingMore() {
        const Received next = downloadAndAcknowledge(false);
        EXPECT_TRUE(next.upserts.empty());
        EXPECT_TRUE(next.deletes.empty());
    }

private:
    testsupport::TempDir tmp;

public:
    std::unique_ptr<backend::Backend> server;
    backend::Caller caller;
    std::optional<backend::Database> store;
};

std::map<std::string, std::string> named(int from, int to, const std::string& name, std::set<std::string> except = {}) {
    std::map<std::string, std::string> out;
    for (int i = from; i < to; ++i)
        if (!except.count(pdv(i))) out[pdv(i)] = name;
    return out;
}

// Whole or as changes, a download sends its first rows with at most one step read; what changes in the store
// afterwards is not in it, and the next download brings exactly that change: every row sent was recorded in the
// version it was sent in, over every step. Rows that left the device's data go as deletes whether they left the
// store or only the user (handed to another), over as many frames as they fill.
TEST(StreamedDownload, FirstRowsGoOutBeforeTheRestIsReadAndTheAcknowledgementRecordsWhatWasSent) {
    struct Case {
        const char* name;
        bool reset;
        std::map<std::string, std::string> upserts;
        std::set<std::string> deletes;
        std::set<std::string> handedOver;  // to REP02 before the download
    };
    const std::set<std::string> gone{"P03", "P04", "P06", "P07", "P08", "P09"};
    const std::vector<Case> cases{
        {"whole", true, named(0, kRows, "uno"), {}, {}},
        {"changes", false, named(0, kRows, "dos", {"P03", "P04"}), {"P03", "P04"}, {}},
        {"changes and two frames of deletes", false, named(0, kRows, "dos", gone), gone, {"P06", "P07", "P08", "P09"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Downloads d;
        auto& server = d.server;
        if (!c.reset) {
            d.downloadAndAcknowledge(true);
            std::vector<json> renamed;
            for (int i = 0; i < kRows; ++i)
                renamed.push_back(head(pdv(i), c.handedOver.count(pdv(i)) ? "REP02" : "REP01", "dos"));
            server->upsertRows("MIRVO", "PDV_HEAD", renamed);
            server->deleteRows("MIRVO", "PDV_HEAD", {{{"PDV_KEY", "P03"}}, {{"PDV_KEY", "P04"}}});
        }

        auto stream = d.start(c.reset);
        Received got;
        Downloads::read(*stream, got, 1);
        EXPECT_EQ(got.upserts.size() + got.deletes.size(), 3u);
        EXPECT_LE(d.recorded(stream->header().token, c.reset), static_cast<std::int64_t>(kStep));

        // Half the rows change, one goes and one comes while the download is under way.
        std::vector<json> renamed;
        for (int i = 0; i < kRows / 2; ++i) renamed.push_back(head(pdv(i), "REP01", "tres"));
        renamed.push_back(head("P99", "REP01", "tres"));
        server->upsertRows("MIRVO", "PDV_HEAD", renamed);
        server->deleteRows("MIRVO", "PDV_HEAD", {{{"PDV_KEY", "P05"}}});
        Downloads::read(*stream, got);
        ASSERT_EQ(got.endToken, stream->header().token) << got.error;
        EXPECT_EQ(got.upserts, c.upserts);
        EXPECT_EQ(got.deletes, c.deletes);
        server->acknowledge(d.caller, {"MIRVO", got.endToken});

        const Received next = d.downloadAndAcknowledge(false);
        auto changed = named(0, kRows / 2, "tres", {"P05"});
        changed["P99"] = "tres";
        EXPECT_EQ(next.upserts, changed);
        EXPECT_EQ(next.deletes, std::set<std::string>{"P05"});
        EXPECT_TRUE(d.downloadAndAcknowledge(false).upserts.empty());
    }
}

// A device that synchronizes again while its last download still streams (it gave up on it) replaces it: the old
// stream stops with an error instead of recording rows for a token no acknowledgement can name any more.
TEST(StreamedDownload, ALaterSynchronizationStopsTheOneStillStreaming) {
    for (const bool reset : {true, false}) {
        SCOPED_TRACE(reset ? "reset" : "changes");
        Downloads d;
        auto old = d.start(reset);
        const std::string oldToken = old->header().token;
        Received stale;
        Downloads::read(*old, stale, 1);
        // The old download read its snapshot before this change: were it still recorded, the device would be
        // taken to hold the old version.
        d.server->upsertRows("MIRVO", "PDV_HEAD", {head(pdv(10), "REP01", "cambio")});

        const Received fresh = d.downloadAndAcknowledge(true);
        auto now = named(0, kRows, "uno");
        now[pdv(10)] = "cambio";
        EXPECT_EQ(fresh.upserts, now);

        Downloads::read(*old, stale);
        EXPECT_TRUE(stale.endToken.empty());
        EXPECT_EQ(stale.error.value("code", 0), 409);
        if (!reset) {
            EXPECT_EQ(d.recorded(oldToken, false), 0);
        }
        d.server->acknowledge(d.caller, {"MIRVO", oldToken});  // names nothing any more
        d.expectNothingMore();
    }
}

// A reset the device never applied (it records no synchronization of the group) is followed by another reset: that
// one starts the device's rows afresh, so rows the lost one recorded and the store since lost are not sent as
// deletes later, and rows it never reached are not taken as held.
TEST(StreamedDownload, AResetAfterALostResetStartsTheDeviceRowsAfresh) {
    Downloads d;
    {
        auto lost = d.start(true);
        Received part;
        Downloads::read(*lost, part, 2);  // one step of rows recorded
        ASSERT_GE(d.recorded(lost->header().token, true), static_cast<std::int64_t>(kStep));
    }
    d.server->deleteRows("MIRVO", "PDV_HEAD", {{{"PDV_KEY", pdv(1)}}});
    const Received whole = d.downloadAndAcknowledge(true);
    EXPECT_EQ(whole.upserts, named(0, kRows, "uno", {pdv(1)}));
    d.expectNothingMore();
}

}  // namespace
