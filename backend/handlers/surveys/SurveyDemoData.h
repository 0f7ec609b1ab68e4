#pragma once
// Demo surveys: four headers (two valid today, one expired, one still to come), each with three to five
// categories of four to eight questions (yes/no and free text, some mandatory, some admitting "No Aplica")
// and the values of the yes/no questions; the rules that choose a visit's survey by type, front, channel,
// province and zone with their validity (one ending today); and the zones of the provinces of the
// point-of-sale demo's postal codes. Dates count from `today` ("YYYY-MM-DD"); the same seed gives the same data.
#include "backend/Backend.h"

#include <string>
#include <vector>

namespace backend {

struct SurveyDemoSummary {
    std::vector<std::string> validToday;  // ID_SURVEY of the headers valid today
    std::string expired, future;
    int rows = 0;
};

// The package layouts of CMKT must be registered.
SurveyDemoSummary loadSurveyDemoData(Backend& backend, const std::string& today, unsigned seed = 20240917);

}  // namespace backend
