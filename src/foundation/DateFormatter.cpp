/*
 * Turns dates into text and text into dates through one ICU format object, built from a pattern, a
 * locale and a zone id. Those three texts are the source: a change to one of them makes rebuild()
 * construct the object anew, and both conversions just use the result. mutex_ covers the texts and
 * the object together, so a conversion on one thread never meets a half-changed formatter. An
 * unusable pattern leaves no object, and the conversions then answer empty.
 */
#include "foundation/DateFormatter.h"

#include "foundation/Dates.h"
#include "foundation/IcuSupport.h"
#include "mobile/log/Logger.h"

#include <unicode/smpdtfmt.h>

namespace foundation {

// Empty ids are resolved here, once: a later change of the process defaults does not alter the
// locale and zone ids held by an existing formatter.
DateFormatter::DateFormatter(const QString& dateFormat, const QString& localeId, const QString& timeZoneId)
    : pattern_(dateFormat),
      locale_(localeId.isEmpty() ? defaultLocaleId() : localeId),
      zone_(timeZoneId.isEmpty() ? defaultTimeZoneId() : timeZoneId) {
    rebuild();
}

DateFormatter::~DateFormatter() = default;

DateFormatter::DateFormatter(const DateFormatter& other)
    : pattern_(other.dateFormat()), locale_(other.localeId()), zone_(other.timeZoneId()) {
    rebuild();
}

DateFormatter& DateFormatter::operator=(const DateFormatter& other) {
    if (this != &other) {
        // Read before mutex_ is taken: the getters lock the other formatter's mutex, and holding
        // both at once could deadlock two threads that assign a to b and b to a.
        QString pattern = other.dateFormat(), locale = other.localeId(), zone = other.timeZoneId();
        std::lock_guard lock(mutex_);
        pattern_ = pattern;
        locale_ = locale;
        zone_ = zone;
        rebuild();
    }
    return *this;
}

void DateFormatter::setDateFormat(const QString& dateFormat) {
    std::lock_guard lock(mutex_);
    pattern_ = dateFormat;
    rebuild();
}

void DateFormatter::setLocale(const QString& localeId) {
    std::lock_guard lock(mutex_);
    locale_ = localeId.isEmpty() ? defaultLocaleId() : localeId;
    rebuild();
}

void DateFormatter::setTimeZone(const QString& timeZoneId) {
    std::lock_guard lock(mutex_);
    zone_ = timeZoneId.isEmpty() ? defaultTimeZoneId() : timeZoneId;
    rebuild();
}

QString DateFormatter::dateFormat() const {
    std::lock_guard lock(mutex_);
    return pattern_;
}

QString DateFormatter::localeId() const {
    std::lock_guard lock(mutex_);
    return locale_;
}

QString DateFormatter::timeZoneId() const {
    std::lock_guard lock(mutex_);
    return zone_;
}

// Called with mutex_ held (or from a constructor).
void DateFormatter::rebuild() {
    // Dropped first, so that a bad pattern cannot leave the previous pattern's object in use.
    format_.reset();
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(icu_detail::toUnicode(pattern_),
                                                          icu::Locale(locale_.toUtf8().constData()), status);
    if (U_FAILURE(status)) {
        MLOG_ERROR("Patron de fecha no valido: %@ (%@)", pattern_.toStdString(), u_errorName(status));
        return;
    }
    auto zone = icu_detail::zoneFor(zone_);
    if (!zone) {
        // zone_ keeps the unknown id, so timeZoneId() still answers what was set.
        MLOG_WARN("Zona horaria desconocida: %@; se usa %@", zone_.toStdString(), defaultTimeZoneId().toStdString());
        zone = icu_detail::zoneFor(defaultTimeZoneId());
    }
    if (zone) format->adoptTimeZone(zone.release());
    // Strict: "31/02/2026" is no date, not the 3rd of March.
    format->setLenient(false);
    format_ = std::move(format);
}

QString DateFormatter::stringFromDate(const QDateTime& date) const {
    if (!date.isValid()) return {};
    std::lock_guard lock(mutex_);
    if (!format_) return {};
    icu::UnicodeString out;
    format_->format(icu_detail::toUDate(date), out);
    return icu_detail::fromUnicode(out);
}

std::optional<QDateTime> DateFormatter::dateFromString(const QString& text) const {
    if (text.isEmpty()) return std::nullopt;
    const icu::UnicodeString input = icu_detail::toUnicode(text);
    std::lock_guard lock(mutex_);
    if (!format_) return std::nullopt;
    icu::ParsePosition position(0);
    const UDate date = format_->parse(input, position);
    // Parsing may stop before the end of the text: with "dd/MM/yyyy", "01/02/2026x" stops at index
    // 10 of 11 and is refused.
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) return std::nullopt;
    return icu_detail::fromUDate(date);
}

}  // namespace foundation
