#include "backend/handlers/cmktldctrl/CmktLdCtrlLayouts.h"

#include "backend/PackageLayouts.h"

namespace backend {

namespace cmktldctrl_layouts_detail {

const char* const kUserColumn = "USERID";

}  // namespace cmktldctrl_layouts_detail

std::vector<TableLayout> cmktLdCtrlKeyedLayouts(const mobile::PackageMetaData& package) {
    namespace detail = cmktldctrl_layouts_detail;
    std::vector<TableLayout> out;
    for (const char* name : {"ACTION_LDCTRL", "LEAD_LDCTRL"}) {
        const mobile::EntityMetaData* e = package.entity(name);
        if (!e) continue;
        TableLayout l = entityLayout(package, *e, [](const mobile::AttributeMetaData& a) {
            return std::optional<bool>(!a.isKey() && a.shortName() != detail::kUserColumn);
        });
        for (int k : e->keys()) l.keyColumns.push_back(e->attribute(k).shortName());
        l.userFilter = UserFilter{detail::kUserColumn, "SyncpUserid"};
        l.validate();
        out.push_back(std::move(l));
    }
    return out;
}

}  // namespace backend
