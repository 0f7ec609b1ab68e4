// A task's comment line keeps at most one line of text; the whole comment travels as the parameter of its
// operation and the back end cuts it into lines. A new line of the comment text ("A001") is line "00": the
// index is part of the back end's key and may not stay empty.
#include "SUP_MIRVOTASK_COMMENTS.h"

#include "CommentLine.h"

namespace mirvo_task_comment_detail {

const char* const kCommentText = "A001";
const char* const kFirstIndex = "00";

const mobile::AttributeMetaData& attribute(const char* name) { return *SUP_MIRVOTASK_COMMENTS::metaData().attribute(name); }

}  // namespace mirvo_task_comment_detail

std::string SUP_MIRVOTASK_COMMENTS::firstLine(const std::string& comment) {
    return mirvo::CommentLine::firstLine(comment, mirvo_task_comment_detail::attribute("TEXT"));
}

void SUP_MIRVOTASK_COMMENTS::markChanged(const mobile::AttributeMetaData& attribute) {
    namespace d = mirvo_task_comment_detail;
    mobile::ChangeableEntity::markChanged(attribute);
    static const int textId = d::attribute("TEXTID").index();
    if (attribute.index() == textId) {
        if (isNew() && TEXTID() == d::kCommentText && IND().empty()) setIND(d::kFirstIndex);
        return;
    }
    mirvo::CommentLine::keepFirstLine(values_, attribute, d::attribute("TEXT"));
}
