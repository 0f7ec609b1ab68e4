/*
 * Reads a comment from an operation's parameters, cuts it into lines and stores them as indexed
 * rows in place of the owner's former ones.
 */
#include "backend/handlers/pdvroot/CommentLines.h"

#include "backend/ReplayContext.h"
#include "mobile/text/TextLines.h"

#include <cstdio>

namespace backend {

std::vector<std::string> commentLines(const std::string& comment) {
    return mobile::text::splitLines(comment, kCommentLineLength);
}

std::string commentLineIndex(std::size_t n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02zu", n % 100);
    return text;
}

std::string commentText(const nlohmann::json& parameters) {
    auto it = parameters.find("IM_TEXT");
    if (it == parameters.end() || !it->is_string()) throw ReplayFailure(400, "Falta el texto del comentario (IM_TEXT).");
    return it->get<std::string>();
}

void removeCommentRows(ReplayContext& ctx, const char* entity, const nlohmann::json& owner) {
    // Probes the whole index range instead of stopping at the first gap, so lines behind a missing
    // index go too.
    for (std::size_t n = 0; n < kCommentMaxLines; ++n) {
        nlohmann::json key = owner;
        key["IND"] = commentLineIndex(n);
        if (ctx.findRow(entity, key)) ctx.deleteRow(entity, key);
    }
}

void replaceCommentRows(ReplayContext& ctx, const char* entity, const nlohmann::json& owner, const std::string& comment,
                        const std::string& whose) {
    const auto lines = commentLines(comment);
    // Checked before anything is removed, so a refused comment leaves the old lines as they were.
    if (lines.size() > kCommentMaxLines) throw ReplayFailure(400, "El comentario " + whose + " es demasiado largo.");
    // When two lines replace five, "02" to "04" would otherwise stay behind. An empty comment
    // removes the old lines and writes none.
    removeCommentRows(ctx, entity, owner);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        nlohmann::json row = owner;
        row["IND"] = commentLineIndex(n);
        row["TEXT"] = lines[n];
        ctx.upsertRow(entity, row);
    }
    ctx.log("Comentario " + whose + " guardado en " + std::to_string(lines.size()) + " líneas.");
}

}  // namespace backend
