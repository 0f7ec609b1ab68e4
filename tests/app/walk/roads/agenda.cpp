// The agenda's walks: the week, its swipes, its blocks and a visit opened from it.
#include "../WalkFixture.h"

#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "app/activity/ZActivityControl.h"
#include "app/activity/ZActivityDetail.h"
#include "app/activity/ZActivityRoot.h"
#include "app/activity/ZCreacionActividad.h"
#include "app/agenda/WeekArithmetic.h"
#include "app/agenda/ZAccionesActividad.h"
#include "app/agenda/ZDraggedView.h"
#include "app/agenda/ZDropCalendar.h"
#include "app/agenda/ZPopOverPendientes.h"
#include "app/agenda/ZWeekCalendar.h"

namespace walk {

namespace {

// Where the controls of this area's screens lead.
constexpr Road kAgendaRoads[] = {
    // The agenda's pending list: its filter form, and a pending visit's point of sale tapped twice; the creation form
    // of any type; a planned block shows its actions.
    {"*", "*", "*", "menu:Mi Agenda/filtros", "Filtros", "ZDropFilter", Rows::Yes},
    {"*", "*", "*", "menu:Mi Agenda/nueva", "Nueva Actividad", "ZCreacionActividad", Rows::Yes},
    {"*", "*", "*", "menu:Mi Agenda/pendiente", nullptr, "ZPopOverPendientes", Rows::Yes},
    {"*", "*", "*", "menu:Mi Agenda/bloque", nullptr, "ZAccionesActividad", Rows::No},

    // The day strip's swipes turn the agenda to the next and the previous week in place.
    {"*", "*", "*", "menu:Mi Agenda/semana:siguiente", nullptr, kShowsInPlace, Rows::No},
    {"*", "*", "*", "menu:Mi Agenda/semana:anterior", nullptr, kShowsInPlace, Rows::No},

    // A planned block's actions: the point of sale's menu and the visit leave the agenda (the visit's walk opens it
    // apart); un-planning changes the week the later steps find; the duration's picker shows in place.
    {"*", "*", "*", "ZAccionesActividad/button:Ver Información", "Ver Información", kLeftOut, Rows::No},
    {"*", "*", "*", "ZAccionesActividad/button:Ver Actividad", "Ver Actividad", kTakenApart, Rows::No},
    {"*", "*", "*", "ZAccionesActividad/button:Cancelar Planificación", "Cancelar Planificación", kActsInPlace, Rows::No},
    {"*", "*", "*", "ZAccionesActividad/button:Eliminar Actividad", "Eliminar Actividad", kActsInPlace, Rows::No},
    {"*", "*", "*", "ZAccionesActividad/button:Modificar Duración", "Modificar Duración", kShowsInPlace, Rows::No},

    // The agenda filter's period: a choice kept for the search the form's "Buscar" starts.
    {"*", "*", "*", "ZDropFilter/segment:Pasado", "Pasado", kActsInPlace, Rows::No},
    {"*", "*", "*", "ZDropFilter/segment:Sem.Actual", "Sem.Actual", kActsInPlace, Rows::No},
    {"*", "*", "*", "ZDropFilter/segment:Futuro", "Futuro", kActsInPlace, Rows::No},

    {"*", "*", "*", "ZDropFilter/field:Nombre PdV", "Nombre PdV", kEditsInPlace, Rows::No},
    {"*", "*", "*", "ZDropFilter/field:Localidad", "Localidad", kEditsInPlace, Rows::No},
    {"*", "*", "*", "ZDropFilter/field:Código Postal", "Código Postal", kEditsInPlace, Rows::No},
    {"*", "*", "*", "ZDropFilter/field:Distribuidor", "Distribuidor", kEditsInPlace, Rows::No},

    // Only the area managers search the agenda by the manager's name.
    {"*", "GA", "*", "ZDropFilter/field:Nombre Gestor", "Nombre Gestor", kEditsInPlace, Rows::No},
    {"*", "GA", "*", "ZDropFilter/field:Apellido Gestor", "Apellido Gestor", kEditsInPlace, Rows::No},
};
// The rows above are constexpr, so they are ready before this object is built, whatever order the
// program's static objects are built in.
const RoadTable agendaRoadTable("agenda", kAgendaRoads);

}  // namespace

// Returns once the agenda has a planner, has stopped loading and its pending list holds at least
// one row, so an agenda with nothing pending runs into the time limit and fails. The ASSERTs only
// leave this method; callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
void NavigationWalkTest::waitForAgendaWeek(const QPointer<ZWeekCalendar>& agenda) {
    ASSERT_TRUE(shelltest::waitUntil(
        [agenda] {
            // A destroyed agenda ends the wait at once instead of using up the whole time limit;
            // the check after settling then reports it. The planner is tested before its list is
            // read because it may not exist yet.
            return !agenda || (agenda->dropTable() && !agenda->estaCargando() && !agenda->dropTable()->srcData().empty());
        },
        kAnswerWait));
    NavigationWalk::settle();
    ASSERT_TRUE(agenda && agenda->dropTable());
}

// Goes through the agenda in an order that matters: filters, creation, pending list, block, block
// actions, swipes. The creation makes the agenda read its week again, so the pending row and the
// block are picked only after it.
void NavigationWalkTest::walkAgenda(const Visit& v) {
    // A QPointer turns null when the screen is destroyed, which lets the later steps test whether
    // the agenda is still there.
    QPointer<ZWeekCalendar> agenda = qobject_cast<ZWeekCalendar*>(v.screen);
    ASSERT_TRUE(agenda);
    ASSERT_NO_FATAL_FAILURE(waitForAgendaWeek(agenda));
    QPointer<ZDropCalendar> planner = agenda->dropTable();

    kit::BarButtonItem* filters = nullptr;
    // Bars without a top item or a right button are passed over; if several have one, the last
    // found is used.
    for (kit::NavigationBar* bar : planner->view()->findChildren<kit::NavigationBar*>())
        if (bar->topItem() && bar->topItem()->rightBarButtonItem()) filters = bar->topItem()->rightBarButtonItem();
    ASSERT_NE(filters, nullptr) << "the pending list offers no filters";
    // The path joined with the suffix is the key of a road: "menu:Mi Agenda" and "/filtros" give
    // "menu:Mi Agenda/filtros", the first row of the table above.
    step(v.path + QStringLiteral("/filtros"), filters->title(), [filters] { filters->trigger(); });
    // "Nueva Actividad" shows where the form has a type to plan, and a visit planned with it reaches the back end.
    if (kit::Button* create = agenda->newActivityButton(); create && create->isVisible()) {
        step(v.path + QStringLiteral("/nueva"), titleOf(create), [create] { press(create); });
        // Pressed again outside the step because the form itself is needed here, to plan a visit
        // with it.
        press(create);
        NavigationWalk::settle();
        // With no popover, or with another controller inside it, the form comes out null and the
        // next check reports it.
        auto* form = agenda->pvc() ? qobject_cast<ZCreacionActividad*>(agenda->pvc()->contentViewController()) : nullptr;
        ASSERT_NE(form, nullptr) << "\"Nueva Actividad\" shows no creation form";
        doWork("ZCreacionActividad/button:Crear Actividad",
               [&] { planVisit(*form, *standIn->backend, std::string(), [this] { sendPending(); }); });
        // Both pointers are tested again because the planning may have taken the form, or the
        // agenda, off the screen.
        if (agenda && agenda->pvc()) agenda->pvc()->dismissPopover(false);
        // The agenda reads its week again after a creation: the steps after this one find the planner it shows now.
        ASSERT_NO_FATAL_FAILURE(waitForAgendaWeek(agenda));
        // The planner is fetched anew, since the pointer taken at the start may refer to one the
        // agenda no longer shows.
        planner = agenda->dropTable();
    }

    // A pending visit of a point of sale on the device, tapped twice: its point of sale's name and address.
    std::optional<int> pending;
    // Kept beside the row number so that the popover's texts can be compared with the stored point
    // of sale further down.
    std::shared_ptr<SUP_MIRVOPDV_HEAD> head;
    // Stops at the first match. If rows 0 and 1 have another role or no stored point of sale and
    // row 2 has one, pending becomes 2 and row 3 is never read. The role is tested before the
    // lookup, so only numbers of points of sale are searched. When pending is set, head is not
    // null.
    for (std::size_t i = 0; !pending && i < planner->srcData().size(); ++i)
        if (const PlannerActivity& a = planner->srcData()[i].activity; a.bpRol == plannercodes::kZPDV)
            if ((head = SUP_MIRVOPDV_HEAD::findByPrimaryKey(a.bpNumber))) pending = static_cast<int>(i);
    ASSERT_TRUE(pending) << "the walk's agenda lists no pending visit of a point of sale on the device";
    // Holds the row by value and the planner by QPointer, so it can run both inside the step and
    // again after it.
    const auto tapPending = [planner, row = *pending] {
        ASSERT_TRUE(planner);
        kit::TableView* list = planner->srcTableView();
        // The list is scrolled before the row's rectangle is read, so that a row further down is
        // in view when the tap lands on its centre.
        list->scrollToRowAtIndexPath(kit::IndexPath{0, row}, kit::TableViewScrollPosition::None, false);
        planner->pendingDoubleTap()->simulateTap(list->rectForRowAtIndexPath(kit::IndexPath{0, row}, list).center());
    };
    step(v.path + QStringLiteral("/pendiente"), tapPending);
    // Repeated after the step so that the popover's content can be compared, not just its class.
    tapPending();
    NavigationWalk::settle();
    if (ZPopOverPendientes* where = agenda->pendingPopover()) {
        // A point of sale stored without a name counts as an empty string, so the popover must
        // then show an empty name.
        EXPECT_EQ(where->mPdvName().toStdString(), head->NAME().value_or(""));
        EXPECT_EQ(where->textoValorPara(kit::IndexPath{0, 0}).toStdString(), head->PDV_KEY());
        agenda->pvc()->dismissPopover(false);
        NavigationWalk::settle();
    } else {
        // Not fatal: the block and the swipes are still walked when this popover is missing.
        ADD_FAILURE() << "the pending visit showed no popover";
    }

    // A planned block of the week: who it is for and its type, and its actions.
    const WeekEntry* planned = nullptr;
    // The first open entry for a point of sale is taken; the loop runs on, but planned no longer
    // changes.
    for (const WeekEntry& e : planner->week().entries)
        if (!planned && e.kind == WeekEntry::Kind::Open && e.activity.bpRol == plannercodes::kZPDV) planned = &e;
    ASSERT_NE(planned, nullptr) << "the walk's agenda week shows no planned visit of a point of sale";
    // Tag and name are copied because planned points into the planner's week, which the block's
    // actions can change.
    const int tag = planned->tag;
    const QString name = planned->bpName.value_or(QString());
    // Looks the block up by its tag on each call instead of keeping the view, so a redrawn block
    // is still found and a removed one is reported. Its ASSERTs leave only the lambda, so callers
    // carry on and must check what is shown.
    const auto tapBlock = [planner, tag] {
        ASSERT_TRUE(planner && planner->blockForTag(tag)) << "the block left the agenda";
        const auto taps = planner->blockForTag(tag)->findChildren<kit::TapGestureRecognizer*>();
        ASSERT_FALSE(taps.isEmpty());
        taps.front()->simulateTap();
    };
    step(v.path + QStringLiteral("/bloque"), tapBlock);
    tapBlock();
    NavigationWalk::settle();
    ZAccionesActividad* actions = agenda->blockPopover();
    ASSERT_NE(actions, nullptr) << "the block showed no actions";
    // An entry without a name was turned into an empty string above, so it fails here.
    EXPECT_FALSE(name.isEmpty());
    // Joining the rows lets one search cover them all: "A" and "Tipo: B" become "A|Tipo: B". The
    // joined text also serves as the failure message.
    EXPECT_TRUE(actions->rowTexts().join(QLatin1Char('|')).contains(QStringLiteral("Tipo: ")))
        << actions->rowTexts().join(QLatin1Char('|')).toStdString();
    // Read before the popover is dismissed, as its controller may not outlive it. The steps below
    // follow the buttons the block offers, not a fixed list.
    const QStringList titles = actions->buttonTitles();
    agenda->pvc()->dismissPopover(false);
    NavigationWalk::settle();
    for (const QString& title : titles)
        step(QStringLiteral("ZAccionesActividad/button:") + title, title, [agenda, tapBlock, title] {
            // The popover was dismissed above, and an earlier action may have closed it too, so
            // each step opens the block's actions afresh and finds its button by title.
            tapBlock();
            NavigationWalk::settle();
            ZAccionesActividad* shown = agenda ? agenda->blockPopover() : nullptr;
            ASSERT_TRUE(shown && shown->button(title)) << "the block's actions lost " << title.toStdString();
            press(shown->button(title));
        });
    // The last action may leave its popover open, or may have taken the agenda away, hence both
    // tests before the swipes.
    if (agenda && agenda->pvc()) agenda->pvc()->dismissPopover(false);
    NavigationWalk::settle();
    walkWeekSwipes(agenda, v.path);
}

// Takes a snapshot of the starting week, swipes one week away and back in each direction, and
// compares the snapshots. Each round must end on the starting week, because both expected Mondays
// are counted from it.
void NavigationWalkTest::walkWeekSwipes(QPointer<ZWeekCalendar> agenda, const QString& path) {
    // What one week shows, taken as a copy so that it survives the agenda's reload. The ids are a
    // set, so the order of the blocks does not count in a comparison.
    struct Week {
        mobile::Date monday;
        QStringList days;
        std::set<std::string> ids;
    };
    // Yields an empty Week when the agenda or its planner is gone, so the comparisons fail instead
    // of reading a null pointer. It returns a value, which rules out ASSERT inside it; the date
    // check is therefore an EXPECT.
    const auto shown = [&agenda]() -> Week {
        Week w;
        if (!agenda || !agenda->dropTable()) return w;
        w.monday = WeekArithmetic::getFirstDayFromDate(agenda->lwDay());
        w.days = agenda->dayTexts();
        // Four days after Monday, both ends included: for Monday the 3rd, entries from the 3rd to
        // the 7th pass, while one on the 8th or one without a start date fails.
        const mobile::Date friday = WeekArithmetic::addDays(w.monday, 4);
        for (const WeekEntry& e : agenda->dropTable()->week().entries) {
            w.ids.insert(e.activity.id);
            EXPECT_TRUE(e.activity.dateIni && *e.activity.dateIni >= w.monday && *e.activity.dateIni <= friday)
                << e.activity.id << " is planned outside the week of " << w.monday;
        }
        return w;
    };
    const auto swipe = [agenda](kit::SwipeGestureRecognizer::Direction direction) {
        ASSERT_TRUE(agenda) << "the agenda left";
        kit::SwipeGestureRecognizer* gesture = nullptr;
        // Directions are tested as bits, so a recognizer that accepts several still matches. Those
        // on hidden views are passed over, and the last match wins.
        for (auto* g : agenda->view()->findChildren<kit::SwipeGestureRecognizer*>())
            if ((g->direction() & direction) && g->view() && g->view()->isVisible()) gesture = g;
        ASSERT_NE(gesture, nullptr) << "the day strip takes no swipe that way";
        gesture->simulateSwipe(direction);
    };
    // Unlike waitForAgendaWeek, this does not ask for a pending row. It also reports true when the
    // agenda has gone; shown() then gives an empty week and the comparisons fail.
    const auto loaded = [agenda] {
        return shelltest::waitUntil([agenda] { return !agenda || (agenda->dropTable() && !agenda->estaCargando()); },
                                    kAnswerWait);
    };
    const Week start = shown();
    // With no activity at the start, the later checks that the blocks change and come back would
    // prove little.
    ASSERT_FALSE(start.ids.empty()) << "the walk's week shows no activity";
    // Swiping left moves forward and right moves back; days is the distance from the starting
    // Monday to the expected one.
    const struct {
        const char* road;
        kit::SwipeGestureRecognizer::Direction direction;
        int days;
    } ways[] = {{"/semana:siguiente", kit::SwipeGestureRecognizer::Left, 7},
                {"/semana:anterior", kit::SwipeGestureRecognizer::Right, -7}};
    for (const auto& w : ways) {
        SCOPED_TRACE(w.road);
        step(path + QString::fromLatin1(w.road), [swipe, w] { swipe(w.direction); });
        ASSERT_TRUE(loaded()) << "the week did not load";
        const Week moved = shown();
        // From Monday the 10th, the first round expects the 17th and the second the 3rd, as the
        // swipe back has returned to the 10th in between.
        EXPECT_EQ(moved.monday, WeekArithmetic::addDays(start.monday, w.days));
        EXPECT_EQ(moved.days, WeekArithmetic::dayLabels(WeekArithmetic::addDays(start.monday, w.days)));
        EXPECT_FALSE(moved.ids.empty()) << "the week of " << moved.monday << " shows none of the walk's activities";
        // Catches an agenda that turns its dates but keeps the old blocks.
        EXPECT_NE(moved.ids, start.ids) << "the week of " << moved.monday << " shows the blocks of the week it left";
        // Undoes the move. Without it the second round would start a week ahead, and its right
        // swipe would land on the starting week instead of the one before.
        swipe(w.direction == kit::SwipeGestureRecognizer::Left ? kit::SwipeGestureRecognizer::Right
                                                               : kit::SwipeGestureRecognizer::Left);
        ASSERT_TRUE(loaded()) << "the week did not load";
        NavigationWalk::settle();
        const Week back = shown();
        EXPECT_EQ(back.monday, start.monday) << "the swipe back did not show the week it left";
        EXPECT_EQ(back.days, start.days);
        EXPECT_EQ(back.ids, start.ids);
    }
}

// Opens the same visit twice: first to read its menu and leave with "Salir", then to close it with
// "Finalizar". After each, the agenda must be presented again.
void NavigationWalkTest::walkAgendaVisit() {
    SCOPED_TRACE("agenda visit");
    tapMenuEntry(QStringLiteral("Mi Agenda"));
    auto* agenda = qobject_cast<ZWeekCalendar*>(shell->splitViewController()->presentedViewController());
    ASSERT_NE(agenda, nullptr);
    ASSERT_TRUE(shelltest::waitUntil([agenda] { return agenda->dropTable() && !agenda->estaCargando(); }, kAnswerWait));
    NavigationWalk::settle();
    const std::optional<std::string> planned = closableVisitOn(*agenda);
    ASSERT_TRUE(planned) << "the walk's agenda week shows no visit of a point of sale the user may close";
    const std::string visit = *planned;
    ZActivityRoot* root = nullptr;
    // openVisitFromAgenda can return a pointer even though a fatal check failed in a helper it
    // calls, so fatal failures are tested here as well as null.
    ASSERT_NO_FATAL_FAILURE(root = openVisitFromAgenda(*agenda, visit));
    ASSERT_NE(root, nullptr);
    // Each row of the menu scrolled into view (held upright the menu's popover shows only the first ones).
    QStringList titles;
    for (int r = 0; r < root->tableView()->numberOfRowsInSection(0); ++r) {
        root->tableView()->scrollToRowAtIndexPath(kit::IndexPath{0, r}, kit::TableViewScrollPosition::None, false);
        NavigationWalk::settle();
        for (const kit::Button* b : panelButtons(root)) titles << titleOf(b);
    }
    // Rows still in view are collected again after each scroll. With two of three rows visible, A,
    // B, A, B, B, C shrinks to A, B, C.
    titles.removeDuplicates();
    EXPECT_TRUE(titles.contains(ZActivityRoot::kSalir)) << titles.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(titles.contains(ZActivityRoot::kFinalizar))
        << "the agenda's visit offers no " << ZActivityRoot::kFinalizar.toStdString() << ": "
        << titles.join(QLatin1Char('|')).toStdString();
    // The action is empty: the step gets each button's road and title without pressing it. "Salir"
    // and "Finalizar" are pressed separately below.
    for (const QString& title : titles) step(QStringLiteral("ZActivityRoot/button:") + title, title, [] {});
    if (kit::Button* salir = buttonInTable(root->tableView(), ZActivityRoot::kSalir)) press(salir);
    NavigationWalk::settle();
    // Fetched again from the split view, because the agenda that opened the visit was dismissed
    // and its pointer may no longer be valid.
    auto* again = qobject_cast<ZWeekCalendar*>(shell->splitViewController()->presentedViewController());
    ASSERT_NE(again, nullptr) << "Salir did not bring the agenda back";
    EXPECT_EQ(menuColumn()->topViewController(), menu());
    shelltest::waitUntil([again] { return again->dropTable() && !again->estaCargando(); }, kAnswerWait);
    // The same visit opened again is recorded and closed with its menu's "Finalizar", which brings the agenda back
    // too.
    if (titles.contains(ZActivityRoot::kFinalizar))
        doWork("ZActivityRoot/button:Finalizar", [&] { closeVisitFromAgenda(*again, visit); });
    // The closing opens the visit and leaves the agenda once more, so the pointer is fetched a
    // third time.
    auto* last = qobject_cast<ZWeekCalendar*>(shell->splitViewController()->presentedViewController());
    ASSERT_NE(last, nullptr) << "the closing did not bring the agenda back";
    shelltest::waitUntil([last] { return last->dropTable() && !last->estaCargando(); }, kAnswerWait);
    last->dismissView();
    NavigationWalk::settle();
    EXPECT_EQ(shell->splitViewController()->presentedViewController(), nullptr);
}

// Gives the id of the first open entry for a point of sale whose activity ZActivityControl lets
// the user change, or nothing when there is no planner or no such entry. The id is a copy, so it
// stays usable after the agenda has gone.
std::optional<std::string> NavigationWalkTest::closableVisitOn(ZWeekCalendar& agenda) {
    if (!agenda.dropTable()) return std::nullopt;
    // The activity is looked up last, only for entries that already have the right kind and role.
    for (const WeekEntry& e : agenda.dropTable()->week().entries)
        if (e.kind == WeekEntry::Kind::Open && e.activity.bpRol == plannercodes::kZPDV &&
            ZActivityControl::puedeModificarActividad(SUP_MIRVOACTVT_ACTIVE::findByPrimaryKey(e.activity.id)))
            return e.activity.id;
    return std::nullopt;
}

// Taps the visit's block, presses "Ver Actividad" and returns the menu that then tops the menu
// column. As it returns a pointer it cannot use ASSERT: each EXPECT that guards a later step is
// followed by its own test and a null return.
ZActivityRoot* NavigationWalkTest::openVisitFromAgenda(ZWeekCalendar& agenda, const std::string& visit) {
    const WeekEntry* entry = agenda.dropTable() ? agenda.dropTable()->week().entryForId(visit) : nullptr;
    EXPECT_NE(entry, nullptr) << visit << " is not on the agenda's week";
    if (!entry) return nullptr;
    const auto taps = agenda.dropTable()->blockForTag(entry->tag)->findChildren<kit::TapGestureRecognizer*>();
    EXPECT_FALSE(taps.isEmpty());
    if (taps.isEmpty()) return nullptr;
    taps.front()->simulateTap();
    NavigationWalk::settle();
    EXPECT_TRUE(agenda.blockPopover() && agenda.blockPopover()->button(QStringLiteral("Ver Actividad")));
    if (!agenda.blockPopover() || !agenda.blockPopover()->button(QStringLiteral("Ver Actividad"))) return nullptr;
    // The agenda is expected to leave with this press, so its reference is not used from here on.
    press(agenda.blockPopover()->button(QStringLiteral("Ver Actividad")));
    NavigationWalk::settle();
    EXPECT_EQ(shell->splitViewController()->presentedViewController(), nullptr) << "the agenda stayed over the visit";
    auto* detail = qobject_cast<ZActivityDetail*>(detailColumn()->topViewController());
    EXPECT_NE(detail, nullptr) << NavigationWalk::kindOf(detailColumn()->topViewController()) << " tops the detail column";
    if (!detail) return nullptr;
    EXPECT_TRUE(NavigationWalk::showsRows(detail)) << "the visit shows no rows";
    // Held upright, the menu column is shown in a popover, so it is opened before the column's top
    // controller is read.
    showVisitMenu(*detail);
    auto* root = qobject_cast<ZActivityRoot*>(menuColumn()->topViewController());
    EXPECT_NE(root, nullptr) << NavigationWalk::kindOf(menuColumn()->topViewController()) << " tops the menu column";
    noteClassesOnScreen();
    return root;
}

// Does nothing unless the device is held upright. Its ASSERTs leave only this method, so a caller
// that needs the menu has to check for it.
void NavigationWalkTest::showVisitMenu(ZActivityDetail& detail) {
    if (!heldUpright()) return;
    kit::BarButtonItem* menuItem = nullptr;
    for (kit::BarButtonItem* item : detail.navigationItem()->rightBarButtonItems())
        if (item->title() == ZActivityDetail::kMenu) menuItem = item;
    ASSERT_NE(menuItem, nullptr) << "held upright the visit offers no Menú";
    // The step runs no action; the item is triggered once, just below, and the popover is left
    // open for the caller.
    step(QStringLiteral("ZActivityDetail/bar:Menú"), ZActivityDetail::kMenu, [] {});
    menuItem->trigger();
    NavigationWalk::settle();
    kit::PopoverController* column = shell->splitViewController()->masterPopover();
    ASSERT_TRUE(column && column->isPopoverVisible()) << "the visit's Menú showed nothing";
}

void NavigationWalkTest::closeVisitFromAgenda(ZWeekCalendar& agenda, const std::string& visit) {
    SCOPED_TRACE("closing the agenda's visit " + visit);
    ZActivityRoot* root = nullptr;
    ASSERT_NO_FATAL_FAILURE(root = openVisitFromAgenda(agenda, visit));
    ASSERT_NE(root, nullptr);
    // Held weakly because recording or closing the visit may destroy its screen; it is tested
    // again before each later use.
    QPointer<ZActivityDetail> detail = qobject_cast<ZActivityDetail*>(detailColumn()->topViewController());
    ASSERT_TRUE(detail);
    ASSERT_NO_FATAL_FAILURE(recordVisit(*detail));
    // Recording may have hidden the menu's popover. It is reopened only when it exists and is not
    // visible, so a menu still on screen is left alone.
    if (kit::PopoverController* column = shell->splitViewController()->masterPopover();
        detail && column && !column->isPopoverVisible())
        showVisitMenu(*detail);
    // Looked up only now, after the recording and with the menu showing, so the button pressed is
    // one the table currently holds.
    kit::Button* finish = buttonInTable(root->tableView(), ZActivityRoot::kFinalizar);
    ASSERT_NE(finish, nullptr) << "the visit's menu lost its " << ZActivityRoot::kFinalizar.toStdString();
    press(finish);
    NavigationWalk::settle();
    // The survey is answered only while the visit's screen still exists, and before the checks for
    // alerts and for the closed visit at the back end.
    if (detail) answerSurvey(*detail);
    expectNoAlert("closing the visit");
    expectVisitClosed(*standIn->backend, visit, [this] { sendPending(); });
}

}  // namespace walk
