/*
 * Replays a distributor's record in two steps: a root handler deals with the distributor's own
 * row, then replayChildren runs the changes found in its lists. Each root handler takes the number
 * from the row and stops with 404 unless that distributor is stored. replayChildren gathers the
 * changes through kChildLists, checks whose they are, orders them and picks a function from
 * childHandlers by entity and operation. A new child operation must be entered in that map; a
 * default name in kChildLists alone is not enough.
 */
#include "backend/handlers/distributors/DistributorHandlers.h"
#include "backend/ReplayRows.h"

#include "backend/handlers/pdvroot/CommentLines.h"
#include "backend/handlers/pdvroot/ContactPersons.h"

#include <algorithm>
#include <map>

namespace backend {

namespace {
namespace FILE_LOCAL {

using nlohmann::json;

// Named once because three places must agree on it: the default of the comment list, the key in
// childHandlers and the ordering in replayChildren.
const char* const kDeleteComment = "DELETE_RESELLER_COMMENT_FROM_CDB";

// Ties a list of the record to its entity and to the column that names the owner. That column is
// spelled differently from child to child, so the owner check cannot use one fixed name.
struct ChildList {
    const char* list;
    const char* entity;
    const char* numberColumn;  // the child's column that holds its distributor's number
    // Default operations of the pending-change kinds (the first parameterless operation of each kind).
    const char* create;
    const char* update;
    const char* remove;
};

// The lists the device may change; the other children are read only on the device.
const ChildList kChildLists[] = {
    {"RESELLERCOMMENTSs", "RESELLER_COMMENTS", "BP_NUMBER", kDeleteComment, nullptr, nullptr},
    {"RESELLERCONTACTPERSONs", "RESELLER_CONTACT_PERSON", "BP_NUMBER", "RESELLER_CREATE_CPERSON", "RESELLER_UPDATE_CPERSON",
     "RESELLER_DELETE_CPERSON"},
    {"RESELLERADDRESSs", "RESELLER_ADDRESS", "BP_NUMBER", nullptr, nullptr, nullptr},
    {"RESELLERLOGISTICDATAs", "RESELLER_LOGISTIC_DATA", "RESLLER_NUM", nullptr, nullptr, nullptr},
    {"RESELLERMANAGERDATAs", "RESELLER_MANAGER_DATA", "RESELLER_NUM", nullptr, nullptr, nullptr},
    {"RESELLERPRESALESDATAs", "RESELLER_PRESALES_DATA", "RESLLER_NUM", nullptr, nullptr, nullptr},
    {"RESELLERSTOREADDRESSs", "RESELLER_STORE_ADDRESS", "RESLLER_NUM", nullptr, nullptr, nullptr},
};

using ChildHandler = void (*)(ReplayContext& ctx, const json& child, const json& parameters);

std::string text(const json& row, const char* column) { return columnText(row, column); }

std::pair<std::string, json> operationOf(const ChildList& list, const json& child) {
    return childOperation(child, list.entity, list.create, list.update, list.remove);
}

// ---- contact persons ----

void createContact(ReplayContext& ctx, const json& child, const json&) {
    createContactPerson(ctx, "RESELLER_CONTACT_PERSON", child, "el distribuidor");
}

void updateContact(ReplayContext& ctx, const json& child, const json&) {
    updateContactPerson(ctx, "RESELLER_CONTACT_PERSON", child);
}

void deleteContact(ReplayContext& ctx, const json& child, const json&) {
    deleteContactPerson(ctx, "RESELLER_CONTACT_PERSON", child);
}

// ---- comment lines ----

// The whole comment replaces the lines the distributor had.
void writeComment(ReplayContext& ctx, const json& child, const json& parameters) {
    const std::string number = text(child, "BP_NUMBER");
    // The key is the number alone, so the replacement covers all lines of the distributor. The
    // text comes from the operation's parameters, not from the child's row.
    replaceCommentRows(ctx, "RESELLER_COMMENTS", {{"BP_NUMBER", number}}, commentText(parameters), "del distribuidor " + number);
}

void deleteCommentLine(ReplayContext& ctx, const json& child, const json&) {
    const json key{{"BP_NUMBER", text(child, "BP_NUMBER")}, {"IND", text(child, "IND")}};
    // A line that is not stored is passed over and still logged, so removing a line the back end
    // does not have does not fail the record.
    if (ctx.findRow("RESELLER_COMMENTS", key)) ctx.deleteRow("RESELLER_COMMENTS", key);
    ctx.log("Línea " + text(child, "IND") + " del comentario del distribuidor " + text(child, "BP_NUMBER") + " borrada.");
}

const std::map<std::string, ChildHandler>& childHandlers() {
    // Keys are the entity, a slash and the operation, as replayChildren joins them. The map is
    // built at the first call and only read afterwards.
    static const std::map<std::string, ChildHandler> handlers{
        {"RESELLER_CONTACT_PERSON/RESELLER_CREATE_CPERSON", createContact},
        {"RESELLER_CONTACT_PERSON/RESELLER_UPDATE_CPERSON", updateContact},
        {"RESELLER_CONTACT_PERSON/RESELLER_DELETE_CPERSON", deleteContact},
        {"RESELLER_COMMENTS/UPSERT_RESELLER_COMMENT", writeComment},
        {"RESELLER_COMMENTS/UPDATE_RESELLER_COMMENT", writeComment},
        {std::string("RESELLER_COMMENTS/") + kDeleteComment, deleteCommentLine}};
    return handlers;
}

// ---- the root ----

struct ChildChange {
    // Neither pointer owns anything: list points into kChildLists and child into the context's
    // entity, which must stay unchanged until the last handler has run.
    const ChildList* list;
    const json* child;
    std::string operation;
    json parameters;
};

// Works in two passes. The first checks and collects the children of all lists, the second runs
// them, so a foreign child at the end of the last list is refused before any child's handler has
// touched a row.
void replayChildren(ReplayContext& ctx, const std::string& number) {
    std::vector<ChildChange> changes;
    for (const auto& list : kChildLists) {
        // A list that is absent or not an array means no changes of that kind and is skipped; an
        // entry that is not an object is refused with 400.
        auto it = ctx.entity().find(list.list);
        if (it == ctx.entity().end() || !it->is_array()) continue;
        for (const auto& child : *it) {
            if (!child.is_object()) throw ReplayFailure(400, std::string("Datos no válidos en ") + list.list);
            // The root handler looked up only the root's number, so each child must carry the same
            // one: in a record of D0001, a contact person with BP_NUMBER D0002 ends in 403.
            if (text(child, list.numberColumn) != number)
                throw ReplayFailure(403,
                                    std::string("Una línea de ") + list.entity + " no pertenece al distribuidor " + number + ".");
            auto [operation, parameters] = operationOf(list, child);
            changes.push_back({&list, &child, std::move(operation), std::move(parameters)});
        }
    }
    // Removed comment lines go first: the rewrite that comes with them writes the comment anew.
    std::stable_partition(changes.begin(), changes.end(), [](const ChildChange& c) { return c.operation == kDeleteComment; });
    // Inside each group the order of the lists and their entries is kept. A comment rewrite, a
    // comment removal and a contact creation, collected in that order, run as removal, rewrite,
    // creation.
    for (const auto& c : changes) {
        // Addresses, store addresses, logistic, manager and pre-sales data have no entry in the
        // map, so a change of theirs that gets this far ends in 501.
        auto handler = childHandlers().find(std::string(c.list->entity) + "/" + c.operation);
        if (handler == childHandlers().end())
            throw ReplayFailure(501, "Operación no soportada por el sistema: " + c.operation + " de " + c.list->entity);
        handler->second(ctx, *c.child, c.parameters);
    }
}

// Returns a reference to the context's row, not a copy; a caller that wants to alter the row has
// to copy it first, as updateEmail does.
const json& storedDistributor(ReplayContext& ctx, const std::string& number) {
    if (!ctx.existingRow()) throw ReplayFailure(404, "El distribuidor " + number + " no existe en el sistema.");
    return *ctx.existingRow();
}

void updateDistributor(ReplayContext& ctx) {
    const std::string number = text(ctx.row(), "RESLLER_NUM");
    // Called for its check alone: it must come before apply, so that an update cannot go ahead for
    // a distributor that is not stored.
    storedDistributor(ctx, number);
    ctx.apply(ReplayContext::Change::Update);
    replayChildren(ctx, number);
    ctx.log("Distribuidor " + number + " actualizado.");
}

void updateEmail(ReplayContext& ctx) {
    const std::string number = text(ctx.row(), "RESLLER_NUM");
    // Starts from a copy of the stored row and takes only EMAIL from the one sent, so other
    // columns the device sends along have no effect.
    json stored = storedDistributor(ctx, number);
    auto email = ctx.row().find("EMAIL");
    // A record without the EMAIL column stores null, which clears the address.
    stored["EMAIL"] = email != ctx.row().end() ? *email : json();
    ctx.upsertRow("RESELLER", stored);
    replayChildren(ctx, number);
    ctx.log("Correo electrónico del distribuidor " + number + " modificado.");
}

void childrenOnly(ReplayContext& ctx) {
    const std::string number = text(ctx.row(), "RESLLER_NUM");
    storedDistributor(ctx, number);
    replayChildren(ctx, number);
    ctx.log("Datos del distribuidor " + number + " actualizados.");
}

}  // namespace FILE_LOCAL
}  // namespace

void registerDistributorHandlers(Backend& backend) {
    const std::string p = "MIRVO";
    backend.registerOperation(p, "RESELLER", "update", FILE_LOCAL::updateDistributor);
    // Distributors are the back end's: the device never makes one, so a create has no handler and is refused.
    backend.registerOperation(p, "RESELLER", "RESELLER_UPDATE_EMAIL", FILE_LOCAL::updateEmail);
    backend.registerOperation(p, "RESELLER", "", FILE_LOCAL::childrenOnly);
}

}  // namespace backend
