#include "backend/handlers/pdvroot/PdvRootLayouts.h"

#include "backend/PackageLayouts.h"

#include <algorithm>

namespace backend {

namespace pdvroot_layouts_detail {

struct Keyed {
    const char* entity;
    std::vector<std::string> key;
    const char* pdvColumn;  // the column that holds the point of sale's key
};

// The parent's surrogate key and its validity flag stay on the device: the parent link goes by the point of sale.
bool isParentLink(const mobile::EntityMetaData& e, const mobile::AttributeMetaData& a) {
    for (const auto& r : e.relationships())
        if (r.foreignKey == a.index() || r.valid == a.index()) return true;
    return false;
}

}  // namespace pdvroot_layouts_detail

std::vector<TableLayout> pdvRootKeyedLayouts(const mobile::PackageMetaData& package) {
    using namespace pdvroot_layouts_detail;
    const Keyed keyed[] = {{"PDV_ADDRESS", {"BP_NUMBER", "ADDRNUMBER"}, "BP_NUMBER"},
                           {"PDV_COMMENT", {"BP_NUMBER", "IND"}, "BP_NUMBER"},
                           {"PDV_RESELLER", {"PDV_KEY", "RESELLER_COD"}, "PDV_KEY"}};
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
        l.parent = ParentLink{"PDV", {{k.pdvColumn, "PDV_KEY"}}};
        l.validate();
        out.push_back(std::move(l));
    }
    return out;
}

}  // namespace backend
