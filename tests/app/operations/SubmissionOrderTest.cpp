// The submission order as data: every class that is counted has a row; keys are gathered once per root in the
// order met; a root is submitted when it or a child has a change not handed over, and not again while it
// waits for its replay.
#include "PendingFixture.h"
#include "SUP_MIRVOALERT_ACTIVE.h"
#include "SUP_MIRVOA_ALERT_RESULTS.h"
#include "SUP_MIRVOTASK.h"
#include "SUP_MIRVOTASK_COMMENTS.h"
#include "app/operations/PendingKinds.h"
#include "app/operations/PendingSubmissionOrder.h"

#include <set>

namespace {
namespace FILE_LOCAL {

using optest::PendingTest;
using O = PendingSubmissionOrder;

// Gives the cases that need databases a suite of their own. The table checks use plain TEST under
// another suite name, because GoogleTest does not allow TEST and TEST_F to share one.
class SubmissionOrder : public PendingTest {};

// Joins the class names of both plans into one set, so a class passes whichever of the two plans
// lists it.
std::set<std::string> sourceClasses() {
    std::set<std::string> out;
    for (const auto* plan : {&O::mv01(), &O::joq()})
        for (const auto& row : plan->sources) out.insert(row.source.name);
    return out;
}

TEST(SubmissionOrderTables, EveryCountedClassIsSubmitted) {
    const auto submitted = sourceClasses();
    // Survey answers are submitted by the step that creates them; the marketing package's synchronization
    // carries them.
    const std::set<std::string> submittedWhenCreated = {"SUP_CMKTEVAL_HEADRESPOND_SURVEYOperation"};
    // Steps with a keySource are passed over; each remaining class must be in a plan or in the
    // exception set above. A newly counted class therefore fails here until it gets a row in a
    // plan.
    for (const auto& kind : PendingKinds::all())
        for (const auto& step : kind.steps)
            if (!step.keySource && !submittedWhenCreated.count(step.source.name)) {
                EXPECT_TRUE(submitted.count(step.source.name)) << kind.name << ": " << step.source.name;
            }
    // The point-of-sale children that are only ever checked are submitted too.
    for (const char* name : {"SUP_MIRVOPDV_ADDRESS", "SUP_MIRVOORIGINS", "SUP_MIRVOREQUESTOR", "SUP_MIRVOSTATUS"})
        EXPECT_TRUE(submitted.count(name)) << name;
}

// The reverse of the check before it. Together they keep the two tables in step: a class added to
// only one of them fails one of these tests unless it is named as an exception.
TEST(SubmissionOrderTables, EverySubmittedClassIsCounted) {
    std::set<std::string> counted;
    for (const auto& kind : PendingKinds::all())
        for (const auto& step : kind.steps) counted.insert(step.source.name);
    // Changes the count's rules leave out; the packages' own pending check still sees them.
    const std::set<std::string> leftOutOfTheCount = {"SUP_MIRVOPDV_ADDRESS", "SUP_MIRVOORIGINS", "SUP_MIRVOREQUESTOR",
                                                     "SUP_MIRVOSTATUS", "SUP_MIRVOA_ALERT_RESULTS"};
    for (const auto* plan : {&O::mv01(), &O::joq()})
        for (const auto& row : plan->sources)
            if (!leftOutOfTheCount.count(row.source.name)) {
                EXPECT_TRUE(counted.count(row.source.name)) << plan->package << ": " << row.source.name;
            }
}

TEST(SubmissionOrderTables, EveryRowNamesARootOfItsPlan) {
    for (const auto* plan : {&O::mv01(), &O::joq()}) {
        std::set<std::string> roots;
        // insert() reports false for a name already present, so this also proves that no root is
        // listed twice in a plan.
        for (const auto& root : plan->roots) EXPECT_TRUE(roots.insert(root.name).second) << root.name;
        // The set is rebuilt for each plan, so a row that names a root of the other plan fails as
        // well.
        for (const auto& row : plan->sources) EXPECT_TRUE(roots.count(row.root)) << row.source.name << " -> " << row.root;
    }
}

// A1 has two changed children and A2 has one, while neither root has a change of its own. The
// expected list is A1, A2: A1 once despite its two changes, and both reached only through their
// children.
TEST_F(SubmissionOrder, KeysAreGatheredOncePerRootInTheOrderMet) {
    auto a1 = deliverPdv(1, "A1");
    auto a2 = deliverPdv(2, "A2");
    deliverOtherData(20, *a1);
    deliverContact(40, *a1);
    changeOtherData(20, [](SUP_MIRVOOTHER_DATA& o) { o.setREST_DAY(std::string("Domingo")); });
    auto contact = SUP_MIRVOPDV_CONTACT_PERSON::find(40);
    contact->setEMAIL(std::string("marta@bar.example"));
    contact->UPDATE_PDV_CONTACT_PERSON();
    // An address asked for on the device, of the second point of sale.
    auto address = SUP_MIRVOPDV_ADDRESS::getInstance();
    // The row is given no PDV_KEY; the link to a2 is what ties it to "A2".
    address->setADDRNUMBER("1");
    address->setPDV1(a2);
    address->LOAD_PDV_ADDRESS();

    EXPECT_TRUE(O::hasPendingObjects(O::mv01()));
    EXPECT_FALSE(O::hasPendingObjects(O::joq()));
    // The lookups use at(), which throws for an absent key, so a root with nothing to send, such
    // as kPDV_HEAD here, must still have an entry holding an empty list.
    const auto keys = O::collect(O::mv01());
    EXPECT_EQ(keys.at(O::kPDV), (std::vector<std::string>{"A1", "A2"}));
    EXPECT_TRUE(keys.at(O::kPDV_HEAD).empty());
}

TEST_F(SubmissionOrder, ARootIsSubmittedOnceUntilANewChange) {
    auto a1 = deliverPdv(1, "A1");
    deliverOtherData(20, *a1);
    deliverContact(40, *a1);
    changeOtherData(20, [](SUP_MIRVOOTHER_DATA& o) { o.setREST_DAY(std::string("Domingo")); });
    // Adds a second root with a change of its own, next to A1, whose change sits in a child. That
    // makes two roots to submit.
    auto l = SUP_MIRVOPDV_LDCTRL::getInstance();
    l->setPDV_NUMBER("A1");
    l->setUSERID("REP01");
    l->LOAD_PDV_LDCTRL();

    // Has to exist before the submission, or the lines checked below would not be captured.
    apptest::LogCapture log;
    // The two submitted are A1 and the load control, and each leaves one replay entry. The contact
    // was delivered but not changed, so it adds nothing.
    auto first = O::submit(O::mv01(), O::collect(O::mv01()));
    EXPECT_EQ(first.submitted, 2);
    EXPECT_EQ(first.awaiting, 0);
    EXPECT_EQ(replayRows(), 2);
    EXPECT_TRUE(log.contains("Enviando PDV :A1"));
    EXPECT_TRUE(log.contains("Enviando PDV_LDCTRL :"));
    // The load control goes before the point of sale.
    EXPECT_LT(log.text().find("Enviando PDV_LDCTRL"), log.text().find("Enviando PDV :A1"));

    // No replay has been answered in between, so both roots are still collected but now count as
    // awaiting: 0 submitted, 2 waiting.
    auto again = O::submit(O::mv01(), O::collect(O::mv01()));
    EXPECT_EQ(again.submitted, 0);
    EXPECT_EQ(again.awaiting, 2);
    EXPECT_EQ(replayRows(), 2) << "nothing is handed over twice";

    // A new change of another child while the root waits: it goes now.
    auto contact = SUP_MIRVOPDV_CONTACT_PERSON::find(40);
    contact->setMOB_NUMBER(std::string("600000000"));
    contact->UPDATE_PDV_CONTACT_PERSON();
    // Only A1 has something new, so one root goes and the replay entries rise from 2 to 3; the
    // load control is not sent again.
    auto third = O::submit(O::mv01(), O::collect(O::mv01()));
    EXPECT_EQ(third.submitted, 1);
    EXPECT_EQ(replayRows(), 3);
}

TEST_F(SubmissionOrder, ACommentSavedAfterItsTaskWentGoesWithTheTask) {
    deliver<SUP_MIRVOTASK>(1, [](SUP_MIRVOTASK& t) {
        t.setTASK_ID("T1");
        t.setSTATUS(std::string("E0001"));
    });
    auto task = SUP_MIRVOTASK::find(1);
    task->setSTATUS(std::string("E0003"));
    task->TASK_CLOSE();
    // Hands the task over before the comment exists. Without this the task's own change would
    // still be open and could bring the key in by itself.
    task->submitPending();
    auto comment = SUP_MIRVOTASK_COMMENTS::getInstance();
    comment->setTASK_ID("T1");
    comment->setTEXTID("A001");
    comment->setTASK1(SUP_MIRVOTASK::find(1));
    comment->setTEXT(std::string("Hecho a tiempo"));
    comment->TASK_UPSERT_COMMENTS("Hecho a tiempo");
    // Confirms the starting point: the comment has not been handed over yet, so the last check of
    // this test shows the submission's effect.
    EXPECT_FALSE(comment->isSubmitted());

    const auto keys = O::collect(O::mv01());
    EXPECT_EQ(keys.at(O::kTASK), std::vector<std::string>{"T1"});
    apptest::LogCapture log;
    auto outcome = O::submit(O::mv01(), keys);
    EXPECT_EQ(outcome.submitted, 1);
    EXPECT_TRUE(log.contains("Enviando TASK :T1")) << log.text();
    // Reads the comment back, since the object held above dates from before the submission. at(0)
    // throws if no comment is found.
    EXPECT_TRUE(SUP_MIRVOTASK_COMMENTS::findByTaskId("T1").at(0)->isSubmitted());
}

TEST_F(SubmissionOrder, HeldBackChangesAreNotSubmitted) {
    auto a1 = deliverPdv(1, "A1");
    deliverOtherData(20, *a1);
    auto data = changeOtherData(20, [](SUP_MIRVOOTHER_DATA& o) { o.setREST_DAY(std::string("Domingo")); });
    data->setDisableSubmit(true);
    // The flag has to be stored: collect() and submit() receive the plan and the keys, not this
    // object, so a flag set only in memory would not reach them.
    data->updateCore();
    auto outcome = O::submit(O::mv01(), O::collect(O::mv01()));
    EXPECT_EQ(outcome.submitted, 0);
    EXPECT_EQ(replayRows(), 0);
}

// Two rows of the same customer differ only in their front, "V" and "C". They give one key, "C3",
// but two submissions, so here the outcome counts rows and not keys.
TEST_F(SubmissionOrder, CustomerRowsAwaitingReplayAreCountedNotResent) {
    for (const char* front : {"V", "C"}) {
        auto s = SUP_JOQ00CLIE_SEGMENTACION::getInstance();
        s->setCODCLIE("C3");
        s->setTIPO_FRENTE(front);
        s->CLIE_SEGMENTACION_CREATE("C3", "FA", "ES01", "A", front, "00", "10");
    }
    const auto keys = O::collect(O::joq());
    EXPECT_EQ(keys.at(O::kCLIE_SEGMENTACION), std::vector<std::string>{"C3"});
    auto first = O::submit(O::joq(), keys);
    EXPECT_EQ(first.submitted, 2) << "every row of the customer";
    // Both rows still wait for their replay, so they move from submitted to awaiting: 0 and 2.
    auto second = O::submit(O::joq(), O::collect(O::joq()));
    EXPECT_EQ(second.submitted, 0);
    EXPECT_EQ(second.awaiting, 2);
}

// A result recorded offline on an alert that has no change of its own brings the alert into the submission.
TEST_F(SubmissionOrder, AResultBringsItsAlert) {
    auto alert = deliver<SUP_MIRVOALERT_ACTIVE>(1, [](SUP_MIRVOALERT_ACTIVE& a) {
        a.setALERT_ID("4001000001");
        a.setSTATUS(std::string("E0001"));
    });
    auto result = SUP_MIRVOA_ALERT_RESULTS::getInstance();
    result->setRESULT_CODE("R001");
    result->setCODEGRUPPE("ZALR0001");
    // This link is the only thing that leads from the result to its alert; the result is given no
    // alert id of its own here.
    result->setALERTACTIVE1(alert);
    result->ALERT_ADD_RESULT();
    // Stops the test if the alert is itself pending, because its key could then be collected for
    // that reason and the rest would prove nothing about the result.
    ASSERT_FALSE(SUP_MIRVOALERT_ACTIVE::findByAlertId("4001000001")->isPending());

    EXPECT_EQ(O::collect(O::mv01()).at(O::kALERT), std::vector<std::string>{"4001000001"});
    apptest::LogCapture log;
    // One submission and one replay entry: the result travels under its alert and not as a
    // separate root.
    EXPECT_EQ(O::submit(O::mv01(), O::collect(O::mv01())).submitted, 1);
    EXPECT_TRUE(log.contains("Enviando ALERT :4001000001"));
    EXPECT_EQ(replayRows(), 1);
}

}  // namespace FILE_LOCAL
}  // namespace
