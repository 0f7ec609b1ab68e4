#pragma once
// Frames read and parsed on the reading thread, waiting for the thread that applies them: parsing a frame costs
// a good part of what storing its rows does, so the two go on side by side. Bounded by the bytes of the frames
// waiting, not by their number: the applying thread stops now and then for a while (a batch of rows written in
// key order, a table's indexes built), and the reading side should read on meanwhile, yet a server faster than
// the device's storage fills no more memory than the bound. Applied frames come back and the reading thread frees
// them: the memory is its own, and freeing a frame costs the applying thread, the slower of the two, a good part
// of its time.
#include "mobile/sync/wire/SyncStream.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <variant>
#include <vector>

namespace mobile::sync {

class FramePipe : public wire::SyncStreamHandler {
public:
    using Frame = std::variant<wire::SyncHeader, wire::RowFrame, wire::SyncEnd>;

    // What may wait to be applied: a few of the largest frames the server sends, at most. Tens of frames of a few
    // hundred rows cover the applying side's pauses; more only raised a large download's peak memory.
    static constexpr std::size_t kAheadBytes = std::size_t{4} << 20;

    explicit FramePipe(std::size_t aheadBytes = kAheadBytes) : aheadBytes_(aheadBytes) {}

    // Whether a frame goes in with `waitingBytes` of frames waiting: one always does, so that a frame larger than
    // the bound passes too.
    static bool hasRoom(std::size_t waitingFrames, std::size_t waitingBytes, std::size_t aheadBytes) {
        return waitingFrames == 0 || waitingBytes < aheadBytes;
    }
    // The bytes a frame counts for.
    static std::size_t bytesOf(const Frame& frame);

    void onHeader(const wire::SyncHeader& h) override { push(h); }
    void onRows(const wire::RowChunk& c) override { push(wire::RowFrame::fromChunk(c)); }
    void onFrame(const wire::RowFrame& f) override { push(f); }
    void takeFrame(wire::RowFrame&& f) override { push(std::move(f)); }
    void onEnd(const wire::SyncEnd& e) override { push(e); }

    // The reading side is done: what is queued is still taken.
    void close();
    // The applying side failed: the reading side drops what comes and stops the transfer.
    void abandon();
    bool abandoned() const;
    // The next frame, or none once the reading side is done and all were taken.
    std::optional<Frame> pop();
    // An applied frame, freed by the reading thread when it next hands one over (or with the pipe once reading
    // is done). No more wait than frames were taken since that hand-over: bounded as the queue is.
    void giveBack(Frame&& f);

    // What waits to be applied, and whether the reading side waits for room.
    std::size_t waitingFrames() const;
    std::size_t waitingBytes() const;
    bool readerWaits() const;

private:
    struct Waiting {
        Frame frame;
        std::size_t bytes = 0;
    };
    void push(Frame f);

    const std::size_t aheadBytes_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Waiting> frames_;
    std::size_t waitingBytes_ = 0;
    bool readerWaits_ = false;
    std::vector<Frame> spent_;
    std::vector<Frame> dropping_;  // the reading thread's alone
    bool closed_ = false;
    bool abandoned_ = false;
};

}  // namespace mobile::sync
