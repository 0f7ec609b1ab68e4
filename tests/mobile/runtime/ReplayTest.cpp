// Finishing replay records after a synchronization: the outcome applied to the pending state, the
// callback handlers, the records that stay for a later synchronization, and the refusals.
#include "runtime/RuntimeFixture.h"

#include "mobile/core/PersistenceError.h"
#include "mobile/entity/CallbackHandler.h"
#include "mobile/log/Logger.h"
#include "mobile/replay/ReplayFinisher.h"
#include "mobile/replay/ReplayRecorder.h"
#include "mobile/replay/ReplayText.h"

#include <functional>
#include <stdexcept>

namespace {
namespace FILE_LOCAL {
// Takes a local change through its whole life on a real database: a delivered order is edited,
// submitPending queues a row in tst_1_0_operationreplay, completeAll plays the server by writing
// the outcome into that row, and ReplayFinisher::finish applies it to the order and calls the
// handlers. The order of these calls matters, because finish passes over a record that is not
// marked completed. ReplayEvents turns handler calls into short texts such as "ok 500", so a test
// can compare what was heard and how often. Further tests cover the listeners told of recorded
// work, the lookup of finished records and the buffer that record texts are written into.
struct ReplayEvents : mobile::CallbackHandler {
    std::vector<std::string> events;
    void onReplaySuccess(const std::shared_ptr<mobile::LocalEntity>& e) override { events.push_back("ok " + e->keyText()); }
    void onReplayFailure(const std::shared_ptr<mobile::LocalEntity>& e) override { events.push_back("failed " + e->keyText()); }
};

class ReplayTest : public RuntimeTest {
protected:
    // What the server does: marks every record completed, with or without an exception.
    void completeAll(bool success) {
        // The raw statement goes straight to the writer connection, so the database lock is held
        // for as long as it runs.
        std::lock_guard lock(db->dblock());
        // Column j marks the record completed and i holds the error, where NULL means accepted.
        // There is no WHERE clause, so all records queued at that moment get the same outcome.
        db->writer().exec(success ? "UPDATE tst_1_0_operationreplay SET j = 1, i = NULL"
                                  : "UPDATE tst_1_0_operationreplay SET j = 1, i = '{\"message\":\"rejected\"}'");
    }
    // finish removes the records it applies, so what is counted here is still waiting.
    std::int64_t records() { return count("SELECT COUNT(*) FROM tst_1_0_operationreplay"); }
};

TEST_F(ReplayTest, OutcomeOfTheLatestSubmission) {
    struct Case {
        const char* what;
        bool success;
        bool changedAfterSubmission;
        bool stillPending;
        bool expectSubmitted;
        bool failureMarked;
        const char* shownCustomer;
    };
    // In the first case the pending version is dropped and the delivered row shows again. Nothing
    // in this test delivers the new value, so the customer reads "ACME" and not "MINE". In the
    // other cases the user's latest text must survive the outcome.
    const Case cases[] = {
        {"accepted", true, false, false, false, false, "ACME"},
        {"accepted, changed again since", true, true, true, false, false, "AGAIN"},
        {"rejected", false, false, true, false, true, "MINE"},
        {"rejected, changed again since", false, true, true, false, true, "AGAIN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture has already run SetUp once for the whole test, so each case closes that
        // database and opens a fresh one. Without this, order 500 and its records would carry over
        // to the next case.
        TearDown();
        SetUp();
        // A new handler for each case keeps earlier events out of the size check at the end of the
        // loop.
        auto handler = std::make_shared<ReplayEvents>();
        SUP_TSTORDER::registerCallbackHandler(handler);
        auto o = deliverOrder(500, "K1");
        o->setCUSTOMER("MINE");
        o->UPDATE_ORDER();
        o->submitPending();
        // Taken before a possible second edit moves the counter on, so that it identifies the
        // change that was actually sent.
        const auto submitted = o->replayCounter();
        // This edit is saved but not submitted. The queued record still carries "MINE", and its
        // outcome must not overwrite "AGAIN".
        if (c.changedAfterSubmission) {
            o->setCUSTOMER("AGAIN");
            o->UPDATE_ORDER();
        }
        completeAll(c.success);
        // The result is the number of records finished, here the single submission.
        EXPECT_EQ(mobile::ReplayFinisher::finish(db, {"SyncGrpOrders"}), 1);
        EXPECT_EQ(records(), 0);
        auto shown = SUP_TSTORDER::find(500);
        EXPECT_EQ(shown->pending(), c.stillPending);
        EXPECT_EQ(shown->CUSTOMER(), c.shownCustomer);
        EXPECT_EQ(shown->isSubmitted(), c.expectSubmitted);
        if (c.stillPending) {
            // Among the cases still pending, only the one rejected and changed again keeps a
            // nonzero replayPending. For "accepted, changed again since" the condition is false ||
            // true, so zero is expected; for "rejected, changed again since" it is false || false,
            // so nonzero is.
            EXPECT_EQ(shown->replayPending() == 0, !c.changedAfterSubmission || c.success);
        }
        EXPECT_EQ(shown->replayFailure() != 0, c.failureMarked);
        if (c.failureMarked && !c.changedAfterSubmission) {
            EXPECT_NE(shown->replayCounter(), submitted);  // a new counter: to be corrected or submitted again
            EXPECT_EQ(shown->replayFailure(), shown->replayCounter());
        }
        // Stops the test on an empty list, which the index in the next check would otherwise read
        // past.
        ASSERT_EQ(handler->events.size(), 1u);
        EXPECT_EQ(handler->events[0], std::string(c.success ? "ok" : "failed") + " 500");
    }
}

// What a synchronization would carry of the user's, through a change's life: a refusal left as it was is not sent
// again by itself, a refused change edited again is.
TEST_F(ReplayTest, WorkToSendLeavesOutARefusalNobodyTouched) {
    EXPECT_FALSE(db->hasWorkToSend()) << "nothing changed";
    auto o = deliverOrder(500, "K1");
    EXPECT_FALSE(db->hasWorkToSend()) << "a delivered row";
    o->setCUSTOMER("MINE");
    o->UPDATE_ORDER();
    EXPECT_TRUE(db->hasWorkToSend()) << "saved, not submitted";
    o->submitPending();
    EXPECT_TRUE(db->hasWorkToSend()) << "submitted, queued";
    completeAll(false);
    mobile::ReplayFinisher::finish(db, {"SyncGrpOrders"});
    // Makes sure the change is still there, so that the next check speaks of a refused change and
    // not of one that has vanished.
    ASSERT_TRUE(SUP_TSTORDER::find(500)->pending());
    EXPECT_FALSE(db->hasWorkToSend()) << "refused and left as it was";
    // finish worked on the stored row, while o dates from before it. The order is read again so
    // that the correction starts from the state the refusal left.
    auto refused = SUP_TSTORDER::find(500);
    refused->setCUSTOMER("CORRECTED");
    refused->UPDATE_ORDER();
    EXPECT_TRUE(db->hasWorkToSend()) << "refused, then corrected";
    refused->submitPending();
    completeAll(true);
    mobile::ReplayFinisher::finish(db, {"SyncGrpOrders"});
    EXPECT_FALSE(db->hasWorkToSend()) << "accepted";
}

// Whoever sends the work on hears of a change once it is committed, once a transaction however much it records, and
// never of what was undone or of the runtime's own bookkeeping.
TEST_F(ReplayTest, WorkListenersHearEachCommittedChangeOnce) {
    auto o = deliverOrder(500, "K1");
    int heard = 0;
    // The listener writes to a local variable through a reference, so it has to be removed before
    // this function ends.
    const auto id = db->addWorkListener([&heard] { ++heard; });
    struct Case {
        const char* what;
        std::function<void()> work;
        int heard;
    };
    // Captures o by reference because the rollback case puts another object in its place, and
    // later calls must edit that one.
    auto change = [&o](const char* customer) {
        o->setCUSTOMER(std::string(customer));
        o->UPDATE_ORDER();
    };
    // The cases share one database and one order and depend on their sequence: the second submits
    // what the first saved, and the finished replay needs the records queued before it.
    const Case cases[] = {
        {"a change saved", [&] { change("A"); }, 1},
        {"a change submitted", [&] { o->submitPending(); }, 1},
        {"three changes and a submission in one transaction",
         [&] {
             auto tx = db->beginTransaction();
             change("B");
             change("C");
             o->submitPending();
             EXPECT_EQ(heard, 0) << "told before the commit";
             tx.commit();
         },
         1},
        {"a change undone",
         [&] {
             auto tx = db->beginTransaction();
             change("D");
             tx.rollback();
             // The rollback restores the database but not the object in memory, so the order is
             // read again for the cases that follow.
             o = SUP_TSTORDER::find(500);
         },
         0},
        {"a replay finished",
         [&] {
             completeAll(true);
             mobile::ReplayFinisher::finish(db, {"SyncGrpOrders"});
         },
         0},
        {"a delivered row", [&] { deliverOrder(501, "K2"); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each count starts from zero, so the expected number belongs to this case alone.
        heard = 0;
        c.work();
        EXPECT_EQ(heard, c.heard);
    }
    db->removeWorkListener(id);
    heard = 0;
    change("E");
    EXPECT_EQ(heard, 0) << "a removed listener";
}

// A listener that raises, whatever it raises, does not undo the saved change nor keep it from the other listeners; the
// log says it failed.
TEST_F(ReplayTest, AListenerThatRaisesLeavesTheChangeAndTheOtherListeners) {
    // Has no base class, so a handler for std::exception would not catch it.
    struct NotAStdException {};
    struct Case {
        const char* what;
        std::function<void()> raise;
    };
    const Case cases[] = {
        {"a standard exception", [] { throw std::runtime_error("listener broke"); }},
        {"a number", [] { throw 42; }},
        {"a class of its own", [] { throw NotAStdException{}; }},
    };
    auto o = deliverOrder(500, "K1");
    std::vector<std::string> errors;
    // The errors are provoked on purpose; they are kept off the console and collected by the sink
    // instead.
    mobile::Logger::shared().setConsoleEnabled(false);
    // The sink keeps a reference to errors and must be removed before that vector is destroyed.
    // Lines below or above the Error level are ignored, so the count further down concerns
    // failures only.
    const int sink = mobile::Logger::shared().addSink([&errors](mobile::LogLevel level, const std::string& line) {
        if (level == mobile::LogLevel::Error) errors.push_back(line);
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        errors.clear();
        int heard = 0;
        const auto raising = db->addWorkListener(c.raise);
        // Added after the raising listener. Its count of one shows that the exception did not end
        // the round.
        const auto counting = db->addWorkListener([&heard] { ++heard; });
        // The text differs from case to case, so a value left by the previous case cannot satisfy
        // the lookup below.
        const std::string customer = std::string("C ") + c.what;
        EXPECT_NO_THROW({
            o->setCUSTOMER(customer);
            o->UPDATE_ORDER();
        });
        EXPECT_EQ(heard, 1);
        EXPECT_EQ(SUP_TSTORDER::find(500)->CUSTOMER(), customer);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("a listener of the recorded work failed"), std::string::npos) << errors[0];
        // Both go before the next case. A raising listener left behind would add a second error
        // line, and the counting one refers to a variable that ends with this pass of the loop.
        db->removeWorkListener(raising);
        db->removeWorkListener(counting);
    }
    mobile::Logger::shared().removeSink(sink);
    mobile::Logger::shared().setConsoleEnabled(true);
}

// Two completed records wait: one for the order and a batch record that names both groups.
// Finishing SyncGrpHeads takes the batch record alone, and finishing SyncGrpOrders then takes the
// order's.
TEST_F(ReplayTest, RecordsOfOtherGroupsWaitAndBatchRecordsGo) {
    auto packageHandler = std::make_shared<ReplayEvents>();
    // Registered on the database and not on the order class, yet it hears of the order's replay as
    // well.
    db->registerCallbackHandler(packageHandler);
    auto o = deliverOrder(500, "K1");
    o->UPDATE_ORDER();
    o->submitPending();
    mobile::ReplayRecorder::recordBatch(db, "SyncGrpOrders,SyncGrpHeads", nullptr);
    completeAll(true);
    EXPECT_EQ(mobile::ReplayFinisher::finish(db, {"SyncGrpHeads"}), 1);  // only the batch record
    EXPECT_EQ(records(), 1);
    EXPECT_TRUE(SUP_TSTORDER::find(500)->pending());
    // The batch record is finished by now, but it belongs to no entity and so reports no event.
    EXPECT_TRUE(packageHandler->events.empty());
    EXPECT_EQ(mobile::ReplayFinisher::finish(db, {"SyncGrpOrders"}), 1);
    EXPECT_FALSE(SUP_TSTORDER::find(500)->pending());
    EXPECT_EQ(packageHandler->events, std::vector<std::string>{"ok 500"});
}

TEST_F(ReplayTest, UnfinishedAndMalformedRecords) {
    auto o = deliverOrder(500, "K1");
    o->UPDATE_ORDER();
    o->submitPending();
    EXPECT_EQ(mobile::ReplayFinisher::finish(db, {"SyncGrpOrders"}), 0);  // not completed yet
    {
        std::lock_guard lock(db->dblock());
        // Completes the record but replaces its parameters with JSON that lacks the "entity"
        // member a record's text opens with, so finish has nothing it can apply.
        db->writer().exec("UPDATE tst_1_0_operationreplay SET j = 1, g = '{\"object\":{}}'");
    }
    try {
        mobile::ReplayFinisher::finish(db, {"SyncGrpOrders"});
        // Reached only if the call above did not raise.
        ADD_FAILURE();
    } catch (const mobile::PersistenceError& e) {
        EXPECT_EQ(e.code(), 602);
        EXPECT_EQ(e.message(), "unexpected data in replay parameters <<INTERNAL ERROR>>");
    }
    EXPECT_EQ(records(), 1);  // nothing finished: the transaction rolled back
    // A bare number is not accepted as the context of a batch, whereas a null pointer, meaning no
    // context, is.
    const mobile::Json context = 42;
    try {
        mobile::ReplayRecorder::recordBatch(db, "SyncGrpOrders", &context);
        ADD_FAILURE();
    } catch (const mobile::PersistenceError& e) {
        EXPECT_EQ(e.code(), 21106);
    }
}

TEST_F(ReplayTest, ServerSideOperationsRaise) {
    auto r = SUP_TSTOperationReplay::getInstance();
    // The first call is static and the other two need an instance; wrapping them in std::function
    // lets one loop check them all.
    const std::function<void()> calls[] = {[] { SUP_TSTOperationReplay::replay(); }, [&] { r->mbsReplay(); },
                                           [&] { r->saveErrorInfo(); }};
    for (const auto& call : calls) {
        try {
            call();
            ADD_FAILURE();
        } catch (const mobile::PersistenceError& e) {
            EXPECT_EQ(e.code(), 2002);
            EXPECT_EQ(e.message(), "");
            EXPECT_EQ(e.arguments(), std::vector<std::string>{"void"});
        }
    }
}

TEST_F(ReplayTest, ReadyToFinishInRequestOrder) {
    EXPECT_TRUE(SUP_TSTOperationReplay::findReadyToFinish().empty());
    for (std::int64_t k = 500; k < 503; ++k) {
        auto o = deliverOrder(k, "K" + std::to_string(k));
        o->UPDATE_ORDER();
        o->submitPending();
    }
    {
        std::lock_guard lock(db->dblock());
        // Column d holds the entity key as text. Leaving out 501 puts a gap in the middle, so the
        // result must be 500 and 502 in the order they were submitted.
        db->writer().exec("UPDATE tst_1_0_operationreplay SET j = 1 WHERE d <> '501'");
    }
    auto ready = SUP_TSTOperationReplay::findReadyToFinish();
    ASSERT_EQ(ready.size(), 2u);
    EXPECT_LT(ready[0]->requestId(), ready[1]->requestId());
    EXPECT_EQ(ready[0]->entityKey(), "500");
    // Skips one record and takes one. The unfinished 501 does not count towards the skip, so the
    // second ready record is 502.
    auto second = SUP_TSTOperationReplay::findReadyToFinish(1, 1);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0]->entityKey(), "502");
}

// A record's text is written into room the thread keeps; a record begun while another is being written must not
// write into the same text.
TEST(ReplayTextBufferTest, ARecordWrittenInsideAnotherGetsATextOfItsOwn) {
    // Stays alive to the end of the test, so both later buffers are made while this text is still
    // in use.
    mobile::ReplayText::Buffer outer;
    mobile::ReplayText::openParameters(outer.text());
    {
        mobile::ReplayText::Buffer inner;
        EXPECT_TRUE(inner.text().empty());
        mobile::ReplayText::appendString(inner.text(), "inner");
    }
    // The text holds just what openParameters wrote; had the two buffers shared one string,
    // "inner" would show up here.
    EXPECT_EQ(outer.text(), R"({"entity":)");
    // Made after inner has ended: even if it gets the same room again, it must start empty.
    mobile::ReplayText::Buffer after;
    EXPECT_TRUE(after.text().empty());
}

}  // namespace FILE_LOCAL
}  // namespace
