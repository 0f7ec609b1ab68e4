#pragma once
// Where the server is: scheme, host and port, parsed from "https://host:port". Plain "http" is accepted
// only for a loopback host, so that nothing the device sends can travel unencrypted over a network.
#include <string>
#include <string_view>

namespace mobile::net {

enum class Scheme { Http, Https };

struct Endpoint {
    Scheme scheme = Scheme::Https;
    std::string host;  // a name, an IPv4 address or an IPv6 address without brackets
    int port = 443;

    // Throws NetError (InvalidUrl) for anything but scheme://host[:port][/], and (PlainTextRefused)
    // for "http" to a host that is not a loopback address.
    static Endpoint parse(std::string_view url);

    // "https://host:port", with brackets around an IPv6 host.
    std::string url() const;
    bool secure() const { return scheme == Scheme::Https; }
    bool loopback() const;
};

// "localhost", any 127.0.0.0/8 address and ::1 (with or without brackets).
bool isLoopbackHost(std::string_view host);

}  // namespace mobile::net
