// The setting that slows a test run's worker: a wrong text is refused rather than read as no delay.
#include "support/WorkerDelay.h"

#include <gtest/gtest.h>

namespace {

using std::chrono::milliseconds;
using testsupport::WorkerDelay;

TEST(WorkerDelayTest, TheSettingReadsAsOneOrTwoCountsOfMilliseconds) {
    const struct {
        const char* text;
        std::optional<WorkerDelay> delay;
    } cases[] = {
        {"150", WorkerDelay{milliseconds(150), milliseconds(150)}},
        {"20,400", WorkerDelay{milliseconds(20), milliseconds(400)}},
        {"0,150", WorkerDelay{milliseconds(0), milliseconds(150)}},
        {"150,", std::nullopt},
        {",150", std::nullopt},
        {"150ms", std::nullopt},
        {"-5", std::nullopt},
        {"1,2,3", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(testsupport::workerDelayFrom(c.text), c.delay);
    }
}

}  // namespace
