/*
 * Copies the reference tables, the sales front and, when asked, one stored line into plain values,
 * then answers the editor from those copies. The store is read in leer; the lists and look-ups are
 * const and work on the vectors alone. List entries carry row indexes and the look-ups return
 * pointers into these vectors, so both hold only while the vectors stay unchanged.
 */
#include "app/commterms/CTItemModel.h"

#include "app/commterms/CTLookup.h"

#include "SUP_MIRVOCATHIER_OWN_CUST.h"
#include "SUP_MIRVOCOMMTERMS_DISTYPE_CUST.h"
#include "SUP_MIRVOMATERIAL_CUST.h"
#include "SUP_MIRVOPDV_COMM_COND.h"
#include "SUP_MIRVOTHRSH_COMM_TERMS_CUST.h"

#include <algorithm>
#include <set>

CTLinea CTLinea::of(const SUP_MIRVOPDV_COMM_COND& line) {
    // Filled by position, so the order must follow CTLinea's declaration: discount, treshold and
    // orderCuant share one type, and a swap would still compile.
    return {line.PRODUCT_ID(), line.DISCOUNT_TYPE(), line.DATE_INI(),      line.DATE_FIN(), line.DISCOUNT(),
            line.TRESHOLD(),   line.ORDER_CUANT(),   line.DISCOUNT_UNIT(), line.COMMENTS()};
}

CTItemModel CTItemModel::leer(const QString& pdvKey, std::optional<std::int64_t> clave) {
    CTItemModel out;
    for (const auto& c : SUP_MIRVOCATHIER_OWN_CUST::findAll())
        out.categorias.push_back(
            {c->CONTAINER(), c->SEGMENT(), c->MARK(), c->CAT_FORMAT(), c->CATEGORY_ID(), c->CONTAINER_ID(), c->MARK_ID()});
    for (const auto& m : SUP_MIRVOMATERIAL_CUST::findAll())
        out.materiales.push_back({m->PRODUCT_ID(), m->PRODUCT_DESC(), m->UMEASURE(), m->UMEASURE_DESC(), m->CATEGORY_ID()});
    for (const auto& t : SUP_MIRVOCOMMTERMS_DISTYPE_CUST::findAll())
        out.tipos.push_back({t->DISCOUNT_TYPE(), t->DISCOUNT_DESC(), t->ACT_INIT_DATE(), t->ACT_FIN_DATE(), t->DEF_INIT_DATE(),
                             t->DEF_FIN_DATE(), t->DEF_DISCOUNT()});
    // The key fields go in by position, in the same order umbralPara uses for the product it
    // compares.
    for (const auto& u : SUP_MIRVOTHRSH_COMM_TERMS_CUST::findAll())
        out.umbrales.push_back({{u->MANAGER(), u->CONTAINER_ID(), u->MARK_ID(), u->FORMAT_ID(), u->FRENTE()},
                                u->THRSH_PERCENT(),
                                u->THRSH_EURLIT()});
    const auto head = CTLookup::cabecera(pdvKey);
    if (head && head->frente) out.frente = head->frente->toStdString();
    if (clave)
        if (const auto line = SUP_MIRVOPDV_COMM_COND::find(*clave)) out.linea = CTLinea::of(*line);
    return out;
}

std::vector<CTEntrada> CTItemModel::lista(CTLista tipo, const std::string& envase, const std::string& segmento,
                                          const std::string& marca, const std::string& categoryId) const {
    std::vector<CTEntrada> out;
    // These comparisons need CTLista to declare Envase, Segmento, Marca and Formato in that order,
    // ahead of the other lists.
    if (tipo <= CTLista::Formato) {
        // The level's text, and whether a row lies under the levels chosen above it.
        const auto nivel = [tipo](const CTCategoria& c) -> const std::string& {
            return tipo == CTLista::Envase     ? c.envase
                   : tipo == CTLista::Segmento ? c.segmento
                   : tipo == CTLista::Marca    ? c.marca
                                               : c.formato;
        };
        const auto bajo = [&](const CTCategoria& c) {
            // Each test is waived for its own level and those above it. For Marca, envase and
            // segmento must match while marca is free; for Formato all three must match.
            return (tipo <= CTLista::Envase || c.envase == envase) && (tipo <= CTLista::Segmento || c.segmento == segmento) &&
                   (tipo <= CTLista::Marca || c.marca == marca);
        };
        // Row indexes are sorted instead of the rows, so categorias keeps its order and each index
        // still names its original row.
        std::vector<std::size_t> filas;
        for (std::size_t i = 0; i < categorias.size(); ++i)
            if (bajo(categorias[i])) filas.push_back(i);
        // The store orders each level by its text, byte by byte; rows of one text keep their order.
        std::stable_sort(filas.begin(), filas.end(),
                         [&](std::size_t a, std::size_t b) { return nivel(categorias[a]) < nivel(categorias[b]); });
        // Only the first row of each text is kept: if rows 4 and 7 read "Barril" and row 1
        // "Botella", the sorted indexes 4, 7, 1 give the entries Barril with 4 and Botella with 1.
        std::set<std::string> vistos;
        for (std::size_t i : filas)
            if (vistos.insert(nivel(categorias[i])).second) out.push_back({QString::fromStdString(nivel(categorias[i])), i});
    } else if (tipo == CTLista::Material) {
        // Materials keep the store's order, and repeated descriptions stay as separate entries
        // because each stands for its own product row.
        for (std::size_t i = 0; i < materiales.size(); ++i)
            if (materiales[i].categoryId == categoryId) out.push_back({QString::fromStdString(materiales[i].descripcion), i});
    } else {
        for (std::size_t i = 0; i < tipos.size(); ++i) out.push_back({QString::fromStdString(tipos[i].descripcion), i});
    }
    return out;
}

// The format's categoryId is matched against the thresholds' FORMAT_ID.
std::optional<CTUmbral> CTItemModel::umbralPara(const CTCategoria& formato, const std::string& manager) const {
    // A point of sale without a known front takes only the thresholds of every front.
    const CommTermsRules::Claves producto{manager, formato.containerId, formato.markId, formato.categoryId, frente};
    // The rule sees only the keys, copied in the order of umbrales, so the index it returns also
    // picks the full threshold row; a negative index means that none applies.
    std::vector<CommTermsRules::Claves> claves;
    claves.reserve(umbrales.size());
    for (const CTUmbral& u : umbrales) claves.push_back(u.claves);
    const int i = CommTermsRules::umbralAplicable(claves, producto);
    if (i < 0) return std::nullopt;
    return umbrales[static_cast<std::size_t>(i)];
}

// A linear scan that returns the first match, or null when the code is unknown, so callers must
// check before using the pointer.
const CTCategoria* CTItemModel::categoria(const std::string& categoryId) const {
    for (const CTCategoria& c : categorias)
        if (c.categoryId == categoryId) return &c;
    return nullptr;
}

const CTMaterial* CTItemModel::material(const std::string& productId) const {
    for (const CTMaterial& m : materiales)
        if (m.productId == productId) return &m;
    return nullptr;
}

// Works like the other two look-ups: with a repeated discount type the earliest row in the store's
// order wins.
const CTTipoDescuento* CTItemModel::tipo(const std::string& discountType) const {
    for (const CTTipoDescuento& t : tipos)
        if (t.discountType == discountType) return &t;
    return nullptr;
}
