#pragma once
// What the volume-potential model and store both read off a stored row.
#include "SUP_MIRVOPDV_VOLCAT_ACUM.h"
#include "app/segmentation/VolumePotentialModel.h"

namespace VolumePotentialRows {

// A line the screen no longer shows: one pending deletion.
template <class Line>
bool borrada(const Line& line) {
    return line.isDeleted() || (line.pending() && line.pendingChange() == u'D');
}

// MONTH_VOL_1 to MONTH_VOL_12 of a monthly row.
inline VolumePotentialModel::Months meses(const SUP_MIRVOPDV_VOLCAT_ACUM& r) {
    return {r.MONTH_VOL_1(), r.MONTH_VOL_2(), r.MONTH_VOL_3(), r.MONTH_VOL_4(),  r.MONTH_VOL_5(),  r.MONTH_VOL_6(),
            r.MONTH_VOL_7(), r.MONTH_VOL_8(), r.MONTH_VOL_9(), r.MONTH_VOL_10(), r.MONTH_VOL_11(), r.MONTH_VOL_12()};
}

}  // namespace VolumePotentialRows
