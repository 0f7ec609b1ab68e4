#include "runtime/RuntimeFixture.h"
