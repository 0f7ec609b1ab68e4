// Submission of the pending changes: every kind goes once, nothing goes twice while it waits for its replay,
// and nothing goes without the connection.
#include "SUP_CMKTLEAD.h"
#include "SUP_MIRVOALERT_ACTIVE.h"
#include "SUP_MIRVONOTIFICATION.h"
#include "SUP_MIRVOTASK.h"
#include "app/operations/PendingFixture.h"
#include "app/operations/ZMBOController.h"
#include "mobile/sync/SyncTypes.h"

namespace {
namespace FILE_LOCAL {

// Installs its own connection status and JOQ synchronizer in ZMBOController, so a test decides
// whether the controller sees a connection and counts the synchronizations it asks for. Both hooks
// are static on the controller and capture this fixture, which is why they must be cleared again
// before it goes.
class Submission : public optest::PendingTest {
protected:
    void SetUp() override {
        PendingTest::SetUp();
        // The lambda reads `status` at each call, so a test changes the connection by assigning
        // the field, without installing the source again.
        ZMBOController::setConnectionStatusSource([this] { return status; });
        ZMBOController::setJOQSynchronizer([this] { ++joqSynchronizations; });
    }
    void TearDown() override {
        // Cleared before the base tears down: the hooks outlive the fixture and would otherwise
        // call through a dangling `this`.
        ZMBOController::setConnectionStatusSource(nullptr);
        ZMBOController::setJOQSynchronizer(nullptr);
        PendingTest::TearDown();
    }

    // Counts matches by moving on one character after each hit, so overlapping ones count too:
    // "aa" occurs twice in "aaa". An exact count is needed because a plain contains() could not
    // tell one sending from two.
    static std::size_t occurrences(const std::string& text, const std::string& part) {
        std::size_t n = 0;
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }

    int status = mobile::sync::ConnectionStatus::kConnected;
    // Adds up over the whole test and is not reset between submissions. Each TEST_F gets a new
    // fixture, so it starts at 0 there.
    int joqSynchronizations = 0;
};

// Each case records one change, then submits twice with the connection up. The expected log line
// carries the key of the root, which is what the submission reports.
TEST_F(Submission, EveryKindIsSubmittedOnce) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<mobile::ChangeableEntity>()> change;  // records a change, answers the root
        std::string logLine;
    };
    const Case cases[] = {
        {"pointOfSaleAddress",
         [&] {
             // The address hangs from point of sale A1, so the expected line names A1 and not the
             // address.
             auto pdv = deliverPdv(1, "A1");
             auto address = SUP_MIRVOPDV_ADDRESS::getInstance();
             address->setADDRNUMBER("1");
             address->setPDV1(pdv);
             address->LOAD_PDV_ADDRESS();
             return SUP_MIRVOPDV::find(1);
         },
         "Enviando PDV :A1"},
        {"pointOfSaleChild",
         [&] {
             // Only the child row 20 changes, yet its parent is the root returned and the one
             // expected in the log: a child's change is submitted through its point of sale.
             deliverOtherData(20, *deliverPdv(1, "A1"));
             changeOtherData(20, [](SUP_MIRVOOTHER_DATA& o) { o.setREST_DAY(std::string("Domingo")); });
             return SUP_MIRVOPDV::find(1);
         },
         "Enviando PDV :A1"},
        {"lead",
         [&] {
             deliver<SUP_CMKTLEAD>(30, [](SUP_CMKTLEAD& l) { l.setLEAD_ID("L1"); });
             // The lead is read back after its delivery, and the new status is set before the
             // operation is called on it. The alert, task and notice cases follow the same order.
             auto lead = SUP_CMKTLEAD::find(30);
             lead->setSTATUS(std::string("E0002"));
             lead->CHANGE_LEAD_STATUS();
             return SUP_CMKTLEAD::find(30);
         },
         "Enviando LEAD :L1"},
        {"alert",
         [&] {
             deliver<SUP_MIRVOALERT_ACTIVE>(40, [](SUP_MIRVOALERT_ACTIVE& a) {
                 a.setALERT_ID("AL1");
                 a.setNUM_OPER_EXT("N1");
             });
             auto alert = SUP_MIRVOALERT_ACTIVE::find(40);
             alert->setSTATUS(std::string("E0003"));
             alert->ALERT_CLOSE();
             return SUP_MIRVOALERT_ACTIVE::find(40);
         },
         "Enviando ALERT :AL1"},
        {"task",
         [&] {
             deliver<SUP_MIRVOTASK>(50, [](SUP_MIRVOTASK& t) { t.setTASK_ID("T1"); });
             auto task = SUP_MIRVOTASK::find(50);
             task->setSTATUS(std::string("E0003"));
             task->TASK_CLOSE();
             return SUP_MIRVOTASK::find(50);
         },
         "Enviando TASK :T1"},
        {"notice",
         [&] {
             deliver<SUP_MIRVONOTIFICATION>(60, [](SUP_MIRVONOTIFICATION& n) {
                 n.setNOTIF_ID("N1");
                 n.setNOTIF_TYPE("Z1");
                 n.setNOTIF_CAT("C1");
                 n.setNOTIF_DESC("Aviso");
                 n.setSTATUS("E0001");
             });
             auto notice = SUP_MIRVONOTIFICATION::find(60);
             notice->setSTATUS("E0002");
             notice->NOTIF_UPDATE_STATUS();
             return SUP_MIRVONOTIFICATION::find(60);
         },
         "Enviando NOTIFICACION :N1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reopen();
        auto root = c.change();
        // A missing root ends the whole test, not just this case, so the later kinds are not
        // tried.
        ASSERT_TRUE(root);
        EXPECT_TRUE(ZMBOController::MV01hasPendingOperations());
        apptest::LogCapture log;
        ZMBOController::submitPendingOperationForMV01();
        ZMBOController::submitPendingOperationForMV01();  // the root now waits for its replay
        // One line over both submissions: 0 would mean the change was never sent, 2 that the
        // second call sent it again.
        EXPECT_EQ(occurrences(log.text(), c.logLine), 1u) << log.text();
        // A root that waits for its replay must not be reported as one that could not be sent.
        EXPECT_FALSE(log.contains("no se han podido enviar"));
    }
}

// Leaves one change for each submission path, a point of sale's child for MV01 and a segmentation
// for JOQ, and checks that both stay on the device.
TEST_F(Submission, NothingGoesWithoutTheConnection) {
    struct Case {
        const char* name;
        bool installed;
        // Not consulted when `installed` is false, since no source is left to read it; the 0 there
        // only fills the field.
        int status;
    };
    const Case cases[] = {
        {"disconnected", true, mobile::sync::ConnectionStatus::kDisconnected},
        {"connecting", true, mobile::sync::ConnectionStatus::kConnecting},
        {"noStatusSource", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reopen();
        status = c.status;
        if (!c.installed) ZMBOController::setConnectionStatusSource(nullptr);
        deliverOtherData(20, *deliverPdv(1, "A1"));
        changeOtherData(20, [](SUP_MIRVOOTHER_DATA& o) { o.setREST_DAY(std::string("Domingo")); });
        auto segmentation = SUP_JOQ00CLIE_SEGMENTACION::getInstance();
        segmentation->setCODCLIE("C3");
        segmentation->setTIPO_FRENTE("V");
        segmentation->CLIE_SEGMENTACION_CREATE("C3", "FA", "ES01", "A", "V", "00", "10");

        apptest::LogCapture log;
        ZMBOController::submitPendingOperationForMV01();
        ZMBOController::submitPendingOperationForJOQ();
        // Both submissions write to the same capture, so this shows that the message was logged,
        // not which of the two logged it.
        EXPECT_TRUE(log.contains("Existen operaciones pendientes y no se han podido enviar"));
        EXPECT_FALSE(log.contains("Enviando"));
        EXPECT_EQ(replayRows(), 0);
        EXPECT_EQ(joqSynchronizations, 0);
        // Still unsubmitted, so the change remains available for a later submission.
        EXPECT_FALSE(SUP_JOQ00CLIE_SEGMENTACION::findByCODCLIE("C3").front()->isSubmitted());
        // Puts back the source that the "noStatusSource" case removes, so no case depends on its
        // place in the table.
        ZMBOController::setConnectionStatusSource([this] { return status; });
    }
}

TEST_F(Submission, CustomerChangesAreSubmittedThenThePackageSynchronized) {
    EXPECT_FALSE(ZMBOController::JOQhasPendingOperations());
    ZMBOController::submitPendingOperationForJOQ();
    // The synchronizer is not called just because a submission was asked for; something has to be
    // pending.
    EXPECT_EQ(joqSynchronizations, 0) << "nothing pending, nothing to synchronize";

    auto segmentation = SUP_JOQ00CLIE_SEGMENTACION::getInstance();
    segmentation->setCODCLIE("C3");
    segmentation->setTIPO_FRENTE("V");
    segmentation->CLIE_SEGMENTACION_CREATE("C3", "FA", "ES01", "A", "V", "00", "10");
    auto image = SUP_JOQ00CLIE_IMAGEN::getInstance();
    image->setCODCLIE("C4");
    image->CLIE_IMAGEN_CREATE();
    EXPECT_TRUE(ZMBOController::JOQhasPendingOperations());

    apptest::LogCapture log;
    ZMBOController::submitPendingOperationForJOQ();
    // Two entities were changed but the package is synchronized once: the call follows the
    // submission, not each entity.
    EXPECT_EQ(joqSynchronizations, 1);
    EXPECT_TRUE(log.contains("Enviando CLIE_SEGMENTACION :C3"));
    EXPECT_TRUE(log.contains("Enviando SUP_JOQ00CLIE_IMAGEN :C4"));
    EXPECT_TRUE(SUP_JOQ00CLIE_IMAGEN::findByPrimaryKey("C4")->isSubmitted());

    // Still waiting for the back end: not sent again, but the package is synchronized again.
    apptest::LogCapture again;
    ZMBOController::submitPendingOperationForJOQ();
    EXPECT_FALSE(again.contains("Enviando"));
    // The total is cumulative: 1 from the first submission and 1 from this one, although this one
    // sent nothing.
    EXPECT_EQ(joqSynchronizations, 2);
}

// Follows one lead from clean to delivered to changed, to show that the operation makes it pending
// and its arrival does not.
TEST_F(Submission, ChecksSeeLeadsAndNothingElseWhenClean) {
    EXPECT_FALSE(ZMBOController::MV01hasPendingOperations());
    EXPECT_FALSE(ZMBOController::CMKThasPendingOperations());
    deliver<SUP_CMKTLEAD>(30, [](SUP_CMKTLEAD& l) { l.setLEAD_ID("L1"); });
    EXPECT_FALSE(ZMBOController::MV01hasPendingOperations()) << "a delivered row is not pending";
    auto lead = SUP_CMKTLEAD::find(30);
    lead->setSTATUS(std::string("E0002"));
    lead->CHANGE_LEAD_STATUS();
    EXPECT_TRUE(ZMBOController::CMKThasPendingOperations());
    // Both checks answer for the same lead. The MV01 one has to see it because
    // submitPendingOperationForMV01 also sends leads, as the "lead" case above shows.
    EXPECT_TRUE(ZMBOController::MV01hasPendingOperations()) << "a lead alone is still submitted by it";
}

}  // namespace FILE_LOCAL
}  // namespace
