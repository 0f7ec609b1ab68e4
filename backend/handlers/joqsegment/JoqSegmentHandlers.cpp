/*
 * Checks and stores the segmentation a user sends for a client. Two paths share the same client
 * check: the front path reads its values from the operation header's parameters, the code path
 * from the record's own columns. Each one looks its values up in the value lists before it writes,
 * so a refused request throws ReplayFailure with nothing stored. Registration ties the two paths
 * to three tables, with create and update handled alike.
 */
#include "backend/handlers/joqsegment/JoqSegmentHandlers.h"

#include "backend/ReplayRows.h"

namespace backend {

namespace {
namespace FILE_LOCAL {

using nlohmann::json;

// A parameter of the record's operation header, "" when absent.
std::string parameter(ReplayContext& ctx, const char* name) {
    const auto params = childOperation(ctx.entity(), ctx.layout().entity.c_str(), nullptr, nullptr, nullptr).second;
    return columnText(params, name);
}

// True when one single row carries every wanted column with an equal value; a row without the
// column does not match. JSON equality is strict about types, so a text "1" does not match a
// number 1.
bool listed(ReplayContext& ctx, const char* entity, const json& wanted) {
    for (const auto& row : ctx.rows(entity)) {
        bool all = true;
        for (const auto& [column, value] : wanted.items()) all = all && row.contains(column) && row.at(column) == value;
        if (all) return true;
    }
    return false;
}

// The client must be in the user's data: its establishment type, image level or one of its fronts is.
void checkClient(ReplayContext& ctx, const std::string& client) {
    bool mine = !client.empty() &&
                (ctx.isMember("CLIE_TIPOEST", {{"CODCLIE", client}}) || ctx.isMember("CLIE_IMAGEN", {{"CODCLIE", client}}));
    // Membership of a front is asked by client and front kind together, so the stored rows supply
    // the kinds to try. A client with two fronts, of which only the second is the user's, passes
    // on the second round.
    if (!mine && !client.empty())
        for (const auto& row : ctx.rows("CLIE_SEGMENTACION"))
            if (columnText(row, "CODCLIE") == client &&
                ctx.isMember("CLIE_SEGMENTACION", {{"CODCLIE", client}, {"TIPO_FRENTE", columnText(row, "TIPO_FRENTE")}})) {
                mine = true;
                break;
            }
    if (!mine) throw ReplayFailure(403, "El cliente " + client + " no pertenece a sus datos.");
}

void writeFront(ReplayContext& ctx) {
    const std::string client = parameter(ctx, "IM_CODCLIE"), kind = parameter(ctx, "IM_TIPO_FRENTE"),
                      front = parameter(ctx, "IM_FRENTE"), classification = parameter(ctx, "IM_CLASIFICACION");
    checkClient(ctx, client);
    if (!listed(ctx, "VAL_FRENTE_NC", {{"TIPO_FRENTE", kind}, {"FRENTE", front}}))
        throw ReplayFailure(400, "Frente " + front + " no válido para el tipo " + kind + ".");
    // The classification is optional, and an empty one replaces whatever was stored. The front has
    // no such exception: its pair with the kind must be listed.
    if (!classification.empty() && !listed(ctx, "VAL_CLASIF_NC", {{"CLASIFICACION", classification}}))
        throw ReplayFailure(400, "Clasificación " + classification + " no válida.");
    const json key{{"CODCLIE", client}, {"TIPO_FRENTE", kind}};
    // Starting from the stored row keeps the columns that are not set below.
    json row = ctx.findRow("CLIE_SEGMENTACION", key).value_or(json::object());
    row["CODCLIE"] = client;
    row["TIPO_FRENTE"] = kind;
    row["FRENTE"] = front;
    row["CLASIFICACION"] = classification;
    for (const auto& [column, param] : {std::pair{"VKORG", "IM_VKORG"}, {"VTWEG", "IM_VTWEG"}, {"SPART", "IM_SPART"}})
        row[column] = parameter(ctx, param);
    // This must be asked before the upsert, since afterwards the row is found in either case. Only
    // a new row can bring a membership; replacing an existing one leaves memberships as they are.
    const bool isNew = !ctx.findRow("CLIE_SEGMENTACION", key);
    ctx.upsertRow("CLIE_SEGMENTACION", row);
    if (isNew && !ctx.isMember("CLIE_SEGMENTACION", key)) ctx.grantMembership("CLIE_SEGMENTACION", key);
    ctx.log("Frente " + kind + " del cliente " + client + ": " + front + "/" + classification + ".");
}

// Establishment type and image level: one row per client, its code one of the list's; an empty code clears it.
void writeClientCode(ReplayContext& ctx, const char* entity, const char* column, const char* values) {
    // The column name serves both the record and the value list, so the two tables must spell it
    // alike.
    const std::string client = columnText(ctx.row(), "CODCLIE"), code = columnText(ctx.row(), column);
    checkClient(ctx, client);
    if (!code.empty() && !listed(ctx, values, {{column, code}})) throw ReplayFailure(400, "Código " + code + " no válido.");
    json row = ctx.row();
    ctx.upsertRow(entity, row);
    ctx.log(std::string(entity) + " del cliente " + client + ": " + code + ".");
}

}  // namespace FILE_LOCAL
}  // namespace

void registerJoqSegmentHandlers(Backend& backend) {
    const std::string p = "JOQ00";
    backend.registerOperation(p, "CLIE_SEGMENTACION", "CLIE_SEGMENTACION_CREATE", FILE_LOCAL::writeFront);
    backend.registerOperation(p, "CLIE_SEGMENTACION", "CLIE_SEGMENTACION_UPDATE", FILE_LOCAL::writeFront);
    // The lambdas supply the table, column and list that the one-argument handler signature has no
    // room for.
    for (const char* op : {"create", "update"})
        backend.registerOperation(p, "CLIE_TIPOEST", op, [](ReplayContext& ctx) {
            FILE_LOCAL::writeClientCode(ctx, "CLIE_TIPOEST", "COD_TIPOEST", "VAL_TIPOESTABLECIM");
        });
    for (const char* op : {"create", "update"})
        backend.registerOperation(p, "CLIE_IMAGEN", op, [](ReplayContext& ctx) {
            FILE_LOCAL::writeClientCode(ctx, "CLIE_IMAGEN", "COD_IMAGEN", "VAL_NIVELIMAGEN");
        });
}

}  // namespace backend
