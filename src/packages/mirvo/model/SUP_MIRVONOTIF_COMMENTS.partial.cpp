// The comment row keeps at most one line of text; the whole comment travels as the parameter of its
// operation and the back end cuts it into lines.
#include "SUP_MIRVONOTIF_COMMENTS.h"

#include "CommentLine.h"

std::string SUP_MIRVONOTIF_COMMENTS::firstLine(const std::string& comment) {
    return mirvo::CommentLine::firstLine(comment, *metaData().attribute("TEXT"));
}

void SUP_MIRVONOTIF_COMMENTS::markChanged(const mobile::AttributeMetaData& attribute) {
    mobile::ChangeableEntity::markChanged(attribute);
    mirvo::CommentLine::keepFirstLine(values_, attribute, *metaData().attribute("TEXT"));
}
