#pragma once
// The point-of-sale children's operations of segmentation, volume potential and commercial conditions, for
// registerPdvRootHandlers: the segmentation record is replaced, occasions are added and removed, volume lines
// are created (a second line of the same category refused), changed and deleted, and conditions are added,
// changed, ended and deleted.
#include "backend/handlers/pdvroot/PdvRootHandlers.h"

#include <map>
#include <string>

namespace backend {

std::map<std::string, PdvChildHandler> pdvSegmentChildHandlers();

}  // namespace backend
