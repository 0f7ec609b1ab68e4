#include "foundation/Dates.h"

#include <QTimeZone>

#include <mutex>

namespace foundation {

namespace dates_detail {

struct Defaults {
    std::mutex mutex;
    QString zone = QStringLiteral("Europe/Madrid");
    QString locale = QStringLiteral("es_ES");
};

Defaults& defaults() {
    static Defaults d;
    return d;
}

}  // namespace dates_detail

QDateTime currentDate() { return toDateTime(mobile::Clock::current().now()); }

QDateTime toDateTime(mobile::SystemTime time) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc());
}

mobile::SystemTime toSystemTime(const QDateTime& date) {
    return mobile::SystemTime(std::chrono::duration_cast<mobile::SystemTime::duration>(
        std::chrono::milliseconds(date.toMSecsSinceEpoch())));
}

QString defaultTimeZoneId() {
    auto& d = dates_detail::defaults();
    std::lock_guard lock(d.mutex);
    return d.zone;
}

void setDefaultTimeZoneId(const QString& zoneId) {
    auto& d = dates_detail::defaults();
    std::lock_guard lock(d.mutex);
    d.zone = zoneId;
}

QString defaultLocaleId() {
    auto& d = dates_detail::defaults();
    std::lock_guard lock(d.mutex);
    return d.locale;
}

void setDefaultLocaleId(const QString& localeId) {
    auto& d = dates_detail::defaults();
    std::lock_guard lock(d.mutex);
    d.locale = localeId;
}

}  // namespace foundation
