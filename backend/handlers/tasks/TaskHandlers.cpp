/*
 * Replays on the back end what a device did with its tasks. registerTaskHandlers ties four
 * functions to an object and an operation name; each first makes sure through storedTask that the
 * task exists. The three for TASK then hand the record's child lists to replayChildren, which
 * sorts the children by operation and changes the comment lines; the one for TASK_LDCTRL stores
 * its own record. A refusal is a ReplayFailure with an HTTP-like code, thrown out of the handler.
 */
#include "backend/handlers/tasks/TaskHandlers.h"
#include "backend/ReplayRows.h"

#include "backend/handlers/pdvroot/CommentLines.h"

namespace backend {

namespace {
namespace FILE_LOCAL {

using nlohmann::json;

struct ChildList {
    const char* list;
    const char* entity;
    // Default operations of the pending-change kinds (the first parameterless operation of each kind).
    const char* create;
    // Null when the list has no default for a removal.
    const char* remove;
};

// Both create defaults begin with LOAD_, so a child that falls back on one is only counted as a
// request.
const ChildList kChildLists[] = {
    {"TASKCOMMENTSs", "TASK_COMMENTS", "LOAD_TASK_COMMENTS", "TASK_DELETE_COMMENTS_FROM_CDB"},
    {"TASKRESPONSIBLEs", "TASK_RESPONSIBLE", "LOAD_TASK_RESPONSIBLE", nullptr},
};

std::string text(const json& row, const char* column) { return columnText(row, column); }

json taskKey(const std::string& taskId) { return json{{"TASK_ID", taskId}}; }

// Passes null between the create and remove defaults. The pair returned is the operation's name
// and its parameters.
std::pair<std::string, json> operationOf(const ChildList& list, const json& child) {
    return childOperation(child, list.entity, list.create, nullptr, list.remove);
}

// The whole text replaces the lines the task had under the line's text id.
void writeComment(ReplayContext& ctx, const std::string& taskId, const json& child, const json& parameters) {
    // The text comes from the operation's parameters, its text id from the child row. The id is
    // checked before any line is replaced.
    const std::string comment = commentText(parameters);
    const std::string textId = text(child, "TEXTID");
    if (textId.empty()) throw ReplayFailure(400, "Falta el tipo de texto del comentario de la tarea " + taskId + ".");
    replaceCommentRows(ctx, "TASK_COMMENTS", {{"TASK_ID", taskId}, {"TEXTID", textId}}, comment, "de la tarea " + taskId);
}

// The key has all three columns, so one line goes and the others of the text keep their IND.
// Repeating the deletion does no harm and is logged again.
void deleteLine(ReplayContext& ctx, const std::string& taskId, const json& child) {
    const json key{{"TASK_ID", taskId}, {"TEXTID", text(child, "TEXTID")}, {"IND", text(child, "IND")}};
    // A line the back end no longer has is gone already.
    if (ctx.findRow("TASK_COMMENTS", key)) ctx.deleteRow("TASK_COMMENTS", key);
    ctx.log("Línea " + text(child, "IND") + " del comentario de la tarea " + taskId + " borrada.");
}

// The pointers lead into kChildLists and into the record's own JSON, so a change must not outlive
// the replayChildren call that made it.
struct ChildChange {
    const ChildList* list;
    const json* child;
    std::string operation;
    json parameters;
};

// Works in two passes: the first checks the owner and operation of all children, the second
// changes rows. A foreign or unsupported child therefore stops the replay before any comment line
// is touched.
void replayChildren(ReplayContext& ctx, const std::string& taskId) {
    std::vector<ChildChange> deletes, writes;
    int requests = 0;
    for (const auto& list : kChildLists) {
        auto it = ctx.entity().find(list.list);
        // A list that is absent or no array counts as having no changes.
        if (it == ctx.entity().end() || !it->is_array()) continue;
        for (const auto& child : *it) {
            if (!child.is_object()) throw ReplayFailure(400, std::string("Datos no válidos en ") + list.list);
            if (text(child, "TASK_ID") != taskId)
                throw ReplayFailure(403, std::string("Una línea de ") + list.entity + " no pertenece a la tarea " + taskId + ".");
            auto [operation, parameters] = operationOf(list, child);
            // Searching from position 0 only makes this a test for the prefix:
            // "LOAD_TASK_COMMENTS" matches, "TASK_UPSERT_COMMENTS" does not.
            if (operation.rfind("LOAD_", 0) == 0) {
                ++requests;  // the rows come down with the task
            } else if (std::string(list.entity) == "TASK_COMMENTS" && operation == "TASK_DELETE_COMMENTS_FROM_CDB") {
                deletes.push_back({&list, &child, operation, parameters});
            } else if (std::string(list.entity) == "TASK_COMMENTS" &&
                       (operation == "TASK_UPSERT_COMMENTS" || operation == "TASK_UPDATE_COMMENTS")) {
                writes.push_back({&list, &child, operation, parameters});
            } else {
                // For responsibles everything but a load request ends here.
                throw ReplayFailure(501, "Operación no soportada por el sistema: " + operation + " de " + list.entity);
            }
        }
    }
    for (const auto& d : deletes) deleteLine(ctx, taskId, *d.child);
    // Rewrites run in the order of the list, so of two for the same text id the later one stays.
    for (const auto& w : writes) writeComment(ctx, taskId, *w.child, w.parameters);
    if (requests > 0) ctx.log(std::to_string(requests) + " peticiones de carga de la tarea " + taskId + ".");
}

// Returns a copy; a change to it counts only once it is written back with upsertRow.
json storedTask(ReplayContext& ctx, const std::string& taskId) {
    auto task = ctx.findRow("TASK", taskKey(taskId));
    if (!task) throw ReplayFailure(404, "La tarea " + taskId + " no existe en el sistema.");
    return *task;
}

// A task joins the user's data when it is on the user's pre-load list; the load check refuses any other task
// that is not in the user's data already.
void joinUserData(ReplayContext& ctx, const std::string& taskId, const char* tag) {
    if (ctx.isMember("TASK", taskKey(taskId))) return;
    if (ctx.findRow("TASK_PRLDCTRL", {{"TASK_ID", taskId}, {"USERID", ctx.user()}}))
        ctx.grantMembership("TASK", taskKey(taskId), "preload");
    else
        ctx.addMembership("TASK", taskKey(taskId), tag);
}

// Only a pending task can be closed, so a second closing gets 409. The stored row is written back
// with status, closing date and time changed; other columns the device sent are ignored.
void closeTask(ReplayContext& ctx) {
    const std::string taskId = text(ctx.row(), "TASK_ID");
    json task = storedTask(ctx, taskId);
    const std::string status = text(ctx.row(), "STATUS");
    if (status != "E0003" && status != "E0010")
        throw ReplayFailure(400, "Estado de cierre no válido para la tarea " + taskId + ": \"" + status + "\"");
    if (text(task, "STATUS") != "E0001") throw ReplayFailure(409, "La tarea " + taskId + " ya no está pendiente.");
    task["STATUS"] = status;
    // A column the device left out is set to null.
    for (const char* column : {"CLOUSURE_DATE", "CLOUSURE_TIME"})
        task[column] = ctx.row().contains(column) ? ctx.row()[column] : json();
    ctx.upsertRow("TASK", task);
    replayChildren(ctx, taskId);
    ctx.log(std::string("Tarea ") + taskId + (status == "E0003" ? " realizada." : " anulada."));
}

void loadTask(ReplayContext& ctx) {
    const std::string taskId = text(ctx.row(), "TASK_ID");
    json task = storedTask(ctx, taskId);
    joinUserData(ctx, taskId, "load");
    replayChildren(ctx, taskId);
    // The device gets the task as the back end holds it.
    for (const auto& [column, value] : task.items()) ctx.entity()[column] = value;
    ctx.log("Tarea " + taskId + " cargada para " + ctx.user() + ".");
}

void childrenOnly(ReplayContext& ctx) {
    const std::string taskId = text(ctx.row(), "TASK_ID");
    // Called only for its 404; the row itself is not needed.
    storedTask(ctx, taskId);
    replayChildren(ctx, taskId);
}

void loadControl(ReplayContext& ctx) {
    const std::string taskId = text(ctx.row(), "TASK_ID");
    storedTask(ctx, taskId);
    // Comes before the row is stored, so a refusal here leaves no request behind.
    joinUserData(ctx, taskId, "ldctrl");
    ctx.apply(ReplayContext::Change::Upsert);
    ctx.log("Datos de la tarea " + taskId + " pedidos para " + ctx.user() + ".");
}

}  // namespace FILE_LOCAL
}  // namespace

void registerTaskHandlers(Backend& backend) {
    const std::string p = "MIRVO";
    backend.registerOperation(p, "TASK", "update", FILE_LOCAL::closeTask);
    backend.registerOperation(p, "TASK", "create", FILE_LOCAL::loadTask);
    backend.registerOperation(p, "TASK", "", FILE_LOCAL::childrenOnly);
    backend.registerOperation(p, "TASK_LDCTRL", "create", FILE_LOCAL::loadControl);
}

}  // namespace backend
