/*
 * Appends table rows as JSON text to a caller's string. The constructor prepares each column's
 * escaped name and colon once and sorts them by name; append walks that list for every row,
 * copying the names ready made and reading the values from the statement. Names and text values
 * both go through appendJsonString, which throws on malformed UTF-8.
 */
#include "backend/RowText.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace backend {

namespace {

// Length of the UTF-8 sequence at `i`, or 0 when it is not a well-formed one (overlong forms, surrogates and
// code points past U+10FFFF included).
std::size_t sequenceLength(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    // The bound is tested before the byte is read, so a sequence cut off by the end of the text
    // gives 0.
    auto tail = [&](std::size_t k) { return k < s.size() && (byte(k) & 0xC0) == 0x80; };
    if (c >= 0xC2 && c <= 0xDF) return tail(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (!tail(i + 1) || !tail(i + 2)) return 0;
        const unsigned char c1 = byte(i + 1);
        // E0 80 80 would be an overlong U+0000, and ED A0 80 the surrogate U+D800.
        if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 > 0x9F)) return 0;
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!tail(i + 1) || !tail(i + 2) || !tail(i + 3)) return 0;
        const unsigned char c1 = byte(i + 1);
        // F4 90 80 80 would be U+110000, one past the last code point.
        if ((c == 0xF0 && c1 < 0x90) || (c == 0xF4 && c1 > 0x8F)) return 0;
        return 4;
    }
    return 0;
}

}  // namespace

void appendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    std::size_t run = 0;  // start of the bytes copied as they are
    auto flush = [&](std::size_t i) { out.append(text.data() + run, i - run); };
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t n = sequenceLength(text, i);
            // Thrown midway: `out` keeps the opening quote and whatever was already flushed.
            if (n == 0) throw std::runtime_error("a text of the store is not UTF-8");
            i += n;
            continue;
        }
        if (c >= 0x20 && c != '"' && c != '\\') {
            ++i;
            continue;
        }
        flush(i);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
        }
        // The next run starts after the escaped byte: in a"b the quote at 1 sets it to 2.
        run = ++i;
    }
    flush(text.size());
    out += '"';
}

RowText::RowText(const RegisteredTable& table) {
    const auto& cols = table.layout.columns;
    for (std::size_t i = 0; i < cols.size(); ++i) {
        Member m;
        m.column = static_cast<int>(i);
        m.integer = table.types[i].kind == mobile::wire::ValueKind::Integer;
        appendJsonString(m.name, cols[i].name);
        m.name += ':';
        members_.push_back(std::move(m));
    }
    // An object's members are written in the order of their names.
    std::sort(members_.begin(), members_.end(), [&cols](const Member& a, const Member& b) {
        // `column` still holds the layout position, so sorting loses no link to the value.
        return cols[static_cast<std::size_t>(a.column)].name < cols[static_cast<std::size_t>(b.column)].name;
    });
}

void RowText::append(std::string& out, const Statement& stmt, int first) const {
    out += '{';
    bool comma = false;
    for (const Member& m : members_) {
        if (comma) out += ',';
        comma = true;
        out += m.name;
        // With `first` 2, layout column 3 is read from result column 5.
        const int col = first + m.column;
        if (m.integer) {
            if (stmt.isNull(col)) {
                out += "null";
            } else {
                // The longest 64-bit integer, sign included, takes 20 characters, so the
                // conversion always fits.
                char digits[24];
                const auto end = std::to_chars(digits, digits + sizeof digits, stmt.integer(col)).ptr;
                out.append(digits, end);
            }
        } else if (const auto text = stmt.textOrNull(col)) {
            // An empty text comes here and gives "", not null.
            appendJsonString(out, *text);
        } else {
            out += "null";
        }
    }
    out += '}';
}

}  // namespace backend
