/*
 * Replays the marketing records a device sends: a handler takes its parameters from the record's
 * operation header or its row, checks them against the caller and writes through the
 * ReplayContext. Loads bring the caller's own leads, and the actions those leads name, into the
 * caller's data. Quota figures are counted from leads the caller already holds, so leads have to
 * be loaded before actions for complete figures, and a lead's new status has to be stored before
 * its action is recounted. A handler refuses by throwing ReplayFailure.
 */
#include "backend/handlers/marketing/MarketingHandlers.h"
#include "backend/ReplayRows.h"

#include "backend/handlers/marketing/LeadQuota.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>

namespace backend {

namespace {
namespace FILE_LOCAL {

using nlohmann::json;

std::string text(const json& row, const char* column) { return columnText(row, column); }

std::string upperText(std::string s) {
    // The lambda takes unsigned char because std::toupper is undefined for negative values, which
    // a plain char can hold for a non-ASCII byte.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// The parameters of the record's operation header ({} for a plain change).
json headerParameters(const json& object) {
    if (auto h = object.find("cvpOperation"); h != object.end() && h->is_string()) {
        // The false turns parse exceptions off: malformed text gives a discarded value that is no
        // object, so it ends as "no parameters" instead of a thrown error.
        json header = json::parse(h->get<std::string>(), nullptr, false);
        if (header.is_object() && header.contains("cvp_params") && header["cvp_params"].is_object()) return header["cvp_params"];
    }
    return json::object();
}

// The operation's name from the same header. Empty when the header is absent, unreadable or
// without a text name, which actionChildren takes as a plain change.
std::string headerName(const json& object) {
    if (auto h = object.find("cvpOperation"); h != object.end() && h->is_string()) {
        json header = json::parse(h->get<std::string>(), nullptr, false);
        if (header.is_object() && header.contains("cvp_name") && header["cvp_name"].is_string())
            return header["cvp_name"].get<std::string>();
    }
    return {};
}

std::string pointOfSale(ReplayContext& ctx) {
    const std::string bp = text(headerParameters(ctx.entity()), "IM_BP_NUMBER");
    if (bp.empty()) throw ReplayFailure(400, "Falta el punto de venta de la petición (IM_BP_NUMBER).");
    return bp;
}

// The marketing of a point of sale reaches the user only with the point of sale itself (the user's list, or its
// on-demand download, which the main package replays first).
std::string entitledPointOfSale(ReplayContext& ctx) {
    const std::string bp = pointOfSale(ctx);
    if (!ctx.isMemberOf("MIRVO", "PDV_HEAD", {{"PDV_KEY", bp}}))
        throw ReplayFailure(403, "El PdV " + bp + " no está en los datos de " + ctx.user() + ".");
    return bp;
}

// The leads of a point of sale that are the user's own (the user is their responsible): a load hands the user
// these and never another user's.
std::vector<json> ownLeadsOf(ReplayContext& ctx, const std::string& bp) {
    std::vector<json> out;
    // Only the stored RESPONSIBLE is upper-cased, so the match relies on ctx.user() being
    // upper-case already.
    for (auto& lead : ctx.rows("LEAD"))
        if (text(lead, "BP_NUMBER") == bp && upperText(text(lead, "RESPONSIBLE")) == ctx.user()) out.push_back(std::move(lead));
    return out;
}

// The caller's figures of an action: its leads in the caller's data, by status.
LeadQuota countQuota(ReplayContext& ctx, const std::string& actionId) {
    LeadQuota q;
    // A lead counts here by membership, not by RESPONSIBLE: one that has not been loaded for the
    // caller yet leaves the figures unchanged.
    for (const auto& lead : ctx.rows("LEAD"))
        if (text(lead, "OBJ_REF") == actionId && ctx.isMember("LEAD", {{"LEAD_ID", lead.at("LEAD_ID")}}))
            q.count(text(lead, "STATUS"));
    return q;
}

json quotaKey(const std::string& actionId, const std::string& user) { return {{"ACTION_ID", actionId}, {"BU_PARTNER", user}}; }

// Counts the caller's quota of the action again. The plan is the back end's, per user: a user without a quota
// row of the action gets none (another user's plan is not theirs).
std::optional<json> recountQuota(ReplayContext& ctx, const std::string& actionId) {
    auto row = ctx.findRow("ACTION_QUOTA_DATA", quotaKey(actionId, ctx.user()));
    if (!row) return std::nullopt;
    // Only the two counted figures are replaced; QUOTA_PLAN stays as stored. Two assigned leads
    // and one implemented give QUOTA_ASIG 2 and QUOTA_IMPL 1, whatever the row held before.
    const LeadQuota q = countQuota(ctx, actionId);
    (*row)["QUOTA_ASIG"] = q.assigned;
    (*row)["QUOTA_IMPL"] = q.implemented;
    ctx.upsertRow("ACTION_QUOTA_DATA", *row);
    return row;
}

// ---- loads of a point of sale ----

void loadLeads(ReplayContext& ctx) {
    const json params = headerParameters(ctx.entity());
    const std::string requested = text(params, "IM_USERID");
    // A request without IM_USERID passes. One that names a user is compared letter for letter,
    // with no upper-casing, so another spelling of the caller's name is refused too.
    if (!requested.empty() && requested != ctx.user())
        throw ReplayFailure(403, "La petición de activaciones es de otro usuario (" + requested + ").");
    const std::string bp = entitledPointOfSale(ctx);
    int joined = 0;
    for (const auto& lead : ownLeadsOf(ctx, bp)) {
        const json key{{"LEAD_ID", lead.at("LEAD_ID")}};
        // Skipping leads the caller already has makes a repeated load grant nothing and log 0 new
        // ones.
        if (!ctx.isMember("LEAD", key)) {
            ctx.grantMembership("LEAD", key, "responsible");
            ++joined;
        }
    }
    ctx.log("Activaciones del PdV " + bp + " cargadas para " + ctx.user() + " (" + std::to_string(joined) + " nuevas).");
}

void leadRequestDone(ReplayContext& ctx) {
    ctx.log("Petición de activaciones del PdV " + text(headerParameters(ctx.entity()), "IM_BP_NUMBER") + " recibida.");
}

void loadActions(ReplayContext& ctx) {
    const std::string bp = entitledPointOfSale(ctx);
    // The set folds several leads of one action together: leads of A1, A1 and A2 give two actions,
    // each granted and recounted once. Leads without an OBJ_REF add none.
    std::set<std::string> actions;
    for (const auto& lead : ownLeadsOf(ctx, bp))
        if (const std::string a = text(lead, "OBJ_REF"); !a.empty()) actions.insert(a);
    int joined = 0;
    for (const auto& actionId : actions) {
        const json key{{"ACTION_ID", actionId}};
        if (!ctx.findRow("ACTION", key)) continue;  // a lead of an action the back end no longer has
        if (!ctx.isMember("ACTION", key)) {
            ctx.grantMembership("ACTION", key, "responsible");
            ++joined;
        }
        // Outside the membership test on purpose: an action the caller already had may have gained
        // leads since its last count.
        recountQuota(ctx, actionId);
    }
    ctx.log("Acciones del PdV " + bp + " cargadas para " + ctx.user() + " (" + std::to_string(joined) + " nuevas).");
}

// A whole-number column, or 0 when it is absent, null or of another type. A quota row without a
// usable QUOTA_PLAN therefore leaves no unit to take.
int figure(const json& row, const char* column) {
    auto it = row.find(column);
    return it != row.end() && it->is_number_integer() ? it->get<int>() : 0;
}

// ---- a lead's status ----

void changeLeadStatus(ReplayContext& ctx) {
    const std::string leadId = text(ctx.row(), "LEAD_ID");
    if (!ctx.existingRow()) throw ReplayFailure(404, "La activación " + leadId + " no existe en el sistema.");
    const std::string status = text(ctx.row(), "STATUS");
    if (status.empty() || !ctx.findRow("LEAD_STATUS_CUST", {{"LEAD_STS_COD", status}}))
        throw ReplayFailure(400, "Estado de activación no válido: \"" + status + "\".");
    // Only the status is the device's to change.
    json lead = *ctx.existingRow();
    // Taken from the stored lead, not from the device's row, so the device cannot charge the lead
    // to another action's quota.
    const std::string actionId = text(lead, "OBJ_REF");
    // A lead that starts to take a unit must fit the caller's plan: two devices that each saw the last unit free
    // cannot both take it.
    if (!actionId.empty() && LeadQuota::takesAUnit(status) && !LeadQuota::takesAUnit(text(lead, "STATUS")))
        if (const auto quota = ctx.findRow("ACTION_QUOTA_DATA", quotaKey(actionId, ctx.user()))) {
            // The table still holds the lead's old status here, hence the + 1 for the unit it is
            // about to take. With a plan of 5, four used units pass (4 + 1 = 5) and five are
            // refused (6 > 5). A caller without a quota row is not limited, and a move between two
            // statuses that both take a unit skips this check.
            const LeadQuota used = countQuota(ctx, actionId);
            if (used.assigned + used.implemented + 1 > figure(*quota, "QUOTA_PLAN"))
                throw ReplayFailure(409, "La cuota de la acción " + actionId + " no alcanza para la activación " + leadId +
                                             ": no queda ninguna unidad de las " + std::to_string(figure(*quota, "QUOTA_PLAN")) +
                                             " planificadas.");
        }
    lead["STATUS"] = status;
    // Has to come before the recount below, which reads the statuses from the table and would
    // otherwise store the old figures.
    ctx.upsertRow("LEAD", lead);
    // Puts the stored columns over the device's copy, so a change it made to a column other than
    // STATUS is undone in the record as well.
    for (const auto& [column, value] : lead.items()) ctx.entity()[column] = value;
    if (!actionId.empty() && ctx.findRow("ACTION", {{"ACTION_ID", actionId}})) recountQuota(ctx, actionId);
    ctx.log("Activación " + leadId + " en estado " + status + ".");
}

// ---- an action's quota row ----

void readQuota(ReplayContext& ctx, json& child, const std::string& actionId) {
    const auto counted = recountQuota(ctx, actionId);
    if (!counted) throw ReplayFailure(404, "La acción " + actionId + " no tiene cuota para " + ctx.user() + ".");
    const json& row = *counted;
    // child is a reference into the record's own ACTIONQUOTADATAs array, so the fresh figures land
    // in the record itself.
    for (const auto& [column, value] : row.items()) child[column] = value;
    ctx.log("Cuota de la acción " + actionId + " leída: asignada " + row["QUOTA_ASIG"].dump() + ", implementada " +
            row["QUOTA_IMPL"].dump() + ".");
}

void updateQuota(ReplayContext& ctx, const json& child, const std::string& actionId) {
    auto stored = ctx.findRow("ACTION_QUOTA_DATA", quotaKey(actionId, ctx.user()));
    if (!stored) throw ReplayFailure(404, "La acción " + actionId + " no tiene cuota para " + ctx.user() + ".");
    const int plan = figure(*stored, "QUOTA_PLAN");
    // A figure the device sends is a count: anything else is refused, not read as 0 or cut down.
    auto count = [&](const char* column) {
        auto it = child.find(column);
        // The type is tested first, so "3" or 2.5 is refused before it is read as a number. The
        // 64-bit read lets 3000000000 be seen as too large; read straight into an int it would no
        // longer show its real size.
        if (it == child.end() || !it->is_number_integer() || it->get<std::int64_t>() < 0 ||
            it->get<std::int64_t>() > std::numeric_limits<int>::max())
            throw ReplayFailure(400, "Cuota no válida en la acción " + actionId + ": " + column + " " +
                                         (it == child.end() ? std::string("falta") : it->dump()) + ".");
        return static_cast<int>(it->get<std::int64_t>());
    };
    const int assigned = count("QUOTA_ASIG"), implemented = count("QUOTA_IMPL");
    // Widened before adding, as two valid ints can overflow together. Using up the plan exactly is
    // allowed: with a plan of 10, 6 and 4 pass, while 7 and 4 give 11 and a 409.
    if (static_cast<std::int64_t>(assigned) + implemented > plan)
        throw ReplayFailure(409, "La cuota de la acción " + actionId + " no alcanza: asignada " + std::to_string(assigned) +
                                     " e implementada " + std::to_string(implemented) + " superan la planificada (" +
                                     std::to_string(plan) + ").");
    // The plan is the back end's: the device sends only what it used of it.
    json row = *stored;
    // These figures stand until the next recountQuota of the action, which replaces them with the
    // count of the caller's leads.
    row["QUOTA_ASIG"] = assigned;
    row["QUOTA_IMPL"] = implemented;
    ctx.upsertRow("ACTION_QUOTA_DATA", row);
    ctx.log("Cuota de la acción " + actionId + " actualizada.");
}

// Child lists that may travel with an action but not carry changes: actionChildren lets an absent
// or empty one pass and refuses the record when one has entries.
const char* const kOtherLists[] = {"ACTIONCHORECADATAs", "ACTIONCOMMENTSDATAs", "ACTIONFRENTEDATAs", "ACTIONPRODDATAs",
                                   "ACTIONPROVDATAs"};

void actionChildren(ReplayContext& ctx) {
    const std::string actionId = text(ctx.row(), "ACTION_ID");
    if (!ctx.existingRow()) throw ReplayFailure(404, "La acción " + actionId + " no existe en el sistema.");
    for (const char* list : kOtherLists)
        if (auto it = ctx.entity().find(list); it != ctx.entity().end() && it->is_array() && !it->empty())
            throw ReplayFailure(501, std::string("Operación no soportada por el sistema: cambios en ") + list);
    auto it = ctx.entity().find("ACTIONQUOTADATAs");
    if (it == ctx.entity().end() || !it->is_array() || it->empty())
        throw ReplayFailure(400, "La acción " + actionId + " no lleva cambios.");
    for (auto& child : *it) {
        if (!child.is_object()) throw ReplayFailure(400, "Datos no válidos en ACTIONQUOTADATAs");
        if (text(child, "ACTION_ID") != actionId)
            throw ReplayFailure(403, "Una cuota no pertenece a la acción " + actionId + ".");
        if (text(child, "BU_PARTNER") != ctx.user())
            throw ReplayFailure(403, "La cuota de la acción " + actionId + " pertenece a otro usuario.");
        const std::string operation = headerName(child);
        const std::string kind = text(child, "_op");
        // A header name decides before "_op" does: READ_QUOTA runs whatever "_op" says, and
        // without a name only "U" is taken. A child with any other pairing gets a 501.
        if (operation == "READ_QUOTA")
            readQuota(ctx, child, actionId);
        else if (operation.empty() && kind == "U")
            updateQuota(ctx, child, actionId);
        else
            throw ReplayFailure(501, "Operación no soportada por el sistema: " +
                                         (operation.empty() ? "\"" + kind + "\"" : operation) + " de ACTION_QUOTA_DATA");
    }
}

}  // namespace FILE_LOCAL
}  // namespace

void registerMarketingHandlers(Backend& backend) {
    const std::string p = "CMKT";
    backend.registerOperation(p, "LEAD_LDCTRL", "LOAD_LEAD_LDCTRL_BY_PDV", FILE_LOCAL::loadLeads);
    backend.registerOperation(p, "LEAD", "LOAD_LEAD_BY_PDV", FILE_LOCAL::leadRequestDone);
    // Both action loads share one handler. Running it for the second after the first grants
    // nothing new, and the quotas are counted from scratch each time.
    backend.registerOperation(p, "ACTION_LDCTRL", "LOAD_ACTION_LDCTRL_BY_PDV", FILE_LOCAL::loadActions);
    backend.registerOperation(p, "ACTION", "LOAD_ACTION_BY_PDV", FILE_LOCAL::loadActions);
    backend.registerOperation(p, "LEAD", "update", FILE_LOCAL::changeLeadStatus);
    backend.registerOperation(p, "ACTION", "", FILE_LOCAL::actionChildren);
}

}  // namespace backend
