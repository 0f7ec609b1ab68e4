/*
 * Builds the table layouts of the warehouse entities from a package's metadata. The two name lists
 * drive the builder: each name is looked up, given a surrogate-keyed layout, tied to its parent
 * entity and validated before it joins the result, distributor entities first.
 */
#include "backend/handlers/warehouse/WarehouseLayouts.h"

#include "backend/PackageLayouts.h"

namespace backend {

const std::vector<std::string>& warehouseDistributorEntities() {
    static const std::vector<std::string> names{"DIST_CR_DW", "DIST_ACCUM_AGNO_CR_DW", "DIST_MARCA_DW",
                                                "DIST_ACCUM_AGNO_MARCA_DW"};
    return names;
}

const std::vector<std::string>& warehousePointOfSaleEntities() {
    static const std::vector<std::string> names{"PDV_CR_JOQ", "PDV_ACCUM_AGNO_CR_JOQ"};
    return names;
}

std::vector<TableLayout> warehouseKeyedLayouts(const mobile::PackageMetaData& package) {
    std::vector<TableLayout> out;
    auto add = [&](const std::string& name, ParentLink parent) {
        const mobile::EntityMetaData* e = package.entity(name);
        // A package without this entity gets no layout for it, so the result may hold fewer than
        // six.
        if (!e) return;
        TableLayout l = surrogateKeyedLayout(package, *e);
        l.parent = std::move(parent);
        l.changeable = false;
        l.validate();
        out.push_back(std::move(l));
    };
    for (const auto& name : warehouseDistributorEntities()) add(name, ParentLink{"RESELLER", {{"CODDISTRIB", "RESLLER_NUM"}}});
    for (const auto& name : warehousePointOfSaleEntities()) add(name, ParentLink{"PDV_HEAD", {{"ID_PDV", "PDV_KEY"}}});
    return out;
}

}  // namespace backend
