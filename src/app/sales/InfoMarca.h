#pragma once
// One beer brand subtotal line of a sales table, or the point-of-sale total (brand code "-").
#include "app/sales/InfoCifras.h"

class SUP_MIRVOPDV_VTAS_MARCA_DW;
class SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_DW;
class SUP_MIRVOPDV_VTAS_MARCA_D_DW;
class SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_D_DW;

struct InfoMarca : InfoCifras {
    InfoText cabeceraMarca;  // set by the dashboard after construction
    InfoText codMarca;

    static InfoMarca initWithMarca(const SUP_MIRVOPDV_VTAS_MARCA_DW& row, const SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_DW* accum);
    static InfoMarca initWithMarcaDiario(const SUP_MIRVOPDV_VTAS_MARCA_D_DW& row,
                                         const SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_D_DW* accum);

    QString description() const;
};
