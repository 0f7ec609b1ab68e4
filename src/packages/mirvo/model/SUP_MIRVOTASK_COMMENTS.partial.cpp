// A task's comment line keeps at most one line of text; the whole comment travels as the parameter of its
// operation and the back end cuts it into lines. A new line of the comment text ("A001") is line "00": the
// index is part of the back end's key and may not stay empty.
#include "SUP_MIRVOTASK_COMMENTS.h"

#include "CommentLine.h"

namespace {
namespace FILE_LOCAL {

const char* const kCommentText = "A001";
const char* const kFirstIndex = "00";

const mobile::AttributeMetaData& attribute(const char* name) { return *SUP_MIRVOTASK_COMMENTS::metaData().attribute(name); }

}  // namespace FILE_LOCAL
}  // namespace

std::string SUP_MIRVOTASK_COMMENTS::firstLine(const std::string& comment) {
    return mirvo::CommentLine::firstLine(comment, FILE_LOCAL::attribute("TEXT"));
}

void SUP_MIRVOTASK_COMMENTS::markChanged(const mobile::AttributeMetaData& attribute) {
    mobile::ChangeableEntity::markChanged(attribute);
    static const int textId = FILE_LOCAL::attribute("TEXTID").index();
    if (attribute.index() == textId) {
        if (isNew() && TEXTID() == FILE_LOCAL::kCommentText && IND().empty()) setIND(FILE_LOCAL::kFirstIndex);
        return;
    }
    mirvo::CommentLine::keepFirstLine(values_, attribute, FILE_LOCAL::attribute("TEXT"));
}
