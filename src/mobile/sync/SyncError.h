#pragma once
// Failures of registration, connection and synchronization, raised to the caller after the callbacks and
// the connection status have been told. A persistence error, so that callers that catch the runtime's
// errors catch these too; the kind says what went wrong, the code is the server's where it gave one.
#include "mobile/core/PersistenceError.h"

#include <exception>
#include <memory>

namespace mobile::sync {

namespace errc {
inline constexpr int kNetwork = 3300;      // the server cannot be reached, or the connection broke
inline constexpr int kServer = 3301;       // the server answered with an error
inline constexpr int kMalformed = 3302;    // the answer does not have the form the protocol gives it
inline constexpr int kCredentials = 3303;  // user or password refused
inline constexpr int kNotRegistered = 3304;
inline constexpr int kRegistrationRefused = 580;  // unknown user or wrong activation code
inline constexpr int kTimeout = 3306;
inline constexpr int kCancelled = 3307;
inline constexpr int kNoApplication = 3308;  // the package is not attached to an application
inline constexpr int kBusy = 3309;           // the server asked to come back later
inline constexpr int kTrust = 3310;          // the server's certificate is not trusted
}  // namespace errc

class SynchronizationError : public PersistenceError {
public:
    enum class Kind {
        Network,
        Server,
        Malformed,
        Credentials,
        NotRegistered,
        RegistrationRefused,
        Timeout,
        Cancelled,
        NoApplication,
        Busy,
        Trust
    };

    SynchronizationError(Kind kind, int code, std::string message, int serverCode = 0);
    Kind kind() const noexcept { return kind_; }
    // The server's error code (580, 401, 403, 503, ...), or 0 when the server said nothing.
    int serverCode() const noexcept { return serverCode_; }
    const char* name() const noexcept override { return "SynchronizationError"; }

private:
    Kind kind_;
    int serverCode_;
};

// The failure of a call to the server as a SynchronizationError: transport failures, the server's error
// answers and answers of the wrong form. Any other error is returned as null (it is not the server's).
std::unique_ptr<SynchronizationError> translateFailure(const std::exception& e);
// The connection status a failure leaves: 105 unreachable, 106 asked to wait, 101 refused or malformed;
// 0 when the failure says nothing about the connection (cancelled).
int connectionStatusFor(const SynchronizationError& e);

}  // namespace mobile::sync
