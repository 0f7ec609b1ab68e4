#pragma once
// The pauses tests set through PackageDataWorkerTestHook, taken by the worker.
#include "app/common/PackageDataWorkerTestHook.h"

namespace packagedataworker {

void pauseBeforeJob(PackageDataWorkerTestHook::Job job);
void pauseBeforeAnswer();

}  // namespace packagedataworker
