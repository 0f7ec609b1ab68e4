/*
 * Runs the exchange on two threads: one posts the request and parses the answer into frames, while
 * the caller's thread takes them from a pipe and hands them to the handler. A failure on either
 * side is held as an exception pointer and raised only after the join, since the reading thread
 * uses the caller's locals. The handler's failure is raised first, then the reader's, then an HTTP
 * error, then an incomplete stream. The busy retry wraps the whole exchange.
 */
#include "mobile/sync/SyncTransport.h"

#include "mobile/net/NetError.h"
#include "mobile/sync/FramePipe.h"
#include "mobile/sync/wire/BusyRetry.h"
#include "mobile/sync/wire/SyncServiceClient.h"
#include "mobile/sync/wire/WireError.h"

#include <pthread.h>

#include <atomic>
#include <cstdlib>
#include <exception>
#include <thread>
#include <type_traits>
#include <variant>

namespace mobile::sync {

SyncTransport::SyncTransport(net::Endpoint endpoint, net::TlsConfig tls, net::HttpOptions options)
    : http_(std::move(endpoint), std::move(tls), options) {}

wire::SyncEnd SyncTransport::synchronize(const Application::Session& session, const std::string& body,
                                         wire::SyncStreamHandler& handler, const std::function<void(std::int64_t)>& onBytes) {
    // Each attempt starts with a new pipe, reader and byte count, but the same handler.
    return wire::retryWhileBusy([&] { return synchronizeOnce(session, body, handler, onBytes); });
}

wire::SyncEnd SyncTransport::synchronizeOnce(const Application::Session& session, const std::string& body,
                                             wire::SyncStreamHandler& handler, const std::function<void(std::int64_t)>& onBytes) {
    // Checked before the headers are built, as they carry the session's bearer token.
    if (!http_.mayCarryCredentials())
        throw net::NetError(net::NetError::Kind::PlainTextRefused, "credentials are sent over TLS only");
    FramePipe pipe;
    wire::SyncStreamReader reader(pipe);
    net::HeaderList headers{{"X-Device-Id", session.deviceId}, {"Authorization", "Bearer " + session.token.value}};
    std::atomic<std::int64_t> received{0};
    // A failure of the reader abandons the transfer and is raised after it.
    std::exception_ptr readFailure;
    net::HttpResponse response;
    std::thread reading([&] {
        pthread_setname_np(pthread_self(), "sync-reader");
        try {
            response = http_.postStreaming(
                "/v1/sync", body, wire::kJsonType, headers,
                [&](std::string_view data) {
                    received += static_cast<std::int64_t>(data.size());
                    try {
                        reader.feed(data);
                    } catch (...) {
                        // Kept here, and the transfer stopped by returning false, so that the
                        // parser's own error is the one raised.
                        readFailure = std::current_exception();
                        return false;
                    }
                    return !pipe.abandoned();
                },
                wire::kSyncResend);
        } catch (...) {
            // An earlier parse failure wins over whatever the stopped transfer throws.
            if (!readFailure) readFailure = std::current_exception();
        }
        // Reached after success and failure alike; without it the loop below could wait for a
        // frame that never comes.
        pipe.close();
    });

    // The frames are applied here, on the caller's thread, which holds the download's transaction. A failure of
    // the handler abandons the transfer and is raised after it.
    wire::SyncEnd end;
    std::exception_ptr applyFailure;
    auto reportBytes = [&] {
        // exchange takes the count and resets it in one step, so bytes arriving meanwhile go into
        // the next report: 4096 and then 1000, not 5096.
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
            // The frame is moved away here, so a handler must not keep a reference to it.
            pipe.giveBack(std::move(*frame));
        }
    } catch (...) {
        applyFailure = std::current_exception();
        // Makes the data callback return false, so the join need not wait for the rest of the
        // download.
        pipe.abandon();
    }
    // The response and the reader's failure are plain variables written by the other thread; they
    // may be read only after this.
    reading.join();
    // Reports what arrived after the last frame was taken.
    reportBytes();
    if (applyFailure) std::rethrow_exception(applyFailure);
    if (readFailure) std::rethrow_exception(readFailure);
    if (!response.ok()) {
        // A body that is not the service's error form, such as a proxy's page with status 502,
        // gets the HTTP status as its code.
        auto error = wire::ErrorBody::parse(response.body);
        if (!error) {
            error = wire::ErrorBody{};
            error->code = response.status;
            error->message = "the server answered HTTP " + std::to_string(response.status);
        }
        int retryAfter = 0;
        // Only a number of seconds is understood; the header's date form starts with a letter and
        // gives 0.
        if (auto ra = response.header("Retry-After"); !ra.empty()) retryAfter = std::atoi(ra.c_str());
        throw wire::ServerError(response.status, *error, retryAfter);
    }
    reader.finish();
    return end;
}

}  // namespace mobile::sync
