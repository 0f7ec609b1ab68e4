#pragma once
// The streamed answer of a synchronization: one JSON object per line ("application/x-ndjson"): a header
// frame, any number of row frames, then an end frame whose counts must match what came before. An error
// frame ({"type":"error","code":...,"message":...}) ends a stream that failed after it had begun.
// The reader takes the bytes as they arrive, in pieces of any size.
#include "mobile/sync/wire/RowFrame.h"
#include "mobile/sync/wire/SyncMessages.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace mobile::wire {

class SyncStreamHandler {
public:
    virtual ~SyncStreamHandler() = default;
    virtual void onHeader(const SyncHeader& header) = 0;
    virtual void onRows(const RowChunk& chunk) = 0;
    virtual void onEnd(const SyncEnd& end) = 0;
    // A rows frame with its rows compact; by default handed on as a chunk of documents.
    virtual void onFrame(const RowFrame& frame) { onRows(frame.toChunk()); }
    // The reader hands each rows frame over with this: a handler that keeps frames takes them without a copy.
    virtual void takeFrame(RowFrame&& frame) { onFrame(frame); }
};

// One frame as a line, newline included.
std::string frameLine(const nlohmann::json& frame);

class SyncStreamReader {
public:
    explicit SyncStreamReader(SyncStreamHandler& handler, std::size_t maxLineBytes = 256u << 20);

    // Throws WireError for a malformed frame or frames out of order, ServerError for an error frame.
    void feed(std::string_view bytes);
    // Throws WireError unless the end frame arrived (the stream was not cut short).
    void finish();

    bool ended() const { return ended_; }
    std::int64_t upserts() const { return upserts_; }
    std::int64_t deletes() const { return deletes_; }

private:
    void line(std::string_view text);

    SyncStreamHandler& handler_;
    std::size_t maxLine_;
    std::string pending_;
    std::string full_;  // the frame being read, once it came in pieces
    bool headerSeen_ = false;
    bool ended_ = false;
    std::int64_t upserts_ = 0;
    std::int64_t deletes_ = 0;
};

}  // namespace mobile::wire
