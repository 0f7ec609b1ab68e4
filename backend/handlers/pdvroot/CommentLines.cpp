#include "backend/handlers/pdvroot/CommentLines.h"

#include <cstdio>

namespace backend {

std::vector<std::string> commentLines(const std::string& comment) {
    std::vector<std::string> lines;
    std::size_t start = 0, characters = 0;
    for (std::size_t i = 0; i < comment.size(); ++i) {
        if ((static_cast<unsigned char>(comment[i]) & 0xC0) == 0x80) continue;  // inside a character
        if (characters == kCommentLineLength) {
            lines.push_back(comment.substr(start, i - start));
            start = i;
            characters = 0;
        }
        ++characters;
    }
    if (start < comment.size()) lines.push_back(comment.substr(start));
    return lines;
}

std::string commentLineIndex(std::size_t n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02zu", n % 100);
    return text;
}

}  // namespace backend
