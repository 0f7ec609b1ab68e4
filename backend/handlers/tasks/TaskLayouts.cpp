/*
 * Describes how the back end keys the six task objects and who receives their rows.
 * taskKeyedLayouts walks a table of entity, key and owner, builds a layout from the package's
 * metadata for each entry and turns the owner into the matching layout setting.
 */
#include "backend/handlers/tasks/TaskLayouts.h"

#include "backend/PackageLayouts.h"

#include <algorithm>

namespace backend {

namespace {
namespace FILE_LOCAL {

struct Keyed {
    const char* entity;
    std::vector<std::string> key;
    // Decides how a row reaches a user: by assignment, by following its task, by going to
    // everyone, or by the user id in the row.
    enum class Owner { Assigned, Task, Everyone, UserColumn } owner;
};

}  // namespace FILE_LOCAL
}  // namespace

std::vector<TableLayout> taskKeyedLayouts(const mobile::PackageMetaData& package) {
    using O = FILE_LOCAL::Keyed::Owner;
    // The order is that of the result: TASK stands before the two objects that name it as parent.
    const FILE_LOCAL::Keyed keyed[] = {{"TASK", {"TASK_ID"}, O::Assigned},
                                       {"TASK_COMMENTS", {"TASK_ID", "TEXTID", "IND"}, O::Task},
                                       {"TASK_RESPONSIBLE", {"TASK_ID", "RESP_USERID"}, O::Task},
                                       {"TASK_CAT_CUST", {"TASK_TYPE", "TASK_CAT"}, O::Everyone},
                                       {"TASK_PRLDCTRL", {"TASK_ID", "USERID"}, O::UserColumn},
                                       {"TASK_LDCTRL", {"TASK_ID", "USERID"}, O::UserColumn}};
    std::vector<TableLayout> out;
    for (const auto& k : keyed) {
        const mobile::EntityMetaData* e = package.entity(k.entity);
        // An object the package does not have is left out, so the result can be shorter than the
        // table.
        if (!e) continue;
        TableLayout l = naturallyKeyedLayout(package, *e, k.key);
        switch (k.owner) {
            case O::Assigned:
                l.onRequestOnly = true;
                break;
            case O::Task:
                l.parent = ParentLink{"TASK", {{"TASK_ID", "TASK_ID"}}};
                break;
            case O::Everyone:
                l.changeable = false;
                break;
            case O::UserColumn:
                l.userFilter = UserFilter{"USERID", "SyncpUserid"};
                break;
        }
        // Of the two objects with a user column only TASK_LDCTRL stays changeable.
        if (k.owner == O::UserColumn && std::string(k.entity) == "TASK_PRLDCTRL") l.changeable = false;
        // Must come before the move, which empties l.
        l.validate();
        out.push_back(std::move(l));
    }
    return out;
}

}  // namespace backend
