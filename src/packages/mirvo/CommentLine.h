#pragma once
// The comment rows of points of sale, distributors, alerts, notices and tasks keep at most one line of text
// in their TEXT column; the whole comment travels as the parameter of its operation and the back end cuts it
// into lines.
#include "mobile/meta/AttributeMetaData.h"
#include "mobile/values/Value.h"

#include <span>
#include <string>
#include <vector>

namespace mirvo {

class CommentLine {
public:
    // The first line of a comment: its first `text.maxLength()` characters, never split inside a UTF-8 character.
    static std::string firstLine(const std::string& comment, const mobile::AttributeMetaData& text);
    // After a change of `changed`: when it is the text attribute, its value is cut to its first line.
    static void keepFirstLine(std::span<mobile::Value> values, const mobile::AttributeMetaData& changed,
                              const mobile::AttributeMetaData& text);
};

}  // namespace mirvo
