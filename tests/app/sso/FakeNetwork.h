/*
 * Stands in for the transport of the sign-on tests by putting one sender into the process-wide
 * slot of SSOSession. A test queues answers built by http() or failure() under a path, runs the
 * code under test, then compares the recorded requests. The sender calls the completion before it
 * returns, so a whole chain of request, sign-on and replay can run inside one call. One mutex
 * guards both the queues and the record.
 */
#pragma once
// A scripted network for the sign-on: answers requests by path from queues of answers (the last answer of a
// queue repeats), records what was sent, and is installed as the shared sender while it lives.
#include "app/sso/SSOSession.h"

#include <QNetworkRequest>
#include <QString>
#include <QUrl>

#include <deque>
#include <map>
#include <mutex>
#include <vector>

namespace ssotest {

// 200 is the single status that carries no error. Statuses not listed go by range: http(502) gets
// UnknownServerError, http(418) gets UnknownContentError.
inline ZURLSession::Response http(int status, QByteArray body = {}) {
    ZURLSession::Response r;
    r.statusCode = status;
    r.body = std::move(body);
    // The errors the HTTP stack reports beside such statuses.
    switch (status) {
        case 200:
            break;
        case 401:
            r.error = QNetworkReply::AuthenticationRequiredError;
            break;
        case 407:
            r.error = QNetworkReply::ProxyAuthenticationRequiredError;
            break;
        case 403:
            r.error = QNetworkReply::ContentAccessDenied;
            break;
        case 404:
            r.error = QNetworkReply::ContentNotFoundError;
            break;
        case 500:
            r.error = QNetworkReply::InternalServerError;
            break;
        case 503:
            r.error = QNetworkReply::ServiceUnavailableError;
            break;
        default:
            r.error = status >= 500 ? QNetworkReply::UnknownServerError : QNetworkReply::UnknownContentError;
            break;
    }
    if (r.error != QNetworkReply::NoError) r.errorString = QStringLiteral("HTTP %1").arg(status);
    return r;
}

// A transfer that ended without an HTTP status.
inline ZURLSession::Response failure(QNetworkReply::NetworkError error) {
    ZURLSession::Response r;
    r.error = error;
    r.errorString = QStringLiteral("transport error %1").arg(static_cast<int>(error));
    // Qt ends a request whose transfer timeout has run out with OperationCanceledError, so that
    // error doubles as the timeout here.
    r.timedOut = error == QNetworkReply::OperationCanceledError;
    return r;
}

class FakeNetwork {
public:
    struct Sent {
        QUrl url;
        QByteArray verb;
        QNetworkRequest request;
    };

    FakeNetwork() {
        SSOSession::setShared([this](const QNetworkRequest& request, const QByteArray& verb, const QByteArray&,
                                     ZURLSession::Completion completion) {
            ZURLSession::Response answer;
            {
                // The lock must end before the completion runs: a completion may send the next
                // request through this same sender, and locking this non-recursive mutex twice on
                // one thread would deadlock.
                std::lock_guard lock(mutex_);
                sent_.push_back({request.url(), verb, request});
                // A path without a script gets an empty queue here and is answered as a refused
                // connection, but it is still recorded.
                auto& queue = answers_[request.url().path()];
                if (queue.empty()) {
                    answer = failure(QNetworkReply::ConnectionRefusedError);
                } else {
                    answer = queue.front();
                    if (queue.size() > 1) queue.pop_front();
                }
            }
            completion(answer);
        });
    }
    // Clears the slot and does not bring back a sender installed earlier.
    ~FakeNetwork() { SSOSession::setShared(nullptr); }
    FakeNetwork(const FakeNetwork&) = delete;
    FakeNetwork& operator=(const FakeNetwork&) = delete;

    // Answers for one path, in order.
    void answer(const QString& path, std::vector<ZURLSession::Response> answers) {
        std::lock_guard lock(mutex_);
        // Replaces what was left of an earlier script for the path.
        answers_[path] = std::deque<ZURLSession::Response>(answers.begin(), answers.end());
    }
    std::vector<Sent> sent() const {
        std::lock_guard lock(mutex_);
        return sent_;
    }
    std::vector<QString> paths() const {
        std::vector<QString> out;
        for (const auto& s : sent()) out.push_back(s.url.path());
        return out;
    }

private:
    mutable std::mutex mutex_;
    std::map<QString, std::deque<ZURLSession::Response>> answers_;
    std::vector<Sent> sent_;
};

}  // namespace ssotest
