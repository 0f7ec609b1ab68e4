#pragma once
// For tests: a pause the worker takes before each job starts, and another before each answer is handed to the main
// thread, so that a suite run on a busy machine's timing shows what reads before the work it waits for has ended.
// Without them (the application never sets them) the worker pauses nowhere.
#include <functional>

class PackageDataWorkerTestHook {
public:
    // A screen's read (run, runWithFailure), work on a lane (inOrder, inOrderAndWait), and work that carries on by
    // itself (start, joinable): slowing one kind and not another changes which of them ends first.
    enum class Job { Read, Lane, CarriedOn };
    using JobPause = std::function<void(Job)>;

    // Each runs on the worker's thread; an empty one takes the pause away. Each answers the pause it replaces. A
    // pause that throws before a read fails that read, as a database that cannot be read would.
    static JobPause pauseBeforeJobs(JobPause pause);
    static std::function<void()> pauseBeforeAnswers(std::function<void()> pause);
};
