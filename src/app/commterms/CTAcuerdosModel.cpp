#include "app/commterms/CTAcuerdosModel.h"

#include "app/common/AcuerdoTextos.h"
#include "app/common/OptionalText.h"
#include "app/commterms/CTLookup.h"
#include "app/commterms/CommTermsRules.h"

#include "SUP_MIRVOPDV_AAEE_DW.h"

bool CTAcuerdosModel::vigente(const std::optional<std::string>& status) {
    if (!status) return true;
    return status->empty() || *status == "A" || *status == "B" || *status == "C" || *status == "E";
}

QStringList CTAcuerdosModel::columnas(const SUP_MIRVOPDV_AAEE_DW& a) {
    const auto cost = a.COSTETEO();
    const auto plazos = a.NUMMESES();
    // The theoretical cost in the two decimals the agreement's own screens show it in.
    return {QString::fromStdString(a.CODACUER()),
            CTLookup::fecha(a.FECHAINI()),
            CTLookup::fecha(a.FECHAFIN()),
            AcuerdoTextos::tipo(a.TIPO()),
            plazos ? QString::number(*plazos) : QString(),
            cost ? CommTermsRules::formato(*cost, 2) : QString(),
            AcuerdoTextos::clienteEspecifico(a.CLIESPEC()),
            textOf(a.ID_PDV_TIT()),
            AcuerdoTextos::estado(a.STAT_ACUER())};
}

CTAcuerdosModel CTAcuerdosModel::leer(const QString& pdvKey) {
    CTAcuerdosModel out;
    for (const auto& a : SUP_MIRVOPDV_AAEE_DW::findByPdvKey(pdvKey.toStdString()))
        if (vigente(a->STAT_ACUER())) out.acuerdos.push_back({a->CODACUER(), columnas(*a)});
    return out;
}
