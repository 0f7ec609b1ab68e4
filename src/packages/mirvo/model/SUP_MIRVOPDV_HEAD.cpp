// Hand-written members of SUP_MIRVOPDV_HEAD (declared by the member lines of pdv_head.mbo).
#include "SUP_MIRVOPDV_HEAD.h"

#include "mobile/entity/Finder.h"

mobile::ObjectList<SUP_MIRVOPDV_HEAD> SUP_MIRVOPDV_HEAD::findGAFrenteSubset() {
    return findGAFrenteSubset(0, mobile::Finder::kAll);
}

// The "FA" points of sale and those of other fronts that have a visible open activity which is not
// finished ("E0003") and names them. The head's own visibility clause covers every row returned:
// without it a pending "FA" row would also come back through its delivered row, and a row whose
// front was changed away from "FA" would still be listed under its old front.
mobile::ObjectList<SUP_MIRVOPDV_HEAD> SUP_MIRVOPDV_HEAD::findGAFrenteSubset(std::int32_t skip, std::int32_t take) {
    static const std::string kSql =
        "select" + metaData().sql().selectText + " WHERE " + metaData().sql().visibility +
        " and ( x.\"f\" = 'FA' OR ( x.\"f\" <> 'FA' AND x.\"a\" IN ( SELECT y.\"l\" FROM \"mirvo_1_0_actvt_active\" y WHERE "
        "(((y.\"pending\" = 1 or not exists (select y_os.\"z\" from \"mirvo_1_0_actvt_active_os\" y_os where y_os.\"z\" = y.\"z\"))) "
        "and ((x.\"pending\" = 1 or not exists (select x_os.\"n\" from \"mirvo_1_0_pdv_head_os\" x_os where x_os.\"n\" = x.\"n\")))) "
        "and ( y.\"l\" <> '' AND y.\"n\" <> 'E0003' ))))";
    return mobile::Finder::list<SUP_MIRVOPDV_HEAD>(currentDatabase(), kSql, {}, "findGAFrenteSubset", skip, take);
}
