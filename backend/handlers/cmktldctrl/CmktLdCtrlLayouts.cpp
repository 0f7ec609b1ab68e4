/*
 * Builds the two load-control layouts from the package metadata, taking the key from the model and
 * the owner from the user column.
 */
#include "backend/handlers/cmktldctrl/CmktLdCtrlLayouts.h"

#include "backend/PackageLayouts.h"

namespace backend {

namespace {
namespace FILE_LOCAL {

const char* const kUserColumn = "USERID";

}  // namespace FILE_LOCAL
}  // namespace

std::vector<TableLayout> cmktLdCtrlKeyedLayouts(const mobile::PackageMetaData& package) {
    std::vector<TableLayout> out;
    for (const char* name : {"ACTION_LDCTRL", "LEAD_LDCTRL"}) {
        const mobile::EntityMetaData* e = package.entity(name);
        // An entity the package lacks is skipped, so the result may hold fewer than two layouts.
        if (!e) continue;
        TableLayout l = entityLayout(package, *e, [](const mobile::AttributeMetaData& a) {
            // The flag returned is the column's nullability: false for key and user, true for the
            // rest.
            return std::optional<bool>(!a.isKey() && a.shortName() != FILE_LOCAL::kUserColumn);
        });
        for (int k : e->keys()) l.keyColumns.push_back(e->attribute(k).shortName());
        l.userFilter = UserFilter{FILE_LOCAL::kUserColumn, "SyncpUserid"};
        l.validate();
        out.push_back(std::move(l));
    }
    return out;
}

}  // namespace backend
