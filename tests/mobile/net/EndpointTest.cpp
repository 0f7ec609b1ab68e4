/*
 * Runs a table of server addresses through Endpoint::parse. Each row either names the kind of
 * error expected or gives the host, port and security that the parsed endpoint must report.
 */
#include "mobile/net/Endpoint.h"
#include "mobile/net/NetError.h"

#include <gtest/gtest.h>

#include <optional>

using mobile::net::Endpoint;
using mobile::net::NetError;

namespace {
namespace FILE_LOCAL {

struct UrlCase {
    const char* url;
    // When set, parsing must throw this kind, and the remaining fields are not read.
    std::optional<NetError::Kind> error;
    const char* host;
    int port;
    bool secure;
};

TEST(Endpoint, ParsesOrRefusesServerAddresses) {
    const UrlCase cases[] = {
        {"https://mw.example.org", std::nullopt, "mw.example.org", 443, true},
        {"https://mw.example.org:8443/", std::nullopt, "mw.example.org", 8443, true},
        {"HTTPS://[2001:db8::1]:9000", std::nullopt, "2001:db8::1", 9000, true},
        {"http://127.0.0.1:8080", std::nullopt, "127.0.0.1", 8080, false},
        {"http://127.8.9.10:1", std::nullopt, "127.8.9.10", 1, false},
        {"http://localhost", std::nullopt, "localhost", 80, false},
        {"http://[::1]:5000", std::nullopt, "::1", 5000, false},
        // Plain text anywhere but loopback would expose what the device sends.
        {"http://mw.example.org", NetError::Kind::PlainTextRefused, "", 0, false},
        {"http://10.0.0.5:8080", NetError::Kind::PlainTextRefused, "", 0, false},
        {"http://128.0.0.1", NetError::Kind::PlainTextRefused, "", 0, false},
        {"ftp://mw.example.org", NetError::Kind::InvalidUrl, "", 0, false},
        {"mw.example.org:443", NetError::Kind::InvalidUrl, "", 0, false},
        {"https://user:pw@mw.example.org", NetError::Kind::InvalidUrl, "", 0, false},
        {"https://mw.example.org/path", NetError::Kind::InvalidUrl, "", 0, false},
        {"https://mw.example.org:0", NetError::Kind::InvalidUrl, "", 0, false},
        {"https://mw.example.org:70000", NetError::Kind::InvalidUrl, "", 0, false},
        {"https://mw.example.org:", NetError::Kind::InvalidUrl, "", 0, false},
        {"https://:443", NetError::Kind::InvalidUrl, "", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        if (c.error) {
            try {
                Endpoint::parse(c.url);
                // Records the failure without throwing, so the loop goes on to the remaining rows.
                ADD_FAILURE() << "accepted";
            } catch (const NetError& e) {
                EXPECT_EQ(e.kind(), *c.error);
            }
            continue;
        }
        Endpoint ep = Endpoint::parse(c.url);
        EXPECT_EQ(ep.host, c.host);
        EXPECT_EQ(ep.port, c.port);
        EXPECT_EQ(ep.secure(), c.secure);
        // Compares url() with its own reparse, not with the row's text, which may be spelled
        // differently, as with the trailing slash after 8443. For IPv6 hosts, url() has to restore
        // the brackets that host lacks.
        EXPECT_EQ(Endpoint::parse(ep.url()).url(), ep.url());
    }
}

}  // namespace FILE_LOCAL
}  // namespace
