#pragma once
// Texts compared by the Spanish matching form (SpanishText.h): case and accents ignored, ñ kept apart from n, so that
// a search finds what the filter forms' "contains" finds. "abaco" finds "Ábaco", "NUÑEZ" finds "Núñez"; "nunez" does
// not. Searches of this kind read a declared text index (see searchGrams) instead of every row.
#include <string>
#include <string_view>
#include <vector>

namespace mobile::text {

// The matching form of the text (foldSpanish), with a fast path for plain ASCII.
std::string foldCase(std::string_view utf8);

// The matching form of a typed search text (trimTyped, then foldCase).
std::string foldNeedle(std::string_view typed);

// Whether the typed `needle` occurs in the folded `haystack` (an empty needle occurs everywhere).
bool containsFoldedCase(std::string_view haystack, std::string_view needle);

// The end mark that follows a folded text in its index: a character no text holds.
inline constexpr std::string_view kGramEnd = "\x01";

// The distinct pieces of three characters of the folded text followed by two end marks: every piece of one, two
// or three characters the folded text holds begins one of them, so a search needs only their index.
std::vector<std::string> searchGrams(std::string_view utf8);

// The folded text's pieces of three characters, without end marks (none when it is shorter).
std::vector<std::string> needleGrams(std::string_view folded);

// The distinct pieces of one and of two characters of the folded text: what a text index counts, so that a search
// of a letter or two knows how many rows it finds without reading them.
std::vector<std::string> countedPieces(std::string_view utf8);

}  // namespace mobile::text
