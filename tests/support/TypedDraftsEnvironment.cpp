// The drafts a refused save keeps live for the whole process: each test of the application's GUI suites starts
// without any, so that a draft one test left cannot be shown, or saved, in a later one.
#include "app/common/TypedDrafts.h"

#include <gtest/gtest.h>

namespace {
namespace FILE_LOCAL {

class ForgetDrafts : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { TypedDrafts::forgetAll(); }
    void OnTestEnd(const ::testing::TestInfo&) override { TypedDrafts::forgetAll(); }
};

class TypedDraftsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ::testing::UnitTest::GetInstance()->listeners().Append(new ForgetDrafts); }
};

[[maybe_unused]] const ::testing::Environment* const kInstalled = ::testing::AddGlobalTestEnvironment(new TypedDraftsEnvironment);

}  // namespace FILE_LOCAL
}  // namespace
