#pragma once
// The streamed synchronization exchange (POST /v1/sync) over a connection of its own, counting the bytes that
// go out and come in for the status listener, and able to be stopped from another thread. Failures are
// raised as the wire layer raises them: NetError, ServerError (the server's error body or an error frame),
// WireError (frames of the wrong form, or a stream cut before its end frame).
#include "mobile/net/HttpClient.h"
#include "mobile/sync/Application.h"
#include "mobile/sync/wire/SyncStream.h"

#include <cstdint>
#include <functional>

namespace mobile::sync {

class SyncTransport {
public:
    SyncTransport(net::Endpoint endpoint, net::TlsConfig tls, net::HttpOptions options);

    // Sends the request (its JSON text); frames go to the handler as they arrive, on the calling thread, while
    // the next ones are read and parsed on another; `onBytes` hears of the bytes received. Returns the end
    // frame; the stream has been checked to be whole.
    wire::SyncEnd synchronize(const Application::Session& session, const std::string& requestBody,
                              wire::SyncStreamHandler& handler, const std::function<void(std::int64_t)>& onBytes);
    void stop() { http_.stop(); }

private:
    wire::SyncEnd synchronizeOnce(const Application::Session& session, const std::string& requestBody,
                                  wire::SyncStreamHandler& handler, const std::function<void(std::int64_t)>& onBytes);
    net::HttpClient http_;
};

}  // namespace mobile::sync
