#pragma once
// Text comparison by Spanish rules, through ICU. Matching ("contains", "like", the match language)
// ignores case and accents but keeps ñ apart from n, as a Spanish reader does: "nandu" does not find
// "Ñandú", "ñandu" does, and so does "ÑANDU". Sorting follows the Spanish collation (ñ after n, "alba"
// before "Zeta"). SQLite's own LIKE folds ASCII letters only, so the database gets these as functions
// and collations (SqlFunctions.h).
#include <string>
#include <string_view>

namespace mobile::text {

// The text a user typed to search for, as every search takes it: without the white space before and after it (a space
// left after an autocompleted word finds what the word finds). Applied to what is looked for, never to what is stored.
std::string_view trimTyped(std::string_view utf8);

// The matching form of a text: case folded, accents and other marks dropped, ñ kept (as "ñ").
// Invalid UTF-8 is folded byte by byte as far as it is ASCII and kept as it is otherwise.
std::string foldSpanish(std::string_view utf8);

// Whether the typed `needle` occurs in `haystack` by the matching rules (an empty needle occurs everywhere).
bool containsSpanish(std::string_view haystack, std::string_view needle);

// SQL LIKE by the matching rules: "%" any run of characters, "_" one character, `escape` (when not
// zero) makes the next character literal. A pattern that ends with a lone escape matches nothing.
bool likeSpanish(std::string_view text, std::string_view pattern, char32_t escape = U'\\');

// SQL LIKE with every character compared as it is (case and accents count).
bool likeLiteral(std::string_view text, std::string_view pattern, char32_t escape = U'\\');

// Spanish collation order: negative, zero or positive as a sorts before, with or after b.
int compareSpanish(std::string_view a, std::string_view b);

// A value typed by a user as the literal text of a LIKE pattern (trimmed as trimTyped): "%", "_" and the escape
// itself escaped, so that the pattern matches exactly that text.
std::string escapeLike(std::string_view literal, char escape = '\\');

}  // namespace mobile::text
