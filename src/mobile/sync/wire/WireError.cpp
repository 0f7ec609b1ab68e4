/*
 * Writes and reads the JSON error body; parse gives nothing instead of throwing, so a caller can
 * tell an error body from any other text.
 */
#include "mobile/sync/wire/WireError.h"

namespace mobile::wire {

nlohmann::json ErrorBody::toJson() const { return nlohmann::json{{"error", {{"code", code}, {"message", message}}}}; }

std::optional<ErrorBody> ErrorBody::parse(const std::string& text) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    auto it = j.find("error");
    if (it == j.end() || !it->is_object()) return std::nullopt;
    ErrorBody body;
    auto code = it->find("code");
    auto message = it->find("message");
    // Without an integer code the text is no error body; a missing message only stays empty.
    if (code == it->end() || !code->is_number_integer()) return std::nullopt;
    body.code = code->get<int>();
    if (message != it->end() && message->is_string()) body.message = message->get<std::string>();
    return body;
}

}  // namespace mobile::wire
