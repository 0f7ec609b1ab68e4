#include "app/sales/InfoVenta.h"

#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_DW.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_SKU_DW.h"
#include "SUP_MIRVOPDV_VTAS_SKU_D_DW.h"

#include <QStringList>

namespace {

template <class Row>
InfoVenta beerLineOf(const Row& row) {
    InfoVenta v;
    v.marca = SalesMeasure::copied(row, "DESMARCA");
    v.codigo = SalesMeasure::copied(row, "CODPRODU");
    v.referencia = SalesMeasure::copied(row, "DESPRODU");
    v.codMarca = SalesMeasure::copied(row, "CODMARCA");
    v.uds = SalesMeasure::measure(row, "UDS_VENTAS");
    v.litros = SalesMeasure::measure(row, "LITROS");
    v.variacion = SalesMeasure::measure(row, "VAR_LITROS");
    return v;
}

template <class Accum>
void volumesToDate(InfoVenta& v, const Accum* accum) {
    v.udsAA = accum ? SalesMeasure::measure(*accum, "UDS_VENTAS") : QString();
    v.litrosAA = accum ? SalesMeasure::measure(*accum, "LITROS") : QString();
    v.variacionAA = accum ? SalesMeasure::measure(*accum, "VAR_LITROS") : QString();
}

}  // namespace

InfoVenta InfoVenta::initWithSku(const SUP_MIRVOPDV_VTAS_SKU_DW& row, const SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_DW* accum) {
    InfoVenta v = beerLineOf(row);
    v.dcto = SalesMeasure::measure(row, "DCTO_REAL");
    v.dctoEuros = SalesMeasure::measure(row, "DCTO_LITROS");
    volumesToDate(v, accum);
    v.dctoAA = accum ? SalesMeasure::measure(*accum, "DCTO_REAL") : QString();
    v.dctoEurosAA = accum ? SalesMeasure::measure(*accum, "DCTO_LITROS") : QString();
    v.variacionDCTOAA = accum ? SalesMeasure::measure(*accum, "VAR_DCTO") : QString();
    return v;
}

InfoVenta InfoVenta::initWithSkuDiario(const SUP_MIRVOPDV_VTAS_SKU_D_DW& row,
                                       const SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_D_DW* accum) {
    InfoVenta v = beerLineOf(row);
    volumesToDate(v, accum);
    if (!accum) v.variacionDCTOAA = QString();
    return v;
}

QString InfoVenta::description() const {
    const QString& in = SalesMeasure::indent();
    QStringList lines{in + QStringLiteral("PDV_VTAS_SKU_DW = ")};
    const std::pair<const char*, const InfoText*> fields[] = {
        {"marca", &marca},   {"codigo", &codigo},     {"codigo Marca", &codMarca}, {"ref", &referencia},
        {"uds", &uds},       {"litros", &litros},     {"var", &variacion},         {"dcto", &dcto},
        {"dctoEur", &dctoEuros}, {"udsAA", &udsAA},   {"litrosAA", &litrosAA},     {"varAA", &variacionAA},
        {"dctoAA", &dctoAA}, {"dctoEur", &dctoEurosAA}};
    for (const auto& [label, value] : fields) lines << SalesMeasure::describe(QString::fromLatin1(label), *value);
    lines << in;
    return lines.join(QLatin1Char('\n'));
}
