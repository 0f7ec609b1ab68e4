// Every GUI suite of the application can run with its worker slowed down (MIRVODA_WORKER_DELAY, see WorkerDelay.h):
// linked into each of their executables, this sets the worker's pauses before the first test.
#include "app/common/PackageDataWorkerTestHook.h"
#include "support/WorkerDelay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

namespace {
namespace FILE_LOCAL {

std::function<void()> sleepFor(std::chrono::milliseconds delay) {
    if (delay.count() == 0) return {};
    return [delay] { std::this_thread::sleep_for(delay); };
}

class WorkerDelayEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        const char* setting = std::getenv("MIRVODA_WORKER_DELAY");
        if (!setting || !*setting) return;
        const auto delay = testsupport::workerDelayFrom(setting);
        // A run that asked for a slow worker and got a fast one would pass for the wrong reason.
        ASSERT_TRUE(delay) << "MIRVODA_WORKER_DELAY is not JOB[,ANSWER][:KINDS]: " << setting;
        if (delay->job.count() > 0)
            PackageDataWorkerTestHook::pauseBeforeJobs([delay = *delay](PackageDataWorkerTestHook::Job job) {
                using Job = PackageDataWorkerTestHook::Job;
                const bool slowed = job == Job::Read ? delay.reads : job == Job::Lane ? delay.lanes : delay.carried;
                if (slowed) std::this_thread::sleep_for(delay.job);
            });
        PackageDataWorkerTestHook::pauseBeforeAnswers(sleepFor(delay->answer));
    }
};

[[maybe_unused]] const ::testing::Environment* const kInstalled = ::testing::AddGlobalTestEnvironment(new WorkerDelayEnvironment);

}  // namespace FILE_LOCAL
}  // namespace
