/*
 * Reads a distributor's latest month, its lines and its name from the entity classes and turns the
 * rows into the plain Line values that the rules work on. Month and year-to-date figures live in
 * separate classes with the same getters, so templates do the conversion and an entity name or the
 * yearToDate flag picks the class. Nothing is kept between calls. Missing data comes back as an
 * empty optional or vector, and the caller decides what to show instead.
 */
#include "app/dashboards/DISTDashboardData.h"

#include "app/common/StoredRowKey.h"

#include "mobile/query/Query.h"

#include "SUP_MIRVODIST_ACCUM_AGNO_CR_DW.h"
#include "SUP_MIRVODIST_ACCUM_AGNO_MARCA_DW.h"
#include "SUP_MIRVODIST_CR_DW.h"
#include "SUP_MIRVODIST_MARCA_DW.h"
#include "SUP_MIRVORESELLER.h"

namespace {
namespace FILE_LOCAL {

// Entity has to be the class of the entity named, since the query is built from the name and its
// rows are read through the class. Both aggregates come back through CODIGMES(), even the count.
template <class Entity>
std::optional<std::string> latest(const std::string& entity, const std::string& distKey) {
    auto query = [&](const std::string& select) {
        mobile::Query q;
        q.from(entity, "p").select(select).where(DISTCuentaResultadoRules::keyTest("p.CODDISTRIB", distKey));
        return Entity::findWithQuery(q);
    };
    // A count first, as the dashboards always did: a distributor without lines keeps the month it had.
    const auto counted = query("count(p.CODIGMES)");
    // The count arrives as text: "12" goes on to the second query, while "0", or text that is no
    // number, ends here without a month.
    if (counted.empty() || std::atoll(counted.front()->CODIGMES().c_str()) <= 0) return std::nullopt;
    const auto max = query("MAX(p.CODIGMES)");
    if (max.empty() || max.front()->CODIGMES().empty()) return std::nullopt;
    return max.front()->CODIGMES();
}

template <class Row>
DISTCuentaResultadoRules::Line profitLine(const Row& r) {
    // The nine figures are told apart by position alone: three of the period, the same three of
    // AA, then the three variations. A swap here would still compile and put figures under the
    // wrong header.
    return {r.CODCONCEP(),
            r.DESCONCEP(),
            {r.EUROS(), r.EUROS_HL(), r.PORC_VB(), r.EUROS_AA(), r.EUROS_HL_AA(), r.PORC_VB_AA(), r.VAR_EUROS(), r.VAR_EUROS_HL(),
             r.PORC_VA_EH()},
            storedRowOf(r)};
}

template <class Row>
DISTAgrupacionMarcaRules::Line purchaseLine(const Row& r) {
    return {r.CODMARCA(), r.DESMARCA(), r.VOL(), r.VOL_AA(), r.VAR_VOL(), r.PORC_PESO(), r.PORC_PESO_AA(), storedRowOf(r)};
}

}  // namespace FILE_LOCAL
}  // namespace

// Names are matched whole and in this case. An unknown name gives the same empty result as a
// distributor without lines, so a misspelling does not show as an error.
std::optional<std::string> DISTDashboardData::latestMonth(const std::string& entity, const std::string& distKey) {
    if (entity == "DIST_CR_DW") return FILE_LOCAL::latest<SUP_MIRVODIST_CR_DW>(entity, distKey);
    if (entity == "DIST_ACCUM_AGNO_CR_DW") return FILE_LOCAL::latest<SUP_MIRVODIST_ACCUM_AGNO_CR_DW>(entity, distKey);
    if (entity == "DIST_MARCA_DW") return FILE_LOCAL::latest<SUP_MIRVODIST_MARCA_DW>(entity, distKey);
    if (entity == "DIST_ACCUM_AGNO_MARCA_DW") return FILE_LOCAL::latest<SUP_MIRVODIST_ACCUM_AGNO_MARCA_DW>(entity, distKey);
    return std::nullopt;
}

std::vector<DISTCuentaResultadoRules::Line> DISTDashboardData::profitAndLoss(bool yearToDate, const std::string& distKey,
                                                                             const std::string& month) {
    std::vector<DISTCuentaResultadoRules::Line> out;
    // The lines keep the order in which the finder returns them; nothing is sorted or filtered
    // here.
    if (yearToDate)
        for (const auto& r : SUP_MIRVODIST_ACCUM_AGNO_CR_DW::findByCODDISTRIB_CODIGMES(distKey, month))
            out.push_back(FILE_LOCAL::profitLine(*r));
    else
        for (const auto& r : SUP_MIRVODIST_CR_DW::findByCODDISTRIB_CODIGMES(distKey, month))
            out.push_back(FILE_LOCAL::profitLine(*r));
    return out;
}

std::vector<DISTAgrupacionMarcaRules::Line> DISTDashboardData::purchases(bool yearToDate, const std::string& distKey,
                                                                         const std::string& month) {
    std::vector<DISTAgrupacionMarcaRules::Line> out;
    // The two finders differ in name as well as in class: the year-to-date one has no "By".
    if (yearToDate)
        for (const auto& r : SUP_MIRVODIST_ACCUM_AGNO_MARCA_DW::findCODDISTRIB_CODIGMES(distKey, month))
            out.push_back(FILE_LOCAL::purchaseLine(*r));
    else
        for (const auto& r : SUP_MIRVODIST_MARCA_DW::findByCODDISTRIB_CODIGMES(distKey, month))
            out.push_back(FILE_LOCAL::purchaseLine(*r));
    return out;
}

std::optional<std::string> DISTDashboardData::distributorName(const std::string& distKey) {
    mobile::Query q;
    q.from("RESELLER", "r").select("r.*").where(DISTCuentaResultadoRules::keyTest("r.RESLLER_NUM", distKey));
    const auto found = SUP_MIRVORESELLER::findWithQuery(q);
    // No row gives an empty optional, while a stored but blank NAME gives an empty string; with
    // several rows the first one counts.
    if (found.empty()) return std::nullopt;
    return found.front()->NAME();
}
