#include "app/commterms/CTAcuerdosModel.h"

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
    // The codes as the back end stored them, as the agreement's own screens show them: the device has no texts for them.
    // The theoretical cost in the two decimals those screens show it in.
    return {QString::fromStdString(a.CODACUER()),
            CTLookup::fecha(a.FECHAINI()),
            CTLookup::fecha(a.FECHAFIN()),
            textOf(a.TIPO()),
            plazos ? QString::number(*plazos) : QString(),
            cost ? CommTermsRules::formato(*cost, 2) : QString(),
            textOf(a.CLIESPEC()),
            textOf(a.ID_PDV_TIT()),
            textOf(a.STAT_ACUER())};
}

CTAcuerdosModel CTAcuerdosModel::leer(const QString& pdvKey) {
    CTAcuerdosModel out;
    for (const auto& a : SUP_MIRVOPDV_AAEE_DW::findByPdvKey(pdvKey.toStdString()))
        if (vigente(a->STAT_ACUER())) out.acuerdos.push_back({a->CODACUER(), columnas(*a)});
    return out;
}
