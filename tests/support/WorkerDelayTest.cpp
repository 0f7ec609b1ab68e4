// The setting that slows a test run's worker: a wrong text is refused rather than read as no delay.
#include "support/WorkerDelay.h"

#include <gtest/gtest.h>

namespace {

using std::chrono::milliseconds;
using testsupport::WorkerDelay;

TEST(WorkerDelayTest, TheSettingReadsAsMillisecondsAndTheKindsOfJobSlowed) {
    // An entry with kinds clears the three flags and sets the named ones: "300,0:lane+carried"
    // gives 300 and 0 ms with reads off. "1,2,3" is cut at its first comma, so "2,3" is taken as
    // the answer and refused because the number ends before the text does.
    const struct {
        const char* text;
        std::optional<WorkerDelay> delay;
    } cases[] = {
        {"150", WorkerDelay{milliseconds(150), milliseconds(150)}},
        {"20,400", WorkerDelay{milliseconds(20), milliseconds(400)}},
        {"0,150", WorkerDelay{milliseconds(0), milliseconds(150)}},
        {"300:lane", WorkerDelay{milliseconds(300), milliseconds(300), false, true, false}},
        {"300,0:lane+carried", WorkerDelay{milliseconds(300), milliseconds(0), false, true, true}},
        {"150:read", WorkerDelay{milliseconds(150), milliseconds(150), true, false, false}},
        {"150,", std::nullopt},
        {",150", std::nullopt},
        {"150ms", std::nullopt},
        {"-5", std::nullopt},
        {"1,2,3", std::nullopt},
        {"", std::nullopt},
        {"300:", std::nullopt},
        {"300:lanes", std::nullopt},
        {"300:lane+", std::nullopt},
        {":lane", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Optionals are compared whole: a refused text equals nullopt alone, and one wrong flag
        // fails like a wrong pause.
        EXPECT_EQ(testsupport::workerDelayFrom(c.text), c.delay);
    }
}

}  // namespace
