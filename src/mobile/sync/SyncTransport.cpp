#include "mobile/sync/SyncTransport.h"

#include "mobile/net/NetError.h"
#include "mobile/sync/wire/BusyRetry.h"
#include "mobile/sync/wire/WireError.h"

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <variant>
#include <vector>

namespace mobile::sync {

namespace {
namespace FILE_LOCAL {

// Frames read and parsed on the reading thread, waiting for the thread that applies them: parsing a frame costs
// a good part of what storing its rows does, so the two go on side by side. Bounded: a server faster than the
// device's storage fills no memory. Applied frames come back and the reading thread frees them: the memory is
// its own, and freeing a frame costs the applying thread, the slower of the two, a good part of its time.
class FramePipe : public wire::SyncStreamHandler {
public:
    using Frame = std::variant<wire::SyncHeader, wire::RowFrame, wire::SyncEnd>;

    void onHeader(const wire::SyncHeader& h) override { push(h); }
    void onRows(const wire::RowChunk& c) override { push(wire::RowFrame::fromChunk(c)); }
    void onFrame(const wire::RowFrame& f) override { push(f); }
    void takeFrame(wire::RowFrame&& f) override { push(std::move(f)); }
    void onEnd(const wire::SyncEnd& e) override { push(e); }

    // The reading side is done: what is queued is still taken.
    void close() {
        std::lock_guard lock(mutex_);
        closed_ = true;
        changed_.notify_all();
    }
    // The applying side failed: the reading side drops what comes and stops the transfer.
    void abandon() {
        std::lock_guard lock(mutex_);
        abandoned_ = true;
        frames_.clear();
        spent_.clear();
        changed_.notify_all();
    }
    bool abandoned() const {
        std::lock_guard lock(mutex_);
        return abandoned_;
    }
    // The next frame, or none once the reading side is done and all were taken.
    std::optional<Frame> pop() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !frames_.empty() || closed_; });
        if (frames_.empty()) return std::nullopt;
        Frame f = std::move(frames_.front());
        frames_.pop_front();
        changed_.notify_all();
        return f;
    }
    // An applied frame, freed by the reading thread when it next hands one over (or with the pipe once reading
    // is done). No more wait than frames were taken since that hand-over: bounded as the queue is.
    void giveBack(Frame&& f) {
        std::lock_guard lock(mutex_);
        if (!closed_ && !abandoned_) spent_.push_back(std::move(f));
    }

private:
    static constexpr std::size_t kAhead = 4;

    void push(Frame f) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return frames_.size() < kAhead || abandoned_; });
        dropping_.swap(spent_);
        if (!abandoned_) {
            frames_.push_back(std::move(f));
            changed_.notify_all();
        }
        lock.unlock();
        dropping_.clear();
    }

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Frame> frames_;
    std::vector<Frame> spent_;
    std::vector<Frame> dropping_;  // the reading thread's alone
    bool closed_ = false;
    bool abandoned_ = false;
};

}  // namespace FILE_LOCAL
}  // namespace

SyncTransport::SyncTransport(net::Endpoint endpoint, net::TlsConfig tls, net::HttpOptions options)
    : http_(std::move(endpoint), std::move(tls), options) {}

wire::SyncEnd SyncTransport::synchronize(const Application::Session& session, const std::string& body,
                                         wire::SyncStreamHandler& handler, const std::function<void(std::int64_t)>& onBytes) {
    return wire::retryWhileBusy([&] { return synchronizeOnce(session, body, handler, onBytes); });
}

wire::SyncEnd SyncTransport::synchronizeOnce(const Application::Session& session, const std::string& body,
                                             wire::SyncStreamHandler& handler, const std::function<void(std::int64_t)>& onBytes) {
    if (!http_.mayCarryCredentials())
        throw net::NetError(net::NetError::Kind::PlainTextRefused, "credentials are sent over TLS only");
    FILE_LOCAL::FramePipe pipe;
    wire::SyncStreamReader reader(pipe);
    net::HeaderList headers{{"X-Device-Id", session.deviceId}, {"Authorization", "Bearer " + session.token.value}};
    std::atomic<std::int64_t> received{0};
    // A failure of the reader abandons the transfer and is raised after it.
    std::exception_ptr readFailure;
    net::HttpResponse response;
    std::thread reading([&] {
        try {
            response = http_.postStreaming("/v1/sync", body, wire::kJsonType, headers, [&](std::string_view data) {
                received += static_cast<std::int64_t>(data.size());
                try {
                    reader.feed(data);
                } catch (...) {
                    readFailure = std::current_exception();
                    return false;
                }
                return !pipe.abandoned();
            });
        } catch (...) {
            if (!readFailure) readFailure = std::current_exception();
        }
        pipe.close();
    });

    // The frames are applied here, on the caller's thread, which holds the download's transaction. A failure of
    // the handler abandons the transfer and is raised after it.
    wire::SyncEnd end;
    std::exception_ptr applyFailure;
    auto reportBytes = [&] {
        if (const std::int64_t n = received.exchange(0); n && onBytes) onBytes(n);
    };
    try {
        while (auto frame = pipe.pop()) {
            reportBytes();
            std::visit(
                [&](auto& f) {
                    using F = std::decay_t<decltype(f)>;
                    if constexpr (std::is_same_v<F, wire::SyncHeader>) {
                        handler.onHeader(f);
                    } else if constexpr (std::is_same_v<F, wire::RowFrame>) {
                        handler.onFrame(f);
                    } else {
                        end = f;
                        handler.onEnd(f);
                    }
                },
                *frame);
            pipe.giveBack(std::move(*frame));
        }
    } catch (...) {
        applyFailure = std::current_exception();
        pipe.abandon();
    }
    reading.join();
    reportBytes();
    if (applyFailure) std::rethrow_exception(applyFailure);
    if (readFailure) std::rethrow_exception(readFailure);
    if (!response.ok()) {
        auto error = wire::ErrorBody::parse(response.body);
        if (!error) {
            error = wire::ErrorBody{};
            error->code = response.status;
            error->message = "the server answered HTTP " + std::to_string(response.status);
        }
        int retryAfter = 0;
        if (auto ra = response.header("Retry-After"); !ra.empty()) retryAfter = std::atoi(ra.c_str());
        throw wire::ServerError(response.status, *error, retryAfter);
    }
    reader.finish();
    return end;
}

}  // namespace mobile::sync
