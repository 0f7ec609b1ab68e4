#include "PdvFixture.h"
