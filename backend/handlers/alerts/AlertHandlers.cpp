/*
 * Applies the alert changes that a device sends. All four operation names lead to replayAlert,
 * which loads the stored alert, checks the user's right and the alert's state, replays the child
 * records through a table of handlers and only then changes the alert itself. That order matters,
 * because a close is judged by the results left after the children were applied. Each refusal is
 * thrown as a ReplayFailure with an HTTP-style status and a message in Spanish.
 */
#include "backend/handlers/alerts/AlertHandlers.h"

#include "backend/handlers/alerts/ChildReplay.h"

#include <cstdio>

namespace backend {

namespace {
namespace FILE_LOCAL {

using alerts::ChildHandler;
using alerts::ChildList;
using alerts::text;
using nlohmann::json;

// Compared with both the status the device sends and the one stored, which together tell a first
// close from a repeated one.
const char* const kClosed = "E0003";
// The only value that grants the change; any other flag, an empty one included, refuses it.
const char* const kAuthorised = "02";

// Each operation name here has its entry in childHandlers under entity, slash and name, such as
// "A_ALERT_RESULTS/ALERT_ADD_RESULT", so the two must change together. Comments have null in two
// places; their write operations appear only in childHandlers.
const std::vector<ChildList> kLists = {
    {"ALERTCOMMENTSs", "A_ALERT_COMMENTS", nullptr, nullptr, "ALERT_DELETE_COMMENTS_FROM_CDB"},
    {"ALERTRESPONSIBLEs", "A_ALERT_RESPONSIBLE", "create", "update", "delete"},
    {"ALERTRESULTSs", "A_ALERT_RESULTS", "ALERT_ADD_RESULT", "ALERT_UPDATE_RESULT", "ALERT_DELETE_RESULT"},
};

json alertKey(const std::string& alertId) { return json{{"ALERT_ID", alertId}}; }

// The stored alert, which must be in the caller's data.
json storedAlert(ReplayContext& ctx, const std::string& alertId) {
    // Existence is checked before membership, so an unknown alert gives 404 and someone else's
    // gives 403. The caller gets its own copy: changes to it count only after upsertRow.
    auto row = ctx.findRow("ALERT_ACTIVE", alertKey(alertId));
    if (!row) throw ReplayFailure(404, "La alerta " + alertId + " no existe en el sistema.");
    if (!ctx.isMember("ALERT_ACTIVE", alertKey(alertId)))
        throw ReplayFailure(403, "La alerta " + alertId + " pertenece a otro usuario.");
    return *row;
}

// A missing authorisation row leaves the flag empty and so refuses. With the demo row "ZT10"/"Z03"
// (GC "02", GA "01"), a "GC" user passes and a "GA" user gets 403.
void checkAuthorised(ReplayContext& ctx, const AlertHandlerOptions& options, const json& alert) {
    const std::string type = options.managerTypeOf ? options.managerTypeOf(ctx.user()) : std::string("GC");
    auto auth =
        ctx.findRow("CRMDORD_AUTH_CUST", {{"CRMD_PROC_TYPE", text(alert, "ALERT_TYPE")}, {"CATEGORY", text(alert, "ALERT_CAT")}});
    const std::string flag = auth ? text(*auth, type == "GA" ? "GA_AUTH" : "GC_AUTH") : std::string();
    if (flag != kAuthorised)
        throw ReplayFailure(403, "No tiene autorización para modificar la alerta " + text(alert, "ALERT_ID") + ".");
}

// ---- children ----

std::string nextCounter(ReplayContext& ctx, const std::string& alertId) {
    // Continues from the highest counter of this alert instead of counting rows, so a gap left by
    // a deleted result is not filled: "0001" and "0003" give "0004". An alert without results
    // starts at "0001", and a counter that is not a number counts as 0.
    int highest = 0;
    for (const auto& r : ctx.rows("A_ALERT_RESULTS"))
        if (text(r, "ALERT_ID") == alertId) highest = std::max(highest, std::atoi(text(r, "COUNTER").c_str()));
    char counter[16];
    std::snprintf(counter, sizeof counter, "%04d", (highest + 1) % 10000);
    return counter;
}

// The result's code must be one of the list of the alert's type, with its code group.
void checkResultCode(ReplayContext& ctx, const json& result) {
    const std::string alertId = text(result, "ALERT_ID");
    // If the alert is not found the type stays empty, and the lookup below then decides.
    auto alert = ctx.findRow("ALERT_ACTIVE", alertKey(alertId));
    const std::string type = alert ? text(*alert, "ALERT_TYPE") : std::string();
    // The group is part of the key, so a valid code sent with another code's group is refused as
    // well.
    const json key{
        {"ALERT_TYPE", type}, {"RESULT_CODE", text(result, "RESULT_CODE")}, {"CODEGRUPPE", text(result, "CODEGRUPPE")}};
    if (!ctx.findRow("ALERT_RESULT_CUST", key))
        throw ReplayFailure(400,
                            "El resultado " + text(result, "RESULT_CODE") + " no es válido para el tipo de alerta " + type + ".");
}

// Leaves out the group on purpose: a code can stand only once on an alert, whatever its group.
json resultKey(const json& result) {
    return json{{"ALERT_ID", text(result, "ALERT_ID")}, {"RESULT_CODE", text(result, "RESULT_CODE")}};
}

// The code is checked before the duplicate, so an invalid code gives 400 even if it is already on
// the alert.
void addResult(ReplayContext& ctx, const json& child, const json&) {
    checkResultCode(ctx, child);
    if (ctx.findRow("A_ALERT_RESULTS", resultKey(child)))
        throw ReplayFailure(409, "El resultado " + text(child, "RESULT_CODE") + " ya está informado en la alerta " +
                                     text(child, "ALERT_ID") + ".");
    // The counter is numbered here; one sent by the device is not used.
    ctx.upsertRow("A_ALERT_RESULTS", {{"ALERT_ID", text(child, "ALERT_ID")},
                                      {"RESULT_CODE", text(child, "RESULT_CODE")},
                                      {"CODEGRUPPE", text(child, "CODEGRUPPE")},
                                      {"COUNTER", nextCounter(ctx, text(child, "ALERT_ID"))}});
    ctx.log("Resultado " + text(child, "RESULT_CODE") + " añadido a la alerta " + text(child, "ALERT_ID") + ".");
}

// Starts from the stored row and replaces only the group, so the counter survives. The code
// belongs to the key and cannot be changed this way: that takes a delete and an add.
void updateResult(ReplayContext& ctx, const json& child, const json&) {
    auto row = ctx.findRow("A_ALERT_RESULTS", resultKey(child));
    if (!row)
        throw ReplayFailure(
            404, "El resultado " + text(child, "RESULT_CODE") + " no existe en la alerta " + text(child, "ALERT_ID") + ".");
    checkResultCode(ctx, child);
    (*row)["CODEGRUPPE"] = text(child, "CODEGRUPPE");
    ctx.upsertRow("A_ALERT_RESULTS", *row);
    ctx.log("Resultado " + text(child, "RESULT_CODE") + " de la alerta " + text(child, "ALERT_ID") + " modificado.");
}

void deleteResult(ReplayContext& ctx, const json& child, const json&) {
    // A result the back end no longer has is gone already.
    if (ctx.findRow("A_ALERT_RESULTS", resultKey(child))) ctx.deleteRow("A_ALERT_RESULTS", resultKey(child));
    ctx.log("Resultado " + text(child, "RESULT_CODE") + " borrado de la alerta " + text(child, "ALERT_ID") + ".");
}

// Registered for all three operations so that the device gets a clear reason instead of the
// refusal of an unknown operation.
void refuseResponsible(ReplayContext&, const json& child, const json&) {
    throw ReplayFailure(403,
                        "Los responsables de la alerta " + text(child, "ALERT_ID") + " no se modifican desde el dispositivo.");
}

std::map<std::string, ChildHandler> childHandlers() {
    // Upsert and update share this handler because both replace the whole comment with the text in
    // the parameters; the child record only supplies the alert's number.
    const auto write = [](ReplayContext& ctx, const json& child, const json& parameters) {
        alerts::writeComment(ctx, "A_ALERT_COMMENTS", "ALERT_ID", text(child, "ALERT_ID"), parameters);
    };
    return {{"A_ALERT_COMMENTS/ALERT_UPSERT_COMMENTS", write},
            {"A_ALERT_COMMENTS/ALERT_UPDATE_COMMENTS", write},
            {"A_ALERT_COMMENTS/ALERT_DELETE_COMMENTS_FROM_CDB",
             [](ReplayContext& ctx, const json& child, const json&) {
                 alerts::deleteCommentLine(ctx, "A_ALERT_COMMENTS", "ALERT_ID", child);
             }},
            {"A_ALERT_RESPONSIBLE/create", refuseResponsible},
            {"A_ALERT_RESPONSIBLE/update", refuseResponsible},
            {"A_ALERT_RESPONSIBLE/delete", refuseResponsible},
            {"A_ALERT_RESULTS/ALERT_ADD_RESULT", addResult},
            {"A_ALERT_RESULTS/ALERT_UPDATE_RESULT", updateResult},
            {"A_ALERT_RESULTS/ALERT_DELETE_RESULT", deleteResult}};
}

bool hasResults(ReplayContext& ctx, const std::string& alertId) {
    for (const auto& r : ctx.rows("A_ALERT_RESULTS"))
        if (text(r, "ALERT_ID") == alertId) return true;
    return false;
}

// ---- the alert ----

enum class RootChange { Update, CommitmentDate, Read, ChildrenOnly };

void replayAlert(ReplayContext& ctx, const AlertHandlerOptions& options, RootChange change) {
    // Built on the first call and reused by all later ones.
    static const auto handlers = childHandlers();
    const std::string alertId = text(ctx.row(), "ALERT_ID");
    json alert = storedAlert(ctx, alertId);
    // Returns before the authorisation and closed checks, so anyone who holds the alert may report
    // it read, even a closed one. Children in such a record are not replayed.
    if (change == RootChange::Read) {
        ctx.log("Alerta " + alertId + " leída por " + ctx.user() + ".");
        return;
    }
    checkAuthorised(ctx, options, alert);
    const bool closed = text(alert, "STATUS") == kClosed;
    const bool closing = change == RootChange::Update && text(ctx.row(), "STATUS") == kClosed;
    // A close of an alert that is already closed is let through, so a record sent twice does not
    // fail. Any other change to it gives 409.
    if (closed && !closing) throw ReplayFailure(409, "La alerta " + alertId + " ya está cerrada.");
    // Must run before the close below: a result added in the same record then counts, and one
    // deleted in it no longer does.
    alerts::replayChildren(ctx, kLists, handlers, "ALERT_ID", alertId);

    // A column the device leaves out becomes null, so an update without COMPRO_DATE clears the
    // stored commitment date.
    const auto take = [&](const char* column) { alert[column] = ctx.row().contains(column) ? ctx.row().at(column) : json(); };
    if (closing) {
        if (!hasResults(ctx, alertId))
            throw ReplayFailure(409, "Es necesario informar un resultado para poder cerrar la alerta " + alertId + ".");
        // Only the date is required; a missing closing time is stored as null.
        if (text(ctx.row(), "CLOUSURE_DATE").empty())
            throw ReplayFailure(400, "Falta la fecha de cierre de la alerta " + alertId + ".");
        // A repeated close keeps the date and time of the first one.
        if (!closed) {
            alert["STATUS"] = kClosed;
            take("CLOUSURE_DATE");
            take("CLOUSURE_TIME");
        }
        ctx.log("Alerta " + alertId + " cerrada.");
    } else if (change == RootChange::Update || change == RootChange::CommitmentDate) {
        take("COMPRO_DATE");
        ctx.log("Fecha de compromiso de la alerta " + alertId + ": " +
                (text(alert, "COMPRO_DATE").empty() ? "ninguna" : text(alert, "COMPRO_DATE")) + ".");
    }
    // With ChildrenOnly the alert row is unchanged and not written, but the device still gets it
    // back.
    if (change != RootChange::ChildrenOnly) ctx.upsertRow("ALERT_ACTIVE", alert);
    // The device gets the alert as the back end holds it.
    for (const auto& [column, value] : alert.items()) ctx.entity()[column] = value;
}

}  // namespace FILE_LOCAL
}  // namespace

void registerAlertHandlers(Backend& backend, AlertHandlerOptions options) {
    // Each registered handler holds a share of the options, which keeps them alive after this
    // function returns.
    auto shared = std::make_shared<AlertHandlerOptions>(std::move(options));
    const std::string p = "MIRVO", e = "ALERT_ACTIVE";
    const std::pair<const char*, FILE_LOCAL::RootChange> operations[] = {
        {"update", FILE_LOCAL::RootChange::Update},
        {"ALERT_UPDATE_FCOMP", FILE_LOCAL::RootChange::CommitmentDate},
        {"ALERT_READ_ENTITY", FILE_LOCAL::RootChange::Read},
        {"", FILE_LOCAL::RootChange::ChildrenOnly}};
    // The initialiser in the capture makes a copy of "change", since C++17 does not let a lambda
    // capture a structured binding by its plain name.
    for (const auto& [name, change] : operations)
        backend.registerOperation(
            p, e, name, [shared, change = change](ReplayContext& ctx) { FILE_LOCAL::replayAlert(ctx, *shared, change); });
}

}  // namespace backend
