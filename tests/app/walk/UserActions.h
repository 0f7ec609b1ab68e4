#pragma once
// The work a user does with a control the walk found, carried out to the back end: a visit planned in the creation
// form, recorded and closed, an alert closed with a result, a task done, a survey answered, a comment written. A
// control shown where its work cannot be done fails the walk.
#include "WaysOut.h"
#include "app/activity/ActivityDetailModel.h"
#include "app/activity/ZActivityDetail.h"
#include "app/activity/ZActivityForm.h"
#include "app/activity/ZCreacionActividad.h"
#include "app/alerts/NoticeRules.h"
#include "app/alerts/ZAResultContainer.h"
#include "app/alerts/ZAlertDetail.h"
#include "app/alerts/ZAvisoDetail.h"
#include "app/common/ZPickerViewController.h"
#include "app/common/ZUIButton.h"
#include "app/segmentation/ZVContainer.h"
#include "app/segmentation/ZVPItem.h"
#include "app/segmentation/ZVPLineas.h"
#include "app/segmentation/ZVolumePotential.h"
#include "app/shell/CommentPanel.h"
#include "app/shell/ShellTestSupport.h"
#include "app/tasks/TareaTextos.h"
#include "app/tasks/ZEncuesta.h"
#include "app/tasks/ZTareaDetail.h"
#include "backend/Backend.h"
#include "foundation/Dates.h"
#include "foundation/Dispatch.h"
#include "kit/alert/AlertTestHook.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/PopoverController.h"
#include "kit/controls/DatePicker.h"
#include "kit/controls/TextView.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "mobile/values/Decimal.h"

#include "SUP_MIRVOCATHIER_OWN_CUST.h"
#include "SUP_MIRVOMIRVODB.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QPointer>

#include <chrono>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>

namespace walk {

// The roads whose control does a user's work that must reach the back end, each with that work. Where the walk takes
// one of these roads it carries the work out through the screens and checks it at the stand-in; a road taken whose
// work did not reach the back end fails, so a control that cannot do its work in some configuration is caught.
struct UserWork {
    const char* road;  // a road of Roads.h
    const char* work;  // what the user does with its control
};
inline constexpr UserWork kUserWork[] = {
    {"ZCreacionActividad/button:Crear Actividad", "plan a visit"},
    {"ZActivityRoot/button:Finalizar", "record and close a visit opened from the agenda"},
    {"pdv:Actividades/next/finalizar", "record and close a visit opened from a point of sale"},
    {"pdv:Actividades/next/encuesta", "answer the survey of a visit"},
    {"ZAlertDetail/button:Finalizar", "close an alert with a result"},
    {"ZTareaDetail/button:Realizada", "mark a task done"},
    {"ZAvisoDetail/button:Aceptar", "accept a notice"},
    {"PVComment/field:TextView", "write a point of sale's comment"},
    {"DSTRBComment/field:TextView", "write a distributor's comment"},
    {"ZCommTerms/button:Nueva línea", "send commercial terms' lines"},
    {"pdv:Volumen Potencial/crear", "add a line to a point of sale's volume potential"},
};

// The work of a road, none when its control does no work the back end keeps.
inline const UserWork* workOf(std::string_view road) {
    for (const UserWork& w : kUserWork)
        if (road == w.road) return &w;
    return nullptr;
}

// A column of a row of the back end as text, empty where it is null or missing.
inline std::string textOf(const nlohmann::json& row, const char* column) {
    const auto it = row.find(column);
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The back end's activities of one type, of a partner (any partner when empty).
inline std::size_t activitiesOf(const backend::Backend& backend, const std::string& partner, const std::string& type) {
    std::size_t n = 0;
    for (const auto& row : backend.rows("MIRVO", "ACTVT_ACTIVE"))
        if ((partner.empty() || row.value("BP_NUMBER", std::string()) == partner) &&
            row.value("ACTVT_TYPE", std::string()) == type)
            ++n;
    return n;
}

// The form's row that shows `label`, -1 when none.
inline int creationRow(kit::TableView* table, const QString& label) {
    for (int row = 0; table && row < table->numberOfRowsInSection(0); ++row)
        if (auto* cell = table->cellForRowAtIndexPath(kit::IndexPath{0, row}); cell && cell->textLabel()->text() == label)
            return row;
    return -1;
}

// Plans the form's first type as a user does: in the agenda the first type and, when it is for a partner, the first
// partner offered; the next weekday at ten on the picker, "Crear Actividad", "Crear" when the partner has a visit
// open already. The pending operations then leave the device (`send`) and the back end must hold one more activity
// of that type for the partner (`partner` empty: the agenda's, whichever was chosen).
inline void planVisit(ZCreacionActividad& form, const backend::Backend& backend, const std::string& partner,
                      const std::function<void()>& send) {
    QPointer<ZCreacionActividad> f(&form);
    ASSERT_TRUE(shelltest::waitUntil([f] { return !f || f->cargado(); }, 20000));
    ASSERT_TRUE(f);
    ASSERT_FALSE(f->tiposActividad().empty()) << "the form offers no type to plan";
    const std::string type = f->tiposActividad().front().code;
    SCOPED_TRACE(type);
    const std::size_t before = activitiesOf(backend, partner, type);
    if (!f->contenedor()) {
        f->contenedorTipo()->tapRowAtIndexPath(kit::IndexPath{0, 0});
        shelltest::settle();
    }
    if (partner.empty() && f && !f->contenedor() && f->contenedorBP()) {
        ASSERT_TRUE(shelltest::waitUntil(
            [f] { return !f || (f->contenedorBP() && f->contenedorBP()->numberOfRowsInSection(0) > 0); }, 20000))
            << "the type offers no partner to plan it for";
        f->contenedorBP()->tapRowAtIndexPath(kit::IndexPath{0, 0});
        shelltest::settle();
    }
    ASSERT_TRUE(f && f->contenedor()) << "the type shows no rest of the form";
    const int date = creationRow(f->contenedor(), QStringLiteral("Fecha y Hora"));
    ASSERT_GE(date, 0) << "the form has no date row";
    f->contenedor()->tapRowAtIndexPath(kit::IndexPath{0, date});
    shelltest::settle();
    ASSERT_TRUE(f && f->tomaFechas());
    QDate day = foundation::today().addDays(1);
    while (day.dayOfWeek() >= 6) day = day.addDays(1);
    f->tomaFechas()->setDate(QDateTime(day, QTime(10, 0)));
    f->tomaFechas()->sendActionsForControlEvents(kit::ControlEvent::ValueChanged);
    ASSERT_TRUE(f->crearActividad());
    f->crearActividad()->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
    // A visit of the partner still open asks first, once its activities are read: the user creates the new one all
    // the same.
    ASSERT_TRUE(
        shelltest::waitUntil([f] { return !f || !f->creando() || !kit::AlertTestHook::visibleAlerts().isEmpty(); }, 20000));
    kit::AlertTestHook::processEvents();
    for (const kit::AlertView& alert : kit::AlertTestHook::visibleAlerts()) {
        ASSERT_EQ(alert.numberOfButtons(), 2) << "the creation refused: " << alert.message().toStdString();
        kit::AlertTestHook::tap(alert, 1);
    }
    ASSERT_TRUE(shelltest::waitUntil([f] { return !f || !f->creando(); }, 20000));
    shelltest::settle();
    send();
    EXPECT_EQ(activitiesOf(backend, partner, type), before + 1) << "the planned visit did not reach the back end";
}

// A button of a screen's table by its title, its rows scrolled into view one by one until it shows; none when no
// row holds it.
inline kit::Button* buttonInTable(kit::TableView* table, const QString& title) {
    const auto shown = [table, &title]() -> kit::Button* {
        for (kit::Button* b : table->findChildren<ZUIButton*>())
            if (b->isVisible() && b->titleForState(kit::ControlState::Normal) == title) return b;
        return nullptr;
    };
    for (int s = 0; table && s < table->numberOfSections(); ++s)
        for (int r = 0; r < table->numberOfRowsInSection(s); ++r) {
            if (kit::Button* b = shown()) return b;
            table->scrollToRowAtIndexPath(kit::IndexPath{s, r}, kit::TableViewScrollPosition::Top, false);
            shelltest::settle();
        }
    return table ? shown() : nullptr;
}

// The row of a table that shows `label`, its rows scrolled into view one by one; none when no row shows it.
inline std::optional<kit::IndexPath> rowShowing(kit::TableView* table, const QString& label) {
    for (int s = 0; table && s < table->numberOfSections(); ++s)
        for (int r = 0; r < table->numberOfRowsInSection(s); ++r) {
            const kit::IndexPath row{s, r};
            if (!table->cellForRowAtIndexPath(row)) {
                table->scrollToRowAtIndexPath(row, kit::TableViewScrollPosition::Top, false);
                shelltest::settle();
            }
            if (kit::TableViewCell* cell = table->cellForRowAtIndexPath(row); cell && cell->textLabel()->text() == label)
                return row;
        }
    return std::nullopt;
}

// Records the visit the detail shows as a user does before closing it: "Seleccionar Resultados", the first result of
// the visit's own in its form (the last category: the activations' come first, and a team leader's closing counts
// those against the action's quota), and the form's save; then the next visit, its day on the date picker of its row
// (two weeks ahead at nine) and its comment, for the closing takes both or neither.
inline void recordVisit(ZActivityDetail& detail) {
    QPointer<ZActivityDetail> d(&detail);
    ASSERT_TRUE(shelltest::waitUntil([d] { return !d || d->loaded(); }, 20000));
    ASSERT_TRUE(d && d->actividadAbierta()) << "the visit is not open";
    kit::Button* choose = buttonInTable(d->tableView(), ZActivityDetail::kSeleccionarResultados);
    ASSERT_NE(choose, nullptr) << "the visit offers no " << ZActivityDetail::kSeleccionarResultados.toStdString();
    choose->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
    shelltest::settle();
    auto* form = d ? qobject_cast<ZActivityForm*>(d->presentedViewController()) : nullptr;
    ASSERT_NE(form, nullptr) << "the results showed no form";
    ASSERT_FALSE(form->controllers().isEmpty() || !form->controllers().back()) << "the form lists no results";
    ASSERT_GT(form->controllers().back()->numberOfRowsInSection(0), 0) << "the form offers no result";
    form->controllers().back()->tapRowAtIndexPath(kit::IndexPath{0, 0});
    shelltest::settle();
    ASSERT_TRUE(form->barraNavegacion() && form->barraNavegacion()->rightBarButtonItem());
    form->barraNavegacion()->rightBarButtonItem()->trigger();
    shelltest::settle();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->presentedViewController(), nullptr) << "the results' form stayed";
    EXPECT_FALSE(d->resultados().empty()) << "the visit shows no result after the form";

    const auto date = rowShowing(d->tableView(), QStringLiteral("Fecha próxima visita"));
    ASSERT_TRUE(date) << "the visit shows no next-visit date";
    d->tableView()->tapRowAtIndexPath(*date);
    shelltest::settle();
    kit::PopoverController* shown = nullptr;
    ZPickerViewController* picker = nullptr;
    for (kit::PopoverController* p : kit::PopoverController::visiblePopovers())
        if (auto* c = qobject_cast<ZPickerViewController*>(p->contentViewController())) shown = p, picker = c;
    ASSERT_TRUE(picker && picker->picker()) << "the next-visit date showed no picker";
    picker->picker()->setDate(QDateTime(foundation::today().addDays(14), QTime(9, 0)));
    picker->picker()->sendActionsForControlEvents(kit::ControlEvent::ValueChanged);
    shelltest::settle();
    shown->dismissPopover(false);
    shelltest::settle();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->nextVisitDate()) << "the date chosen is not the next visit's";
    const std::string next = ActivityDetailModel::textId(ActivityDetailModel::Comment::NextVisit);
    // The comment's cell is made when its row shows: every row is scrolled into view (no row shows this label).
    if (!d->textoComentario(next)) rowShowing(d->tableView(), QStringLiteral("(every row)"));
    kit::TextView* comment = d->textoComentario(next);
    ASSERT_TRUE(comment && comment->isEditable()) << "the visit takes no comment for the next one";
    comment->replaceCharacters(kit::TextRange{0, static_cast<int>(comment->text().size())},
                               QStringLiteral("Volver con el catálogo de verano"));
    shelltest::settle();
}

// A survey presented over `host` (the closing asks for it first, or "Evaluar" shows it) answered as it comes: its
// "Finalizar". Answers whether one was there.
inline bool answerSurvey(kit::ViewController& host) {
    auto* survey = qobject_cast<ZEncuesta*>(host.presentedViewController());
    if (!survey) return false;
    EXPECT_TRUE(survey->navigation() && survey->navigation()->rightBarButtonItem()) << "the survey offers no way to end it";
    if (!survey->navigation() || !survey->navigation()->rightBarButtonItem()) return false;
    // Answered once its questions show.
    EXPECT_TRUE(shelltest::settleUntil([survey] { return survey->loaded(); })) << "the survey's questions never showed";
    survey->navigation()->rightBarButtonItem()->trigger();
    shelltest::settle();
    return true;
}

// What a close or a save said to the user: each alert fails the work it ended, and is dismissed.
inline void expectNoAlert(const char* work) {
    kit::AlertTestHook::processEvents();
    for (const kit::AlertView& alert : kit::AlertTestHook::visibleAlerts()) {
        ADD_FAILURE() << work << ": " << alert.title().toStdString() << " / " << alert.message().toStdString();
        kit::AlertView(alert).dismissWithClickedButtonIndex(0, false);
    }
}

// The closing runs off the main thread and may wait for its results to be replayed: the pending operations leave the
// device (`send`) until the back end holds the visit closed, with the result it was recorded with.
inline void expectVisitClosed(const backend::Backend& backend, const std::string& id, const std::function<void()>& send) {
    SCOPED_TRACE(id);
    const auto closed = [&backend, &id] { return backend.findRow("MIRVO", "ACTVT_CLOSED", {{"ACTVT_ID", id}}); };
    foundation::waitForBackgroundThreads(std::chrono::seconds(20));
    for (int round = 0; round < 3 && !closed(); ++round) {
        send();
        foundation::waitForBackgroundThreads(std::chrono::seconds(20));
    }
    const auto row = closed();
    ASSERT_TRUE(row) << "the close did not reach the back end";
    EXPECT_EQ(textOf(*row, "STATUS"), "E0003");
    EXPECT_FALSE(backend.findRow("MIRVO", "ACTVT_ACTIVE", {{"ACTVT_ID", id}})) << "the back end keeps the visit open too";
    std::size_t results = 0;
    for (const auto& r : backend.rows("MIRVO", "C_ACTVT_RESULTS"))
        if (textOf(r, "ACTVT_ID") == id) ++results;
    EXPECT_GT(results, 0u) << "the visit's result did not reach the back end";
}

// The answers of a survey given in a visit, as the back end keeps them.
inline std::size_t surveyAnswersOf(const backend::Backend& backend, const std::string& visit) {
    std::size_t n = 0;
    for (const auto& r : backend.rows("CMKT", "EVAL_HEADRESPOND_SURVEYOperation"))
        if (textOf(r, "IM_TASK_ID") == visit) ++n;
    return n;
}

// Marks the task the detail shows done as a user does: "Realizada". The change leaves the device (`send`) and the
// back end must hold the task done.
inline void markTaskDone(ZTareaDetail& detail, const backend::Backend& backend, const std::function<void()>& send) {
    QPointer<ZTareaDetail> d(&detail);
    ASSERT_TRUE(d->tarea());
    const std::string id = d->tarea()->TASK_ID();
    SCOPED_TRACE(id);
    kit::Button* done = nullptr;
    for (kit::Button* b : d->view()->findChildren<ZUIButton*>())
        if (b->isVisible() && b->titleForState(kit::ControlState::Normal) == TareaTextos::kRealizadaBoton) done = b;
    ASSERT_NE(done, nullptr) << "the task offers no " << TareaTextos::kRealizadaBoton.toStdString();
    done->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
    shelltest::settle();
    expectNoAlert("marking the task done");
    send();
    const auto stored = backend.findRow("MIRVO", "TASK", {{"TASK_ID", id}});
    ASSERT_TRUE(stored);
    EXPECT_EQ(textOf(*stored, "STATUS"), "E0003") << "the task done did not reach the back end";
}

// Adds the first result of the alert's list as a user does: "Añadir Resultado", then the list's first row.
inline void chooseFirstResult(const QPointer<ZAlertDetail>& d) {
    ASSERT_TRUE(d && d->createLine()) << "the alert offers no result to add";
    d->createLine()->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
    shelltest::settle();
    ASSERT_TRUE(d && d->container()) << "no result list to choose from";
    ASSERT_GT(d->container()->tableView()->numberOfRowsInSection(0), 0);
    d->container()->tableView()->tapRowAtIndexPath(kit::IndexPath{0, 0});
    shelltest::settle();
}

// Closes the alert the detail shows as a user does where its button offers to: "Añadir Resultado", the first result
// of its list, "Finalizar". The close leaves the device (`send`) and the back end must hold the alert closed.
inline void closeAlert(ZAlertDetail& detail, const backend::Backend& backend, const std::function<void()>& send) {
    QPointer<ZAlertDetail> d(&detail);
    ASSERT_TRUE(d->alert());
    const std::string id = d->alert()->ALERT_ID();
    SCOPED_TRACE(id);
    ASSERT_TRUE(d->closeButton()) << "the alert offers no close";
    chooseFirstResult(d);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(d);
    d->closeButton()->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
    shelltest::settle();
    kit::AlertTestHook::processEvents();
    for (const kit::AlertView& alert : kit::AlertTestHook::visibleAlerts()) {
        ADD_FAILURE() << "closing the alert: " << alert.message().toStdString();
        kit::AlertView(alert).dismissWithClickedButtonIndex(0, false);
    }
    send();
    const auto stored = backend.findRow("MIRVO", "ALERT_ACTIVE", {{"ALERT_ID", id}});
    ASSERT_TRUE(stored);
    EXPECT_EQ(textOf(*stored, "STATUS"), "E0003") << "the close did not reach the back end";
}

// Writes the comment of the panel on top as a user does (the text replaced whole, key by key) and leaves the panel
// (`leave`, through the event loop), which saves it. The change leaves the device (`send`) and the back end's lines of
// `entity` for the panel's partner (`BP_NUMBER`) must hold what was written.
inline void writeComment(CommentPanel& panel, const backend::Backend& backend, const char* entity, const QString& written,
                         const std::function<void()>& leave, const std::function<void()>& send) {
    kit::TextView* text = panel.textView();
    ASSERT_TRUE(text && text->isEditable()) << "the comment takes no text";
    const std::string owner = panel.pdvKey().toStdString();
    typeAsUser(*text, written);
    ASSERT_EQ(panel.comentario(), written) << "the panel did not take what was typed";
    throughEventLoop(leave);
    expectNoAlert("saving the comment");
    send();
    std::map<std::string, std::string> lines;
    for (const auto& r : backend.rows("MIRVO", entity))
        if (textOf(r, "BP_NUMBER") == owner) lines[textOf(r, "IND")] = textOf(r, "TEXT");
    std::string stored;
    for (const auto& [ind, line] : lines) stored += line;
    EXPECT_EQ(stored, written.toStdString()) << "the comment did not reach the back end";
}

// A new line of the volume potential composed in the line editor as a user does: the billed kind, then the four
// levels of a category the point of sale has no billed line of, each from its list, the yearly litres and "Crear".
// The line leaves the device (`send`) and the back end must hold it with its volume.
inline void createVolumeLine(ZVPItem& editor, const ZVolumePotential& screen, const backend::Backend& backend,
                             const std::string& pdv, const std::function<void()>& send) {
    std::shared_ptr<SUP_MIRVOCATHIER_OWN_CUST> chosen;
    for (const auto& c : SUP_MIRVOCATHIER_OWN_CUST::findAll()) {
        auto found = SUP_MIRVOCATHIER_OWN_CUST::getCategoryId(c->CONTAINER(), c->SEGMENT(), c->MARK(), c->CAT_FORMAT());
        if (found && !found->CATEGORY_ID().empty() &&
            !screen.propExiste({ZVPLineas::kmFactDist, QStringLiteral("1"), found->CATEGORY_ID(), {}, {}})) {
            chosen = found;
            break;
        }
    }
    ASSERT_NE(chosen, nullptr) << "every category of the device has a billed line at the point of sale";
    QPointer<ZVPItem> e(&editor);
    const QString values[] = {ZVPLineas::kmFactDist, QString::fromStdString(chosen->CONTAINER()),
                              QString::fromStdString(chosen->SEGMENT()), QString::fromStdString(chosen->MARK()),
                              QString::fromStdString(chosen->CAT_FORMAT())};
    for (int row = 0; row < static_cast<int>(std::size(values)); ++row) {
        SCOPED_TRACE(values[row].toStdString());
        ASSERT_TRUE(e);
        e->container()->tapRowAtIndexPath(kit::IndexPath{0, row});
        shelltest::settle();
        auto* list = e->popOver() ? dynamic_cast<ZVContainer*>(e->popOver()->contentViewController()) : nullptr;
        ASSERT_NE(list, nullptr) << "the row showed no list";
        const int index = static_cast<int>(list->datos().indexOf(values[row]));
        ASSERT_GE(index, 0) << "the list does not offer it";
        list->tableView()->tapRowAtIndexPath(kit::IndexPath{0, index});
        shelltest::settle();
    }
    ASSERT_TRUE(e);
    e->container()->tapRowAtIndexPath(kit::IndexPath{0, static_cast<int>(std::size(values))});
    ASSERT_TRUE(e->volumen() && e->volumen()->insertText(QStringLiteral("2.500,25")));
    ASSERT_TRUE(e->nb() && e->nb()->topItem() && e->nb()->topItem()->rightBarButtonItem());
    e->nb()->topItem()->rightBarButtonItem()->trigger();  // "Crear"
    shelltest::settle();
    expectNoAlert("creating the volume line");
    send();
    bool found = false;
    for (const auto& r : backend.rows("MIRVO", "PDV_VOL_POT_OWN"))
        if (textOf(r, "PDV_KEY") == pdv && textOf(r, "CAT_PROP") == chosen->CATEGORY_ID() && textOf(r, "TYPE") == "1") {
            found = true;
            EXPECT_EQ(mobile::Decimal::fromText(textOf(r, "VOL")), mobile::Decimal::fromText("2500.25"));
        }
    EXPECT_TRUE(found) << "the volume line did not reach the back end";
}

// Accepts the notice the detail shows as a user does: "Aceptar". The decision leaves the device (`send`) and the back
// end must hold the notice decided, accepted.
inline void acceptNotice(ZAvisoDetail& detail, const backend::Backend& backend, const std::function<void()>& send) {
    ASSERT_TRUE(detail.aviso());
    const std::string id = detail.aviso()->NOTIF_ID();
    SCOPED_TRACE(id);
    ASSERT_TRUE(detail.acceptButton() && detail.acceptButton()->isVisible()) << "the notice offers no Aceptar";
    detail.acceptButton()->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
    shelltest::settle();
    expectNoAlert("accepting the notice");
    send();
    const auto stored = backend.findRow("MIRVO", "NOTIFICATION", {{"NOTIF_ID", id}});
    ASSERT_TRUE(stored);
    EXPECT_EQ(textOf(*stored, "DECISION"), NoticeRules::decisionOfButton(NoticeRules::kAcceptTag).toStdString())
        << "the accepted notice did not reach the back end";
    EXPECT_FALSE(NoticeRules::unread(QString::fromStdString(textOf(*stored, "STATUS"))))
        << "the back end keeps the notice unread";
}

}  // namespace walk
