// The distributor's comment line keeps at most one line of text, as a point of sale's does; the whole
// comment travels as the parameter of its operation and the back end cuts it into lines.
#include "SUP_MIRVORESELLER_COMMENTS.h"

#include "CommentLine.h"

std::string SUP_MIRVORESELLER_COMMENTS::firstLine(const std::string& comment) {
    return mirvo::CommentLine::firstLine(comment, *metaData().attribute("TEXT"));
}

void SUP_MIRVORESELLER_COMMENTS::markChanged(const mobile::AttributeMetaData& attribute) {
    mobile::ChangeableEntity::markChanged(attribute);
    mirvo::CommentLine::keepFirstLine(values_, attribute, *metaData().attribute("TEXT"));
}

void SUP_MIRVORESELLER_COMMENTS::DELETE_RESELLER_COMMENT_FROM_CDB() {
    // A line the back end has not seen yet: its create (the operation's default) names the operation.
    if (isNew() || (isCreated() && replayPending() == 0)) {
        defaultCreateOperation();
        return;
    }
    // A downloaded line cannot be created again: it goes as its delete, under the operation's name.
    setIsDirty(true);
    invokeOperation("DELETE_RESELLER_COMMENT_FROM_CDB", mobile::Json::object(), mobile::OperationCode::Delete);
}
