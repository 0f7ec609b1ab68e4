/*
 * Turns the account, subscription and polling messages into JSON and back, one toJson and fromJson
 * pair for each type. The readers go through the helpers in fields, and a bad shape found here is
 * thrown as WireError, so a caller gets a whole message or none. Optional members are left out
 * when empty and read back as the same empty value, which keeps the two directions in step; a
 * member added to one side has to be added to the other.
 */
#include "mobile/sync/wire/AccountMessages.h"

#include "mobile/sync/wire/JsonFields.h"

namespace mobile::wire {

using nlohmann::json;

// No value means the name was not sent, which differs from a setting sent as an empty text.
std::optional<std::string> Settings::get(const std::string& name) const {
    auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

// An empty map still gives an object, {}, which fromJson accepts.
json Settings::toJson() const { return json(values); }

// Null reads as no settings. Values are not converted: {"custom2": "30"} is taken, while
// {"custom2": 30} throws and names the setting.
Settings Settings::fromJson(const json& j) {
    Settings s;
    if (j.is_null()) return s;
    if (!j.is_object()) throw WireError("settings must be an object");
    for (const auto& [k, v] : j.items()) {
        if (!v.is_string()) throw WireError("setting \"" + k + "\" must be a string");
        s.values.emplace(k, v.get<std::string>());
    }
    return s;
}

// The braces become a JSON object, not an array, because each element is a pair that starts with a
// text; the other writers here rely on the same rule.
json PingResponse::toJson() const { return {{"protocol", protocol}, {"serverTime", serverTime}}; }

PingResponse PingResponse::fromJson(const json& j) {
    PingResponse p;
    p.protocol = static_cast<int>(fields::integer(j, "protocol"));
    p.serverTime = fields::text(j, "serverTime", "");
    return p;
}

// The activation code is unwrapped from its Secret, so the returned document holds it in plain
// text and must not be printed; the same goes for the password, credential and token below.
json RegisterRequest::toJson() const {
    return {{"user", user},
            {"activationCode", activationCode.value},
            {"appId", appId},
            {"securityConfig", securityConfig},
            {"deviceName", deviceName}};
}

RegisterRequest RegisterRequest::fromJson(const json& j) {
    RegisterRequest r;
    r.user = fields::text(j, "user");
    r.activationCode.value = fields::text(j, "activationCode");
    r.appId = fields::text(j, "appId", "");
    r.securityConfig = fields::text(j, "securityConfig", "");
    r.deviceName = fields::text(j, "deviceName", "");
    return r;
}

json RegisterResponse::toJson() const { return {{"deviceId", deviceId}, {"user", user}, {"settings", settings.toJson()}}; }

RegisterResponse RegisterResponse::fromJson(const json& j) {
    RegisterResponse r;
    r.deviceId = fields::text(j, "deviceId");
    r.user = fields::text(j, "user");
    // Without the member, settings keeps its default, an empty map.
    if (fields::has(j, "settings")) r.settings = Settings::fromJson(j.at("settings"));
    return r;
}

json LoginRequest::toJson() const {
    json j = {{"deviceId", deviceId}, {"user", user}};
    // A login shows a password or a credential, and the one not used stays out of the body. The
    // reader falls back to an empty text, so absent and empty mean the same.
    if (!password.value.empty()) j["password"] = password.value;
    if (!credential.value.empty()) j["credential"] = credential.value;
    return j;
}

LoginRequest LoginRequest::fromJson(const json& j) {
    LoginRequest r;
    r.deviceId = fields::text(j, "deviceId");
    r.user = fields::text(j, "user");
    r.password.value = fields::text(j, "password", "");
    r.credential.value = fields::text(j, "credential", "");
    return r;
}

json LoginResponse::toJson() const {
    json j = {{"token", token.value}, {"expiresIn", expiresIn}, {"user", user}, {"settings", settings.toJson()}};
    // The lifetime travels only with its credential: with an empty credential, a
    // credentialExpiresIn of 3600 is not written and reads back as 0.
    if (!credential.value.empty()) {
        j["credential"] = credential.value;
        j["credentialExpiresIn"] = credentialExpiresIn;
    }
    return j;
}

LoginResponse LoginResponse::fromJson(const json& j) {
    LoginResponse r;
    r.token.value = fields::text(j, "token");
    r.expiresIn = fields::integer(j, "expiresIn");
    r.user = fields::text(j, "user");
    if (fields::has(j, "settings")) r.settings = Settings::fromJson(j.at("settings"));
    r.credential.value = fields::text(j, "credential", "");
    r.credentialExpiresIn = fields::integer(j, "credentialExpiresIn", 0);
    return r;
}

json SubscribeRequest::toJson() const { return {{"package", package}}; }

SubscribeRequest SubscribeRequest::fromJson(const json& j) {
    SubscribeRequest r;
    r.package = fields::text(j, "package");
    return r;
}

json SubscribeResponse::toJson() const { return {{"package", package}, {"remoteId", remoteId}, {"groups", groups}}; }

SubscribeResponse SubscribeResponse::fromJson(const json& j) {
    SubscribeResponse r;
    r.package = fields::text(j, "package");
    r.remoteId = fields::text(j, "remoteId");
    // The groups may be missing here and then stay empty; ChangesResponse reads its own without
    // this check.
    if (fields::has(j, "groups")) r.groups = fields::textList(j, "groups");
    return r;
}

json AckRequest::toJson() const { return {{"package", package}, {"token", token}}; }

AckRequest AckRequest::fromJson(const json& j) {
    AckRequest r;
    r.package = fields::text(j, "package");
    r.token = fields::text(j, "token");
    return r;
}

json MessageAckRequest::toJson() const { return {{"package", package}, {"upTo", upTo}}; }

MessageAckRequest MessageAckRequest::fromJson(const json& j) {
    MessageAckRequest r;
    r.package = fields::text(j, "package");
    r.upTo = fields::integer(j, "upTo");
    return r;
}

json ServerMessage::toJson() const { return {{"id", id}, {"entity", entity}, {"body", body}}; }

ServerMessage ServerMessage::fromJson(const json& j) {
    ServerMessage m;
    m.id = fields::integer(j, "id");
    m.entity = fields::text(j, "entity");
    m.body = fields::text(j, "body");
    return m;
}

json ChangesResponse::toJson() const {
    json j = {{"cursor", cursor}, {"groups", groups}};
    if (!messages.empty()) {
        json list = json::array();
        for (const auto& m : messages) list.push_back(m.toJson());
        j["messages"] = std::move(list);
    }
    return j;
}

ChangesResponse ChangesResponse::fromJson(const json& j) {
    ChangesResponse r;
    r.cursor = fields::integer(j, "cursor");
    r.groups = fields::textList(j, "groups");
    // A missing list means no messages, matching the writer, but a member that is present must be
    // an array: null throws too. The order of the array is kept.
    if (auto it = j.find("messages"); it != j.end()) {
        if (!it->is_array()) throw WireError("\"messages\" is not a list");
        for (const auto& m : *it) r.messages.push_back(ServerMessage::fromJson(m));
    }
    return r;
}

}  // namespace mobile::wire
