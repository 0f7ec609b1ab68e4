#pragma once
// Replay of a client's segmentation in package JOQ00: CLIE_SEGMENTACION_CREATE and _UPDATE set the front and
// classification of one client and front kind (one row each, replaced); the establishment type and image level
// are one row per client. Only clients in the user's data, and only codes of the value lists, are accepted.
#include "backend/Backend.h"

namespace backend {

void registerJoqSegmentHandlers(Backend& backend);

}  // namespace backend
