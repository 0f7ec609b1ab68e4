#include "mobile/text/CaseFold.h"

#include "mobile/text/SpanishText.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>

namespace mobile::text {

namespace {
namespace FILE_LOCAL {

// The byte offsets where the characters of a UTF-8 text begin, and its end.
std::vector<std::size_t> characterStarts(std::string_view s) {
    std::vector<std::size_t> starts;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(s.data());
    const auto length = static_cast<int32_t>(s.size());
    int32_t i = 0;
    while (i < length) {
        starts.push_back(static_cast<std::size_t>(i));
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        (void)c;
    }
    starts.push_back(s.size());
    return starts;
}

// The pieces of `length` characters, appended.
void appendPieces(std::string_view s, const std::vector<std::size_t>& starts, std::size_t length, std::vector<std::string>& out) {
    for (std::size_t i = 0; i + length < starts.size(); ++i)
        out.emplace_back(s.substr(starts[i], starts[i + length] - starts[i]));
}

void sortUnique(std::vector<std::string>& out) {
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

std::vector<std::string> pieces(std::string_view s) {
    std::vector<std::string> out;
    appendPieces(s, characterStarts(s), 3, out);
    sortUnique(out);
    return out;
}

}  // namespace FILE_LOCAL
}  // namespace

std::string foldCase(std::string_view utf8) {
    // Most names are plain ASCII, whose matching form is its lower case.
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::string out(utf8);
        for (char& c : out)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return out;
    }
    return foldSpanish(utf8);
}

std::string foldNeedle(std::string_view typed) { return foldCase(trimTyped(typed)); }

bool containsFoldedCase(std::string_view haystack, std::string_view needle) {
    // A folded needle found in the folded text starts at a character: UTF-8 never matches inside one.
    return foldCase(haystack).find(foldNeedle(needle)) != std::string::npos;
}

std::vector<std::string> searchGrams(std::string_view utf8) {
    std::string padded = foldCase(utf8);
    padded.append(kGramEnd).append(kGramEnd);
    return FILE_LOCAL::pieces(padded);
}

std::vector<std::string> needleGrams(std::string_view folded) { return FILE_LOCAL::pieces(folded); }

std::vector<std::string> countedPieces(std::string_view utf8) {
    const std::string folded = foldCase(utf8);
    const auto starts = FILE_LOCAL::characterStarts(folded);
    std::vector<std::string> out;
    FILE_LOCAL::appendPieces(folded, starts, 1, out);
    FILE_LOCAL::appendPieces(folded, starts, 2, out);
    FILE_LOCAL::sortUnique(out);
    return out;
}

}  // namespace mobile::text
