#pragma once
// One attribute value of a business object: absent, or a value of one of the scalar data types.
// Objects keep their attributes in a vector of these; generated accessors are typed views on it.
#include "mobile/values/DateTime.h"
#include "mobile/values/Decimal.h"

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
    Value(std::nullopt_t) {}                           // NOLINT
    Value(bool v) : v_(v) {}                           // NOLINT
    Value(std::int32_t v) : v_(v) {}                   // NOLINT
    Value(std::int64_t v) : v_(v) {}                   // NOLINT
    Value(char16_t v) : v_(v) {}                       // NOLINT
    Value(const char* v) : v_(std::string(v)) {}       // NOLINT
    Value(std::string v) : v_(std::move(v)) {}         // NOLINT
    Value(std::string_view v) : v_(std::string(v)) {}  // NOLINT
    Value(Decimal v) : v_(v) {}                        // NOLINT
    Value(Date v) : v_(v) {}                           // NOLINT
    Value(Time v) : v_(v) {}                           // NOLINT
    Value(DateTime v) : v_(v) {}                       // NOLINT
    template <class T>
    Value(const std::optional<T>& v) {  // NOLINT
        if (v) *this = Value(*v);
    }

    // Writes in place, for readers that fill an object's values column by column: a text reuses the
    // text already held, and no temporary value is made.
    void setNull() {
        if (v_.index() != 0) v_.emplace<std::monostate>();
    }
    void setText(std::string_view v) {
        if (auto* s = std::get_if<std::string>(&v_)) {
            s->assign(v);
        } else if (v_.index() == 0) {
            // Made in place over the null, with no temporary text to move in and destroy; should the text's memory
            // not be had, the null is made again, so that the value stays whole.
            try {
                std::construct_at(&v_, std::in_place_type<std::string>, v);
            } catch (...) {
                std::construct_at(&v_);
                throw;
            }
        } else {
            // The text is made before the held value goes, so that a failure leaves the value as it was.
            v_.emplace<std::string>(std::string(v));
        }
    }
    template <class T>
    void setScalar(T v) {
        fill<T>(v);
    }
    // The same as `*this = o`, cheaper where both hold the same kind (a column written row after row): a text
    // is written into this value's own text, any other kind copied without the general assignment's dispatch.
    void copyFrom(const Value& o) {
        if (v_.index() == o.v_.index()) {
            switch (o.kind()) {
                case ValueKind::Null:
                    return;
                case ValueKind::Bool:
                    return same<bool>(o);
                case ValueKind::Int:
                    return same<std::int32_t>(o);
                case ValueKind::Long:
                    return same<std::int64_t>(o);
                case ValueKind::Char:
                    return same<char16_t>(o);
                case ValueKind::String:
                    return same<std::string>(o);
                case ValueKind::Decimal:
                    return same<Decimal>(o);
                case ValueKind::Date:
                    return same<Date>(o);
                case ValueKind::Time:
                    return same<Time>(o);
                case ValueKind::DateTime:
                    return same<DateTime>(o);
            }
        }
        v_ = o.v_;
    }
    ValueKind kind() const { return static_cast<ValueKind>(v_.index()); }
    bool isNull() const { return v_.index() == 0; }
    // Read in place, for binders that have switched on kind() already: a text's own string (null for any other
    // kind), and the integer of a Bool, Int or Long (0 for any other kind).
    const std::string* textIf() const { return std::get_if<std::string>(&v_); }
    std::int64_t integer() const {
        switch (v_.index()) {
            case 1:
                return *std::get_if<bool>(&v_) ? 1 : 0;
            case 2:
                return *std::get_if<std::int32_t>(&v_);
            case 3:
                return *std::get_if<std::int64_t>(&v_);
            default:
                return 0;
        }
    }

    // Typed reads. An absent value reads as the empty text, zero or false; a value of another kind
    // is converted where that is exact (an integer read as a decimal), else reads as absent.
    const std::string& string() const;
    std::optional<std::string> optString() const;
    std::int64_t asLong() const {
        // The kind most reads meet (keys, counters), read in place.
        if (const auto* v = std::get_if<std::int64_t>(&v_)) return *v;
        return optLong().value_or(0);
    }
    std::optional<std::int64_t> optLong() const;
    std::int32_t asInt() const;
    std::optional<std::int32_t> optInt() const;
    bool asBool() const {
        if (const auto* v = std::get_if<bool>(&v_)) return *v;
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
    template <class T>
    void same(const Value& o) {
        *std::get_if<T>(&v_) = *std::get_if<T>(&o.v_);
    }
    // Readers fill values that start null, and a null holds nothing to destroy: the new value is made over it
    // without the variant's destroy step (a call through a table per column read). `v` must not throw on the way in.
    template <class T, class A>
    void fill(A&& v) noexcept {
        if (v_.index() == 0)
            std::construct_at(&v_, std::in_place_type<T>, std::forward<A>(v));
        else
            v_.emplace<T>(std::forward<A>(v));
    }

    std::variant<std::monostate, bool, std::int32_t, std::int64_t, char16_t, std::string, Decimal, Date, Time, DateTime> v_;
};

// Every object holds one value per attribute: a kind that widened them (a 16-byte alignment) would cost every
// list read a sixth more memory to fill and walk.
static_assert(sizeof(Value) <= sizeof(std::string) + alignof(std::string), "a value is a text and its kind, no more");

// Encodes one UTF-16 code unit as UTF-8 (the storage and JSON form of a "char").
std::string charToText(char16_t c);
// The same into `out` (at least 3 chars); returns the end.
char* writeChar(char16_t c, char* out);
// The first character of a UTF-8 text as one UTF-16 code unit (0 for the empty text).
char16_t textToChar(std::string_view text);

}  // namespace mobile
