#include "mobile/net/HttpClient.h"

#include "mobile/net/HttpLib.h"
#include "mobile/net/KeptConnections.h"
#include "mobile/net/NetError.h"
#include "mobile/net/TlsSessions.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cctype>

namespace mobile::net {

namespace {
namespace FILE_LOCAL {

bool sameHeaderName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

NetError translate(httplib::Error error, const Endpoint& endpoint, long verifyResult) {
    const std::string where = " (" + endpoint.host + ":" + std::to_string(endpoint.port) + ")";
    switch (error) {
        case httplib::Error::SSLServerVerification:
            return NetError(NetError::Kind::TlsVerification, "the server's certificate is not trusted" + where + ": " +
                                                                 X509_verify_cert_error_string(verifyResult));
        case httplib::Error::SSLConnection:
        case httplib::Error::SSLLoadingCerts:
            return NetError(NetError::Kind::TlsHandshake, "TLS session failed" + where + ": " + httplib::to_string(error));
        case httplib::Error::Connection:
        case httplib::Error::BindIPAddress:
            return NetError(NetError::Kind::Connection, "cannot connect to the server" + where);
        case httplib::Error::ConnectionTimeout:
            return NetError(NetError::Kind::Timeout, "the server did not answer in time" + where);
        case httplib::Error::Canceled:
            return NetError(NetError::Kind::Canceled, "the transfer was stopped" + where);
        case httplib::Error::Read:
        case httplib::Error::Write:
        default:
            return NetError(NetError::Kind::Transfer,
                            "the connection to the server broke" + where + ": " + httplib::to_string(error));
    }
}

}  // namespace FILE_LOCAL
}  // namespace

std::string HttpResponse::header(std::string_view name) const {
    for (const auto& [k, v] : headers)
        if (FILE_LOCAL::sameHeaderName(k, name)) return v;
    return {};
}

struct HttpClient::Impl {
    Impl(std::string poolKey, std::unique_ptr<httplib::Client> kept)
        : key(std::move(poolKey)), owned(std::move(kept)), client(*owned) {}
    ~Impl() {
        // Only a connection whose last exchange ended cleanly is handed on.
        if (reusable && !stopped) KeptConnections::give(std::move(key), std::move(owned), lastEnd);
    }
    std::string key;
    std::unique_ptr<httplib::Client> owned;
    httplib::Client& client;
    std::atomic<bool> stopped{false};
    bool reusable = false;
    // When the last exchange ended cleanly: the server counts the connection's idle time from there, however long
    // the caller keeps this client afterwards.
    std::chrono::steady_clock::time_point lastEnd{};
};

HttpClient::HttpClient(Endpoint endpoint, TlsConfig tls, HttpOptions options)
    : endpoint_(std::move(endpoint)), tls_(std::move(tls)), options_(options) {
    if (!endpoint_.secure() && !endpoint_.loopback())
        throw NetError(NetError::Kind::PlainTextRefused,
                       "plain http is allowed only to a loopback address; use https for " + endpoint_.host);
    // Clients with the same server, authority and time-outs may share a connection, one after the other.
    std::string key = endpoint_.url() + '\n' + tls_.caFile.string() + '\n' + std::to_string(options_.connectTimeout.count()) +
                      '/' + std::to_string(options_.readTimeout.count()) + '/' + std::to_string(options_.writeTimeout.count()) +
                      '\n' + options_.localAddress;
    auto kept = KeptConnections::take(key);
    const bool reused = kept != nullptr;
    if (!kept) kept = std::make_unique<httplib::Client>(endpoint_.url());
    impl_ = std::make_unique<Impl>(key, std::move(kept));
    if (reused) return;
    if (!impl_->client.is_valid()) throw NetError(NetError::Kind::InvalidUrl, "invalid server address " + endpoint_.url());
    auto& c = impl_->client;
    c.set_keep_alive(true);
    // Small requests and answers go out at once: with Nagle's algorithm each exchange waits for the peer's
    // delayed acknowledgement (about 40 ms).
    c.set_tcp_nodelay(true);
    c.set_follow_location(false);
    c.set_connection_timeout(options_.connectTimeout);
    c.set_read_timeout(options_.readTimeout);
    c.set_write_timeout(options_.writeTimeout);
    if (!options_.localAddress.empty()) {
        // The library binds to an address given in place of an interface name.
        c.set_interface(options_.localAddress);
        // The port is chosen at connect, for the one destination, not at bind for any: many connections bound to
        // one address otherwise run out of ports, each closed one kept a minute in TIME_WAIT.
        c.set_socket_options([](socket_t sock) {
            httplib::default_socket_options(sock);
            int on = 1;
            ::setsockopt(sock, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &on, sizeof on);
        });
    }
    if (endpoint_.secure()) {
        c.enable_server_certificate_verification(true);
        if (!tls_.caFile.empty()) c.set_ca_cert_path(tls_.caFile.string());
        // The key exchange need be no stronger than the certificate that signs it (P-256): offered first, X25519
        // costs either end a tenth of P-384, which a system's defaults may put first. Where the list cannot be
        // set (a system without one of them), the system's stays.
        SSL_CTX_set1_groups_list(c.ssl_context(), kKeyExchangeGroups);
        // A new connection to a server this process has talked to resumes the last session it was given: both
        // ends are spared the certificate, its signature and its check.
        TlsSessions::keepFor(c.ssl_context(), std::move(key));
    }
}

HttpClient::~HttpClient() = default;

void HttpClient::stop() {
    impl_->stopped = true;
    impl_->client.stop();
}

HttpResponse HttpClient::get(const std::string& target, const HeaderList& headers) {
    return send("GET", target, nullptr, {}, headers, nullptr, Resend::IfUnanswered);
}

HttpResponse HttpClient::post(const std::string& target, const std::string& body, const std::string& contentType,
                              const HeaderList& headers, Resend resend) {
    return send("POST", target, &body, contentType, headers, nullptr, resend);
}

HttpResponse HttpClient::postStreaming(const std::string& target, const std::string& body, const std::string& contentType,
                                       const HeaderList& headers, const std::function<bool(std::string_view)>& onData,
                                       Resend resend) {
    return send("POST", target, &body, contentType, headers, &onData, resend);
}

HttpResponse HttpClient::send(const std::string& method, const std::string& target, const std::string* body,
                              const std::string& contentType, const HeaderList& headers,
                              const std::function<bool(std::string_view)>* onData, Resend resend) {
    std::lock_guard lock(callMutex_);
    // A connection left idle past what the server keeps is closed here, not written into as the server closes it.
    // A request that may not go twice goes only into a new connection, which the server cannot be closing as idle:
    // a thread that read the last answer late (a busy device) counts less idle time than the server does.
    const bool open = impl_->client.is_socket_open() != 0;
    if (open && (resend == Resend::Never ||
                 (impl_->reusable && std::chrono::steady_clock::now() - impl_->lastEnd > KeptConnections::kIdle)))
        impl_->client.stop();
    impl_->stopped = false;
    impl_->reusable = false;

    httplib::Request req;
    req.method = method;
    req.path = target;
    for (const auto& [k, v] : headers) req.headers.emplace(k, v);
    if (body) {
        req.body = *body;
        if (!contentType.empty()) req.set_header("Content-Type", contentType);
    }

    HttpResponse out;
    bool streamBody = false;
    bool abandoned = false;
    // Whether the answer's head arrived: from then on the server has taken the request and the caller may have
    // seen part of the answer.
    bool answered = false;
    req.response_handler = [&](const httplib::Response& r) {
        answered = true;
        streamBody = r.status >= 200 && r.status < 300;
        return true;
    };
    if (onData) {
        req.content_receiver = [&](const char* data, size_t len, uint64_t, uint64_t) {
            if (!streamBody) {
                out.body.append(data, len);
                return true;
            }
            if (!(*onData)(std::string_view(data, len))) {
                abandoned = true;
                return false;
            }
            return true;
        };
    }

    httplib::Response res;
    httplib::Error err = httplib::Error::Success;
    const bool kept = impl_->client.is_socket_open() != 0;
    bool sent = impl_->client.send(req, res, err);
    // A kept-alive connection the server has just closed fails on writing the request, which the server has
    // therefore not seen, or, when the request went out as the server closed, on reading the answer: the server
    // may have taken that one, so it goes again only if it may.
    const bool closedUnderIt =
        err == httplib::Error::Write || (err == httplib::Error::Read && kept && !answered && resend == Resend::IfUnanswered);
    if (!sent && closedUnderIt && !abandoned && !impl_->stopped) {
        res = httplib::Response();
        out = HttpResponse();
        err = httplib::Error::Success;
        sent = impl_->client.send(req, res, err);
    }
    if (!sent || err != httplib::Error::Success) {
        if (abandoned || impl_->stopped)
            throw NetError(NetError::Kind::Canceled, "the transfer was stopped (" + endpoint_.host + ")");
        long verify = endpoint_.secure() ? impl_->client.get_openssl_verify_result() : 0;
        throw FILE_LOCAL::translate(err, endpoint_, verify);
    }
    impl_->reusable = true;
    impl_->lastEnd = std::chrono::steady_clock::now();
    out.status = res.status;
    if (!onData) out.body = std::move(res.body);
    for (const auto& [k, v] : res.headers) out.headers.emplace_back(k, v);
    return out;
}

}  // namespace mobile::net
