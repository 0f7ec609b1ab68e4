#pragma once
// The comment of a point of sale as the back end keeps it: lines of at most 132 characters, indexed
// "00", "01", ... in order.
#include <string>
#include <vector>

namespace backend {

inline constexpr std::size_t kCommentLineLength = 132;
inline constexpr std::size_t kCommentMaxLines = 100;  // two-digit indexes

// The comment cut into lines of kCommentLineLength characters (UTF-8 characters, never inside one);
// no lines for the empty text.
std::vector<std::string> commentLines(const std::string& comment);

// "00" to "99".
std::string commentLineIndex(std::size_t n);

}  // namespace backend
