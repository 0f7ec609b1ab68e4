#include "backend/handlers/pdvroot/PdvRootLayouts.h"

#include <algorithm>

namespace backend {

namespace pdvroot_layouts_detail {

struct Keyed {
    const char* entity;
    std::vector<std::string> key;
    const char* pdvColumn;  // the column that holds the point of sale's key
};

bool isOwnData(const mobile::EntityMetaData& e, const mobile::AttributeMetaData& a) {
    static const char* system[] = {"pending",          "pendingChange",     "replayPending",      "replayFailure",
                                   "replayCounter",    "disableSubmit",     "cvpOperation",       "cvpOperationLobs",
                                   "cvpOperationLength", "cvpOperationLobsLength", "surrogateKey"};
    for (const char* s : system)
        if (a.name() == s) return false;
    for (const auto& r : e.relationships())
        if (r.foreignKey == a.index() || r.valid == a.index()) return false;
    return a.stored() && a.dataType().isScalar();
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
        TableLayout l;
        l.package = package.identity().package;
        l.entity = e->name();
        l.table = e->table();
        l.group = e->group();
        l.changeable = true;
        for (const auto& a : e->attributes()) {
            if (!isOwnData(*e, a)) continue;
            // The model's character count, as the generic layouts give it.
            std::string type = a.dataType().base() == mobile::TypeBase::String && a.maxLength() > 0
                                   ? "varchar(" + std::to_string(a.maxLength()) + ")"
                                   : a.sqlType();
            const bool key = std::find(k.key.begin(), k.key.end(), a.shortName()) != k.key.end();
            l.columns.push_back({a.shortName(), type, a.dataType().nullable() && !key});
        }
        l.keyColumns = k.key;
        l.parent = ParentLink{"PDV", {{k.pdvColumn, "PDV_KEY"}}};
        l.validate();
        out.push_back(std::move(l));
    }
    return out;
}

}  // namespace backend
