/*
 * Applies a device's contact changes under one key of owner and contact number; the row is looked
 * up before writing because creation and modification end in the same upsert.
 */
#include "backend/handlers/pdvroot/ContactPersons.h"

#include "backend/ReplayContext.h"
#include "backend/ReplayRows.h"

namespace backend {

namespace {

nlohmann::json contactPersonKey(const nlohmann::json& child) {
    return {{"BP_NUMBER", columnText(child, "BP_NUMBER")}, {"CP_NUMBER", columnText(child, "CP_NUMBER")}};
}

}  // namespace

void createContactPerson(ReplayContext& ctx, const char* entity, const nlohmann::json& child, const char* where) {
    // Without this lookup the upsert would write over the existing contact instead of refusing.
    if (ctx.findRow(entity, contactPersonKey(child)))
        throw ReplayFailure(409, "El contacto " + columnText(child, "CP_NUMBER") + " ya existe en " + where + " " +
                                     columnText(child, "BP_NUMBER") + ".");
    ctx.upsertRow(entity, child);
    ctx.log("Contacto " + columnText(child, "CP_NUMBER") + " creado.");
}

void updateContactPerson(ReplayContext& ctx, const char* entity, const nlohmann::json& child) {
    // The upsert alone would add a missing contact, so absence has to be caught here.
    if (!ctx.findRow(entity, contactPersonKey(child)))
        throw ReplayFailure(404, "El contacto " + columnText(child, "CP_NUMBER") + " no existe en el sistema.");
    ctx.upsertRow(entity, child);
    ctx.log("Contacto " + columnText(child, "CP_NUMBER") + " modificado.");
}

void deleteContactPerson(ReplayContext& ctx, const char* entity, const nlohmann::json& child) {
    // Repeating a delete succeeds: with no row found nothing is removed, and the log line is
    // written all the same.
    if (ctx.findRow(entity, contactPersonKey(child))) ctx.deleteRow(entity, contactPersonKey(child));
    ctx.log("Contacto " + columnText(child, "CP_NUMBER") + " borrado.");
}

}  // namespace backend
