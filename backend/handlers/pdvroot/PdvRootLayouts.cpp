/*
 * Turns a fixed table of natural keys into table layouts linked to the PDV root, in table order;
 * an entity the package's metadata lacks is skipped, so the result may hold fewer than three.
 */
#include "backend/handlers/pdvroot/PdvRootLayouts.h"

#include "backend/PackageLayouts.h"

#include <algorithm>

namespace backend {

namespace {
namespace FILE_LOCAL {

struct Keyed {
    const char* entity;
    std::vector<std::string> key;
    const char* pdvColumn;  // the column that holds the point of sale's key
};

}  // namespace FILE_LOCAL
}  // namespace

std::vector<TableLayout> pdvRootKeyedLayouts(const mobile::PackageMetaData& package) {
    const FILE_LOCAL::Keyed keyed[] = {{"PDV_ADDRESS", {"BP_NUMBER", "ADDRNUMBER"}, "BP_NUMBER"},
                                       {"PDV_COMMENT", {"BP_NUMBER", "IND"}, "BP_NUMBER"},
                                       {"PDV_RESELLER", {"PDV_KEY", "RESELLER_COD"}, "PDV_KEY"}};
    std::vector<TableLayout> out;
    for (const auto& k : keyed) {
        const mobile::EntityMetaData* e = package.entity(k.entity);
        if (!e) continue;
        TableLayout l = naturallyKeyedLayout(package, *e, k.key);
        l.parent = ParentLink{"PDV", {{k.pdvColumn, "PDV_KEY"}}};
        // Validation comes after the parent link is set, so it sees the finished layout and not
        // just the keyed one.
        l.validate();
        out.push_back(std::move(l));
    }
    return out;
}

}  // namespace backend
