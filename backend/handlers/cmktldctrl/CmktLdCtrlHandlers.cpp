/*
 * Answers a load-control request by deleting the caller's rows of the requested entity. One
 * routine serves both entities because it takes the user column and the key columns from the
 * layout in the replay context, so those layouts must be registered with a user filter.
 */
#include "backend/handlers/cmktldctrl/CmktLdCtrlHandlers.h"

namespace backend {

namespace {
namespace FILE_LOCAL {

using nlohmann::json;

// The user's rows of the request's own entity, found by the layout's user column and removed by its key.
void resetLoadControl(ReplayContext& ctx, const char* what) {
    const TableLayout& layout = ctx.layout();
    if (!layout.userFilter) throw ReplayFailure(500, "La entidad " + layout.entity + " no tiene usuario.");
    const std::string& userColumn = layout.userFilter->column;
    const std::string entity = layout.entity;
    int removed = 0;
    for (const auto& row : ctx.rows(entity)) {
        auto owner = row.find(userColumn);
        // Rows without a text user are skipped as well as those of other users, so a reset touches
        // only rows that name the caller.
        if (owner == row.end() || !owner->is_string() || owner->get<std::string>() != ctx.user()) continue;
        json key = json::object();
        for (const auto& k : layout.keyColumns) key[k] = row.at(k);
        ctx.deleteRow(entity, key);
        ++removed;
    }
    ctx.log(std::string("Control de carga de ") + what + " de " + ctx.user() + " reiniciado (" + std::to_string(removed) +
            " registros).");
}

}  // namespace FILE_LOCAL
}  // namespace

void registerCmktLdCtrlHandlers(Backend& backend) {
    using FILE_LOCAL::resetLoadControl;
    const std::string p = "CMKT";
    // The word passed in appears only in the log; the entity to clear comes from the context.
    auto actions = [](ReplayContext& ctx) { resetLoadControl(ctx, "acciones"); };
    auto leads = [](ReplayContext& ctx) { resetLoadControl(ctx, "activaciones"); };
    backend.registerOperation(p, "ACTION_LDCTRL", "create", actions);
    backend.registerOperation(p, "LEAD_LDCTRL", "create", leads);
}

}  // namespace backend
