#include "app/sales/InfoMarca.h"

#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_DW.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_MARCA_DW.h"
#include "SUP_MIRVOPDV_VTAS_MARCA_D_DW.h"

#include <QStringList>

namespace {

template <class Row, class Accum>
InfoMarca subtotalOf(const Row& row, const Accum* accum) {
    InfoMarca m;
    m.codMarca = SalesMeasure::copied(row, "CODMARCA");
    m.uds = SalesMeasure::measure(row, "UDS_VENTAS");
    m.litros = SalesMeasure::measure(row, "LITROS");
    m.variacion = SalesMeasure::measure(row, "VAR_LITROS");
    m.udsAA = accum ? SalesMeasure::measure(*accum, "UDS_VENTAS") : QString();
    m.litrosAA = accum ? SalesMeasure::measure(*accum, "LITROS") : QString();
    m.variacionAA = accum ? SalesMeasure::measure(*accum, "VAR_LITROS") : QString();
    return m;
}

}  // namespace

InfoMarca InfoMarca::initWithMarca(const SUP_MIRVOPDV_VTAS_MARCA_DW& row, const SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_DW* accum) {
    InfoMarca m = subtotalOf(row, accum);
    m.dcto = SalesMeasure::measure(row, "DCTO_REAL");
    m.dctoEuros = SalesMeasure::measure(row, "DCTO_LITROS");
    m.dctoAA = accum ? SalesMeasure::measure(*accum, "DCTO_REAL") : QString();
    m.dctoEurosAA = accum ? SalesMeasure::measure(*accum, "DCTO_LITROS") : QString();
    m.variacionDCTOAA = accum ? SalesMeasure::measure(*accum, "VAR_DCTO") : QString();
    return m;
}

InfoMarca InfoMarca::initWithMarcaDiario(const SUP_MIRVOPDV_VTAS_MARCA_D_DW& row,
                                         const SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_D_DW* accum) {
    InfoMarca m = subtotalOf(row, accum);
    if (!accum) m.variacionDCTOAA = QString();
    return m;
}

QString InfoMarca::description() const {
    const QString& in = SalesMeasure::indent();
    QStringList lines{in + QStringLiteral("PDV_VTAS_SKU_DW = ")};
    lines << SalesMeasure::describe(QStringLiteral("codMarca"), codMarca) + QLatin1Char(' ');
    const std::pair<const char*, const InfoText*> fields[] = {
        {"uds", &uds},       {"litros", &litros},     {"var", &variacion},    {"dcto", &dcto},
        {"dctoEur", &dctoEuros}, {"udsAA", &udsAA},   {"litrosAA", &litrosAA}, {"varAA", &variacionAA},
        {"dctoAA", &dctoAA}, {"dctoEur", &dctoEurosAA}};
    for (const auto& [label, value] : fields) lines << SalesMeasure::describe(QString::fromLatin1(label), *value);
    lines << in;
    return lines.join(QLatin1Char('\n'));
}
