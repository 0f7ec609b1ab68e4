/*
 * Builds the layouts from a small table of natural keys: naturallyKeyedLayout makes each one, and
 * the number column then decides how its rows are shared. With such a column the entity becomes a
 * child of RESELLER; without one it becomes a read-only list.
 */
#include "backend/handlers/distributors/DistributorLayouts.h"

#include "backend/PackageLayouts.h"

#include <algorithm>

namespace backend {

namespace {
namespace FILE_LOCAL {

struct Keyed {
    const char* entity;
    std::vector<std::string> key;
    const char* numberColumn;  // the column that holds the distributor's number; none for the type list
};

}  // namespace FILE_LOCAL
}  // namespace

std::vector<TableLayout> distributorKeyedLayouts(const mobile::PackageMetaData& package) {
    // Each child's key begins with the distributor's number, so the same ADDRNUMBER under D0001
    // and D0002 makes two rows.
    const FILE_LOCAL::Keyed keyed[] = {{"RESELLER_ADDRESS", {"BP_NUMBER", "ADDRNUMBER"}, "BP_NUMBER"},
                                       {"RESELLER_STORE_ADDRESS", {"RESLLER_NUM", "ADDRNUMBER"}, "RESLLER_NUM"},
                                       {"RESELLER_CONTACT_PERSON", {"BP_NUMBER", "CP_NUMBER"}, "BP_NUMBER"},
                                       {"RESELLER_MANAGER_DATA", {"RESELLER_NUM", "GC_USERID"}, "RESELLER_NUM"},
                                       {"RESELLER_LOGISTIC_DATA", {"RESLLER_NUM", "RESLLER_REL", "TYPE"}, "RESLLER_NUM"},
                                       {"RESELLER_PRESALES_DATA", {"RESLLER_NUM", "PRESALES_NUM"}, "RESLLER_NUM"},
                                       {"RESELLER_TYPE_CUST", {"RESELLER_TYPE"}, nullptr}};
    std::vector<TableLayout> out;
    for (const auto& k : keyed) {
        const mobile::EntityMetaData* e = package.entity(k.entity);
        // An entity the package does not have is left out, so the result can be shorter than the
        // table.
        if (!e) continue;
        TableLayout l = naturallyKeyedLayout(package, *e, k.key);
        if (k.numberColumn) {
            // Pairs the child's own spelling of the number column with RESLLER_NUM of the parent.
            l.parent = ParentLink{"RESELLER", {{k.numberColumn, "RESLLER_NUM"}}};
        } else {
            l.changeable = false;  // a value list: read only, the same for everyone
        }
        // Runs once the parent or the changeable flag is set, so it checks the finished layout,
        // and before the move gives the layout away.
        l.validate();
        out.push_back(std::move(l));
    }
    return out;
}

}  // namespace backend
