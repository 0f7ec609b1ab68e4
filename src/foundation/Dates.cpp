/*
 * Holds the process-wide default zone and locale, and expresses instants and calendar days in that
 * zone. The defaults sit in one mutex-guarded object, read through getters that return copies, so
 * callers work without the lock. Conversions fetch the zone on each call: a new default applies
 * from the next call on, while a QDateTime made earlier keeps its zone.
 */
#include "foundation/Dates.h"

#include <QTimeZone>

#include <mutex>

namespace foundation {

namespace {
namespace FILE_LOCAL {

QTimeZone deviceZone() {
    const QTimeZone system = QTimeZone::systemTimeZone();
    return system.isValid() ? system : QTimeZone::utc();
}

struct Defaults {
    std::mutex mutex;
    QTimeZone zone = deviceZone();
    QString zoneId = QString::fromUtf8(deviceZone().id());
    QString locale = QStringLiteral("es_ES");
};

// Built on first use, which C++ makes thread-safe and which lets static initialisers elsewhere
// call in at any time.
Defaults& defaults() {
    static Defaults d;
    return d;
}

}  // namespace FILE_LOCAL
}  // namespace

QDateTime currentDate() { return toDateTime(mobile::Clock::current().now()); }

QDateTime toDateTime(mobile::SystemTime time) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    return QDateTime::fromMSecsSinceEpoch(ms, defaultTimeZone());
}

QDate today() { return currentDate().date(); }

QDate localDay(const QDateTime& instant) {
    if (!instant.isValid()) return {};
    // The zone decides the day: 23:30 UTC on 31 January is already 1 February in Madrid.
    return instant.toTimeZone(defaultTimeZone()).date();
}

QString dayText(const QDate& day) { return day.isValid() ? day.toString(Qt::ISODate) : QString(); }

std::optional<QDate> dayFromText(const QString& text) {
    // Refuses a day with more behind it, such as "2026-02-01T10:00" with its 16 characters.
    if (text.size() != 10) return std::nullopt;
    const QDate day = QDate::fromString(text, Qt::ISODate);
    if (!day.isValid()) return std::nullopt;
    return day;
}

mobile::SystemTime toSystemTime(const QDateTime& date) {
    return mobile::SystemTime(
        std::chrono::duration_cast<mobile::SystemTime::duration>(std::chrono::milliseconds(date.toMSecsSinceEpoch())));
}

QString defaultTimeZoneId() {
    auto& d = FILE_LOCAL::defaults();
    std::lock_guard lock(d.mutex);
    return d.zoneId;
}

QTimeZone defaultTimeZone() {
    auto& d = FILE_LOCAL::defaults();
    std::lock_guard lock(d.mutex);
    return d.zone;
}

void setDefaultTimeZoneId(const QString& zoneId) {
    auto& d = FILE_LOCAL::defaults();
    const QTimeZone zone = zoneId.isEmpty() ? FILE_LOCAL::deviceZone() : QTimeZone(zoneId.toUtf8());
    std::lock_guard lock(d.mutex);
    // An unknown id keeps its name (formatters warn about it) but dates stay on the device's clock.
    d.zone = zone.isValid() ? zone : FILE_LOCAL::deviceZone();
    // An empty id is stored as the name of the zone found, so defaultTimeZoneId() does not answer
    // with the empty text after a reset.
    d.zoneId = zoneId.isEmpty() ? QString::fromUtf8(d.zone.id()) : zoneId;
}

QString defaultLocaleId() {
    auto& d = FILE_LOCAL::defaults();
    std::lock_guard lock(d.mutex);
    return d.locale;
}

void setDefaultLocaleId(const QString& localeId) {
    auto& d = FILE_LOCAL::defaults();
    std::lock_guard lock(d.mutex);
    d.locale = localeId;
}

}  // namespace foundation
