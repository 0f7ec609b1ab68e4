// The comment row keeps at most one line of text; the whole comment travels as the parameter of its
// operation and the back end cuts it into lines.
#include "SUP_MIRVOA_ALERT_COMMENTS.h"

namespace mirvo_alert_comment_detail {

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

const mobile::AttributeMetaData& textAttribute() {
    static const mobile::AttributeMetaData& a = *SUP_MIRVOA_ALERT_COMMENTS::metaData().attribute("TEXT");
    return a;
}

}  // namespace mirvo_alert_comment_detail

std::string SUP_MIRVOA_ALERT_COMMENTS::firstLine(const std::string& comment) {
    const auto& text = mirvo_alert_comment_detail::textAttribute();
    return comment.substr(0, mirvo_alert_comment_detail::prefixBytes(comment, static_cast<std::size_t>(text.maxLength())));
}

void SUP_MIRVOA_ALERT_COMMENTS::markChanged(const mobile::AttributeMetaData& attribute) {
    mobile::ChangeableEntity::markChanged(attribute);
    if (attribute.index() != mirvo_alert_comment_detail::textAttribute().index()) return;
    auto& v = values_[static_cast<std::size_t>(attribute.index())];
    if (v.isNull()) return;
    std::string line = firstLine(v.string());
    if (line.size() != v.string().size()) v = std::move(line);
}
