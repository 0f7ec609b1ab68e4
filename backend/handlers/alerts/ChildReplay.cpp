/*
 * Turns the child changes carried by one root record into handler calls and keeps a root's comment
 * as numbered rows. replayChildren first sorts every child of the record into deletes and other
 * changes, then dispatches each through the map its caller supplies. Handlers for comment entities
 * come back here through writeComment and deleteCommentLine, so one replay context serves the
 * whole record.
 */
#include "backend/handlers/alerts/ChildReplay.h"
#include "backend/ReplayRows.h"

#include "backend/handlers/pdvroot/CommentLines.h"

namespace backend::alerts {

using nlohmann::json;

namespace {
namespace FILE_LOCAL {

const char* const kTextId = "A001";

// The list's three defaults go along with the child, since a plain change names no operation of
// its own.
std::pair<std::string, json> operationOf(const ChildList& list, const json& child) {
    return childOperation(child, list.entity, list.create, list.update, list.remove);
}

bool isDelete(const std::string& operation) { return operation.find("DELETE") != std::string::npos; }

}  // namespace FILE_LOCAL
}  // namespace

std::string text(const json& row, const char* column) { return columnText(row, column); }

void replayChildren(ReplayContext& ctx, const std::vector<ChildList>& lists, const std::map<std::string, ChildHandler>& handlers,
                    const char* rootColumn, const std::string& rootKey) {
    // Holds pointers, not copies: the lists and the record's child arrays must stay unchanged
    // until the last handler has run.
    struct Change {
        const ChildList* list;
        const json* child;
        std::string operation;
        json parameters;
    };
    // Every child is checked and sorted before a handler runs, so a malformed or foreign line
    // refuses the record before any child is written.
    std::vector<Change> deletes, others;
    for (const auto& list : lists) {
        auto it = ctx.entity().find(list.list);
        if (it == ctx.entity().end() || !it->is_array()) continue;
        for (const auto& child : *it) {
            if (!child.is_object()) throw ReplayFailure(400, std::string("Datos no válidos en ") + list.list);
            if (text(child, rootColumn) != rootKey)
                throw ReplayFailure(403, std::string("Una línea de ") + list.entity + " no pertenece a " + rootKey + ".");
            // The queue is chosen before the arguments are built, so isDelete still reads the
            // operation before it is moved away.
            auto [operation, parameters] = FILE_LOCAL::operationOf(list, child);
            (FILE_LOCAL::isDelete(operation) ? deletes : others)
                .push_back({&list, &child, std::move(operation), std::move(parameters)});
        }
    }
    for (auto* changes : {&deletes, &others}) {
        for (const auto& c : *changes) {
            // The key joins entity and operation, as in "NOTIF_COMMENTS/NOTIF_UPSERT_COMMENTS".
            auto handler = handlers.find(std::string(c.list->entity) + "/" + c.operation);
            if (handler == handlers.end())
                throw ReplayFailure(501, "Operación no soportada por el sistema: " + c.operation + " de " + c.list->entity);
            handler->second(ctx, *c.child, c.parameters);
        }
    }
}

void writeComment(ReplayContext& ctx, const std::string& entity, const char* rootColumn, const std::string& rootKey,
                  const json& parameters) {
    auto it = parameters.find("IM_TEXT");
    if (it == parameters.end() || !it->is_string()) throw ReplayFailure(400, "Falta el texto del comentario (IM_TEXT).");
    const auto lines = commentLines(it->get<std::string>());
    if (lines.size() > kCommentMaxLines) throw ReplayFailure(400, "El comentario de " + rootKey + " es demasiado largo.");
    // Clears every possible index, not just those about to be written: if five lines become two,
    // "02" to "04" would otherwise survive and trail the new text. The checks above come first, so
    // a refused text leaves the old comment whole.
    for (std::size_t n = 0; n < kCommentMaxLines; ++n) {
        const json key{{rootColumn, rootKey}, {"TEXTID", FILE_LOCAL::kTextId}, {"IND", commentLineIndex(n)}};
        if (ctx.findRow(entity, key)) ctx.deleteRow(entity, key);
    }
    for (std::size_t n = 0; n < lines.size(); ++n)
        ctx.upsertRow(entity,
                      {{rootColumn, rootKey}, {"TEXTID", FILE_LOCAL::kTextId}, {"IND", commentLineIndex(n)}, {"TEXT", lines[n]}});
    ctx.log("Comentario de " + rootKey + " guardado en " + std::to_string(lines.size()) + " líneas.");
}

void deleteCommentLine(ReplayContext& ctx, const std::string& entity, const char* rootColumn, const json& child) {
    const json key{{rootColumn, text(child, rootColumn)}, {"TEXTID", text(child, "TEXTID")}, {"IND", text(child, "IND")}};
    if (ctx.findRow(entity, key)) ctx.deleteRow(entity, key);
    ctx.log("Línea " + text(child, "IND") + " del comentario de " + text(child, rootColumn) + " borrada.");
}

}  // namespace backend::alerts
