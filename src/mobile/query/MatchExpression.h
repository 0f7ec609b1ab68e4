#pragma once
// The match language: how the match test reads a value a user typed. The value is trimmed, then read
// by the first rule that fits (keywords in any letter case; both sides of " or " and " and " are read
// again by the same rules):
//
//   "text"                  equal to the text between the quotes (no other double quote inside)
//   A or B, A and B         either / both (outside double quotes)
//   is REST                 REST read by the rules below ("is null", "is not null")
//   null                    no value
//   like P                  LIKE the pattern P (its own "%" and "_" are wildcards; quotes around it dropped)
//   not null / not like P   a value / NOT LIKE P
//   not REST                the negation of REST
//   A..B, A to B            between A and B, both included
//   <=V, <V, >=V, >V        compared with V
//   anything else           contains the text (on a text attribute; "%" and "_" are plain characters
//                           there), equal to the value (on any other attribute)
//
// The result is a test tree of plain attribute tests: the value is never SQL text. Reading is total:
// every input gives a test (at worst "contains" the whole text).
#include "mobile/query/TestCriteria.h"

#include <string_view>

namespace mobile::match {

TestCriteria parse(const std::string& attribute, std::string_view value, bool textAttribute);

}  // namespace mobile::match
