#pragma once
// A fresh package database with the trace on, for checking the statements finders run.
#include "mobile/trace/Trace.h"
#include "support/PackageDb.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace testsupport {

template <class Db>
class TracedStatementTest : public ::testing::Test {
protected:
    void SetUp() override {
        open = OpenDb::fresh<Db>(tmp.path());
        mobile::Trace::shared().setLevel(2);
    }
    void TearDown() override {
        mobile::Trace::shared().setLevel(0);
        mobile::Trace::shared().clear();
        open.close();
    }
    TempDir tmp;
    OpenDb open;
};

}  // namespace testsupport
