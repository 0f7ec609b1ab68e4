/*
 * Builds non-beer subtotal lines by handing the rows to the base class, which reads the month and
 * day forms differently. The header text stays unset here.
 */
#include "app/sales/InfoCatNoCerveza.h"

#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_DW.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_CATEG_NOCERV_DW.h"
#include "SUP_MIRVOPDV_VTAS_CATEG_NOCERV_D_DW.h"

InfoCatNoCerveza InfoCatNoCerveza::initWithCateg(const SUP_MIRVOPDV_VTAS_CATEG_NOCERV_DW& row,
                                                 const SUP_MIRVOPDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_DW* accum) {
    InfoCatNoCerveza v;
    v.readMonth(row, accum);
    return v;
}

InfoCatNoCerveza InfoCatNoCerveza::initWithCategDiario(const SUP_MIRVOPDV_VTAS_CATEG_NOCERV_D_DW& row,
                                                       const SUP_MIRVOPDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_D_DW* accum) {
    InfoCatNoCerveza v;
    v.readDay(row, accum);
    return v;
}

// With no leading fields of its own, the log text goes straight to the category and the figures.
QString InfoCatNoCerveza::description() const { return describeAfter({}); }
