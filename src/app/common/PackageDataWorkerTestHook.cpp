#include "app/common/PackageDataWorkerTestHook.h"

#include "app/common/PackageDataWorkerPauses.h"

#include <memory>
#include <mutex>

namespace packagedataworker {
namespace {
namespace FILE_LOCAL {

struct Pauses {
    std::mutex mutex;
    std::shared_ptr<const std::function<void()>> byKind[2];
};

Pauses& pauses() {
    static auto* all = new Pauses;  // never destroyed: a lane may still take a pause while the process ends
    return *all;
}

}  // namespace FILE_LOCAL
}  // namespace

std::function<void()> set(Pause which, std::function<void()> pause) {
    auto& all = FILE_LOCAL::pauses();
    std::lock_guard lock(all.mutex);
    auto& slot = all.byKind[static_cast<int>(which)];
    std::function<void()> before = slot ? *slot : std::function<void()>();
    slot = pause ? std::make_shared<const std::function<void()>>(std::move(pause)) : nullptr;
    return before;
}

void take(Pause which) {
    std::shared_ptr<const std::function<void()>> pause;
    {
        auto& all = FILE_LOCAL::pauses();
        std::lock_guard lock(all.mutex);
        pause = all.byKind[static_cast<int>(which)];
    }
    if (pause) (*pause)();  // outside the lock: a pause may wait for the test
}

}  // namespace packagedataworker

std::function<void()> PackageDataWorkerTestHook::pauseBeforeJobs(std::function<void()> pause) {
    return packagedataworker::set(packagedataworker::Pause::BeforeJob, std::move(pause));
}

std::function<void()> PackageDataWorkerTestHook::pauseBeforeAnswers(std::function<void()> pause) {
    return packagedataworker::set(packagedataworker::Pause::BeforeAnswer, std::move(pause));
}
