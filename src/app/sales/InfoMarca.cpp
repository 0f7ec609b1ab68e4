/*
 * Builds beer brand subtotals from a month's or a day's rows; the brand code is copied as text,
 * the figures go through the shared readers.
 */
#include "app/sales/InfoMarca.h"

#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_DW.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_MARCA_DW.h"
#include "SUP_MIRVOPDV_VTAS_MARCA_D_DW.h"

InfoMarca InfoMarca::initWithMarca(const SUP_MIRVOPDV_VTAS_MARCA_DW& row, const SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_DW* accum) {
    InfoMarca m;
    m.codMarca = SalesMeasure::copied(row, "CODMARCA");
    m.readVolumes(row, accum);
    m.readDiscounts(row, accum);
    return m;
}

InfoMarca InfoMarca::initWithMarcaDiario(const SUP_MIRVOPDV_VTAS_MARCA_D_DW& row,
                                         const SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_D_DW* accum) {
    InfoMarca m;
    m.codMarca = SalesMeasure::copied(row, "CODMARCA");
    m.readVolumes(row, accum);
    // Only this discount figure becomes "" without a year-to-date row; the other discount fields
    // stay absent, because readDiscounts is not called for a day.
    if (!accum) m.variacionDCTOAA = QString();
    return m;
}

QString InfoMarca::description() const {
    return describeWith({SalesMeasure::describe(QStringLiteral("codMarca"), codMarca) + QLatin1Char(' ')});
}
