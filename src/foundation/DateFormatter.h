#pragma once
#include <QDateTime>
#include <QString>

#include <memory>
#include <mutex>
#include <optional>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class SimpleDateFormat;
U_NAMESPACE_END

namespace foundation {

// Formats and parses dates with an LDML pattern ("dd/MM/yyyy HH:mm", "MMMM yyyy", "EEEE") in a locale and a
// time zone (defaults: defaultLocaleId(), defaultTimeZoneId()). Safe to share between threads.
class DateFormatter {
public:
    explicit DateFormatter(const QString& dateFormat = {}, const QString& localeId = {}, const QString& timeZoneId = {});
    ~DateFormatter();
    DateFormatter(const DateFormatter& other);
    DateFormatter& operator=(const DateFormatter& other);

    void setDateFormat(const QString& dateFormat);
    void setLocale(const QString& localeId);
    // An unknown zone id is logged and the default zone is used.
    void setTimeZone(const QString& timeZoneId);
    QString dateFormat() const;
    QString localeId() const;
    QString timeZoneId() const;

    // The empty text for an invalid date or an unusable pattern.
    QString stringFromDate(const QDateTime& date) const;
    // The whole text must match the pattern; anything else (also an impossible date such as 31/02) is empty.
    std::optional<QDateTime> dateFromString(const QString& text) const;

private:
    void rebuild();

    QString pattern_;
    QString locale_;
    QString zone_;
    mutable std::mutex mutex_;
    std::unique_ptr<icu::SimpleDateFormat> format_;
};

}  // namespace foundation
