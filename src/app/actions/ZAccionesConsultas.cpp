/*
 * Looks up marketing actions, their channel rows and their leads through static functions that
 * keep no state between calls. The filter takes its criteria in a fixed order of type, status,
 * brand and channels: the first one present runs a query that fills the list, and those after it
 * only remove entries, so the order of the result is that of the first. Brand and channel tests
 * are built once in shared helpers, so a criterion means the same whether it fills the list or
 * narrows it.
 */
#include "app/actions/ZAccionesConsultas.h"

#include "app/actions/AccionReglas.h"
#include "mobile/log/Logger.h"
#include "mobile/query/Query.h"

#include "SUP_CMKTACTION_PROD_DATA.h"
#include "SUP_CMKTLEAD_STATUS_CUST.h"
#include "SUP_MIRVOPDV_HEAD.h"

#include <unordered_set>

namespace {
namespace FILE_LOCAL {

using Acciones = mobile::ObjectList<SUP_CMKTACTION>;

// The actions of the rows that a child entity's test selects, through one query joined on ACTION_ID, in the
// order of the child rows; each action once.
Acciones accionesDeFilas(const std::string& hijo, mobile::TestCriteria test) {
    mobile::Query q;
    // The child table is always joined as h, so the test passed in has to name its columns with
    // the h. prefix.
    q.from("ACTION", "x").join(hijo, "h", "x.ACTION_ID", "h.ACTION_ID").select("x.*").where(std::move(test));
    q.orderBy("h.surrogateKey");
    Acciones out;
    // The join gives an action once per matching child row. insert reports true only for an id not
    // met before, so rows of A1, A2, A1 leave A1, A2.
    std::unordered_set<std::string> vistas;
    for (const auto& a : SUP_CMKTACTION::findWithQuery(q))
        if (a && vistas.insert(a->ACTION_ID()).second) out.push_back(a);
    return out;
}

// Keeps, in order, the actions whose ACTION_ID is among the ids.
void conservar(Acciones& r, const std::unordered_set<std::string>& ids) {
    // Null entries go too, and an empty id set empties the list.
    std::erase_if(r, [&](const auto& a) { return !a || !ids.count(a->ACTION_ID()); });
}

mobile::TestCriteria testMarca(const QString& marca) {
    // Matches the text anywhere in the description: "abc" becomes "%abc%". Both queries that use
    // it must alias the product table as h.
    return mobile::TestCriteria::like("h.PRODUCT_DESCR", "%" + marca.toStdString() + "%");
}

std::optional<mobile::TestCriteria> testCanales(const std::vector<QString>& codigos, const std::string& prefijo) {
    std::optional<mobile::TestCriteria> test;
    for (const auto& c : codigos) {
        // The prefix lets one test serve the joined query ("h.") and the plain one on the channel
        // table ("").
        auto t = mobile::TestCriteria::equal(prefijo + "HORECA_COD", mobile::Value(c.toStdString()));
        // The first code starts the test and each further one is joined by OR. Without codes the
        // result has no value, which callers read as no restriction rather than as no match.
        test = test ? (*test || t) : t;
    }
    return test;
}

}  // namespace FILE_LOCAL
}  // namespace

FILE_LOCAL::Acciones ZAccionesConsultas::accionesPorFecha() { return SUP_CMKTACTION::findAllOrderdByDates(); }

std::optional<FILE_LOCAL::Acciones> ZAccionesConsultas::filtrar(const Criterios& c) {
    if (c.vacios()) return std::nullopt;
    // No value means that no criterion has run yet. An empty list is a result: later criteria then
    // narrow it and do not query afresh.
    std::optional<FILE_LOCAL::Acciones> r;
    if (c.tipo) r = SUP_CMKTACTION::findByActionType(*c.tipo);
    if (c.estado) {
        if (!r)
            r = SUP_CMKTACTION::findByStatus(*c.estado);
        else
            std::erase_if(*r, [&](const auto& a) { return !a || a->STATUS() != c.estado; });
    }
    if (c.marca) {
        if (!r) {
            r = FILE_LOCAL::accionesDeFilas("ACTION_PROD_DATA", FILE_LOCAL::testMarca(*c.marca));
        } else {
            // Only the ids of the matching products are collected, so the list keeps its order and
            // an action with several such products still stands once.
            std::unordered_set<std::string> ids;
            mobile::Query q;
            q.from("ACTION_PROD_DATA", "h").where(FILE_LOCAL::testMarca(*c.marca));
            for (const auto& p : SUP_CMKTACTION_PROD_DATA::findWithQuery(q))
                if (p) ids.insert(p->ACTION_ID());
            FILE_LOCAL::conservar(*r, ids);
        }
    }
    if (c.canales) {
        const auto test = FILE_LOCAL::testCanales(*c.canales, "h.");
        if (!r) {
            // A channel criterion with an empty code list still restricts: it selects the actions
            // that have at least one channel row. The narrowing branch agrees, since
            // accionesPorCanales then returns every channel row.
            r = test ? FILE_LOCAL::accionesDeFilas("ACTION_CHORECA_DATA", *test)
                     : FILE_LOCAL::accionesDeFilas("ACTION_CHORECA_DATA", mobile::TestCriteria::notNull("h.ACTION_ID"));
        } else {
            std::unordered_set<std::string> ids;
            for (const auto& f : accionesPorCanales(*c.canales))
                if (f) ids.insert(f->ACTION_ID());
            FILE_LOCAL::conservar(*r, ids);
        }
    }
    return r;
}

mobile::ObjectList<SUP_CMKTACTION_CHORECA_DATA> ZAccionesConsultas::accionesPorCanales(const std::vector<QString>& codigos) {
    const auto test = FILE_LOCAL::testCanales(codigos, "");
    if (!test) return SUP_CMKTACTION_CHORECA_DATA::findAll();
    mobile::Query q;
    q.where(*test);
    return SUP_CMKTACTION_CHORECA_DATA::findWithQuery(q);
}

bool ZAccionesConsultas::esAccionNueva(const std::optional<QString>& actionId) {
    if (!actionId) return true;
    try {
        const auto accion = SUP_CMKTACTION::findByPrimaryKey(actionId->toStdString());
        // A missing action and one whose mark is anything but "X" both count as new.
        return !(accion && accion->ACCION_ANT() == "X");
    } catch (const std::exception& e) {
        MLOG_ERROR("No se pudo leer la accion %@: %@", actionId->toStdString(), e.what());
        return true;
    }
}

mobile::ObjectList<SUP_CMKTLEAD> ZAccionesConsultas::activacionesOrdenadas(const QString& actionId) {
    return ordenarPorNombre(SUP_CMKTLEAD::findByActionId(actionId.toStdString()));
}

mobile::ObjectList<SUP_CMKTLEAD> ZAccionesConsultas::ordenarPorNombre(const mobile::ObjectList<SUP_CMKTLEAD>& leads) {
    // nombrePdv is handed over as the name lookup, so AccionReglas needs no database access of its
    // own for the names.
    return AccionReglas::ordenarPorNombre(leads, [](const std::string& bp) { return nombrePdv(bp); });
}

std::optional<QString> ZAccionesConsultas::nombrePdv(const std::optional<std::string>& bp) {
    if (!bp) return std::nullopt;
    const auto head = SUP_MIRVOPDV_HEAD::findByPrimaryKey(*bp);
    // An unknown point of sale and one without a name give the same result, so callers can't tell
    // them apart.
    if (!head || !head->NAME()) return std::nullopt;
    return QString::fromStdString(*head->NAME());
}

QString ZAccionesConsultas::textoEstadoLead(const std::optional<std::string>& codigo) {
    if (!codigo) return {};
    const auto estado = SUP_CMKTLEAD_STATUS_CUST::findByPrimaryKey(*codigo);
    return estado ? QString::fromStdString(estado->LEAD_STS_DESC()) : QString();
}
