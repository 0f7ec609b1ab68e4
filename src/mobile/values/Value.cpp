/*
 * Reads a stored value as another type and converts it to the type an attribute declares. The
 * opt... methods do the work and return nullopt where a kind has no reading. The as... methods
 * wrap them, or in asChar() the storage itself, and put zero in its place. textView() is the
 * single place that formats a value, and toText() and the error in convertedTo() build on it.
 * convertedTo() tries the typed read first, then parses a text, and raises an error if neither
 * applies.
 */
#include "mobile/values/Value.h"

#include "mobile/core/PersistenceError.h"
#include "mobile/meta/DataType.h"

#include <charconv>

namespace mobile {

// Picks one, two or three bytes by the size of the code unit: 0xE9 becomes C3 A9, and 0x20AC
// becomes E2 82 AC. Zero writes nothing, so it becomes the empty text, which textToChar() turns
// back into zero.
char* writeChar(char16_t c, char* out) {
    auto u = static_cast<unsigned>(c);
    if (u == 0) return out;
    if (u < 0x80) {
        *out++ = static_cast<char>(u);
    } else if (u < 0x800) {
        *out++ = static_cast<char>(0xC0 | (u >> 6));
        *out++ = static_cast<char>(0x80 | (u & 0x3F));
    } else {
        *out++ = static_cast<char>(0xE0 | (u >> 12));
        *out++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (u & 0x3F));
    }
    return out;
}

std::string charToText(char16_t c) {
    char buf[3];
    return std::string(buf, writeChar(c, buf));
}

// The lead byte tells the length, and the size is checked before later bytes are read. E2 82 AC
// gives 0x20AC; a sequence cut short falls through to the replacement character.
char16_t textToChar(std::string_view text) {
    if (text.empty()) return 0;
    auto b0 = static_cast<unsigned char>(text[0]);
    if (b0 < 0x80) return b0;
    if ((b0 & 0xE0) == 0xC0 && text.size() >= 2)
        return static_cast<char16_t>(((b0 & 0x1F) << 6) | (static_cast<unsigned char>(text[1]) & 0x3F));
    if ((b0 & 0xF0) == 0xE0 && text.size() >= 3)
        return static_cast<char16_t>(((b0 & 0x0F) << 12) | ((static_cast<unsigned char>(text[1]) & 0x3F) << 6) |
                                     (static_cast<unsigned char>(text[2]) & 0x3F));
    return 0xFFFD;  // outside the 16-bit range a char holds
}

// Null gives nullopt here, not the "(null)" that toText() would return. An empty text is still a
// present value.
std::optional<std::string> Value::optString() const {
    if (v_.holdsText()) return std::string(v_.text());
    if (isNull()) return std::nullopt;
    return toText();
}

// A text or a Decimal is not read as an integer here; convertedTo() relies on that to handle texts
// by its own rules.
std::optional<std::int64_t> Value::optLong() const {
    switch (kind()) {
        case ValueKind::Long:
            return *v_.get_if<std::int64_t>();
        case ValueKind::Int:
            return *v_.get_if<std::int32_t>();
        case ValueKind::Bool:
            return *v_.get_if<bool>() ? 1 : 0;
        default:
            return std::nullopt;
    }
}

std::int32_t Value::asInt() const { return optInt().value_or(0); }

std::optional<std::int32_t> Value::optInt() const {
    auto v = optLong();
    if (!v) return std::nullopt;
    return static_cast<std::int32_t>(*v);
}

char16_t Value::asChar() const {
    if (auto* c = v_.get_if<char16_t>()) return *c;
    if (v_.holdsText()) return textToChar(v_.text());
    return 0;
}

Decimal Value::asDecimal() const { return optDecimal().value_or(Decimal()); }

// Goes through optLong(), so a Bool also reads as a decimal, 1 or 0.
std::optional<Decimal> Value::optDecimal() const {
    if (auto* d = v_.get_if<Decimal>()) return *d;
    if (auto v = optLong()) return Decimal(*v);
    return std::nullopt;
}

std::optional<Date> Value::optDate() const {
    if (auto* d = v_.get_if<Date>()) return *d;
    if (auto* dt = v_.get_if<DateTime>()) return dt->date();
    return std::nullopt;
}

std::optional<Time> Value::optTime() const {
    if (auto* t = v_.get_if<Time>()) return *t;
    if (auto* dt = v_.get_if<DateTime>()) return dt->time();
    return std::nullopt;
}

// A plain date becomes midnight of that day. A plain time gives nullopt, as it has no day to go
// with.
std::optional<DateTime> Value::optDateTime() const {
    if (auto* dt = v_.get_if<DateTime>()) return *dt;
    if (auto* d = v_.get_if<Date>()) return DateTime(*d, Time());
    return std::nullopt;
}

std::string Value::toText() const {
    ValueText room;
    return std::string(textView(room));
}

// Only the kinds that need formatting use the room. Null and Bool return literals, and a text
// returns a view of its own bytes.
std::string_view Value::textView(ValueText& room) const {
    char* const out = room.chars;
    auto from = [out](char* end) { return std::string_view(out, static_cast<std::size_t>(end - out)); };
    switch (kind()) {
        case ValueKind::Null:
            return "(null)";
        case ValueKind::Bool:
            return *v_.get_if<bool>() ? "1" : "0";
        case ValueKind::Int:
            return from(std::to_chars(out, out + sizeof room.chars, *v_.get_if<std::int32_t>()).ptr);
        case ValueKind::Long:
            return from(std::to_chars(out, out + sizeof room.chars, *v_.get_if<std::int64_t>()).ptr);
        case ValueKind::Char:
            return from(writeChar(*v_.get_if<char16_t>(), out));
        case ValueKind::String:
            return v_.text();
        case ValueKind::Decimal:
            return from(v_.get_if<Decimal>()->write(out));
        case ValueKind::Date:
            return from(v_.get_if<Date>()->write(out));
        case ValueKind::Time:
            return from(v_.get_if<Time>()->write(out));
        case ValueKind::DateTime:
            return from(v_.get_if<DateTime>()->write(out));
    }
    return {};
}

Value Value::convertedTo(const DataType& type) const {
    // Null stays null for every target type, so it never reaches the failure branch.
    if (isNull()) return {};
    auto fail = [&]() -> Value {
        throw PersistenceError(errc::kBadValue, "value does not fit its data type", {toText(), type.name()});
    };
    const std::optional<std::string_view> text = textIf();
    switch (type.base()) {
        case TypeBase::String:
        case TypeBase::BigString:
            return text ? *this : Value(toText());
        case TypeBase::Long:
            if (auto v = optLong()) return *v;
            if (text) {
                // The mantissa counts in units of 1/100000000, so a zero remainder means a whole
                // number: "12.00" has 1200000000 and gives 12, while "12.5" has 1250000000 and
                // fails.
                if (auto d = Decimal::parse(*text); d && d->mantissa() % 100000000 == 0)
                    return static_cast<std::int64_t>(d->mantissa() / 100000000);
            }
            return fail();
        case TypeBase::Int:
            if (auto v = optLong()) return static_cast<std::int32_t>(*v);
            if (text) {
                if (auto d = Decimal::parse(*text); d && d->mantissa() % 100000000 == 0)
                    return static_cast<std::int32_t>(d->mantissa() / 100000000);
            }
            return fail();
        case TypeBase::Boolean:
            if (auto v = optLong()) return *v != 0;
            if (text && (*text == "true" || *text == "1")) return true;
            if (text && (*text == "false" || *text == "0")) return false;
            return fail();
        case TypeBase::Char:
            // An integer is not taken as a character code: Int 65 fails here.
            if (kind() == ValueKind::Char) return *this;
            if (text) return textToChar(*text);
            return fail();
        case TypeBase::Decimal:
            if (auto d = optDecimal()) return *d;
            if (text) return Decimal::fromText(*text);
            return fail();
        case TypeBase::Date:
            if (auto d = optDate()) return *d;
            if (text) {
                // The text is parsed as a date-time and its time part dropped.
                if (auto dt = DateTime::parse(*text)) return dt->date();
            }
            return fail();
        case TypeBase::Time:
            if (auto t = optTime()) return *t;
            if (text) return Time::fromText(*text);
            return fail();
        case TypeBase::DateTime:
            if (auto dt = optDateTime()) return *dt;
            if (text) return DateTime::fromText(*text);
            return fail();
        default:
            return fail();
    }
}

}  // namespace mobile
