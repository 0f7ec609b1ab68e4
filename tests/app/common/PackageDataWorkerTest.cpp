// The one way off the main thread: the work sees the databases of the thread that asked for it, a failure is
// logged and hands nothing over, and the answer runs on the main thread only while its owner lives.
#include "CommonTestSupport.h"
#include "app/common/PackageDataWorker.h"
#include "app/common/PackageDataWorkerTestHook.h"
#include "foundation/Dispatch.h"
#include "kit/KitInput.h"
#include "support/Gate.h"
#include "support/SelfChild.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

// What the worker thread saw.
struct Seen {
    std::mutex mutex;
    std::shared_ptr<mobile::Database> mirvo;
    std::shared_ptr<mobile::Database> joq;
    bool onMain = true;
    bool done = false;

    void record() {
        std::lock_guard lock(mutex);
        mirvo = mobile::DatabaseDirectory::current(SUP_MIRVOMIRVODB::metaData());
        joq = mobile::DatabaseDirectory::current(SUP_JOQ00JOQ00DB::metaData());
        onMain = foundation::isMainThread();
        done = true;
    }
};

using testsupport::Gate;

// The threads of this process now.
int processThreads() {
    return static_cast<int>(
        std::distance(std::filesystem::directory_iterator("/proc/self/task"), std::filesystem::directory_iterator()));
}

using PackageDataWorkerTest = commontest::WorkerPackageDatabases;

TEST_F(PackageDataWorkerTest, EveryWayRunsOnAWorkerWithTheCallersDatabases) {
    const struct {
        const char* way;
        std::function<void(Seen&)> launch;
    } cases[] = {
        {"run",
         [](Seen& seen) {
             QObject owner;
             PackageDataWorker::run(&owner, "de la prueba", [&seen] {
                 seen.record();
                 return std::function<void()>();
             });
             settle();
         }},
        {"runWithFailure",
         [](Seen& seen) {
             QObject owner;
             PackageDataWorker::runWithFailure(&owner, "de la prueba",
                                               [&seen] {
                                                   seen.record();
                                                   return std::function<void()>();
                                               },
                                               {});
             settle();
         }},
        {"start",
         [](Seen& seen) {
             PackageDataWorker::start("de la prueba", [&seen] { seen.record(); });
             settle();
         }},
        {"inOrder",
         [](Seen& seen) {
             PackageDataWorker::inOrder("prueba", "de la prueba", [&seen] { seen.record(); });
             PackageDataWorker::waitForLane("prueba");
         }},
        {"inOrderAndWait", [](Seen& seen) { PackageDataWorker::inOrderAndWait("prueba", [&seen] { seen.record(); }); }},
        {"joinable",
         [](Seen& seen) {
             std::thread t = PackageDataWorker::joinable("de la prueba", [&seen] { seen.record(); });
             t.join();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        Seen seen;
        c.launch(seen);
        std::lock_guard lock(seen.mutex);
        ASSERT_TRUE(seen.done);
        EXPECT_FALSE(seen.onMain);
        EXPECT_EQ(seen.mirvo, mirvo) << "the worker reads another MIRVO database than the caller's";
        EXPECT_EQ(seen.joq, joq) << "the worker reads another JOQ00 database than the caller's";
    }
}

// What a pause a test sets for the worker saw: whether what it must come before had already happened, and where it
// ran. It can hold the worker until the test lets it go.
struct NotedPause {
    void take(const std::atomic<bool>& before, bool held) {
        happenedBefore = before.load();
        onMain = foundation::isMainThread();
        taken = true;
        if (held) gate.wait();
    }
    std::atomic<bool> taken{false};
    std::atomic<bool> happenedBefore{false};
    std::atomic<bool> onMain{false};
    Gate gate;
};

// What a slowed run waits for: every way's job starts after the pause, on the worker.
TEST_F(PackageDataWorkerTest, EveryJobStartsAfterThePauseBeforeJobs) {
    using Job = PackageDataWorkerTestHook::Job;
    const struct {
        const char* way;
        Job kind;
        std::function<void(std::atomic<bool>&)> launch;
    } cases[] = {
        {"run", Job::Read,
         [](std::atomic<bool>& ran) {
             QObject owner;
             PackageDataWorker::run(&owner, "de la prueba", [&ran] {
                 ran = true;
                 return std::function<void()>();
             });
             settle();
         }},
        {"runWithFailure", Job::Read,
         [](std::atomic<bool>& ran) {
             QObject owner;
             PackageDataWorker::runWithFailure(&owner, "de la prueba",
                                               [&ran] {
                                                   ran = true;
                                                   return std::function<void()>();
                                               },
                                               {});
             settle();
         }},
        {"start", Job::CarriedOn,
         [](std::atomic<bool>& ran) {
             PackageDataWorker::start("de la prueba", [&ran] { ran = true; });
             settle();
         }},
        {"inOrder", Job::Lane,
         [](std::atomic<bool>& ran) {
             PackageDataWorker::inOrder("prueba", "de la prueba", [&ran] { ran = true; });
             settle();
         }},
        {"inOrderAndWait", Job::Lane,
         [](std::atomic<bool>& ran) { PackageDataWorker::inOrderAndWait("prueba", [&ran] { ran = true; }); }},
        {"joinable", Job::CarriedOn,
         [](std::atomic<bool>& ran) {
             std::thread t = PackageDataWorker::joinable("de la prueba", [&ran] { ran = true; });
             t.join();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        std::atomic<bool> ran{false};
        NotedPause pause;
        std::atomic<Job> kind{};
        const auto replaced = PackageDataWorkerTestHook::pauseBeforeJobs([&](Job job) {
            kind = job;
            pause.take(ran, false);
        });
        c.launch(ran);
        PackageDataWorkerTestHook::pauseBeforeJobs(replaced);  // a slowed run's own pause
        EXPECT_TRUE(ran);
        EXPECT_EQ(kind.load(), c.kind) << "the pause was told another kind of job";
        EXPECT_TRUE(pause.taken) << "the job did not pause";
        EXPECT_FALSE(pause.happenedBefore) << "the job ran before its pause";
        EXPECT_FALSE(pause.onMain) << "a pause on the main thread would hold the screens";
    }
}

// And every answer reaches the main thread only after the pause, taken on the worker.
TEST_F(PackageDataWorkerTest, EveryAnswerGoesToTheMainThreadAfterThePauseBeforeAnswers) {
    const struct {
        const char* way;
        std::function<void(QObject*, std::atomic<bool>&)> launch;
    } cases[] = {
        {"run",
         [](QObject* owner, std::atomic<bool>& answered) {
             PackageDataWorker::run(owner, "de la prueba", [&answered] { return [&answered] { answered = true; }; });
         }},
        {"runWithFailure",
         [](QObject* owner, std::atomic<bool>& answered) {
             PackageDataWorker::runWithFailure(
                 owner, "de la prueba", []() -> std::function<void()> { throw std::runtime_error("sin datos"); },
                 [&answered] { answered = true; });
         }},
        {"answer from a lane",
         [](QObject* owner, std::atomic<bool>& answered) {
             PackageDataWorker::inOrder("prueba", "de la prueba", [self = QPointer<QObject>(owner), &answered] {
                 PackageDataWorker::answer(self, [&answered] { answered = true; });
             });
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        QObject owner;
        std::atomic<bool> answered{false};
        NotedPause pause;
        const auto replaced = PackageDataWorkerTestHook::pauseBeforeAnswers([&] { pause.take(answered, true); });
        c.launch(&owner, answered);
        EXPECT_TRUE(kittest::waitFor([&] { return pause.taken.load(); })) << "the answer did not pause";
        // An answer handed over before the pause would be queued by now.
        QCoreApplication::processEvents();
        EXPECT_FALSE(answered) << "the answer reached the main thread before its pause";
        EXPECT_FALSE(pause.onMain);
        pause.gate.open();
        EXPECT_TRUE(kittest::waitFor([&] { return answered.load(); }));
        settle();
        PackageDataWorkerTestHook::pauseBeforeAnswers(replaced);
    }
}

TEST_F(PackageDataWorkerTest, TheAnswerRunsOnTheMainThreadThenAfter) {
    QObject owner;
    std::vector<std::string> order;
    bool answerOnMain = false;
    PackageDataWorker::run(
        &owner, "de la prueba",
        [&] {
            return std::function<void()>([&] {
                answerOnMain = foundation::isMainThread();
                order.push_back("answer");
            });
        },
        [&] { order.push_back("after"); });
    ASSERT_TRUE(kittest::waitFor([&] { return order.size() == 2; }));
    EXPECT_TRUE(answerOnMain);
    EXPECT_EQ(order, (std::vector<std::string>{"answer", "after"}));
}

TEST_F(PackageDataWorkerTest, AFailureIsCaughtAndLogged) {
    const struct {
        const char* what;
        bool workThrows;
    } cases[] = {{"the work", true}, {"the answer", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QObject owner;
        bool answered = false;
        bool after = false;
        const bool workThrows = c.workThrows;
        PackageDataWorker::run(
            &owner, "de la prueba",
            [&answered, workThrows]() -> std::function<void()> {
                if (workThrows) throw std::runtime_error("sin datos");
                return [&answered] {
                    answered = true;
                    throw std::runtime_error("sin pantalla");
                };
            },
            [&after] { after = true; });
        ASSERT_TRUE(kittest::waitFor([&] { return after; })) << "`after` runs whether or not the work answered";
        EXPECT_EQ(answered, !c.workThrows) << "a failed work has no answer to give";
    }
    // A work that carries on by itself fails the same way: logged on its thread, the process goes on.
    bool reached = false;
    PackageDataWorker::start("de la prueba", [] { throw std::runtime_error("sin datos"); });
    std::thread t = PackageDataWorker::joinable("de la prueba", [&reached] {
        reached = true;
        throw std::logic_error("sin datos");
    });
    t.join();
    settle();
    EXPECT_TRUE(reached);
}

// A screen that must hear that nothing came hears it once, in place of the answer, and only while it lives.
TEST_F(PackageDataWorkerTest, AFailedWorkTellsItsOwnerInPlaceOfTheAnswer) {
    enum class Throws { Nothing, Exception, OtherValue };
    const struct {
        const char* what;
        Throws throws;
        bool ownerGone;
        const char* heard;
    } cases[] = {{"answered", Throws::Nothing, false, "answer"},
                 {"failed", Throws::Exception, false, "failed"},
                 {"failed with a value that is no exception", Throws::OtherValue, false, "failed"},
                 {"failed after the owner went", Throws::Exception, true, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Gate gate;
        std::string heard;
        auto owner = std::make_unique<QObject>();
        const Throws throws = c.throws;
        PackageDataWorker::runWithFailure(
            owner.get(), "de la prueba",
            [&gate, &heard, throws]() -> std::function<void()> {
                gate.wait();
                if (throws == Throws::Exception) throw std::runtime_error("sin datos");
                if (throws == Throws::OtherValue) throw 7;
                return [&heard] { heard += "answer"; };
            },
            [&heard] { heard += "failed"; });
        if (c.ownerGone) owner.reset();
        gate.open();
        settle();
        EXPECT_EQ(heard, c.heard);
    }
}

// Work of one lane runs in the order given, a failing one logged and passed over; waiting for the lane from work of
// the lane itself does not wait for itself, and a waited work's failure reaches the caller.
TEST_F(PackageDataWorkerTest, ALaneRunsItsWorkInTheOrderGiven) {
    Gate gate;
    std::mutex mutex;
    std::vector<int> order;
    const auto push = [&](int n) {
        std::lock_guard lock(mutex);
        order.push_back(n);
    };
    PackageDataWorker::inOrder("orden", "de la prueba", [&] {
        gate.wait();
        push(1);
    });
    PackageDataWorker::inOrder("orden", "de la prueba", [&] { push(2); });
    PackageDataWorker::inOrder("orden", "de la prueba", [] { throw std::runtime_error("sin datos"); });
    PackageDataWorker::inOrder("orden", "de la prueba", [&] {
        PackageDataWorker::waitForLane("orden");
        push(3);
    });
    gate.open();
    PackageDataWorker::waitForLane("orden");
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    }
    EXPECT_THROW(PackageDataWorker::inOrderAndWait("orden", [] { throw std::runtime_error("sin datos"); }), std::runtime_error);
}

// Work still queued on a lane when the process ends runs before it ends: the child ends while its lane is held
// behind earlier work; a check made before the lanes began, and so undone after them, tells whether the work ran.
TEST_F(PackageDataWorkerTest, ALanesQueuedWorkRunsBeforeTheProcessEnds) {
    if (std::getenv("MIRVODA_LANE_EXIT_CHILD")) {
        static std::atomic<bool> ran{false};
        struct RanCheck {
            ~RanCheck() {
                if (!ran) std::_Exit(3);
            }
        };
        static RanCheck check;
        static Gate gate;  // the lane waits on it while the process ends
        PackageDataWorker::inOrder("al salir", "de la prueba", [] { gate.wait(); });
        PackageDataWorker::inOrder("al salir", "de la prueba", [] {
            // A write to the disk, as the work a closing queues.
            const auto db = mobile::DatabaseDirectory::current(SUP_MIRVOMIRVODB::metaData());
            std::lock_guard lock(db->dblock());
            db->writer().exec("CREATE TABLE salida(x)");
            ran = true;
        });
        // Registered after the lanes began, so it runs before the process waits for them.
        std::atexit([] { gate.open(); });
        std::exit(0);
    }
    const int status = testsupport::runSelfAsChild("PackageDataWorkerTest.ALanesQueuedWorkRunsBeforeTheProcessEnds",
                                                   {"MIRVODA_LANE_EXIT_CHILD=1"});
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "3: the queued work had not run when the process ended";
}

// Work that carries on and is still running when a window process's main returns ends before the process does: its
// write is on disk, and it reads no metadata the process's end has freed. The child's case returns at once, with
// nothing waiting for the work but the end of the process.
TEST(PackageDataWorkerAtExit, WorkStillRunningWhenMainReturnsEndsFirst) {
    if (const char* folder = std::getenv("MIRVODA_WORK_EXIT_CHILD")) {
        auto opened = testsupport::OpenDb::fresh<SUP_MIRVOMIRVODB>(folder, false);
        PackageDataWorker::start("de la prueba", [] {
            // Long enough that the process, left alone, would be gone by the time it writes.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            const auto db = mobile::DatabaseDirectory::current(SUP_MIRVOMIRVODB::metaData());
            std::lock_guard lock(db->dblock());
            db->writer().exec("CREATE TABLE salida(x)");
        });
        return;
    }
    testsupport::TempDir tmp;
    const int status = testsupport::runSelfAsChild("PackageDataWorkerAtExit.WorkStillRunningWhenMainReturnsEndsFirst",
                                                   {"MIRVODA_WORK_EXIT_CHILD=" + tmp.path().string()});
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const auto db = SUP_MIRVOMIRVODB::newInstance(tmp.path());
    EXPECT_EQ(testsupport::countOf(*db, "SELECT count(*) FROM sqlite_master WHERE name = 'salida'"), 1)
        << "the work's write was cut off by the end of the process";
}

// However many lane names the work used, their threads end once the lanes are idle.
TEST_F(PackageDataWorkerTest, ManyLanesLeaveNoThreadBehind) {
    settle();
    const int before = processThreads();
    Gate gate;
    std::atomic<int> ran{0};
    for (int i = 0; i < 100; ++i)
        PackageDataWorker::inOrder("carril " + std::to_string(i), "de la prueba", [&] {
            gate.wait();
            ++ran;
        });
    EXPECT_GE(PackageDataWorker::laneThreads(), 100) << "busy lanes run side by side";
    gate.open();
    for (int i = 0; i < 100; ++i) PackageDataWorker::waitForLane("carril " + std::to_string(i));
    EXPECT_EQ(ran, 100);
    // A thread the toolkit starts meanwhile for itself is no lane's: a few are allowed, not the hundred lanes used.
    constexpr int kOthers = 5;
    EXPECT_TRUE(kittest::waitFor([&] { return PackageDataWorker::laneThreads() == 0 && processThreads() <= before + kOthers; }))
        << PackageDataWorker::laneThreads() << " lane threads, " << processThreads() - before << " threads more than before";
}

// Reads that fill every thread the bound allows wait for work given after them: a lane's, or work that carries on.
// That work does not wait behind them.
TEST_F(PackageDataWorkerTest, ReadsFillingTheBoundDoNotHoldUpTheWorkTheyWaitFor) {
    const struct {
        const char* what;
        std::function<void(Gate&)> give;
    } cases[] = {
        {"a lane's work",
         [](Gate& gate) { PackageDataWorker::inOrder("tras las lecturas", "de la prueba", [&gate] { gate.open(); }); }},
        {"work that carries on", [](Gate& gate) { PackageDataWorker::start("de la prueba", [&gate] { gate.open(); }); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Gate awaited;
        std::atomic<int> reading{0};
        QObject owner;
        for (int i = 0; i < foundation::kBackgroundThreadBound; ++i)
            PackageDataWorker::run(&owner, "de la prueba", [&] {
                ++reading;
                awaited.wait();
                return std::function<void()>();
            });
        ASSERT_TRUE(kittest::waitFor([&] { return reading == foundation::kBackgroundThreadBound; }));
        c.give(awaited);
        const bool ended = foundation::waitForBackgroundThreads(std::chrono::seconds(10));
        EXPECT_TRUE(ended) << "the work the reads wait for waited for them";
        if (!ended) awaited.open();  // lets the reads go, so that the other cases run
        settle();
    }
}

// More busy lanes, or more work that carries on, than the bound has places, while a synchronization holds the write
// lock: a screen's read given then is read and answered while they are still busy.
TEST_F(PackageDataWorkerTest, BusyWorkBeyondTheBoundDoesNotHoldUpAScreensRead) {
    const auto lane = [](int i) { return "carril ocupado " + std::to_string(i); };
    const struct {
        const char* what;
        std::function<void(Gate&, int)> give;
    } cases[] = {
        {"busy lanes", [&](Gate& busy, int i) { PackageDataWorker::inOrder(lane(i), "de la prueba", [&busy] { busy.wait(); }); }},
        {"work that carries on", [](Gate& busy, int) { PackageDataWorker::start("de la prueba", [&busy] { busy.wait(); }); }},
        {"lanes waiting for the synchronization's write lock",
         [&](Gate&, int i) {
             PackageDataWorker::inOrder(lane(i), "de la prueba", [this] {
                 std::lock_guard lock(mirvo->dblock());
                 mirvo->writer().exec("SELECT 1");
             });
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Gate busy;
        std::atomic<bool> locked{false};
        std::thread synchronization([&] {
            std::lock_guard lock(mirvo->dblock());
            locked = true;
            busy.wait();
        });
        ASSERT_TRUE(kittest::waitFor([&] { return locked.load(); }));
        for (int i = 0; i <= foundation::kBackgroundThreadBound; ++i) c.give(busy, i);
        QObject owner;
        std::int64_t read = 0;
        PackageDataWorker::run(&owner, "de la prueba", [&] {
            auto rows = mirvo->reader().prepare("SELECT 7");
            rows.step();
            return std::function<void()>([&read, n = rows.int64(0)] { read = n; });
        });
        const bool shown = kittest::waitFor([&] { return read == 7; }, 3000);
        busy.open();
        synchronization.join();
        EXPECT_TRUE(shown) << "the read waited for the busy work to end";
        settle();
    }
}

// A thread that drained a lane goes on to other work on no lane: a read it runs next that gives work to that lane and
// waits for it waits, rather than taking itself for the lane's own work and running at once.
TEST_F(PackageDataWorkerTest, WorkOnAThreadALaneLeftIsOnNoLane) {
    std::thread::id laneThread, readThread;
    PackageDataWorker::inOrder("carril dejado", "de la prueba", [&] { laneThread = std::this_thread::get_id(); });
    settle();  // the lane's thread is idle now, the first for the next task
    Gate gate;
    std::atomic<bool> waited{false};
    QObject owner;
    PackageDataWorker::run(&owner, "de la prueba", [&] {
        readThread = std::this_thread::get_id();
        PackageDataWorker::inOrder("carril dejado", "de la prueba", [&] { gate.wait(); });
        PackageDataWorker::waitForLane("carril dejado");
        waited = true;
        return std::function<void()>();
    });
    EXPECT_TRUE(kittest::waitFor([&] { return waited || PackageDataWorker::queuedOn("carril dejado") == 1; }));
    EXPECT_FALSE(waited) << "the read did not wait for the lane";
    gate.open();
    settle();
    EXPECT_TRUE(waited);
    EXPECT_EQ(readThread, laneThread) << "the read was to run on the thread the lane left";
}

// A task that leaves its read connection inside a read hands no old snapshot to the next task on its thread, and
// once the work is done no thread holds a read connection.
TEST_F(PackageDataWorkerTest, TheNextTaskOnAThreadReadsWhatWasWrittenSince) {
    const auto write = [&](const char* sql) {
        std::lock_guard lock(mirvo->dblock());
        mirvo->writer().exec(sql);
    };
    const auto count = [&] {
        auto rows = mirvo->reader().prepare("SELECT count(*) FROM sondeo");
        rows.step();
        return rows.int64(0);
    };
    write("CREATE TABLE sondeo(x)");
    std::thread::id first, second;
    std::int64_t before = -1, after = -1;
    PackageDataWorker::start("de la prueba", [&] {
        first = std::this_thread::get_id();
        mirvo->reader().exec("BEGIN");
        before = count();  // the read's snapshot, never ended
    });
    settle();
    EXPECT_EQ(mirvo->openReaders(), 0u) << "an idle thread keeps its read connection";
    write("INSERT INTO sondeo VALUES (1)");
    PackageDataWorker::start("de la prueba", [&] {
        second = std::this_thread::get_id();
        after = count();
    });
    settle();
    ASSERT_EQ(second, first) << "the second task was to run on the first one's thread";
    EXPECT_EQ(before, 0);
    EXPECT_EQ(after, 1) << "the second task read in the first one's snapshot";
    EXPECT_EQ(mirvo->openReaders(), 0u);
}

TEST_F(PackageDataWorkerTest, AnOwnerGoneWhileTheWorkRanGetsNoAnswer) {
    Gate gate;
    bool answered = false;
    bool after = false;
    auto owner = std::make_unique<QObject>();
    PackageDataWorker::run(
        owner.get(), "de la prueba",
        [&] {
            gate.wait();
            return std::function<void()>([&answered] { answered = true; });
        },
        [&after] { after = true; });
    owner.reset();
    gate.open();
    settle();
    EXPECT_FALSE(answered);
    EXPECT_FALSE(after);
}

}  // namespace
