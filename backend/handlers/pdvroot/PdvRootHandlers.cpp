#include "backend/handlers/pdvroot/PdvRootHandlers.h"
#include "backend/ReplayRows.h"

#include "backend/handlers/pdvroot/CommentLines.h"
#include "backend/handlers/pdvroot/ContactPersons.h"
#include "backend/handlers/pdvroot/PdvRootDemoData.h"

namespace backend {

namespace {
namespace FILE_LOCAL {

using nlohmann::json;

struct ChildList {
    const char* list;
    const char* entity;
    const char* pdvColumn;  // the child's column that holds its point of sale's key
    // Default operations of the pending-change kinds (the first parameterless operation of each kind).
    const char* create;
    const char* update;
    const char* remove;
};

const ChildList kChildLists[] = {
    {"ORIGINSs", "ORIGINS", "PDV_KEY", "LOAD_PDV_ORIGINS", nullptr, nullptr},
    {"OTHERDATA", "OTHER_DATA", "PDV_KEY", "LOAD_PDV_OTHER_DATA", "UPDATE_PDV_OTHER_DATA", nullptr},
    {"PDVADDRESSs", "PDV_ADDRESS", "BP_NUMBER", "LOAD_PDV_ADDRESS", nullptr, nullptr},
    {"PDVCOMMENTs", "PDV_COMMENT", "BP_NUMBER", "LOAD_PDV_COMMENTS", nullptr, "DELETE_PDV_COMMENT_FROM_CDB"},
    {"PDVCOMMCONDs", "PDV_COMM_COND", "PDV_KEY", "LOAD_PDV_COMM_COND", "UPDATE_PDV_COMM_COND", "DELETE_PDV_COMM_COND"},
    {"CONTACTPERSONs", "PDV_CONTACT_PERSON", "BP_NUMBER", "LOAD_PDV_CONTACT_PERSON", "UPDATE_PDV_CONTACT_PERSON",
     "DELETE_PDV_CONTACT_PERSON"},
    {"PDVRESELLERs", "PDV_RESELLER", "PDV_KEY", "LOAD_PDV_RESELLERS", "UPDATE_RESELLER_PREF", nullptr},
    {"PDVVOLCATACUMs", "PDV_VOLCAT_ACUM", "PDV_KEY", "LOAD_PDV_VOLCAT_ACUM", nullptr, nullptr},
    {"PDVVOLPOTCOMPs", "PDV_VOL_POT_COMP", "PDV_KEY", "LOAD_PDV_VOLPOT_COMP", "UPDATE_PDV_VOLPOT_COMP", "DELETE_PDV_VOLPOT_COMP"},
    {"PDVVOLPOTOWNs", "PDV_VOL_POT_OWN", "PDV_KEY", "LOAD_PDV_VOLPOT_OWN", "UPDATE_PDV_VOLPOT_OWN", "DELETE_PDV_VOLPOT_OWN"},
    {"REQUESTORs", "REQUESTOR", "PDV_KEY", "LOAD_PDV_REQUESTOR", nullptr, nullptr},
    {"SEGMENTATIONs", "SEGMENTATION", "PDV_KEY", "LOAD_PDV_SEGMENTATION", "UPDATE_PDV_SEGMENTATION", nullptr},
    {"SEGMENTATIONMULTILINEs", "SEGMENTATION_MULTILINE", "PDV_KEY", "CREATE_PDV_SEGM_MULTILINE", nullptr,
     "DELETE_PDV_SEGM_MULTILINE"},
    {"STATUSs", "STATUS", "PDV_KEY", "LOAD_PDV_STATUS", nullptr, nullptr},
};

using Handlers = std::map<std::string, PdvChildHandler>;

std::string text(const json& row, const char* column) { return columnText(row, column); }

std::pair<std::string, json> operationOf(const ChildList& list, const json& child) {
    return childOperation(child, list.entity, list.create, list.update, list.remove);
}

json pdvKeyOf(const char* column, const std::string& value) { return json{{column, value}}; }

// ---- children ----

void createContact(ReplayContext& ctx, const json& child, const json&) {
    createContactPerson(ctx, "PDV_CONTACT_PERSON", child, "el PdV");
}

void updateContact(ReplayContext& ctx, const json& child, const json&) { updateContactPerson(ctx, "PDV_CONTACT_PERSON", child); }

void deleteContact(ReplayContext& ctx, const json& child, const json&) { deleteContactPerson(ctx, "PDV_CONTACT_PERSON", child); }

// The whole comment replaces the lines the point of sale had.
void writeComment(ReplayContext& ctx, const json& child, const json& parameters) {
    const std::string pdvKey = text(child, "BP_NUMBER");
    replaceCommentRows(ctx, "PDV_COMMENT", {{"BP_NUMBER", pdvKey}}, commentText(parameters), "del PdV " + pdvKey);
}

void deleteComment(ReplayContext& ctx, const json& child, const json&) {
    removeCommentRows(ctx, "PDV_COMMENT", {{"BP_NUMBER", text(child, "BP_NUMBER")}});
    ctx.log("Comentario del PdV " + text(child, "BP_NUMBER") + " borrado.");
}

void updateOtherData(ReplayContext& ctx, const json& child, const json&) {
    json row = child;
    // Older screens wrote the first day of 1970 for a closing date left empty.
    for (const char* date : {"APERTURE_DATE_INI", "APERTURE_DATE_FIN"})
        if (text(row, date) == "1970-01-01") row[date] = nullptr;
    ctx.upsertRow("OTHER_DATA", row);
    ctx.log("Otros datos del PdV " + text(child, "PDV_KEY") + " modificados.");
}

void updateResellerPreference(ReplayContext& ctx, const json& child, const json&) {
    const json key{{"PDV_KEY", text(child, "PDV_KEY")}, {"RESELLER_COD", text(child, "RESELLER_COD")}};
    auto row = ctx.findRow("PDV_RESELLER", key);
    if (!row)
        throw ReplayFailure(
            404, "El distribuidor " + text(child, "RESELLER_COD") + " no sirve al PdV " + text(child, "PDV_KEY") + ".");
    (*row)["DISTRIB_PREFER"] = child.contains("DISTRIB_PREFER") ? child["DISTRIB_PREFER"] : json("");
    ctx.upsertRow("PDV_RESELLER", *row);
    ctx.log("Preferencia del distribuidor " + text(child, "RESELLER_COD") + " modificada.");
}

// A comment update the back end may be told to refuse (the comment locked by another transaction).
PdvChildHandler updateComment(Backend& backend) {
    return [&backend](ReplayContext& ctx, const json& child, const json& parameters) {
        const std::string key = text(child, "BP_NUMBER") + "|" + text(child, "IND");
        if (auto failure = backend.takeScriptedFailure("PDV_COMMENT", "UPDATE_PDV_COMMENT", key, key))
            throw ReplayFailure(failure->code, failure->message);
        writeComment(ctx, child, parameters);
    };
}

Handlers ownHandlers(Backend& backend) {
    return {{"PDV_CONTACT_PERSON/CREATE_PDV_CONTACT_PERSON", createContact},
            {"PDV_CONTACT_PERSON/UPDATE_PDV_CONTACT_PERSON", updateContact},
            {"PDV_CONTACT_PERSON/DELETE_PDV_CONTACT_PERSON", deleteContact},
            {"PDV_COMMENT/UPSERT_PDV_COMMENT", writeComment},
            {"PDV_COMMENT/UPDATE_PDV_COMMENT", updateComment(backend)},
            {"PDV_COMMENT/DELETE_PDV_COMMENT_FROM_CDB", deleteComment},
            {"OTHER_DATA/UPDATE_PDV_OTHER_DATA", updateOtherData},
            {"PDV_RESELLER/UPDATE_RESELLER_PREF", updateResellerPreference}};
}

// ---- the root ----

void replayChildren(ReplayContext& ctx, const Handlers& handlers, const std::string& pdvKey) {
    int requests = 0;
    for (const auto& list : kChildLists) {
        auto it = ctx.entity().find(list.list);
        if (it == ctx.entity().end() || !it->is_array()) continue;
        for (const auto& child : *it) {
            if (!child.is_object()) throw ReplayFailure(400, std::string("Datos no válidos en ") + list.list);
            if (text(child, list.pdvColumn) != pdvKey)
                throw ReplayFailure(403, std::string("Una línea de ") + list.entity + " no pertenece al PdV " + pdvKey + ".");
            auto [operation, parameters] = operationOf(list, child);
            auto handler = handlers.find(std::string(list.entity) + "/" + operation);
            // Another user's point of sale, brought by a search: its parts may be asked for, not changed.
            if (handler != handlers.end() && !ctx.ownRow())
                throw ReplayFailure(403, std::string("El PdV ") + pdvKey + " es de otro usuario: " + operation + " de " +
                                             list.entity + " no está permitida.");
            if (handler != handlers.end()) {
                handler->second(ctx, child, parameters);
            } else if (operation.rfind("LOAD_", 0) == 0) {
                ++requests;  // the rows come down with the point of sale
            } else {
                throw ReplayFailure(501, "Operación no soportada por el sistema: " + operation + " de " + list.entity);
            }
        }
    }
    if (requests > 0) ctx.log(std::to_string(requests) + " peticiones de carga del PdV " + pdvKey + ".");
}

json storedRoot(ReplayContext& ctx, const std::string& pdvKey) {
    if (!ctx.existingRow()) throw ReplayFailure(404, "El PdV " + pdvKey + " no existe en el sistema.");
    return *ctx.existingRow();
}

// The root belongs to the representative whose territory holds the point of sale, whoever's request made it:
// a load by another user must not take it from them or leave it without owner.
void makeRoot(ReplayContext& ctx, const std::string& pdvKey) {
    const json key = pdvKeyOf("PDV_KEY", pdvKey);
    auto head = pdvKey.empty() ? std::nullopt : ctx.findRow("PDV_HEAD", key);
    if (!head) throw ReplayFailure(404, "El PdV " + pdvKey + " no existe en el sistema.");
    const std::string owner = ctx.holderOf("PDV_HEAD", key).value_or("");
    const PdvRootDemoPoint point{
        pdvKey, owner, text(*head, "NAME"), text(*head, "STREET"), text(*head, "CITY"), text(*head, "POSTAL_CODE")};
    for (const auto& [entity, rows] : pdvRootRowsOnDemand(point))
        for (const auto& row : rows) ctx.placeNewRow(entity, row);
    ctx.log("Datos generales del PdV " + pdvKey + " preparados.");
}

// Every point of sale the back end knows by its head can be downloaded, so the demo needs not hold the general
// data of every point of sale up front. One the user found by a search is read-only for them, as every loaded
// point of sale.
json rootToLoad(ReplayContext& ctx, const std::string& pdvKey) {
    if (ctx.existingRow()) return *ctx.existingRow();
    const json key = pdvKeyOf("PDV_KEY", pdvKey);
    makeRoot(ctx, pdvKey);
    auto root = ctx.findRow("PDV", key);
    if (!root) throw ReplayFailure(500, "No se han podido preparar los datos generales del PdV " + pdvKey + ".");
    return *root;
}

void loadGeneralData(ReplayContext& ctx, const Handlers& handlers, const PdvLoadExtra& onLoad) {
    const std::string pdvKey = text(ctx.row(), "PDV_KEY");
    json root = rootToLoad(ctx, pdvKey);
    if (onLoad) onLoad(ctx, pdvKey);
    if (!ctx.isMember("PDV", pdvKeyOf("PDV_KEY", pdvKey))) ctx.addMembership("PDV", pdvKeyOf("PDV_KEY", pdvKey), "load");
    replayChildren(ctx, handlers, pdvKey);
    // The device gets the point of sale as the back end holds it.
    for (const auto& [column, value] : root.items()) ctx.entity()[column] = value;
    ctx.log("PdV " + pdvKey + " cargado para " + ctx.user() + ".");
}

void updateGeneralData(ReplayContext& ctx, const Handlers& handlers) {
    const std::string pdvKey = text(ctx.row(), "PDV_KEY");
    storedRoot(ctx, pdvKey);
    replayChildren(ctx, handlers, pdvKey);
    ctx.log("Datos generales del PdV " + pdvKey + " actualizados.");
}

}  // namespace FILE_LOCAL
}  // namespace

void preparePdvRoot(ReplayContext& ctx, const std::string& pdvKey) {
    if (ctx.findRow("PDV", FILE_LOCAL::pdvKeyOf("PDV_KEY", pdvKey))) return;
    FILE_LOCAL::makeRoot(ctx, pdvKey);
}

void registerPdvRootHandlers(Backend& backend, std::map<std::string, PdvChildHandler> more, PdvLoadExtra onLoad) {
    auto handlers = std::make_shared<FILE_LOCAL::Handlers>(FILE_LOCAL::ownHandlers(backend));
    for (auto& [name, fn] : more) (*handlers)[name] = std::move(fn);
    const std::string p = "MIRVO";
    backend.registerOperation(p, "PDV", "create", [handlers, onLoad = std::move(onLoad)](ReplayContext& ctx) {
        FILE_LOCAL::loadGeneralData(ctx, *handlers, onLoad);
    });
    backend.registerOperation(p, "PDV", "update",
                              [handlers](ReplayContext& ctx) { FILE_LOCAL::updateGeneralData(ctx, *handlers); });
    // A root that carries only its children's changes.
    backend.registerOperation(p, "PDV", "", [handlers](ReplayContext& ctx) { FILE_LOCAL::updateGeneralData(ctx, *handlers); });
}

}  // namespace backend
