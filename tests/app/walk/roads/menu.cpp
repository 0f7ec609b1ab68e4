// The menu column's walks: its buttons, shown held upright too, and the shell's history.
#include "../WalkFixture.h"

#include "app/shell/DetailViewController.h"
#include "app/shell/ZNavViewController.h"

namespace walk {

namespace {

// Where the controls of this area's screens lead.
constexpr Road kMenuRoads[] = {
    {"*", "*", "*", "menu:Mis Clientes", "Mis Clientes", "PVRootView", Rows::Yes},
    {"*", "*", "*", "menu:Mi Agenda", "Mi Agenda", "ZWeekCalendar", Rows::No},

    // The JOQ edition's commercial managers have the workflow where the others have their distributors; the QELT
    // edition's have the web site "On-line" where its area and field managers have their actions.
    {"JOQ", "GC", "*", "menu:WorkFlow", "WorkFlow", "ZContenedorWeb", Rows::No, "zgw_movacconl"},
    {"QELT", "*", "*", "menu:WorkFlow", "WorkFlow", "ZContenedorWeb", Rows::No, "zgw_movacconl"},
    {"JOQ", "GC", "*", "menu:Mis Distribuidores", nullptr, nullptr, Rows::No},
    {"*", "*", "*", "menu:Mis Distribuidores", "Mis Distribuidores", "DSTBRootView", Rows::Yes},
    {"QELT", "GA", "*", "menu:Mis Acciones", "Mis Acciones", "ZAccionPrincipal", Rows::Yes},
    {"QELT", "FA", "*", "menu:Mis Acciones", "Mis Acciones", "ZAccionPrincipal", Rows::Yes},
    {"QELT", "GC", "*", "menu:On-line", "On-line", "ZContenedorWeb", Rows::No, "Ldap_servlet", "appAction=loginTablet"},
};
// kMenuRoads is constexpr, so its rows are ready whatever the order in which objects at namespace
// scope are constructed.
const RoadTable menuRoadTable("menu", kMenuRoads);

}  // namespace

// The match is on exact geometry, not on the button's text, so a frame that differs by one pixel
// gives null. Hidden buttons are passed over, and callers must be ready for null.
kit::Button* NavigationWalkTest::menuButton(const RootViewController::MenuEntry& entry) {
    for (kit::Button* b : menu()->tableView()->findChildren<kit::Button*>())
        if (b->isVisible() && b->geometry() == entry.frame) return b;
    return nullptr;
}

// A null screen gives null, so callers can hand over a column's top controller without testing it
// first.
kit::BarButtonItem* NavigationWalkTest::menuItemOf(kit::ViewController* screen) {
    if (!screen) return nullptr;
    for (kit::BarButtonItem* b : screen->navigationItem()->rightBarButtonItems())
        if (b->title() == DetailViewController::kMenu) return b;
    return nullptr;
}

// Does nothing when the master is not hidden or the column is already on screen, so it can be
// called repeatedly. A failed ASSERT ends only this function; the caller carries on.
void NavigationWalkTest::showMenuColumn() {
    if (!shell->splitViewController()->isMasterHidden() || menuColumn()->view()->isVisible()) return;
    // Both columns go back to their roots first, because the button is looked up on the home pane
    // and must be the one on show when it is triggered.
    menuColumn()->popToRootViewController(false);
    detailColumn()->popToRootViewController(false);
    NavigationWalk::settle();
    kit::BarButtonItem* item = menuItemOf(pane());
    ASSERT_NE(item, nullptr) << "the home pane offers no Menú button";
    expectItemInReach(item, QStringLiteral("the home pane's Menú"));
    item->trigger();
    NavigationWalk::settle();
    ASSERT_TRUE(menuColumn()->view()->isVisible()) << "the Menú button did not show the menu column";
}

// Acts only if the tap pushed a screen onto the hidden menu column. With depthBefore 1, a stack of
// 2 is brought into view, while an entry that left the stack at 1 needs nothing here.
void NavigationWalkTest::revealMenuColumn(qsizetype depthBefore) {
    if (!shell->splitViewController()->isMasterHidden() || menuColumn()->view()->isVisible() ||
        menuColumn()->viewControllers().size() <= depthBefore)
        return;
    kit::BarButtonItem* item = menuItemOf(detailColumn()->topViewController());
    ASSERT_NE(item, nullptr) << NavigationWalk::kindOf(detailColumn()->topViewController())
                             << " shows no Menú button for what the menu column holds";
    expectItemInReach(item, QStringLiteral("the Menú of ") +
                                QString::fromStdString(NavigationWalk::kindOf(detailColumn()->topViewController())));
    item->trigger();
    NavigationWalk::settle();
}

// The step's name is built like the table's keys, for example "menu:Mi Agenda". The lambda copies
// the caption, so it does not depend on the caller's string.
kit::ViewController* NavigationWalkTest::enterMenu(const QString& caption, const char* kind) {
    showMenuColumn();
    return walker->enter(QStringLiteral("menu:") + caption, kind, [this, caption] { tapMenuEntry(caption); });
}

void NavigationWalkTest::tapMenuEntry(const QString& caption) {
    showMenuColumn();
    // Measured after showMenuColumn, which may pop the stack. Taken before, a stack of 2 popped to
    // 1 and pushed back to 2 would look unchanged, and revealMenuColumn would return early.
    const qsizetype depth = menuColumn()->viewControllers().size();
    for (const auto& entry : RootViewController::menuEntries(kAppType, kAppGes))
        if (entry.caption == caption) {
            kit::Button* b = menuButton(entry);
            ASSERT_NE(b, nullptr) << caption.toStdString() << " has no button in the menu column";
            press(b);
            NavigationWalk::settle();
            revealMenuColumn(depth);
            return;
        }
    // Reached only when no entry has the caption, since a match returns from inside the loop.
    FAIL() << caption.toStdString() << " is not in the menu of this edition";
}

// Reads the same list as tapMenuEntry, so true means the entry exists for this edition, not that
// its button is on screen.
bool NavigationWalkTest::offers(const QString& caption) const {
    for (const auto& entry : RootViewController::menuEntries(kAppType, kAppGes))
        if (entry.caption == caption) return true;
    return false;
}

void NavigationWalkTest::walkHistory() {
    SCOPED_TRACE("history");
    ensureMaster();
    kit::LongPressGestureRecognizer* hold = nullptr;
    // The loop does not stop at the first match: with several long press recognizers, the last one
    // is used.
    for (kit::GestureRecognizer* g : kit::gestureRecognizers(detailColumn()->navigationBar()))
        if (auto* l = qobject_cast<kit::LongPressGestureRecognizer*>(g)) hold = l;
    ASSERT_NE(hold, nullptr) << "the detail column's bar answers no long press";
    hold->simulateLongPress();
    NavigationWalk::settle();
    ASSERT_TRUE(shell->popOver() && shell->popOver()->isPopoverVisible()) << "the long press showed no history";
    noteClassesOnScreen();
    ZNavViewController* history = shell->navViewController();
    ASSERT_NE(history, nullptr);
    ASSERT_GE(history->tableView()->numberOfSections(), 2) << "the history holds no screen of the point of sale";
    // Row 0 of section 0 must close the popover and take both columns home: one controller left in
    // the menu column, and pane() on top of the detail column. These are EXPECTs, so one failure
    // does not hide the others.
    history->tableView()->tapRowAtIndexPath(kit::IndexPath{0, 0});
    NavigationWalk::settle();
    EXPECT_FALSE(shell->popOver()->isPopoverVisible()) << "the history stayed up";
    EXPECT_EQ(menuColumn()->viewControllers().size(), 1)
        << NavigationWalk::kindOf(menuColumn()->topViewController()) << " tops the menu column";
    EXPECT_EQ(detailColumn()->topViewController(), pane())
        << NavigationWalk::kindOf(detailColumn()->topViewController()) << " tops the detail column";
}

void NavigationWalkTest::walkMenuColumn() {
    walked = Walk::Menu;
    const auto entries = RootViewController::menuEntries(kAppType, kAppGes);
    // An empty menu would let the loop below pass without testing anything.
    ASSERT_FALSE(entries.isEmpty());
    for (const auto& entry : entries) {
        // The previous step may have left the column hidden or deeper in its stack, so it is
        // brought up again for each entry.
        showMenuColumn();
        step(QStringLiteral("menu:") + entry.caption, entry.caption, [&] { tapMenuEntry(entry.caption); });
    }
    EXPECT_GT(opened, 0);
    walkAgendaVisit();
    walkListSearch();
    walkServerSearch();
    walkDeduplication();
}

}  // namespace walk
