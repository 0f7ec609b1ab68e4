#pragma once
// Internal: conversions between Qt and ICU types shared by the date classes.
#include "foundation/Dates.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>

namespace foundation::icu_detail {

inline icu::UnicodeString toUnicode(const QString& text) {
    return icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()), static_cast<int32_t>(text.size()));
}

inline QString fromUnicode(const icu::UnicodeString& text) {
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

inline UDate toUDate(const QDateTime& date) { return static_cast<UDate>(date.toMSecsSinceEpoch()); }

// In the default time zone, so that date() is the local day.
inline QDateTime fromUDate(UDate date) { return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(date), defaultTimeZone()); }

// The zone with this id; an empty or unknown id gives nullptr.
inline std::unique_ptr<icu::TimeZone> zoneFor(const QString& zoneId) {
    if (zoneId.isEmpty()) return nullptr;
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(toUnicode(zoneId)));
    if (!zone || *zone == icu::TimeZone::getUnknown()) return nullptr;
    return zone;
}

}  // namespace foundation::icu_detail
