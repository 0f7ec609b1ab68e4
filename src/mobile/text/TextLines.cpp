/*
 * Cuts UTF-8 text into rows of a set number of code points and joins them again, finding character
 * starts by skipping continuation bytes.
 */
#include "mobile/text/TextLines.h"

namespace mobile::text {

namespace {

bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte length of the first `characters` characters of `text`.
std::size_t prefixBytes(std::string_view text, std::size_t characters) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (continuationByte(text[i])) continue;
        // Stopping at the next character's start keeps all bytes of the last counted one.
        if (seen == characters) return i;
        ++seen;
    }
    return text.size();
}

}  // namespace

std::size_t characterCount(std::string_view utf8) {
    std::size_t n = 0;
    for (char c : utf8)
        if (!continuationByte(c)) ++n;
    return n;
}

std::string_view firstLine(std::string_view text, std::size_t length) { return text.substr(0, prefixBytes(text, length)); }

std::vector<std::string> splitLines(std::string_view text, std::size_t length) {
    std::vector<std::string> lines;
    // A zero length would cut empty rows forever.
    if (length == 0) return lines;
    while (!text.empty()) {
        const std::string_view line = firstLine(text, length);
        lines.emplace_back(line);
        text.remove_prefix(line.size());
    }
    return lines;
}

// With length 4 and "/" as `apart`, the rows "abcd", "ef", "gh" give "abcdef/gh": the full row
// runs on, the shorter one ends a text. Use the length the rows were cut with.
std::string joinLines(std::span<const std::string> rows, std::size_t length, std::string_view apart) {
    std::string text;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        text += rows[i];
        if (i + 1 < rows.size() && characterCount(rows[i]) != length) text += apart;
    }
    return text;
}

}  // namespace mobile::text
