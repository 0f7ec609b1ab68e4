// Each device sees only its own user's data, and cannot change or claim another user's rows.
#include "BackendFixture.h"

using namespace backendtest;

namespace {
namespace FILE_LOCAL {

// Two devices of different users sync the same two groups against one server, so a row that
// crosses over shows up as an extra key in one of the lists.
TEST(Filtering, EachUserDownloadsOnlyItsOwnRows) {
    Server server;
    server.loadTestData();
    FakeDevice a(server, "REP01", "pw-01", "code-01");
    FakeDevice b(server, "REP02", "pw-02", "code-02");
    a.sync({"SyncGrpPdvData", "SyncGrpCustData"});
    // The empty second argument means nothing is uploaded; the lambda edits the request. The user
    // is named here as rep02 while the device signed in as REP02, so this also checks that a
    // difference in case alone is not taken for another user.
    b.sync({"SyncGrpPdvData", "SyncGrpCustData"}, {}, [](wire::SyncRequest& r) {
        r.syncParameters = {{"PDV_HEAD", {{"SyncpUserid", "rep02"}}}};
    });
    // Keys are compared as text: a string key keeps its quotes, a numeric one such as 1 in
    // PDV_ADDRESS has none.
    EXPECT_EQ(a.keys("PDV_HEAD"), (std::vector<std::string>{"\"A1\"", "\"A2\""}));
    EXPECT_EQ(a.keys("PDV_ADDRESS"), (std::vector<std::string>{"1"}));  // only under its own points of sale
    EXPECT_EQ(b.keys("PDV_HEAD"), (std::vector<std::string>{"\"B1\""}));
    EXPECT_EQ(b.keys("PDV_ADDRESS"), (std::vector<std::string>{"2"}));
    // Value lists are everyone's.
    EXPECT_EQ(a.keys("FRENTE_VENTAS_CUST").size(), 2u);
    EXPECT_EQ(b.keys("FRENTE_VENTAS_CUST").size(), 2u);
    // Search results reach a user only on request.
    EXPECT_TRUE(a.keys("PDV_HEAD_EXT").empty());
}

// Here the whole sync fails with 403, unlike a refused upload record, which fails alone inside a
// sync that succeeds.
TEST(Filtering, AskingForAnotherUsersRowsIsRefused) {
    Server server;
    server.loadTestData();
    FakeDevice a(server, "REP01", "pw-01", "code-01");
    a.sync({"SyncGrpPdvData"});
    const auto theft = [](wire::SyncRequest& r) { r.syncParameters = {{"PDV_HEAD", {{"SyncpUserid", "REP02"}}}}; };
    EXPECT_EQ(serverCode([&] { a.sync({"SyncGrpPdvData"}, {}, theft); }), 403);
    // The refused sync must leave the rows of the first one on the device as they were.
    EXPECT_EQ(a.keys("PDV_HEAD"), (std::vector<std::string>{"\"A1\"", "\"A2\""}));
    // A fresh download of everything still holds only the user's rows.
    a.tables.clear();
    // The device's tables were emptied first, so the keys checked next can only come from this
    // reset download.
    a.sync({"SyncGrpPdvData"}, {}, [](wire::SyncRequest& r) { r.reset = true; });
    EXPECT_EQ(a.keys("PDV_HEAD"), (std::vector<std::string>{"\"A1\"", "\"A2\""}));
}

// All the forbidden changes go up in one sync; each must get its own refusal, and the server's
// rows are then read back to show that none took effect.
TEST(Filtering, UploadsThatNameAnotherUsersRowsAreRefused) {
    Server server;
    server.loadTestData();
    FakeDevice a(server, "REP01", "pw-01", "code-01");
    a.sync({"SyncGrpPdvData"});
    struct Case {
        const char* why;
        wire::ReplayRecord rec;
        int code;
    };
    // The request ids run from 1 in array order, and the loop below relies on that order to pair
    // each answer with its case.
    const Case cases[] = {
        {"update of another user's row", record(1, "PDV_HEAD", "update", {{"PDV_KEY", "B1"}, {"NAME", "Mine now"}}), 403},
        {"delete of another user's row", record(2, "PDV_HEAD", "delete", {{"PDV_KEY", "B1"}}), 403},
        {"create for another user", record(3, "PDV_HEAD", "create", {{"PDV_KEY", "N1"}, {"USERID", "REP02"}}), 403},
        {"giving an own row away", record(4, "PDV_HEAD", "update", {{"PDV_KEY", "A1"}, {"USERID", "REP02"}}), 403},
        {"child under another user's row",
         record(5, "PDV_ADDRESS", "create", {{"ADDR_ID", 9}, {"PDV_KEY", "B1"}, {"STREET", "x"}}), 403},
        {"changing another user's child row", record(6, "PDV_ADDRESS", "update", {{"ADDR_ID", 2}, {"STREET", "y"}}), 403},
        {"read-only value list", record(7, "FRENTE_VENTAS_CUST", "update", {{"CODE", "FA"}, {"TEXT", "x"}}), 403},
    };
    std::vector<wire::ReplayRecord> upload;
    for (const auto& c : cases) upload.push_back(c.rec);
    auto header = a.sync({"SyncGrpPdvData"}, upload);
    // Stops the test here when the counts differ, since the loop indexes both lists with the same
    // i.
    ASSERT_EQ(header.replay.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].why);
        const auto& r = header.replay[i];
        // A refused record still counts as completed; the refusal is carried by its exception.
        EXPECT_TRUE(r.completed);
        ASSERT_TRUE(r.exception);
        EXPECT_EQ(r.exception->code, cases[i].code);
        ASSERT_EQ(r.logRecords.size(), 1u);
        EXPECT_EQ(r.logRecords[0].message, r.exception->message);
        EXPECT_EQ(r.logRecords[0].operation, cases[i].rec.operation);
        // The log record holds the id as text: request 1 is expected as "1".
        EXPECT_EQ(r.logRecords[0].requestId, std::to_string(cases[i].rec.requestId));
    }
    // Read from the back end itself, not from the device, whose copy could not show what was
    // stored.
    auto b1 = server.backend->findRow("MIRVO", "PDV_HEAD", {{"PDV_KEY", "B1"}});
    ASSERT_TRUE(b1);
    EXPECT_EQ(b1->at("NAME"), "Pub Tres");
    EXPECT_EQ(b1->at("USERID"), "REP02");
    EXPECT_EQ(server.backend->findRow("MIRVO", "PDV_HEAD", {{"PDV_KEY", "A1"}})->at("USERID"), "REP01");
    EXPECT_FALSE(server.backend->findRow("MIRVO", "PDV_HEAD", {{"PDV_KEY", "N1"}}));
    EXPECT_FALSE(server.backend->findRow("MIRVO", "PDV_ADDRESS", {{"ADDR_ID", 9}}));
    EXPECT_EQ(server.backend->findRow("MIRVO", "PDV_ADDRESS", {{"ADDR_ID", 2}})->at("STREET"), "Gran Vía 2");
}

// The upload leaves USERID out, so the owner checked below can only have been filled in by the
// server.
TEST(Filtering, ARowCreatedWithoutOwnerBelongsToItsCreator) {
    Server server;
    server.loadTestData();
    FakeDevice a(server, "REP01", "pw-01", "code-01");
    auto header =
        a.sync({"SyncGrpPdvData"}, {record(1, "PDV_HEAD", "create", {{"PDV_KEY", "N1"}, {"NAME", "Nuevo"}, {"AMOUNT", "3.10"}})});
    ASSERT_EQ(header.replay.size(), 1u);
    EXPECT_FALSE(header.replay[0].exception);
    // The device gets the row as the back end holds it, and the row in its data.
    EXPECT_EQ(header.replay[0].parameters.at("entity").at("USERID"), "REP01");
    // The amount must come back as the text 3.10, with its trailing zero, not as the number 3.1.
    EXPECT_EQ(a.tables["PDV_HEAD"]["\"N1\""].at("AMOUNT"), "3.10");
}

}  // namespace FILE_LOCAL
}  // namespace
