/*
 * Describes the agreement, terms and rappel tables as layouts that are not changeable, each linked
 * to the point of sale or to its agreement. Entities that the package lacks are passed over, and
 * the rest keep the order of the list.
 */
#include "backend/handlers/agreements/AgreementLayouts.h"

#include "backend/PackageLayouts.h"

namespace backend {

std::vector<TableLayout> agreementKeyedLayouts(const mobile::PackageMetaData& package) {
    struct Keyed {
        const char* entity;
        std::vector<std::string> naturalKey;  // empty: the back end's surrogate key
        ParentLink parent;
    };
    // Each pair names the row's own column first and the parent's second: ID_PDV is matched with
    // PDV_KEY.
    const ParentLink viaPoint{"PDV_HEAD", {{"ID_PDV", "PDV_KEY"}}};
    const ParentLink viaAgreement{"PDV_AAEE_DW", {{"CODACUER", "CODACUER"}}};
    // Parents before their children.
    const Keyed keyed[] = {
        {"PDV_AAEE_DW", {"CODACUER"}, viaPoint},
        {"PDV_COMM_TERMS_AAEE_DW", {"ID_PDV", "CODACUER", "CODMAT", "CLAVE_COND"}, viaAgreement},
        {"PDV_GUARANTEE_AAEE_DW", {}, viaAgreement},
        {"PDV_PROFIT_AAEE_DW", {}, viaAgreement},
        {"PDV_ASOCPDV_AAEE_DW", {}, viaAgreement},
        {"PDV_COMM_TERMS", {}, viaPoint},
        {"PDV_RAPPEL", {}, viaPoint},
        {"PDV_COMMT_RAPPEL", {}, viaPoint},
    };
    std::vector<TableLayout> out;
    for (const auto& k : keyed) {
        const mobile::EntityMetaData* e = package.entity(k.entity);
        if (!e) continue;
        // Rows of the naturally keyed tables come without a surrogateKey from the demo data, so
        // changing a key kind here means changing the add calls there.
        TableLayout l =
            k.naturalKey.empty() ? surrogateKeyedLayout(package, *e) : naturallyKeyedLayout(package, *e, k.naturalKey);
        l.parent = k.parent;
        l.changeable = false;
        l.validate();
        out.push_back(std::move(l));
    }
    return out;
}

}  // namespace backend
