// gtest main for suites without Qt.
#include <gtest/gtest.h>

#include "support/OneDayRun.h"
#include "support/SuiteSelection.h"

int main(int argc, char** argv) {
    testsupport::keepTheProcessOnOneDay();
    ::testing::InitGoogleTest(&argc, argv);
    // InitGoogleTest has already taken its own flags out of argv; a false here exits with 1 before
    // any test runs.
    if (!testsupport::selectSuiteSources(argc, argv)) return 1;
    return RUN_ALL_TESTS();
}
