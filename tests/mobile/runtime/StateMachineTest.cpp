// The pending-change state machine: every state of a changeable object against every operation,
// with the rows it leaves (delivered, pending, original state, replay records), its flags and the
// error code of a refusal.
#include "runtime/RuntimeFixture.h"

#include "mobile/core/PersistenceError.h"

namespace {
namespace FILE_LOCAL {

// Checks how a changeable order reacts to its operations by comparing stored rows, flags and error
// codes with a table. For each table row the main test opens a fresh database, lets arrange bring
// an order into the starting state, runs one operation through act and then counts rows in the
// order, original-state and replay tables. The remaining tests follow single rules more closely:
// how the replay counters move, how a change is held back from submission, which generic
// operations are refused, and what updateCore stores without recording an operation.
enum class State { New, Delivered, PendingCreate, PendingUpdate, PendingDelete, SubmittedCreate, SubmittedUpdate, HeaderHeld };
// The order of these values must match the texts in name(Op), which are looked up by position.
// Create, Update and Delete are the generic calls; DefaultDelete, DefaultUpdate and the set and
// reopen entries call the order's own named operations.
enum class Op { Create, Update, Delete, DefaultDelete, DefaultUpdate, SetStatus, SetPriority, Submit, Cancel, Reopen };

// One starting state, one operation and everything expected afterwards. The four counts are read
// from the database, while the change kind and the two flags come from the object in memory, so a
// row also shows whether the two agree.
struct Case {
    State state;
    Op op;
    int error;  // 0: accepted
    // Rows of tst_1_0_order with pending 0, rows with pending 1, rows of tst_1_0_order_os, and
    // queued replay records. A delivered order after an update gives 1, 1, 1, 0: the delivered row
    // stays beside the pending one.
    int delivered, pendingRows, originals, records;
    char16_t change;  // pendingChange afterwards ('N' when not pending)
    bool isNew, isDeleted;
};

const char* name(State s) {
    static const char* n[] = {"New",           "Delivered",       "PendingCreate",   "PendingUpdate",
                              "PendingDelete", "SubmittedCreate", "SubmittedUpdate", "HeaderHeld"};
    // Indexes by enumerator value without a bounds check, so a new state needs its text at the
    // same position.
    return n[static_cast<int>(s)];
}
const char* name(Op o) {
    static const char* n[] = {"create",     "update",       "delete_",       "DELETE_ORDER",  "UPDATE_ORDER",
                              "SET_STATUS", "SET_PRIORITY", "submitPending", "cancelPending", "REOPEN_ORDER"};
    return n[static_cast<int>(o)];
}

class StateMachineTest : public RuntimeTest {
protected:
    // Builds the state through the same public calls an application would use, not by writing rows
    // directly. States that begin with a new object have no delivered row, which is why their
    // delivered count is 0 in the table.
    std::shared_ptr<SUP_TSTORDER> arrange(State s) {
        if (s == State::New) {
            auto o = SUP_TSTORDER::getInstance();
            o->setORDER_KEY("K1");
            return o;
        }
        if (s == State::PendingCreate || s == State::SubmittedCreate) {
            auto o = SUP_TSTORDER::getInstance();
            o->setORDER_KEY("K1");
            o->CREATE_ORDER();
            if (s == State::SubmittedCreate) o->submitPending();
            return o;
        }
        // The remaining states all start from a row delivered by the back end, so cancelling
        // returns to that row and does not remove the order.
        auto o = deliverOrder(500, "K1");
        switch (s) {
            case State::PendingUpdate:
            case State::SubmittedUpdate:
                o->setCUSTOMER("CHANGED");
                o->UPDATE_ORDER();
                if (s == State::SubmittedUpdate) o->submitPending();
                break;
            case State::PendingDelete:
                o->DELETE_ORDER();
                break;
            case State::HeaderHeld:
                // An operation with parameters keeps a header along with the change. While it is
                // unsubmitted, a different operation is refused with 3212, because it would
                // displace that header.
                o->SET_STATUS("HOLD", std::nullopt);
                break;
            // Delivered needs no further step.
            default:
                break;
        }
        return o;
    }

    // Lets exceptions through on purpose; the caller turns them into the error code it compares.
    static void act(Op op, SUP_TSTORDER& o) {
        switch (op) {
            case Op::Create:
                o.create();
                break;
            case Op::Update:
                o.update();
                break;
            case Op::Delete:
                // Differs from DELETE_ORDER on a new object: this call is refused with 21021,
                // while the named operation just marks the object deleted.
                o.delete_();
                break;
            case Op::DefaultDelete:
                o.DELETE_ORDER();
                break;
            case Op::DefaultUpdate:
                o.UPDATE_ORDER();
                break;
            case Op::SetStatus:
                // Uses other arguments than the "HOLD" of arrange, so the HeaderHeld case repeats
                // the operation with new parameters.
                o.SET_STATUS("SHIP", std::string("ready"));
                break;
            case Op::SetPriority:
                o.SET_PRIORITY(2, std::nullopt);
                break;
            case Op::Submit:
                o.submitPending();
                break;
            case Op::Cancel:
                o.cancelPending();
                break;
            case Op::Reopen:
                o.REOPEN_ORDER();
                break;
        }
    }
};

TEST_F(StateMachineTest, EveryStateAgainstEveryOperation) {
    using S = State;
    // A pair is tested only if it has a row here, so a new state or operation needs rows of its
    // own. In these rows 3214 answers a create of something already stored or sent, and 3212 an
    // update that a pending delete or a held header forbids. Submission decides what a later edit
    // becomes: an update of an unsent create stays 'C', while after submitting it becomes 'U' and
    // the queued record remains.
    const Case cases[] = {
        // state               op                error  del pend os rec change isNew isDeleted
        {S::New, Op::Create, 0, 0, 1, 1, 0, u'C', false, false},
        {S::New, Op::Update, 21020, 0, 0, 0, 0, u'N', true, false},
        {S::New, Op::Delete, 21021, 0, 0, 0, 0, u'N', true, false},
        {S::New, Op::DefaultDelete, 0, 0, 0, 0, 0, u'N', false, true},  // marked deleted, nothing written
        {S::New, Op::Submit, 21028, 0, 0, 0, 0, u'N', true, false},
        {S::Delivered, Op::Create, 3214, 1, 0, 0, 0, u'N', false, false},
        {S::Delivered, Op::Update, 0, 1, 1, 1, 0, u'U', false, false},
        {S::Delivered, Op::Delete, 0, 1, 1, 1, 0, u'D', false, true},
        {S::Delivered, Op::SetStatus, 0, 1, 1, 1, 0, u'U', false, false},
        {S::Delivered, Op::Submit, 0, 1, 0, 0, 0, u'N', false, false},
        {S::Delivered, Op::Cancel, 0, 1, 0, 0, 0, u'N', false, false},
        {S::PendingCreate, Op::Create, 0, 0, 1, 1, 0, u'C', false, false},
        {S::PendingCreate, Op::Update, 0, 0, 1, 1, 0, u'C', false, false},  // never submitted: stays a create
        {S::PendingCreate, Op::Delete, 0, 0, 0, 0, 0, u'N', false, true},   // dropped locally
        {S::PendingCreate, Op::DefaultDelete, 0, 0, 0, 0, 0, u'N', false, true},
        {S::PendingCreate, Op::Submit, 0, 0, 1, 1, 1, u'C', false, false},
        {S::PendingCreate, Op::Cancel, 0, 0, 0, 0, 0, u'N', true, false},
        {S::PendingCreate, Op::Reopen, 0, 0, 1, 1, 0, u'C', false, false},  // a second create operation replaces the first
        {S::PendingUpdate, Op::Update, 0, 1, 1, 1, 0, u'U', false, false},
        {S::PendingUpdate, Op::Delete, 0, 1, 1, 1, 0, u'D', false, true},
        {S::PendingUpdate, Op::Cancel, 0, 1, 0, 0, 0, u'N', false, false},
        {S::PendingUpdate, Op::Create, 3214, 1, 1, 1, 0, u'U', false, false},
        {S::PendingDelete, Op::Update, 3212, 1, 1, 1, 0, u'D', false, true},
        {S::PendingDelete, Op::Create, 3214, 1, 1, 1, 0, u'D', false, true},
        {S::PendingDelete, Op::Delete, 0, 1, 1, 1, 0, u'D', false, true},
        {S::PendingDelete, Op::Cancel, 0, 1, 0, 0, 0, u'N', false, false},
        {S::SubmittedCreate, Op::Create, 3214, 0, 1, 1, 1, u'C', false, false},
        {S::SubmittedCreate, Op::Update, 0, 0, 1, 1, 1, u'U', false, false},
        {S::SubmittedCreate, Op::DefaultDelete, 0, 0, 1, 1, 1, u'D', false, true},  // the back end hears of the delete
        {S::SubmittedUpdate, Op::Update, 0, 1, 1, 1, 1, u'U', false, false},
        {S::SubmittedUpdate, Op::Submit, 0, 1, 1, 1, 1, u'U', false, false},  // already submitted: no second record
        {S::HeaderHeld, Op::Update, 3212, 1, 1, 1, 0, u'U', false, false},
        {S::HeaderHeld, Op::DefaultUpdate, 3212, 1, 1, 1, 0, u'U', false, false},
        {S::HeaderHeld, Op::SetPriority, 3212, 1, 1, 1, 0, u'U', false, false},
        {S::HeaderHeld, Op::SetStatus, 0, 1, 1, 1, 0, u'U', false, false},  // the same operation replaces its header
        {S::HeaderHeld, Op::Submit, 0, 1, 1, 1, 1, u'U', false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(name(c.state)) + " / " + name(c.op));
        // Replaces the database left by SetUp or by the previous row; the counts below cover whole
        // tables and would otherwise include older orders.
        TearDown();
        SetUp();
        // Kept outside the try block, so a failure while preparing the state is not mistaken for
        // the refusal under test.
        auto o = arrange(c.state);
        // Stays 0 when nothing is raised, which is how the table writes an accepted operation.
        int error = 0;
        try {
            act(c.op, *o);
        } catch (const mobile::PersistenceError& e) {
            error = e.code();
        }
        EXPECT_EQ(error, c.error);
        // The counts are checked after refusals too: a refused operation must leave the rows
        // exactly as arrange left them.
        EXPECT_EQ(count("SELECT COUNT(*) FROM tst_1_0_order WHERE pending = 0"), c.delivered);
        EXPECT_EQ(count("SELECT COUNT(*) FROM tst_1_0_order WHERE pending = 1"), c.pendingRows);
        EXPECT_EQ(count("SELECT COUNT(*) FROM tst_1_0_order_os"), c.originals);
        EXPECT_EQ(count("SELECT COUNT(*) FROM tst_1_0_operationreplay"), c.records);
        // The change kind is read only from a pending object; otherwise 'N' stands in, to match
        // the table.
        EXPECT_EQ(o->pending() ? o->pendingChange() : u'N', c.change);
        EXPECT_EQ(o->isNew(), c.isNew);
        EXPECT_EQ(o->isDeleted(), c.isDeleted);
        // Whatever happened, a key lookup never sees two rows.
        EXPECT_LE(SUP_TSTORDER::findAll().size(), 1u);
    }
}

// replayCounter names the latest recorded change and replayPending the one last submitted. The
// order counts as submitted while the two are equal, and a further edit moves only the first.
TEST_F(StateMachineTest, ReplayCountersMoveWithEveryRecordedChange) {
    auto o = deliverOrder(500, "K1");
    EXPECT_EQ(o->replayCounter(), 0);
    // No attribute was set, yet calling the operation is enough to record a change and give it a
    // counter.
    o->UPDATE_ORDER();
    const auto first = o->replayCounter();
    EXPECT_NE(first, 0);
    // Zero until the first submission, even though a change is recorded.
    EXPECT_EQ(o->replayPending(), 0);
    o->submitPending();
    EXPECT_EQ(o->replayPending(), first);
    EXPECT_TRUE(o->isSubmitted());
    o->setSTATUS("AGN");
    o->UPDATE_ORDER();  // changed again after its submission
    EXPECT_NE(o->replayCounter(), first);
    EXPECT_EQ(o->replayPending(), first);
    EXPECT_FALSE(o->isSubmitted());
    o->submitPending();
    EXPECT_EQ(o->replayPending(), o->replayCounter());
    // The second submission adds its own record and does not replace the first, which is still
    // waiting for its outcome.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tst_1_0_operationreplay"), 2);
}

TEST_F(StateMachineTest, DisableSubmitHoldsTheChangeBack) {
    auto o = deliverOrder(500, "K1");
    o->setDisableSubmit(true);
    o->UPDATE_ORDER();
    // Raises nothing while the flag is set; it simply queues no record and leaves replayPending at
    // zero.
    o->submitPending();
    EXPECT_EQ(o->replayPending(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tst_1_0_operationreplay"), 0);
    o->setDisableSubmit(false);
    o->updateCore();  // the flag is written without recording an operation
    // The change recorded under the flag is still pending, so it can go out now without being made
    // again.
    o->submitPending();
    EXPECT_EQ(o->replayPending(), o->replayCounter());
}

TEST_F(StateMachineTest, GenericOperationsAnEntityHasNoDefaultForAreRefused) {
    struct Case {
        const char* what;
        std::function<void()> call;
    };
    auto head = deliver<SUP_TSTHEAD>(600, [](SUP_TSTHEAD& h) { h.setHEAD_KEY("H1"); });
    auto visit = deliver<SUP_TSTVISIT>(700, [](SUP_TSTVISIT& v) { v.setHEAD_KEY("H1"); });
    auto freshVisit = SUP_TSTVISIT::getInstance();
    // Each call is refused because the entity lacks the named operation that the generic one would
    // stand for. save on a new object counts as a create and fails the same way.
    const Case cases[] = {
        {"HEAD delete", [&] { head->delete_(); }},
        {"VISIT create", [&] { freshVisit->create(); }},
        {"VISIT save of a new object", [&] { freshVisit->save(); }},
        {"VISIT delete", [&] { visit->delete_(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(c.call(), mobile::UnsupportedOperationError);
    }
    // A refusal must come before anything is recorded, so both delivered objects are still
    // unchanged.
    EXPECT_FALSE(head->pending());
    EXPECT_FALSE(visit->pending());
    // What they do have works.
    visit->UPDATE_VISIT();
    EXPECT_EQ(visit->pendingChange(), u'U');
    freshVisit->setHEAD_KEY("H2");
    // The same object whose generic create was refused above; that attempt did not spoil it, and
    // the named operation with its parameters works.
    freshVisit->CREATE_VISIT("ZP10", std::nullopt);
    EXPECT_TRUE(freshVisit->isCreated());
}

TEST_F(StateMachineTest, UpdateCoreWritesWithoutAnOperation) {
    auto o = SUP_TSTORDER::getInstance();
    // There is no stored row to write to yet, so the call is refused.
    EXPECT_THROW(o->updateCore(), mobile::PersistenceError);
    o->setORDER_KEY("K9");
    o->CREATE_ORDER();
    // Kept for comparison: an unchanged counter proves that updateCore recorded no new change.
    const auto counter = o->replayCounter();
    o->setCUSTOMER("LATER");
    o->updateCore();
    EXPECT_FALSE(o->isDirty());
    EXPECT_EQ(o->replayCounter(), counter);
    // The order is still the pending create it was, now carrying the later customer.
    EXPECT_TRUE(o->isCreated());
    EXPECT_EQ(SUP_TSTORDER::findByPrimaryKey("K9")->CUSTOMER(), "LATER");
    auto d = deliverOrder(501, "K8");
    d->setCUSTOMER("LOCAL");
    // On a delivered row the value is written in place. The row does not become pending, so there
    // is nothing to submit or cancel.
    d->updateCore();
    EXPECT_FALSE(d->pending());
    EXPECT_EQ(SUP_TSTORDER::find(501)->CUSTOMER(), "LOCAL");
}

}  // namespace FILE_LOCAL
}  // namespace
