#pragma once
// One non-beer category subtotal line of a sales table, or the point-of-sale total (category "-").
#include "app/sales/InfoNoCerveza.h"

class SUP_MIRVOPDV_VTAS_CATEG_NOCERV_DW;
class SUP_MIRVOPDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_DW;
class SUP_MIRVOPDV_VTAS_CATEG_NOCERV_D_DW;
class SUP_MIRVOPDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_D_DW;

struct InfoCatNoCerveza : InfoNoCerveza {
    InfoText cabeceraMarca;  // set by the dashboard after construction

    static InfoCatNoCerveza initWithCateg(const SUP_MIRVOPDV_VTAS_CATEG_NOCERV_DW& row,
                                          const SUP_MIRVOPDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_DW* accum);
    static InfoCatNoCerveza initWithCategDiario(const SUP_MIRVOPDV_VTAS_CATEG_NOCERV_D_DW& row,
                                                const SUP_MIRVOPDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_D_DW* accum);

    QString description() const;
};
