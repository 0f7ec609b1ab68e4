#pragma once
// Long texts the back end keeps as rows of a fixed number of characters (comments of points of sale,
// distributors, alerts, notices, tasks and activities): cut into rows and put back together, so that a text
// comes back character for character. Characters are Unicode code points; a row never ends inside one.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mobile::text {

// The back end's row length for stored texts.
inline constexpr std::size_t kStoredLineLength = 132;

// The number of characters of a UTF-8 text.
std::size_t characterCount(std::string_view utf8);

// The first `length` characters of `text`.
std::string_view firstLine(std::string_view text, std::size_t length = kStoredLineLength);

// `text` cut into rows of `length` characters, the last one shorter; no rows for the empty text.
std::vector<std::string> splitLines(std::string_view text, std::size_t length = kStoredLineLength);

// Rows put back into one text. A full row (`length` characters) was cut from a longer text and the next row
// goes on from it directly, whatever characters meet there. A shorter row ended a text written on its own:
// `apart` goes between it and the next row (nothing after the last row).
std::string joinLines(std::span<const std::string> rows, std::size_t length = kStoredLineLength, std::string_view apart = {});

}  // namespace mobile::text
