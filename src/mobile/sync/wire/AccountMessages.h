#pragma once
// Messages of registration, login, application settings and subscription (JSON bodies of the
// corresponding requests; see docs/protocol.md). Secrets are held as mobile::Secret so that printing a
// message never shows them.
#include "mobile/log/Secret.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace mobile::wire {

inline constexpr int kProtocolVersion = 1;
inline constexpr const char* kJsonType = "application/json";
inline constexpr const char* kStreamType = "application/x-ndjson";

// Application settings pushed by the server: "custom2" (seconds between synchronization prompts),
// "custom4" (minimum application version), ... All values are texts.
struct Settings {
    std::map<std::string, std::string> values;

    std::optional<std::string> get(const std::string& name) const;
    nlohmann::json toJson() const;
    static Settings fromJson(const nlohmann::json& j);
};

struct PingResponse {
    int protocol = kProtocolVersion;
    std::string serverTime;  // "YYYY-MM-DD HH:MM:SS", server's local time
    nlohmann::json toJson() const;
    static PingResponse fromJson(const nlohmann::json& j);
};

struct RegisterRequest {
    std::string user;
    Secret activationCode;
    std::string appId = "Mirvoda";
    std::string securityConfig;
    std::string deviceName;
    nlohmann::json toJson() const;
    static RegisterRequest fromJson(const nlohmann::json& j);
};

struct RegisterResponse {
    std::string deviceId;
    std::string user;
    Settings settings;
    nlohmann::json toJson() const;
    static RegisterResponse fromJson(const nlohmann::json& j);
};

struct LoginRequest {
    std::string deviceId;
    std::string user;
    Secret password;
    // A device credential from an earlier login, checked in place of the password (which may then be empty).
    Secret credential;
    nlohmann::json toJson() const;
    static LoginRequest fromJson(const nlohmann::json& j);
};

struct LoginResponse {
    Secret token;                // replaces the password on later requests
    std::int64_t expiresIn = 0;  // seconds
    std::string user;            // the authenticated user, upper-cased
    Settings settings;
    // Given when the password was checked: shown at later logins of this device and user instead of it.
    Secret credential;
    std::int64_t credentialExpiresIn = 0;  // seconds
    nlohmann::json toJson() const;
    static LoginResponse fromJson(const nlohmann::json& j);
};

struct SubscribeRequest {
    std::string package;
    nlohmann::json toJson() const;
    static SubscribeRequest fromJson(const nlohmann::json& j);
};

struct SubscribeResponse {
    std::string package;
    std::string remoteId;             // the device's id in the package; key ranges carry it
    std::vector<std::string> groups;  // the package's synchronization groups, platform groups last
    nlohmann::json toJson() const;
    static SubscribeResponse fromJson(const nlohmann::json& j);
};

struct AckRequest {
    std::string package;
    std::string token;
    nlohmann::json toJson() const;
    static AckRequest fromJson(const nlohmann::json& j);
};

// A message the server queued for one device and package, for one entity's class.
struct ServerMessage {
    std::int64_t id = 0;  // in the cursors' order
    std::string entity;
    std::string body;
    nlohmann::json toJson() const;
    static ServerMessage fromJson(const nlohmann::json& j);
};

// The device has taken every message of the package up to `upTo`: the server forgets them.
struct MessageAckRequest {
    std::string package;
    std::int64_t upTo = 0;
    nlohmann::json toJson() const;
    static MessageAckRequest fromJson(const nlohmann::json& j);
};

struct ChangesResponse {
    std::int64_t cursor = 0;          // pass back as "since" on the next poll
    std::vector<std::string> groups;  // groups with changes for this user since the cursor given
    // Messages queued for the device after the cursor given (from the start when it is 0), in order.
    std::vector<ServerMessage> messages;
    nlohmann::json toJson() const;
    static ChangesResponse fromJson(const nlohmann::json& j);
};

}  // namespace mobile::wire
