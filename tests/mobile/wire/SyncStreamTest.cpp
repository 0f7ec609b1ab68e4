/*
 * Feeds whole, cut and altered streams to a SyncStreamReader and checks what reaches its handler.
 * The texts come from stream(), which writes a header, one rows frame and an end frame, and
 * Recorder turns each call into a short text so that order and content are compared together.
 * finish() has to follow the last piece: a stream that stops between two lines looks sound until
 * the reader is told that nothing more comes.
 */
#include "mobile/sync/wire/SyncStream.h"
#include "mobile/sync/wire/WireError.h"

#include <gtest/gtest.h>

using namespace mobile::wire;
using nlohmann::json;

namespace {
namespace FILE_LOCAL {

// Leaves takeFrame as the base class has it, and the rows still arrive through onRows.
struct Recorder : SyncStreamHandler {
    void onHeader(const SyncHeader& h) override { events.push_back("header " + h.token); }
    void onRows(const RowChunk& c) override {
        events.push_back("rows " + c.entity + " " + std::to_string(c.upserts.size()) + "/" + std::to_string(c.deletes.size()));
    }
    void onEnd(const SyncEnd& e) override { events.push_back("end " + std::to_string(e.upserts)); }
    std::vector<std::string> events;
};

// The count in the end frame is given apart from the rows written, so stream(3, 4) sends three
// upserts and reports four. The single delete is always reported as it is.
std::string stream(int upserts, int reportedUpserts) {
    SyncHeader h;
    h.package = "MIRVO";
    h.token = "t1";
    RowChunk c;
    c.entity = "PDV_HEAD";
    for (int i = 0; i < upserts; ++i) c.upserts.push_back({{"PDV_KEY", "P" + std::to_string(i)}, {"AMOUNT", "1.50"}});
    c.deletes.push_back({{"PDV_KEY", "OLD"}});
    SyncEnd e;
    e.token = "t1";
    e.upserts = reportedUpserts;
    e.deletes = 1;
    return frameLine(h.toJson()) + frameLine(c.toJson()) + frameLine(e.toJson());
}

TEST(SyncStream, ReadsFramesWhateverTheirPieces) {
    const std::string text = stream(3, 3);
    for (std::size_t piece : {std::size_t{1}, std::size_t{7}, text.size()}) {
        SCOPED_TRACE(piece);
        Recorder r;
        SyncStreamReader reader(r);
        for (std::size_t i = 0; i < text.size(); i += piece) reader.feed(std::string_view(text).substr(i, piece));
        reader.finish();
        EXPECT_EQ(r.events, (std::vector<std::string>{"header t1", "rows PDV_HEAD 3/1", "end 3"}));
    }
}

TEST(SyncStream, NoticesStreamsThatAreCutOrWrong) {
    const std::string whole = stream(3, 3);
    struct Case {
        std::string text;
        const char* why;
    };
    // The search for the last newline starts at size() - 2 to pass over the one that closes the
    // text. It finds the newline before the end frame, and the cut leaves the header and the rows
    // whole.
    const Case cases[] = {
        {whole.substr(0, whole.size() - 10), "cut inside the end frame"},
        {whole.substr(0, whole.rfind('\n', whole.size() - 2) + 1), "no end frame"},
        {stream(3, 4), "counts do not match"},
        {whole.substr(whole.find('\n') + 1), "rows before the header"},
        {whole + whole, "data after the end"},
        {"not json\n", "not JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Recorder r;
        SyncStreamReader reader(r);
        // Both calls are inside because some faults show while feeding and others only at the end.
        EXPECT_THROW(
            {
                reader.feed(c.text);
                reader.finish();
            },
            WireError);
    }
}

TEST(SyncStream, AnErrorFrameRaisesTheServersError) {
    SyncHeader h;
    h.token = "t";
    h.package = "MIRVO";
    std::string text = frameLine(h.toJson()) + frameLine({{"type", "error"}, {"code", 500}, {"message", "boom"}});
    Recorder r;
    SyncStreamReader reader(r);
    try {
        // The error has to come out of feed itself, as finish() is not called here.
        reader.feed(text);
        ADD_FAILURE() << "no error";
    } catch (const ServerError& e) {
        EXPECT_EQ(e.code(), 500);
        EXPECT_STREQ(e.what(), "boom");
    }
}

}  // namespace FILE_LOCAL
}  // namespace
