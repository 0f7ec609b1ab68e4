#pragma once
// The pauses tests set through PackageDataWorkerTestHook, taken by the worker.
#include <functional>

namespace packagedataworker {

enum class Pause { BeforeJob, BeforeAnswer };

// Answers the pause it replaces.
std::function<void()> set(Pause which, std::function<void()> pause);
// Takes the pause set for `which`, if any.
void take(Pause which);

}  // namespace packagedataworker
