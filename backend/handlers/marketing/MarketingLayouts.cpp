#include "backend/handlers/marketing/MarketingLayouts.h"

#include <algorithm>

namespace backend {

namespace marketing_layouts_detail {

struct Keyed {
    const char* entity;
    std::vector<std::string> key;
    enum class Owner { Action, User, Everyone } owner;
};

// The action's surrogate key and the validity flag stay on the device: the link goes by ACTION_ID.
bool isParentLink(const mobile::EntityMetaData& e, const mobile::AttributeMetaData& a) {
    for (const auto& r : e.relationships())
        if (r.foreignKey == a.index() || r.valid == a.index()) return true;
    return false;
}

}  // namespace marketing_layouts_detail

std::vector<TableLayout> marketingKeyedLayouts(const mobile::PackageMetaData& package, const LayoutHints& hints) {
    using namespace marketing_layouts_detail;
    using O = Keyed::Owner;
    const Keyed keyed[] = {{"ACTION_QUOTA_DATA", {"ACTION_ID", "BU_PARTNER"}, O::User},
                           {"ACTION_COMMENTS_DATA", {"ACTION_ID", "TEXTID", "IND"}, O::Action},
                           {"ACTION_PROD_DATA", {"ACTION_ID", "PRODUCT_ID"}, O::Action},
                           {"ACTION_PROV_DATA", {"ACTION_ID", "PROVINCIA_COD"}, O::Action},
                           {"ACTION_FRENTE_DATA", {"ACTION_ID", "FRENTE_COD"}, O::Action},
                           {"ACTION_CHORECA_DATA", {"ACTION_ID", "HORECA_COD"}, O::Action},
                           {"ACTION_TYDET_CUST", {"TYPE_DETAIL"}, O::Everyone}};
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
        // The device changes none of these tables row by row: quota rows travel inside their action.
        l.changeable = false;
        if (k.owner == O::Action) {
            l.parent = ParentLink{"ACTION", {{"ACTION_ID", "ACTION_ID"}}};
        } else if (k.owner == O::User) {
            auto hinted = hints.userColumns.find(k.entity);
            l.userFilter = UserFilter{hinted != hints.userColumns.end() ? hinted->second : kQuotaUserColumn, hints.userParameter};
        }
        l.validate();
        out.push_back(std::move(l));
    }
    return out;
}

}  // namespace backend
