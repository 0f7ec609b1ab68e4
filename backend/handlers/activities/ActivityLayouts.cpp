/*
 * Turns a fixed list of entity names, natural keys and parents into table layouts. Each entity
 * that the package's metadata knows gets its base layout from naturallyKeyedLayout, then a link to
 * its activity or, for the load control, a user filter. The finished layouts are only returned, in
 * list order; registering them is left to the caller.
 */
#include "backend/handlers/activities/ActivityLayouts.h"

#include "backend/PackageLayouts.h"

#include <algorithm>

namespace backend {

namespace {
namespace FILE_LOCAL {

struct Keyed {
    const char* entity;
    std::vector<std::string> key;
    const char* parent;  // the activity entity the row hangs under, or none
};

}  // namespace FILE_LOCAL
}  // namespace

std::vector<TableLayout> activityKeyedLayouts(const mobile::PackageMetaData& package) {
    const FILE_LOCAL::Keyed keyed[] = {
        {"A_ACTVT_COMMENTS", {"ACTVT_ID", "TEXTID", "IND"}, "ACTVT_ACTIVE"},
        {"A_ACTVT_OBJECTIVES", {"ACTVT_ID", "OBJECTIVE_CODE", "CODEGRUPPE", "COUNTER"}, "ACTVT_ACTIVE"},
        {"A_ACTVT_RESPONSIBLE", {"ACTVT_ID", "RESP_USERID"}, "ACTVT_ACTIVE"},
        {"A_ACTVT_RESULTS", {"ACTVT_ID", "RESULT_CODE", "CODEGRUPPE", "COUNTER"}, "ACTVT_ACTIVE"},
        {"C_ACTVT_COMMENTS", {"ACTVT_ID", "TEXTID", "IND"}, "ACTVT_CLOSED"},
        {"C_ACTVT_OBJECTIVES", {"ACTVT_ID", "OBJECTIVE_CODE", "CODEGRUPPE", "COUNTER"}, "ACTVT_CLOSED"},
        {"C_ACTVT_RESPONSIBLE", {"ACTVT_ID", "RESP_USERID"}, "ACTVT_CLOSED"},
        {"C_ACTVT_RESULTS", {"ACTVT_ID", "RESULT_CODE", "CODEGRUPPE", "COUNTER"}, "ACTVT_CLOSED"},
        {"ACTVT_CLOSE_LDCTRL", {"ACTVT_ID", "USERID"}, nullptr},
        {"ACTVT_OBJECTIVE_CUST", {"ACTVT_TYPE", "OBJECTIVE_CODE", "CODEGRUPPE"}, nullptr},
        {"ACTVT_RESULT_CUST", {"ACTVT_TYPE", "RESULT_CODE", "CODEGRUPPE"}, nullptr},
    };
    std::vector<TableLayout> out;
    for (const auto& k : keyed) {
        const mobile::EntityMetaData* e = package.entity(k.entity);
        // A package without this entity just gets no layout for it, so the result can be shorter
        // than the list.
        if (!e) continue;
        TableLayout l = naturallyKeyedLayout(package, *e, k.key);
        // Child and activity carry the identifier under the same column name, hence the doubled
        // ACTVT_ID. The value lists and the load control have a null parent and stay unlinked.
        if (k.parent) l.parent = ParentLink{k.parent, {{"ACTVT_ID", "ACTVT_ID"}}};
        // The load control names its requesting user: only that user's rows, only that user's requests.
        if (std::string(k.entity) == "ACTVT_CLOSE_LDCTRL") l.userFilter = UserFilter{"USERID"};
        // Checked last, once parent and filter are in place, and before the move leaves l empty.
        l.validate();
        out.push_back(std::move(l));
    }
    return out;
}

}  // namespace backend
