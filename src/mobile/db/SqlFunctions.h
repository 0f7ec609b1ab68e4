#pragma once
// The functions and collations every package connection has, so that query objects can compare
// texts by Spanish rules and exact decimals by value (decimals are stored as their shortest text,
// which SQLite would otherwise compare letter by letter or turn into floating point):
//
//   mobile_es_contains(text, needle)        1 when needle occurs in text by the Spanish matching rules
//   mobile_es_like(text, pattern, escape)   LIKE by the same rules; escape is one character
//   mobile_like(text, pattern, escape)      LIKE with every character as it is (case and accents count)
//   mobile_case_contains(text, needle)      1 when needle occurs in text with case ignored, accents kept (CaseFold.h)
//   mobile_search_grams(text)               the JSON array of the text's pieces for a text index (TextSearchSql.h)
//   mobile_search_pieces(text)              the JSON array of the pieces a text index counts (TextSearchSql.h)
//   mobile_search_fill(table, column)       adds the pieces of the column's rows to its text index and their counts
//                                           (TextSearchFill.h); it writes, so only a statement of its own may call it
//   mobile_decimal_sum(x)                   exact sum of decimal texts, as a decimal text (null over no rows)
//   mobile_decimal_key(x)                   a blob whose byte order is mobile_decimal's order (sorts make it once a row)
//   COLLATE mobile_es                       Spanish collation order
//   COLLATE mobile_decimal                  numeric order of decimal texts (texts that are no number last)
//
// A null argument gives null, as SQL comparisons do.
struct sqlite3;

namespace mobile {

namespace sqlnames {
inline constexpr const char* kContains = "mobile_es_contains";
inline constexpr const char* kLike = "mobile_es_like";
inline constexpr const char* kLikeLiteral = "mobile_like";
inline constexpr const char* kCaseContains = "mobile_case_contains";
inline constexpr const char* kSearchGrams = "mobile_search_grams";
inline constexpr const char* kSearchPieces = "mobile_search_pieces";
inline constexpr const char* kSearchFill = "mobile_search_fill";
inline constexpr const char* kDecimalSum = "mobile_decimal_sum";
inline constexpr const char* kDecimalKey = "mobile_decimal_key";
inline constexpr const char* kSpanishCollation = "mobile_es";
inline constexpr const char* kDecimalCollation = "mobile_decimal";
}  // namespace sqlnames

class Connection;

// Registers them on a connection; raises a PersistenceError when SQLite refuses. mobile_search_fill, which writes
// through the connection's own statements, only with `owner`.
void registerSqlFunctions(sqlite3* db, Connection* owner = nullptr);

}  // namespace mobile
