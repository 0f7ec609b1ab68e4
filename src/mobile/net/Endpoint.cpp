#include "mobile/net/Endpoint.h"

#include "mobile/net/NetError.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace mobile::net {

const char* netErrorKindName(NetError::Kind kind) {
    switch (kind) {
        case NetError::Kind::InvalidUrl:
            return "invalid-url";
        case NetError::Kind::PlainTextRefused:
            return "plain-text-refused";
        case NetError::Kind::Connection:
            return "connection";
        case NetError::Kind::Timeout:
            return "timeout";
        case NetError::Kind::TlsHandshake:
            return "tls-handshake";
        case NetError::Kind::TlsVerification:
            return "tls-verification";
        case NetError::Kind::Transfer:
            return "transfer";
        case NetError::Kind::Canceled:
            return "canceled";
    }
    // Reached by a value no case names; without a default, a compiler that checks switches can
    // point out a kind left out above.
    return "unknown";
}

bool isLoopbackHost(std::string_view host) {
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    std::string lower(host);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "localhost") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, lower.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, lower.c_str(), &v6) == 1) {
        static const in6_addr any = IN6ADDR_LOOPBACK_INIT;
        return std::equal(std::begin(v6.s6_addr), std::end(v6.s6_addr), std::begin(any.s6_addr));
    }
    return false;
}

bool Endpoint::loopback() const { return isLoopbackHost(host); }

std::string Endpoint::url() const {
    std::string h = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    return std::string(secure() ? "https" : "http") + "://" + h + ":" + std::to_string(port);
}

Endpoint Endpoint::parse(std::string_view url) {
    auto invalid = [&](const char* why) {
        return NetError(NetError::Kind::InvalidUrl, std::string("invalid server address (") + why + ")");
    };
    Endpoint ep;
    auto sep = url.find("://");
    if (sep == std::string_view::npos) throw invalid("no scheme");
    std::string scheme(url.substr(0, sep));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme == "https") {
        ep.scheme = Scheme::Https;
        ep.port = 443;
    } else if (scheme == "http") {
        ep.scheme = Scheme::Http;
        ep.port = 80;
    } else {
        throw invalid("scheme must be https or http");
    }
    std::string_view rest = url.substr(sep + 3);
    // One slash is dropped; a second one is refused below as a path.
    if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
    if (rest.find_first_of("/?#@ \t\r\n") != std::string_view::npos) throw invalid("unexpected path or user part");
    std::string_view portText;
    // Brackets keep the address's own colons apart from the port's: "[::1]:8443" gives host "::1"
    // and port text "8443".
    if (!rest.empty() && rest.front() == '[') {
        auto close = rest.find(']');
        if (close == std::string_view::npos) throw invalid("unclosed IPv6 bracket");
        ep.host = std::string(rest.substr(1, close - 1));
        rest = rest.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') throw invalid("text after the host");
            portText = rest.substr(1);
        }
    } else {
        auto colon = rest.rfind(':');
        if (colon != std::string_view::npos) {
            ep.host = std::string(rest.substr(0, colon));
            portText = rest.substr(colon + 1);
        } else {
            ep.host = std::string(rest);
        }
    }
    if (ep.host.empty()) throw invalid("no host");
    // The second test catches "host:", whose empty port text would otherwise pass as the default
    // port.
    if (!portText.empty() || (rest.size() && rest.back() == ':')) {
        int port = 0;
        auto [ptr, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
        // Digits must fill the whole text: "80x" stops at the x, and a number too large for an int
        // sets ec.
        if (ec != std::errc() || ptr != portText.data() + portText.size() || port < 1 || port > 65535) throw invalid("bad port");
        ep.port = port;
    }
    if (ep.scheme == Scheme::Http && !ep.loopback())
        throw NetError(NetError::Kind::PlainTextRefused,
                       "plain http is allowed only to a loopback address; use https for " + ep.host);
    return ep;
}

}  // namespace mobile::net
