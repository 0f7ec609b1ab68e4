/*
 * Reads a replayed row leniently: what is absent or of the wrong type falls back to a default
 * instead of throwing. Only an unusable change kind stops the record, as a ReplayFailure.
 */
#include "backend/ReplayRows.h"

#include "backend/ReplayContext.h"

namespace backend {

using nlohmann::json;

std::string columnText(const json& row, const char* column) {
    auto it = row.find(column);
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::pair<std::string, json> childOperation(const json& child, const char* entity, const char* create, const char* update,
                                            const char* remove) {
    if (auto h = child.find("cvpOperation"); h != child.end() && h->is_string()) {
        // With exceptions off, malformed text parses to a discarded value, which is no object, so
        // the child falls through to its "_op".
        json header = json::parse(h->get<std::string>(), nullptr, false);
        if (header.is_object() && header.contains("cvp_name") && header["cvp_name"].is_string()) {
            json params = header.value("cvp_params", json::object());
            return {header["cvp_name"].get<std::string>(), params.is_object() ? params : json::object()};
        }
    }
    const std::string kind = columnText(child, "_op");
    // A null default refuses its kind just as an unknown letter does: with `remove` null, "D"
    // throws.
    const char* name = kind == "C" ? create : kind == "U" ? update : kind == "D" ? remove : nullptr;
    if (!name) throw ReplayFailure(400, std::string("Cambio no válido en ") + entity + ": \"" + kind + "\"");
    return {name, json::object()};
}

}  // namespace backend
