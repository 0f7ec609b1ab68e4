// The task screens against the stand-in: a task closed from its detail with a new comment, and a questionnaire
// answered and sent, reach the back end; a close the back end refuses comes back as a log record of the task
// and the task is pending again.
#include "CallbackTestSupport.h"
#include "SUP_CMKTEVAL_HEADRESPOND_SURVEYOperation.h"
#include "SUP_MIRVOLogRecordImpl.h"
#include "SUP_MIRVOTASK.h"
#include "SUP_MIRVOTASK_COMMENTS.h"
#include "app/AppTestSupport.h"
#include "app/shell/ShellTestSupport.h"
#include "app/tasks/ComentarioTarea.h"
#include "app/tasks/SurveyAnswering.h"
#include "app/tasks/ZEncuesta.h"
#include "app/tasks/ZTareaDetail.h"
#include "backend/handlers/pdvroot/CommentLines.h"
#include "kit/controller/Animation.h"
#include "kit/controller/ViewTag.h"
#include "kit/controls/Button.h"
#include "kit/controls/TextView.h"
#include "kit/table/TableView.h"
#include "sync/SyncFixture.h"

#include "kit/KitInput.h"

#include <QApplication>
#include <QPlainTextEdit>

namespace {
namespace FILE_LOCAL {

using callbacktest::HandlerRig;
using nlohmann::json;

class Closed : public ZTareaDetailDelegate {
public:
    void dNavigateToBP(const std::optional<QString>&, const std::optional<QString>&) override {}
    void dNavigateToACTVT(const std::optional<QString>&) override {}
    void eliminarTarea(const std::shared_ptr<SUP_MIRVOTASK>& t) override { ids.push_back(t ? t->TASK_ID() : ""); }
    std::vector<std::string> ids;
};

void pump() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The detail of the task, built as when it appears, with what it shows read.
std::unique_ptr<ZTareaDetail> open(const std::shared_ptr<SUP_MIRVOTASK>& task, Closed& delegate) {
    auto d = std::make_unique<ZTareaDetail>(QRect(50, 50, 704, 600), task);
    d->setDelegate(&delegate);
    d->view()->resize(960, 600);
    d->beginAppearanceTransition(true, false);
    d->endAppearanceTransition();
    EXPECT_TRUE(shelltest::settleUntil([&] { return d->loaded(); }));
    pump();
    return d;
}

std::shared_ptr<SUP_MIRVOTASK> pendingOf(const char* type, const std::string& besides = "") {
    for (const auto& t : SUP_MIRVOTASK::findAll())
        if (t->STATUS() == std::optional<std::string>("E0001") && t->TASK_TYPE() == std::optional<std::string>(type) &&
            t->TASK_ID() != besides)
            return t;
    return nullptr;
}

TEST(TaskScreensEndToEnd, CloseCommentAndQuestionnaireReachTheBackEnd) {
    kit::Animation::Instant instant;
    testsupport::TempDir tmp;
    synctest::StandIn standIn(tmp.path() / "server", 8);
    synctest::Device device(standIn, tmp.path() / "device", synctest::kRep01);
    HandlerRig rig;
    {
        mobile::DatabaseScope cmkt(device.cmkt), mirvo(device.mirvo), joq(device.joq);
        rig.handler->registerWith(*device.app);
    }
    device.enrol();
    device.client()->synchronize();
    device.client(device.cmkt)->subscribe();
    device.client(device.cmkt)->synchronize();
    mobile::DatabaseScope mirvo(device.mirvo), cmkt(device.cmkt), joq(device.joq);

    QString comentario = QStringLiteral("Cerrada desde la pantalla; la dueña pide señalización ¿€? ");
    while (comentario.size() < 300) comentario += QStringLiteral("Peña Núñez 😀 repone el lineal. ");
    // "Realizada" with a new comment.
    auto task = pendingOf("ZT01");
    ASSERT_TRUE(task);
    Closed closed;
    {
        auto detail = open(task, closed);
        // Typed as a user types it: longer than two back-end lines, accents and an emoji where they meet.
        kit::TextView* field = detail->comentario();
        field->replaceCharacters(kit::TextRange{0, static_cast<int>(field->text().size())}, comentario);
        detail->cambiarEstadoTarea(ZTareaDetail::kTagPrincipal);
        shelltest::settle();  // the close answers from its lane
    }
    ASSERT_EQ(closed.ids, std::vector<std::string>{task->TASK_ID()});
    device.client()->synchronize("SyncGrpTaskData");
    auto stored = standIn.backend->findRow("MIRVO", "TASK", json{{"TASK_ID", task->TASK_ID()}});
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->at("STATUS"), "E0003");
    std::string whole;
    std::size_t lines = 0;
    for (;; ++lines) {
        auto line = standIn.backend->findRow(
            "MIRVO", "TASK_COMMENTS",
            json{{"TASK_ID", task->TASK_ID()}, {"TEXTID", "A001"}, {"IND", backend::commentLineIndex(lines)}});
        if (!line) break;
        whole += line->at("TEXT").get<std::string>();
    }
    EXPECT_EQ(whole, comentario.toStdString()) << "the back end holds the comment as it was typed";
    EXPECT_EQ(lines, backend::commentLines(comentario.toStdString()).size()) << "and no line of an older comment";
    EXPECT_EQ(ComentarioTarea::leer(*SUP_MIRVOTASK::findByTaskId(task->TASK_ID())), comentario) << "shown again as typed";

    // A questionnaire with a comment typed before it opens (the box goes when it does): every category shown, then
    // sent.
    auto questionnaire = pendingOf("ZT03");
    ASSERT_TRUE(questionnaire);
    const QString questionnaireComment = QStringLiteral("Encuesta hecha con la encargada, ¿repetir en marzo?");
    {
        auto detail = open(questionnaire, closed);
        kit::TextView* field = detail->comentario();
        field->editor()->selectAll();
        kittest::typeText(field->editor(), questionnaireComment);
        detail->cambiarEstadoTarea(ZTareaDetail::kTagPrincipal);
        pump();
        ASSERT_TRUE(detail->cuestionario());
        ASSERT_TRUE(kittest::waitFor([&] { return detail->cuestionario()->loaded(); }));
        ASSERT_TRUE(detail->cuestionario()->cuestionario()) << "a survey is valid today";
        // Every yes/no question answered on its switch, "Si".
        ZEncuesta* survey = detail->cuestionario();
        for (const auto& questions : survey->preguntas())
            for (const auto& q : questions) ASSERT_TRUE(tasktest::answer(survey, q->ID_CAT(), q->ID_QU(), true)) << q->ID_QU();
        ASSERT_TRUE(kittest::waitFor([&] { return detail->cuestionarioCompleto(); }));
        detail->finalizarCuestionario();
        shelltest::settle();  // the close answers from its lane
    }
    ASSERT_EQ(closed.ids.back(), questionnaire->TASK_ID());
    const auto answers = SUP_CMKTEVAL_HEADRESPOND_SURVEYOperation::getPendingObjects();
    ASSERT_EQ(answers.size(), 1u);
    const auto answerId = answers[0]->id_();
    device.client()->synchronize("SyncGrpTaskData");
    device.client(device.cmkt)->synchronize();
    EXPECT_EQ(standIn.backend->findRow("MIRVO", "TASK", json{{"TASK_ID", questionnaire->TASK_ID()}})->at("STATUS"), "E0003");
    auto kept = standIn.backend->findRow("CMKT", "EVAL_HEADRESPOND_SURVEYOperation", json{{"id", answerId}});
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->at("IM_TASK_ID"), questionnaire->TASK_ID());
    EXPECT_EQ(kept->at("IM_TASK_TYPE"), "ZT03");
    EXPECT_GT(json::parse(kept->at("RESP_LINES").get<std::string>()).size(), 0u);
    const auto questionnaireLine = standIn.backend->findRow(
        "MIRVO", "TASK_COMMENTS",
        json{{"TASK_ID", questionnaire->TASK_ID()}, {"TEXTID", "A001"}, {"IND", backend::commentLineIndex(0)}});
    ASSERT_TRUE(questionnaireLine) << "the questionnaire's comment never reached the back end";
    EXPECT_EQ(questionnaireLine->at("TEXT").get<std::string>(), questionnaireComment.toStdString());

    // A close the back end refuses comes back as a log record; the task is pending again.
    auto refused = pendingOf("ZT01");
    ASSERT_TRUE(refused);
    const std::string message = "Error del sistema central: la tarea está bloqueada";
    standIn.backend->scriptFailure({"*", refused->TASK_ID(), "TASK", message, 500, 1});
    {
        auto detail = open(refused, closed);
        detail->cambiarEstadoTarea(ZTareaDetail::kTagPrincipal);
        shelltest::settle();
    }
    device.client()->synchronize("SyncGrpTaskData");
    auto after = SUP_MIRVOTASK::findByTaskId(refused->TASK_ID());
    EXPECT_EQ(after->STATUS(), std::optional<std::string>("E0001"));
    bool logged = false;
    for (const auto& r : after->getLogRecords()) logged = logged || r->message().value_or("").find(message) != std::string::npos;
    EXPECT_TRUE(logged) << "the back end's message is kept as a log record";

    // A comment typed and left with "Atrás": the task stays open, and the comment reaches the back end with the
    // next synchronization all the same.
    auto open_ = pendingOf("ZT01", refused->TASK_ID());
    ASSERT_TRUE(open_);
    const QString left = QStringLiteral("Dejada abierta: la dueña llama el lunes ¿€?");
    {
        auto detail = open(open_, closed);
        kit::TextView* field = detail->comentario();
        field->editor()->selectAll();
        kittest::typeText(field->editor(), left);
        detail->backAction();
        detail->beginAppearanceTransition(false, false);
        detail->endAppearanceTransition();
        pump();
    }
    // The comment is saved off the main thread as the sheet disappears: the synchronization sends it once it is kept.
    ASSERT_TRUE(kittest::waitFor([&] { return ComentarioTarea::leer(*SUP_MIRVOTASK::findByTaskId(open_->TASK_ID())) == left; }));
    device.client()->synchronize("SyncGrpTaskData");
    const auto kept00 = standIn.backend->findRow(
        "MIRVO", "TASK_COMMENTS", json{{"TASK_ID", open_->TASK_ID()}, {"TEXTID", "A001"}, {"IND", backend::commentLineIndex(0)}});
    ASSERT_TRUE(kept00) << "the comment reached the back end";
    EXPECT_EQ(kept00->at("TEXT").get<std::string>(), left.toStdString());
    EXPECT_EQ(standIn.backend->findRow("MIRVO", "TASK", json{{"TASK_ID", open_->TASK_ID()}})->at("STATUS"), "E0001");
}

}  // namespace FILE_LOCAL
}  // namespace
