/*
 * Checks the JSON forms of the synchronization and account messages: what the strict parser
 * refuses, what survives being written and read again, and how a malformed message is reported.
 * Apart from the strict parsing test, requests and records are read from trees made by the
 * library's ordinary json::parse, so their type checks have to hold without the strict parser in
 * front. Requests are read in two ways through kRequestReaders, and both must give the same
 * message or the same fault.
 */
#include "mobile/sync/wire/AccountMessages.h"
#include "mobile/sync/wire/StrictJson.h"
#include "mobile/sync/wire/SyncMessages.h"
#include "mobile/sync/wire/WireError.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace mobile::wire;
using nlohmann::json;

namespace {
namespace FILE_LOCAL {

// A message that means one thing to one reader and another to the next is refused, not half read.
TEST(WireMessages, StrictReadingRefusesTwiceNamedMembersAndIntegersOutOfRange) {
    struct Case {
        const char* text;
        bool accepted;
    };
    // The integers stop at the signed 64-bit range: 9223372036854775807 is taken and one more is
    // refused. Among control characters, line feed, tab and carriage return may stand in a text,
    // while the escapes for 0, 1b and 7f are refused, the zero in a member's name too. The strings
    // are raw literals, so \n here is a JSON escape and not a line break in the message.
    const Case cases[] = {
        {R"({"requestId": 9223372036854775807})", true},
        {R"({"requestId": -9223372036854775808})", true},
        {R"({"requestId": 9223372036854775808})", false},
        {R"({"requestId": 18446744073709551615})", false},
        {R"({"a": 1, "a": 2})", false},
        {R"({"replay": [{"requestId": 1, "operation": "x", "operation": "y"}]})", false},
        {R"({"o": {"k": 1}, "p": {"k": 1}})", true},  // the same name in two objects
        {R"({"a": [{}, {"b": {"c": [1, 2, {"d": null}]}}]})", true},
        {R"({"a": 1,})", false},
        {R"({"text": "línea uno\nlínea dos\tcon tabulador\r"})", true},
        {R"({"text": "a\u0000b"})", false},
        {R"({"text": "a\u001bb"})", false},
        {R"({"text": "a\u007fb"})", false},
        {R"({"a\u0000": 1})", false},
        {R"([[], {}, [[1.5, -2, true], [false, null]], {"x": {"y": []}}, "s"])", true},
        {R"("only a text")", true},
        {R"(-0.25e3)", true},
        {R"({"a": 1} {"b": 2})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Being strict may refuse a text but must not change it: an accepted one has to equal what
        // the ordinary parser reads.
        if (c.accepted)
            EXPECT_EQ(parseStrict(c.text), json::parse(c.text)) << "the value the text means";
        else
            EXPECT_THROW(parseStrict(c.text), WireError);
    }
    // Levels of lists and objects: as many as a message may have, and one more.
    auto nested = [](int levels, bool objects) {
        std::string t = objects ? "{}" : "[]";  // the innermost, empty, is a level too
        // Wraps the innermost value levels - 1 times: nested(3, false) goes from [] to [[]] to
        // [[[]]], and nested(2, true) gives {"a":{}}.
        for (int i = 1; i < levels; ++i) t = objects ? "{\"a\":" + t + "}" : "[" + t + "]";
        return t;
    };
    for (bool objects : {false, true}) {
        EXPECT_NO_THROW(parseStrict(nested(kMaxMessageDepth, objects))) << objects;
        EXPECT_THROW(parseStrict(nested(kMaxMessageDepth + 1, objects)), WireError) << objects;
        EXPECT_THROW(parseStrict(nested(40, objects)), WireError) << objects;
    }

    // A member read as a signed integer never wraps, whoever parsed the text.
    const json wrapped = json::parse(R"({"requestId": 9223372036854775808})");
    EXPECT_THROW(ReplayRecord::fromJson(wrapped), WireError);
}

// A request is read from a tree its reader keeps, or from one it gives up (the server's): the two read the same.
struct RequestReader {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    SyncRequest (*read)(const std::string& text);
};
const RequestReader kRequestReaders[] = {
    {"from a kept tree",
     [](const std::string& text) {
         // Being const, this tree cannot be moved from, while the other reader passes a temporary
         // that can.
         const json kept = json::parse(text);
         return SyncRequest::fromJson(kept);
     }},
    {"from a tree given up", [](const std::string& text) { return SyncRequest::fromJson(json::parse(text)); }},
};

// Goes through text, not only through a tree, so that numbers and empty members are tested in the
// form that travels.
TEST(WireMessages, SyncRequestSurvivesItsJsonForm) {
    SyncRequest r;
    r.package = "MIRVO";
    r.groups = {"SyncGrpPdvData", "system"};
    r.ack = "abc";
    r.reset = true;
    r.personalization = {{"PK_USERID", "REP01"}};
    r.syncParameters.push_back({"PDV_HEAD", {{"SyncpUserid", "REP01"}}});
    r.keyRequests.push_back({1});
    r.sisSubscriptions.push_back({"SyncGrpPdvData", true, 5, "Mirvoda", ""});
    ReplayRecord rec;
    rec.requestId = 9007199254740993LL;  // beyond a double's exact range
    rec.component = "MIRVO.PDV_HEAD_rs";
    rec.entityKey = "42";
    rec.operation = "PDV_HEAD_CHANGE_FRENTE";
    rec.parameters = {{"entity", {{"PDV_KEY", "P1"}, {"AMOUNT", "10.50"}}}};
    r.replay.push_back(rec);

    // A copy with a smaller id, attributes of its own and no parameters. It shows that the list
    // keeps its order, 9007199254740993 before 2, and that one record's members do not leak into
    // the next.
    ReplayRecord second = rec;
    second.requestId = 2;
    second.attributes = {{"NAME", "b"}};
    // An empty object, where a default json value would be null.
    second.parameters = json::object();
    r.replay.push_back(second);

    for (const auto& reader : kRequestReaders) {
        SCOPED_TRACE(reader.name);
        SyncRequest back = reader.read(r.toJson().dump());
        EXPECT_EQ(back.toJson(), r.toJson());
        // A reader that went through a double would give 9007199254740992 here.
        EXPECT_EQ(back.replay.at(0).requestId, 9007199254740993LL);
        // The component is split at the dot and loses its _rs ending: MIRVO.PDV_HEAD_rs gives
        // MIRVO and PDV_HEAD.
        auto parts = back.replay.at(0).componentParts();
        ASSERT_TRUE(parts);
        EXPECT_EQ(parts->first, "MIRVO");
        EXPECT_EQ(parts->second, "PDV_HEAD");
    }
}

TEST(WireMessages, CompletedRecordsCarryOutcomeAndLogs) {
    ReplayRecord rec;
    rec.requestId = 7;
    rec.component = "CMKT.ACTION_rs";
    rec.operation = "update";
    rec.completed = true;
    rec.exception = ReplayException{403, "no"};
    LogRecord log;
    log.messageId = 1;
    log.message = "no";
    log.operation = "update";
    rec.logRecords.push_back(log);
    ReplayRecord back = ReplayRecord::fromJson(json::parse(rec.toJson().dump()));
    // Stops the test when the exception got lost, as the next line dereferences it.
    ASSERT_TRUE(back.exception);
    EXPECT_EQ(back.exception->code, 403);
    ASSERT_EQ(back.logRecords.size(), 1u);
    EXPECT_EQ(back.logRecords[0].message, "no");

    ReplayRecord batch;
    batch.component = "MIRVODB";
    // A component that is one bare name has no parts to give, and the result is empty rather than
    // an error.
    EXPECT_FALSE(batch.componentParts());
}

TEST(WireMessages, MalformedMessagesNameTheFault) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    // Every text is valid JSON, so the fault can only be found when the request is read from its
    // tree. The last case nests an object inside the entity's data, which may not hold one.
    const Case cases[] = {
        {R"({"groups":["a"]})", "package"},
        {R"({"package":"MIRVO","groups":"a,b"})", "groups"},
        {R"({"package":"MIRVO","groups":[1]})", "groups"},
        {R"({"package":"MIRVO","groups":["a"],"replay":[{"component":"x","operation":"create"}]})", "requestId"},
        {R"({"package":"MIRVO","groups":["a"],"replay":[{"requestId":1.5,"component":"x","operation":"c"}]})", "requestId"},
        {R"({"package":"MIRVO","groups":["a"],"personalization":{"PK_USERID":1}})", "personalization"},
        {R"({"package":"MIRVO","groups":["a"],"reset":"yes"})", "reset"},
        {R"({"package":"MIRVO","groups":["a"],"replay":{"requestId":1}})", "replay"},
        {R"({"package":"MIRVO","groups":["a"],"replay":[{"requestId":1,"component":"x","operation":"c","attributes":[]}]})",
         "attributes"},
        {R"({"package":"MIRVO","groups":["a"],"replay":[{"requestId":1,"component":"x","operation":"c","parameters":{"entity":{"A":{}}}}]})",
         "object's data"},
    };
    for (const auto& reader : kRequestReaders) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(reader.name) + ": " + c.text);
            try {
                // An exception of the JSON library is not a WireError and would not be caught
                // below, so the fault must be reported in the protocol's own type.
                reader.read(c.text);
                ADD_FAILURE() << "accepted";
            } catch (const WireError& e) {
                // Looks for the member's name only, which leaves the rest of the message free to
                // change.
                EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
            }
        }
    }
}

TEST(WireMessages, SecretsDoNotPrint) {
    LoginRequest login;
    login.user = "REP01";
    login.password.value = "s3cret-pw";
    std::ostringstream out;
    out << login.password;
    // Searches for the first part of the password, so printing it shortened fails too.
    EXPECT_EQ(out.str().find("s3cret"), std::string::npos);
    // The body does carry it: it goes to the server, never to a log.
    EXPECT_EQ(LoginRequest::fromJson(login.toJson()).password.value, "s3cret-pw");

    auto body = ErrorBody::parse(R"({"error":{"code":580,"message":"refused"}})");
    ASSERT_TRUE(body);
    EXPECT_EQ(body->code, 580);
    // An answer that is not JSON, such as an HTML page, gives an empty result and does not throw.
    EXPECT_FALSE(ErrorBody::parse("<html>"));
}

}  // namespace FILE_LOCAL
}  // namespace
