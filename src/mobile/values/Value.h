#pragma once
// One attribute value of a business object: absent, or a value of one of the scalar data types.
// Objects keep their attributes in a vector of these; generated accessors are typed views on it.
#include "mobile/values/DateTime.h"
#include "mobile/values/Decimal.h"
#include "mobile/values/ValueStorage.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace mobile {

class DataType;

// Room for the text of any value that is not a text (the widest is a date-time).
struct ValueText {
    char chars[DateTime::kTextSize];
};

enum class ValueKind : unsigned char { Null, Bool, Int, Long, Char, String, Decimal, Date, Time, DateTime };

class Value {
public:
    Value() = default;
    Value(std::nullopt_t) {}                                            // NOLINT
    Value(bool v) : v_(std::in_place_type<bool>, v) {}                  // NOLINT
    Value(std::int32_t v) : v_(std::in_place_type<std::int32_t>, v) {}  // NOLINT
    Value(std::int64_t v) : v_(std::in_place_type<std::int64_t>, v) {}  // NOLINT
    Value(char16_t v) : v_(std::in_place_type<char16_t>, v) {}          // NOLINT
    Value(const char* v) : v_(std::string_view(v)) {}                   // NOLINT
    Value(const std::string& v) : v_(std::string_view(v)) {}            // NOLINT
    Value(std::string_view v) : v_(v) {}                                // NOLINT
    Value(Decimal v) : v_(std::in_place_type<Decimal>, v) {}            // NOLINT
    Value(Date v) : v_(std::in_place_type<Date>, v) {}                  // NOLINT
    Value(Time v) : v_(std::in_place_type<Time>, v) {}                  // NOLINT
    Value(DateTime v) : v_(std::in_place_type<DateTime>, v) {}          // NOLINT
    template <class T>
    Value(const std::optional<T>& v) {  // NOLINT
        if (v) *this = Value(*v);
    }

    // Writes in place, for readers that fill an object's values column by column: a text reuses the
    // text already held, and no temporary value is made.
    void setNull() { v_.emplace<std::monostate>(); }
    void setText(std::string_view v) { v_.setText(v); }
    template <class T>
    void setScalar(T v) {
        v_.emplace<T>(v);
    }
    // The same as `*this = o` (a text written into this value's own text where both hold one), for writers
    // that copy a column row after row.
    void copyFrom(const Value& o) { v_ = o.v_; }
    ValueKind kind() const { return static_cast<ValueKind>(v_.index()); }
    bool isNull() const { return v_.index() == 0; }
    // Read in place, for binders that have switched on kind() already: a text's own bytes (none for any other
    // kind), and the integer of a Bool, Int or Long (0 for any other kind).
    std::optional<std::string_view> textIf() const {
        if (!v_.holdsText()) return std::nullopt;
        return v_.text();
    }
    // How many bytes from the start of a text's bytes may be read (the room they sit in): at least their size.
    std::size_t textRoom() const { return v_.textRoom(); }
    std::int64_t integer() const {
        switch (v_.index()) {
            case 1:
                return *v_.get_if<bool>() ? 1 : 0;
            case 2:
                return *v_.get_if<std::int32_t>();
            case 3:
                return *v_.get_if<std::int64_t>();
            default:
                return 0;
        }
    }

    // Typed reads. An absent value reads as the empty text, zero or false; a value of another kind
    // is converted where that is exact (an integer read as a decimal), else reads as absent. A text is read in
    // place: its bytes stay valid while this value lives unchanged.
    std::string_view string() const { return v_.text(); }
    std::optional<std::string> optString() const;
    std::int64_t asLong() const {
        // The kind most reads meet (keys, counters), read in place.
        if (const auto* v = v_.get_if<std::int64_t>()) return *v;
        return optLong().value_or(0);
    }
    std::optional<std::int64_t> optLong() const;
    std::int32_t asInt() const;
    std::optional<std::int32_t> optInt() const;
    bool asBool() const {
        if (const auto* v = v_.get_if<bool>()) return *v;
        return optLong().value_or(0) != 0;
    }
    char16_t asChar() const;
    Decimal asDecimal() const;
    std::optional<Decimal> optDecimal() const;
    std::optional<Date> optDate() const;
    std::optional<Time> optTime() const;
    std::optional<DateTime> optDateTime() const;

    // The text form used in keys, traces and the text form of objects; absent gives "(null)".
    std::string toText() const;
    // The same text without making one: a text's own bytes, any other kind written into `room`. Valid while
    // both live and the value is unchanged.
    std::string_view textView(ValueText& room) const;
    // The value as the given data type holds it: texts parsed into decimals and dates, integers
    // narrowed; raises a PersistenceError when the value cannot be read as that type.
    Value convertedTo(const DataType& type) const;

    bool operator==(const Value& o) const { return v_ == o.v_; }

private:
    ValueStorage v_;
};

// Every object holds one value per attribute: a kind that widened them (a 16-byte alignment, a text laid out as
// the standard library's) would cost every list read more memory to fill, walk and free.
static_assert(sizeof(Value) == 24, "a value is its storage, no more");

// Encodes one UTF-16 code unit as UTF-8 (the storage and JSON form of a "char").
std::string charToText(char16_t c);
// The same into `out` (at least 3 chars); returns the end.
char* writeChar(char16_t c, char* out);
// The first character of a UTF-8 text as one UTF-16 code unit (0 for the empty text).
char16_t textToChar(std::string_view text);

}  // namespace mobile
