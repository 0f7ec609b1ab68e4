#pragma once
// What the client trusts. The stand-in server makes its own certificate authority; the device is given the
// path of that authority's certificate. Certificate checking cannot be switched off.
#include <filesystem>

namespace mobile::net {

struct TlsConfig {
    // PEM file with the certificate(s) of the authority that signs the server's certificate.
    // Empty: the system's trusted authorities.
    std::filesystem::path caFile;
};

}  // namespace mobile::net
