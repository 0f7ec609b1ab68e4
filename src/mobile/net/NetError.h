#pragma once
// A failure of the transport itself (no usable answer from the server), by kind, so that callers can tell
// "the server is unreachable" from "the server's certificate is not trusted" from "this request was refused
// before it left the device". Messages name the host and the cause, never credentials or bodies.
#include <stdexcept>
#include <string>

namespace mobile::net {

class NetError : public std::runtime_error {
public:
    enum class Kind {
        InvalidUrl,        // the configured address cannot be used
        PlainTextRefused,  // plain HTTP to a host that is not a loopback address
        Connection,        // no connection (refused, unreachable, name not resolved)
        Timeout,           // no answer in time
        TlsHandshake,      // the TLS session could not be set up
        TlsVerification,   // the server's certificate is not trusted or does not name the host
        Transfer,          // the connection broke while sending or receiving
        Canceled,          // stopped by the caller
    };

    NetError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}

    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

const char* netErrorKindName(NetError::Kind kind);

}  // namespace mobile::net
