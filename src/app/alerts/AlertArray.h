#pragma once
// The alerts of one priority, shared by the summary, its strip and the expanded list: an alert removed from
// one is gone from the others.
#include "SUP_MIRVOALERT_ACTIVE.h"

#include <memory>

using AlertArray = std::shared_ptr<mobile::ObjectList<SUP_MIRVOALERT_ACTIVE>>;
