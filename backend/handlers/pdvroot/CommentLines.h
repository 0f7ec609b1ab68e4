#pragma once
// The comment of a point of sale as the back end keeps it: lines of at most 132 characters, indexed
// "00", "01", ... in order.
#include "mobile/text/TextLines.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace backend {

class ReplayContext;

inline constexpr std::size_t kCommentLineLength = mobile::text::kStoredLineLength;
inline constexpr std::size_t kCommentMaxLines = 100;  // two-digit indexes

// The comment cut into lines of kCommentLineLength characters (UTF-8 characters, never inside one);
// no lines for the empty text.
std::vector<std::string> commentLines(const std::string& comment);

// "00" to "99".
std::string commentLineIndex(std::size_t n);

// The text a comment write carries in its parameters ("IM_TEXT"); refused (400) without one.
std::string commentText(const nlohmann::json& parameters);

// Removes the lines of the comment `owner` names (the lines' key but "IND") from `entity`.
void removeCommentRows(ReplayContext& ctx, const char* entity, const nlohmann::json& owner);

// The whole comment replaces the lines `owner` had in `entity`; `whose` names the owner in the messages
// ("del PdV 4711").
void replaceCommentRows(ReplayContext& ctx, const char* entity, const nlohmann::json& owner, const std::string& comment,
                        const std::string& whose);

}  // namespace backend
