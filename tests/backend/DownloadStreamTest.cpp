// A download is read from the store while it goes out: a group many times larger than one step of recorded rows
// sends its first rows before the rest is read, reads one snapshot throughout, and its acknowledgement records
// exactly the versions it sent.
#include "BackendFixture.h"
#include "DeviceStoreFiles.h"
#include "backend/DownloadStream.h"
#include "backend/Sqlite.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <set>
#include <thread>

using namespace backendtest;

namespace {
namespace FILE_LOCAL {

constexpr std::size_t kStep = 4;  // rows handed to the writer per step
constexpr std::size_t kHold = 3;  // rows written per hold of the writer: steps go in over several
constexpr int kRows = 20;         // the user's points of sale: five steps

// The layout the stand-in has registered for the entity.
backend::TableLayout layoutOf(const backend::Backend& b, const std::string& entity) {
    for (const auto& l : b.layouts())
        if (l.entity == entity) return l;
    throw std::runtime_error("no layout " + entity);
}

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
    explicit Downloads(bool answerUnchangedAtOnce = true, bool readOnlyChanges = true)
        : config(testsupport::testBackendConfig(tmp.path() / "server")) {
        config.rowsPerChunk = 3;
        config.marksPerStep = kStep;
        config.marksPerHold = kHold;
        config.answerUnchangedAtOnce = answerUnchangedAtOnce;
        config.readOnlyChanges = readOnlyChanges;
        open();
        server->addUser("rep01", "pw-01", "code-01");
        server->addUser("rep02", "pw-02", "code-02");
        std::vector<json> rows;
        for (int i = 0; i < kRows; ++i) rows.push_back(head(pdv(i), "REP01", "uno"));
        rows.push_back(head("Q01", "REP02", "otro"));
        server->upsertRows("MIRVO", "PDV_HEAD", rows);
        caller = testsupport::connectDevice(*server, "REP01", "pw-01", "code-01", "MIRVO");
    }

    // Stops the stand-in, puts its devices' state back in the data store as an earlier version kept it, runs the
    // SQL on that closed store, and starts it again.
    void restartAsEarlierStore(const char* sql, bool keepDeviceStores = false) {
        store.reset();
        server.reset();
        putDeviceStateBackInTheDataStore(config.dataDir, keepDeviceStores);
        backend::Database(config.dataDir / "backend.sqlite").exec(sql);
        open();
    }

    void restart() {
        store.reset();
        server.reset();
        open();
    }

    std::unique_ptr<backend::DownloadStream> start(bool reset, std::vector<std::string> groups = {"SyncGrpPdvData"},
                                                   std::vector<wire::PullQuery> parameters = {}) {
        wire::SyncRequest request;
        request.package = "MIRVO";
        request.groups = std::move(groups);
        request.reset = reset;
        request.syncParameters = std::move(parameters);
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
        if (!store) store = storeOf(caller.deviceId);
        auto s =
            store->prepareText(reset ? "SELECT COUNT(*) FROM device_rows JOIN device_numbers ON num = device WHERE device_id = ?"
                                     : "SELECT COUNT(*) FROM staged WHERE token = ?");
        s.bind(1, reset ? caller.deviceId : token);
        s.step();
        return s.integer(0);
    }

    const std::filesystem::path& dataDir() const { return config.dataDir; }

    // The device's own store, with the data store beside it.
    std::unique_ptr<backend::Database> storeOf(const std::string& deviceId) {
        return deviceStoreOf(config.dataDir, server->synchronization().deviceStores(), deviceId);
    }

    // As recorded, once at least `rows` are (the marks are written beside the stream).
    std::int64_t recordedOnce(const std::string& token, bool reset, std::int64_t rows) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::int64_t n = recorded(token, reset);
        while (n < rows && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            n = recorded(token, reset);
        }
        return n;
    }

    // The next download of changes, acknowledged, sends nothing: what the stand-in holds as the device's rows is
    // exactly what it sent.
    void expectNothingMore() {
        const Received next = downloadAndAcknowledge(false);
        EXPECT_TRUE(next.upserts.empty());
        EXPECT_TRUE(next.deletes.empty());
    }

private:
    void open() {
        server = std::make_unique<backend::Backend>(config);
        for (const auto& l : testLayouts()) server->registerLayout(l);
    }

    testsupport::TempDir tmp;
    backend::BackendConfig config;

public:
    std::unique_ptr<backend::Backend> server;
    backend::Caller caller;
    std::unique_ptr<backend::Database> store;  // the device's, once a test looks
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
        EXPECT_LE(d.recorded(stream->token(), c.reset), static_cast<std::int64_t>(kStep));

        // Half the rows change, one goes and one comes while the download is under way.
        std::vector<json> renamed;
        for (int i = 0; i < kRows / 2; ++i) renamed.push_back(head(pdv(i), "REP01", "tres"));
        renamed.push_back(head("P99", "REP01", "tres"));
        server->upsertRows("MIRVO", "PDV_HEAD", renamed);
        server->deleteRows("MIRVO", "PDV_HEAD", {{{"PDV_KEY", "P05"}}});
        Downloads::read(*stream, got);
        ASSERT_EQ(got.endToken, stream->token()) << got.error;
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
        const std::string oldToken = old->token();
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
        ASSERT_GE(d.recordedOnce(lost->token(), true, kStep), static_cast<std::int64_t>(kStep));
    }
    d.server->deleteRows("MIRVO", "PDV_HEAD", {{{"PDV_KEY", pdv(1)}}});
    const Received whole = d.downloadAndAcknowledge(true);
    EXPECT_EQ(whole.upserts, named(0, kRows, "uno", {pdv(1)}));
    d.expectNothingMore();
}

// A download cut short (the device got its header and some of its rows, never its end) leaves nothing the device
// could be taken to hold, however far it went: an acknowledgement naming its token records nothing, and the next
// download sends all of it again.
TEST(StreamedDownload, ACutDownloadIsSentAgainWhole) {
    for (const bool reset : {true, false}) {
        for (const int frames : {0, 2, 5, 7}) {  // 20 rows in frames of 3: the seventh is the last before the end
            SCOPED_TRACE(std::string(reset ? "reset" : "changes") + ", cut after " + std::to_string(frames) + " frames");
            Downloads d;
            if (!reset) {
                d.downloadAndAcknowledge(true);
                std::vector<json> renamed;
                for (int i = 0; i < kRows; ++i) renamed.push_back(head(pdv(i), "REP01", "dos"));
                d.server->upsertRows("MIRVO", "PDV_HEAD", renamed);
            }
            std::string cutToken;
            {
                auto cut = d.start(reset);
                cutToken = cut->token();
                Received part;
                Downloads::read(*cut, part, frames);
                ASSERT_TRUE(part.endToken.empty());
                // The full steps of what it handed out are written all the same.
                const std::int64_t handedOut = std::min(3 * frames, kRows);
                const std::int64_t steps = handedOut / static_cast<std::int64_t>(kStep) * static_cast<std::int64_t>(kStep);
                EXPECT_GE(d.recordedOnce(cutToken, reset, steps), steps);
            }
            d.server->acknowledge(d.caller, {"MIRVO", cutToken});
            const Received again = d.downloadAndAcknowledge(reset);
            EXPECT_EQ(again.upserts, named(0, kRows, reset ? "uno" : "dos"));
            d.expectNothingMore();
        }
    }
}

// A store of the layout that named the device on each of its rows keeps what every device holds: the next download
// of changes sends nothing, and then only what changed; another device's rows stay its own.
TEST(StreamedDownload, TheDeviceRowsOfAnEarlierStoreAreKept) {
    Downloads d;
    d.downloadAndAcknowledge(true);
    d.restartAsEarlierStore(R"SQL(
CREATE TABLE earlier_rows (device_id TEXT NOT NULL, tid INTEGER NOT NULL, rowkey TEXT NOT NULL, ver INTEGER NOT NULL,
                           PRIMARY KEY (device_id, tid, rowkey)) WITHOUT ROWID;
INSERT INTO earlier_rows SELECT n.device_id, r.tid, r.rowkey, r.ver FROM device_rows r JOIN device_numbers n ON n.num = r.device;
INSERT INTO earlier_rows SELECT 'another device', tid, rowkey, 0 FROM earlier_rows;
DROP TABLE device_rows;
DROP TABLE device_numbers;
ALTER TABLE earlier_rows RENAME TO device_rows;
PRAGMA user_version = 6;
)SQL");
    d.expectNothingMore();
    d.server->upsertRows("MIRVO", "PDV_HEAD", {head(pdv(4), "REP01", "dos")});
    EXPECT_EQ(d.downloadAndAcknowledge(false).upserts, named(4, 5, "dos"));
    auto another = d.storeOf("another device");
    auto others = another->prepare(
        "SELECT COUNT(*), MAX(ver) FROM device_rows JOIN device_numbers ON num = device WHERE device_id = 'another device'");
    ASSERT_TRUE(others.step());
    EXPECT_EQ(others.integer(0), kRows);
    EXPECT_EQ(others.integer(1), 0);
}

// A store that kept its devices' state in its own tables hands it to the device stores at its next start, a
// download sent and not yet acknowledged with it; a start cut off before the store dropped its copy does it again.
TEST(StreamedDownload, TheDeviceStateOfAnEarlierStoreMovesToTheDeviceStores) {
    for (const bool cutOff : {false, true}) {
        SCOPED_TRACE(cutOff ? "taken over once already" : "first start");
        Downloads d;
        d.downloadAndAcknowledge(true);
        d.server->upsertRows("MIRVO", "PDV_HEAD", {head(pdv(4), "REP01", "dos")});
        d.server->deleteRows("MIRVO", "PDV_HEAD", {{{"PDV_KEY", pdv(5)}}});
        Received sent;
        Downloads::read(*d.start(false), sent);
        ASSERT_EQ(sent.upserts, named(4, 5, "dos"));
        ASSERT_EQ(sent.deletes, std::set<std::string>{pdv(5)});
        d.restartAsEarlierStore("", cutOff);
        d.server->acknowledge(d.caller, {"MIRVO", sent.endToken});
        d.expectNothingMore();
        d.server->upsertRows("MIRVO", "PDV_HEAD", {head(pdv(6), "REP01", "tres")});
        EXPECT_EQ(d.downloadAndAcknowledge(false).upserts, named(6, 7, "tres"));
        backend::Database data(d.dataDir() / "backend.sqlite");
        auto left = data.prepare("SELECT COUNT(*) FROM sqlite_master WHERE name IN ('device_rows', 'staged', 'device_tables')");
        ASSERT_TRUE(left.step());
        EXPECT_EQ(left.integer(0), 0);
    }
}

// Every frame of a download as a device applies it: rows and deletes by entity and key, and the end's counts.
struct Answer {
    std::map<std::string, json> upserts;  // "ENTITY KEY" -> row
    std::set<std::string> deletes;
    json end;

    static Answer of(backend::DownloadStream& stream) {
        Answer a;
        std::string line;
        while (stream.next(line)) {
            json f = json::parse(line);
            if (f.at("type") == "rows") {
                const std::string entity = f.at("entity");
                const std::string& key = testKeys().at(entity);
                for (const auto& r : f.at("upserts")) a.upserts[entity + " " + r.at(key).dump()] = r;
                for (const auto& k : f.at("deletes")) a.deletes.insert(entity + " " + k.at(key).dump());
            } else if (f.at("type") != "header") {
                f.erase("token");
                a.end = f;
            }
        }
        return a;
    }
};

// What two downloads of changes answered, each acknowledged, after a reset download the device acknowledged and then a
// change; and what a count of the stand-in's grew by over the first of them.
struct ChangeDownloads {
    Answer answers[2];
    std::int64_t counted = 0;
};

void downloadChangesAfter(Downloads& d, const std::vector<std::string>& groups,
                          const std::function<void(backend::Backend&)>& change,
                          const std::vector<wire::PullQuery>& resetParameters,
                          const std::vector<wire::PullQuery>& firstParameters,
                          const std::function<std::int64_t(const backend::Backend&)>& count, ChangeDownloads& out) {
    auto& server = *d.server;
    auto first = d.start(true, groups, resetParameters);
    const std::string firstToken = first->token();
    ASSERT_EQ(Answer::of(*first).upserts.size(), static_cast<std::size_t>(kRows + 3));
    server.acknowledge(d.caller, {"MIRVO", firstToken});
    change(server);
    const std::int64_t before = count(server);
    for (int n = 0; n < 2; ++n) {
        auto stream = d.start(false, groups, n == 0 ? firstParameters : std::vector<wire::PullQuery>{});
        const std::string token = stream->token();
        out.answers[n] = Answer::of(*stream);
        ASSERT_EQ(out.answers[n].end.value("type", ""), "end") << out.answers[n].end;
        server.acknowledge(d.caller, {"MIRVO", token});
        if (n == 0) out.counted = count(server) - before;
    }
}

void expectSameAnswers(const ChangeDownloads& got, const ChangeDownloads& expected) {
    for (int n = 0; n < 2; ++n) {
        EXPECT_EQ(got.answers[n].upserts, expected.answers[n].upserts) << "download " << n;
        EXPECT_EQ(got.answers[n].deletes, expected.answers[n].deletes) << "download " << n;
        EXPECT_EQ(got.answers[n].end, expected.answers[n].end) << "download " << n;
    }
}

// A download of changes answers a table in which nothing of the device's data changed since the download of it the
// device last acknowledged without reading it, and answers exactly as reading every table does: the same rows,
// deletes and counts, and the same in the download after.
TEST(StreamedDownload, AnUnchangedTableIsAnsweredAtOnceAsReadingItWould) {
    using backend::Backend;
    struct Case {
        const char* name;
        std::function<void(Backend&)> change;
        std::vector<wire::PullQuery> parameters;
        std::int64_t tablesRead;  // of the three, when the unchanged ones are answered at once
    };
    const std::vector<Case> cases{
        {"nothing changed", [](Backend&) {}, {}, 0},
        {"a row changed", [](Backend& b) { b.upsertRows("MIRVO", "PDV_HEAD", {head(pdv(1), "REP01", "dos")}); }, {}, 2},
        {"a row deleted",
         [](Backend& b) {
             b.deleteRows("MIRVO", "PDV_HEAD", {{{"PDV_KEY", pdv(2)}}});
         },
         {},
         2},
        {"a child row changed",
         [](Backend& b) {
             b.upsertRows("MIRVO", "PDV_ADDRESS", {{{"ADDR_ID", 1}, {"PDV_KEY", pdv(1)}, {"STREET", "Otra"}}});
         },
         {},
         2},
        {"a shared row changed",
         [](Backend& b) {
             b.upsertRows("MIRVO", "FRENTE_VENTAS_CUST", {{{"CODE", "FA"}, {"TEXT", "Otro"}}});
         },
         {},
         1},
        {"a membership change",
         [](Backend& b) {
             b.addMembership("REP01", "MIRVO", "PDV_HEAD", {{"PDV_KEY", "Q01"}});
         },
         {},
         2},
        {"a membership the user never had removed",
         [](Backend& b) {
             b.removeMembership("REP01", "MIRVO", "PDV_HEAD", {{"PDV_KEY", "Q01"}});
         },
         {},
         0},
        {"a row handed to another user",
         [](Backend& b) { b.upsertRows("MIRVO", "PDV_HEAD", {head(pdv(3), "REP02", "uno")}); },
         {},
         2},
        {"another user's row changed",
         [](Backend& b) { b.upsertRows("MIRVO", "PDV_HEAD", {head("Q01", "REP02", "dos")}); },
         {},
         0},
        {"another filter value", [](Backend&) {}, {{"PDV_HEAD", {{"SyncpFrente", "RC"}}}}, 2},
        {"the layout registered again as it was", [](Backend& b) { b.registerLayout(layoutOf(b, "PDV_HEAD")); }, {}, 0},
        {"the layout registered again with a change",
         [](Backend& b) {
             backend::TableLayout changed = layoutOf(b, "PDV_HEAD");
             changed.changeable = !changed.changeable;
             b.registerLayout(changed);
         },
         {},
         1},
    };
    const std::vector<std::string> groups{"SyncGrpPdvData", "SyncGrpCustData"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChangeDownloads downloads[2];  // [answered at once]
        for (const bool atOnce : {false, true}) {
            Downloads d(atOnce);
            auto& server = *d.server;
            server.upsertRows("MIRVO", "PDV_ADDRESS",
                              {{{"ADDR_ID", 1}, {"PDV_KEY", pdv(1)}, {"STREET", "Mayor"}},
                               {{"ADDR_ID", 2}, {"PDV_KEY", "Q01"}, {"STREET", "Menor"}}});
            server.upsertRows("MIRVO", "FRENTE_VENTAS_CUST", {{{"CODE", "FA"}, {"TEXT", "A"}}, {{"CODE", "RC"}, {"TEXT", "R"}}});
            downloadChangesAfter(
                d, groups, c.change, {}, c.parameters, [](const Backend& b) { return b.tablesRead(); }, downloads[atOnce]);
        }
        expectSameAnswers(downloads[1], downloads[0]);
        EXPECT_EQ(downloads[0].counted, 3);
        EXPECT_EQ(downloads[1].counted, c.tablesRead);
        EXPECT_TRUE(downloads[0].answers[1].upserts.empty() && downloads[0].answers[1].deletes.empty());
    }
}

// A download of changes reads only the rows newer than the device's last download of a table, unless rows may have
// come into or left its data without a new version of their own (deleted, handed to another, a filter column or a
// parent changed, a parent coming after its children, a membership): then every row of its data is compared with
// what the device holds. Either way it answers exactly as comparing every row does, and the download after has
// nothing more.
TEST(StreamedDownload, ADownloadOfChangesReadsOnlyNewerRowsWhereNothingMovedAndAnswersAsComparingEveryRow) {
    using backend::Backend;
    struct Case {
        const char* name;
        std::function<void(Backend&)> change;
        std::int64_t readWhole;  // of the two tables of the group, read whole when reading only changes
        std::vector<std::string> deletes;
    };
    const auto address = [](int id, const std::string& parent, const std::string& street) {
        return json{{"ADDR_ID", id}, {"PDV_KEY", parent}, {"STREET", street}};
    };
    const std::vector<Case> cases{
        {"a row changed", [](Backend& b) { b.upsertRows("MIRVO", "PDV_HEAD", {head(pdv(1), "REP01", "dos")}); }, 0, {}},
        {"a row added", [](Backend& b) { b.upsertRows("MIRVO", "PDV_HEAD", {head("P99", "REP01", "nuevo")}); }, 1, {}},
        {"a child row changed", [&](Backend& b) { b.upsertRows("MIRVO", "PDV_ADDRESS", {address(1, pdv(1), "Otra")}); }, 0, {}},
        {"a row deleted",
         [](Backend& b) {
             b.deleteRows("MIRVO", "PDV_HEAD", {{{"PDV_KEY", pdv(2)}}});
         },
         2,
         {"PDV_HEAD \"P02\""}},
        {"a row handed to another user",
         [](Backend& b) { b.upsertRows("MIRVO", "PDV_HEAD", {head(pdv(3), "REP02", "uno")}); },
         2,
         {"PDV_HEAD \"P03\""}},
        {"a row out of the device's filter value",
         [](Backend& b) {
             json moved = head(pdv(4), "REP01", "uno");
             moved["FRENTE"] = "RC";
             b.upsertRows("MIRVO", "PDV_HEAD", {moved});
         },
         2,
         {"PDV_HEAD \"P04\""}},
        {"a parent handed to another user takes its children",
         [](Backend& b) { b.upsertRows("MIRVO", "PDV_HEAD", {head(pdv(1), "REP02", "uno")}); },
         2,
         {"PDV_ADDRESS 1", "PDV_HEAD \"P01\""}},
        {"a child moved to another user's parent",
         [&](Backend& b) { b.upsertRows("MIRVO", "PDV_ADDRESS", {address(1, "Q01", "Mayor")}); },
         1,
         {"PDV_ADDRESS 1"}},
        {"a parent coming after its child brings it",
         [](Backend& b) { b.upsertRows("MIRVO", "PDV_HEAD", {head("P30", "REP01", "tarde")}); },
         1,
         {}},
        {"a membership given",
         [](Backend& b) {
             b.addMembership("REP01", "MIRVO", "PDV_HEAD", {{"PDV_KEY", "Q01"}});
         },
         2,
         {}},
        {"a membership taken away",
         [](Backend& b) {
             b.removeMembership("REP01", "MIRVO", "PDV_HEAD", {{"PDV_KEY", "Q05"}});
         },
         2,
         {"PDV_ADDRESS 5", "PDV_HEAD \"Q05\""}},
        {"another user's row deleted",
         [](Backend& b) {
             b.deleteRows("MIRVO", "PDV_HEAD", {{{"PDV_KEY", "Q01"}}});
         },
         0,
         {}},
    };
    const std::vector<wire::PullQuery> frente{{"PDV_HEAD", {{"SyncpFrente", "FA"}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChangeDownloads downloads[2];  // [reading only changes]
        for (const bool onlyChanges : {false, true}) {
            Downloads d(true, onlyChanges);
            auto& server = *d.server;
            server.upsertRows("MIRVO", "PDV_HEAD", {head("Q05", "REP02", "prestado")});
            server.addMembership("REP01", "MIRVO", "PDV_HEAD", {{"PDV_KEY", "Q05"}});
            server.upsertRows("MIRVO", "PDV_ADDRESS",
                              {address(1, pdv(1), "Mayor"), address(2, "Q01", "Menor"), address(3, "P30", "Luego"),
                               address(5, "Q05", "Prestada")});
            downloadChangesAfter(
                d, {"SyncGrpPdvData"}, c.change, frente, {}, [](const Backend& b) { return b.tablesReadWhole(); },
                downloads[onlyChanges]);
        }
        expectSameAnswers(downloads[1], downloads[0]);
        const Answer(&answers)[2] = downloads[1].answers;
        EXPECT_EQ(answers[0].deletes, std::set<std::string>(c.deletes.begin(), c.deletes.end()));
        EXPECT_EQ(downloads[1].counted, c.readWhole);
        EXPECT_TRUE(answers[1].upserts.empty() && answers[1].deletes.empty());
    }
}

// What moved is kept over a restart; a store from before it was recorded has the tables of a device whose last
// download came before read whole once, and then only their changes.
TEST(StreamedDownload, WhatMovedIsKeptOverARestartAndAStoreFromBeforeItIsReadWholeOnce) {
    for (const bool earlierStore : {false, true}) {
        SCOPED_TRACE(earlierStore ? "a store from before" : "a restart");
        Downloads d;
        d.downloadAndAcknowledge(true);
        d.server->deleteRows("MIRVO", "PDV_HEAD", {{{"PDV_KEY", pdv(2)}}});
        if (earlierStore)
            d.restartAsEarlierStore("DROP TABLE shifts; DELETE FROM counters WHERE name = 'shifts_from';");
        else
            d.restart();
        const std::int64_t before = d.server->tablesReadWhole();
        const Received gone = d.downloadAndAcknowledge(false);
        EXPECT_EQ(gone.deletes, std::set<std::string>{pdv(2)});
        EXPECT_EQ(d.server->tablesReadWhole() - before, 2);
        d.server->upsertRows("MIRVO", "PDV_HEAD", {head(pdv(1), "REP01", "dos")});
        const Received changed = d.downloadAndAcknowledge(false);
        EXPECT_EQ(changed.upserts, (std::map<std::string, std::string>{{pdv(1), "dos"}}));
        EXPECT_TRUE(changed.deletes.empty());
        EXPECT_EQ(d.server->tablesReadWhole() - before, 2);
        d.expectNothingMore();
    }
}

// The device's scanner takes a rows frame only in the exact text the JSON library writes; these are those bytes for
// each kind of value: whole numbers of either sign, texts with escapes and with UTF-8, empty texts and nulls.
TEST(StreamedDownload, ARowsFrameIsWrittenByteForByte) {
    Downloads d;
    d.server->upsertRows("MIRVO", "PDV_ADDRESS",
                         {{{"ADDR_ID", -3}, {"PDV_KEY", "P00"}, {"STREET", nullptr}},
                          {{"ADDR_ID", 7}, {"PDV_KEY", "P00"}, {"STREET", "a\"b\\c/\n\t\x01\x1f\x7f \xC3\xB1"}},
                          {{"ADDR_ID", 9007199254740993}, {"PDV_KEY", "P01"}, {"STREET", ""}}});
    auto stream = d.start(true);
    std::string line, frame;
    while (stream->next(line))
        if (line.find("\"entity\":\"PDV_ADDRESS\"") != std::string::npos) frame = line;
    EXPECT_EQ(frame,
              "{\"deletes\":[],\"entity\":\"PDV_ADDRESS\",\"group\":\"SyncGrpPdvData\",\"key\":[\"ADDR_ID\"],"
              "\"table\":\"mirvo_1_0_pdv_address\",\"type\":\"rows\",\"upserts\":["
              "{\"ADDR_ID\":-3,\"PDV_KEY\":\"P00\",\"STREET\":null},"
              "{\"ADDR_ID\":7,\"PDV_KEY\":\"P00\",\"STREET\":\"a\\\"b\\\\c/\\n\\t\\u0001\\u001f\x7f \xC3\xB1\"},"
              "{\"ADDR_ID\":9007199254740993,\"PDV_KEY\":\"P01\",\"STREET\":\"\"}]}\n");
}

}  // namespace FILE_LOCAL
}  // namespace
