// The task screens as a representative uses them, from the home page of the whole shell: the task tab lists the
// pending tasks, a tap opens the detail; comment, "Realizada", "Anular" and "Ver Distribuidor"; a questionnaire
// answered and sent; the survey screen as the activity detail opens it. Screenshots for review.
#include "SurveyAnswering.h"
#include "TaskData.h"
#include "app/shell/ShellTestSupport.h"
#include "support/HeldRead.h"
#include "support/RefusedWrites.h"
#include "support/StatementCount.h"
#include "support/TextFitCheck.h"

#include "SUP_CMKTEVAL_HEAD.h"
#include "SUP_CMKTEVAL_HEADRESPOND_SURVEYOperation.h"
#include "app/common/AppNotifications.h"
#include "app/common/DCRoundSwitch.h"
#include "app/common/PackageDataWorker.h"
#include "app/common/ReadField.h"
#include "app/common/ZUIButton.h"
#include "app/shell/DetailViewController.h"
#include "app/tasks/TareaEscrituras.h"
#include "app/tasks/TareaTextos.h"
#include "app/tasks/TaskScreens.h"
#include "app/tasks/ZEncuesta.h"
#include "app/tasks/ZHTarea.h"
#include "app/tasks/ZTCRespuestas.h"
#include "app/tasks/ZTCuestionario.h"
#include "app/tasks/ZTPreguntas.h"
#include "app/tasks/ZTareaDetail.h"
#include "app/tasks/ZTareaList.h"
#include "kit/KitInput.h"
#include "kit/alert/AlertTestHook.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/PopoverController.h"
#include "kit/controller/ViewTag.h"
#include "kit/controls/BadgeView.h"
#include "kit/controls/Button.h"
#include "kit/controls/Label.h"
#include "kit/controls/Toolbar.h"
#include "kit/gesture/TapGestureRecognizer.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "mobile/entity/DeliveredRows.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

using Tab = DetailViewController::Tab;
using kittest::waitFor;

// A failed assertion ends this helper but not the test that called it, which goes on with the
// failure recorded. Callers therefore still check that the tap had its effect.
void tap(QWidget* w) {
    ASSERT_TRUE(w);
    kittest::click(w, w->rect().center());
}

// Gives null when the tag is not in the view or is not on a button. The tests use that null as
// proof that an action, such as cancelling, is not offered.
kit::Button* button(ZTareaDetail* d, int tag) { return qobject_cast<kit::Button*>(kit::viewWithTag(d->view(), tag)); }

// Null covers both a detail without a toolbar and a toolbar without that title, so tap() reports
// either one as a missing widget.
QWidget* toolbarButton(ZTareaDetail* d, const QString& title) {
    if (!d->toolbar()) return nullptr;
    for (kit::BarButtonItem* item : d->toolbar()->items())
        if (item->title() == title) return d->toolbar()->viewForItem(item);
    return nullptr;
}

// Presents the screen as a form sheet from the window's root and waits for it.
template <class Screen>
bool present(kit::Window& window, Screen* screen, QSize size) {
    screen->setModalPresentationStyle(kit::ModalPresentationStyle::FormSheet);
    window.rootViewController()->presentViewController(screen, false);
    screen->setPreferredContentSize(size);
    // The result tells whether the screen appeared before the wait ended. Its data may still be
    // loading then, so callers wait for loaded() separately.
    return waitFor([&] { return screen->appearance() == kit::ViewController::Appearance::Appeared; });
}

// Runs the real shell over test databases and keeps hold of the task list that the shell builds. A
// test delivers its rows first, then opens the shell or the task tab, then works through sheets,
// waiting at each step because reads and saves run off the main thread.
class TaskScreensTest : public shelltest::ShellFixture {
public:
    void SetUp() override {
        shelltest::ShellFixture::SetUp();
        // The screen registry is shared by the whole process. Resetting and installing again gives
        // the wrapper below the plain factory, not a wrapper from an earlier test whose fixture no
        // longer exists.
        ShellScreens::shared().reset();
        TaskScreens::install();
        auto inner = ShellScreens::shared().taskList;
        // The wrapper lets the usual factory make the pane and hands the same object on, noting it
        // on the way. The shell behaves as without it, and the tests get a typed pointer to the
        // list.
        ShellScreens::shared().taskList = [this, inner](ZTareaListDelegate* d) {
            HomePaneList* made = inner(d);
            list = dynamic_cast<ZTareaList*>(made);
            return made;
        };
        data = std::make_unique<tasktest::TaskData>(dir_.path());
        // "P1" is the partner number a task has by default and "D1" the one the distributor tests
        // use. Without these rows the titles would have no partner name to show.
        data->pointOfSale(1, "P1", "BAR LA PLAZA");
        data->distribuidor(2, "D1", "BEBIDAS DEL SUR");
        data->categoria(3, "ZT01", "Visita comercial");
        data->categoria(4, "ZT03", "Cuestionario");
    }
    void TearDown() override {
        // The shell is taken down before the databases are released, so that its screens do not
        // outlive the data they read.
        shelltest::ShellFixture::TearDown();
        data.reset();
    }

    // Opens the shell on the task tab.
    void openTasks() {
        openShell();
        pane()->changeViewToTareas();
        shelltest::pump();
        // The pointer is set when the shell asks the factory for its task pane, so it is null
        // until the tab has been built.
        ASSERT_TRUE(list);
        ASSERT_TRUE(waitFor([&] { return list->loaded(); })) << "the tasks read off the main thread";
        list->view()->resize(list->view()->size());
    }
    // Taps the row and waits for the detail on screen, with what it shows read.
    ZTareaDetail* openRow(int row) {
        list->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(row, 0));
        // A function that returns a value cannot use ASSERT_TRUE, so a failed wait is recorded and
        // the pointer is returned anyway. Callers must check it. Waiting for loaded() matters as
        // well as the appearance: the buttons depend on the activity and the type that were read.
        EXPECT_TRUE(waitFor([&] {
            return list->detalle() && list->detalle()->appearance() == kit::ViewController::Appearance::Appeared &&
                   list->detalle()->loaded();
        }));
        shelltest::pump();
        return list->detalle();
    }
    bool closed(QPointer<ZTareaDetail> d) {
        // The sheet may be deleted as it closes or stay as a hidden object, and both count as
        // closed. Callers take the QPointer before the tap that closes the sheet, since a plain
        // pointer could not tell the two apart.
        return waitFor([&] {
            shelltest::pump(1);
            return !d || d->appearance() == kit::ViewController::Appearance::Disappeared;
        });
    }
    // Reads the task from the database again. What the sheet holds is a separate matter, and the
    // tests of refused writes compare the two.
    std::shared_ptr<SUP_MIRVOTASK> stored(const std::string& id) { return SUP_MIRVOTASK::findByTaskId(id); }
    // The survey with a long category between the two, so that the last category's question (12/3) is not shown at
    // first.
    void encuestaConCategoriaLarga() {
        data->encuesta();
        // Six optional questions make the category tall enough to push the last one off the
        // screen, and being optional they do not affect whether the survey can be sent.
        for (int i = 0; i < 6; ++i)
            data->deliver<SUP_CMKTEVAL_QU>(data->cmkt, 200 + i, [&](SUP_CMKTEVAL_QU& x) {
                x.setID_SURVEY("S1"), x.setID_CAT("2"), x.setID_QU(std::to_string(i + 1)),
                    x.setPREGUNTA("¿Pregunta " + std::to_string(i + 1) + "?");
                x.setTIPO("2"), x.setOBLIGATORIA(""), x.setORDEN(std::to_string(i + 1)), x.setNO_APLICA("");
            });
        // ORDEN is a text. Compared as text, "1", "15" and "3" put this category between the other
        // two; compared as numbers, 15 would come last.
        data->deliver<SUP_CMKTEVAL_CAT>(data->cmkt, 199, [](SUP_CMKTEVAL_CAT& x) {
            x.setID_SURVEY("S1"), x.setID_CAT("2"), x.setDES_CATEGORIA("Exposición"), x.setORDEN("15");
        });
        // Key 102 is the "Imagen" category that encuesta() has just delivered, so this changes its
        // order and does not add a fourth category.
        data->deliver<SUP_CMKTEVAL_CAT>(data->cmkt, 102, [](SUP_CMKTEVAL_CAT& x) {
            x.setID_SURVEY("S1"), x.setID_CAT("12"), x.setDES_CATEGORIA("Imagen"), x.setORDEN("3");
        });
    }

    // The questionnaire task `id` opened from the list and its survey read ("Realizar Evaluación"); none when it
    // did not open.
    ZTareaDetail* openQuestionnaire(const char* id) {
        // The task is delivered before the list opens, so the first read finds it. Row 0 is right
        // as long as the test has delivered no other task.
        data->tarea(10, {.id = id, .tipo = "ZT03", .desc = "Encuesta de surtido"});
        openTasks();
        ZTareaDetail* detail = openRow(0);
        if (!detail) return nullptr;
        tap(button(detail, ZTareaDetail::kTagPrincipal));
        // The send button and the questionnaire exist only after the tap, so the pointers are
        // tested before loaded(). Giving up with null keeps the caller from answering a survey
        // that is not there.
        if (!waitFor([&] { return detail->botonEnviar() && detail->cuestionario() && detail->cuestionario()->loaded(); }))
            return nullptr;
        shelltest::pump();
        return detail;
    }

    // "Enviar Evaluación" tapped and refused with the alert of a mandatory question without an answer, closed.
    bool refusedForAMandatoryQuestion(ZTareaDetail* detail) {
        tap(detail->botonEnviar());
        // False means that no alert came at all. A wrong title or message is recorded as a
        // failure, but the alert is still closed and the result is true, so the rest of the test
        // does not run behind an open alert.
        if (!waitFor([] { return !kit::AlertTestHook::visibleAlerts().isEmpty(); })) return false;
        EXPECT_EQ(kit::AlertTestHook::topAlert().title(), QStringLiteral("Aviso"));
        EXPECT_EQ(kit::AlertTestHook::topAlert().message(), QStringLiteral("Debe responder a todas las preguntas obligatorias"));
        kit::AlertTestHook::tap(kit::AlertTestHook::topAlert(), 0);
        shelltest::pump();
        return true;
    }
    // The category of `cat` comes into view (a refusal scrolls it there, animated).
    bool comesIntoView(ZEncuesta* survey, const std::string& cat) {
        // This looks without scrolling. questionRow() would bring the category into view itself
        // and so hide a refusal that failed to do it. Pumping on each turn lets the animated
        // scroll move on.
        return waitFor([&] {
            shelltest::pump(1);
            return tasktest::inView(survey, cat);
        });
    }

    std::unique_ptr<tasktest::TaskData> data;
    // Not owned here: the shell's pane is the object, and the pointer is good while the shell is
    // open.
    ZTareaList* list = nullptr;
};

TEST_F(TaskScreensTest, CommentAndDoneFromTheHomePage) {
    auto t1 = data->tarea(10, {.id = "T1", .actividad = std::string("A1")});
    data->actividadAbierta(20, "A1", "ZP10");
    data->responsable(30, 10, "T1", "X", "Luis", "Gómez");
    // The line with IND "01" has the lower key and comes first in the list. The comment is
    // therefore read as "segunda líneaPrimera línea. ", while the rewrite picks its line by IND
    // and lands on key 41.
    data->linea(40, 10, "T1", "01", "segunda línea");
    data->linea(41, 10, "T1", "00", "Primera línea. ");
    // The second task differs in two ways, a distributor as partner and no activity, so the second
    // half of the test sees a toolbar with one button and no cancel button.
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
    // The partner's name has no accessor on the cell, so the labels inside it are searched. The
    // row shows the name capitalised, whereas the detail's title below keeps "BAR LA PLAZA" as
    // stored.
    for (auto* label : first->findChildren<kit::Label*>()) partners << label->text();
    EXPECT_TRUE(partners.contains(QStringLiteral("Bar La Plaza"))) << partners.join(',').toStdString();
    shelltest::saveScreenshot(*window, QStringLiteral("tasks-list"));

    ZTareaDetail* detail = openRow(0);
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->preferredContentSize(), QSize(960, 600));
    EXPECT_EQ(detail->navigation()->title(), QStringLiteral("Tarea en BAR LA PLAZA"));
    // Two buttons need the 200-wide frame; 135 is the width for a single one.
    EXPECT_GE(detail->toolbar()->width(), 200) << "Ver PdV and Ver Actividad";
    EXPECT_TRUE(toolbarButton(detail, QStringLiteral("Ver PdV")));
    EXPECT_TRUE(toolbarButton(detail, QStringLiteral("Ver Actividad")));
    ASSERT_TRUE(button(detail, ZTareaDetail::kTagPrincipal));
    EXPECT_EQ(button(detail, ZTareaDetail::kTagPrincipal)->currentTitle(), QStringLiteral("Realizada"));
    ASSERT_TRUE(button(detail, ZTareaDetail::kTagAnular)) << "an ordinary open activity allows cancelling";
    EXPECT_EQ(detail->comentario()->text(), QStringLiteral("segunda líneaPrimera línea. "));
    EXPECT_EQ(detail->header()->detalleFila(ZHTarea::Fila::Importancia), QStringLiteral("Alta"));
    EXPECT_EQ(detail->header()->detalleFila(ZHTarea::Fila::Gestor), QStringLiteral("Luis Gómez"));
    EXPECT_EQ(detail->header()->detalleFila(ZHTarea::Fila::Estado), QStringLiteral("Pendiente"));
    shelltest::saveScreenshot(*window, QStringLiteral("tasks-detail"));

    // A new comment, then "Realizada": the comment goes into line "00", the other line goes, the task closes.
    detail->comentario()->setText(QString());
    // The text goes through the editor as keystrokes, the way a user enters it, and isModify()
    // must notice it. That flag decides whether leaving the sheet saves a comment.
    kittest::typeText(detail->comentario()->editor(), QStringLiteral("Revisado con el encargado"));
    EXPECT_TRUE(detail->isModify());
    // Taken before the tap, because the sheet may no longer exist when its closing is checked.
    QPointer<ZTareaDetail> guard(detail);
    tap(button(detail, ZTareaDetail::kTagPrincipal));
    ASSERT_TRUE(closed(guard));
    EXPECT_EQ(stored("T1")->STATUS(), std::optional<std::string>("E0003"));
    EXPECT_TRUE(stored("T1")->isPending());
    EXPECT_TRUE(stored("T1")->CLOUSURE_DATE());
    EXPECT_EQ(SUP_MIRVOTASK_COMMENTS::find(41)->TASK_UPDATE_COMMENTSIM_TEXT(),
              std::optional<std::string>("Revisado con el encargado"));
    EXPECT_EQ(SUP_MIRVOTASK_COMMENTS::find(40)->pendingChange(), u'D');
    // The badge is looked up on every turn and tested for null, so the wait holds even if the
    // badge is replaced while the count goes from 2 to 1.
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
    // Opening the partner is no decision about the task: it stays pending and no operation is
    // queued for it.
    EXPECT_EQ(stored("T2")->STATUS(), std::optional<std::string>("E0001"));
    EXPECT_FALSE(stored("T2")->isPending());
    (void)t1;
}

TEST_F(TaskScreensTest, CancelSavesAnEditedCommentOnLeaving) {
    data->tarea(10, {.id = "T1", .actividad = std::string("A1")});
    // T1 points to a closed activity of an ordinary type, which allows cancelling. T2 gets an open
    // follow-up type, which forbids it.
    data->actividadCerrada(20, "A1", "ZA10");
    data->tarea(11, {.id = "T2", .actividad = std::string("A2")});
    data->actividadAbierta(21, "A2", "ZP61");
    openTasks();
    ZTareaDetail* followUp = openRow(1);
    ASSERT_TRUE(followUp);
    EXPECT_FALSE(button(followUp, ZTareaDetail::kTagAnular)) << "a follow-up activity forbids cancelling";
    QPointer<ZTareaDetail> g0(followUp);
    // The left bar button leaves the sheet without closing the task. The comment was not edited,
    // so this must not queue a comment line.
    tap(followUp->barra()->widgetForItem(followUp->navigation()->leftBarButtonItem()));
    ASSERT_TRUE(closed(g0));
    EXPECT_TRUE(SUP_MIRVOTASK_COMMENTS::getPendingObjects().empty()) << "leaving without editing writes nothing";

    ZTareaDetail* detail = openRow(0);
    ASSERT_TRUE(detail);
    // The task has no comment line yet, so the text ends up in a creation and is later read from
    // the upsert field, not the update field.
    kittest::typeText(detail->comentario()->editor(), QStringLiteral("No procede"));
    QPointer<ZTareaDetail> guard(detail);
    tap(button(detail, ZTareaDetail::kTagAnular));
    ASSERT_TRUE(closed(guard));
    ASSERT_TRUE(waitFor([&] { return list->loaded(); }));
    shelltest::pump();
    EXPECT_EQ(stored("T1")->STATUS(), std::optional<std::string>("E0010"));
    // The save starts as the sheet disappears, after the close: the list may have read before it ends.
    ASSERT_TRUE(waitFor([] { return !SUP_MIRVOTASK_COMMENTS::getPendingObjects().empty(); }));
    const auto lines = SUP_MIRVOTASK_COMMENTS::getPendingObjects();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->TASK_UPSERT_COMMENTSIM_TEXT(), std::optional<std::string>("No procede"));
    // T1 is cancelled and out of the list; the follow-up task is the one still counted.
    EXPECT_EQ(list->contadorElementos(), 1);
}

// "Realizada" and "Anular" close the task the sheet holds: a close the database refuses is told, the sheet stays with
// the task still open on it and in the store, and the next try closes it.
TEST_F(TaskScreensTest, AClosingTheDatabaseRefusesLeavesTheTaskOpenForAnotherTry) {
    // Both tasks share one open activity of an ordinary type, so either button is offered
    // whichever task a pass opens.
    data->tarea(10, {.id = "T1", .actividad = std::string("A1")});
    data->tarea(11, {.id = "T2", .actividad = std::string("A1")});
    data->actividadAbierta(20, "A1", "ZP10");
    const struct {
        const char* name;
        int tag;
        const char* closedAs;
    } closings[] = {{"Realizada", ZTareaDetail::kTagPrincipal, "E0003"}, {"Anular", ZTareaDetail::kTagAnular, "E0010"}};
    openTasks();
    // Each pass ends with its task closed, which moves the other one up to row 0. The id is read
    // from the sheet, so the test does not depend on which task comes first.
    for (const auto& c : closings) {
        SCOPED_TRACE(c.name);
        ZTareaDetail* detail = openRow(0);
        ASSERT_TRUE(detail);
        const std::string id = detail->tarea()->TASK_ID();
        QPointer<ZTareaDetail> guard(detail);
        // Set up after the sheet has opened and limited to the task table, so the write that
        // closes the task is what gets refused.
        testsupport::RefusedWrites refused(*data->mirvo, {SUP_MIRVOTASK::metaData().table()});
        tap(button(detail, c.tag));
        shelltest::settle();
        const auto alerts = kit::AlertTestHook::visibleAlerts();
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_EQ(alerts.first().title(), TareaTextos::kError);
        kit::AlertTestHook::tap(alerts.first(), 0);
        // The pointer is checked first because the lines after it use the sheet.
        ASSERT_TRUE(guard) << "the sheet went with a close that did not happen";
        EXPECT_EQ(detail->appearance(), kit::ViewController::Appearance::Appeared);
        // The sheet's object and the stored row are checked separately. A status left on the
        // object after the refusal would make the sheet show a closed task, and would go unseen if
        // only the database were read.
        EXPECT_EQ(detail->tarea()->STATUS(), std::optional<std::string>("E0001")) << "the sheet's task kept the close";
        EXPECT_FALSE(detail->tarea()->CLOUSURE_DATE());
        EXPECT_EQ(stored(id)->STATUS(), std::optional<std::string>("E0001"));
        EXPECT_FALSE(stored(id)->isPending());

        // The sheet has not been opened again, so the second tap works on the same task object
        // that went through the refusal.
        refused.release();
        tap(button(detail, c.tag));
        ASSERT_TRUE(closed(guard));
        EXPECT_EQ(stored(id)->STATUS(), std::optional<std::string>(c.closedAs));
        EXPECT_TRUE(stored(id)->isPending());
        EXPECT_TRUE(stored(id)->CLOUSURE_DATE());
        EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty());
        // The next pass taps row 0, which is the other task only once the list has read again
        // after this close.
        ASSERT_TRUE(waitFor([&] { return list->loaded(); }));
        shelltest::pump();
    }
}

// A question the user has not answered shows so, its switch without a value, and nothing is sent for it:
// "Enviar Evaluación" refuses while a mandatory one has no answer and brings it into view; an answer given stays
// with its question when its row goes out of view.
TEST_F(TaskScreensTest, AnUnansweredQuestionShowsAsUnansweredAndIsNotSent) {
    encuestaConCategoriaLarga();
    data->tarea(10, {.id = "T3", .tipo = "ZT03", .desc = "Encuesta de surtido"});
    openTasks();
    ZTareaDetail* detail = openRow(0);
    ASSERT_TRUE(detail);
    EXPECT_EQ(button(detail, ZTareaDetail::kTagPrincipal)->currentTitle(), QStringLiteral("Realizar Evaluación"));
    EXPECT_FALSE(button(detail, ZTareaDetail::kTagAnular));
    shelltest::saveScreenshot(*window, QStringLiteral("tasks-questionnaire-task"));
    tap(button(detail, ZTareaDetail::kTagPrincipal));
    ASSERT_TRUE(waitFor([&] { return detail->botonEnviar() && detail->cuestionario() && detail->cuestionario()->loaded(); }));
    shelltest::pump();
    EXPECT_EQ(detail->navigation()->title(), QStringLiteral("Evaluación de la visita"));
    // The optional holds a value, and that value is an empty string: the channel is set but blank,
    // which is not the same as no channel.
    EXPECT_EQ(detail->canal(), std::optional<QString>(QString()));
    EXPECT_FALSE(kit::viewWithTag(detail->view(), ZTareaDetail::kTagComentario)) << "the task view gave way";
    ZEncuesta* survey = detail->cuestionario();
    // Three categories must be there, or the long one in the middle would not push 12/3 out of
    // view as the later steps need.
    ASSERT_EQ(survey->categorias().size(), 3u);
    ASSERT_TRUE(survey->respuestas());
    EXPECT_TRUE(survey->respuestas()->empty()) << "no answer the user did not give";
    kit::TableViewCell* first = tasktest::questionRow(survey, "1", "23");
    ASSERT_TRUE(first);
    auto* sw = qobject_cast<DCRoundSwitch*>(first->accessoryView());
    ASSERT_TRUE(sw);
    EXPECT_FALSE(sw->hasValue()) << "neither \"Si\" nor \"No\"";
    EXPECT_EQ(first->detailTextLabel()->text(), QStringLiteral("Sin responder"));
    shelltest::saveScreenshot(*window, QStringLiteral("tasks-questionnaire"));

    // Nothing is answered yet, so this first refusal could be due to either mandatory question.
    // The second one, after 1/23, can only be due to 12/3.
    ASSERT_TRUE(refusedForAMandatoryQuestion(detail));
    EXPECT_EQ(stored("T3")->STATUS(), std::optional<std::string>("E0001"));

    ASSERT_TRUE(tasktest::answer(survey, "1", "23", true));
    // The switch is already on at this point; the wait is for the answer to reach the survey's
    // map, which is what the send uses.
    ASSERT_TRUE(waitFor([&] { return survey->respuestas()->count(EncuestaRespuestas::clave("1", "23")); }));
    EXPECT_EQ(survey->respuestas()->at(EncuestaRespuestas::clave("1", "23"))->RESP_SINO(), "X");
    EXPECT_EQ(tasktest::questionRow(survey, "1", "23")->detailTextLabel()->text(), QString());

    // 12/3, mandatory, lies in the last category, out of view: the refusal scrolls it in.
    ASSERT_FALSE(tasktest::inView(survey, "12")) << "the fixture shows 12/3 only after a scroll";
    ASSERT_TRUE(refusedForAMandatoryQuestion(detail));
    ASSERT_TRUE(comesIntoView(survey, "12")) << "the unanswered mandatory question is brought into view";
    kit::TableViewCell* cartel = tasktest::questionRow(survey, "12", "3");
    ASSERT_TRUE(cartel);
    EXPECT_EQ(cartel->detailTextLabel()->text(), QStringLiteral("Sin responder"));
    // This time the answer is "No". It must count as an answer and be sent as "-", unlike a
    // question left alone.
    ASSERT_TRUE(tasktest::answer(survey, "12", "3", false));
    ASSERT_TRUE(waitFor([&] { return survey->respuestas()->count(EncuestaRespuestas::clave("12", "3")); }));

    // Drawn again, the first question shows the answer given while it was out of view.
    DCRoundSwitch* again = tasktest::questionSwitch(survey, "1", "23");
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->hasValue() && again->isOn());

    QPointer<ZTareaDetail> guard(detail);
    tap(detail->botonEnviar());
    ASSERT_TRUE(closed(guard));
    ASSERT_TRUE(waitFor([&] { return list->loaded(); }));
    EXPECT_EQ(stored("T3")->STATUS(), std::optional<std::string>("E0003"));
    const auto answers = SUP_CMKTEVAL_HEADRESPOND_SURVEYOperation::getPendingObjects();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]->IM_TASK_ID(), std::optional<std::string>("T3"));
    EXPECT_EQ(answers[0]->IM_TASK_TYPE(), std::optional<std::string>("ZT03"));
    EXPECT_EQ(answers[0]->IM_ID_SURVEY(), std::optional<std::string>("S1"));
    std::map<std::string, std::string> sent;
    // Collecting by "category/question" makes the comparison independent of the order of the
    // lines, and an extra line for an unanswered question would show up as an extra entry.
    for (const auto& l : answers[0]->IM_ZNO_TT_SURVEY_RESP()) sent[l->ID_CAT() + "/" + l->ID_QU()] = l->RESP_SINO();
    EXPECT_EQ(sent, (std::map<std::string, std::string>{{"1/23", "X"}, {"12/3", "-"}}))
        << "what the user answered, and nothing for the questions left unanswered";
    EXPECT_EQ(list->contadorElementos(), 0);
    EXPECT_EQ(list->tituloCabecera(), QStringLiteral("No existen Tareas"));
}

// A synchronization that ends while the questionnaire is open hands the task another survey and changes whether
// the shown survey's question 12/3, never scrolled to nor answered, is mandatory: "Enviar Evaluación" goes by the
// survey shown as it now is, reads nothing on the main thread, and sends no answer for 12/3.
struct MandatoryChange {
    const char* what;
    const char* before;  // 12/3's mark when the task is opened
    const char* after;   // and once the synchronization has ended
    bool refused;        // the send waits for 12/3's answer
};

// GoogleTest finds this by the type's namespace and prints the case's name in place of the raw
// bytes, so it has to stay beside the struct.
void PrintTo(const MandatoryChange& c, std::ostream* os) { *os << c.what; }

class QuestionnaireAfterASynchronization : public TaskScreensTest, public ::testing::WithParamInterface<MandatoryChange> {};

TEST_P(QuestionnaireAfterASynchronization, SendsByTheMandatoryQuestionsAsTheyNowAre) {
    const MandatoryChange& c = GetParam();
    // Key 113 is the row that encuesta() gives to 12/3, so each call replaces that question. The
    // first call sets the mark before the survey opens, the second before the synchronization is
    // announced.
    const auto cartel = [this](const char* obligatoria) {
        data->deliver<SUP_CMKTEVAL_QU>(data->cmkt, 113, [&](SUP_CMKTEVAL_QU& x) {
            x.setID_SURVEY("S1"), x.setID_CAT("12"), x.setID_QU("3"), x.setPREGUNTA("¿Está el cartel visible?");
            x.setTIPO("2"), x.setOBLIGATORIA(obligatoria), x.setORDEN("1"), x.setNO_APLICA("");
        });
    };
    encuestaConCategoriaLarga();
    cartel(c.before);
    ZTareaDetail* detail = openQuestionnaire("T5");
    ASSERT_TRUE(detail);
    ZEncuesta* survey = detail->cuestionario();
    // One of the two possible mandatory questions is answered, so the result of the send depends
    // on 12/3's mark alone.
    ASSERT_TRUE(tasktest::answer(survey, "1", "23", true));
    ASSERT_TRUE(waitFor([&] { return survey->respuestas()->count(EncuestaRespuestas::clave("1", "23")); }));

    // S1 is no longer valid today and S2 takes its place for the task; the survey shown stays S1.
    const mobile::Date hoy = mobile::DateTime::now().date();
    data->deliver<SUP_CMKTEVAL_HEAD>(data->cmkt, 100, [&](SUP_CMKTEVAL_HEAD& h) {
        h.setID_SURVEY("S1"), h.setTITULO("Evaluación de la visita");
        // The last valid day is now 31 December of last year: in 2026 the range is 2025 alone, so
        // S1 has expired whatever the day of the run. S2, below, reaches to the end of next year.
        h.setF_DESDE(mobile::Date(hoy.year() - 1, 1, 1)), h.setF_HASTA(mobile::Date(hoy.year() - 1, 12, 31));
    });
    data->deliver<SUP_CMKTEVAL_HEAD>(data->cmkt, 300, [&](SUP_CMKTEVAL_HEAD& h) {
        h.setID_SURVEY("S2"), h.setTITULO("Evaluación nueva");
        h.setF_DESDE(mobile::Date(hoy.year() - 1, 1, 1)), h.setF_HASTA(mobile::Date(hoy.year() + 1, 12, 31));
    });
    cartel(c.after);
    // The rows are already in place when the end of the synchronization is posted, because the
    // open screens read again on this notice. The package name says which data has changed.
    shelltest::post(AppNotifications::kFinSincronizacion, {{AppNotifications::kSyncPackage, QStringLiteral("CMKT:1.0")}});
    // Both the sheet and the survey must have finished reading. A send tapped earlier could still
    // go by the old marks.
    ASSERT_TRUE(shelltest::settleUntil([&] { return detail->loaded() && survey->loaded(); }));
    EXPECT_EQ(survey->respuestas()->at(EncuestaRespuestas::clave("1", "23"))->RESP_SINO(), "X") << "the answer given stays";

    QPointer<ZTareaDetail> guard(detail);
    {
        // The inner block limits the count to the tap itself. Statements run by the waits and
        // checks after it do not belong to the send and would spoil the zero; on a failure first()
        // shows the statement that ran.
        testsupport::StatementCount mainThread({data->mirvo.get(), data->cmkt.get()});
        tap(detail->botonEnviar());
        EXPECT_EQ(mainThread.count(), 0) << mainThread.first();
    }
    if (c.refused) {
        ASSERT_TRUE(waitFor([] { return !kit::AlertTestHook::visibleAlerts().isEmpty(); }));
        EXPECT_EQ(kit::AlertTestHook::topAlert().message(), TareaTextos::kFaltanObligatorias);
        kit::AlertTestHook::tap(kit::AlertTestHook::topAlert(), 0);
        shelltest::pump();
        // The refusal leaves the task pending. The sheet is still open here, so this case ends
        // without the checks on sent answers below.
        EXPECT_EQ(stored("T5")->STATUS(), std::optional<std::string>("E0001"));
        EXPECT_TRUE(comesIntoView(survey, "12")) << "12/3, made mandatory, is brought into view";
        return;
    }
    ASSERT_TRUE(closed(guard));
    EXPECT_EQ(stored("T5")->STATUS(), std::optional<std::string>("E0003"));
    const auto answers = SUP_CMKTEVAL_HEADRESPOND_SURVEYOperation::getPendingObjects();
    ASSERT_EQ(answers.size(), 1u);
    // The answers go out under S1, the survey the user saw and answered, although S2 is the one
    // now valid for the task.
    EXPECT_EQ(answers[0]->IM_ID_SURVEY(), std::optional<std::string>("S1"));
    std::map<std::string, std::string> sent;
    for (const auto& l : answers[0]->IM_ZNO_TT_SURVEY_RESP()) sent[l->ID_CAT() + "/" + l->ID_QU()] = l->RESP_SINO();
    EXPECT_EQ(sent, (std::map<std::string, std::string>{{"1/23", "X"}})) << "nothing for 12/3, never answered";
}

INSTANTIATE_TEST_SUITE_P(TaskScreens, QuestionnaireAfterASynchronization,
                         ::testing::Values(MandatoryChange{"made optional", "X", "", false},
                                           MandatoryChange{"made mandatory", "", "X", true}));

// A task's comment through a synchronization that changes it: what is being typed stays and the new comment is
// told; a comment typed back to what was read is unchanged and closing the sheet writes nothing.
TEST_F(TaskScreensTest, ATaskCommentBeingTypedKeepsItsTextThroughASynchronization) {
    data->tarea(10, {.id = "T1", .actividad = std::string("A1")});
    data->actividadAbierta(20, "A1", "ZP10");
    data->linea(41, 10, "T1", "00", "Primera línea.");
    openTasks();
    ZTareaDetail* detail = openRow(0);
    ASSERT_TRUE(detail);
    kit::TextView* comment = detail->comentario();
    ASSERT_EQ(comment->text(), QStringLiteral("Primera línea."));
    // The field has to be in use when the synchronization arrives, since that is when replacing
    // its text would disturb the user.
    comment->becomeFirstResponder();
    kittest::typeText(comment->editor(), QStringLiteral(" Más"));
    const QString typed = comment->text();
    EXPECT_TRUE(detail->isModify());
    // Key 41 is delivered again with another text, which is how a change made on the server
    // reaches the device.
    data->linea(41, 10, "T1", "00", "Cambiada en el servidor.");
    shelltest::post(AppNotifications::kFinSincronizacion, {{AppNotifications::kSyncPackage, QStringLiteral("MIRVO:1.0")}});
    shelltest::settle();
    EXPECT_EQ(comment->text(), typed);
    // The newer text is shown in a notice beside the field, so the user learns of it while the
    // typed text stays.
    EXPECT_EQ(ReadField::of(comment)->notice(), ReadField::noticeText(QStringLiteral("Cambiada en el servidor.")));
    // Typed back to what the field started from: nothing of the user's is left to write.
    comment->replaceCharacters(kit::TextRange{0, static_cast<int>(comment->text().size())}, QStringLiteral("Primera línea."));
    // The comparison is with the text the field started from, not with the server's newer one.
    // Measured against the newer text, this comment would count as an edit and closing would
    // overwrite the server's change.
    EXPECT_FALSE(detail->isModify());
    // Giving up the focus ends the editing, and with nothing of the user's to protect the field
    // can take the newer text.
    comment->resignFirstResponder();
    shelltest::settle();
    EXPECT_EQ(comment->text(), QStringLiteral("Cambiada en el servidor.")) << "an unchanged comment takes the newer one";
    EXPECT_FALSE(detail->isModify());
}

// A mandatory question the survey cannot show (its category is not on the device) cannot be answered: the send
// refuses; once a synchronization brings its category, the refusal brings it into view, and answered, the task closes.
TEST_F(TaskScreensTest, AMandatoryQuestionNotShownYetHoldsTheSendUntilItIsAnswered) {
    encuestaConCategoriaLarga();
    // Question 7/1 belongs to a category that has no row yet. The survey draws questions by
    // category, so this one is in the data but nowhere on the screen.
    data->deliver<SUP_CMKTEVAL_QU>(data->cmkt, 114, [&](SUP_CMKTEVAL_QU& x) {
        x.setID_SURVEY("S1"), x.setID_CAT("7"), x.setID_QU("1"), x.setPREGUNTA("¿Hay nevera propia?");
        x.setTIPO("2"), x.setOBLIGATORIA("X"), x.setORDEN("1"), x.setNO_APLICA("");
    });
    ZTareaDetail* detail = openQuestionnaire("T6");
    ASSERT_TRUE(detail);
    ZEncuesta* survey = detail->cuestionario();
    // With 1/23 and 12/3 answered, each mandatory question on the screen has an answer, so the
    // refusal that follows can only come from 7/1.
    ASSERT_TRUE(tasktest::answer(survey, "1", "23", false));
    ASSERT_TRUE(tasktest::answer(survey, "12", "3", true));
    ASSERT_TRUE(refusedForAMandatoryQuestion(detail));
    EXPECT_EQ(stored("T6")->STATUS(), std::optional<std::string>("E0001"));

    data->deliver<SUP_CMKTEVAL_CAT>(data->cmkt, 107, [](SUP_CMKTEVAL_CAT& x) {
        x.setID_SURVEY("S1"), x.setID_CAT("7"), x.setDES_CATEGORIA("Frío"), x.setORDEN("20");
    });
    shelltest::post(AppNotifications::kFinSincronizacion, {{AppNotifications::kSyncPackage, QStringLiteral("CMKT:1.0")}});
    // Four categories prove that the read which finished is the one that saw the new row; loaded()
    // alone could still be true from the read before.
    ASSERT_TRUE(shelltest::settleUntil([&] { return survey->loaded() && survey->categorias().size() == 4; }));
    kit::TableView* categories = survey->listadoCategorias();
    // The list goes back to its start because answering 12/3 had scrolled it down, perhaps far
    // enough for the new category to be visible at once.
    categories->scrollToRowAtIndexPath(kit::IndexPath::forRow(0, 0), kit::TableViewScrollPosition::Top, false);
    shelltest::pump();
    ASSERT_FALSE(tasktest::inView(survey, "7")) << "the new category starts out of view";
    // This refusal differs from the first in that the question now has a place on the screen to
    // scroll to.
    ASSERT_TRUE(refusedForAMandatoryQuestion(detail));
    ASSERT_TRUE(comesIntoView(survey, "7")) << "the new category's question is brought into view";
    ASSERT_TRUE(tasktest::answer(survey, "7", "1", true));
    QPointer<ZTareaDetail> guard(detail);
    tap(detail->botonEnviar());
    ASSERT_TRUE(closed(guard));
    EXPECT_EQ(stored("T6")->STATUS(), std::optional<std::string>("E0003"));
}

// A comment save the database refuses is told once, whether the sheet stays or has gone; the text stays changed, in the
// sheet that stays or in the sheet opened again for the task, and the next leaving saves it.
TEST_F(TaskScreensTest, ARefusedCommentIsToldOnceAndSavedAtTheNextLeaving) {
    data->encuesta();
    data->tarea(10, {.id = "T3", .tipo = "ZT03", .desc = "Encuesta de surtido"});
    data->tarea(11, {.id = "T4", .desc = "Visita de cortesía"});
    // Finds the unsent comment of one task among all pending lines; an empty result means that no
    // save for that task has reached the database.
    const auto comentario = [](const std::string& id) -> std::optional<std::string> {
        for (const auto& line : SUP_MIRVOTASK_COMMENTS::getPendingObjects())
            if (line->TASK_ID() == id) return line->TASK_UPSERT_COMMENTSIM_TEXT();
        return std::nullopt;
    };
    // The exact count of one is the point: a second alert for the same refused save would fail
    // here. The alert is then closed so that the next steps find none left over.
    const auto toldOnce = [] {
        const auto alerts = kit::AlertTestHook::visibleAlerts();
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_EQ(alerts.first().title(), TareaTextos::kError);
        EXPECT_EQ(alerts.first().message(), TareaTextos::kComentarioBloqueado);
        kit::AlertTestHook::tap(alerts.first(), 0);
    };
    openTasks();
    ASSERT_EQ(list->contadorElementos(), 2);
    // Opens rows until the wanted task appears and leaves any other sheet by its left button, so
    // the order of the list does not matter. Leaving an unedited sheet saves nothing, so the
    // search does not disturb the pending lines.
    const auto openTask = [&](const std::string& id) -> ZTareaDetail* {
        for (int row = 0; row < 2; ++row) {
            ZTareaDetail* detail = openRow(row);
            if (!detail || detail->tarea()->TASK_ID() == id) return detail;
            QPointer<ZTareaDetail> other(detail);
            tap(detail->barra()->widgetForItem(detail->navigation()->leftBarButtonItem()));
            if (!closed(other)) return nullptr;
        }
        return nullptr;
    };
    {
        SCOPED_TRACE("the sheet stays: the questionnaire takes the comment's place");
        ZTareaDetail* detail = openTask("T3");
        ASSERT_TRUE(detail);
        // Just the comment table is refused. The questionnaire can still open, and the alert can
        // only be about the comment.
        testsupport::RefusedWrites refused(*data->mirvo, {SUP_MIRVOTASK_COMMENTS::metaData().table()});
        kittest::typeText(detail->comentario()->editor(), QStringLiteral("Encargado ausente"));
        // The questionnaire takes the place of the comment field, so the typed text is saved at
        // this moment, while the sheet stays open.
        tap(button(detail, ZTareaDetail::kTagPrincipal));
        ASSERT_TRUE(waitFor([&] { return detail->botonEnviar() && detail->cuestionario() && detail->cuestionario()->loaded(); }));
        shelltest::settle();
        toldOnce();
        EXPECT_TRUE(detail->isModify()) << "a refused comment counts as saved";
        EXPECT_FALSE(comentario("T3"));

        refused.release();
        ASSERT_TRUE(tasktest::answer(detail->cuestionario(), "1", "23", true));
        ASSERT_TRUE(tasktest::answer(detail->cuestionario(), "12", "3", true));
        QPointer<ZTareaDetail> guard(detail);
        // The send closes the sheet, and that leaving gives the unsaved comment its second chance.
        // No text is typed again in between.
        tap(detail->botonEnviar());
        ASSERT_TRUE(closed(guard));
        shelltest::settle();
        EXPECT_EQ(comentario("T3"), std::optional<std::string>("Encargado ausente"));
        EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty());
    }
    {
        SCOPED_TRACE("the sheet has gone");
        // T3 is closed by now, so the list holds one task; waiting for that count keeps openTask()
        // from tapping a row that is about to go.
        ASSERT_TRUE(waitFor([&] { return list->loaded() && list->contadorElementos() == 1; }));
        ZTareaDetail* detail = openTask("T4");
        ASSERT_TRUE(detail);
        testsupport::RefusedWrites refused(*data->mirvo, {SUP_MIRVOTASK_COMMENTS::metaData().table()});
        kittest::typeText(detail->comentario()->editor(), QStringLiteral("Volver el lunes"));
        QPointer<ZTareaDetail> guard(detail);
        tap(detail->barra()->widgetForItem(detail->navigation()->leftBarButtonItem()));
        ASSERT_TRUE(closed(guard));
        // The comment is written on a worker lane after the sheet has closed. Without waiting for
        // the lane, the alert check could run before the refusal has happened.
        PackageDataWorker::waitForLane(TareaEscrituras::carril());
        shelltest::settle();
        toldOnce();
        EXPECT_FALSE(comentario("T4"));
        // Writes are allowed again before the sheet is reopened, so the next leaving can save what
        // this one could not.
        refused.release();
        // Opened again, the sheet shows the refused text as the user's edit, and leaving saves it.
        ZTareaDetail* again = openTask("T4");
        ASSERT_TRUE(again);
        ASSERT_TRUE(waitFor([&] { return again->comentario()->text() == QStringLiteral("Volver el lunes"); }))
            << again->comentario()->text().toStdString();
        // The recovered text must count as an edit. If it were taken as the text that was read,
        // leaving would find nothing changed and the comment would be lost.
        EXPECT_TRUE(again->isModify());
        QPointer<ZTareaDetail> left(again);
        tap(again->barra()->widgetForItem(again->navigation()->leftBarButtonItem()));
        ASSERT_TRUE(closed(left));
        PackageDataWorker::waitForLane(TareaEscrituras::carril());
        shelltest::settle();
        EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty());
        EXPECT_EQ(comentario("T4"), std::optional<std::string>("Volver el lunes"));
    }
}

// The questionnaire writes on the task as stored: the comment typed before "Realizar Evaluación" is kept, a close
// the database refuses is told with the answers withdrawn and the sheet left for another try, and the next "Enviar
// Evaluación" closes the task and sends the answers once.
TEST_F(TaskScreensTest, AQuestionnaireKeepsItsCommentAndTriesAgainAfterARefusedClose) {
    data->encuesta();
    data->tarea(10, {.id = "T3", .tipo = "ZT03", .desc = "Encuesta de surtido"});
    openTasks();
    ZTareaDetail* detail = openRow(0);
    ASSERT_TRUE(detail);
    kittest::typeText(detail->comentario()->editor(), QStringLiteral("Encargado ausente"));
    tap(button(detail, ZTareaDetail::kTagPrincipal));
    ASSERT_TRUE(waitFor([&] { return detail->botonEnviar() && detail->cuestionario() && detail->cuestionario()->loaded(); }));
    // Lets the comment save started by the tap finish, so that the check below and the write
    // refusal further down do not meet it halfway.
    shelltest::settle();
    ASSERT_TRUE(tasktest::answer(detail->cuestionario(), "1", "23", true));
    ASSERT_TRUE(tasktest::answer(detail->cuestionario(), "12", "3", true));
    // Gives the text only when there is exactly one pending line, so a second line created by
    // mistake shows as a missing comment.
    const auto comentario = [] {
        const auto lines = SUP_MIRVOTASK_COMMENTS::getPendingObjects();
        return lines.size() == 1 ? lines[0]->TASK_UPSERT_COMMENTSIM_TEXT() : std::nullopt;
    };
    EXPECT_EQ(comentario(), std::optional<std::string>("Encargado ausente"));

    // Refusing the task table leaves the comment and the survey answers writable. The answers can
    // then be queued while the close fails, which is the state that has to be undone.
    testsupport::RefusedWrites refused(*data->mirvo, {SUP_MIRVOTASK::metaData().table()});
    QPointer<ZTareaDetail> guard(detail);
    tap(detail->botonEnviar());
    shelltest::settle();
    const auto alerts = kit::AlertTestHook::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first().title(), TareaTextos::kError);
    // The message has a place for a detail that the test does not fix. Filling it with an empty
    // string and cutting the last character leaves the constant beginning, which is what the
    // comparison needs.
    EXPECT_TRUE(alerts.first().message().startsWith(TareaTextos::kErrorCerrar.arg(QString()).chopped(1)))
        << alerts.first().message().toStdString();
    kit::AlertTestHook::tap(alerts.first(), 0);
    ASSERT_TRUE(guard) << "the sheet went with a close that did not happen";
    EXPECT_EQ(stored("T3")->STATUS(), std::optional<std::string>("E0001"));
    // Answers must not stay queued without the close: they would be sent for a task that is still
    // open, and the second try would queue them again.
    EXPECT_TRUE(SUP_CMKTEVAL_HEADRESPOND_SURVEYOperation::getPendingObjects().empty()) << "answers for an open task";

    refused.release();
    tap(detail->botonEnviar());
    ASSERT_TRUE(closed(guard));
    shelltest::settle();
    EXPECT_EQ(stored("T3")->STATUS(), std::optional<std::string>("E0003"));
    EXPECT_TRUE(stored("T3")->isPending());
    EXPECT_EQ(comentario(), std::optional<std::string>("Encargado ausente"));
    const auto answers = SUP_CMKTEVAL_HEADRESPOND_SURVEYOperation::getPendingObjects();
    // One operation after two sends shows that the first try left nothing behind.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]->IM_TASK_ID(), std::optional<std::string>("T3"));
    EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty());
}

TEST_F(TaskScreensTest, AQuestionnaireWithoutASurveyValidTodayCloses) {
    data->tarea(10, {.id = "T4", .tipo = "ZT03", .desc = "Encuesta de verano"});
    openTasks();
    ZTareaDetail* detail = openRow(0);
    ASSERT_TRUE(detail);
    tap(button(detail, ZTareaDetail::kTagPrincipal));
    // The wait is for the send button alone, since there is no survey whose questions could load.
    ASSERT_TRUE(waitFor([&] { return detail->botonEnviar() != nullptr; }));
    EXPECT_EQ(detail->navigation()->title(), QStringLiteral("Tarea en BAR LA PLAZA")) << "no survey title";
    EXPECT_FALSE(detail->evaluacion());
    EXPECT_TRUE(detail->cuestionario()->categorias().empty());
    QPointer<ZTareaDetail> guard(detail);
    // With no questions there is nothing mandatory to hold back the send, so the task closes
    // without an alert.
    tap(detail->botonEnviar());
    ASSERT_TRUE(closed(guard));
    EXPECT_EQ(stored("T4")->STATUS(), std::optional<std::string>("E0003"));
    EXPECT_TRUE(SUP_CMKTEVAL_HEADRESPOND_SURVEYOperation::getPendingObjects().empty()) << "no answers without a survey";
}

// Stands in for the activity detail and writes down which of the two endings the survey reports,
// so a test can check both the choice and that it came once.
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
    };
    // "Finalizar" reports "sinFinalizar" when the survey was opened from the button and
    // "enviarEncuesta" when it was not. Leaving with "Atrás" reports nothing.
    const std::vector<Case> cases = {
        {"A1", true, false, "sinFinalizar"},
        {"A2", true, true, ""},
        {"A3", false, false, "enviarEncuesta"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.activity);
        // Made anew for each case so that the calls do not add up. The survey keeps the address
        // given to setDelegado, and the pass does not end normally until the sheet has gone.
        RecordingHost host;
        auto* survey = new ZEncuesta(true, QStringLiteral("S1"), QString::fromUtf8(c.activity), c.fromButton);
        survey->setModalPresentationStyle(kit::ModalPresentationStyle::FormSheet);
        survey->setModalTransitionStyle(kit::ModalTransitionStyle::CrossDissolve);
        window->rootViewController()->presentViewController(survey, true);
        survey->setDelegado(&host);
        survey->setPreferredContentSize(QSize(900, 620));
        QPointer<ZEncuesta> guard(survey);
        ASSERT_TRUE(
            waitFor([&] { return survey->appearance() == kit::ViewController::Appearance::Appeared && survey->loaded(); }));
        shelltest::pump();
        EXPECT_EQ(survey->navigation()->title(), QStringLiteral("Evaluación de la visita"));
        // The way back exists only for a survey opened from the button. In the third case
        // finishing is the one way out offered in the bar.
        EXPECT_EQ(survey->navigation()->leftBarButtonItem() != nullptr, c.fromButton);
        // The category rows, borders included, lie inside their box.
        kit::TableView* categories = survey->listadoCategorias();
        ASSERT_TRUE(categories && categories->parentWidget());
        // The table's geometry is in its parent's coordinates, and so is the parent's own
        // rectangle, which makes the two comparable without any mapping.
        EXPECT_TRUE(categories->parentWidget()->rect().contains(categories->geometry())) << categories->geometry().x();
        if (c.fromButton && !c.back) shelltest::saveScreenshot(*window, QStringLiteral("tasks-survey-activity"));
        kit::BarButtonItem* item =
            c.back ? survey->navigation()->leftBarButtonItem() : survey->navigation()->rightBarButtonItem();
        tap(survey->barra()->widgetForItem(item));
        ASSERT_TRUE(waitFor([&] {
            shelltest::pump(1);
            return !guard || guard->appearance() == kit::ViewController::Appearance::Disappeared;
        }));
        EXPECT_EQ(host.calls.join(','), QString::fromUtf8(c.told));
        // The survey is marked done by the host, together with the answers it queues: never by the screen alone.
        EXPECT_FALSE(foundation::UserDefaults::standard().boolForKey(QStringLiteral("surveydoneprefskey") +
                                                                     QString::fromUtf8(c.activity)));
    }
}

// "Finalizar" tapped while the survey is still being read is not lost without a word: the sheet shows it waits, and
// finishes once the read has answered.
TEST_F(TaskScreensTest, SurveyFinalizarWhileItsReadRunsWaitsVisiblyAndThenFinishes) {
    data->encuesta();
    testsupport::HeldRead held;
    openShell();
    RecordingHost host;
    // Set after the shell has opened and just before the survey is made, so that the next read of
    // the survey table, the one held, is the survey's own and not one by the home page.
    held.holdNext(SUP_CMKTEVAL_HEAD::metaData().table());
    auto* survey = new ZEncuesta(true, QStringLiteral("S1"), QStringLiteral("A3"), false);
    survey->setModalPresentationStyle(kit::ModalPresentationStyle::FormSheet);
    window->rootViewController()->presentViewController(survey, true);
    survey->setDelegado(&host);
    QPointer<ZEncuesta> guard(survey);
    // Order matters: first the read is known to be stuck, then the sheet is on screen, and only
    // then comes the tap. Otherwise the read might finish first and the waiting state would not be
    // reached.
    ASSERT_TRUE(held.waitUntilHeld());
    ASSERT_TRUE(waitFor([&] { return survey->appearance() == kit::ViewController::Appearance::Appeared; }));
    ASSERT_FALSE(survey->loaded());
    tap(survey->barra()->widgetForItem(survey->navigation()->rightBarButtonItem()));
    shelltest::pump();
    ASSERT_TRUE(guard);
    // Three things hold together while the read is stuck: the sheet says it is waiting, it stays
    // on screen, and the host has heard nothing.
    EXPECT_TRUE(survey->esperandoLectura());
    EXPECT_EQ(survey->appearance(), kit::ViewController::Appearance::Appeared);
    EXPECT_TRUE(host.calls.isEmpty());

    held.release();
    ASSERT_TRUE(waitFor([&] {
        shelltest::pump(1);
        return !guard || guard->appearance() == kit::ViewController::Appearance::Disappeared;
    }));
    // The tap made during the wait is carried out once the read ends, without a second tap, and
    // reaches the host one time.
    EXPECT_EQ(host.calls.join(','), QStringLiteral("enviarEncuesta"));
}

// A questionnaire open when a synchronization takes its survey away tells the user once,
// and asks none of its questions any more; a run that leaves the survey says nothing.
TEST_F(TaskScreensTest, AnOpenQuestionnaireSaysSoWhenARunTakesItsSurveyAway) {
    // The two screens are driven through the same steps by functions that cast back to the
    // concrete class. Each row's casts must match what its own make() creates, because static_cast
    // does not check.
    struct Case {
        const char* name;
        std::function<kit::ViewController*()> make;
        std::function<bool(kit::ViewController*)> loaded;
        std::function<std::size_t(kit::ViewController*)> questions;
    };
    const auto count = [](const std::vector<mobile::ObjectList<SUP_CMKTEVAL_QU>>& lists) {
        std::size_t n = 0;
        for (const auto& l : lists) n += l.size();
        return n;
    };
    const Case cases[] = {
        {"the questionnaire table", [] { return new ZTCuestionario(kit::TableViewStyle::Plain); },
         [](kit::ViewController* v) { return static_cast<ZTCuestionario*>(v)->loaded(); },
         [&](kit::ViewController* v) { return count(static_cast<ZTCuestionario*>(v)->preguntas()); }},
        {"the questions by category", [] { return new ZTPreguntas; },
         [](kit::ViewController* v) { return static_cast<ZTPreguntas*>(v)->loaded(); },
         [&](kit::ViewController* v) { return count(static_cast<ZTPreguntas*>(v)->obtenerPreguntas()); }},
    };
    openShell();
    const auto runEnds = [] {
        shelltest::post(AppNotifications::kFinSincronizacion, {{AppNotifications::kSyncPackage, QStringLiteral("CMKT:1.0")}});
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pass before this one removed the survey's row, so it is delivered again for the next
        // screen.
        data->encuesta();
        kit::ViewController* screen = c.make();
        QPointer<kit::ViewController> guard(screen);
        ASSERT_TRUE(present(*window, screen, QSize(950, 640)));
        ASSERT_TRUE(waitFor([&] { return c.loaded(screen); }));
        ASSERT_GT(c.questions(screen), 0u);

        runEnds();
        // Lets the screen take in the notice and begin its new read first; the loaded state from
        // the earlier read could otherwise satisfy the wait at once.
        shelltest::pump();
        ASSERT_TRUE(shelltest::settleUntil([&] { return c.loaded(screen); }));
        EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty()) << "a run that kept the survey";

        {
            mobile::DeliveredRows rows(data->cmkt, SUP_CMKTEVAL_HEAD::metaData());
            // Key 100 is the survey's heading. Its categories and questions stay in the database,
            // so the zero questions expected below come from the screen noticing that the survey
            // itself is gone.
            rows.remove({mobile::Value(std::int64_t{100})});
            rows.commit();
        }
        runEnds();
        ASSERT_TRUE(waitFor([&] { return kit::AlertTestHook::visibleAlerts().size() == 1; }));
        EXPECT_EQ(kit::AlertTestHook::topAlert().message(), ZEncuesta::kEncuestaRetirada);
        EXPECT_EQ(c.questions(screen), 0u);
        kit::AlertTestHook::tap(kit::AlertTestHook::topAlert(), 0);
        shelltest::pump();

        // Told once: a later run with the survey still gone says nothing more.
        runEnds();
        shelltest::pump();
        ASSERT_TRUE(shelltest::settleUntil([&] { return c.loaded(screen); }));
        EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty());
        // The screen also listens for the end of a synchronization, so it has to go before the
        // next case posts its own.
        screen->dismissViewController(false);
        shelltest::pump();
    }
}

TEST_F(TaskScreensTest, QuestionnaireTableAnswersThroughPopovers) {
    data->encuesta();
    openShell();
    auto* screen = new ZTCuestionario(kit::TableViewStyle::Plain);
    ASSERT_TRUE(present(*window, screen, QSize(960, 600)));
    ASSERT_TRUE(waitFor([&] { return screen->loaded(); }));
    shelltest::pump();
    kit::TableView* table = screen->tableView();
    // Sections are categories and rows their questions: "Surtido" has three, and "Imagen" has one.
    ASSERT_EQ(table->numberOfSections(), 2);
    ASSERT_EQ(table->numberOfRowsInSection(0), 3);
    // The star after the text marks a mandatory question; the optional one in the next row has
    // none.
    EXPECT_EQ(table->cellForRowAtIndexPath(kit::IndexPath::forRow(0, 0))->textLabel()->text(),
              QStringLiteral("¿Tiene el surtido completo? *"));
    EXPECT_EQ(table->cellForRowAtIndexPath(kit::IndexPath::forRow(1, 0))->textLabel()->text(),
              QStringLiteral("¿Hay cerveza de temporada?"));

    struct Case {
        int row;
        int height;
        int choose;  // popover row chosen, -1 for text
        const char* shown;
    };
    // The height follows the number of options: two give 150, and the third, "No Aplica", brings
    // it to 200. Options are in the order "Si", "No", "No Aplica", so choosing row 1 is "No" and
    // row 2 "No Aplica".
    for (const Case& c : std::vector<Case>{{0, 150, 1, "No"}, {1, 200, 2, "No Aplica"}}) {
        table->tapRowAtIndexPath(kit::IndexPath::forRow(c.row, 0));
        ASSERT_TRUE(waitFor([&] { return screen->popover() && screen->popover()->isPopoverVisible(); }));
        ZTCRespuestas* answers = screen->respuestasAbiertas();
        ASSERT_TRUE(answers);
        EXPECT_EQ(answers->preferredContentSize(), QSize(360, c.height));
        if (c.row == 1) shelltest::saveScreenshot(*window, QStringLiteral("tasks-questionnaire-table"));
        answers->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(c.choose, 0));
        ASSERT_TRUE(waitFor([&] { return !screen->popover()->isPopoverVisible(); }));
        EXPECT_EQ(table->cellForRowAtIndexPath(kit::IndexPath::forRow(c.row, 0))->detailTextLabel()->text(),
                  QString::fromUtf8(c.shown));
    }
    // This table keeps the option's own text as the answer, while the survey screen keeps the mark
    // "X" for "Si".
    EXPECT_EQ(screen->respuestas().at(EncuestaRespuestas::clave("1", "24"))->RESP_SINO(), "No Aplica");

    // A text answer: typed, kept when the popover goes; emptied, removed.
    EXPECT_TRUE(ZTCRespuestas::aceptaCambio(QString(250, 'a'), QStringLiteral("b")));
    // The limit is 251 characters: one more is accepted after 250 and refused after 251. An empty
    // replacement is accepted even at the limit, so the user can still delete.
    EXPECT_FALSE(ZTCRespuestas::aceptaCambio(QString(251, 'a'), QStringLiteral("b")));
    EXPECT_TRUE(ZTCRespuestas::aceptaCambio(QString(251, 'a'), QString()));
    // The order of the two texts matters. The first pass stores an answer, and the second, which
    // types nothing into the cleared field, has to remove it.
    for (const QString& typed : {QStringLiteral("Todo correcto"), QString()}) {
        table->tapRowAtIndexPath(kit::IndexPath::forRow(2, 0));
        ASSERT_TRUE(waitFor([&] { return screen->popover() && screen->popover()->isPopoverVisible(); }));
        ZTCRespuestas* answers = screen->respuestasAbiertas();
        EXPECT_EQ(answers->preferredContentSize(), QSize(360, 250));
        ASSERT_TRUE(answers->text());
        answers->text()->setText(QString());
        kittest::typeText(answers->text()->editor(), typed);
        // There is no save button here: closing the popover by tapping outside is what takes over
        // the typed text.
        screen->popover()->tapOutside();
        ASSERT_TRUE(waitFor([&] { return !screen->popover()->isPopoverVisible(); }));
        EXPECT_EQ(table->cellForRowAtIndexPath(kit::IndexPath::forRow(2, 0))->detailTextLabel()->text(), typed);
    }
    // An emptied text leaves no entry at all, so the question counts as unanswered and not as
    // answered with an empty string.
    EXPECT_FALSE(screen->respuestas().count(EncuestaRespuestas::clave("1", "25")));
}

TEST_F(TaskScreensTest, QuestionsScreenByCategory) {
    data->encuesta();
    openShell();
    auto* screen = new ZTPreguntas;
    ASSERT_TRUE(present(*window, screen, QSize(950, 640)));
    ASSERT_TRUE(waitFor([&] { return screen->loaded(); }));
    shelltest::pump();
    kit::TableView* questions = screen->listadoPreguntas();
    ASSERT_EQ(screen->catSeleccionada(), 0);
    ASSERT_TRUE(screen->ultimoSeleccionado());
    // The chosen category is marked by its button being disabled, which also keeps it from being
    // tapped again.
    EXPECT_FALSE(screen->ultimoSeleccionado()->isEnabled());
    // In this screen a section is one question and its rows are the possible answers, unlike the
    // questionnaire table, where a section is a category.
    ASSERT_EQ(questions->numberOfSections(), 3);
    EXPECT_EQ(questions->numberOfRowsInSection(0), 2);
    EXPECT_EQ(questions->numberOfRowsInSection(1), 3) << "Si, No, No Aplica";
    EXPECT_EQ(questions->numberOfRowsInSection(2), 1) << "the free-text row";
    QStringList headers;
    for (auto* l : questions->headerViewForSection(0)->findChildren<kit::Label*>()) headers << l->text();
    EXPECT_TRUE(headers.contains(QStringLiteral("1) ¿Tiene el surtido completo? "))) << headers.join('|').toStdString();
    EXPECT_TRUE(headers.contains(QStringLiteral("Obligatoria")));

    // "No" then "Si" in the same question: one answer.
    questions->tapRowAtIndexPath(kit::IndexPath::forRow(1, 0));
    questions->tapRowAtIndexPath(kit::IndexPath::forRow(0, 0));
    ASSERT_EQ(screen->listadoRespuestas().size(), 1u);
    EXPECT_EQ(screen->listadoRespuestas()[0]->RESP_SINO(), "Si");

    // The free-text answer becomes the question's answer when editing ends.
    auto* text = qobject_cast<kit::TextView*>(kit::viewWithTag(questions, ZTPreguntas::kTagTexto + 2));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), QStringLiteral("Introduce la respuesta aquí"));
    // The editing callbacks are called directly, so the test does not depend on the window having
    // keyboard focus. Beginning shrinks the table to its editing height and clears the hint, which
    // must not end up in the answer; ending restores the height and stores the text.
    screen->textViewDidBeginEditing(text);
    EXPECT_EQ(questions->height(), ZTPreguntas::kAltoEditando);
    EXPECT_TRUE(text->text().isEmpty());
    kittest::typeText(text->editor(), QStringLiteral("Falta cerveza sin alcohol"));
    screen->textViewDidEndEditing(text);
    EXPECT_EQ(questions->height(), ZTPreguntas::kAltoTabla);
    ASSERT_TRUE(screen->respuestas().count(EncuestaRespuestas::clave("1", "25")));
    EXPECT_EQ(screen->respuestas().at(EncuestaRespuestas::clave("1", "25"))->RESP_TEXTO(), "Falta cerveza sin alcohol");
    // One yes/no answer and one text make two. The optional question in between was left alone and
    // has no entry.
    EXPECT_EQ(screen->listadoRespuestas().size(), 2u);
    shelltest::pump();
    // The row on screen, not a former cell the table keeps hidden for reuse.
    auto* shown = qobject_cast<kit::TextView*>(
        kit::viewWithTag(questions->cellForRowAtIndexPath(kit::IndexPath::forRow(0, 2)), ZTPreguntas::kTagTexto + 2));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text(), QStringLiteral("Falta cerveza sin alcohol")) << "rebuilt rows show the held text";
    shelltest::saveScreenshot(*window, QStringLiteral("tasks-questions"));

    // The second category's button.
    kit::TableViewCell* second = screen->listadoCategorias()->cellForRowAtIndexPath(kit::IndexPath::forRow(0, 1));
    ASSERT_TRUE(second);
    // Read before the tap, because ultimoSeleccionado() moves on to the new button. The old one
    // has to become usable again so that the user can go back.
    auto* first = screen->ultimoSeleccionado();
    auto buttons = second->findChildren<ZUIButton*>();
    ASSERT_EQ(buttons.size(), 1);
    tap(buttons[0]);
    EXPECT_EQ(screen->catSeleccionada(), 1);
    EXPECT_TRUE(!first || first->isEnabled());
    EXPECT_FALSE(buttons[0]->isEnabled());
    // The second category has a single question, so the section count shows that the question
    // table followed the chosen category.
    EXPECT_EQ(questions->numberOfSections(), 1);
}

// The detail of each kind of task shows whole inside its sheet: header, comment and buttons.
TEST_F(TaskScreensTest, TheDetailFitsItsSheet) {
    data->actividadAbierta(20, "A1", "ZP10");
    data->tarea(10, {.id = "T1", .actividad = std::string("A1")});
    data->tarea(11, {.id = "T2", .tipo = "ZT03", .desc = "Encuesta de surtido"});
    openTasks();
    // Row 0 is an ordinary task with an activity, which has the cancel button and two toolbar
    // buttons. Row 1 is a questionnaire task without an activity, so the two layouts differ.
    for (int row : {0, 1}) {
        ZTareaDetail* detail = openRow(row);
        ASSERT_TRUE(detail) << row;
        // The whole window is examined while the sheet is open, so text or controls cut off at the
        // sheet's edge are found along with those inside it.
        const auto faults = testsupport::screenFaults(*window);
        EXPECT_TRUE(faults.empty()) << row << ":\n" << testsupport::describeFaults(faults).toStdString();
        QPointer<ZTareaDetail> guard(detail);
        // Dismissed directly and without animation, since how the sheet closes is not at issue
        // here. It must be gone before the next row is tapped.
        detail->dismissViewController(false);
        ASSERT_TRUE(closed(guard)) << row;
    }
}

}  // namespace
