// Replay of uploaded operations: exactly once per record, handlers for named operations, scripted refusals.
#include "BackendFixture.h"

using namespace backendtest;

namespace {
namespace FILE_LOCAL {

// Checks what becomes of the records a device uploads with a synchronization. Each test sends them
// through a FakeDevice, then reads the outcomes in the returned header and the rows the back end
// holds. Handlers and scripted failures must be set on the back end before the upload that is to
// meet them. A refused record carries an exception in its outcome, while the synchronization
// itself still succeeds. Every test gets a newly loaded server from the fixture, so rows, handlers
// and failures do not carry over.
class Replay : public ::testing::Test {
protected:
    Replay() { server.loadTestData(); }
    Server server;
};

TEST_F(Replay, TheSameUploadTwiceIsReplayedOnce) {
    int calls = 0;
    // Registered by operation name alone; another test below names the package and the entity too.
    // The counter tells how often the handler really ran.
    server.backend->registerOperation("PDV_HEAD_CHANGE_FRENTE", [&](backend::ReplayContext& ctx) {
        ++calls;
        json row = ctx.row();
        row["AMOUNT"] = "1.00";  // the back end's own change
        ctx.upsertRow("PDV_HEAD", row);
        ctx.log("front changed");
    });
    FakeDevice a(server, "REP01", "pw-01", "code-01");
    a.sync({"SyncGrpPdvData"});
    // Record 10 goes to the handler, record 11 is a plain create that needs none. The member _sk
    // is the device's own and must come back with the answer.
    const std::vector<wire::ReplayRecord> upload{
        record(10, "PDV_HEAD", "PDV_HEAD_CHANGE_FRENTE", {{"PDV_KEY", "A1"}, {"FRENTE", "RC"}, {"_sk", 77}}),
        record(11, "PDV_HEAD", "create", {{"PDV_KEY", "N1"}, {"NAME", "Nuevo"}})};
    // Kept from before the upload, so that the device can be put back to where it stood when the
    // answer did not reach it.
    const std::string before = a.lastToken;
    auto first = a.sync({"SyncGrpPdvData"}, upload);
    // The answer was lost: the device sends the same records again.
    a.lastToken = before;
    auto second = a.sync({"SyncGrpPdvData"}, upload);
    // Two uploads, one run: the second time the server must know the record by what it kept of the
    // first.
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(second.replay.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        // The whole outcome is compared, so the repeat gets the first answer again and not a new
        // one or an error for a row that already exists.
        EXPECT_EQ(second.replay[i].toJson(), first.replay[i].toJson());
        EXPECT_FALSE(second.replay[i].exception) << second.replay[i].exception->message;
    }
    // The outcome carries the object as the back end holds it, with the device's own members kept.
    const json& entity = first.replay[0].parameters.at("entity");
    // The object joins three sources: FRENTE from the device, AMOUNT from the handler, and _sk,
    // which only the device knows.
    EXPECT_EQ(entity.at("FRENTE"), "RC");
    EXPECT_EQ(entity.at("AMOUNT"), "1.00");
    EXPECT_EQ(entity.at("_sk"), 77);
    EXPECT_EQ(first.replay[0].replayLog, "front changed");
    EXPECT_EQ(a.tables["PDV_HEAD"]["\"A1\""].at("FRENTE"), "RC");
    // Three rows from the test data and N1, which was created once although it was sent twice.
    EXPECT_EQ(server.backend->rows("MIRVO", "PDV_HEAD").size(), 4u);
}

TEST_F(Replay, ARecordTwiceInOneUploadIsReplayedOnce) {
    int calls = 0;
    server.backend->registerOperation("PDV_HEAD_CHANGE_FRENTE", [&](backend::ReplayContext& ctx) {
        ++calls;
        ctx.upsertRow("PDV_HEAD", ctx.row());
    });
    FakeDevice a(server, "REP01", "pw-01", "code-01");
    a.sync({"SyncGrpPdvData"});
    const auto change = record(10, "PDV_HEAD", "PDV_HEAD_CHANGE_FRENTE", {{"PDV_KEY", "A1"}, {"FRENTE", "RC"}});
    auto answer = a.sync({"SyncGrpPdvData"}, {change, change});
    EXPECT_EQ(calls, 1);
    // Each copy gets an outcome of its own, so the device finds as many answers as it sent
    // records.
    ASSERT_EQ(answer.replay.size(), 2u);
    EXPECT_FALSE(answer.replay[0].exception);
    EXPECT_EQ(answer.replay[1].toJson(), answer.replay[0].toJson());
}

TEST_F(Replay, RecordsAreReplayedInRequestOrderEachOnItsOwn) {
    FakeDevice a(server, "REP01", "pw-01", "code-01");
    // Out of order on the wire; the update of N1 needs the create before it.
    auto header = a.sync({"SyncGrpPdvData"}, {record(21, "PDV_HEAD", "update", {{"PDV_KEY", "N1"}, {"NAME", "Segundo"}}),
                                              record(20, "PDV_HEAD", "create", {{"PDV_KEY", "N1"}, {"NAME", "Primero"}}),
                                              record(22, "PDV_HEAD", "update", {{"PDV_KEY", "N1"}, {"AMOUNT", 12.5}}),
                                              record(23, "PDV_HEAD", "update", {{"PDV_KEY", "A2"}, {"NAME", "Cambiado"}})});
    ASSERT_EQ(header.replay.size(), 4u);
    // Outcomes follow the request ids and not the order on the wire: index 0 is 20, though it was
    // sent second, and indexes 1 to 3 are 21, 22 and 23.
    EXPECT_EQ(header.replay[0].requestId, 20);
    EXPECT_FALSE(header.replay[0].exception);
    EXPECT_FALSE(header.replay[1].exception);
    // A decimal sent as a number is refused on its own; the records around it stand.
    ASSERT_TRUE(header.replay[2].exception);
    EXPECT_EQ(header.replay[2].exception->code, 400);
    // The message must name the column, so that the device can tell which value was refused.
    EXPECT_NE(header.replay[2].exception->message.find("AMOUNT"), std::string::npos);
    EXPECT_FALSE(header.replay[3].exception);
    auto n1 = server.backend->findRow("MIRVO", "PDV_HEAD", {{"PDV_KEY", "N1"}});
    ASSERT_TRUE(n1);
    // Created as "Primero" by 20, then renamed by 21. In the order of the wire the update would
    // have found no N1.
    EXPECT_EQ(n1->at("NAME"), "Segundo");
    // The create set no amount and the 12.5 of record 22 was refused, so the column is still null.
    EXPECT_TRUE(n1->at("AMOUNT").is_null());
}

TEST_F(Replay, ScriptedFailuresRefuseMatchingRecordsWithTheirMessage) {
    struct Case {
        const char* why;
        backend::ScriptedFailure failure;
        std::vector<bool> refused;  // for the three records below
    };
    const auto msg = "Error del sistema central: bloqueo";
    // A failure's first three texts are patterns for operation, key and entity, where * stands for
    // anything. Its last number is how many records it may refuse, -1 meaning no limit. In "once
    // only" the first and third records both match, but the count of 1 is used up by the first,
    // which gives true, false, false.
    const Case cases[] = {
        {"by operation", {"PDV_HEAD_CHANGE_*", "*", "*", msg, 500, -1}, {true, false, true}},
        {"by row key", {"*", "A2", "*", msg, 500, -1}, {false, true, false}},
        {"by entity key of the record", {"*", "120", "*", msg, 500, -1}, {false, true, false}},
        {"once only", {"PDV_HEAD_CHANGE_FRENTE", "*", "*", msg, 500, 1}, {true, false, false}},
        {"another entity", {"*", "*", "PDV_ADDRESS", msg, 500, -1}, {false, false, false}},
    };
    // Without a handler the operation would be refused by itself, as PDV_HEAD_EXPLODE is below,
    // and the records expected to pass would fail.
    server.backend->registerOperation("PDV_HEAD_CHANGE_FRENTE",
                                      [](backend::ReplayContext& ctx) { ctx.apply(backend::ReplayContext::Change::Update); });
    // Ids run 10, 12, 14, then 20, 22, 24 and so on, so no record can be taken for a repeat of one
    // from an earlier case.
    std::int64_t id = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Failures without a limit would otherwise stay in force and refuse records of the next
        // case.
        server.backend->clearScriptedFailures();
        server.backend->scriptFailure(c.failure);
        FakeDevice a(server, "REP01", "pw-01", "code-01");
        std::vector<wire::ReplayRecord> upload{
            record(id, "PDV_HEAD", "PDV_HEAD_CHANGE_FRENTE", {{"PDV_KEY", "A1"}, {"FRENTE", "RC"}}),
            record(id + 2, "PDV_HEAD", "update", {{"PDV_KEY", "A2"}, {"NAME", "x"}}),
            record(id + 4, "PDV_HEAD", "PDV_HEAD_CHANGE_FRENTE", {{"PDV_KEY", "A1"}, {"FRENTE", "FA"}})};
        // The record's own key differs from the row's key A2, and a key pattern may match either,
        // as the second and third cases show.
        upload[1].entityKey = "120";
        auto header = a.sync({"SyncGrpPdvData"}, upload);
        ASSERT_EQ(header.replay.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(header.replay[i].exception.has_value(), c.refused[i]);
            if (c.refused[i]) {
                EXPECT_EQ(header.replay[i].exception->message, msg);
                // A refusal is also logged once in the outcome, with the same message and the
                // entity's name as component.
                ASSERT_EQ(header.replay[i].logRecords.size(), 1u);
                EXPECT_EQ(header.replay[i].logRecords[0].message, msg);
                EXPECT_EQ(header.replay[i].logRecords[0].component, "PDV_HEAD");
            }
        }
        id += 10;
    }
}

TEST_F(Replay, ARefusingHandlerLeavesNothingBehind) {
    server.backend->registerOperation("MIRVO", "PDV_HEAD", "PDV_HEAD_CLOSE", [](backend::ReplayContext& ctx) {
        // Written before the handler refuses, so there is something to undo. If it stayed, the row
        // would be found in the store below.
        ctx.upsertRow("PDV_ADDRESS", {{"ADDR_ID", 99}, {"PDV_KEY", "A1"}, {"STREET", "half done"}});
        ctx.addLogRecord(3, 0, "a warning that goes nowhere");
        // A handler refuses by throwing this; the code and the text reach the device in the
        // exception.
        throw backend::ReplayFailure(409, "No se puede cerrar: tiene actividades abiertas");
    });
    FakeDevice a(server, "REP01", "pw-01", "code-01");
    auto header = a.sync({"SyncGrpPdvData"}, {record(5, "PDV_HEAD", "PDV_HEAD_CLOSE", {{"PDV_KEY", "A1"}})});
    ASSERT_TRUE(header.replay.at(0).exception);
    EXPECT_EQ(header.replay[0].exception->code, 409);
    // One log record, that of the refusal. The handler's warning would have made it two.
    ASSERT_EQ(header.replay[0].logRecords.size(), 1u);
    EXPECT_EQ(header.replay[0].logRecords[0].message, "No se puede cerrar: tiene actividades abiertas");
    EXPECT_FALSE(server.backend->findRow("MIRVO", "PDV_ADDRESS", {{"ADDR_ID", 99}}));
    // The device still holds only address 1. That key is a number, so its JSON text has no quotes.
    EXPECT_EQ(a.keys("PDV_ADDRESS"), std::vector<std::string>{"1"});
}

TEST_F(Replay, RecordsTheBackEndCannotTakeAreRefusedClearly) {
    FakeDevice a(server, "REP01", "pw-01", "code-01");
    // The last argument is the package, which is not the one the device synchronizes.
    auto otherPackage = record(4, "PDV_HEAD", "update", {{"PDV_KEY", "A1"}}, "CMKT");
    auto noEntity = record(5, "PDV_HEAD", "update", {});
    // Takes away the entity member that record() put in, so the parameters are an empty object.
    noEntity.parameters = json::object();
    // Built by hand because it belongs to no entity and carries no parameters; the server must
    // accept it all the same.
    wire::ReplayRecord batch;
    batch.requestId = 6;
    batch.component = "MIRVODB";
    batch.operation = "batchNotify";
    auto deviceLog = record(7, "LogRecordImpl", "create", {{"messageId", 7}, {"level", 5}, {"message", "device says hi"}});
    auto header = a.sync({"SyncGrpPdvData"},
                         {record(1, "PDV_HEAD", "PDV_HEAD_EXPLODE", {{"PDV_KEY", "A1"}}), record(2, "NOPE", "create", {{"X", 1}}),
                          record(3, "PDV_HEAD", "update", {{"NAME", "no key"}}), otherPackage, noEntity, batch, deviceLog});
    ASSERT_EQ(header.replay.size(), 7u);
    // In the order of the ids: an operation without a handler, an unknown entity, a row without
    // its key, another package, no entity, and then the batch and the log record, which are
    // accepted. A 0 means no exception.
    const int codes[] = {403, 404, 400, 400, 400, 0, 0};
    for (std::size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        // Refused records count as completed too.
        EXPECT_TRUE(header.replay[i].completed);
        EXPECT_EQ(header.replay[i].exception ? header.replay[i].exception->code : 0, codes[i]);
    }
    // The log record goes to the logs kept for this device and not to a table of rows.
    auto logs = server.backend->deviceLogs(a.deviceId);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].message, "device says hi");
    // The initial synchronization alone replays nothing; the records wait for the next one.
    auto initial = a.sync({"initialSync"}, {record(8, "PDV_HEAD", "update", {{"PDV_KEY", "A1"}, {"NAME", "later"}})});
    EXPECT_TRUE(initial.replay.empty());
    EXPECT_EQ(server.backend->findRow("MIRVO", "PDV_HEAD", {{"PDV_KEY", "A1"}})->at("NAME"), "Bar Uno");
}

// Each answer carries back every member the device sent, beside the object: replayed, the row as stored; refused or
// taken without a row, the data as sent. The same record sent again after a lost answer gets that answer again.
TEST_F(Replay, EachAnswerKeepsWhatTheDeviceSentBesideTheObject) {
    struct Case {
        const char* name;
        wire::ReplayRecord sent;
        bool storedRow;  // the answer's object is the row as the back end holds it
    };
    wire::ReplayRecord batch;
    batch.requestId = 34;
    batch.component = "MIRVODB";
    batch.operation = "batchNotify";
    batch.parameters = {{"entity", {{"mode", "async"}}}};
    // The ids rise from 31 to 34 in the order of the table. As outcomes come by request id, one
    // index finds the same record in the cases, the upload and the answers.
    const Case cases[] = {
        {"replayed", record(31, "PDV_HEAD", "create", {{"PDV_KEY", "N7"}, {"NAME", "Nuevo"}, {"_sk", 5}}), true},
        {"refused", record(32, "PDV_HEAD", "PDV_HEAD_EXPLODE", {{"PDV_KEY", "A1"}, {"NAME", "nunca"}}), false},
        {"device log", record(33, "LogRecordImpl", "create", {{"messageId", 3}, {"level", 5}, {"message", "hola"}}), false},
        {"batch", batch, false},
    };
    FakeDevice a(server, "REP01", "pw-01", "code-01");
    a.sync({"SyncGrpPdvData"});
    const std::string before = a.lastToken;
    std::vector<wire::ReplayRecord> upload;
    for (const auto& c : cases) {
        wire::ReplayRecord r = c.sent;
        r.remoteId = "R-" + std::to_string(r.requestId);
        r.attributes = {{"origin", "tablet"}, {"try", 2}};
        // Placed beside the entity, not in it. The batch also has a mode inside its entity,
        // "async", and the two must come back unmixed.
        r.parameters["mode"] = "online";
        upload.push_back(std::move(r));
    }
    auto first = a.sync({"SyncGrpPdvData"}, upload);
    a.lastToken = before;
    auto again = a.sync({"SyncGrpPdvData"}, upload);
    // Checked before the loop, which reads both answers by the upload's index.
    ASSERT_EQ(first.replay.size(), upload.size());
    ASSERT_EQ(again.replay.size(), upload.size());
    for (std::size_t i = 0; i < upload.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const auto& sent = upload[i];
        const auto& answer = first.replay[i];
        EXPECT_EQ(answer.requestId, sent.requestId);
        EXPECT_EQ(answer.remoteId, sent.remoteId);
        EXPECT_EQ(answer.component, sent.component);
        EXPECT_EQ(answer.entityKey, sent.entityKey);
        EXPECT_EQ(answer.operation, sent.operation);
        EXPECT_EQ(answer.attributes, sent.attributes);
        EXPECT_EQ(answer.parameters.value("mode", ""), "online");
        ASSERT_TRUE(answer.parameters.contains("entity"));
        const json& entity = answer.parameters.at("entity");
        if (cases[i].storedRow) {
            auto stored = server.backend->findRow("MIRVO", "PDV_HEAD", {{"PDV_KEY", "N7"}});
            ASSERT_TRUE(stored);
            // Goes through the stored columns and does not compare whole objects, because the
            // answer holds more than the row: _sk is not in the store. A column missing from the
            // answer reads as null.
            for (const auto& [k, v] : stored->items()) EXPECT_EQ(entity.value(k, json()), v) << k;
            EXPECT_EQ(entity.at("_sk"), 5);
        } else {
            // The refused record gets its own "nunca" back as the name, not the name the back end
            // holds for A1.
            EXPECT_EQ(entity, sent.parameters.at("entity"));
        }
        EXPECT_EQ(again.replay[i].toJson(), answer.toJson());
    }
}

}  // namespace FILE_LOCAL
}  // namespace
