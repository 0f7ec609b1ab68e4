// The alerts' walks: an alert's rows.
#include "../WalkFixture.h"

#include "app/alerts/ZAlertDetail.h"
#include "app/alerts/ZAlertRespon.h"
#include "app/alerts/ZHDetail.h"

namespace walk {

namespace {

// Where the controls of this area's screens lead.
constexpr Road kAlertsRoads[] = {
    {"*", "*", "*", "ZAlertDetail/row:Gestor Principal", "Gestor Principal", "ZAlertRespon", Rows::Yes},
    {"*", "*", "*", "ZAlertDetail/row:Fecha de Compromiso (max. 30 días)", "Fecha de Compromiso (max. 30 días)",
     "ZPickerViewController", Rows::No},

    {"*", "*", "*", "ZAlertDetail/button:Añadir Resultado", "Añadir Resultado", kShowsInPlace, Rows::No},
    {"*", "*", "*", "ZAlertDetail/button:Cancelar", "Cancelar", kActsInPlace, Rows::No},
    {"*", "*", "*", "ZAlertDetail/button:Eliminar", "Eliminar", kActsInPlace, Rows::No},
    {"*", "*", "*", "ZAlertDetail/button:Finalizar", "Finalizar", kActsInPlace, Rows::No},

    // An expiry alert's action plans: added in place as results are; "Grabar" keeps the commitment date and closes.
    {"*", "*", "*", "ZAlertDetail/button:Añadir Plan de Acción", "Añadir Plan de Acción", kShowsInPlace, Rows::No},
    {"*", "*", "*", "ZAlertDetail/button:Grabar", "Grabar", kActsInPlace, Rows::No},
    {"*", "*", "*", "ZAvisoDetail/button:Aceptar", "Aceptar", kActsInPlace, Rows::No},

    {"*", "*", "*", "ZAvisoDetail/button:Rechazar", "Rechazar", kActsInPlace, Rows::No},

    {"*", "*", "*", "ZAlertDetail/field:TextView", "TextView", kEditsInPlace, Rows::No},
};
// The array is constexpr, so it is already initialized when this namespace-scope object's
// constructor runs, whatever the order of other static objects.
const RoadTable alertsRoadTable("alerts", kAlertsRoads);

}  // namespace

// Takes the date row through step with a check of the picker it shows, then the manager row, whose
// popover is opened once more to count its people. A failed ASSERT leaves only the function or
// lambda it stands in.
void NavigationWalkTest::walkAlertRows(const Visit& v) {
    auto* detail = qobject_cast<ZAlertDetail*>(v.screen);
    ASSERT_TRUE(detail && detail->headerContainer());
    // A QPointer turns null when the header is destroyed, so the lambdas below can test it after a
    // tap has changed the screen.
    QPointer<ZHDetail> header = detail->headerContainer();
    const kit::IndexPath dateRow{0, ZHDetail::kDateRow};
    const QString dateTitle = rowText(header->tableView(), dateRow);
    const QString datePath = QStringLiteral("ZAlertDetail/row:") + dateTitle;
    // Stored under the very path given to step and erased after it, so the check lives for that
    // one step and no later visit meets this header in it.
    shownChecks[datePath] = [header, dateRow](kit::ViewController* screen) {
        auto* picker = qobject_cast<ZPickerViewController*>(screen);
        ASSERT_TRUE(picker && picker->picker());
        kit::DatePicker* wheels = picker->picker();
        ASSERT_TRUE(wheels->minimumDate().isValid()) << "the commitment date offers no earliest day";
        // One day past the earliest allowed: a minimum of the 10th chooses the 11th. Noon keeps
        // the time well away from either midnight.
        const QDate chosen = wheels->minimumDate().date().addDays(1);
        wheels->setDate(QDateTime(chosen, QTime(12, 0)));
        wheels->sendActionsForControlEvents(kit::ControlEvent::ValueChanged);
        NavigationWalk::settle();
        ASSERT_TRUE(header) << "the notice lost its header";
        QStringList shown;
        // A row without a cell leaves the list empty, and the expectation below then fails.
        if (kit::TableViewCell* cell = header->tableView()->cellForRowAtIndexPath(dateRow))
            for (const kit::Label* l : cell->findChildren<kit::Label*>()) shown << l->text();
        // One label must equal the date exactly, as 05/03 and the year for 5 March; a label with
        // more text around it does not count.
        EXPECT_TRUE(shown.contains(chosen.toString(QStringLiteral("dd/MM/yyyy"))))
            << "the date row shows " << shown.join(QStringLiteral(" | ")).toStdString() << " after choosing "
            << chosen.toString(Qt::ISODate).toStdString();
    };
    step(datePath, dateTitle, [header, dateRow] {
        ASSERT_TRUE(header) << "the notice lost its header";
        header->tableView()->tapRowAtIndexPath(dateRow);
    });
    shownChecks.erase(datePath);
    const kit::IndexPath row{0, ZHDetail::kManagerRow};
    const QString title = rowText(header->tableView(), row);
    const auto tap = [header, row] {
        ASSERT_TRUE(header) << "the notice lost its header";
        header->tableView()->tapRowAtIndexPath(row);
    };
    step(QStringLiteral("ZAlertDetail/row:") + title, title, tap);
    // Every person in charge of the notice, managers and activation managers apart.
    tap();
    NavigationWalk::settle();
    // No header, no popover or another content controller all give null, which the one assertion
    // below reports.
    auto* people =
        header && header->popOver() ? qobject_cast<ZAlertRespon*>(header->popOver()->contentViewController()) : nullptr;
    ASSERT_NE(people, nullptr) << "the manager row showed no persons";
    ASSERT_TRUE(header->alert());
    // The two lists must add up to the alert's own: two managers and three activation managers
    // need five responsibles.
    EXPECT_EQ(people->gcList().size() + people->gaList().size(), header->alert()->ALERTRESPONSIBLEs().size());
    header->popOver()->dismissPopover(false);
    NavigationWalk::settle();
}

}  // namespace walk
