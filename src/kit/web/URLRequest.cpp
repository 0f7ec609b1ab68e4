/*
 * Looks headers up without regard to case and keeps their order, as a replaced header stays in its
 * place.
 */
#include "kit/web/URLRequest.h"

namespace kit {

void URLRequest::setValue(const QByteArray& value, const QByteArray& header) {
    for (auto& h : headers) {
        if (h.first.compare(header, Qt::CaseInsensitive) == 0) {
            h.second = value;
            return;
        }
    }
    headers.append({header, value});
}

QByteArray URLRequest::value(const QByteArray& header) const {
    for (const auto& h : headers)
        if (h.first.compare(header, Qt::CaseInsensitive) == 0) return h.second;
    // A missing header and one with an empty value read the same.
    return {};
}

URLRequest URLRequest::post(const QUrl& url, const QByteArray& body, const QByteArray& contentType) {
    URLRequest r(url);
    r.method = "POST";
    r.body = body;
    // Set through setValue like a caller's own header, so a later setValue can replace it.
    r.setValue(contentType, "Content-Type");
    return r;
}

}  // namespace kit
