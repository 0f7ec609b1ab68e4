#pragma once
// The index of a text column that a case-folded "contains" search reads (mobile/text/CaseFold.h): a table of the
// pieces of three characters of each row's folded text (with its row id), kept by triggers wherever rows are
// written, so that a search reads the rows that hold its pieces instead of every row. The index only narrows: the
// search still tests each row it finds, so a piece left behind never shows a row.
#include "mobile/values/Value.h"

#include <string>
#include <string_view>
#include <vector>

namespace mobile::textsearch {

std::string tableName(std::string_view table, std::string_view column);

// The statements that create the index and its triggers, and fill it from the rows already there.
std::vector<std::string> schema(std::string_view table, std::string_view column);

// "SELECT rid FROM ..." giving at least every row id whose folded text contains `needle`, its values appended to
// `values`; empty for an empty needle (every row holds it).
std::string candidates(std::string_view table, std::string_view column, std::string_view needle, std::vector<Value>& values);

}  // namespace mobile::textsearch
