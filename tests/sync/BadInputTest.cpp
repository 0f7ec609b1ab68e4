// Replies that are cut, malformed or hostile, and servers that are down, slow or answer errors: the local
// databases stay exactly as they were, the callbacks and the connection status tell what happened, and the
// pending change goes through with the next good synchronization, replayed once.
#include "SyncFixture.h"
#include "TamperProxy.h"

#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "mobile/sync/SyncError.h"

#include <map>
#include <utility>

using namespace synctest;
namespace ConnectionStatus = mobile::sync::ConnectionStatus;
using nlohmann::json;

namespace {
namespace FILE_LOCAL {

// Every row of every table of the database, as text.
std::string snapshot(mobile::Database& db) {
    std::string out;
    std::vector<std::pair<std::string, bool>> tables;  // name, kept in its key's order (no row id)
    {
        auto s = db.reader().prepare(
            "SELECT m.name, t.wr FROM sqlite_master m JOIN pragma_table_list t ON t.schema = 'main' AND t.name = m.name "
            "WHERE m.type = 'table' ORDER BY m.name");
        while (s.step()) tables.emplace_back(s.text(0), s.int64(1) != 0);
    }
    for (const auto& [t, withoutRowid] : tables) {
        out += "#" + t + "\n";
        // Equal contents must give equal text, so the row order has to be fixed. A WITHOUT ROWID
        // table has no rowid to sort by, and asking for one would make the statement fail.
        auto s = db.reader().prepare("SELECT * FROM \"" + t + "\"" + (withoutRowid ? "" : " ORDER BY rowid"));
        while (s.step()) {
            // NULL is written as "~", so a column that turns from NULL to empty text still shows
            // as a change: "RP", NULL and 3 give "RP|~|3|".
            for (int c = 0; c < s.columnCount(); ++c) out += (s.isNull(c) ? std::string("~") : s.text(c)) + "|";
            out += "\n";
        }
    }
    return out;
}

// The frames of an answer rewritten by `fn`.
std::function<std::string(const std::string&)> edit(std::function<void(std::vector<json>&)> fn) {
    // The returned function keeps its own copy of fn, because the proxy runs it after edit has
    // returned.
    return [fn](const std::string& body) {
        auto fs = frames(body);
        fn(fs);
        return joinFrames(fs);
    };
}

// Frames without upserts are passed over, so callers may use the first or last row unchecked. The
// result refers into fs: inserting or removing frames can leave it dangling.
json& firstRows(std::vector<json>& fs, const std::string& entity) {
    for (auto& f : fs)
        if (f.at("type") == "rows" && f.at("entity") == entity && !f.at("upserts").empty()) return f;
    // Without such a frame the fault could not be planted, so this throws instead of passing the
    // answer on unspoiled.
    throw std::runtime_error("no rows of " + entity);
}

// The rows of the first frame of points of sale, its first row then copies of it (the end frame counts them): rows
// of one form, so that a fault in a later row meets what the rows before it left behind.
json& headRows(std::vector<json>& fs) {
    // Three copies make at least four rows, so rows.at(1) and rows.at(2) exist and have the first
    // row's form even when the frame held a single row.
    constexpr int kCopies = 3;
    json& rows = firstRows(fs, "PDV_HEAD")["upserts"];
    // A copy, not a reference: each insert moves the array's elements.
    const json first = rows.at(0);
    for (int i = 0; i < kCopies; ++i) rows.insert(rows.begin() + 1, first);
    // The end frame's total grows with the copies, for example from 40 to 43. Otherwise the
    // mismatch alone would get the answer refused as malformed, and the planted fault would prove
    // nothing.
    fs.back()["upserts"] = fs.back()["upserts"].get<int>() + kCopies;
    return rows;
}

// A rows frame of another class of the group after the answer's rows (those are written when it fails), its one
// row keyed by a number where the key is a text.
void appendBadClassRows(std::vector<json>& fs) {
    // A copy of a good frame, so the fields not replaced below keep valid values, and the original
    // frame stays in place ahead of it.
    json f = firstRows(fs, "PDV_HEAD");
    f["entity"] = "PDV";
    f["table"] = SUP_MIRVOPDV::metaData().table();
    f.erase("key");
    f["upserts"] = json::array({{{"PDV_KEY", 17}}});
    f["deletes"] = json::array();
    // The end frame must stay last, so the new frame goes in just before it.
    fs.insert(fs.end() - 1, f);
}

class BadInputTest : public ::testing::Test {
protected:
    BadInputTest() {
        sync::Application::Options options = deviceOptions();
        // Must stay below the 3000 ms delay of the slow server case, which relies on the client
        // giving up first.
        options.http.readTimeout = std::chrono::milliseconds(1500);
        device = std::make_unique<Device>(standIn, tmp / "a", kRep01, options);
        // Set before enrolling, so the device's traffic takes the proxy's route from the start.
        device->app->setConnectionProperties(proxy.properties());
        device->enrol();
        device->client()->synchronize();
        // Every replay of a point of sale's change is counted.
        standIn.backend->registerOperation("MIRVO", "PDV_HEAD", "update", [this](backend::ReplayContext& ctx) {
            std::lock_guard lock(replaysMutex);
            // Counted before the update is applied, so an attempt counts even if applying it
            // throws. A key seen for the first time starts from 0.
            ++replays[ctx.row().at("PDV_KEY").get<std::string>()];
            ctx.apply(backend::ReplayContext::Change::Update);
        });
        mobile::DatabaseScope scope(device->mirvo);
        for (const auto& h : SUP_MIRVOPDV_HEAD::findAll()) heads.push_back(h->PDV_KEY());
    }

    int replaysOf(const std::string& key) {
        std::lock_guard lock(replaysMutex);
        // A key that was never replayed is inserted here with 0, which is the answer wanted.
        return replays[key];
    }

    // A submitted change of the next point of sale; returns its key.
    std::string change() {
        mobile::DatabaseScope scope(device->mirvo);
        // Each call uses up one point of sale, so no case meets a row changed by another. The
        // first test has 23 cases and needs as many keys; at() throws when they run out.
        const std::string key = heads.at(next++);
        auto head = SUP_MIRVOPDV_HEAD::findByPrimaryKey(key);
        head->setFRENTE_COD(std::string("RP"));
        head->PDV_HEAD_CHANGE_FRENTE();
        head->submitPending();
        return key;
    }

    testsupport::TempDir tmp;
    StandIn standIn{tmp / "server"};
    TamperProxy proxy{standIn};
    std::unique_ptr<Device> device;
    std::vector<std::string> heads;
    std::size_t next = 0;
    std::mutex replaysMutex;
    std::map<std::string, int> replays;
};

// The cases share one device and run in sequence, so each starts from what the good
// synchronization of the case before it left.
TEST_F(BadInputTest, AFaultyReplyLeavesTheDatabaseAsItWasAndThePendingChangeGoesThroughLater) {
    using Kind = sync::SynchronizationError::Kind;
    struct Case {
        const char* what;
        std::function<void(TamperProxy&)> fault;
        Kind kind;
        int status;
    };
    // The connection drops a few bytes after the marker of the answer's frame.
    auto cutAt = [](const char* marker, std::size_t extra) {
        // marker and extra are captured by value, since the fault runs long after cutAt has
        // returned.
        return [marker, extra](TamperProxy& p) {
            p.rewriteSync([&p, marker, extra](const std::string& b) {
                // The offset counts from the marker's start. The header marker is 15 characters
                // long, so 5 cuts inside it; the rows marker has 13, so 40 cuts 27 characters past
                // it. The marker must occur in the answer exactly as written, without spaces.
                p.cutSyncAfter(b.find(marker) + extra);
                return b;
            });
        };
    };
    const std::vector<Case> cases = {
        {"cut inside the header", cutAt("\"type\":\"header\"", 5), Kind::Network, ConnectionStatus::kDisconnected},
        {"cut inside a row frame", cutAt("\"type\":\"rows\"", 40), Kind::Network, ConnectionStatus::kDisconnected},
        {"ended before its end frame", [](TamperProxy& p) { p.rewriteSync(edit([](std::vector<json>& fs) { fs.pop_back(); })); },
         Kind::Malformed, ConnectionStatus::kError},
        {"counts that do not match",
         [](TamperProxy& p) {
             p.rewriteSync(edit([](std::vector<json>& fs) { fs.back()["upserts"] = fs.back()["upserts"].get<int>() + 7; }));
         },
         Kind::Malformed, ConnectionStatus::kError},
        {"an error frame instead of the end",
         [](TamperProxy& p) {
             // The error takes the end frame's place, so the rows have already arrived when it is
             // read and must leave no trace.
             p.rewriteSync(edit([](std::vector<json>& fs) { fs.back() = {{"type", "error"}, {"code", 500}, {"message", "x"}}; }));
         },
         Kind::Server, ConnectionStatus::kError},
        {"not JSON", [](TamperProxy& p) { p.rewriteSync([](const std::string&) { return std::string("<html>\n"); }); },
         Kind::Malformed, ConnectionStatus::kError},
        {"a value of the wrong type",
         [](TamperProxy& p) {
             p.rewriteSync(edit([](std::vector<json>& fs) { firstRows(fs, "PDV_HEAD")["upserts"][0]["NAME"] = 17; }));
         },
         Kind::Malformed, ConnectionStatus::kError},
        {"a value of the wrong type with many frames behind it",
         [](TamperProxy& p) {
             p.rewriteSync(edit([](std::vector<json>& fs) {
                 json& bad = firstRows(fs, "PDV_HEAD");
                 bad["upserts"][0]["NAME"] = 17;
                 // Copied because inserting into fs may move its frames and leave bad dangling.
                 const json copy = bad;
                 // The first bad row is met while 32 more frames are still to come, none of which
                 // may reach the database.
                 for (int i = 0; i < 32; ++i) fs.insert(fs.end() - 1, copy);
             }));
         },
         Kind::Malformed, ConnectionStatus::kError},
        {"a row without its key",
         [](TamperProxy& p) {
             p.rewriteSync(edit([](std::vector<json>& fs) { firstRows(fs, "PDV_HEAD")["upserts"].back().erase("PDV_KEY"); }));
         },
         Kind::Malformed, ConnectionStatus::kError},
        {"a value of the wrong type in a row after good rows of the same form",
         [](TamperProxy& p) { p.rewriteSync(edit([](std::vector<json>& fs) { headRows(fs).back()["NAME"] = 17; })); },
         Kind::Malformed, ConnectionStatus::kError},
        {"a text longer than its column in a row after good rows of the same form",
         [](TamperProxy& p) {
             // The letters are plain ASCII, so the text is 41 long whether bytes or characters are
             // counted.
             p.rewriteSync(edit([](std::vector<json>& fs) { headRows(fs).back()["NAME"] = std::string(41, 'x'); }));
         },
         Kind::Malformed, ConnectionStatus::kError},
        {"an empty key in a row after good rows of the same form",
         [](TamperProxy& p) { p.rewriteSync(edit([](std::vector<json>& fs) { headRows(fs).back()["PDV_KEY"] = nullptr; })); },
         Kind::Malformed, ConnectionStatus::kError},
        {"a value of the wrong type in a row of the earlier rows' form after a row of another form",
         [](TamperProxy& p) {
             p.rewriteSync(edit([](std::vector<json>& fs) {
                 json& rows = headRows(fs);
                 // Row 0 sets the form, row 1 departs from it with an extra field, and row 2
                 // returns to it with a bad CITY. Anything kept for the first form must still
                 // check values when it is used again.
                 rows.at(1)["OTHER"] = "x";
                 rows.at(2)["CITY"] = 17;
             }));
         },
         Kind::Malformed, ConnectionStatus::kError},
        {"a class's rows of the wrong type after another class's rows",
         [](TamperProxy& p) { p.rewriteSync(edit(appendBadClassRows)); }, Kind::Malformed, ConnectionStatus::kError},
        {"rows under a group that was not asked for",
         [](TamperProxy& p) {
             p.rewriteSync(edit([](std::vector<json>& fs) { firstRows(fs, "PDV_HEAD")["group"] = "SyncGrpCustData"; }));
         },
         Kind::Malformed, ConnectionStatus::kError},
        {"rows for another table",
         [](TamperProxy& p) {
             // This is the device's own queue of pending operations; rows accepted for it would
             // mix with the changes waiting to go up.
             p.rewriteSync(edit([](std::vector<json>& fs) { firstRows(fs, "PDV_HEAD")["table"] = "mirvo_1_0_operationreplay"; }));
         },
         Kind::Malformed, ConnectionStatus::kError},
        {"rows keyed by a column the entity does not have",
         [](TamperProxy& p) {
             p.rewriteSync(edit([](std::vector<json>& fs) { firstRows(fs, "PDV_HEAD")["key"] = {"pending"}; }));
         },
         Kind::Malformed, ConnectionStatus::kError},
        {"an outcome without its object",
         [](TamperProxy& p) {
             // The header frame carries the replay outcomes, and the first belongs to the change
             // just submitted. Emptying its parameters leaves nothing to tell which object it
             // settles.
             p.rewriteSync(edit([](std::vector<json>& fs) { fs[0]["replay"][0]["parameters"] = json::object(); }));
         },
         Kind::Malformed, ConnectionStatus::kError},
        {"a key range nobody asked for",
         [](TamperProxy& p) {
             p.rewriteSync(edit([](std::vector<json>& fs) {
                 fs[0]["keyRanges"].push_back({{"remoteId", "X"}, {"batchId", 77}, {"firstId", 1}, {"lastId", 9}, {"nextId", 1}});
             }));
         },
         Kind::Malformed, ConnectionStatus::kError},
        {"another package's answer",
         [](TamperProxy& p) { p.rewriteSync(edit([](std::vector<json>& fs) { fs[0]["package"] = "CMKT"; })); }, Kind::Malformed,
         ConnectionStatus::kError},
        {"a server error", [](TamperProxy& p) { p.failSync(500); }, Kind::Server, ConnectionStatus::kError},
        {"a busy server", [](TamperProxy& p) { p.failSync(503); }, Kind::Busy, ConnectionStatus::kWaiting},
        {"a slow server", [](TamperProxy& p) { p.delay(std::chrono::milliseconds(3000)); }, Kind::Network,
         ConnectionStatus::kDisconnected},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string key = change();
        // Taken after the change, so the comparison also covers the pending change and its queue
        // entry.
        const std::string before = snapshot(*device->mirvo);
        proxy.reset();
        c.fault(proxy);
        // Cleared so that the last event and lastError checked below come from this
        // synchronization.
        device->handler->clear();
        try {
            device->client()->synchronize("SyncGrpPdvData");
            ADD_FAILURE() << "the faulty reply was accepted";
        } catch (const sync::SynchronizationError& e) {
            EXPECT_EQ(e.kind(), c.kind) << e.what();
        }
        // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both whole database dumps on
        // a failure.
        EXPECT_TRUE(snapshot(*device->mirvo) == before) << "the local data changed";
        EXPECT_EQ(device->handler->events().back(), "status5:SyncGrpPdvData");
        EXPECT_FALSE(device->handler->lastError.empty());
        EXPECT_EQ(device->app->connectionStatus(), c.status);

        // The fault has to be lifted first, or the retry would meet it again.
        proxy.reset();
        device->client()->synchronize("SyncGrpPdvData");
        mobile::DatabaseScope scope(device->mirvo);
        auto head = SUP_MIRVOPDV_HEAD::findByPrimaryKey(key);
        EXPECT_FALSE(head->isPending());
        EXPECT_EQ(head->FRENTE_COD(), std::optional<std::string>("RP"));
        // Where the proxy spoils a finished answer, the server has already replayed the change,
        // and the device, knowing no outcome, sends it again. A count of 1 shows that the repeat
        // was not applied a second time.
        EXPECT_EQ(replaysOf(key), 1);
        EXPECT_EQ(device->app->connectionStatus(), ConnectionStatus::kConnected);
    }
}

TEST_F(BadInputTest, AServerThatIsDownKeepsEverythingPending) {
    const std::string key = change();
    const std::string before = snapshot(*device->mirvo);
    // Starts from the proxy's properties so that only the port differs.
    auto down = proxy.properties();
    {
        // A port nobody listens on.
        httplib::Server probe;
        down.portNumber = probe.bind_to_any_port("127.0.0.1");
    }
    device->app->setConnectionProperties(down);
    EXPECT_THROW(device->client()->synchronize("SyncGrpPdvData"), sync::SynchronizationError);
    EXPECT_EQ(device->app->connectionStatus(), ConnectionStatus::kDisconnected);
    EXPECT_TRUE(snapshot(*device->mirvo) == before) << "the local data changed";
    // Nothing reached the back end, so the single replay counted at the end comes from the retry.
    EXPECT_EQ(replaysOf(key), 0);

    device->app->setConnectionProperties(proxy.properties());
    device->client()->synchronize("SyncGrpPdvData");
    EXPECT_EQ(replaysOf(key), 1);
}

TEST_F(BadInputTest, OutcomesTheDeviceDidNotAskForAreIgnored) {
    const std::string key = change();
    // change() has moved next on, so this is a point of sale without a pending change.
    const std::string other = heads.at(next);
    std::int64_t otherKey = 0;
    {
        mobile::DatabaseScope scope(device->mirvo);
        otherKey = SUP_MIRVOPDV_HEAD::findByPrimaryKey(other)->surrogateKey();
    }
    // A forged failure of a change the device never made, and a record of a request id it never sent.
    proxy.rewriteSync(edit([&](std::vector<json>& fs) {
        // Copied from the real outcome, so the forged one is well formed and differs only in its
        // request id, its object and its exception.
        json forged = fs[0]["replay"][0];
        forged["requestId"] = 987654321;
        forged["parameters"]["entity"]["surrogateKey"] = otherKey;
        forged["exception"] = {{"code", 500}, {"message", "falso"}};
        fs[0]["replay"].push_back(forged);
    }));
    device->handler->clear();
    device->client()->synchronize("SyncGrpPdvData");
    // With no replayFailure among the events, the one replay event is the real change's success.
    EXPECT_EQ(device->handler->count("replay"), 1u);
    EXPECT_EQ(device->handler->count("replayFailure"), 0u);
    mobile::DatabaseScope scope(device->mirvo);
    // The genuine outcome in the same answer still settles its change: an unknown outcome is
    // skipped, while an unrequested key range gets the whole answer refused.
    EXPECT_FALSE(SUP_MIRVOPDV_HEAD::findByPrimaryKey(key)->isPending());
}

}  // namespace FILE_LOCAL
}  // namespace
