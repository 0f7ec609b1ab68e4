/*
 * Cuts a comment down to its first line, within the text attribute's maximum length, when that
 * attribute is the one changed.
 */
#include "CommentLine.h"

#include "mobile/text/TextLines.h"

namespace mirvo {

std::string CommentLine::firstLine(const std::string& comment, const mobile::AttributeMetaData& text) {
    return std::string(mobile::text::firstLine(comment, static_cast<std::size_t>(text.maxLength())));
}

void CommentLine::keepFirstLine(std::span<mobile::Value> values, const mobile::AttributeMetaData& changed,
                                const mobile::AttributeMetaData& text) {
    if (changed.index() != text.index()) return;
    auto& v = values[static_cast<std::size_t>(changed.index())];
    if (v.isNull()) return;
    std::string line = firstLine(std::string(v.string()), text);
    // The value is replaced only when the length differs, so a comment that already fits stays
    // untouched.
    if (line.size() != v.string().size()) v = std::move(line);
}

}  // namespace mirvo
