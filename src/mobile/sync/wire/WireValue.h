#pragma once
// How a column value travels, by its declared SQL type. Integers (and tinyint flags, also given as true or
// false) are JSON integers; decimals, dates, times and date-times are strings in their exact text form
// ("1234.50", "2024-03-01", "09:30:00", "2024-03-01 09:30:00"), so that no value passes through binary
// floating point; texts are strings within their declared length. The device and the server check values
// with the same rules.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mobile::wire {

enum class ValueKind { Integer, Decimal, Text, Date, Time, DateTime, Binary };

struct SqlType {
    ValueKind kind = ValueKind::Text;
    bool flag = false;   // tinyint: 0 or 1, true or false accepted
    int maxLength = -1;  // characters of a text; -1 unbounded
    int precision = 0;   // digits of a decimal; 0 when not declared
    int scale = 0;       // digits after the point
};

// "integer", "bigint", "tinyint", "decimal(20,0)" (a 64-bit id), "decimal(28,8)", "varchar(300)",
// "LONG VARCHAR", "date", "time", "datetime", ... Letter case and blanks do not matter.
// Nothing for a type this system does not know.
std::optional<SqlType> parseSqlType(std::string_view declared);

// One wire value as the checks tell values apart, read where it lies (a text is a view).
struct WireScalar {
    enum class Kind : std::uint8_t { Null, Boolean, Integer, BigUnsigned, Float, String, Composite };
    Kind kind = Kind::Null;
    bool boolean = false;
    std::int64_t integer = 0;  // of an Integer
    std::string_view text;     // of a String

    static WireScalar of(const nlohmann::json& value);
};

// The value in its one wire form (a flag given as true becomes 1), or the reason it does not fit.
struct CheckedValue {
    nlohmann::json value;
    std::string error;  // empty when the value fits
    bool ok() const { return error.empty(); }
};
CheckedValue checkValue(const SqlType& type, const nlohmann::json& value, bool nullable);
// The same check without the copy: the reason the value does not fit, empty when it fits.
std::string valueError(const SqlType& type, const nlohmann::json& value, bool nullable);
std::string valueError(const SqlType& type, const WireScalar& value, bool nullable);

bool isDecimalText(std::string_view text);
bool isDateText(std::string_view text);      // YYYY-MM-DD, a real calendar day
bool isTimeText(std::string_view text);      // HH:MM:SS
bool isDateTimeText(std::string_view text);  // YYYY-MM-DD HH:MM:SS

// Characters (not bytes) of a UTF-8 text.
std::size_t utf8Length(std::string_view text);
// Whether a UTF-8 text has more than `maxCharacters` characters; a text of no more bytes than that is not counted.
inline bool longerThan(std::string_view text, std::size_t maxCharacters) {
    return text.size() > maxCharacters && utf8Length(text) > maxCharacters;
}

}  // namespace mobile::wire
