#pragma once
// A refused request: the HTTP status and the protocol's error code and message that go back to the device.
#include <stdexcept>
#include <string>

namespace backend {

class ApiError : public std::runtime_error {
public:
    ApiError(int httpStatus, int code, const std::string& message)
        : std::runtime_error(message), httpStatus_(httpStatus), code_(code) {}
    ApiError(int status, const std::string& message) : ApiError(status, status, message) {}

    int httpStatus() const { return httpStatus_; }
    int code() const { return code_; }
    // Seconds the client is asked to wait before it tries again (Retry-After); 0 for none.
    int retryAfter() const { return retryAfter_; }
    ApiError& withRetryAfter(int seconds) {
        retryAfter_ = seconds;
        return *this;
    }

private:
    int httpStatus_;
    int code_;
    int retryAfter_ = 0;
};

}  // namespace backend
