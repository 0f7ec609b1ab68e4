#pragma once
// A failed web request told the way the back end's web callers reason about it: a domain and a signed code
// (the URL error codes: -1001 timed out, -1004 cannot connect, -1013 user authentication required, -1200 to
// -1206 certificate failures, ...), read from the transfer's outcome.
#include "app/common/ZURLSession.h"

#include <QString>

#include <optional>
#include <vector>

struct URLError {
    static inline const QString kURLDomain = QStringLiteral("URLErrorDomain");
    static inline const QString kSSODomain = QStringLiteral("SSOErrorDomain");

    static constexpr int kUnknown = -1;
    static constexpr int kCancelled = -999;
    static constexpr int kUnsupportedURL = -1002;
    static constexpr int kTimedOut = -1001;
    static constexpr int kCannotFindHost = -1003;
    static constexpr int kCannotConnectToHost = -1004;
    static constexpr int kNetworkConnectionLost = -1005;
    static constexpr int kTooManyRedirects = -1007;
    static constexpr int kNotConnectedToInternet = -1009;
    static constexpr int kBadServerResponse = -1011;
    static constexpr int kUserAuthenticationRequired = -1013;
    static constexpr int kInsecureRedirect = -1022;
    static constexpr int kSecureConnectionFailed = -1200;

    QString domain = kURLDomain;
    int code = kUnknown;
    QString description;

    bool isURLDomain() const { return domain == kURLDomain; }
    // -1200 to -1206: the server's or the client's certificate could not be trusted.
    bool isCertificateFailure() const;

    // The error of an answer: none for a transfer that ended with an HTTP status (the status tells), except
    // an authentication the transfer could not give; otherwise the transport failure.
    static std::optional<URLError> fromResponse(const ZURLSession::Response& response);
    static URLError make(const QString& domain, int code, const QString& description);

    // -1200 to -1206.
    static const std::vector<int>& certificateErrorCodes();
};
