#pragma once
// A request for the web view: address, method, headers and body.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

namespace kit {

struct URLRequest {
    QUrl url;
    QByteArray method = "GET";
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    double timeoutInterval = 60;  // seconds

    URLRequest() = default;
    explicit URLRequest(const QUrl& u) : url(u) {}

    // Sets a header, replacing one of the same name (names compare without case).
    void setValue(const QByteArray& value, const QByteArray& header);
    QByteArray value(const QByteArray& header) const;

    static URLRequest post(const QUrl& url, const QByteArray& body,
                           const QByteArray& contentType = "application/x-www-form-urlencoded");
};

// How a navigation came about.
enum class NavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

// Why a load failed. A load stopped before it finished (stopLoading, or a new load) fails with kCancelled.
struct WebError {
    static constexpr int kCancelled = -999;
    int code = 0;
    QString domain;
    QString description;
    QUrl url;
};

}  // namespace kit
