#include "CommentLine.h"

namespace mirvo {

namespace {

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

}  // namespace

std::string CommentLine::firstLine(const std::string& comment, const mobile::AttributeMetaData& text) {
    return comment.substr(0, prefixBytes(comment, static_cast<std::size_t>(text.maxLength())));
}

void CommentLine::keepFirstLine(std::span<mobile::Value> values, const mobile::AttributeMetaData& changed,
                                const mobile::AttributeMetaData& text) {
    if (changed.index() != text.index()) return;
    auto& v = values[static_cast<std::size_t>(changed.index())];
    if (v.isNull()) return;
    std::string line = firstLine(v.string(), text);
    if (line.size() != v.string().size()) v = std::move(line);
}

}  // namespace mirvo
