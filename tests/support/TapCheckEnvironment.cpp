// Every GUI suite of the application runs under the tap check: linked into each of their executables, this installs
// it before the first test and takes it away after the last.
#include "support/TapCheck.h"

#include <gtest/gtest.h>

namespace {
namespace FILE_LOCAL {

class TapCheckEnvironment : public ::testing::Environment {
public:
    void SetUp() override { kit::TapObserver::install(&check_); }
    void TearDown() override { kit::TapObserver::install(nullptr); }

private:
    testsupport::TapCheck check_{testsupport::failReportedTap};
};

[[maybe_unused]] const ::testing::Environment* const kInstalled = ::testing::AddGlobalTestEnvironment(new TapCheckEnvironment);

}  // namespace FILE_LOCAL
}  // namespace
