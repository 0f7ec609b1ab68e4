#pragma once
// The index of a text column that a case-folded "contains" search reads (mobile/text/CaseFold.h): a table of the
// pieces of three characters of each row's folded text (with its row id), kept by triggers wherever rows are
// written, so that a search reads the rows that hold its pieces instead of every row. The index only narrows: the
// search still tests each row it finds, so a piece left behind never shows a row. Beside it, the number of rows that
// hold each piece of one or two characters, kept by the same writes: a search of a letter or two counts its rows
// without reading them, where the pieces of three would give every row that holds the letter several times.
#include "mobile/values/Value.h"

#include <string>
#include <string_view>
#include <vector>

namespace mobile::textsearch {

std::string tableName(std::string_view table, std::string_view column);
std::string countTableName(std::string_view table, std::string_view column);
// Every table of the index: a database that lacks one of them is given the whole schema.
std::vector<std::string> tableNames(std::string_view table, std::string_view column);
// The statements that remove an index of an earlier folding and its triggers, where the database has one.
std::vector<std::string> dropEarlierFoldings(std::string_view table, std::string_view column);

// The statements that create the index and its triggers, and fill it from the rows already there.
std::vector<std::string> schema(std::string_view table, std::string_view column);

// The triggers that keep the index in step with the table's writes.
std::vector<std::string> triggerNames(std::string_view table, std::string_view column);
// The statements that fill the index afresh from the rows there are, whatever it held: many rows written without
// the triggers are indexed in one pass, their pieces in order, at a fraction of the triggers' cost per row.
std::vector<std::string> refill(std::string_view table, std::string_view column);

// "SELECT rid FROM ..." giving at least every row id whose folded text contains `needle`, its values appended to
// `values`; empty for an empty needle (every row holds it).
std::string candidates(std::string_view table, std::string_view column, std::string_view needle, std::vector<Value>& values);

// "SELECT n" giving how many rows of the table (every version of a row counts) hold `needle` in their folded text,
// from the index alone, its values appended to `values`; empty when the index cannot count it: a needle empty or of
// more than three characters.
std::string count(std::string_view table, std::string_view column, std::string_view needle, std::vector<Value>& values);

}  // namespace mobile::textsearch
