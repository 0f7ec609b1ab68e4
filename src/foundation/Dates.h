#pragma once
// "Now" from the process clock, conversions between the clock's time points and QDateTime, calendar days,
// and the process defaults for time zone and locale of formatters and calendars.
#include "mobile/core/Clock.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <optional>

namespace foundation {

// mobile::Clock::current().now() in the default time zone (millisecond precision).
QDateTime currentDate();
// A point in time in the default time zone, so that date() and time() are the device's wall clock.
QDateTime toDateTime(mobile::SystemTime time);
mobile::SystemTime toSystemTime(const QDateTime& date);

// Calendar days are the device's local days: today, and the day a point in time falls on.
QDate today();
QDate localDay(const QDateTime& instant);
// A day as stored ("yyyy-MM-dd"); empty when the text is not one.
QString dayText(const QDate& day);
std::optional<QDate> dayFromText(const QString& text);

// The device's time zone (the process's) unless set otherwise; an empty id goes back to it.
QString defaultTimeZoneId();
QTimeZone defaultTimeZone();
void setDefaultTimeZoneId(const QString& zoneId);
// "es_ES" unless set otherwise.
QString defaultLocaleId();
void setDefaultLocaleId(const QString& localeId);

}  // namespace foundation
