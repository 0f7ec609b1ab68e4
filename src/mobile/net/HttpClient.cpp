#include "mobile/net/HttpClient.h"

#include "mobile/net/HttpLib.h"
#include "mobile/net/NetError.h"

#include <algorithm>
#include <atomic>
#include <cctype>

namespace mobile::net {

namespace httpclient_detail {

bool sameHeaderName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

NetError translate(httplib::Error error, const Endpoint& endpoint, long verifyResult) {
    const std::string where = " (" + endpoint.host + ":" + std::to_string(endpoint.port) + ")";
    switch (error) {
    case httplib::Error::SSLServerVerification:
        return NetError(NetError::Kind::TlsVerification,
                        "the server's certificate is not trusted" + where + ": " +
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

}  // namespace httpclient_detail

std::string HttpResponse::header(std::string_view name) const {
    for (const auto& [k, v] : headers)
        if (httpclient_detail::sameHeaderName(k, name)) return v;
    return {};
}

struct HttpClient::Impl {
    explicit Impl(const std::string& url) : client(url) {}
    httplib::Client client;
    std::atomic<bool> stopped{false};
};

HttpClient::HttpClient(Endpoint endpoint, TlsConfig tls, HttpOptions options)
    : endpoint_(std::move(endpoint)), tls_(std::move(tls)), options_(options) {
    if (!endpoint_.secure() && !endpoint_.loopback())
        throw NetError(NetError::Kind::PlainTextRefused,
                       "plain http is allowed only to a loopback address; use https for " + endpoint_.host);
    impl_ = std::make_unique<Impl>(endpoint_.url());
    if (!impl_->client.is_valid()) throw NetError(NetError::Kind::InvalidUrl, "invalid server address " + endpoint_.url());
    auto& c = impl_->client;
    c.set_keep_alive(true);
    c.set_follow_location(false);
    c.set_connection_timeout(options_.connectTimeout);
    c.set_read_timeout(options_.readTimeout);
    c.set_write_timeout(options_.writeTimeout);
    if (endpoint_.secure()) {
        c.enable_server_certificate_verification(true);
        if (!tls_.caFile.empty()) c.set_ca_cert_path(tls_.caFile.string());
    }
}

HttpClient::~HttpClient() = default;

void HttpClient::stop() {
    impl_->stopped = true;
    impl_->client.stop();
}

HttpResponse HttpClient::get(const std::string& target, const HeaderList& headers) {
    return send("GET", target, nullptr, {}, headers, nullptr);
}

HttpResponse HttpClient::post(const std::string& target, const std::string& body, const std::string& contentType,
                              const HeaderList& headers) {
    return send("POST", target, &body, contentType, headers, nullptr);
}

HttpResponse HttpClient::postStreaming(const std::string& target, const std::string& body,
                                       const std::string& contentType, const HeaderList& headers,
                                       const std::function<bool(std::string_view)>& onData) {
    return send("POST", target, &body, contentType, headers, &onData);
}

HttpResponse HttpClient::send(const std::string& method, const std::string& target, const std::string* body,
                              const std::string& contentType, const HeaderList& headers,
                              const std::function<bool(std::string_view)>* onData) {
    std::lock_guard lock(callMutex_);
    impl_->stopped = false;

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
    if (onData) {
        req.response_handler = [&](const httplib::Response& r) {
            streamBody = r.status >= 200 && r.status < 300;
            return true;
        };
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
    const bool sent = impl_->client.send(req, res, err);
    if (!sent || err != httplib::Error::Success) {
        if (abandoned || impl_->stopped)
            throw NetError(NetError::Kind::Canceled, "the transfer was stopped (" + endpoint_.host + ")");
        long verify = endpoint_.secure() ? impl_->client.get_openssl_verify_result() : 0;
        throw httpclient_detail::translate(err, endpoint_, verify);
    }
    out.status = res.status;
    if (!onData) out.body = std::move(res.body);
    for (const auto& [k, v] : res.headers) out.headers.emplace_back(k, v);
    return out;
}

}  // namespace mobile::net
