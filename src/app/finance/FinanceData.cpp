/*
 * Turns rows of the local tables into plain values for the financial screens. It keeps no state
 * between calls, and results are returned by value, so they can outlive the rows they came from.
 * Monthly and year-to-date figures come from two separate tables, picked by the same flag in
 * ultimoMes and cuentaResultado. A month found with one flag should therefore be used with that
 * same flag.
 */
#include "app/finance/FinanceData.h"

#include "SUP_MIRVOFRENTES_CUST.h"
#include "SUP_MIRVOMOTIVOS_CUST.h"
#include "SUP_MIRVOORIGINS.h"
#include "SUP_MIRVOPAYMENT_FORM_JOQ_CUST.h"
#include "SUP_MIRVOPDV_ACCUM_AGNO_CR_JOQ.h"
#include "SUP_MIRVOPDV_CR_JOQ.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_HEAD_EXT.h"

namespace {
namespace FILE_LOCAL {

// A template because the monthly and the year-to-date rows are different types with the same
// accessors. The nine figures are identified by position alone, so their order here must match
// what the readers of a Line expect.
template <class Row>
DISTCuentaResultadoRules::Line line(const Row& r) {
    return {r.CODCONCEP(),
            r.DESCONCEP(),
            {r.EUROS(), r.EUROS_HL(), r.PORC_VB(), r.EUROS_AA(), r.EUROS_HL_AA(), r.PORC_VB_AA(), r.VAR_EUROS(), r.VAR_EUROS_HL(),
             r.PORC_VA_EH()}};
}

// A maximum taken over no rows can come back as one null value instead of an empty set, so both
// count as nothing, and so does an empty text.
std::optional<std::string> firstText(const mobile::ResultSet& rs) {
    if (rs.empty() || rs.value(0, 0).isNull()) return std::nullopt;
    const std::string text = rs.value(0, 0).toText();
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

}  // namespace FILE_LOCAL
}  // namespace

// A head without a name gives an empty string and ends the search there; the extended head is read
// only when there is no head. Nothing is returned only when neither lookup finds a row, so callers
// can tell "unnamed" from "not found".
std::optional<std::string> FinanceData::nombrePdv(const std::string& pdvKey) {
    if (auto head = SUP_MIRVOPDV_HEAD::findByPrimaryKey(pdvKey)) return head->NAME().value_or(std::string());
    const auto ext = SUP_MIRVOPDV_HEAD_EXT::findByPDV_KEY(pdvKey);
    if (!ext.empty() && ext.front()) return ext.front()->NAME().value_or(std::string());
    return std::nullopt;
}

std::optional<std::string> FinanceData::ultimoMes(bool yearToDate, const std::string& pdvKey) {
    return yearToDate ? FILE_LOCAL::firstText(SUP_MIRVOPDV_ACCUM_AGNO_CR_JOQ::maxByID_PDV(pdvKey))
                      : FILE_LOCAL::firstText(SUP_MIRVOPDV_CR_JOQ::maxByID_PDV(pdvKey));
}

std::vector<DISTCuentaResultadoRules::Line> FinanceData::cuentaResultado(bool yearToDate, const std::string& pdvKey,
                                                                         const std::string& month) {
    std::vector<DISTCuentaResultadoRules::Line> out;
    if (yearToDate)
        for (const auto& r : SUP_MIRVOPDV_ACCUM_AGNO_CR_JOQ::findByID_PDV_CODIGMES(pdvKey, month))
            out.push_back(FILE_LOCAL::line(*r));
    else
        for (const auto& r : SUP_MIRVOPDV_CR_JOQ::findByID_PDV_CODIGMES(pdvKey, month)) out.push_back(FILE_LOCAL::line(*r));
    return out;
}

std::map<std::string, std::string> FinanceData::textosFormaPago() {
    std::map<std::string, std::string> out;
    for (const auto& f : SUP_MIRVOPAYMENT_FORM_JOQ_CUST::findAll()) out[f->PAYMENT_FORM_ID()] = f->PAYMENT_FORM_DES();
    return out;
}

std::vector<std::string> FinanceData::origenesDorvik(const std::string& pdvKey) {
    std::vector<std::string> out;
    for (const auto& o : SUP_MIRVOORIGINS::findByPDV_KEY_CLID(pdvKey, "ZDOR")) out.push_back(o->BP_ID());
    return out;
}

// The third value is the flag that FinanceRules::motivosOfrecidos compares with "1" or "2".
std::vector<FinanceRules::Motivo> FinanceData::motivos() {
    std::vector<FinanceRules::Motivo> out;
    for (const auto& m : SUP_MIRVOMOTIVOS_CUST::findAll()) out.push_back({m->CATEGORY(), m->DESCRIPTION(), m->VALIDACION_BI()});
    return out;
}

std::vector<FinanceRules::Frente> FinanceData::frentes() {
    std::vector<FinanceRules::Frente> out;
    for (const auto& f : SUP_MIRVOFRENTES_CUST::findAll()) out.push_back({f->CATEGORY(), f->FRENTE()});
    return out;
}

FinanceRules::DatosOrden FinanceData::datosOrden(const std::string& pdvKey) {
    FinanceRules::DatosOrden out{motivos(), frentes(), std::nullopt};
    // Only the head is asked for the front, not the extended head as for the name. Without a head
    // the front stays unset, and motivosOfrecidos then offers no reason.
    if (auto head = SUP_MIRVOPDV_HEAD::findByPrimaryKey(pdvKey)) out.frente = head->FRENTE_COD();
    return out;
}
