// gtest main for widget tests: one QApplication for the whole run, offscreen unless told otherwise.
#include <gtest/gtest.h>

#include "kit/Application.h"

#include "support/OneDayRun.h"
#include "support/ShardSplit.h"
#include "support/SuiteSelection.h"

int main(int argc, char** argv) {
    testsupport::keepTheProcessOnOneDay();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    kit::Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (!testsupport::selectSuiteSources(argc, argv)) return 1;
    if (!testsupport::splitShardsByWeight()) return 1;
    return RUN_ALL_TESTS();
}
