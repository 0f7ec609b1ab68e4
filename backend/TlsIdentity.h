#pragma once
// The stand-in's own TLS identity: on first start it makes a certificate authority and a server certificate
// signed by it (EC P-256, SHA-256), kept in its data folder, private keys readable by the owner only.
// Devices and tests trust the authority's certificate (caCert). A later start reuses both, and issues a new
// server certificate when the old one is about to expire or does not name a requested host.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace backend {

struct TlsFiles {
    std::filesystem::path caCert;
    std::filesystem::path serverCert;
    std::filesystem::path serverKey;
};

class TlsError : public std::runtime_error {
public:
    explicit TlsError(const std::string& message) : std::runtime_error(message) {}
};

// Names the server certificate must carry besides localhost, 127.0.0.1 and ::1 (host names or IP addresses).
TlsFiles ensureTlsIdentity(const std::filesystem::path& folder, const std::vector<std::string>& extraNames = {});

}  // namespace backend
