// The comment row keeps at most one line of text; the whole comment travels as the parameter of its
// operation and the back end splits it into lines.
#include "SUP_MIRVOPDV_COMMENT.h"

#include "CommentLine.h"

std::string SUP_MIRVOPDV_COMMENT::firstLine(const std::string& comment) {
    return mirvo::CommentLine::firstLine(comment, *metaData().attribute("TEXT"));
}

void SUP_MIRVOPDV_COMMENT::markChanged(const mobile::AttributeMetaData& attribute) {
    mobile::ChangeableEntity::markChanged(attribute);
    mirvo::CommentLine::keepFirstLine(values_, attribute, *metaData().attribute("TEXT"));
}
