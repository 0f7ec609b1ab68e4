#pragma once
// Replay of the on-line financial searches: a reset drops the user's earlier answers; a search answers, for
// each customer of its I_PARTNER list that a point of sale in the user's data names, one credit row and the
// customer's open items. The request rows themselves are not kept.
#include "backend/Backend.h"

#include <string>

namespace backend {

void registerFinanceHandlers(Backend& backend);

// A customer the information system refuses to answer for (a test's scripted failure): the search leaves it out
// and tells the device with a log record carrying `message`. Applies to every back end of the process.
void refuseFinancialSearch(const std::string& kunnr, const std::string& message);
void clearFinancialRefusals();

}  // namespace backend
