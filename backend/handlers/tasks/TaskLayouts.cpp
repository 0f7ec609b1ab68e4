#include "backend/handlers/tasks/TaskLayouts.h"

#include "backend/PackageLayouts.h"

#include <algorithm>

namespace backend {

namespace task_layouts_detail {

struct Keyed {
    const char* entity;
    std::vector<std::string> key;
    enum class Owner { Assigned, Task, Everyone, UserColumn } owner;
};

// The parent's surrogate key and its validity flag stay on the device: the parent link goes by the task number.
bool isParentLink(const mobile::EntityMetaData& e, const mobile::AttributeMetaData& a) {
    for (const auto& r : e.relationships())
        if (r.foreignKey == a.index() || r.valid == a.index()) return true;
    return false;
}

}  // namespace task_layouts_detail

std::vector<TableLayout> taskKeyedLayouts(const mobile::PackageMetaData& package) {
    using namespace task_layouts_detail;
    using O = Keyed::Owner;
    const Keyed keyed[] = {{"TASK", {"TASK_ID"}, O::Assigned},
                           {"TASK_COMMENTS", {"TASK_ID", "TEXTID", "IND"}, O::Task},
                           {"TASK_RESPONSIBLE", {"TASK_ID", "RESP_USERID"}, O::Task},
                           {"TASK_CAT_CUST", {"TASK_TYPE", "TASK_CAT"}, O::Everyone},
                           {"TASK_PRLDCTRL", {"TASK_ID", "USERID"}, O::UserColumn},
                           {"TASK_LDCTRL", {"TASK_ID", "USERID"}, O::UserColumn}};
    std::vector<TableLayout> out;
    for (const auto& k : keyed) {
        const mobile::EntityMetaData* e = package.entity(k.entity);
        if (!e) continue;
        TableLayout l = entityLayout(package, *e, [&](const mobile::AttributeMetaData& a) -> std::optional<bool> {
            if (a.name() == "surrogateKey" || isParentLink(*e, a)) return std::nullopt;
            const bool key = std::find(k.key.begin(), k.key.end(), a.shortName()) != k.key.end();
            return a.dataType().nullable() && !key;
        });
        l.keyColumns = k.key;
        switch (k.owner) {
        case O::Assigned: l.onRequestOnly = true; break;
        case O::Task: l.parent = ParentLink{"TASK", {{"TASK_ID", "TASK_ID"}}}; break;
        case O::Everyone: l.changeable = false; break;
        case O::UserColumn: l.userFilter = UserFilter{"USERID", "SyncpUserid"}; break;
        }
        if (k.owner == O::UserColumn && std::string(k.entity) == "TASK_PRLDCTRL") l.changeable = false;
        l.validate();
        out.push_back(std::move(l));
    }
    return out;
}

}  // namespace backend
