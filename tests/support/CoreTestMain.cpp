// gtest main for tests that need Qt's event loop but no widgets.
#include <gtest/gtest.h>
#include <QCoreApplication>

#include "support/OneDayRun.h"
#include "support/SuiteSelection.h"

int main(int argc, char** argv) {
    testsupport::keepTheProcessOnOneDay();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (!testsupport::selectSuiteSources(argc, argv)) return 1;
    return RUN_ALL_TESTS();
}
