#include "mobile/sync/FramePipe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

using mobile::sync::FramePipe;
using mobile::wire::RowFrame;

namespace {
namespace FILE_LOCAL {

// A frame of `rows` rows of one text member of `textBytes` bytes, named by its first row's text.
RowFrame frame(int rows, std::size_t textBytes, char fill) {
    RowFrame f;
    f.entity = "PDV_HEAD";
    for (int r = 0; r < rows; ++r) {
        f.upserts.beginRow();
        f.upserts.addText("PDV_KEY", mobile::wire::WireScalar::Kind::String, std::string(textBytes, fill));
        f.upserts.endRow();
    }
    return f;
}

// Polls, bounded, until `done` holds: the reading side runs on a thread of its own, and nothing here depends on how
// long it takes.
template <class Done>
bool eventually(Done&& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The reading side on a thread of its own, let go and joined whatever the test found.
struct Reading {
    template <class Read>
    Reading(FramePipe& pipe, Read&& read) : pipe(pipe), thread(std::forward<Read>(read)) {}
    ~Reading() {
        pipe.abandon();
        join();
    }
    void join() {
        if (thread.joinable()) thread.join();
    }
    FramePipe& pipe;
    std::thread thread;
};

TEST(FramePipe, TakesAFrameWhileWhatWaitsIsUnderItsBound) {
    struct Case {
        const char* what;
        std::size_t frames, bytes, bound;
        bool room;
    };
    const Case cases[] = {
        {"an empty pipe", 0, 0, 100, true},
        {"an empty pipe, a bound of nothing", 0, 0, 0, true},
        {"many small frames under the bound", 50, 99, 100, true},
        {"at the bound", 3, 100, 100, false},
        {"one frame larger than the bound", 1, 500, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FramePipe::hasRoom(c.frames, c.bytes, c.bound), c.room);
    }
}

TEST(FramePipe, TheReadingSideReadsAheadByBytesAndStopsAtTheBound) {
    const std::size_t one = FramePipe::bytesOf(frame(10, 100, 'a'));
    ASSERT_GT(one, std::size_t{1000});
    // Room for twenty small frames: more than a fixed handful of frames, fewer than the reading side has.
    FramePipe pipe(20 * one);
    Reading reading(pipe, [&] {
        for (int i = 0; i < 40; ++i) pipe.takeFrame(frame(10, 100, static_cast<char>('A' + i)));
        pipe.close();
    });
    ASSERT_TRUE(eventually([&] { return pipe.readerWaits(); }));
    ASSERT_EQ(pipe.waitingFrames(), 20u);
    EXPECT_EQ(pipe.waitingBytes(), 20 * one);
    // Taken in the order they came, every one of them, while the reading side goes on.
    for (int i = 0; i < 40; ++i) {
        auto f = pipe.pop();
        ASSERT_TRUE(f.has_value());
        const auto& rows = std::get<RowFrame>(*f);
        EXPECT_EQ(rows.upserts.value(0, 0).text.front(), static_cast<char>('A' + i));
        pipe.giveBack(std::move(*f));
    }
    reading.join();
    EXPECT_FALSE(pipe.pop().has_value());
    EXPECT_EQ(pipe.waitingBytes(), 0u);
}

TEST(FramePipe, AFrameLargerThanTheBoundStillPasses) {
    FramePipe pipe(1024);
    Reading reading(pipe, [&] {
        pipe.takeFrame(frame(100, 1000, 'x'));
        pipe.takeFrame(frame(100, 1000, 'y'));
        pipe.close();
    });
    // The first goes in whole; the second waits for it to be taken.
    ASSERT_TRUE(eventually([&] { return pipe.readerWaits(); }));
    ASSERT_EQ(pipe.waitingFrames(), 1u);
    for (char expected : {'x', 'y'}) {
        auto f = pipe.pop();
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(std::get<RowFrame>(*f).upserts.value(0, 0).text.front(), expected);
    }
    reading.join();
    EXPECT_FALSE(pipe.pop().has_value());
}

}  // namespace FILE_LOCAL
}  // namespace
