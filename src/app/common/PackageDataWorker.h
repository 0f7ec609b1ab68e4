#pragma once
// Work on the package databases off the main thread: it runs on a worker with the calling thread's databases, is
// caught and logged there, and what it answers runs on the main thread while the screen still exists. The one way
// src/app leaves the main thread.
#include <QObject>
#include <QPointer>

#include <functional>
#include <string>
#include <thread>
#include <vector>

class PackageDataWorker {
public:
    PackageDataWorker() = delete;

    // A failing `work` or answer (it throws) is logged as the data of `whose` ("del cuadro de mando") and hands
    // nothing over. `after` runs on the main thread once the answer has had its turn, answered or not, while
    // `owner` exists.
    static void run(QObject* owner, const std::string& whose, std::function<std::function<void()>()> work,
                    std::function<void()> after = {});
    // As run, for a screen that must hear that nothing came: when `work` fails, `failed` runs on the main thread in
    // place of the answer, while `owner` exists.
    static void runWithFailure(QObject* owner, const std::string& whose, std::function<std::function<void()>()> work,
                               std::function<void()> failed);

    // Work that must follow the work given before it on the same lane (two submissions of the same lines, the
    // writes of one activity's comments, the planner's drops): one after another in the order given, on the lane's
    // own thread, with the caller's databases; a failure is logged as the work of `whose`. It carries on whatever
    // becomes of the screen that gave it, and reports to the main thread itself.
    static void inOrder(const std::string& lane, const std::string& whose, std::function<void()> work);
    // Runs `work` after what was given to `lane` before it and waits for it, with the caller's databases; what it
    // throws reaches the caller. At once from work of the lane itself.
    static void inOrderAndWait(const std::string& lane, const std::function<void()>& work);
    // Waits until what was given to `lane` so far has run.
    static void waitForLane(const std::string& lane) {
        inOrderAndWait(lane, [] {});
    }
    // The lanes' threads alive now: a lane has one only while it has work.
    static int laneThreads();
    // What was given to `lane` and has not started yet: a waiter for the lane is one.
    static int queuedOn(const std::string& lane);

    // From work on a lane: `answer` runs on the main thread while `owner` exists. The guard is made on the main
    // thread, where the work was asked for.
    static void answer(const QPointer<QObject>& owner, std::function<void()> answer);

    // Work that carries on whatever becomes of the screen that started it (a synchronization, a restart): it
    // reports to the main thread itself, through objects it holds weakly. A failure is logged as the work of
    // `whose` ("de la sincronización").
    static void start(const std::string& whose, std::function<void()> work);

    // As start, on a thread the caller joins (or detaches) itself: for a run the caller must see end.
    static std::thread joinable(const std::string& whose, std::function<void()> work);

    // Work that shares nothing (each on its own package database) run at once: the first on this thread, the others
    // as joinable work, each with the caller's databases. It returns once every one has ended; the first failure in
    // the order given is raised, the others are logged as the work of `whose`.
    static void together(const std::string& whose, const std::vector<std::function<void()>>& work);
};
