/*
 * Turns the outcome of a finished transfer into the domain and code that the sign-on code
 * compares. fromResponse() decides in a fixed order: no error, then an authentication demand, then
 * any HTTP status, and only then the transport failure, so moving a step changes which answers
 * count as errors.
 */
#include "app/sso/URLError.h"

#include <algorithm>

bool URLError::isCertificateFailure() const {
    const auto& codes = certificateErrorCodes();
    // The domain is checked as well, because a number means something only within its own domain.
    return isURLDomain() && std::find(codes.begin(), codes.end(), code) != codes.end();
}

URLError URLError::make(const QString& domain, int code, const QString& description) {
    URLError e;
    e.domain = domain;
    e.code = code;
    e.description = description;
    return e;
}

const std::vector<int>& URLError::certificateErrorCodes() {
    static const std::vector<int> codes{-1200, -1201, -1202, -1203, -1204, -1205, -1206};
    return codes;
}

std::optional<URLError> URLError::fromResponse(const ZURLSession::Response& response) {
    using E = QNetworkReply::NetworkError;
    if (response.error == E::NoError) return std::nullopt;
    const QString text = response.errorString;
    // Runs before the status test on purpose: a 401 reported as an authentication error gives
    // -1013, whereas a 404 reported as content not found falls through to the next test and gives
    // no error.
    switch (response.error) {
        case E::AuthenticationRequiredError:
        case E::ProxyAuthenticationRequiredError:
            return make(kURLDomain, kUserAuthenticationRequired, text);
        default:
            break;
    }
    // With an HTTP status the request reached the server: the status is the answer.
    if (response.statusCode != 0) return std::nullopt;
    switch (response.error) {
        case E::ConnectionRefusedError:
        case E::ProxyConnectionRefusedError:
            return make(kURLDomain, kCannotConnectToHost, text);
        case E::RemoteHostClosedError:
        case E::ProxyConnectionClosedError:
            return make(kURLDomain, kNetworkConnectionLost, text);
        case E::HostNotFoundError:
        case E::ProxyNotFoundError:
            return make(kURLDomain, kCannotFindHost, text);
        case E::TimeoutError:
        case E::ProxyTimeoutError:
            return make(kURLDomain, kTimedOut, text);
        case E::OperationCanceledError:
            // Qt reports an aborted transfer with this one value, so the timedOut flag separates a
            // timeout (-1001) from a cancellation (-999).
            return make(kURLDomain, response.timedOut ? kTimedOut : kCancelled, text);
        case E::SslHandshakeFailedError:
            // This gives -1200, which isCertificateFailure() accepts, so a failed TLS handshake
            // stops the sign-on from trying its second path.
            return make(kURLDomain, kSecureConnectionFailed, text);
        case E::TemporaryNetworkFailureError:
        case E::NetworkSessionFailedError:
        case E::BackgroundRequestNotAllowedError:
            return make(kURLDomain, kNotConnectedToInternet, text);
        case E::TooManyRedirectsError:
            return make(kURLDomain, kTooManyRedirects, text);
        case E::InsecureRedirectError:
            return make(kURLDomain, kInsecureRedirect, text);
        case E::ProtocolUnknownError:
        case E::ProtocolInvalidOperationError:
            return make(kURLDomain, kUnsupportedURL, text);
        case E::ProtocolFailure:
            return make(kURLDomain, kBadServerResponse, text);
        default:
            return make(kURLDomain, kUnknown, text);
    }
}
