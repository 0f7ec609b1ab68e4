#include "backend/handlers/cmktldctrl/CmktLdCtrlLayouts.h"

namespace backend {

namespace cmktldctrl_layouts_detail {

const char* const kUserColumn = "USERID";

bool isRequestData(const mobile::AttributeMetaData& a) {
    static const char* system[] = {"pending",          "pendingChange",     "replayPending",      "replayFailure",
                                   "replayCounter",    "disableSubmit",     "cvpOperation",       "cvpOperationLobs",
                                   "cvpOperationLength", "cvpOperationLobsLength"};
    for (const char* s : system)
        if (a.name() == s) return false;
    return a.stored() && a.dataType().isScalar();
}

}  // namespace cmktldctrl_layouts_detail

std::vector<TableLayout> cmktLdCtrlKeyedLayouts(const mobile::PackageMetaData& package) {
    using namespace cmktldctrl_layouts_detail;
    std::vector<TableLayout> out;
    for (const char* name : {"ACTION_LDCTRL", "LEAD_LDCTRL"}) {
        const mobile::EntityMetaData* e = package.entity(name);
        if (!e) continue;
        TableLayout l;
        l.package = package.identity().package;
        l.entity = e->name();
        l.table = e->table();
        l.group = e->group();
        l.changeable = true;
        for (const auto& a : e->attributes()) {
            if (!isRequestData(a)) continue;
            // The model's character count, as the generic layouts give it.
            std::string type = a.dataType().base() == mobile::TypeBase::String && a.maxLength() > 0
                                   ? "varchar(" + std::to_string(a.maxLength()) + ")"
                                   : a.sqlType();
            l.columns.push_back({a.shortName(), type, !a.isKey() && a.shortName() != kUserColumn});
        }
        for (int k : e->keys()) l.keyColumns.push_back(e->attribute(k).shortName());
        l.userFilter = UserFilter{kUserColumn, "SyncpUserid"};
        l.validate();
        out.push_back(std::move(l));
    }
    return out;
}

}  // namespace backend
