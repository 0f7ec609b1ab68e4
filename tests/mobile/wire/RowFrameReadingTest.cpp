// Row frames are read without a document: the reader must take exactly the lines a strict JSON reader takes, with
// the same values, and refuse the others with the refusals the protocol gives.
#include "mobile/sync/wire/SyncStream.h"
#include "mobile/sync/wire/WireError.h"

#include <gtest/gtest.h>

#include <optional>

using namespace mobile::wire;
using nlohmann::json;

namespace {
namespace FILE_LOCAL {

// Rows must arrive through takeFrame as a RowFrame; onRows adds a failure, so a reader that falls
// back to building documents fails these tests even when its values are right.
struct Keeper : SyncStreamHandler {
    void onHeader(const SyncHeader&) override {}
    void onRows(const RowChunk&) override { ADD_FAILURE() << "rows handed over as documents"; }
    void takeFrame(RowFrame&& f) override { frames.push_back(std::move(f)); }
    void onEnd(const SyncEnd&) override {}
    std::vector<RowFrame> frames;
};

// The reader refuses rows that come before a header, so every text fed here starts with this line.
std::string headerLine() {
    SyncHeader h;
    h.package = "MIRVO";
    h.token = "t";
    return frameLine(h.toJson());
}

// The frame's rows as documents, or the refusal's message.
struct Outcome {
    // Stays unset when the line is refused, so the refusal has to be checked before this is
    // dereferenced.
    std::optional<std::vector<json>> upserts;
    std::vector<json> deletes;
    // Empty when the line was taken as exactly one rows frame.
    std::string refusal;
};

// Feeds one line to a reader of its own, so that no case leaves state to the next. finish() is not
// called: the stream has no end frame, and only the verdict on this line counts.
Outcome read(const std::string& line) {
    Keeper keeper;
    SyncStreamReader reader(keeper);
    reader.feed(headerLine());
    Outcome out;
    try {
        // The newline ends the frame. A line that stops inside a string or an object is therefore
        // judged as it stands instead of being held until more text comes.
        reader.feed(line + "\n");
    } catch (const WireError& e) {
        out.refusal = e.what();
        return out;
    }
    // Also guards front() below, which must not be called on an empty vector. The text "no frame"
    // matches no expected refusal, so such a line fails in both tables.
    if (keeper.frames.size() != 1) {
        out.refusal = "no frame";
        return out;
    }
    // Turning the frame back into documents lets the tests compare it with what the JSON library
    // reads from the same text.
    const RowChunk chunk = keeper.frames.front().toChunk();
    out.upserts = chunk.upserts;
    out.deletes = chunk.deletes;
    return out;
}

// One message covers text that is not JSON and JSON that is not an object: the line "[1]" gets it
// too.
constexpr const char* kNotJson = "a synchronization frame is not a JSON object";

// Puts the text between the brackets as it is, without escaping or checking it, so that a case can
// break the JSON from inside. rows("{},") gives a list that ends in a comma.
std::string rows(const std::string& upserts) { return R"({"type":"rows","entity":"E","upserts":[)" + upserts + "]}"; }

TEST(RowFrameReading, TakesWhatAStrictReaderTakesWithTheSameValues) {
    struct Case {
        std::string line;
        const char* rows;  // what the frame's rows hold, as JSON
    };
    // The number cases sit at the edges of 64 bits. 9223372036854775808 is one more than the
    // largest signed value and must still come out exact, while 18446744073709551616 is one more
    // than the largest unsigned value and comes out as the floating 1.8446744073709552e19. The
    // byte order mark is accepted only because it opens the line; a case in the next test has one
    // before a value and is refused.
    const Case cases[] = {
        {rows(R"({"A":"x","B":"1234.50"},{"A":"y","B":"-0.00000001"})"),
         R"([{"A":"x","B":"1234.50"},{"A":"y","B":"-0.00000001"}])"},
        {rows(R"({"A":"q\"b\\s\/\b\f\n\r\t"})"), R"([{"A":"q\"b\\s/\b\f\n\r\t"}])"},
        {rows(R"({"A":"\u00e9\u20AC\ud83d\ude00 \u0000"})"), "[{\"A\":\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80 \\u0000\"}]"},
        {rows("{\"A\":\"\xC3\xB1\xE2\x82\xAC\xF0\x9F\x98\x80\x7F\"}"), "[{\"A\":\"\xC3\xB1\xE2\x82\xAC\xF0\x9F\x98\x80\x7F\"}]"},
        {rows(R"({"A":-0,"B":9223372036854775807,"C":-9223372036854775808,"D":9223372036854775808})"),
         R"([{"A":0,"B":9223372036854775807,"C":-9223372036854775808,"D":9223372036854775808}])"},
        {rows(R"({"A":18446744073709551616,"B":1.5e3,"C":-1E-2,"D":0.5})"),
         R"([{"A":1.8446744073709552e19,"B":1500.0,"C":-0.01,"D":0.5}])"},
        {rows(R"({"A":true,"B":false,"C":null})"), R"([{"A":true,"B":false,"C":null}])"},
        {rows(R"({"A":[1,{"b":"]"}],"B":{}})"), R"([{"A":[1,{"b":"]"}],"B":{}}])"},
        // A member named twice counts once, with its last value; the rows after it are read by their own names.
        {rows(R"({"A":1,"B":2,"A":3},{"A":4,"B":5},{"B":6,"A":7},{"A":8})"),
         R"([{"A":3,"B":2},{"A":4,"B":5},{"A":7,"B":6},{"A":8}])"},
        {rows(R"({"A":1,"B":2},{"A":3,"B":4,"C":5},{"A":6,"B":7})"), R"([{"A":1,"B":2},{"A":3,"B":4,"C":5},{"A":6,"B":7}])"},
        {rows(R"({},{"A":1},{})"), R"([{},{"A":1},{}])"},
        {" \t{ \"type\" : \"rows\" , \"entity\" : \"E\" , \"upserts\" : [ { \"A\" : 1 , \"B\" : [ ] } ] } \r",
         R"([{"A":1,"B":[]}])"},
        {"\xEF\xBB\xBF" + rows(R"({"A":1})"), R"([{"A":1}])"},
        {R"({"upserts":[{"A":1}],"entity":"E","type":"rows","upserts":[{"A":2}]})", R"([{"A":2}])"},
        {R"({"type":"rows","entity":"E","upserts":null})", "[]"},
        {R"({"type":"rows","entity":"E"})", "[]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Checks the case itself first: a mistake in the table shows here and is not blamed on the
        // reader.
        ASSERT_TRUE(json::accept(c.line)) << "the case is not JSON";
        const Outcome got = read(c.line);
        // Must stop the test on a refusal, as the next line dereferences upserts.
        ASSERT_EQ(got.refusal, "");
        // The comparison is by value. The library keeps an object's members sorted by name, so
        // {"B":6,"A":7} equals {"A":7,"B":6}, and an integer equals a floating number of the same
        // value.
        EXPECT_EQ(json(*got.upserts), json::parse(c.rows));
    }
}

// The message is compared whole, so a line refused for the wrong reason fails as well.
TEST(RowFrameReading, RefusesWhatAStrictReaderRefusesAndWhatTheProtocolRefuses) {
    struct Case {
        std::string line;
        std::string refusal;
    };
    // The raw bytes are the forms UTF-8 forbids: C0 AF and E0 80 AF are longer than needed, ED A0
    // 80 is a surrogate, F4 90 80 80 lies beyond U+10FFFF, E2 82 is cut short, and 80 and FF
    // cannot start a character. The literal with the byte order mark is split before its 1 because
    // a hex escape takes every hex digit after it, and \xBF1 would be one escape too large for a
    // char.
    const Case cases[] = {
        // Not JSON.
        {rows(R"({"A":1,})"), kNotJson},
        {rows(R"({"A":1},)"), kNotJson},
        {rows(R"({"A":1} /* x */)"), kNotJson},
        {rows(R"({'A':1})"), kNotJson},
        {rows(R"({"A":01})"), kNotJson},
        {rows(R"({"A":-})"), kNotJson},
        {rows(R"({"A":1.})"), kNotJson},
        {rows(R"({"A":.5})"), kNotJson},
        {rows(R"({"A":1e})"), kNotJson},
        {rows(R"({"A":+1})"), kNotJson},
        {rows(R"({"A":0x10})"), kNotJson},
        {rows(R"({"A":NaN})"), kNotJson},
        {rows(R"({"A":tru})"), kNotJson},
        {rows(R"({"A":nulls})"), kNotJson},
        {rows(R"({"A":})"), kNotJson},
        {rows(R"({"A" 1})"), kNotJson},
        {rows(R"({"A":1 "B":2})"), kNotJson},
        {rows(R"({A:1})"), kNotJson},
        {rows("{\"A\":\"a\tb\"}"), kNotJson},
        {rows(R"({"A":"\x"})"), kNotJson},
        {rows(R"({"A":"\u12G4"})"), kNotJson},
        {rows(R"({"A":"\udc00"})"), kNotJson},
        {rows(R"({"A":"\ud83d"})"), kNotJson},
        {rows(R"({"A":"\ud83d\u0041"})"), kNotJson},
        {rows("{\"A\":\"\xC0\xAF\"}"), kNotJson},
        {rows("{\"A\":\"\xE0\x80\xAF\"}"), kNotJson},
        {rows("{\"A\":\"\xED\xA0\x80\"}"), kNotJson},
        {rows("{\"A\":\"\xF4\x90\x80\x80\"}"), kNotJson},
        {rows("{\"A\":\"\xE2\x82\"}"), kNotJson},
        {rows("{\"A\":\"\x80\"}"), kNotJson},
        {rows("{\"A\":\"\xFF\"}"), kNotJson},
        {rows("{\"\xC3(\":1}"), kNotJson},
        {rows(R"({"A":"x)"), kNotJson},
        {rows(R"({"A":[1,2}})"), kNotJson},
        {rows(R"({"A":[1 2]})"), kNotJson},
        {rows("{\"A\":\xEF\xBB\xBF"
              "1}"),
         kNotJson},
        {R"({"type":"rows","entity":"E","upserts":[],"x":01})", kNotJson},
        {R"({"type":"rows","entity":"E","upserts":[{"A":1}])", kNotJson},
        {rows(R"({"A":1})") + " x", kNotJson},
        {rows(R"({"A":1})") + rows(R"({"A":1})"), kNotJson},
        {"[1]", kNotJson},
        // JSON, but not a rows frame as the protocol gives it.
        {rows("1"), "an upserted row must be an object"},
        {rows(R"({"A":1},"x")"), "an upserted row must be an object"},
        {rows("[]"), "an upserted row must be an object"},
        {rows("null"), "an upserted row must be an object"},
        {R"({"type":"rows","entity":"E","deletes":[{"A":1},2]})", "a deleted key must be an object"},
        {R"({"type":"rows","entity":"E","upserts":5})", "member \"upserts\" must be an array"},
        {R"({"type":"rows","entity":"E","upserts":{}})", "member \"upserts\" must be an array"},
        {R"({"type":"rows","entity":"E","deletes":"x"})", "member \"deletes\" must be an array"},
        {R"({"type":"rows","entity":"E","upserts":[],"upserts":5})", "member \"upserts\" must be an array"},
        {R"({"type":"rows","upserts":[]})", "missing member \"entity\""},
        {R"({"type":"rows","entity":5,"upserts":[]})", "member \"entity\" must be a string"},
        {R"({"type":"rows","entity":"E","table":1})", "member \"table\" must be a string"},
        {R"({"type":"rows","entity":"E","key":"A"})", "member \"key\" must be an array"},
        {R"({"type":"rows","entity":"E","key":[1]})", "member \"key\" must hold strings"},
        {R"({"entity":"E","upserts":[]})", "missing member \"type\""},
        {R"({"type":["rows"],"entity":"E"})", "member \"type\" must be a string"},
        {R"({"type":"row","entity":"E","upserts":[]})", "unknown synchronization frame \"row\""},
        // Another frame that gives lists of rows is read as the document it is.
        {R"({"type":"end","token":"t","upserts":[],"deletes":0})", "member \"upserts\" must be an integer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // A line taken by mistake leaves an empty refusal, which equals none of the expected ones.
        EXPECT_EQ(read(c.line).refusal, c.refusal);
    }
}

// A stream of rows frames of several forms, in pieces of any size, reads as the frames' documents read.
TEST(RowFrameReading, FramesOfManyFormsReadAsTheirDocuments) {
    std::string text = headerLine();
    std::vector<json> expected;
    // Every frame has its own entity and numbers its keys from f * 10, so a row that lands in the
    // wrong frame shows in the comparison.
    for (int f = 0; f < 3; ++f) {
        RowChunk c;
        c.entity = "E" + std::to_string(f);
        c.key = {"K"};
        for (int i = 0; i < 5; ++i) {
            json row = {{"K", f * 10 + i}, {"NAME", "n\xC3\xB1" + std::to_string(i)}, {"AMOUNT", "1.5" + std::to_string(i)}};
            // EXTRA changes from row to row: absent in rows 0, 2 and 4, null in row 1 and true in
            // row 3. An absent member must not be read as a null one, nor take the value of the
            // row before.
            if (i % 2) row["EXTRA"] = i % 3 ? json(nullptr) : json(true);
            c.upserts.push_back(row);
        }
        c.deletes.push_back({{"K", 99}});
        expected.push_back(c.toJson());
        text += frameLine(c.toJson());
    }
    Keeper keeper;
    SyncStreamReader reader(keeper);
    // Pieces of 13 bytes follow no boundary of the text, so a cut can fall inside a name, a number
    // or the two bytes of ñ. substr shortens the last piece by itself.
    for (std::size_t i = 0; i < text.size(); i += 13) reader.feed(std::string_view(text).substr(i, 13));
    ASSERT_EQ(keeper.frames.size(), expected.size());
    // Comparing whole documents covers the entity, the key and the deletes along with the upserts.
    for (std::size_t f = 0; f < expected.size(); ++f) EXPECT_EQ(keeper.frames[f].toChunk().toJson(), expected[f]);
}

}  // namespace FILE_LOCAL
}  // namespace
