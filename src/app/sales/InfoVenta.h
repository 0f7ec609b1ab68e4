#pragma once
// One beer product line of a sales table: the identifying texts of its period row and every figure as the
// measure rule gives it. Built once while a dashboard loads and never changed afterwards.
#include "app/sales/InfoCifras.h"

class SUP_MIRVOPDV_VTAS_SKU_DW;
class SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_DW;
class SUP_MIRVOPDV_VTAS_SKU_D_DW;
class SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_D_DW;

struct InfoVenta : InfoCifras {
    InfoText marca;
    InfoText codigo;
    InfoText referencia;
    InfoText codMarca;

    // A month's line; `accum` is its year-to-date row, null when there is none.
    static InfoVenta initWithSku(const SUP_MIRVOPDV_VTAS_SKU_DW& row, const SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_DW* accum);
    // A day's line.
    static InfoVenta initWithSkuDiario(const SUP_MIRVOPDV_VTAS_SKU_D_DW& row, const SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_D_DW* accum);

    QString description() const;

private:
    template <class Row>
    void readProduct(const Row& row);
};
