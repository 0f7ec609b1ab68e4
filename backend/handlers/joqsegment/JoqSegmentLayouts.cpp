/*
 * Builds the table layouts for four point-of-sale child tables and two shared lists, using
 * whatever entities the package metadata holds. Children are linked to their PDV row, while the
 * lists are marked unchangeable. An entity absent from the package is skipped, so the result holds
 * between zero and six layouts.
 */
#include "backend/handlers/joqsegment/JoqSegmentLayouts.h"

#include "backend/PackageLayouts.h"

namespace backend {

std::vector<TableLayout> pdvSegmentKeyedLayouts(const mobile::PackageMetaData& package) {
    struct Keyed {
        const char* entity;
        std::vector<std::string> key;
    };
    // The own, competitor and condition keys must stay equal to those in PdvSegmentChildren.cpp,
    // whose handlers look rows up by the same columns.
    const Keyed keyed[] = {{"PDV_VOL_POT_OWN", {"PDV_KEY", "TYPE", "CAT_PROP"}},
                           {"PDV_VOL_POT_COMP", {"PDV_KEY", "CAT_COMP_FORMAT", "CAT_COMP_MAT"}},
                           {"PDV_VOLCAT_ACUM", {"PDV_KEY", "CATEGORY_ID"}},
                           {"PDV_COMM_COND", {"PDV_KEY", "PRODUCT_ID", "DISCOUNT_TYPE", "DATE_INI"}}};
    std::vector<TableLayout> out;
    for (const auto& k : keyed) {
        const mobile::EntityMetaData* e = package.entity(k.entity);
        if (!e) continue;
        TableLayout l = naturallyKeyedLayout(package, *e, k.key);
        l.parent = ParentLink{"PDV", {{"PDV_KEY", "PDV_KEY"}}};
        l.validate();
        out.push_back(std::move(l));
    }
    // Value lists without a declared key: materials by their product, thresholds by the back end's own key.
    if (const mobile::EntityMetaData* e = package.entity("MATERIAL_CUST")) {
        TableLayout l = naturallyKeyedLayout(package, *e, {"PRODUCT_ID"});
        l.changeable = false;
        l.validate();
        out.push_back(std::move(l));
    }
    if (const mobile::EntityMetaData* e = package.entity("THRSH_COMM_TERMS_CUST")) {
        TableLayout l = surrogateKeyedLayout(package, *e);
        l.changeable = false;
        l.validate();
        out.push_back(std::move(l));
    }
    return out;
}

}  // namespace backend
