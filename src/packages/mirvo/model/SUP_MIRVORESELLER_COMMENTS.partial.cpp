// The distributor's comment line keeps at most one line of text, as a point of sale's does; the whole
// comment travels as the parameter of its operation and the back end cuts it into lines.
#include "SUP_MIRVORESELLER_COMMENTS.h"

namespace mirvo_comment_detail {
// Byte length of the first `characters` UTF-8 characters of `text` (with the point of sale's comment line).
std::size_t prefixBytes(const std::string& text, std::size_t characters);
}  // namespace mirvo_comment_detail

namespace mirvo_reseller_comment_detail {

const mobile::AttributeMetaData& textAttribute() {
    static const mobile::AttributeMetaData& a = *SUP_MIRVORESELLER_COMMENTS::metaData().attribute("TEXT");
    return a;
}

}  // namespace mirvo_reseller_comment_detail

std::string SUP_MIRVORESELLER_COMMENTS::firstLine(const std::string& comment) {
    const auto& text = mirvo_reseller_comment_detail::textAttribute();
    return comment.substr(
        0, mirvo_comment_detail::prefixBytes(comment, static_cast<std::size_t>(text.maxLength())));
}

void SUP_MIRVORESELLER_COMMENTS::markChanged(const mobile::AttributeMetaData& attribute) {
    mobile::ChangeableEntity::markChanged(attribute);
    if (attribute.index() != mirvo_reseller_comment_detail::textAttribute().index()) return;
    auto& v = values_[static_cast<std::size_t>(attribute.index())];
    if (v.isNull()) return;
    std::string line = firstLine(v.string());
    if (line.size() != v.string().size()) v = std::move(line);
}

void SUP_MIRVORESELLER_COMMENTS::DELETE_RESELLER_COMMENT_FROM_CDB() {
    // A line the back end has not seen yet: its create (the operation's default) names the operation.
    if (isNew() || (isCreated() && replayPending() == 0)) {
        defaultCreateOperation();
        return;
    }
    // A downloaded line cannot be created again: it goes as its delete, under the operation's name.
    setIsDirty(true);
    invokeOperation("DELETE_RESELLER_COMMENT_FROM_CDB", mobile::Json::object(),
                    mobile::OperationCode::Delete);
}
