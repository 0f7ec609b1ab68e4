#pragma once
// A text index (TextSearchSql.h) filled from the rows a table holds in one pass, in place of the triggers' row by row
// or a statement that sorts every piece: each row's pieces are gathered by piece, in row order, and go into the index
// in its own order, each piece's counts once. Many rows written without the triggers (a first download) are indexed at
// a fraction of either's cost.
#include <string_view>

namespace mobile {
class Connection;
}

namespace mobile::textsearch {

// Adds the pieces of every row's text in `column` of `table` to its index, keeping those it holds, and the rows that
// hold each piece of one or two characters to its counts, inside the connection's transaction when one is open;
// raises a PersistenceError when SQLite refuses a step.
void fillFromRows(Connection& c, std::string_view table, std::string_view column);

}  // namespace mobile::textsearch
