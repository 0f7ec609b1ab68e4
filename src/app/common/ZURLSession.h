#pragma once
// The process-wide session for the back end's web services: Qt Network on a thread of its own, with an
// idle time-out per request and a time-out for the whole transfer. Usable from any thread.
#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPair>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class ZURLSession {
public:
    struct Configuration {
        // Longest wait for the next data of a request.
        std::chrono::milliseconds timeoutIntervalForRequest{std::chrono::seconds(450)};
        // Longest time for a whole transfer.
        std::chrono::milliseconds timeoutIntervalForResource{std::chrono::seconds(450)};
        // Kept for callers that ask; every connection may be used.
        bool allowsCellularAccess = true;
    };

    struct Response {
        int statusCode = 0;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        QString errorString;
        bool timedOut = false;
        bool ok() const { return error == QNetworkReply::NoError; }
    };
    using Completion = std::function<void(const Response&)>;

    ZURLSession();
    explicit ZURLSession(Configuration configuration);
    ~ZURLSession();
    ZURLSession(const ZURLSession&) = delete;
    ZURLSession& operator=(const ZURLSession&) = delete;

    const Configuration& configuration() const { return configuration_; }

    // Sends the request; `completion` runs once, on the session's network thread.
    void dataTask(const QNetworkRequest& request, const QByteArray& verb, const QByteArray& body, Completion completion);
    // Sends and waits for the answer. Never call it from a completion of this session.
    Response send(const QNetworkRequest& request, const QByteArray& verb = "GET", const QByteArray& body = {});

private:
    class Worker;
    Configuration configuration_;
    std::unique_ptr<Worker> worker_;
};
