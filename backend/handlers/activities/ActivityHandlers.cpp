/*
 * Replays the changes that a device sends about activities onto the back end's rows, and serves
 * its requests to load open or closed ones. registerActivityHandlers ties operation names to
 * functions that receive one record through a ReplayContext. The changes to an existing activity
 * first check that it is stored, then replay its child lines, and only then touch the activity
 * itself, since cancelling and closing move the children along with it. What can't be done is
 * thrown as a ReplayFailure with an HTTP-like code and a message in Spanish.
 */
#include "backend/handlers/activities/ActivityHandlers.h"
#include "backend/ReplayRows.h"

#include "backend/handlers/pdvroot/CommentLines.h"

#include <map>

namespace backend {

namespace {
namespace FILE_LOCAL {

using nlohmann::json;

const std::string kPackage = "MIRVO";
const std::string kOpen = "ACTVT_ACTIVE";
const std::string kClosed = "ACTVT_CLOSED";

// The child lists of an open activity, with each child's default operations by pending-change kind.
struct ChildList {
    // The name under which the child lines sit in the record that was sent, unlike `entity`, which
    // is where they are stored.
    const char* list;
    const char* entity;
    const char* closedEntity;  // where the child goes when its activity is closed
    // Null where the table gives no default operation for that kind of change.
    const char* create;
    const char* update;
    const char* remove;
};

// Drives both the replay of sent lines and the move to the closed lists, so a new kind of child
// needs a row here to take part in either. Lines are replayed in this order: comments, objectives,
// responsibles, results.
const ChildList kOpenChildren[] = {
    {"AACTVTCOMMENTSs", "A_ACTVT_COMMENTS", "C_ACTVT_COMMENTS", nullptr, nullptr, "ACTVT_DEL_COMMENT_FROM_CDB"},
    {"AACTVTOBJECTIVESs", "A_ACTVT_OBJECTIVES", "C_ACTVT_OBJECTIVES", "ACTVT_ADD_OBJECTIVE", nullptr, "ACTVT_DEL_OBJECTIVE"},
    {"AACTVTRESPONSIBLEs", "A_ACTVT_RESPONSIBLE", "C_ACTVT_RESPONSIBLE", "ACTVT_ADD_RESPONSIBLE", nullptr, nullptr},
    {"AACTVTRESULTSs", "A_ACTVT_RESULTS", "C_ACTVT_RESULTS", "ACTVT_ADD_RESULT", "ACTVT_UPDATE_RESULT", "ACTVT_DEL_RESULT"},
};

// These children are already closed, so they have nowhere further to go. Their one operation asks
// for data and changes nothing.
const ChildList kClosedChildren[] = {
    {"CACTVTCOMMENTSs", "C_ACTVT_COMMENTS", nullptr, "LOAD_ACTVT_COMMENTS", nullptr, nullptr},
    {"CACTVTOBJECTIVESs", "C_ACTVT_OBJECTIVES", nullptr, "LOAD_ACTVT_OBJECTIVES", nullptr, nullptr},
    {"CACTVTRESPONSIBLEs", "C_ACTVT_RESPONSIBLE", nullptr, "LOAD_ACTVT_RESPONSIBLE", nullptr, nullptr},
    {"CACTVTRESULTSs", "C_ACTVT_RESULTS", nullptr, "LOAD_ACTVT_RESULTS", nullptr, nullptr},
};

std::string text(const json& row, const char* column) { return columnText(row, column); }

json activityKey(const std::string& id) { return json{{"ACTVT_ID", id}}; }

// Gives the operation of a child line with its parameters, from the line itself and the defaults
// of its list.
std::pair<std::string, json> operationOf(const ChildList& list, const json& child) {
    return childOperation(child, list.entity, list.create, list.update, list.remove);
}

json keyOf(const char* entity, const json& row) {
    // Matches on part of the name, so that "A_ACTVT_RESULTS" and "C_ACTVT_RESULTS" share one key.
    // Responsibles are the fallthrough: a new child entity without a branch of its own would be
    // keyed by RESP_USERID.
    const std::string e = entity;
    if (e.find("COMMENTS") != std::string::npos)
        return {{"ACTVT_ID", text(row, "ACTVT_ID")}, {"TEXTID", text(row, "TEXTID")}, {"IND", text(row, "IND")}};
    if (e.find("OBJECTIVES") != std::string::npos)
        return {{"ACTVT_ID", text(row, "ACTVT_ID")},
                {"OBJECTIVE_CODE", text(row, "OBJECTIVE_CODE")},
                {"CODEGRUPPE", text(row, "CODEGRUPPE")},
                {"COUNTER", text(row, "COUNTER")}};
    if (e.find("RESULTS") != std::string::npos)
        return {{"ACTVT_ID", text(row, "ACTVT_ID")},
                {"RESULT_CODE", text(row, "RESULT_CODE")},
                {"CODEGRUPPE", text(row, "CODEGRUPPE")},
                {"COUNTER", text(row, "COUNTER")}};
    return {{"ACTVT_ID", text(row, "ACTVT_ID")}, {"RESP_USERID", text(row, "RESP_USERID")}};
}

// ---- comment lines ----

// The whole text replaces the lines of its kind.
void writeComment(ReplayContext& ctx, const json& line, const json& parameters) {
    auto it = parameters.find("IM_TEXT");
    if (it == parameters.end() || !it->is_string()) throw ReplayFailure(400, "Falta el texto del comentario (IM_TEXT).");
    const std::string id = text(line, "ACTVT_ID"), kind = text(line, "TEXTID");
    const auto lines = commentLines(it->get<std::string>());
    // Checked before the old lines are deleted, so a text that is too long leaves the stored
    // comment as it was.
    if (lines.size() > kCommentMaxLines) throw ReplayFailure(400, "El comentario de la actividad " + id + " es demasiado largo.");
    // The old lines must go first: a text that shrinks from five lines to two would otherwise keep
    // the last three of the old one. Other kinds of comment on the same activity stay.
    for (const auto& old : ctx.rows("A_ACTVT_COMMENTS"))
        if (text(old, "ACTVT_ID") == id && text(old, "TEXTID") == kind)
            ctx.deleteRow("A_ACTVT_COMMENTS", keyOf("A_ACTVT_COMMENTS", old));
    for (std::size_t n = 0; n < lines.size(); ++n)
        ctx.upsertRow("A_ACTVT_COMMENTS", {{"ACTVT_ID", id}, {"TEXTID", kind}, {"IND", commentLineIndex(n)}, {"TEXT", lines[n]}});
    ctx.log("Comentario " + kind + " de la actividad " + id + " guardado en " + std::to_string(lines.size()) + " líneas.");
}

void removeRow(ReplayContext& ctx, const char* entity, const json& row) {
    // The key is built from the sent line, so its other columns play no part in what is deleted.
    const json key = keyOf(entity, row);
    // A row the back end no longer has is gone already.
    if (ctx.findRow(entity, key)) ctx.deleteRow(entity, key);
}

// Takes the row by value because it may complete it. An employee who isn't in the directory is no
// error: the row is stored as it was sent.
void addResponsible(ReplayContext& ctx, json row) {
    // The back end knows its employees' names.
    if (auto employee = ctx.findRow("EMPLOYEE", {{"PARTNER", text(row, "RESP_USERID")}})) {
        // Only an empty name is filled in; one that the device sent is kept.
        if (text(row, "NAME_FIRST").empty()) row["NAME_FIRST"] = (*employee)["FNAME"];
        if (text(row, "NAME_LAST").empty()) row["NAME_LAST"] = (*employee)["LNAME"];
    }
    ctx.upsertRow("A_ACTVT_RESPONSIBLE", row);
}

void replayChild(ReplayContext& ctx, const ChildList& list, const json& child, const std::string& operation,
                 const json& parameters) {
    const std::string e = list.entity;
    // The comment operations are tied to the comments entity; sent for another kind of child they
    // reach the refusal at the end. They come first because they need the parameters, where the
    // text travels.
    if (e == "A_ACTVT_COMMENTS" && (operation == "ACTVT_UPSERT_COMMENT" || operation == "ACTVT_UPDATE_COMMENTS"))
        return writeComment(ctx, child, parameters);
    if (operation == "ACTVT_DEL_COMMENT_FROM_CDB" || operation == "ACTVT_DEL_OBJECTIVE" || operation == "ACTVT_DEL_RESULT")
        return removeRow(ctx, list.entity, child);
    if (operation == "ACTVT_ADD_OBJECTIVE" || operation == "ACTVT_ADD_RESULT" || operation == "ACTVT_UPDATE_RESULT")
        return ctx.upsertRow(list.entity, child);
    if (operation == "ACTVT_ADD_RESPONSIBLE") return addResponsible(ctx, child);
    // Reached by operations that no branch knows, so a change is refused aloud instead of being
    // dropped.
    throw ReplayFailure(501, "Operación no soportada por el sistema: " + operation + " de " + e);
}

void replayChildren(ReplayContext& ctx, const std::string& id) {
    for (const auto& list : kOpenChildren) {
        auto it = ctx.entity().find(list.list);
        // A list that is absent or isn't an array means that no lines of that kind were sent,
        // which is no error.
        if (it == ctx.entity().end() || !it->is_array()) continue;
        for (const auto& child : *it) {
            if (!child.is_object()) throw ReplayFailure(400, std::string("Datos no válidos en ") + list.list);
            // A line must name the activity of its own record; otherwise a record for one activity
            // could change the children of another.
            if (text(child, "ACTVT_ID") != id)
                throw ReplayFailure(403, std::string("Una línea de ") + list.entity + " no pertenece a la actividad " + id + ".");
            auto [operation, parameters] = operationOf(list, child);
            replayChild(ctx, list, child, operation, parameters);
        }
    }
}

// ---- open activities ----

std::string idOf(ReplayContext& ctx) { return text(ctx.row(), "ACTVT_ID"); }

const json& stored(ReplayContext& ctx, const std::string& id) {
    // The callers here use this for its check alone: they stop with a 404 before any child line is
    // replayed.
    if (!ctx.existingRow()) throw ReplayFailure(404, "La actividad " + id + " no existe en el sistema.");
    return *ctx.existingRow();
}

// The activity leaves the open ones for the closed ones with its children; the user keeps seeing it there.
void moveToClosed(ReplayContext& ctx, const std::string& id, json activity, const std::string& status) {
    activity["STATUS"] = status;
    ctx.upsertRow(kClosed, activity);
    for (const auto& list : kOpenChildren) {
        for (const auto& row : ctx.rows(list.entity)) {
            // The entity holds the children of other activities too, so those are passed over.
            if (text(row, "ACTVT_ID") != id) continue;
            ctx.upsertRow(list.closedEntity, row);
            ctx.deleteRow(list.entity, keyOf(list.entity, row));
        }
    }
    // The user gets the closed activity before losing the open one. The test avoids granting it a
    // second time.
    if (!ctx.isMember(kClosed, activityKey(id))) ctx.grantMembership(kClosed, activityKey(id));
    ctx.removeMembership(kOpen, activityKey(id));
    ctx.deleteRow(kOpen, activityKey(id));
}

void createActivity(ReplayContext& ctx) {
    const std::string id = idOf(ctx);
    if (id.empty()) throw ReplayFailure(400, "La actividad no tiene identificador.");
    // An id already stored is refused, so a create sent twice can't overwrite the first.
    if (ctx.existingRow()) throw ReplayFailure(409, "La actividad " + id + " ya existe en el sistema.");
    ctx.apply(ReplayContext::Change::Create);
    ctx.grantMembership(kOpen, activityKey(id));
    // After the activity itself, so that its child lines have a parent to belong to.
    replayChildren(ctx, id);
    ctx.log("Actividad " + id + " creada para " + ctx.user() + ".");
}

// The planner plans (E0002), unplans (E0001) or cancels (E0009); a close goes with its own operation.
bool isPlanningStatus(const std::string& status) { return status == "E0001" || status == "E0002" || status == "E0009"; }

void planActivity(ReplayContext& ctx) {
    const std::string id = idOf(ctx);
    stored(ctx, id);
    const std::string status = text(ctx.row(), "STATUS");
    // Comes before the children so that a refused status changes none of them. "E0003" is refused
    // here, as closing has its own operation.
    if (!isPlanningStatus(status))
        throw ReplayFailure(400, "La planificación de la actividad " + id + " no puede dejarla en el estado \"" + status + "\".");
    replayChildren(ctx, id);
    if (status == "E0009") {
        // A cancelled activity doesn't stay among the open ones: it moves to the closed list with
        // status "E0009", taking along the child lines just replayed.
        moveToClosed(ctx, id, ctx.grantedRow(), "E0009");
        ctx.log("Actividad " + id + " cancelada.");
        return;
    }
    ctx.apply(ReplayContext::Change::Update);
    ctx.log("Actividad " + id + " planificada (" + text(ctx.row(), "STATUS") + ").");
}

void closeActivity(ReplayContext& ctx) {
    const std::string id = idOf(ctx);
    stored(ctx, id);
    // Must run before the move. Results sent with the close are written to the open lists and then
    // carried over; replayed afterwards they would stay behind under an activity that is no longer
    // open.
    replayChildren(ctx, id);
    moveToClosed(ctx, id, ctx.grantedRow(), "E0003");
    ctx.log("Actividad " + id + " cerrada.");
}

// A record that travels only for its children.
void childrenOnly(ReplayContext& ctx) {
    const std::string id = idOf(ctx);
    stored(ctx, id);
    replayChildren(ctx, id);
}

void refuse(ReplayContext& ctx) {
    throw ReplayFailure(501, "Operación no soportada por el sistema: " + ctx.record().operation + " de " + ctx.layout().entity);
}

// ---- load controls and the closed activity's request ----

void loadOpenActivity(ReplayContext& ctx) {
    const std::string id = idOf(ctx);
    // Looks in the open list by name, because the record belongs to the load control and not to
    // the activity.
    if (!ctx.findRow(kOpen, activityKey(id))) throw ReplayFailure(404, "La actividad " + id + " no existe en el sistema.");
    // A user who already has the activity keeps the membership as it is, for example one that was
    // assigned.
    if (!ctx.isMember(kOpen, activityKey(id))) ctx.addMembership(kOpen, activityKey(id), "load");
    ctx.apply(ReplayContext::Change::Upsert);
    ctx.log("Actividad " + id + " cargada para " + ctx.user() + ".");
}

void loadClosedActivity(ReplayContext& ctx) {
    const std::string id = idOf(ctx);
    // The same steps as for an open activity, but checked against the closed list.
    if (!ctx.findRow(kClosed, activityKey(id)))
        throw ReplayFailure(404, "La actividad " + id + " no está cerrada en el sistema.");
    if (!ctx.isMember(kClosed, activityKey(id))) ctx.addMembership(kClosed, activityKey(id), "load");
    ctx.apply(ReplayContext::Change::Upsert);
    ctx.log("Actividad cerrada " + id + " pedida por " + ctx.user() + ".");
}

void requestClosedData(ReplayContext& ctx) {
    const std::string id = idOf(ctx);
    // This record is of the closed entity itself, so its existing row is the closed activity and
    // no lookup by key is needed.
    if (!ctx.existingRow()) throw ReplayFailure(404, "La actividad " + id + " no está cerrada en el sistema.");
    // Nothing is written from these lines: the loop just makes sure that each one asks for a load,
    // and refuses the record at the first that wants something else.
    for (const auto& list : kClosedChildren) {
        auto it = ctx.entity().find(list.list);
        if (it == ctx.entity().end() || !it->is_array()) continue;
        for (const auto& child : *it) {
            auto [operation, parameters] = operationOf(list, child);
            if (operation != list.create)
                throw ReplayFailure(501, "Operación no soportada por el sistema: " + operation + " de " + list.entity);
        }
    }
    // Granted after the loop, so a refused request gives the user no access to the activity.
    if (!ctx.isMember(kClosed, activityKey(id))) ctx.addMembership(kClosed, activityKey(id), "load");
    // The device gets the closed activity as the back end holds it; its children come down with the group.
    for (const auto& [column, value] : ctx.existingRow()->items()) ctx.entity()[column] = value;
    ctx.log("Datos de la actividad cerrada " + id + " pedidos.");
}

}  // namespace FILE_LOCAL
}  // namespace

void registerActivityHandlers(Backend& backend) {
    const std::string& p = FILE_LOCAL::kPackage;
    backend.registerOperation(p, FILE_LOCAL::kOpen, "CREATE_ACTVT", FILE_LOCAL::createActivity);
    backend.registerOperation(p, FILE_LOCAL::kOpen, "update", FILE_LOCAL::planActivity);  // PLAN_ACTVT
    backend.registerOperation(p, FILE_LOCAL::kOpen, "CLOSE_ACTVT", FILE_LOCAL::closeActivity);
    // The empty name is the entry for records without an operation of their own: here they carry
    // child lines, while for closed activities below they are refused.
    backend.registerOperation(p, FILE_LOCAL::kOpen, "", FILE_LOCAL::childrenOnly);
    // Declared, but no screen sends them.
    for (const char* other : {"create", "UPDATE_ACTVT", "RESET_PLAN_ACTVT"})
        backend.registerOperation(p, FILE_LOCAL::kOpen, other, FILE_LOCAL::refuse);
    backend.registerOperation(p, "ACTVT_ACTIVE_LDCTRL", "LOAD_ACTIVE_ACTVT_LDCTRL", FILE_LOCAL::loadOpenActivity);
    backend.registerOperation(p, "ACTVT_CLOSE_LDCTRL", "LOAD_ACTVT_CLOSED", FILE_LOCAL::loadClosedActivity);
    backend.registerOperation(p, FILE_LOCAL::kClosed, "create", FILE_LOCAL::requestClosedData);  // LOAD_ACTVT_GEN_DATA
    backend.registerOperation(p, FILE_LOCAL::kClosed, "", FILE_LOCAL::refuse);
}

}  // namespace backend
