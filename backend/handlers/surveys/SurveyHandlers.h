#pragma once
// The back end's answer to the survey answers (package CMKT, EVAL_HEADRESPOND_SURVEYOperation, its create):
// the survey must be known and every answer line must be of that survey; the answer is kept with its lines.
// An answer whose id the back end already holds is refused.
#include "backend/Backend.h"

namespace backend {

void registerSurveyHandlers(Backend& backend);

}  // namespace backend
