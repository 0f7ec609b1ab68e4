#pragma once
// A point of sale's back-end customer, as its "ZDOR" origin names it: the origin's BP_ID holds the customer
// number, after a "distributor:" prefix when there is one. The back end's searches take it with ten digits.
#include <string>

namespace mirvo {

// The text between the first ":" and the next (the whole text without one), left-padded with "0" to ten characters; a longer
// number stays as it is.
std::string customerNumber(const std::string& bpId);

}  // namespace mirvo
