#include "app/sales/InfoCatNoCerveza.h"

#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_DW.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_CATEG_NOCERV_DW.h"
#include "SUP_MIRVOPDV_VTAS_CATEG_NOCERV_D_DW.h"

#include <QStringList>

namespace {

template <class Row, class Accum>
InfoCatNoCerveza categoryLineOf(const Row& row, const Accum* accum) {
    InfoCatNoCerveza v;
    v.categoria = SalesMeasure::copied(row, "CODCATEG");
    v.desCateg = SalesMeasure::copied(row, "DESCATEG");
    v.uds = SalesMeasure::measure(row, "UDS_VENTAS");
    v.litros = SalesMeasure::measure(row, "LITROS");
    v.variacion = SalesMeasure::measure(row, "VAR_LITROS");
    v.udsAA = accum ? SalesMeasure::measure(*accum, "UDS_VENTAS") : QString();
    v.litrosAA = accum ? SalesMeasure::measure(*accum, "LITROS") : QString();
    v.variacionAA = accum ? SalesMeasure::measure(*accum, "VAR_LITROS") : QString();
    return v;
}

}  // namespace

InfoCatNoCerveza InfoCatNoCerveza::initWithCateg(const SUP_MIRVOPDV_VTAS_CATEG_NOCERV_DW& row,
                                                   const SUP_MIRVOPDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_DW* accum) {
    InfoCatNoCerveza v = categoryLineOf(row, accum);
    v.dcto = SalesMeasure::measure(row, "DCTO_REAL");
    v.dctoEuros = SalesMeasure::measure(row, "DCTO_LITROS");
    v.contrBruta = SalesMeasure::measure(row, "CONTR_BRUTA");
    v.varContrBruta = SalesMeasure::measure(row, "VAR_CB");
    v.dctoAA = accum ? SalesMeasure::measure(*accum, "DCTO_REAL") : QString();
    v.dctoEurosAA = accum ? SalesMeasure::measure(*accum, "DCTO_LITROS") : QString();
    v.variacionDCTOAA = accum ? SalesMeasure::measure(*accum, "VAR_DCTO") : QString();
    v.contrBrutaAA = accum ? SalesMeasure::measure(*accum, "CONTR_BRUTA") : QString();
    v.varContrBrutaAA = accum ? SalesMeasure::measure(*accum, "VAR_CB") : QString();
    return v;
}

InfoCatNoCerveza InfoCatNoCerveza::initWithCategDiario(const SUP_MIRVOPDV_VTAS_CATEG_NOCERV_D_DW& row,
                                                         const SUP_MIRVOPDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_D_DW* accum) {
    InfoCatNoCerveza v = categoryLineOf(row, accum);
    if (!accum) v.dctoAA = v.dctoEurosAA = v.variacionDCTOAA = QString();
    return v;
}

QString InfoCatNoCerveza::description() const {
    const QString& in = SalesMeasure::indent();
    QStringList lines{in + QStringLiteral("PDV_VTAS_SKU_DW = ")};
    const std::pair<const char*, const InfoText*> fields[] = {
        {"categoria", &categoria}, {"uds", &uds},           {"litros", &litros},
        {"var", &variacion},   {"dcto", &dcto},           {"dctoEur", &dctoEuros}, {"udsAA", &udsAA},
        {"litrosAA", &litrosAA}, {"varAA", &variacionAA}, {"dctoAA", &dctoAA},     {"dctoEur", &dctoEurosAA}};
    for (const auto& [label, value] : fields) lines << SalesMeasure::describe(QString::fromLatin1(label), *value);
    lines << in;
    return lines.join(QLatin1Char('\n'));
}
