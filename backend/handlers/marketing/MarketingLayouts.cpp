/*
 * Turns a fixed list of tables and their natural keys into layouts, in list order, and gives each
 * the rule for who receives its rows. The list at the top of the function drives the loop, so
 * another table with one of these rules needs only an entry there.
 */
#include "backend/handlers/marketing/MarketingLayouts.h"

#include <algorithm>

namespace backend {

namespace {
namespace FILE_LOCAL {

struct Keyed {
    const char* entity;
    std::vector<std::string> key;
    // Action links the rows to their ACTION row, User filters them by a user column, and Everyone
    // sets neither.
    enum class Owner { Action, User, Everyone } owner;
};

}  // namespace FILE_LOCAL
}  // namespace

std::vector<TableLayout> marketingKeyedLayouts(const mobile::PackageMetaData& package, const LayoutHints& hints) {
    using O = FILE_LOCAL::Keyed::Owner;
    const FILE_LOCAL::Keyed keyed[] = {{"ACTION_QUOTA_DATA", {"ACTION_ID", "BU_PARTNER"}, O::User},
                                       {"ACTION_COMMENTS_DATA", {"ACTION_ID", "TEXTID", "IND"}, O::Action},
                                       {"ACTION_PROD_DATA", {"ACTION_ID", "PRODUCT_ID"}, O::Action},
                                       {"ACTION_PROV_DATA", {"ACTION_ID", "PROVINCIA_COD"}, O::Action},
                                       {"ACTION_FRENTE_DATA", {"ACTION_ID", "FRENTE_COD"}, O::Action},
                                       {"ACTION_CHORECA_DATA", {"ACTION_ID", "HORECA_COD"}, O::Action},
                                       {"ACTION_TYDET_CUST", {"TYPE_DETAIL"}, O::Everyone}};
    std::vector<TableLayout> out;
    for (const auto& k : keyed) {
        const mobile::EntityMetaData* e = package.entity(k.entity);
        // A package without the entity gets no layout for it, so the result can be shorter than
        // the list.
        if (!e) continue;
        TableLayout l = naturallyKeyedLayout(package, *e, k.key);
        // The device changes none of these tables row by row: quota rows travel inside their action.
        l.changeable = false;
        if (k.owner == O::Action) {
            l.parent = ParentLink{"ACTION", {{"ACTION_ID", "ACTION_ID"}}};
        } else if (k.owner == O::User) {
            auto hinted = hints.userColumns.find(k.entity);
            l.userFilter = UserFilter{hinted != hints.userColumns.end() ? hinted->second : kQuotaUserColumn, hints.userParameter};
        }
        // Runs once the parent link or user filter is set, so the finished layout is checked, and
        // before the move gives it away.
        l.validate();
        out.push_back(std::move(l));
    }
    return out;
}

}  // namespace backend
