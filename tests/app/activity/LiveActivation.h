#pragma once
// The stand-in's activations and quotas as the live activity tests shape them: a user's action with an unused
// quota, a new activation of it at a point of sale (the user's own, as the demo data makes them), and the
// quota row itself, which the back end counts from the user's activations.
#include "backend/Backend.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <optional>
#include <string>

namespace liveactivation {

using nlohmann::json;

inline std::string text(const json& row, const char* column) {
    const auto it = row.find(column);
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

inline int figure(const json& row, const char* column) {
    const auto it = row.find(column);
    return it != row.end() && it->is_number_integer() ? it->get<int>() : 0;
}

inline std::optional<json> quota(const backend::Backend& b, const std::string& action, const std::string& user) {
    return b.findRow("CMKT", "ACTION_QUOTA_DATA", {{"ACTION_ID", action}, {"BU_PARTNER", user}});
}

// One of the user's actions on which nothing is assigned or implemented yet, with `plan` units.
inline std::string unusedAction(backend::Backend& b, const std::string& user, int plan) {
    for (auto row : b.rows("CMKT", "ACTION_QUOTA_DATA")) {
        if (text(row, "BU_PARTNER") != user || figure(row, "QUOTA_ASIG") != 0 || figure(row, "QUOTA_IMPL") != 0) continue;
        row["QUOTA_PLAN"] = plan;
        b.upsertRows("CMKT", "ACTION_QUOTA_DATA", {row});
        return text(row, "ACTION_ID");
    }
    return {};
}

// A new activation of the action at the point of sale, the user's to work. One in status "E0002" takes a unit
// of the user's quota, as the back end counts it.
inline std::string addLead(backend::Backend& b, const std::string& user, const std::string& bp, const std::string& action,
                           const std::string& status) {
    static int made = 0;
    char id[16];
    std::snprintf(id, sizeof id, "LT%08d", ++made);
    b.upsertRows("CMKT", "LEAD",
                 {{{"LEAD_ID", id},
                   {"LEAD_TYPE", "ACT1"},
                   {"LEAD_DESC", "Activación de prueba"},
                   {"STATUS", status},
                   {"RESPONSIBLE", user},
                   {"BP_NUMBER", bp},
                   {"CRUSR", user},
                   {"OBJ_REF", action}}});
    b.addMembership(user, "CMKT", "LEAD", {{"LEAD_ID", id}}, "assigned");
    if (status == "E0002")
        if (auto row = quota(b, action, user)) {
            (*row)["QUOTA_ASIG"] = figure(*row, "QUOTA_ASIG") + 1;
            b.upsertRows("CMKT", "ACTION_QUOTA_DATA", {*row});
        }
    return id;
}

}  // namespace liveactivation
