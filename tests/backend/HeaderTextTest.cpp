#include "backend/HeaderText.h"

#include "mobile/sync/wire/SyncStream.h"

#include <gtest/gtest.h>

namespace {
namespace FILE_LOCAL {

using namespace mobile::wire;

// Texts with every kind of escape and with UTF-8: the device reads the header as the JSON library writes it.
const std::string kOdd = "a\"b\\c/\n\t\x01\x1f\x7f \xC3\xB1";

ReplayRecord record(std::int64_t id, bool completed) {
    ReplayRecord r;
    r.requestId = id;
    r.remoteId = "r" + kOdd;
    r.component = "MIRVO.PDV_HEAD_rs";
    r.entityKey = kOdd;
    r.operation = "update";
    r.attributes = {{"NAME", kOdd}, {"N", -3}, {"BIG", 9007199254740993}, {"NONE", nullptr}, {"ON", true}};
    r.parameters = {{"entity", {{"KEY", "P1"}, {"LINES", nlohmann::json::array({{{"Q", "1.50"}}})}}}};
    r.completed = completed;
    return r;
}

SyncHeader fullHeader() {
    SyncHeader h;
    h.package = "MIRVO";
    h.token = "t0k";
    h.groups = {"SyncGrpPdvData", kOdd};
    h.replay.push_back(record(1, false));
    ReplayRecord refused = record(2, true);
    refused.replayLog = kOdd;
    refused.exception = ReplayException{409, kOdd};
    refused.logRecords.push_back({7, 5, 409, "E1", kOdd, "PDV_HEAD", "P1", "PDV_HEAD_CHANGE_FRENTE", "2", "2026-01-02 03:04:05"});
    refused.logRecords.push_back({8, 1, 0, "", "", "", "", "", "2", ""});
    h.replay.push_back(refused);
    h.replay.push_back(record(3, true));
    h.keyRanges.push_back({"kr", 4, 100, 199, 150});
    h.keyRanges.push_back({"", -1, 0, 0, 0});
    h.settings.values = {{"b", kOdd}, {"a", ""}};
    h.pullQueries.push_back({"PDV_HEAD", {{"PK_USERID", "u1"}, {"Z", kOdd}}});
    h.pullQueries.push_back({"EMPTY", {}});
    h.serverTime = "2026-01-02 03:04:05";
    return h;
}

// The header's line with its replay records as the texts they were kept in.
std::string written(const SyncHeader& h) {
    std::vector<std::string> texts;
    for (const ReplayRecord& r : h.replay) backend::appendReplayRecord(texts.emplace_back(), r);
    SyncHeader bare = h;
    bare.replay.clear();
    std::string out = "kept";  // appended to, not replaced
    backend::appendHeaderLine(out, bare, texts);
    return out.substr(4);
}

TEST(HeaderText, IsTheTextOfTheHeadersJsonObject) {
    struct Case {
        const char* name;
        SyncHeader header;
    };
    const Case cases[] = {
        {"an empty header", SyncHeader{}},
        {"every member filled", fullHeader()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(written(c.header), frameLine(c.header.toJson()));
    }
}

// An outcome is kept in the same text, and sent again from it to a device that sends its record again.
TEST(HeaderText, AReplayRecordIsTheTextOfItsJsonObject) {
    for (const ReplayRecord& r : fullHeader().replay) {
        SCOPED_TRACE(r.requestId);
        std::string out;
        backend::appendReplayRecord(out, r);
        EXPECT_EQ(out, r.toJson().dump());
    }
}

TEST(HeaderText, RefusesATextThatIsNotUtf8AsTheJsonLibraryDoes) {
    SyncHeader h = fullHeader();
    h.replay[1].logRecords[0].message = "bad \xC3";
    EXPECT_ANY_THROW(frameLine(h.toJson()));
    EXPECT_ANY_THROW(written(h));
}

}  // namespace FILE_LOCAL
}  // namespace
