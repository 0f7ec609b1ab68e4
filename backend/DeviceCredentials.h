#pragma once
// Credentials a device gets once it proved its user's password, shown at later log-ins in place of the password:
// checking one costs a keyed digest, not a memory-hard hash. A credential names its device, the device's
// credential generation (raised to revoke every credential given before) and when it runs out; the digest binds
// those and the user under the server's credential key, which never leaves the process and is never logged.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace backend {

class DeviceCredentials {
public:
    // A key of at least kMinKeyBytes bytes.
    explicit DeviceCredentials(std::string key);
    ~DeviceCredentials();
    DeviceCredentials(const DeviceCredentials&) = delete;
    DeviceCredentials& operator=(const DeviceCredentials&) = delete;

    static constexpr std::size_t kMinKeyBytes = 32;

    // The key set for the server, else the one in keyFile, else a new one written there (owner only).
    static std::string loadKey(const std::string& setting, const std::filesystem::path& keyFile);

    struct Claim {
        std::string deviceId;
        std::int64_t generation = 0;
        std::int64_t expiresAt = 0;  // seconds since the epoch
    };

    std::string issue(const Claim& claim, const std::string& user) const;
    // The claim when the credential was issued by this key for the user; nothing for a forged or malformed one.
    // Whether it is still valid (its generation, its time) is the caller's to check.
    std::optional<Claim> check(const std::string& credential, const std::string& user) const;

private:
    std::string mac(const Claim& claim, const std::string& user) const;

    std::string key_;
};

}  // namespace backend
