/*
 * Answers what a device sends about notices: reading or deciding on one, editing its comment, and
 * asking for one to be loaded. Updates go through updateStatus, which checks ownership, replays
 * the children and then, for a status change, writes the notice. Loads go through loadNotice,
 * which grants membership from the pre-load list. Both paths finish by throwing ReplayFailure or
 * by completing the record, and the notice paths copy the stored columns into the record as the
 * reply.
 */
#include "backend/handlers/alerts/NoticeHandlers.h"

#include "backend/handlers/alerts/ChildReplay.h"

namespace backend {

namespace {
namespace FILE_LOCAL {

using alerts::ChildHandler;
using alerts::ChildList;
using alerts::text;
using nlohmann::json;

const char* const kRead = "E0003";
const char* const kDecisionCategory = "ZA3";

// Comment lines have a default only for removal, as new text comes under a named operation that
// carries IM_TEXT. Responsibles keep all three defaults so that each kind of change reaches its
// refusal.
const std::vector<ChildList> kLists = {
    {"NOTIFCOMMENTSs", "NOTIF_COMMENTS", nullptr, nullptr, "NOTIF_DELETE_COMMENTS_FROM_CDB"},
    {"NOTIFRESPONSIBLEs", "NOTIF_RESPONSIBLE", "create", "update", "delete"},
};

json noticeKey(const std::string& notifId) { return json{{"NOTIF_ID", notifId}}; }

// Existence is tested before membership, so an unknown notice answers 404 and one outside the
// caller's data 403. The result is a copy that the caller can edit; nothing is stored until it is
// upserted.
json storedNotice(ReplayContext& ctx, const std::string& notifId) {
    auto row = ctx.findRow("NOTIFICATION", noticeKey(notifId));
    if (!row) throw ReplayFailure(404, "El aviso " + notifId + " no existe en el sistema.");
    if (!ctx.isMember("NOTIFICATION", noticeKey(notifId)))
        throw ReplayFailure(403, "El aviso " + notifId + " pertenece a otro usuario.");
    return *row;
}

// Throwing here stops the replay of the record, so a change to a responsible also stops the status
// change sent with it.
void refuseResponsible(ReplayContext&, const json& child, const json&) {
    throw ReplayFailure(403, "Los responsables del aviso " + text(child, "NOTIF_ID") + " no se modifican desde el dispositivo.");
}

// Both text operations share one writer because each carries the whole comment, not a single line.
std::map<std::string, ChildHandler> childHandlers() {
    const auto write = [](ReplayContext& ctx, const json& child, const json& parameters) {
        alerts::writeComment(ctx, "NOTIF_COMMENTS", "NOTIF_ID", text(child, "NOTIF_ID"), parameters);
    };
    return {{"NOTIF_COMMENTS/NOTIF_UPSERT_COMMENTS", write},
            {"NOTIF_COMMENTS/NOTIF_UPDATE_COMMENTS", write},
            {"NOTIF_COMMENTS/NOTIF_DELETE_COMMENTS_FROM_CDB",
             [](ReplayContext& ctx, const json& child, const json&) {
                 alerts::deleteCommentLine(ctx, "NOTIF_COMMENTS", "NOTIF_ID", child);
             }},
            {"NOTIF_RESPONSIBLE/create", refuseResponsible},
            {"NOTIF_RESPONSIBLE/update", refuseResponsible},
            {"NOTIF_RESPONSIBLE/delete", refuseResponsible}};
}

// Overwrites column by column instead of replacing the record, so members that are not notice
// columns, such as the child lists, stay in it.
void sendBack(ReplayContext& ctx, const json& notice) {
    for (const auto& [column, value] : notice.items()) ctx.entity()[column] = value;
}

// With statusChange false only the children are replayed, and the stored notice is sent back
// whatever STATUS the device put in the record.
void updateStatus(ReplayContext& ctx, bool statusChange) {
    static const auto handlers = childHandlers();
    const std::string notifId = text(ctx.row(), "NOTIF_ID");
    json notice = storedNotice(ctx, notifId);
    // Children come after the ownership check in storedNotice and before the status checks, so
    // comment handlers may already have written when a bad status throws.
    alerts::replayChildren(ctx, kLists, handlers, "NOTIF_ID", notifId);
    if (!statusChange) {
        sendBack(ctx, notice);
        return;
    }
    const std::string status = text(ctx.row(), "STATUS");
    if (status != kRead) throw ReplayFailure(400, "Estado no válido para el aviso " + notifId + ": \"" + status + "\".");
    const std::string decision = text(ctx.row(), "DECISION");
    const std::string given = text(notice, "DECISION");
    // An empty decision just marks the notice read and leaves a stored decision alone. With "A"
    // stored, sending "A" again passes, while "R" ends in 409.
    if (!decision.empty()) {
        if (text(notice, "NOTIF_CAT") != kDecisionCategory)
            throw ReplayFailure(400, "El aviso " + notifId + " no admite una decisión.");
        if (decision != "A" && decision != "R")
            throw ReplayFailure(400, "Decisión no válida para el aviso " + notifId + ": \"" + decision + "\".");
        if (!given.empty() && given != decision) throw ReplayFailure(409, "El aviso " + notifId + " ya tiene una decisión.");
        notice["DECISION"] = decision;
    }
    notice["STATUS"] = kRead;
    // Writes the stored row with only STATUS and perhaps DECISION changed, so other columns the
    // device sent do not reach the table.
    ctx.upsertRow("NOTIFICATION", notice);
    ctx.log("Aviso " + notifId + (decision.empty() ? " leído." : decision == "A" ? " aceptado." : " rechazado."));
    sendBack(ctx, notice);
}

// A request for a notice the back end has: it joins the caller's data when it is on the caller's pre-load
// list; a notice addressed to someone else is not handed out.
void loadNotice(ReplayContext& ctx, const std::string& notifId) {
    if (!ctx.findRow("NOTIFICATION", noticeKey(notifId)))
        throw ReplayFailure(404, "El aviso " + notifId + " no existe en el sistema.");
    // A notice the caller already has needs no pre-load entry, so repeating a load succeeds
    // without a second grant.
    if (ctx.isMember("NOTIFICATION", noticeKey(notifId))) return;
    if (!ctx.findRow("NOTIF_PRLDCTRL", {{"NOTIF_ID", notifId}, {"USERID", ctx.user()}}))
        throw ReplayFailure(403, "El aviso " + notifId + " no está destinado a " + ctx.user() + ".");
    ctx.grantMembership("NOTIFICATION", noticeKey(notifId), "preload");
}

void loadNoticeData(ReplayContext& ctx) {
    const std::string notifId = text(ctx.row(), "NOTIF_ID");
    loadNotice(ctx, notifId);
    // The row can be dereferenced because loadNotice throws when it is missing.
    sendBack(ctx, *ctx.findRow("NOTIFICATION", noticeKey(notifId)));
    ctx.log("Aviso " + notifId + " cargado para " + ctx.user() + ".");
}

void loadControl(ReplayContext& ctx) {
    const std::string notifId = text(ctx.row(), "NOTIF_ID");
    loadNotice(ctx, notifId);
    // The request row is applied only after loadNotice accepts the notice, so a refused load
    // stores no control row.
    ctx.apply(ReplayContext::Change::Upsert);
    ctx.log("Petición de carga del aviso " + notifId + " para " + ctx.user() + ".");
}

}  // namespace FILE_LOCAL
}  // namespace

void registerNoticeHandlers(Backend& backend) {
    const std::string p = "MIRVO";
    backend.registerOperation(p, "NOTIFICATION", "update", [](ReplayContext& ctx) { FILE_LOCAL::updateStatus(ctx, true); });
    // The empty operation name serves a record whose own columns are not being changed, only its
    // children.
    backend.registerOperation(p, "NOTIFICATION", "", [](ReplayContext& ctx) { FILE_LOCAL::updateStatus(ctx, false); });
    backend.registerOperation(p, "NOTIFICATION", "create", FILE_LOCAL::loadNoticeData);
    backend.registerOperation(p, "NOTIF_LDCTRL", "create", FILE_LOCAL::loadControl);
}

}  // namespace backend
