#pragma once
// A small HTTP(S) client over one kept-alive connection to one server. TLS answers are accepted only with a
// certificate that chains to the configured authority and names the host. Calls on one client run one at a
// time (a long poll wants a client of its own); stop() may be called from any thread to end a call early.
// Nothing here writes request or response bodies, or headers, to the log.
#include "mobile/net/Endpoint.h"
#include "mobile/net/TlsConfig.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mobile::net {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// The TLS key exchanges a client offers, the first one's key share sent with its greeting.
inline constexpr const char* kKeyExchangeGroups = "X25519:P-256:P-384:P-521";

// Whether a request may go out once more, on a new connection, when the kept connection it was written into turns
// out closed before any of its answer arrived: the server may have taken it or not, so only a request that does
// the same once or twice may. Reads may; a request that changes something says so itself.
enum class Resend { Never, IfUnanswered };

struct HttpOptions {
    std::chrono::milliseconds connectTimeout{10000};
    std::chrono::milliseconds readTimeout{60000};
    std::chrono::milliseconds writeTimeout{60000};
    // The local address to connect from (load tests spread their clients over 127/8); empty: the system's choice.
    std::string localAddress;
};

struct HttpResponse {
    int status = 0;
    std::string body;
    HeaderList headers;

    // The first header of that name (case-insensitive), or the empty text.
    std::string header(std::string_view name) const;
    bool ok() const { return status >= 200 && status < 300; }
};

class HttpClient {
public:
    HttpClient(Endpoint endpoint, TlsConfig tls = {}, HttpOptions options = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    const Endpoint& endpoint() const { return endpoint_; }

    // Whether secrets (passwords, activation codes, session tokens) may be sent on this client: always over
    // TLS; over plain HTTP only because both ends are on the loopback interface (the only plain case the
    // endpoint accepts).
    bool mayCarryCredentials() const { return endpoint_.secure() || endpoint_.loopback(); }

    // Transport failures raise NetError; any HTTP status comes back as a response. A GET only reads: it is resent.
    HttpResponse get(const std::string& target, const HeaderList& headers = {});
    HttpResponse post(const std::string& target, const std::string& body, const std::string& contentType,
                      const HeaderList& headers = {}, Resend resend = Resend::Never);

    // As post, but a 2xx body is handed to onData piece by piece as it arrives (and not kept); onData
    // answers false to abandon the transfer (NetError Canceled). Other statuses keep their body.
    HttpResponse postStreaming(const std::string& target, const std::string& body, const std::string& contentType,
                               const HeaderList& headers, const std::function<bool(std::string_view)>& onData,
                               Resend resend = Resend::Never);

    // Ends a call in flight on another thread; the client can be used again afterwards.
    void stop();

private:
    struct Impl;
    HttpResponse send(const std::string& method, const std::string& target, const std::string* body,
                      const std::string& contentType, const HeaderList& headers,
                      const std::function<bool(std::string_view)>* onData, Resend resend);

    Endpoint endpoint_;
    TlsConfig tls_;
    HttpOptions options_;
    std::unique_ptr<Impl> impl_;
    std::mutex callMutex_;
};

}  // namespace mobile::net
