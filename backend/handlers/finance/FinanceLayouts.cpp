/*
 * Builds one layout for each listed entity that the package metadata declares, validates it and
 * returns the layouts in list order. An entity the package lacks is skipped, so the result can be
 * short or even empty.
 */
#include "backend/handlers/finance/FinanceLayouts.h"

#include "backend/PackageLayouts.h"

namespace backend {

std::vector<TableLayout> financeKeyedLayouts(const mobile::PackageMetaData& package) {
    std::vector<TableLayout> out;
    for (const char* name : {"OTHER_DATA_JOQ", "ROUTES_JOQ", "PDV_IB_DW", "PDV_ACTIVOS_DW", "PDV_VISITAS_DW"}) {
        const mobile::EntityMetaData* e = package.entity(name);
        if (!e) continue;
        TableLayout l = surrogateKeyedLayout(package, *e);
        // Ties a row's ID_PDV to the PDV_KEY of its PDV_HEAD row.
        l.parent = ParentLink{"PDV_HEAD", {{"ID_PDV", "PDV_KEY"}}};
        l.changeable = false;
        // Validation comes after the link and the flag are set, and before the move empties the
        // layout.
        l.validate();
        out.push_back(std::move(l));
    }
    for (const char* name : {"CREDIT_LIMIT_JOQ", "DEBT_JOQ"}) {
        const mobile::EntityMetaData* e = package.entity(name);
        if (!e) continue;
        TableLayout l = surrogateKeyedLayout(package, *e);
        l.onRequestOnly = true;
        l.validate();
        out.push_back(std::move(l));
    }
    // The payment forms declare no key of their own: the back end keys them by their code.
    if (const mobile::EntityMetaData* e = package.entity("PAYMENT_FORM_JOQ_CUST")) {
        TableLayout l = naturallyKeyedLayout(package, *e, {"PAYMENT_FORM_ID"});
        l.changeable = false;
        l.validate();
        out.push_back(std::move(l));
    }
    return out;
}

}  // namespace backend
