#pragma once
// The request rows of an on-demand download of a point of sale: one row per child kind, in the download's order,
// each linked to the root and recorded with its load operation. Only the keys the back end reads are set; every
// other NOT NULL text is left unset and stored as the empty text.
#include "SUP_MIRVOPDV.h"
#include "mobile/values/Date.h"

#include <memory>
#include <string>

namespace mirvo {

class PdvLoadRequests {
public:
    // `startDay`: the commercial conditions' request carries a day (DATE_INI takes no empty value).
    static void add(const std::shared_ptr<SUP_MIRVOPDV>& root, const std::string& key, const mobile::Date& startDay);
};

}  // namespace mirvo
