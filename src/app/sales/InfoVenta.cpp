/*
 * Builds beer product lines: the identifying texts come from the period row alone, the figures
 * from that row and its optional year-to-date row.
 */
#include "app/sales/InfoVenta.h"

#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_DW.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_SKU_DW.h"
#include "SUP_MIRVOPDV_VTAS_SKU_D_DW.h"

// Defined in this file because both uses are here; a call from another file would not find its
// instantiation.
template <class Row>
void InfoVenta::readProduct(const Row& row) {
    marca = SalesMeasure::copied(row, "DESMARCA");
    codigo = SalesMeasure::copied(row, "CODPRODU");
    referencia = SalesMeasure::copied(row, "DESPRODU");
    codMarca = SalesMeasure::copied(row, "CODMARCA");
}

InfoVenta InfoVenta::initWithSku(const SUP_MIRVOPDV_VTAS_SKU_DW& row, const SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_DW* accum) {
    InfoVenta v;
    v.readProduct(row);
    v.readVolumes(row, accum);
    v.readDiscounts(row, accum);
    return v;
}

InfoVenta InfoVenta::initWithSkuDiario(const SUP_MIRVOPDV_VTAS_SKU_D_DW& row,
                                       const SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_D_DW* accum) {
    InfoVenta v;
    v.readProduct(row);
    v.readVolumes(row, accum);
    // A day's line skips readDiscounts, so this is the one discount field set, and only when there
    // is no year-to-date row.
    if (!accum) v.variacionDCTOAA = QString();
    return v;
}

QString InfoVenta::description() const {
    return describeWith(described({{"marca", &marca}, {"codigo", &codigo}, {"codigo Marca", &codMarca}, {"ref", &referencia}}));
}
