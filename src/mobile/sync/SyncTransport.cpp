#include "mobile/sync/SyncTransport.h"

#include "mobile/net/NetError.h"
#include "mobile/sync/wire/BusyRetry.h"
#include "mobile/sync/wire/WireError.h"

#include <cstdlib>
#include <exception>

namespace mobile::sync {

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
    struct EndKeeper : wire::SyncStreamHandler {
        explicit EndKeeper(wire::SyncStreamHandler& h) : inner(h) {}
        void onHeader(const wire::SyncHeader& h) override { inner.onHeader(h); }
        void onRows(const wire::RowChunk& c) override { inner.onRows(c); }
        void onEnd(const wire::SyncEnd& e) override {
            end = e;
            inner.onEnd(e);
        }
        wire::SyncStreamHandler& inner;
        wire::SyncEnd end;
    } keeper(handler);
    wire::SyncStreamReader reader(keeper);
    net::HeaderList headers{{"X-Device-Id", session.deviceId}, {"Authorization", "Bearer " + session.token.value}};
    // A failure of the reader or of the handler abandons the transfer and is raised after it.
    std::exception_ptr failure;
    net::HttpResponse response;
    try {
        response = http_.postStreaming("/v1/sync", body, wire::kJsonType, headers, [&](std::string_view data) {
            try {
                if (onBytes) onBytes(static_cast<std::int64_t>(data.size()));
                reader.feed(data);
                return true;
            } catch (...) {
                failure = std::current_exception();
                return false;
            }
        });
    } catch (const net::NetError&) {
        if (failure) std::rethrow_exception(failure);
        throw;
    }
    if (failure) std::rethrow_exception(failure);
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
    return keeper.end;
}

}  // namespace mobile::sync
