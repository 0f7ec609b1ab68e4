/*
 * Cuts the streamed answer into lines and hands each frame to the handler, keeping the order
 * header, rows, end. feed gathers bytes until a newline and passes the line to line(), which
 * checks the order, counts the rows and calls the handler. finish must be called after the last
 * byte, since only it notices a stream that stopped early.
 */
#include "mobile/sync/wire/SyncStream.h"

#include "mobile/sync/wire/FrameScanner.h"
#include "mobile/sync/wire/JsonFields.h"

#include <utility>

namespace mobile::wire {

// dump without indentation escapes line breaks inside strings, so the added newline is the only
// one and can mark the end of the frame.
std::string frameLine(const nlohmann::json& frame) {
    std::string s = frame.dump();
    s += '\n';
    return s;
}

SyncStreamReader::SyncStreamReader(SyncStreamHandler& handler, std::size_t maxLineBytes)
    : handler_(handler), maxLine_(maxLineBytes) {}

// Fed "ab" and then "c\nd", it keeps "ab", reads the line "abc" and keeps "d" for the next piece.
void SyncStreamReader::feed(std::string_view bytes) {
    while (!bytes.empty()) {
        auto nl = bytes.find('\n');
        if (nl == std::string_view::npos) {
            pending_.append(bytes);
            if (pending_.size() > maxLine_) throw WireError("a synchronization frame is too long");
            return;
        }
        if (pending_.empty()) {
            // A line that lies whole in this piece is read in place, without a copy.
            line(bytes.substr(0, nl));
        } else {
            pending_.append(bytes.substr(0, nl));
            // The two buffers trade places and keep their room: a frame of many rows grows neither again.
            full_.clear();
            // pending_ is empty again before the line is read, so finish does not take a completed
            // frame for a cut one.
            full_.swap(pending_);
            line(full_);
        }
        bytes.remove_prefix(nl + 1);
    }
}

void SyncStreamReader::finish() {
    if (!pending_.empty()) throw WireError("the synchronization stream ended inside a frame");
    if (!ended_) throw WireError("the synchronization stream ended before its end frame");
}

void SyncStreamReader::line(std::string_view text) {
    if (text.empty()) return;
    if (ended_) throw WireError("data after the end of the synchronization stream");
    // Row frames are most of a stream: their rows are read without a document per frame.
    ScannedFrame scan = scanFrame(text);
    std::string type = fields::text(scan.members, "type");
    if (type == "rows") {
        if (!headerSeen_) throw WireError("a synchronization frame before the header");
        RowFrame frame = RowFrame::fromScan(std::move(scan));
        // Counted before the frame is moved away to the handler.
        upserts_ += static_cast<std::int64_t>(frame.upserts.size());
        deletes_ += static_cast<std::int64_t>(frame.deletes.size());
        handler_.takeFrame(std::move(frame));
        return;
    }
    // Any other frame as a whole document; one that gave lists of rows is read again as one.
    nlohmann::json j = !scan.upserts && !scan.deletes ? std::move(scan.members) : nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) throw WireError("a synchronization frame is not a JSON object");
    if (type == "error") {
        ErrorBody body;
        body.code = static_cast<int>(fields::integer(j, "code", ErrorCode::Internal));
        body.message = fields::text(j, "message", "");
        // The status is 200 because the HTTP answer had already begun as a success; the real
        // reason is in the body's code.
        throw ServerError(200, body);
    }
    if (type == "header") {
        if (headerSeen_) throw WireError("a second header frame");
        headerSeen_ = true;
        handler_.onHeader(SyncHeader::fromJson(j));
        return;
    }
    if (!headerSeen_) throw WireError("a synchronization frame before the header");
    if (type == "end") {
        SyncEnd end = SyncEnd::fromJson(j);
        // After frames of 3 and 2 upserts, the end frame must say 5. A mismatch throws before
        // ended_ is set, so the handler gets no onEnd for an incomplete download.
        if (end.upserts != upserts_ || end.deletes != deletes_)
            throw WireError("the synchronization stream lost rows (counts do not match)");
        ended_ = true;
        handler_.onEnd(end);
        return;
    }
    throw WireError("unknown synchronization frame \"" + type + "\"");
}

}  // namespace mobile::wire
