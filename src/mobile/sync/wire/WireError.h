#pragma once
// Errors of the synchronization protocol. WireError: a message does not have the form the protocol gives it
// (on either side). ServerError: the server answered with an error body, carrying its code (580 refused
// registration, 401 bad credentials, 403 refused, ...) and, for 503, how long to wait before trying again.
#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>

namespace mobile::wire {

namespace ErrorCode {
inline constexpr int BadRequest = 400;
inline constexpr int Unauthorized = 401;
inline constexpr int Forbidden = 403;
inline constexpr int NotFound = 404;
inline constexpr int Conflict = 409;
inline constexpr int PayloadTooLarge = 413;
inline constexpr int Internal = 500;
inline constexpr int Unavailable = 503;
inline constexpr int TooManyRequests = 429;
// The server is busy and did nothing with the request: try it again after Retry-After, backing off.
inline constexpr int Busy = 529;
// Registration refused: unknown user or wrong activation code. The device shows its registration alert.
inline constexpr int RegistrationRefused = 580;
}  // namespace ErrorCode

class WireError : public std::runtime_error {
public:
    explicit WireError(const std::string& message) : std::runtime_error(message) {}
};

// {"error": {"code": 580, "message": "..."}}
struct ErrorBody {
    int code = ErrorCode::Internal;
    std::string message;

    nlohmann::json toJson() const;
    // Nothing when the text is not an error body.
    static std::optional<ErrorBody> parse(const std::string& text);
};

class ServerError : public std::runtime_error {
public:
    ServerError(int httpStatus, ErrorBody body, int retryAfterSeconds = 0)
        : std::runtime_error(body.message), httpStatus_(httpStatus), body_(std::move(body)), retryAfter_(retryAfterSeconds) {}

    int httpStatus() const { return httpStatus_; }
    int code() const { return body_.code; }
    const ErrorBody& body() const { return body_; }
    int retryAfterSeconds() const { return retryAfter_; }

private:
    int httpStatus_;
    ErrorBody body_;
    int retryAfter_;
};

}  // namespace mobile::wire
