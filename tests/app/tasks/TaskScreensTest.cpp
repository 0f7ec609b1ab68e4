// The task screens as a representative uses them, from the home page of the whole shell: the task tab lists the
// pending tasks, a tap opens the detail; comment, "Realizada", "Anular" and "Ver Distribuidor"; a questionnaire
// answered and sent; the survey screen as the activity detail opens it. Screenshots for review.
#include "TaskData.h"
#include "app/shell/ShellTestSupport.h"

#include "SUP_CMKTEVAL_HEADRESPOND_SURVEYOperation.h"
#include "app/common/DCRoundSwitch.h"
#include "app/shell/DetailViewController.h"
#include "app/tasks/TaskScreens.h"
#include "app/tasks/ZEncuesta.h"
#include "app/tasks/ZHTarea.h"
#include "app/tasks/ZTareaDetail.h"
#include "app/tasks/ZTareaList.h"
#include "kit/KitInput.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/ViewTag.h"
#include "kit/controls/BadgeView.h"
#include "kit/controls/Button.h"
#include "kit/controls/Label.h"
#include "kit/controls/Toolbar.h"
#include "kit/gesture/TapGestureRecognizer.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

using Tab = DetailViewController::Tab;
using kittest::waitFor;

void tap(QWidget* w) {
    ASSERT_TRUE(w);
    kittest::click(w, w->rect().center());
}

kit::Button* button(ZTareaDetail* d, int tag) { return qobject_cast<kit::Button*>(kit::viewWithTag(d->view(), tag)); }

QWidget* toolbarButton(ZTareaDetail* d, const QString& title) {
    if (!d->toolbar()) return nullptr;
    for (kit::BarButtonItem* item : d->toolbar()->items())
        if (item->title() == title) return d->toolbar()->viewForItem(item);
    return nullptr;
}

class TaskScreensTest : public shelltest::ShellFixture {
public:
    void SetUp() override {
        shelltest::ShellFixture::SetUp();
        ShellScreens::shared().reset();
        TaskScreens::install();
        auto inner = ShellScreens::shared().taskList;
        ShellScreens::shared().taskList = [this, inner](ZTareaListDelegate* d) {
            HomePaneList* made = inner(d);
            list = dynamic_cast<ZTareaList*>(made);
            return made;
        };
        data = std::make_unique<tasktest::TaskData>(dir_.path());
        data->pointOfSale(1, "P1", "BAR LA PLAZA");
        data->distribuidor(2, "D1", "BEBIDAS DEL SUR");
        data->categoria(3, "ZT01", "Visita comercial");
        data->categoria(4, "ZT03", "Cuestionario");
    }
    void TearDown() override {
        shelltest::ShellFixture::TearDown();
        data.reset();
    }

    // Opens the shell on the task tab.
    void openTasks() {
        openShell();
        pane()->changeViewToTareas();
        shelltest::pump();
        ASSERT_TRUE(list);
        list->view()->resize(list->view()->size());
    }
    // Taps the row and waits for the detail on screen.
    ZTareaDetail* openRow(int row) {
        list->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(row, 0));
        EXPECT_TRUE(waitFor([&] { return list->detalle() && list->detalle()->appearance() == kit::ViewController::Appearance::Appeared; }));
        shelltest::pump();
        return list->detalle();
    }
    bool closed(QPointer<ZTareaDetail> d) {
        return waitFor([&] {
            shelltest::pump(1);
            return !d || d->appearance() == kit::ViewController::Appearance::Disappeared;
        });
    }
    std::shared_ptr<SUP_MIRVOTASK> stored(const std::string& id) { return SUP_MIRVOTASK::findByTaskId(id); }

    std::unique_ptr<tasktest::TaskData> data;
    ZTareaList* list = nullptr;
};

TEST_F(TaskScreensTest, CommentAndDoneFromTheHomePage) {
    auto t1 = data->tarea(10, {.id = "T1", .actividad = std::string("A1")});
    data->actividadAbierta(20, "A1", "ZP10");
    data->responsable(30, 10, "T1", "X", "Luis", "Gómez");
    data->linea(40, 10, "T1", "01", "segunda línea");
    data->linea(41, 10, "T1", "00", "Primera línea. ");
    data->tarea(11, {.id = "T2", .rol = std::string("ZCRDIST"), .bp = std::string("D1"), .desc = "Reponer barriles"});
    openTasks();
    EXPECT_EQ(pane()->badge(Tab::Tareas)->text(), QStringLiteral("2"));
    ASSERT_EQ(list->tableView()->numberOfRowsInSection(0), 2);
    EXPECT_EQ(list->tituloCabecera(), QStringLiteral("Tareas"));
    kit::TableViewCell* first = list->tableView()->cellForRowAtIndexPath(kit::IndexPath::forRow(0, 0));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->textLabel()->text(), QStringLiteral("Revisar grifo"));
    EXPECT_EQ(first->detailTextLabel()->text(), QStringLiteral("Vencimiento: 05/03/2027"));
    QStringList partners;
    for (auto* label : first->findChildren<kit::Label*>()) partners << label->text();
    EXPECT_TRUE(partners.contains(QStringLiteral("Bar La Plaza"))) << partners.join(',').toStdString();
    shelltest::saveScreenshot(*window, QStringLiteral("tasks-list"));

    ZTareaDetail* detail = openRow(0);
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->preferredContentSize(), QSize(960, 600));
    EXPECT_EQ(detail->navigation()->title(), QStringLiteral("Tarea en BAR LA PLAZA"));
    EXPECT_GE(detail->toolbar()->width(), 200) << "Ver PdV and Ver Actividad";
    EXPECT_TRUE(toolbarButton(detail, QStringLiteral("Ver PdV")));
    EXPECT_TRUE(toolbarButton(detail, QStringLiteral("Ver Actividad")));
    ASSERT_TRUE(button(detail, ZTareaDetail::kTagPrincipal));
    EXPECT_EQ(button(detail, ZTareaDetail::kTagPrincipal)->currentTitle(), QStringLiteral("Realizada"));
    ASSERT_TRUE(button(detail, ZTareaDetail::kTagAnular)) << "an ordinary open activity allows cancelling";
    EXPECT_EQ(detail->comentario()->text(), QStringLiteral("segunda líneaPrimera línea. "));
    EXPECT_EQ(detail->header()->detalleFila(0), QStringLiteral("Alta"));
    EXPECT_EQ(detail->header()->detalleFila(4), QStringLiteral("Luis Gómez"));
    EXPECT_EQ(detail->header()->detalleFila(5), QStringLiteral("Pendiente"));
    shelltest::saveScreenshot(*window, QStringLiteral("tasks-detail"));

    // A new comment, then "Realizada": the comment goes into line "00", the other line goes, the task closes.
    detail->comentario()->setText(QString());
    kittest::typeText(detail->comentario()->editor(), QStringLiteral("Revisado con el encargado"));
    EXPECT_TRUE(detail->isModify());
    QPointer<ZTareaDetail> guard(detail);
    tap(button(detail, ZTareaDetail::kTagPrincipal));
    ASSERT_TRUE(closed(guard));
    EXPECT_EQ(stored("T1")->STATUS(), std::optional<std::string>("E0003"));
    EXPECT_TRUE(stored("T1")->isPending());
    EXPECT_TRUE(stored("T1")->CLOUSURE_DATE());
    EXPECT_EQ(SUP_MIRVOTASK_COMMENTS::find(41)->TASK_UPDATE_COMMENTSIM_TEXT(), std::optional<std::string>("Revisado con el encargado"));
    EXPECT_EQ(SUP_MIRVOTASK_COMMENTS::find(40)->pendingChange(), u'D');
    EXPECT_TRUE(waitFor([&] { return pane()->badge(Tab::Tareas) && pane()->badge(Tab::Tareas)->text() == QStringLiteral("1"); }));
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 1);
    EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty());

    // The distributor task: no activity, so no "Anular"; "Ver Distribuidor" opens the partner and closes.
    ZTareaDetail* second = openRow(0);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->navigation()->title(), QStringLiteral("Tarea en BEBIDAS DEL SUR"));
    EXPECT_FALSE(button(second, ZTareaDetail::kTagAnular));
    EXPECT_EQ(second->toolbar()->height(), 45) << "one button: the 135-wide frame";
    QPointer<ZTareaDetail> guard2(second);
    tap(toolbarButton(second, QStringLiteral("Ver Distribuidor")));
    ASSERT_TRUE(closed(guard2));
    shelltest::pump();
    EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty()) << "the distributor is on the device";
    EXPECT_EQ(stored("T2")->STATUS(), std::optional<std::string>("E0001"));
    EXPECT_FALSE(stored("T2")->isPending());
    (void)t1;
}

TEST_F(TaskScreensTest, CancelSavesAnEditedCommentOnLeaving) {
    data->tarea(10, {.id = "T1", .actividad = std::string("A1")});
    data->actividadCerrada(20, "A1", "ZA10");
    data->tarea(11, {.id = "T2", .actividad = std::string("A2")});
    data->actividadAbierta(21, "A2", "ZP61");
    openTasks();
    ZTareaDetail* followUp = openRow(1);
    ASSERT_TRUE(followUp);
    EXPECT_FALSE(button(followUp, ZTareaDetail::kTagAnular)) << "a follow-up activity forbids cancelling";
    QPointer<ZTareaDetail> g0(followUp);
    tap(followUp->barra()->widgetForItem(followUp->navigation()->leftBarButtonItem()));
    ASSERT_TRUE(closed(g0));
    EXPECT_TRUE(SUP_MIRVOTASK_COMMENTS::getPendingObjects().empty()) << "leaving without editing writes nothing";

    ZTareaDetail* detail = openRow(0);
    ASSERT_TRUE(detail);
    kittest::typeText(detail->comentario()->editor(), QStringLiteral("No procede"));
    QPointer<ZTareaDetail> guard(detail);
    tap(button(detail, ZTareaDetail::kTagAnular));
    ASSERT_TRUE(closed(guard));
    shelltest::pump();
    EXPECT_EQ(stored("T1")->STATUS(), std::optional<std::string>("E0010"));
    const auto lines = SUP_MIRVOTASK_COMMENTS::getPendingObjects();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->TASK_UPSERT_COMMENTSIM_TEXT(), std::optional<std::string>("No procede"));
    EXPECT_EQ(list->contadorElementos(), 1);
}

TEST_F(TaskScreensTest, QuestionnaireIncompleteThenSent) {
    data->encuesta();
    // A long category between the two, so that the last category's question is not shown at first.
    for (int i = 0; i < 6; ++i)
        data->deliver<SUP_CMKTEVAL_QU>(data->cmkt, 200 + i, [&](SUP_CMKTEVAL_QU& x) {
            x.setID_SURVEY("S1"), x.setID_CAT("2"), x.setID_QU(std::to_string(i + 1)), x.setPREGUNTA("¿Pregunta " + std::to_string(i + 1) + "?");
            x.setTIPO("2"), x.setOBLIGATORIA(""), x.setORDEN(std::to_string(i + 1)), x.setNO_APLICA("");
        });
    data->deliver<SUP_CMKTEVAL_CAT>(data->cmkt, 199, [](SUP_CMKTEVAL_CAT& x) {
        x.setID_SURVEY("S1"), x.setID_CAT("2"), x.setDES_CATEGORIA("Exposición"), x.setORDEN("15");
    });
    data->deliver<SUP_CMKTEVAL_CAT>(data->cmkt, 102, [](SUP_CMKTEVAL_CAT& x) {
        x.setID_SURVEY("S1"), x.setID_CAT("12"), x.setDES_CATEGORIA("Imagen"), x.setORDEN("3");
    });
    data->tarea(10, {.id = "T3", .tipo = "ZT03", .desc = "Encuesta de surtido"});
    openTasks();
    ZTareaDetail* detail = openRow(0);
    ASSERT_TRUE(detail);
    EXPECT_EQ(button(detail, ZTareaDetail::kTagPrincipal)->currentTitle(), QStringLiteral("Realizar Evaluación"));
    EXPECT_FALSE(button(detail, ZTareaDetail::kTagAnular));
    shelltest::saveScreenshot(*window, QStringLiteral("tasks-questionnaire-task"));
    tap(button(detail, ZTareaDetail::kTagPrincipal));
    ASSERT_TRUE(waitFor([&] { return detail->botonEnviar() && detail->cuestionario(); }));
    shelltest::pump();
    EXPECT_EQ(detail->navigation()->title(), QStringLiteral("Evaluación de la visita"));
    EXPECT_EQ(detail->canal(), std::optional<QString>(QString()));
    EXPECT_FALSE(kit::viewWithTag(detail->view(), ZTareaDetail::kTagComentario)) << "the task view gave way";
    ZEncuesta* survey = detail->cuestionario();
    ASSERT_EQ(survey->categorias().size(), 3u);
    ASSERT_TRUE(survey->respuestas());
    EXPECT_FALSE(survey->respuestas()->count(EncuestaRespuestas::clave("12", "3"))) << "not shown yet";
    shelltest::saveScreenshot(*window, QStringLiteral("tasks-questionnaire"));

    // Switch on the first question.
    auto* table = survey->listadoCategorias();
    kit::TableViewCell* row = table->cellForRowAtIndexPath(kit::IndexPath::forRow(0, 0));
    ASSERT_TRUE(row);
    auto* questions = qobject_cast<kit::TableView*>(kit::viewWithTag(row, ZEncuesta::kTagPreguntas));
    ASSERT_TRUE(questions);
    auto* sw = qobject_cast<DCRoundSwitch*>(questions->cellForRowAtIndexPath(kit::IndexPath::forRow(0, 0))->accessoryView());
    ASSERT_TRUE(sw);
    sw->tapRecognizer()->simulateTap();
    ASSERT_TRUE(waitFor([&] { return survey->respuestas()->at(EncuestaRespuestas::clave("1", "23"))->RESP_SINO() == "X"; }));

    tap(detail->botonEnviar());
    ASSERT_TRUE(waitFor([] { return !kit::AlertTestHook::visibleAlerts().isEmpty(); }));
    EXPECT_EQ(kit::AlertTestHook::topAlert().title(), QStringLiteral("Aviso"));
    EXPECT_EQ(kit::AlertTestHook::topAlert().message(), QStringLiteral("Debe responder a todas las preguntas obligatorias"));
    kit::AlertTestHook::tap(kit::AlertTestHook::topAlert(), 0);
    shelltest::pump();
    EXPECT_EQ(stored("T3")->STATUS(), std::optional<std::string>("E0001"));

    // The last category scrolled into view answers its question; the send closes the task and queues the answers.
    table->scrollToRowAtIndexPath(kit::IndexPath::forRow(0, 2), kit::TableViewScrollPosition::Bottom, false);
    shelltest::pump();
    ASSERT_TRUE(survey->respuestas()->count(EncuestaRespuestas::clave("12", "3")));
    QPointer<ZTareaDetail> guard(detail);
    tap(detail->botonEnviar());
    ASSERT_TRUE(closed(guard));
    EXPECT_EQ(stored("T3")->STATUS(), std::optional<std::string>("E0003"));
    const auto answers = SUP_CMKTEVAL_HEADRESPOND_SURVEYOperation::getPendingObjects();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]->IM_TASK_ID(), std::optional<std::string>("T3"));
    EXPECT_EQ(answers[0]->IM_TASK_TYPE(), std::optional<std::string>("ZT03"));
    EXPECT_EQ(answers[0]->IM_ID_SURVEY(), std::optional<std::string>("S1"));
    std::map<std::string, std::string> sent;
    for (const auto& l : answers[0]->IM_ZNO_TT_SURVEY_RESP()) sent[l->ID_CAT() + "/" + l->ID_QU()] = l->RESP_SINO();
    EXPECT_EQ(sent["1/23"], "X");
    EXPECT_EQ(sent["12/3"], "-") << "1/23 and 12/3 are two answers";
    EXPECT_EQ(list->contadorElementos(), 0);
    EXPECT_EQ(list->tituloCabecera(), QStringLiteral("No existen Tareas"));
}

class RecordingHost : public ZEncuestaDelegate {
public:
    void enviarEncuesta() override { calls << QStringLiteral("enviarEncuesta"); }
    void enviarEncuestaSinFinalizarActividad() override { calls << QStringLiteral("sinFinalizar"); }
    QStringList calls;
};

TEST_F(TaskScreensTest, SurveyScreenAsTheActivityDetailOpensIt) {
    data->encuesta();
    openShell();
    struct Case {
        const char* activity;
        bool fromButton;
        bool back;  // leave with "Atrás"
        const char* told;
        bool written;
    };
    const std::vector<Case> cases = {
        {"A1", true, false, "sinFinalizar", true},
        {"A2", true, true, "", false},
        {"A3", false, false, "enviarEncuesta", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.activity);
        RecordingHost host;
        auto* survey = new ZEncuesta(true, QStringLiteral("S1"), QString::fromUtf8(c.activity), c.fromButton);
        survey->setModalPresentationStyle(kit::ModalPresentationStyle::FormSheet);
        survey->setModalTransitionStyle(kit::ModalTransitionStyle::CrossDissolve);
        window->rootViewController()->presentViewController(survey, true);
        survey->setDelegado(&host);
        survey->setPreferredContentSize(QSize(900, 620));
        QPointer<ZEncuesta> guard(survey);
        ASSERT_TRUE(waitFor([&] { return survey->appearance() == kit::ViewController::Appearance::Appeared; }));
        shelltest::pump();
        EXPECT_EQ(survey->navigation()->title(), QStringLiteral("Evaluación de la visita"));
        EXPECT_EQ(survey->navigation()->leftBarButtonItem() != nullptr, c.fromButton);
        if (c.fromButton && !c.back) shelltest::saveScreenshot(*window, QStringLiteral("tasks-survey-activity"));
        kit::BarButtonItem* item = c.back ? survey->navigation()->leftBarButtonItem() : survey->navigation()->rightBarButtonItem();
        tap(survey->barra()->widgetForItem(item));
        ASSERT_TRUE(waitFor([&] {
            shelltest::pump(1);
            return !guard || guard->appearance() == kit::ViewController::Appearance::Disappeared;
        }));
        EXPECT_EQ(host.calls.join(','), QString::fromUtf8(c.told));
        EXPECT_EQ(foundation::UserDefaults::standard().boolForKey(QStringLiteral("surveydoneprefskey") + QString::fromUtf8(c.activity)),
                  c.written);
    }
}

}  // namespace
