#pragma once
// A device for the start-up: the application started as its main starts it (support/StartedApplication.h).
#include "support/StartedApplication.h"

namespace startuptest {

inline void resetDatabases() { testsupport::StartedApplication::resetDatabases(); }

class StartupTest : public testsupport::StartedApplication {};

}  // namespace startuptest
