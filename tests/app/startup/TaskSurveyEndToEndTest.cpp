// Tasks and surveys on a device synchronizing with the stand-in: the five groups come down, a task's close
// and its comment are replayed, a refused close reaches the failure callback with the back end's own message
// and is taken back, survey answers go up with the marketing package's synchronization and are kept, and the
// home page lists the representative's pending tasks.
#include "CallbackTestSupport.h"
#include "SUP_CMKTEVAL_HEAD.h"
#include "SUP_CMKTEVAL_QU.h"
#include "SUP_CMKTEVAL_RULE.h"
#include "SUP_CMKTEVAL_ZP.h"
#include "SUP_MIRVOTASK.h"
#include "SUP_MIRVOTASK_CAT_CUST.h"
#include "SUP_MIRVOTASK_COMMENTS.h"
#include "SUP_MIRVOTASK_LDCTRL.h"
#include "SUP_MIRVOTASK_PRLDCTRL.h"
#include "SUP_MIRVOTASK_RESPONSIBLE.h"
#include "SurveyAnswers.h"
#include "app/AppTestSupport.h"
#include "app/shell/HomeTaskList.h"
#include "app/shell/ShellTestSupport.h"
#include "kit/table/TableView.h"
#include "support/Screenshots.h"
#include "sync/SyncFixture.h"

#include <QDir>

namespace {
namespace FILE_LOCAL {

using callbacktest::HandlerRig;
using N = CallBackNotifications;
using nlohmann::json;

void saveScreenshot(QWidget& widget, const QString& name) { testsupport::saveScreenshot(widget, name + QStringLiteral(".png")); }

// Closes a task on the device only; the caller synchronizes afterwards. The ASSERT ends just this
// helper, so with an unknown ID the failure is recorded and the calling test goes on.
void close(const std::string& taskId, const char* status) {
    auto task = SUP_MIRVOTASK::findByTaskId(taskId);
    ASSERT_TRUE(task) << taskId;
    // One fixed instant fills both the date and the time, so the test can expect exactly
    // "17:45:10" at the back end.
    const auto now = mobile::DateTime::fromText("2027-03-02 17:45:10");
    task->setSTATUS(std::string(status));
    task->setCLOUSURE_DATE(now.date());
    task->setCLOUSURE_TIME(now.time());
    task->TASK_CLOSE();
    task->submitPending();
}

TEST(TaskSurveyEndToEnd, TasksAndSurveysComeDownAndTheirChangesGoUp) {
    testsupport::TempDir tmp;
    synctest::StandIn standIn(tmp.path() / "server", 8);
    synctest::Device device(standIn, tmp.path() / "device", synctest::kRep01);
    HandlerRig rig;
    {
        // Registration needs all three databases in scope. The block closes these scopes before
        // the device enrols; line for line the same scopes are opened again for the checks.
        mobile::DatabaseScope cmkt(device.cmkt), mirvo(device.mirvo), joq(device.joq);
        rig.handler->registerWith(*device.app);
    }
    device.enrol();
    device.client()->synchronize();
    // The marketing package has a client of its own, which is subscribed before its first
    // synchronization.
    device.client(device.cmkt)->subscribe();
    device.client(device.cmkt)->synchronize();
    // The finders below name no database, so these scopes stay open until the test ends.
    mobile::DatabaseScope mirvo(device.mirvo), cmkt(device.cmkt), joq(device.joq);

    // The five groups: tasks with their lines and responsibles, load control, pre-load, categories, surveys.
    const std::vector<std::pair<const char*, std::size_t>> counts = {
        {"TASK", SUP_MIRVOTASK::findAll().size()},
        {"TASK_COMMENTS", SUP_MIRVOTASK_COMMENTS::findAll().size()},
        {"TASK_RESPONSIBLE", SUP_MIRVOTASK_RESPONSIBLE::findAll().size()},
        {"TASK_LDCTRL", SUP_MIRVOTASK_LDCTRL::findAll().size()},
        {"TASK_PRLDCTRL", SUP_MIRVOTASK_PRLDCTRL::findAll().size()},
        {"TASK_CAT_CUST", SUP_MIRVOTASK_CAT_CUST::findAll().size()},
        {"EVAL_HEAD", SUP_CMKTEVAL_HEAD::findAll().size()},
        {"EVAL_QU", SUP_CMKTEVAL_QU::findAll().size()},
        {"EVAL_RULE", SUP_CMKTEVAL_RULE::findAll().size()},
        {"EVAL_ZP", SUP_CMKTEVAL_ZP::findAll().size()},
    };
    // EXPECT rather than ASSERT, so one run names every entity that came down empty.
    for (const auto& [entity, n] : counts) EXPECT_GT(n, 0u) << entity;
    EXPECT_EQ(SUP_MIRVOTASK::findAll().size(), 40u);
    const std::string taskId = standIn.demo.pendingTaskOfUser[0];
    auto task = SUP_MIRVOTASK::findByTaskId(taskId);
    ASSERT_TRUE(task);
    // This loop also passes when the task has no comments; the responsibles are the lines required
    // to exist.
    for (const auto& line : task->TASKCOMMENTSs()) EXPECT_EQ(line->TASK_ID(), taskId) << "lines hang from their task";
    ASSERT_FALSE(task->TASKRESPONSIBLEs().empty());
    EXPECT_TRUE(SUP_CMKTEVAL_HEAD::findByInterval(mobile::DateTime::now().date(), "*")) << "a survey is valid today";

    // The home page lists the pending tasks.
    {
        HomeTaskList list(nullptr);
        list.view()->resize(704, 400);
        shelltest::settle();
        std::size_t pending = 0;
        // Each match adds 1. Comparing with a filled optional makes a task without status count as
        // not pending.
        for (const auto& t : SUP_MIRVOTASK::findAll()) pending += t->STATUS() == std::optional<std::string>("E0001");
        EXPECT_EQ(static_cast<std::size_t>(list.contadorElementos()), pending);
        // Keeps the comparison above from passing with zero on both sides.
        EXPECT_GT(pending, 20u);
        EXPECT_EQ(list.tableView()->numberOfRowsInSection(0), list.contadorElementos());
        saveScreenshot(*list.view(), QStringLiteral("home-task-list"));
    }

    // A comment and the close of the task, replayed.
    auto comment = SUP_MIRVOTASK_COMMENTS::getInstance();
    comment->setTASK_ID(taskId);
    comment->setTEXTID("A001");
    comment->setTASK1(SUP_MIRVOTASK::findByTaskId(taskId));
    // 35 characters plus 150 dots make 185. The back end keeps 132 of them in line "00", which
    // leaves 53 for line "01".
    const std::string text = "Realizada en la visita del martes. " + std::string(150, '.');
    comment->setTEXT(text);
    comment->TASK_UPSERT_COMMENTS(text);
    close(taskId, "E0003");
    // Forgets the notifications of the first download, so the success found below belongs to this
    // replay.
    rig.notes.clear();
    device.client()->synchronize("SyncGrpTaskData");
    EXPECT_TRUE(rig.notes.names().contains(N::kReplaySuccess));
    auto stored = standIn.backend->findRow("MIRVO", "TASK", json{{"TASK_ID", taskId}});
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->at("STATUS"), "E0003");
    EXPECT_EQ(stored->at("CLOUSURE_TIME"), "17:45:10");
    auto first = standIn.backend->findRow("MIRVO", "TASK_COMMENTS", json{{"TASK_ID", taskId}, {"TEXTID", "A001"}, {"IND", "00"}});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->at("TEXT").get<std::string>(), text.substr(0, 132));
    EXPECT_TRUE(standIn.backend->findRow("MIRVO", "TASK_COMMENTS", json{{"TASK_ID", taskId}, {"TEXTID", "A001"}, {"IND", "01"}}));
    // The row is looked up again because `task` was read before the close, which worked on an
    // object of its own.
    EXPECT_FALSE(SUP_MIRVOTASK::findByTaskId(taskId)->isPending());
    EXPECT_EQ(SUP_MIRVOTASK::findByTaskId(taskId)->STATUS(), std::optional<std::string>("E0003"));

    // A close the back end refuses: its message reaches the failure callback and the task is pending again.
    std::string other;
    // There is no break, so the last pending task that is not the one closed above is taken.
    for (const auto& t : SUP_MIRVOTASK::findAll())
        if (t->STATUS() == std::optional<std::string>("E0001") && t->TASK_ID() != taskId) other = t->TASK_ID();
    ASSERT_FALSE(other.empty());
    close(other, "E0010");
    const std::string refusal = "Error del sistema central: la tarea está bloqueada";
    // Scripted for this task's ID before the synchronization, so the refusal meets the replay of
    // its close.
    standIn.backend->scriptFailure({"*", other, "TASK", refusal, 500, 1});
    apptest::LogCapture log;
    device.client()->synchronize("SyncGrpTaskData");
    EXPECT_TRUE(log.contains(refusal)) << "the failure is logged with the back end's message";
    // A refused close must leave no trace: the device drops its pending change and shows E0001
    // again, and the back end never left E0001.
    EXPECT_FALSE(SUP_MIRVOTASK::findByTaskId(other)->isPending());
    EXPECT_EQ(SUP_MIRVOTASK::findByTaskId(other)->STATUS(), std::optional<std::string>("E0001"));
    EXPECT_EQ(standIn.backend->findRow("MIRVO", "TASK", json{{"TASK_ID", other}})->at("STATUS"), "E0001");

    // Answers of a survey go up with the marketing package.
    auto head = SUP_CMKTEVAL_HEAD::findByInterval(mobile::DateTime::now().date(), "*");
    ASSERT_TRUE(head);
    SurveyAnswers::Lines lines;
    // One answer per question, with the question's three keys copied so that each line can be
    // matched to it. Type "2" fills the yes/no field, and the others fill the text field.
    for (const auto& q : SUP_CMKTEVAL_QU::findByID_SURVEY(head->ID_SURVEY())) {
        auto line = SurveyAnswers::Line::getInstance();
        line->setID_SURVEY(q->ID_SURVEY()), line->setID_CAT(q->ID_CAT()), line->setID_QU(q->ID_QU());
        if (q->TIPO() == "2")
            line->setRESP_SINO(q->NO_APLICA() == "X" ? "No Aplica" : "Si");
        else
            line->setRESP_TEXTO("Peña Núñez, señalización ¿€?");
        lines.push_back(line);
    }
    auto answer = SurveyAnswers::send(head->ID_SURVEY(), taskId, "ZT03", lines, mobile::DateTime::now().date());
    device.client(device.cmkt)->synchronize();
    auto kept = standIn.backend->findRow("CMKT", "EVAL_HEADRESPOND_SURVEYOperation", json{{"id", answer->id_()}});
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->at("IM_ID_SURVEY"), head->ID_SURVEY());
    EXPECT_EQ(kept->at("IM_TASK_ID"), taskId);
    // The lines are kept as one string holding JSON, so they need a parse of their own.
    const json sent = json::parse(kept->at("RESP_LINES").get<std::string>());
    EXPECT_EQ(sent.size(), lines.size());
    std::size_t texts = 0;
    // Lines of yes/no questions may lack the text, or hold it as null or empty, and are passed
    // over.
    for (const auto& l : sent)
        if (l.contains("RESP_TEXTO") && l["RESP_TEXTO"].is_string() && !l["RESP_TEXTO"].get<std::string>().empty()) {
            // The euro sign lies outside Latin-1 and the other letters outside ASCII, so a wrong
            // conversion at any step on the way would show here.
            EXPECT_EQ(l["RESP_TEXTO"], "Peña Núñez, señalización ¿€?") << "a text answer is kept as written";
            ++texts;
        }
    EXPECT_GT(texts, 0u) << "the demo survey has a text question";
    // Once synchronized, the answer must not stay queued, or it could go up again.
    EXPECT_TRUE(SUP_CMKTEVAL_HEADRESPOND_SURVEYOperation::getPendingObjects().empty());
}

}  // namespace FILE_LOCAL
}  // namespace
