// A task's comment line keeps at most one line of text; the whole comment travels as the parameter of its
// operation and the back end cuts it into lines. A new line of the comment text ("A001") is line "00": the
// index is part of the back end's key and may not stay empty.
#include "SUP_MIRVOTASK_COMMENTS.h"

namespace mirvo_task_comment_detail {

const char* const kCommentText = "A001";
const char* const kFirstIndex = "00";

// Byte length of the first `characters` UTF-8 characters of `text` (continuation bytes 10xxxxxx).
std::size_t prefixBytes(const std::string& text, std::size_t characters) {
    std::size_t i = 0, seen = 0;
    while (i < text.size()) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (seen == characters) return i;
            ++seen;
        }
        ++i;
    }
    return i;
}

const mobile::AttributeMetaData& attribute(const char* name) { return *SUP_MIRVOTASK_COMMENTS::metaData().attribute(name); }

}  // namespace mirvo_task_comment_detail

std::string SUP_MIRVOTASK_COMMENTS::firstLine(const std::string& comment) {
    const auto& text = mirvo_task_comment_detail::attribute("TEXT");
    return comment.substr(0, mirvo_task_comment_detail::prefixBytes(comment, static_cast<std::size_t>(text.maxLength())));
}

void SUP_MIRVOTASK_COMMENTS::markChanged(const mobile::AttributeMetaData& attribute) {
    namespace d = mirvo_task_comment_detail;
    mobile::ChangeableEntity::markChanged(attribute);
    static const int text = d::attribute("TEXT").index();
    static const int textId = d::attribute("TEXTID").index();
    if (attribute.index() == textId) {
        if (isNew() && TEXTID() == d::kCommentText && IND().empty()) setIND(d::kFirstIndex);
        return;
    }
    if (attribute.index() != text) return;
    auto& v = values_[static_cast<std::size_t>(attribute.index())];
    if (v.isNull()) return;
    std::string line = firstLine(v.string());
    if (line.size() != v.string().size()) v = std::move(line);
}
