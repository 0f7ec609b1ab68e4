#pragma once
// Layout of the survey answers (package CMKT). The device keys an answer only by the id it drew from the
// back end's key ranges, which no other device draws; the answers never go back to a device. Besides the
// answer's parameters the back end keeps its answer lines as JSON text (column RESP_LINES).
#include "backend/TableLayout.h"
#include "mobile/meta/PackageMetaData.h"

#include <vector>

namespace backend {

inline constexpr const char* kSurveyAnswerLines = "RESP_LINES";

std::vector<TableLayout> surveyKeyedLayouts(const mobile::PackageMetaData& package);

}  // namespace backend
