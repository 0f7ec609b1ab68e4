#pragma once
// "Now" from the process clock, conversions between the clock's time points and QDateTime, and the process
// defaults for time zone and locale of formatters and calendars.
#include "mobile/core/Clock.h"

#include <QDateTime>
#include <QString>

namespace foundation {

// mobile::Clock::current().now() as a UTC QDateTime (millisecond precision).
QDateTime currentDate();
QDateTime toDateTime(mobile::SystemTime time);
mobile::SystemTime toSystemTime(const QDateTime& date);

// "Europe/Madrid" unless set otherwise.
QString defaultTimeZoneId();
void setDefaultTimeZoneId(const QString& zoneId);
// "es_ES" unless set otherwise.
QString defaultLocaleId();
void setDefaultLocaleId(const QString& localeId);

}  // namespace foundation
