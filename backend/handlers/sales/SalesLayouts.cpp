/*
 * Builds the table layouts of the sales entities from the package's metadata, starting from the
 * surrogate-keyed layout and tying each one to its point of sale. salesEntities decides both which
 * entities are covered and the order of the result, so a new entity has to be added there.
 */
#include "backend/handlers/sales/SalesLayouts.h"

#include "backend/PackageLayouts.h"

namespace backend {

const std::vector<std::string>& salesEntities() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> names{"PDV_VTAS_SKU_DW",
                                                "PDV_VTAS_MARCA_DW",
                                                "PDV_VTAS_ACCUM_AGNO_SKU_DW",
                                                "PDV_VTAS_ACCUM_AGNO_MARCA_DW",
                                                "PDV_VTAS_SKU_NOCERV_DW",
                                                "PDV_VTAS_CATEG_NOCERV_DW",
                                                "PDV_VTAS_ACCUM_AGNO_SKU_NOCERV_DW",
                                                "PDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_DW",
                                                "PDV_VTAS_SKU_D_DW",
                                                "PDV_VTAS_MARCA_D_DW",
                                                "PDV_VTAS_ACCUM_AGNO_SKU_D_DW",
                                                "PDV_VTAS_ACCUM_AGNO_MARCA_D_DW",
                                                "PDV_VTAS_SKU_NOCERV_D_DW",
                                                "PDV_VTAS_ACCUM_AGNO_SKU_NOCERV_D_DW",
                                                "PDV_VTAS_CATEG_NOCERV_D_DW",
                                                "PDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_D_DW"};
    return names;
}

std::vector<TableLayout> salesKeyedLayouts(const mobile::PackageMetaData& package) {
    std::vector<TableLayout> out;
    for (const auto& name : salesEntities()) {
        const mobile::EntityMetaData* e = package.entity(name);
        // An entity the package does not define is passed over, so the result can be shorter than
        // the name list.
        if (!e) continue;
        TableLayout l = surrogateKeyedLayout(package, *e);
        l.parent = ParentLink{"PDV_HEAD", {{"ID_PDV", "PDV_KEY"}}};
        l.changeable = false;
        // Validated after the parent link and the flag are set, so the check covers the layout as
        // it is returned.
        l.validate();
        out.push_back(std::move(l));
    }
    return out;
}

}  // namespace backend
