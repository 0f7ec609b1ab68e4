/*
 * Adds a brand to the shared non-beer figures. The row classes are only declared, since the
 * factories take them by reference or pointer; the source file includes their full definitions.
 */
#pragma once
// One non-beer product line of a sales table.
#include "app/sales/InfoNoCerveza.h"

class SUP_MIRVOPDV_VTAS_SKU_NOCERV_DW;
class SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_NOCERV_DW;
class SUP_MIRVOPDV_VTAS_SKU_NOCERV_D_DW;
class SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_NOCERV_D_DW;

struct InfoVentaNoCerveza : InfoNoCerveza {
    InfoText marca;

    // `accum` may be null: the year-to-date figures then read "" instead of being absent.
    static InfoVentaNoCerveza initWithSku(const SUP_MIRVOPDV_VTAS_SKU_NOCERV_DW& row,
                                          const SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_NOCERV_DW* accum);
    static InfoVentaNoCerveza initWithSkuDiario(const SUP_MIRVOPDV_VTAS_SKU_NOCERV_D_DW& row,
                                                const SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_NOCERV_D_DW* accum);

    QString description() const;
};
