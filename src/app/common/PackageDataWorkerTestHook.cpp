/*
 * Keeps two optional callbacks, one for each kind of pause, behind a single mutex: tests swap them
 * in and the worker's threads call them. Both sides go through shared pointers to const functions,
 * so a reader holds its own reference and a swap made meanwhile cannot destroy the callback that
 * is running.
 */
#include "app/common/PackageDataWorkerTestHook.h"

#include "app/common/PackageDataWorkerPauses.h"

#include <memory>
#include <mutex>

namespace {
namespace FILE_LOCAL {

using Job = PackageDataWorkerTestHook::Job;
using JobPause = PackageDataWorkerTestHook::JobPause;
using AnswerPause = std::function<void()>;

struct Pauses {
    std::mutex mutex;
    std::shared_ptr<const JobPause> job;
    std::shared_ptr<const AnswerPause> answer;
};

Pauses& pauses() {
    static auto* all = new Pauses;  // never destroyed: a lane may still take a pause while the process ends
    return *all;
}

template <class Pause>
Pause replace(std::shared_ptr<const Pause>& slot, Pause pause) {
    std::lock_guard lock(pauses().mutex);
    Pause before = slot ? *slot : Pause();
    // An empty function is stored as a null pointer, so the pause points need only test the
    // pointer; calling an empty std::function would throw std::bad_function_call.
    slot = pause ? std::make_shared<const Pause>(std::move(pause)) : nullptr;
    return before;
}

template <class Pause>
std::shared_ptr<const Pause> current(const std::shared_ptr<const Pause>& slot) {
    std::lock_guard lock(pauses().mutex);
    return slot;
}

}  // namespace FILE_LOCAL
}  // namespace

// Taken outside the lock: a pause may wait for the test.
void packagedataworker::pauseBeforeJob(PackageDataWorkerTestHook::Job job) {
    if (const auto pause = FILE_LOCAL::current(FILE_LOCAL::pauses().job)) (*pause)(job);
}

void packagedataworker::pauseBeforeAnswer() {
    if (const auto pause = FILE_LOCAL::current(FILE_LOCAL::pauses().answer)) (*pause)();
}

PackageDataWorkerTestHook::JobPause PackageDataWorkerTestHook::pauseBeforeJobs(JobPause pause) {
    return FILE_LOCAL::replace(FILE_LOCAL::pauses().job, std::move(pause));
}

std::function<void()> PackageDataWorkerTestHook::pauseBeforeAnswers(std::function<void()> pause) {
    return FILE_LOCAL::replace(FILE_LOCAL::pauses().answer, std::move(pause));
}
