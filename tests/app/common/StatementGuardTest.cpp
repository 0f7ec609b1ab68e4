// The windows' thread runs no statement from what its event loop dispatches: a notification handler, a queued call
// and a timer that read the store are refused and told; the worker, a test's own look and a command-line step are not.
#include "CommonTestSupport.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "app/common/PackageDataWorker.h"
#include "foundation/NotificationCenter.h"
#include "mobile/db/StatementGuard.h"
#include "support/StoreCheck.h"

#include <QTimer>

#include <atomic>
#include <vector>

namespace {

namespace guard = mobile::statementguard;

class StatementGuardTest : public commontest::WorkerPackageDatabases {
protected:
    void SetUp() override {
        WorkerPackageDatabases::SetUp();
        // Told here instead of failing the test, and given back to the suites' own handler afterwards.
        guard::guardThread(std::this_thread::get_id(), guard::Reaction::Fault,
                           [this](const std::string& what) { told.push_back(what); });
    }
    void TearDown() override {
        guard::guardThread(std::this_thread::get_id(), guard::Reaction::Fault,
                           [](const std::string& what) { ADD_FAILURE() << what; });
        WorkerPackageDatabases::TearDown();
    }
    // A read as a screen writes it: what the runtime throws is caught and logged, as screens do.
    static bool readHeads() {
        try {
            SUP_MIRVOPDV_HEAD::findAll();
            return true;
        } catch (const guard::StatementOnGuardedThread&) {
            return false;
        }
    }
    std::vector<std::string> told;
};

TEST_F(StatementGuardTest, WhatTheEventLoopRunsIsRefusedAndToldEvenWhenItsCallerCatches) {
    const struct {
        const char* way;
        std::function<void(std::function<void()>)> dispatch;
    } ways[] = {
        {"a notification handler",
         [](std::function<void()> read) {
             QObject owner;
             auto token = foundation::NotificationCenter::defaultCenter().addObserver(
                 QStringLiteral("PRUEBA_GUARDA"), nullptr, &owner, [read](const foundation::Notification&) { read(); });
             foundation::NotificationCenter::defaultCenter().postOnMainThread(QStringLiteral("PRUEBA_GUARDA"), nullptr, {},
                                                                              false);
             apptest::drainEvents();
         }},
        {"a queued call",
         [](std::function<void()> read) {
             foundation::mainAsync(read);
             apptest::drainEvents();
         }},
        {"a timer",
         [](std::function<void()> read) {
             QTimer::singleShot(0, read);
             apptest::drainEvents();
         }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        told.clear();
        bool read = true;
        w.dispatch([&read] { read = readHeads(); });
        EXPECT_FALSE(read) << "the statement ran";
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find("mirvo_1_0_pdv_head"), std::string::npos) << told[0];
    }
}

TEST_F(StatementGuardTest, TheWorkerATestsOwnLookAndCodeOutsideTheLoopRunTheirStatements) {
    std::atomic<bool> onWorker{false};
    QObject owner;
    PackageDataWorker::run(&owner, "de la prueba", [&onWorker] {
        onWorker = readHeads();
        return std::function<void()>();
    });
    settle();
    EXPECT_TRUE(onWorker);
    // The test's body is not the loop's work; inside it, a test that looks says so.
    EXPECT_TRUE(readHeads());
    bool looked = false;
    foundation::mainAsync([&looked] {
        const testsupport::StoreCheck check;
        looked = readHeads();
    });
    apptest::drainEvents();
    EXPECT_TRUE(looked);
    EXPECT_TRUE(told.empty());
}

}  // namespace
