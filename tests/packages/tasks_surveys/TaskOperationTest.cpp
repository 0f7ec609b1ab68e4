// The task objects' changes: the comment line's four operations with their read-backs and delete rules,
// the refused generic changes, the close and the load of a task as the replay queue records them, and the
// task load control with its companions.
#include "TasksSurveysFixture.h"

#include "SUP_MIRVOOperationReplay.h"
#include "SUP_MIRVOTASK_LDCTRL.h"
#include "mobile/core/PersistenceError.h"

#include <functional>

namespace {
namespace FILE_LOCAL {

// The replay records written so far, oldest first.
struct Replay {
    // The component is the class's name within its package plus a suffix, as in MIRVO.TASK_rs, and
    // the operation is a plain word such as update or create, even when a named operation of the
    // model started the change.
    std::string component, operation;
    mobile::Json parameters;
};

// Reads the replay table with plain SQL instead of a finder, so the test sees every stored record
// whatever its state. Table and column names come from the metadata, so no physical name is
// written here.
std::vector<Replay> replays(mobile::Database& db) {
    const auto& m = SUP_MIRVOOperationReplay::metaData();
    auto col = [&](const char* name) { return "\"" + m.attribute(name)->column() + "\""; };
    std::vector<Replay> out;
    // The sort on requestId is what makes the result oldest first. The close test depends on it,
    // since it compares the records by position: the update of T1 first, then the create of T2.
    auto s = db.reader().prepare("SELECT " + col("component") + ", " + col("operation") + ", " + col("parameters") + " FROM " +
                                 m.table() + " ORDER BY " + col("requestId"));
    while (s.step()) out.push_back({s.text(0), s.text(1), mobile::Json::parse(s.text(2))});
    return out;
}

class TaskOperationTest : public TasksSurveysTest {
protected:
    std::int64_t rows(const char* table) { return testsupport::countOf(*mirvo.db, std::string("SELECT count(*) FROM ") + table); }
};

// The four cases share one database and run in order, each leaving its line pending. The second
// works on the delivered line itself, which the refused update at the end uses again.
TEST_F(TaskOperationTest, CommentOperationsAndTheirReadBacks) {
    auto task = deliverTask(1, "T1");
    // This line has key 2 and the fixture's TEXTID A001, the same TEXTID the upsert case gives its
    // new line. Anything that looks for the new line afterwards has to tell the two apart by
    // state.
    auto delivered = deliverLine(2, "T1", "00", 1, "Texto del servidor");
    // 200 characters are more than the 132 a line's TEXT holds, so the attribute and the
    // operation's parameter must end up different.
    const std::string longText(200, 'x');
    struct Case {
        const char* what;
        std::function<std::shared_ptr<SUP_MIRVOTASK_COMMENTS>()> run;
        // An empty optional is an expectation too: the upsert must leave no update text behind,
        // the update no upsert text, and the load and plain create neither.
        std::optional<std::string> upsert, update;  // the read-backs afterwards
        // The upsert and the update keep their own names here, while LOAD_TASK_COMMENTS is
        // recorded under the same word as a plain create.
        std::string lastOperation;
        char16_t change;
    };
    // The lambdas capture task, delivered and longText by reference and run only in the loop
    // below, so those variables have to outlive this list.
    const std::vector<Case> cases = {
        {"upsert on a new line",
         [&] {
             // IND is deliberately not set in this case, so the check for "00" after the loop
             // shows that the operation fills it. setTASK1 supplies the parent, whose key 1 must
             // turn up in TASK1FK.
             auto c = SUP_MIRVOTASK_COMMENTS::getInstance();
             c->setTASK_ID("T1");
             c->setTEXTID("A001");
             c->setTASK1(task);
             c->setTEXT(longText);
             c->TASK_UPSERT_COMMENTS(longText);
             return c;
         },
         longText, std::nullopt, "TASK_UPSERT_COMMENTS", u'C'},
        {"update of a delivered line",
         [&] {
             // The attribute gets "Nuevo" and the operation "Nuevo comentario", so the read-back
             // can only match if it returns the argument and not the attribute.
             delivered->setTEXT(std::string("Nuevo"));
             delivered->TASK_UPDATE_COMMENTS("Nuevo comentario");
             return delivered;
         },
         std::nullopt, "Nuevo comentario", "TASK_UPDATE_COMMENTS", u'U'},
        {"load of a new line",
         [&] {
             auto c = SUP_MIRVOTASK_COMMENTS::getInstance();
             c->setTASK_ID("T1"), c->setTEXTID("Z001"), c->setIND("00");
             c->LOAD_TASK_COMMENTS();
             return c;
         },
         std::nullopt, std::nullopt, "create", u'C'},
        {"plain create",
         [&] {
             auto c = SUP_MIRVOTASK_COMMENTS::getInstance();
             c->setTASK_ID("T1"), c->setTEXTID("Z002"), c->setIND("00");
             c->create();
             return c;
         },
         std::nullopt, std::nullopt, "create", u'C'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto line = c.run();
        EXPECT_EQ(line->TASK_UPSERT_COMMENTSIM_TEXT(), c.upsert);
        EXPECT_EQ(line->TASK_UPDATE_COMMENTSIM_TEXT(), c.update);
        EXPECT_EQ(line->getLastOperation(), c.lastOperation);
        EXPECT_EQ(line->pendingChange(), c.change);
    }
    // The line keeps one line of text while the parameter carries the whole comment; a new comment line is "00".
    auto upserted = SUP_MIRVOTASK_COMMENTS::findByTaskId("T1");
    // Two lines of T1 carry A001, the delivered one and the upserted one; isCreated picks out the
    // second.
    auto first =
        std::find_if(upserted.begin(), upserted.end(), [](const auto& l) { return l->TEXTID() == "A001" && l->isCreated(); });
    ASSERT_NE(first, upserted.end());
    EXPECT_EQ((*first)->TEXT(), std::string(132, 'x'));
    EXPECT_EQ((*first)->IND(), "00");
    EXPECT_EQ((*first)->TASK1FK(), std::optional<std::int64_t>(1));
    // The generic update is refused and changes nothing.
    delivered->setTEXT(std::string("otra"));
    // After the throw the line is looked up again by its key 2, and the text given to the earlier
    // TASK_UPDATE_COMMENTS must still be there.
    EXPECT_THROW(delivered->update(), mobile::UnsupportedOperationError);
    EXPECT_EQ(SUP_MIRVOTASK_COMMENTS::find(2)->TASK_UPDATE_COMMENTSIM_TEXT(), std::optional<std::string>("Nuevo comentario"));
}

// What a delete does depends on whether the back end knows the line. The pending count covers the
// whole class, so each case has to end with nothing pending or the next one would count its
// leftovers.
TEST_F(TaskOperationTest, DeletingACommentLine) {
    deliverTask(1, "T1");
    // Gives a line that exists only in memory; nothing is stored until a case calls an operation
    // on it.
    auto newLine = [] {
        auto c = SUP_MIRVOTASK_COMMENTS::getInstance();
        c->setTASK_ID("T1"), c->setTEXTID("A001"), c->setTEXT(std::string("hola"));
        return c;
    };
    struct Case {
        const char* what;
        std::function<std::shared_ptr<SUP_MIRVOTASK_COMMENTS>()> prepare;
        std::function<void(SUP_MIRVOTASK_COMMENTS&)> remove;
        bool pendingDelete;  // a delete goes to the back end; otherwise the line simply disappears
    };
    const std::vector<Case> cases = {
        {"never stored", newLine, [](auto& c) { c.TASK_DELETE_COMMENTS_FROM_CDB(); }, false},
        {"created, not replayed (model operation)",
         [&] {
             // The upsert leaves a pending create, which the delete must take back: the expected
             // count is 0, not one create and one delete.
             auto c = newLine();
             c->TASK_UPSERT_COMMENTS("hola");
             return c;
         },
         [](auto& c) { c.TASK_DELETE_COMMENTS_FROM_CDB(); }, false},
        {"created, not replayed (generic delete)",
         [&] {
             // The same state as in the case before, removed through the generic delete_, which
             // has to follow the same rule as the model's operation.
             auto c = newLine();
             c->TASK_UPSERT_COMMENTS("hola");
             return c;
         },
         [](auto& c) { c.delete_(); }, false},
        {"delivered", [&] { return deliverLine(50, "T1", "01", 1); }, [](auto& c) { c.TASK_DELETE_COMMENTS_FROM_CDB(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto line = c.prepare();
        c.remove(*line);
        // These two hold in every case, even for the line that was never stored: after the delete
        // it counts as deleted and no longer as new.
        EXPECT_TRUE(line->isDeleted());
        EXPECT_FALSE(line->isNew());
        const auto pending = SUP_MIRVOTASK_COMMENTS::getPendingObjects();
        EXPECT_EQ(pending.size(), c.pendingDelete ? 1u : 0u);
        if (c.pendingDelete) {
            EXPECT_EQ(pending[0]->pendingChange(), u'D');
            EXPECT_EQ(pending[0]->getLastOperation(), "delete");
            // Withdrawing the pending delete brings the count back to 0, so the check after the
            // second delete_ would notice a newly queued one.
            pending[0]->cancelPending();
        }
        line->delete_();  // already deleted: nothing more
        EXPECT_EQ(SUP_MIRVOTASK_COMMENTS::getPendingObjects().size(), 0u);
    }
}

TEST_F(TaskOperationTest, CloseAndLoadOfATaskAsTheReplayQueueRecordsThem) {
    auto task = deliverTask(1, "T1");
    // One fixed moment is split into a date and a time, which the replay record must show as
    // 2027-03-02 and 17:45:10.
    const mobile::DateTime now = mobile::DateTime::fromText("2027-03-02 17:45:10");
    task->setSTATUS(std::string("E0003"));
    task->setCLOUSURE_DATE(now.date());
    task->setCLOUSURE_TIME(now.time());
    // The setters come first because the close takes no arguments: the row's own values are what
    // gets recorded. It leaves an ordinary pending update, not an operation name of its own.
    task->TASK_CLOSE();
    EXPECT_EQ(task->pendingChange(), u'U');
    EXPECT_EQ(task->getLastOperation(), "update");
    task->submitPending();

    // A load is a create of a row that carries little more than the task's id. It receives a
    // surrogate key at once, before any answer from the back end.
    auto loaded = SUP_MIRVOTASK::getInstance();
    loaded->setTASK_ID("T2");
    loaded->LOAD_TASK_GENDATA();
    EXPECT_EQ(loaded->getLastOperation(), "create");
    EXPECT_NE(loaded->surrogateKey(), 0);
    loaded->submitPending();

    // The queue is read only after this refusal, so the count of two also shows that the refused
    // delete recorded nothing.
    EXPECT_THROW(task->delete_(), mobile::UnsupportedOperationError);
    const auto queued = replays(*mirvo.db);
    ASSERT_EQ(queued.size(), 2u);
    // A null status marks the load, for which the closing fields are not compared.
    const struct {
        const char* operation;
        const char* taskId;
        const char* status;
    } expected[] = {{"update", "T1", "E0003"}, {"create", "T2", nullptr}};
    for (std::size_t i = 0; i < queued.size(); ++i) {
        SCOPED_TRACE(expected[i].operation);
        EXPECT_EQ(queued[i].component, "MIRVO.TASK_rs");
        EXPECT_EQ(queued[i].operation, expected[i].operation);
        // The record holds the row under "entity", keyed by attribute names such as TASK_ID and
        // not by the short column names of the table.
        const auto& entity = queued[i].parameters.at("entity");
        EXPECT_EQ(entity.at("TASK_ID"), expected[i].taskId);
        if (expected[i].status) {
            EXPECT_EQ(entity.at("STATUS"), expected[i].status);
            EXPECT_EQ(entity.at("CLOUSURE_DATE"), "2027-03-02");
            EXPECT_EQ(entity.at("CLOUSURE_TIME"), "17:45:10");
        }
    }
    // Until the back end answers, the task shows closed.
    EXPECT_EQ(SUP_MIRVOTASK::findByTaskId("T1")->STATUS(), std::optional<std::string>("E0003"));
}

TEST_F(TaskOperationTest, ResponsiblesAndLoadControlsOnlyEverLoad) {
    auto task = deliverTask(1, "T1");
    auto responsible = deliverTo<SUP_MIRVOTASK_RESPONSIBLE>(
        mirvo, 2, [](SUP_MIRVOTASK_RESPONSIBLE& r) { r.setTASK_ID("T1"), r.setRESP_USERID("REP01"), r.setTASK1FK(1); });
    auto request = SUP_MIRVOTASK_LDCTRL::getInstance();
    request->setTASK_ID("T1");
    request->setUSERID("REP01");
    request->LOAD_TASK_LDCTRL();
    EXPECT_EQ(request->pendingChange(), u'C');
    EXPECT_EQ(request->getLastOperation(), "create");
    const struct {
        const char* what;
        std::function<void()> run;
    } refused[] = {
        {"responsible update", [&] { responsible->update(); }},
        {"responsible delete", [&] { responsible->delete_(); }},
        {"load control update", [&] { request->update(); }},
        {"load control delete", [&] { request->delete_(); }},
    };
    // All four refusals run before the state checks below, which then show that the responsible is
    // still not pending and that the load request is still the only row.
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        EXPECT_THROW(r.run(), mobile::UnsupportedOperationError);
    }
    EXPECT_FALSE(SUP_MIRVOTASK_RESPONSIBLE::find(2)->isPending());
    EXPECT_EQ(SUP_MIRVOTASK_LDCTRL::findAll().size(), 1u);

    // The load control's parameters subscribe its pull query for the user; subscribing twice keeps one row.
    mirvo.db->setSyncUsername("REP01");
    auto parameters = SUP_MIRVOTASK_LDCTRL::getSynchronizationParameters();
    ASSERT_TRUE(parameters);
    parameters->setSyncpUserid(std::string("REP01"));
    // The second save runs on the same object with the same user id, and must find the row of the
    // first instead of adding another.
    parameters->save();
    parameters->save();
    auto rows = SUP_MIRVOTASK_LDCTRL_pull_pq::findAll();
    ASSERT_EQ(rows.size(), 1u);
    // Nothing here hands the user name to the parameters; it has to come from setSyncUsername
    // above.
    EXPECT_EQ(rows[0]->username(), std::optional<std::string>("REP01"));
    EXPECT_EQ(rows[0]->SyncpUseridParam(), std::optional<std::string>("REP01"));
    auto subscription = SUP_MIRVOTASK_LDCTRLSubscription::getInstance();
    subscription->setSyncpUserid(std::string("REP01"));
    // The subscription has the same user id as the saved parameters, so it must land on the
    // existing row: both ways write the same table.
    SUP_MIRVOTASK_LDCTRL::addSubscription(subscription);
    EXPECT_EQ(SUP_MIRVOTASK_LDCTRL_pull_pq::findAll().size(), 1u);
    // With another user id the removal matches no row, so the subscription for REP01 has to
    // survive.
    subscription->setSyncpUserid(std::string("OTRO"));
    SUP_MIRVOTASK_LDCTRL::removeSubscription(subscription);
    EXPECT_EQ(SUP_MIRVOTASK_LDCTRL::getSubscriptions().size(), 1u);
    EXPECT_TRUE(SUP_MIRVOTASK_pull_pq::findAll().empty()) << "the task's own pull query is another table";
}

}  // namespace FILE_LOCAL
}  // namespace
