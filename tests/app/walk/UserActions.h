#pragma once
// The work a user does with a control the walk found, carried out to the back end: a visit planned in the creation
// form, an alert closed with a result. A control shown where its work cannot be done fails the walk.
#include "app/activity/ZCreacionActividad.h"
#include "app/alerts/ZAResultContainer.h"
#include "app/alerts/ZAlertDetail.h"
#include "app/common/ZUIButton.h"
#include "app/shell/ShellTestSupport.h"
#include "backend/Backend.h"
#include "foundation/Dates.h"
#include "kit/alert/AlertTestHook.h"
#include "kit/controls/DatePicker.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include "SUP_MIRVOMIRVODB.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QPointer>

#include <functional>
#include <string>

namespace walk {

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
    kit::AlertTestHook::processEvents();
    // A visit of the partner still open asks first: the user creates the new one all the same.
    for (const kit::AlertView& alert : kit::AlertTestHook::visibleAlerts()) {
        ASSERT_EQ(alert.numberOfButtons(), 2) << "the creation refused: " << alert.message().toStdString();
        kit::AlertTestHook::tap(alert, 1);
    }
    ASSERT_TRUE(shelltest::waitUntil([f] { return !f || !f->creando(); }, 20000));
    shelltest::settle();
    send();
    EXPECT_EQ(activitiesOf(backend, partner, type), before + 1) << "the planned visit did not reach the back end";
}

// Closes the alert the detail shows as a user does where its button offers to: "Añadir Resultado", the first result
// of its list, "Finalizar". The close leaves the device (`send`) and the back end must hold the alert closed.
inline void closeAlert(ZAlertDetail& detail, const backend::Backend& backend, const std::function<void()>& send) {
    QPointer<ZAlertDetail> d(&detail);
    ASSERT_TRUE(d->alert());
    const std::string id = d->alert()->ALERT_ID();
    SCOPED_TRACE(id);
    ASSERT_TRUE(d->createLine() && d->closeButton()) << "the alert offers no result to add";
    d->createLine()->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
    shelltest::settle();
    ASSERT_TRUE(d && d->container()) << "no result list to choose from";
    ASSERT_GT(d->container()->tableView()->numberOfRowsInSection(0), 0);
    d->container()->tableView()->tapRowAtIndexPath(kit::IndexPath{0, 0});
    shelltest::settle();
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
    EXPECT_EQ(stored->value("STATUS", std::string()), "E0003") << "the close did not reach the back end";
}

}  // namespace walk
