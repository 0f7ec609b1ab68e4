/*
 * Builds non-beer product lines: the brand is read here, while category, volumes and contribution
 * are left to the base readers.
 */
#include "app/sales/InfoVentaNoCerveza.h"

#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_NOCERV_DW.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_NOCERV_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_SKU_NOCERV_DW.h"
#include "SUP_MIRVOPDV_VTAS_SKU_NOCERV_D_DW.h"

InfoVentaNoCerveza InfoVentaNoCerveza::initWithSku(const SUP_MIRVOPDV_VTAS_SKU_NOCERV_DW& row,
                                                   const SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_NOCERV_DW* accum) {
    InfoVentaNoCerveza v;
    v.marca = SalesMeasure::copied(row, "DESMARCA");
    v.readMonth(row, accum);
    return v;
}

InfoVentaNoCerveza InfoVentaNoCerveza::initWithSkuDiario(const SUP_MIRVOPDV_VTAS_SKU_NOCERV_D_DW& row,
                                                         const SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_NOCERV_D_DW* accum) {
    InfoVentaNoCerveza v;
    v.marca = SalesMeasure::copied(row, "DESMARCA");
    // readDay leaves discounts and contribution absent, except that a null `accum` turns the
    // year-to-date discounts into "".
    v.readDay(row, accum);
    return v;
}

// The brand comes first in the log, before the category that describeAfter adds.
QString InfoVentaNoCerveza::description() const { return describeAfter({{"marca", &marca}}); }
