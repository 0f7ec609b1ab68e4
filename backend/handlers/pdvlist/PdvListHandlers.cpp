#include "backend/handlers/pdvlist/PdvListHandlers.h"
#include "backend/ReplayRows.h"

#include "backend/handlers/pdvlist/PdvListLayouts.h"
#include "mobile/text/SpanishText.h"

namespace backend {

namespace {
namespace FILE_LOCAL {

using nlohmann::json;

std::string text(const json& row, const char* column) { return columnText(row, column); }

// A parameter of the operation header the device sent with the object: the member "cvpOperation", the
// JSON text {"cvp_name": ..., "cvp_params": {...}}. None when absent, null or not a text.
std::optional<std::string> parameter(ReplayContext& ctx, const char* name) {
    auto h = ctx.entity().find("cvpOperation");
    if (h == ctx.entity().end() || !h->is_string()) return std::nullopt;
    const json header = json::parse(h->get<std::string>(), nullptr, false);
    if (!header.is_object()) return std::nullopt;
    auto params = header.find("cvp_params");
    if (params == header.end() || !params->is_object()) return std::nullopt;
    auto v = params->find(name);
    if (v == params->end() || !v->is_string()) return std::nullopt;
    return v->get<std::string>();
}

json frontOf(ReplayContext& ctx, const std::string& code) {
    auto front = code.empty() ? std::nullopt : ctx.findRow("FRENTE_VENTAS_CUST", {{"FRENTE_COD", code}});
    if (!front) throw ReplayFailure(400, "El frente de venta \"" + code + "\" no existe.");
    return *front;
}

json headOf(ReplayContext& ctx, const std::string& pdvKey) {
    auto head = pdvKey.empty() ? std::nullopt : ctx.findRow("PDV_HEAD", {{"PDV_KEY", pdvKey}});
    if (!head) throw ReplayFailure(404, "El PdV " + pdvKey + " no existe en el sistema.");
    return *head;
}

void refuseWhileWaiting(const json& head, const std::string& pdvKey) {
    if (text(head, "FLAG_WF") == "X" || text(head, "FLAG_WF") == "x")
        throw ReplayFailure(409, "El PdV " + pdvKey + " tiene un cambio de frente pendiente de aprobación.");
}

// The direct change: the front the device set on the row, with the value list's text.
void changeFront(ReplayContext& ctx, const std::string& pdvKey, const std::string& front) {
    json head = headOf(ctx, pdvKey);
    refuseWhileWaiting(head, pdvKey);
    json f = frontOf(ctx, front);
    const std::string before = text(head, "FRENTE_COD");
    head["FRENTE_COD"] = front;
    head["FRENTE_TXT"] = text(f, "FRENTE_DESC");
    head["FLAG_WF"] = "";
    ctx.upsertRow("PDV_HEAD", head);
    ctx.log("Frente de venta del PdV " + pdvKey + " cambiado de " + before + " a " + front + ".");
}

// The change with approval: the front stays until the workflow decides; FLAG_WF tells it waits.
void requestFrontChange(ReplayContext& ctx, const std::string& pdvKey) {
    json head = headOf(ctx, pdvKey);
    refuseWhileWaiting(head, pdvKey);
    auto requested = parameter(ctx, "IM_FRENTE_COD");
    if (!requested) throw ReplayFailure(400, "Falta el frente de venta solicitado.");
    frontOf(ctx, *requested);
    if (*requested == text(head, "FRENTE_COD"))
        throw ReplayFailure(400, "El PdV " + pdvKey + " ya tiene el frente de venta " + *requested + ".");
    head["FLAG_WF"] = "X";
    ctx.upsertRow("PDV_HEAD", head);
    auto comment = parameter(ctx, "IM_COMMENT");
    ctx.log("Cambio de frente del PdV " + pdvKey + " a " + *requested + " enviado a aprobación" +
            (comment && !comment->empty() ? ": " + *comment : "."));
}

// The user's own row of a server-search result, as the back end holds it.
json extRow(ReplayContext& ctx) {
    if (!ctx.existingRow()) throw ReplayFailure(404, "El resultado de la búsqueda ya no existe en el sistema.");
    return *ctx.existingRow();
}

void removeUserRows(ReplayContext& ctx, const std::string& entity) {
    for (const auto& row : ctx.rows(entity))
        if (text(row, "USERID") == ctx.user()) ctx.deleteRow(entity, {{"surrogateKey", row.at("surrogateKey")}});
}

struct Criteria {
    std::string postalCode, name, city, street, classification, front, channel;
};

bool matches(const json& head, const Criteria& c) {
    auto contains = [&](const char* column, const std::string& wanted) {
        // The device's rule for every search a user types into: case and accents ignored, ñ kept apart from n.
        return wanted.empty() || mobile::text::containsSpanish(text(head, column), wanted);
    };
    auto equals = [&](const char* column, const std::string& wanted) { return wanted.empty() || text(head, column) == wanted; };
    return equals("POSTAL_CODE", c.postalCode) && contains("NAME", c.name) && contains("CITY", c.city) &&
           contains("STREET", c.street) && equals("CLASIFIC_COD", c.classification) && equals("FRENTE_COD", c.front) &&
           equals("HORECA_COD", c.channel);
}

// The point of sale's root follows its head row into and out of the user's data. A back end without
// the root's layout has no root to hold: the context reports the unknown entity (code 500) before it
// changes anything, and only that failure is passed over.
const char* const kRootEntity = "PDV";

template <class Change>
void changeRootMembership(Change change) {
    try {
        change();
    } catch (const ReplayFailure& e) {
        if (e.code() != 500 || e.what() != "unknown entity " + std::string(kRootEntity)) throw;
    }
}

void search(ReplayContext& ctx) {
    // The device's filter form sends the empty text for a criterion left blank.
    auto get = [&](const char* name) { return parameter(ctx, name).value_or(""); };
    Criteria c{get("IM_POSTAL_CODE"),  get("IM_NAME"),       get("IM_CITY"),      get("IM_STREET"),
               get("IM_CLASIFIC_COD"), get("IM_FRENTE_COD"), get("IM_HORECA_COD")};
    std::size_t found = 0;
    for (const auto& head : ctx.rows("PDV_HEAD")) {
        if (found == kPdvSearchLimit) break;
        const std::string key = text(head, "PDV_KEY");
        if (!matches(head, c) || ctx.isMember("PDV_HEAD", {{"PDV_KEY", key}})) continue;
        json row = json::object();
        row["surrogateKey"] = backEndSurrogateKey("PDV_HEAD_EXT", ctx.user(), key);
        row["USERID"] = ctx.user();
        for (const char* column : {"PDV_KEY", "NAME", "CITY", "POSTAL_CODE", "HORECA_TXT", "HORECA_COD", "FRENTE_TXT",
                                   "FRENTE_COD", "STREET", "FLAG_WF", "CLASIFIC_COD", "CLASIFIC_TXT"})
            row[column] = head.contains(column) ? head.at(column) : json();
        ctx.upsertRow("PDV_HEAD_EXT", row);
        // What the search returned the user may load.
        ctx.offerLoad("PDV_HEAD", {{"PDV_KEY", key}});
        changeRootMembership([&] { ctx.offerLoad(kRootEntity, {{"PDV_KEY", key}}); });
        ++found;
    }
    ctx.log("Búsqueda de PdV: " + std::to_string(found) + " encontrados.");
}

void load(ReplayContext& ctx, const PdvRootPreparer& prepareRoot) {
    const std::string pdvKey = text(ctx.row(), "PDV_NUMBER");
    headOf(ctx, pdvKey);
    const bool own = ctx.isMember("PDV_HEAD", {{"PDV_KEY", pdvKey}});
    if (prepareRoot) prepareRoot(ctx, pdvKey);
    // A point of sale of the user's own list stays there: a reset must not take it away.
    if (!own) ctx.addMembership("PDV_HEAD", {{"PDV_KEY", pdvKey}}, "load");
    changeRootMembership([&] {
        const json key{{"PDV_KEY", pdvKey}};
        if (!ctx.isMember(kRootEntity, key)) ctx.addMembership(kRootEntity, key, "load");
    });
    ctx.apply(ReplayContext::Change::Create);
    ctx.log("PdV " + pdvKey + " cargado para " + ctx.user() + ".");
}

void reset(ReplayContext& ctx, const std::string& entity) {
    ctx.replaceMembership("PDV_HEAD", "load", {});
    changeRootMembership([&] { ctx.replaceMembership(kRootEntity, "load", {}); });
    removeUserRows(ctx, entity);
    ctx.log("Control de carga de " + ctx.user() + " reiniciado.");
}

void drop(ReplayContext& ctx) {
    const std::string pdvKey = text(ctx.row(), "PDV_NUMBER");
    if (!pdvKey.empty()) {
        ctx.removeMembership("PDV_HEAD", {{"PDV_KEY", pdvKey}});
        changeRootMembership([&] { ctx.removeMembership(kRootEntity, {{"PDV_KEY", pdvKey}}); });
    }
    ctx.apply(ReplayContext::Change::Delete);
    ctx.log("PdV " + pdvKey + " retirado de los datos de " + ctx.user() + ".");
}

}  // namespace FILE_LOCAL
}  // namespace

void registerPdvListHandlers(Backend& backend, PdvRootPreparer prepareRoot) {
    const std::string p = "MIRVO";

    backend.registerOperation(p, "PDV_HEAD", "update", [](ReplayContext& ctx) {
        FILE_LOCAL::changeFront(ctx, FILE_LOCAL::text(ctx.row(), "PDV_KEY"), FILE_LOCAL::text(ctx.row(), "FRENTE_COD"));
    });
    backend.registerOperation(p, "PDV_HEAD", "PDV_HEAD_CHANGE_FRENTE_WF", [](ReplayContext& ctx) {
        FILE_LOCAL::requestFrontChange(ctx, FILE_LOCAL::text(ctx.row(), "PDV_KEY"));
    });

    backend.registerOperation(p, "PDV_HEAD_EXT", "create", [](ReplayContext& ctx) {
        FILE_LOCAL::removeUserRows(ctx, "PDV_HEAD_EXT");
        ctx.log("Resultados de búsqueda anteriores de " + ctx.user() + " borrados.");
    });
    backend.registerOperation(p, "PDV_HEAD_EXT", "PDV_HEAD_EXT_SEARCH_V2", FILE_LOCAL::search);
    backend.registerOperation(p, "PDV_HEAD_EXT", "PDV_HEAD_EXT_SEARCH", FILE_LOCAL::search);
    // A point of sale known from the search: the change reaches the point of sale and the result row.
    backend.registerOperation(p, "PDV_HEAD_EXT", "update", [](ReplayContext& ctx) {
        nlohmann::json row = FILE_LOCAL::extRow(ctx);
        const std::string key = FILE_LOCAL::text(row, "PDV_KEY");
        FILE_LOCAL::changeFront(ctx, key, FILE_LOCAL::text(ctx.row(), "FRENTE_COD"));
        nlohmann::json head = FILE_LOCAL::headOf(ctx, key);
        for (const char* column : {"FRENTE_COD", "FRENTE_TXT", "FLAG_WF"}) row[column] = head.at(column);
        ctx.upsertRow("PDV_HEAD_EXT", row);
    });
    backend.registerOperation(p, "PDV_HEAD_EXT", "PDV_HEAD_EXT_CHANGE_FRENTE_WF", [](ReplayContext& ctx) {
        nlohmann::json row = FILE_LOCAL::extRow(ctx);
        FILE_LOCAL::requestFrontChange(ctx, FILE_LOCAL::text(row, "PDV_KEY"));
        row["FLAG_WF"] = "X";
        ctx.upsertRow("PDV_HEAD_EXT", row);
    });

    for (const std::string entity : {"PDV_LDCTRL", "PDV_HEAD_LDCTRL"}) {
        backend.registerOperation(p, entity, "create", [prepareRoot](ReplayContext& ctx) { FILE_LOCAL::load(ctx, prepareRoot); });
        backend.registerOperation(p, entity, "delete", FILE_LOCAL::drop);
    }
    backend.registerOperation(p, "PDV_LDCTRL", "PDV_LDCTRL_RESET",
                              [](ReplayContext& ctx) { FILE_LOCAL::reset(ctx, "PDV_LDCTRL"); });
    backend.registerOperation(p, "PDV_HEAD_LDCTRL", "PDV_HEAD_LDCTRL_RESET",
                              [](ReplayContext& ctx) { FILE_LOCAL::reset(ctx, "PDV_HEAD_LDCTRL"); });
}

}  // namespace backend
