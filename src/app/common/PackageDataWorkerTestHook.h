#pragma once
// For tests: a pause the worker takes before each job starts, and another before each answer is handed to the main
// thread, so that a suite run on a busy machine's timing shows what reads before the work it waits for has ended.
// Without them (the application never sets them) the worker pauses nowhere.
#include <functional>

class PackageDataWorkerTestHook {
public:
    // Each runs on the worker's thread; an empty one takes the pause away. Each answers the pause it replaces.
    static std::function<void()> pauseBeforeJobs(std::function<void()> pause);
    static std::function<void()> pauseBeforeAnswers(std::function<void()> pause);
};
