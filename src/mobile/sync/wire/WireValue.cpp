/*
 * Reads declared SQL column types and checks JSON values against them. parseSqlType turns a
 * declaration into a kind with its limits; valueError then compares a value, reduced to a
 * WireScalar, with that type and answers with an empty string when it fits or the reason when it
 * does not. checkValue adds the value to store, with flags brought to 0 or 1. The text checks for
 * decimals, dates and times accept one exact form each and do not depend on the locale's number
 * format.
 */
#include "mobile/sync/wire/WireValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>

namespace mobile::wire {

namespace {
namespace FILE_LOCAL {

// Makes spelling irrelevant to the name comparisons: "DECIMAL (10, 2)" becomes "decimal(10,2)".
std::string squeeze(std::string_view in) {
    std::string out;
    for (char c : in)
        if (!std::isspace(static_cast<unsigned char>(c))) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// "name(a,b)" -> name, a, b; the numbers are -1 when absent.
bool splitType(const std::string& t, std::string& name, int& a, int& b) {
    a = b = -1;
    auto open = t.find('(');
    if (open == std::string::npos) {
        name = t;
        return true;
    }
    // The text holds at least the parenthesis found above, so back() has a character to read.
    if (t.back() != ')') return false;
    name = t.substr(0, open);
    std::string args = t.substr(open + 1, t.size() - open - 2);
    auto comma = args.find(',');
    // The whole argument must be a number from 0 up that fits an int; an empty one, "10x" and "-1"
    // are refused.
    auto num = [](std::string_view s, int& out) {
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && p == s.data() + s.size() && out >= 0;
    };
    if (comma == std::string::npos) return num(args, a);
    // "decimal(10,2)" gives 10 and 2. A third argument fails, because "2,3" is not a number.
    return num(std::string_view(args).substr(0, comma), a) && num(std::string_view(args).substr(comma + 1), b);
}

// Also checks the bounds, so a true result means number() can read the same range.
bool digits(std::string_view s, std::size_t from, std::size_t count) {
    if (from + count > s.size()) return false;
    for (std::size_t i = from; i < from + count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

// The caller must have checked the range with digits(); nothing is tested here.
int number(std::string_view s, std::size_t from, std::size_t count) {
    int v = 0;
    for (std::size_t i = from; i < from + count; ++i) v = v * 10 + (s[i] - '0');
    return v;
}

}  // namespace FILE_LOCAL
}  // namespace

// Gives nothing for an unknown name or malformed arguments. Arguments of a type that has no use
// for them are accepted and ignored, as in "integer(4)".
std::optional<SqlType> parseSqlType(std::string_view declared) {
    std::string name;
    int a = -1, b = -1;
    // "long varchar" and "long binary" squeeze to one word.
    if (!FILE_LOCAL::splitType(FILE_LOCAL::squeeze(declared), name, a, b)) return std::nullopt;
    SqlType t;
    if (name == "integer" || name == "int" || name == "smallint" || name == "bigint" || name == "unsignedbigint") {
        t.kind = ValueKind::Integer;
    } else if (name == "tinyint" || name == "bit" || name == "boolean") {
        t.kind = ValueKind::Integer;
        t.flag = true;
    } else if (name == "decimal" || name == "numeric") {
        // A plain "decimal" gets precision 0, which valueError takes as no limit.
        t.precision = a < 0 ? 0 : a;
        t.scale = b < 0 ? 0 : b;
        // decimal(20,0) is how 64-bit ids are declared; wider integers and any fraction travel as text.
        t.kind = (a > 0 && t.scale == 0 && a <= 20) ? ValueKind::Integer : ValueKind::Decimal;
    } else if (name == "float" || name == "double" || name == "real") {
        // Precision is not set here, so only the form of the number is checked.
        t.kind = ValueKind::Decimal;
    } else if (name == "varchar" || name == "char" || name == "nvarchar" || name == "nchar" || name == "text" ||
               name == "longvarchar" || name == "longnvarchar" || name == "clob" || name == "string") {
        t.kind = ValueKind::Text;
        // -1 means no limit: for a varchar declared without a length, and for the long text types
        // even when one is given.
        t.maxLength = (name == "varchar" || name == "char" || name == "nvarchar" || name == "nchar") ? a : -1;
    } else if (name == "date") {
        t.kind = ValueKind::Date;
    } else if (name == "time") {
        t.kind = ValueKind::Time;
    } else if (name == "datetime" || name == "timestamp") {
        t.kind = ValueKind::DateTime;
    } else if (name == "binary" || name == "varbinary" || name == "longbinary" || name == "blob") {
        t.kind = ValueKind::Binary;
        // A declared length is dropped, so a binary value is checked only for being a string.
        t.maxLength = -1;
    } else {
        return std::nullopt;
    }
    return t;
}

// Accepts "12" and "-0.50"; refuses an empty text, "+1", ".5", "5." and "1e3", since digits are
// required on both sides of a point.
bool isDecimalText(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-') ++i;
    std::size_t intStart = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    if (i == intStart) return false;
    if (i == s.size()) return true;
    if (s[i] != '.') return false;
    ++i;
    std::size_t fracStart = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    return i > fracStart && i == s.size();
}

bool isDateText(std::string_view s) {
    // The length is tested first, which makes the fixed positions after it valid to read.
    if (s.size() != 10 || s[4] != '-' || s[7] != '-' || !FILE_LOCAL::digits(s, 0, 4) || !FILE_LOCAL::digits(s, 5, 2) ||
        !FILE_LOCAL::digits(s, 8, 2))
        return false;
    int y = FILE_LOCAL::number(s, 0, 4), m = FILE_LOCAL::number(s, 5, 2), d = FILE_LOCAL::number(s, 8, 2);
    // Has to come before the table lookup: month 0 or 13 would index outside it.
    if (m < 1 || m > 12 || d < 1) return false;
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2024 and 2000 are leap years, 1900 is not; so 2024-02-29 passes with a maximum of 28 + 1.
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    int max = days[m - 1] + (m == 2 && leap ? 1 : 0);
    return d <= max;
}

bool isTimeText(std::string_view s) {
    if (s.size() != 8 || s[2] != ':' || s[5] != ':' || !FILE_LOCAL::digits(s, 0, 2) || !FILE_LOCAL::digits(s, 3, 2) ||
        !FILE_LOCAL::digits(s, 6, 2))
        return false;
    // "23:59:59" is the last time accepted; "24:00:00" and a leap second "23:59:60" are refused.
    return FILE_LOCAL::number(s, 0, 2) < 24 && FILE_LOCAL::number(s, 3, 2) < 60 && FILE_LOCAL::number(s, 6, 2) < 60;
}

bool isDateTimeText(std::string_view s) {
    // The separator is a single space; the form with a "T" is refused.
    return s.size() == 19 && s[10] == ' ' && isDateText(s.substr(0, 10)) && isTimeText(s.substr(11));
}

// Counts the bytes that do not continue a character (those not of the form 10xxxxxx): "São" has 4
// bytes and gives 3.
std::size_t utf8Length(std::string_view s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

WireScalar WireScalar::of(const nlohmann::json& v) {
    WireScalar s;
    if (v.is_null()) {
        s.kind = Kind::Null;
    } else if (v.is_boolean()) {
        s.kind = Kind::Boolean;
        s.boolean = v.get<bool>();
    } else if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
        // Tested before the integer case, because the library calls unsigned numbers integers too,
        // and reading one above INT64_MAX as signed would change its value.
        s.kind = Kind::BigUnsigned;
    } else if (v.is_number_integer()) {
        s.kind = Kind::Integer;
        s.integer = v.get<std::int64_t>();
    } else if (v.is_number_float()) {
        // No value is kept, since no column type accepts a JSON float: 1.0 is refused for an
        // integer, and decimals travel as strings.
        s.kind = Kind::Float;
    } else if (v.is_string()) {
        s.kind = Kind::String;
        s.text = v.get_ref<const std::string&>();
    } else {
        s.kind = Kind::Composite;
    }
    return s;
}

std::string valueError(const SqlType& type, const nlohmann::json& v, bool nullable) {
    return valueError(type, WireScalar::of(v), nullable);
}

// Returns an empty string for a value that fits. Null is settled before the type is looked at, so
// it depends on nullable alone.
std::string valueError(const SqlType& type, const WireScalar& v, bool nullable) {
    using Kind = WireScalar::Kind;
    if (v.kind == Kind::Null) return nullable ? std::string() : "a value is required";
    switch (type.kind) {
        case ValueKind::Integer:
            // true and false pass only for flag columns; any other integer column refuses them.
            if (type.flag && v.kind == Kind::Boolean) return {};
            if (v.kind == Kind::BigUnsigned) return "an integer out of range";
            if (v.kind == Kind::Integer) {
                if (type.flag && v.integer != 0 && v.integer != 1) return "a flag must be 0 or 1";
                return {};
            }
            return type.flag ? "expected true, false, 0 or 1" : "expected an integer";
        case ValueKind::Decimal: {
            if (v.kind != Kind::String) return "a decimal travels as a string";
            if (!isDecimalText(v.text)) return "not a decimal number";
            if (type.precision > 0) {
                std::string_view body(v.text);
                if (!body.empty() && body.front() == '-') body.remove_prefix(1);
                auto dot = body.find('.');
                std::string_view ip = body.substr(0, dot);
                std::string_view fp = dot == std::string_view::npos ? std::string_view{} : body.substr(dot + 1);
                while (ip.size() > 1 && ip.front() == '0') ip.remove_prefix(1);
                while (!fp.empty() && fp.back() == '0') fp.remove_suffix(1);
                // For decimal(5,2), "-0123.450" loses its sign and outer zeros and leaves "123"
                // and "45": 3 digits of the 5 - 2 allowed and 2 of 2, so it fits, while "1234.5"
                // does not. A lone "0" counts as no digit, so "0.5" fits decimal(2,2).
                std::size_t intDigits = (ip == "0") ? 0 : ip.size();
                if (fp.size() > static_cast<std::size_t>(type.scale) ||
                    intDigits > static_cast<std::size_t>(type.precision - type.scale))
                    return "the decimal does not fit its declared precision";
            }
            return {};
        }
        case ValueKind::Text:
        case ValueKind::Binary:
            if (v.kind != Kind::String) return "expected a string";
            // The limit is tested for -1 first, as the cast would turn that into a huge length.
            if (type.maxLength >= 0 && longerThan(v.text, static_cast<std::size_t>(type.maxLength)))
                return "longer than " + std::to_string(type.maxLength) + " characters";
            return {};
        case ValueKind::Date:
        case ValueKind::Time:
        case ValueKind::DateTime: {
            bool fits = v.kind == Kind::String && (type.kind == ValueKind::Date   ? isDateText(v.text)
                                                   : type.kind == ValueKind::Time ? isTimeText(v.text)
                                                                                  : isDateTimeText(v.text));
            if (fits) return {};
            return type.kind == ValueKind::Date   ? "expected a date \"YYYY-MM-DD\""
                   : type.kind == ValueKind::Time ? "expected a time \"HH:MM:SS\""
                                                  : "expected a date-time \"YYYY-MM-DD HH:MM:SS\"";
        }
    }
    return "unknown type";
}

CheckedValue checkValue(const SqlType& type, const nlohmann::json& v, bool nullable) {
    CheckedValue out;
    out.error = valueError(type, v, nullable);
    // On an error or a null, value is left as it was constructed.
    if (!out.ok() || v.is_null()) return out;
    // A flag sent as true is stored as 1, so both spellings end up as the same integer.
    if (type.kind == ValueKind::Integer && type.flag && v.is_boolean())
        out.value = v.get<bool>() ? 1 : 0;
    else
        out.value = v;
    return out;
}

}  // namespace mobile::wire
