// What the home shows once what covered it goes, animations playing: the window shows what a fresh drawing of it
// draws (no cards left blank, no half-painted panel, no popover left standing), on the live device's home.
#include "../WalkFixture.h"

#include "../InReach.h"
#include "../UserActions.h"
#include "../WayBack.h"
#include "app/activity/ZActivityDetail.h"
#include "app/activity/ZActivityRoot.h"
#include "app/agenda/ZWeekCalendar.h"
#include "app/alerts/MainTableViewController.h"
#include "app/alerts/ZAlertDetail.h"
#include "app/common/ZUIButton.h"
#include "app/config/Edition.h"
#include "app/shell/DetailViewController.h"
#include "app/shell/HomePaneList.h"
#include "app/shell/ShellConstants.h"
#include "app/shell/ZStatusConnect.h"
#include "app/shell/ZStatusControlView.h"
#include "kit/controller/Animation.h"
#include "kit/controller/PopoverView.h"
#include "kit/controller/TransitionOverlay.h"
#include "support/DrawnTextCheck.h"
#include "support/FingerStroke.h"

#include <QElapsedTimer>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace walk {

namespace {

// Where what the screen really shows differs from a fresh drawing of the window, inside `area`: how many pixels, and
// the box that holds them. Every pixel: a frame's edge left behind is one pixel high.
struct Stale {
    int pixels = 0;
    QRect box;
};

Stale staleInside(kit::Window& window, const QRect& area) {
    const QImage onScreen = window.windowHandle()->screen()->grabWindow(window.winId()).toImage();
    const QImage drawn = window.grab().toImage();
    Stale stale;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (onScreen.pixel(x, y) != drawn.pixel(x, y)) {
                ++stale.pixels;
                stale.box |= QRect(x, y, 1, 1);
            }
    return stale;
}

using testsupport::stroke;

// A button of the bars of `screen` (its own, or one its view draws) or of the screens it holds.
kit::BarButtonItem* barButton(kit::ViewController* screen, const QString& title) {
    if (!screen) return nullptr;
    kit::NavigationItem* bar = screen->navigationItem();
    for (const auto& items : {bar->leftBarButtonItems(), bar->rightBarButtonItems()})
        for (kit::BarButtonItem* item : items)
            if (item->title() == title) return item;
    if (QWidget* v = screen->viewIfLoaded())
        for (kit::BarButtonItem* item : v->findChildren<kit::BarButtonItem*>())
            if (item->title() == title) return item;
    for (kit::ViewController* child : screen->childViewControllers())
        if (kit::BarButtonItem* item = barButton(child, title)) return item;
    return nullptr;
}

// One configuration's walk takes these, held either way (the name puts them in the upright walk's filter too); the
// others skip them before the device is made.
class HeldUprightOrSidewaysHomeTest : public NavigationWalkTest {
protected:
    virtual bool taken() const { return kAppType == "JOQ" && kAppGes == "GC" && kSoporte == "NO"; }
    void SetUp() override {
        if (!taken()) GTEST_SKIP() << "another configuration's walk takes this road";
        NavigationWalkTest::SetUp();
    }
    void TearDown() override {
        if (taken()) NavigationWalkTest::TearDown();
    }
    QRect home() const {
        QWidget* v = pane()->view();
        return QRect(v->mapTo(window.get(), QPoint(0, 0)), v->size());
    }
    static bool popoverShown(const kit::Window& w) {
        for (const kit::PopoverView* p : w.findChildren<kit::PopoverView*>())
            if (p->isVisible()) return true;
        return false;
    }
    // Once no transition runs over the window and the screen has stopped changing (an animation the end started, a
    // list drawn anew, may run a while), the screen shows what a fresh drawing of the home draws.
    void expectDrawnAsItHolds(const char* after) {
        EXPECT_TRUE(shelltest::waitUntil([&] { return window->findChildren<kit::TransitionOverlay*>().isEmpty(); }, 5000))
            << "a transition runs on after " << after;
        const auto onScreen = [&] {
            NavigationWalk::settle();
            return window->windowHandle()->screen()->grabWindow(window->winId()).toImage().copy(home());
        };
        QElapsedTimer waited;
        waited.start();
        for (QImage before = onScreen(); waited.elapsed() < 5000;) {
            QTest::qWait(kStill);
            const QImage now = onScreen();
            if (now == before) break;
            before = now;
        }
        const Stale stale = staleInside(*window, home());
        EXPECT_EQ(stale.pixels, 0) << "after " << after << " the home is not shown as it is drawn, at (" << stale.box.x() << ","
                                   << stale.box.y() << " " << stale.box.width() << "x" << stale.box.height() << ")";
    }
    // How long the screen shows the same pixels before it counts as still: longer than an animation's frame.
    static constexpr int kStill = 100;
    QString strip() const { return pane()->statusConnect() ? pane()->statusConnect()->text() : QString(); }

    // The stand-in gone (a synchronization fails on it) and back (the next one reaches it), the strip saying each;
    // `whileAway` runs before it comes back.
    void standInGoneAndBack(const std::function<void()>& whileAway = {}) {
        const int port = standIn->http->port();
        standIn->http->stop();
        runUserSynchronization();
        ASSERT_TRUE(shelltest::waitUntil([&] { return strip() == DetailViewController::kDesconectado; }, 5000))
            << strip().toStdString();
        if (whileAway) whileAway();
        backend::ServiceOptions service;
        service.tls = true;
        service.port = port;
        standIn->http = std::make_unique<backend::HttpService>(*standIn->backend, service);
        ASSERT_EQ(standIn->http->start(), port);
        ASSERT_TRUE(runUserSynchronization());
        ASSERT_TRUE(shelltest::waitUntil([&] { return strip() == DetailViewController::kConectado; }, 5000))
            << strip().toStdString();
    }

    // The agenda shown over the shell, "Mi Agenda" tapped as a user taps it, its week loaded.
    ZWeekCalendar* openAgenda() {
        tapMenuEntry(QStringLiteral("Mi Agenda"));
        auto* agenda = qobject_cast<ZWeekCalendar*>(shell->splitViewController()->presentedViewController());
        EXPECT_NE(agenda, nullptr) << "Mi Agenda presented no agenda";
        EXPECT_TRUE(!agenda || loaded(*agenda)) << "the agenda's week did not load";
        NavigationWalk::settle();
        return agenda;
    }
    static bool loaded(ZWeekCalendar& agenda) {
        return shelltest::waitUntil([&agenda] { return agenda.dropTable() && !agenda.estaCargando(); }, 5000);
    }

    // What is read once the agenda has gone: that no popover stays with the home, or that too and, animations playing,
    // that the home is shown whole.
    enum class Read { Popovers, Whole };
    // The agenda's "Terminado" pressed where a finger lands: once the agenda has gone, no popover stays with the home
    // (and, read whole, the home is shown as it is drawn).
    void leaveByTerminado(kit::ViewController* agenda, Read read = Read::Whole) {
        kit::BarButtonItem* done = barButton(agenda, QStringLiteral("Terminado"));
        ASSERT_NE(done, nullptr) << "the agenda shows no Terminado";
        QWidget* pressed = nullptr;
        for (kit::NavigationBar* bar : window->findChildren<kit::NavigationBar*>())
            if (QWidget* w = bar->widgetForItem(done); w && w->isVisible()) pressed = w;
        ASSERT_NE(pressed, nullptr) << "Terminado is not on a bar shown";
        const std::optional<QString> blocked = wayback::unreachable(pressed);
        ASSERT_FALSE(blocked) << blocked->toStdString();
        if (read == Read::Whole) instant.reset();
        wayback::tap(pressed);
        ASSERT_TRUE(shelltest::waitUntil([&] { return !shell->splitViewController()->presentedViewController(); }, 5000));
        if (read == Read::Whole) expectDrawnAsItHolds("Terminado");
        NavigationWalk::settle();
        EXPECT_FALSE(popoverShown(*window)) << "a popover stands over the home";
        if (!instant) instant = std::make_unique<kit::Animation::Instant>();
    }

    // A visit of the agenda opened from its block, `whileOpen` done, and left by its menu's "Salir" pressed where a
    // finger lands: the agenda that comes back, loaded.
    ZWeekCalendar* throughAVisit(ZWeekCalendar& agenda, const std::function<void()>& whileOpen) {
        const std::optional<std::string> visit = closableVisitOn(agenda);
        EXPECT_TRUE(visit) << "the agenda's week shows no visit of a point of sale the user may close";
        ZActivityRoot* root = visit ? openVisitFromAgenda(agenda, *visit) : nullptr;
        if (!root) return nullptr;
        whileOpen();
        NavigationWalk::settle();
        if (auto* detail = qobject_cast<ZActivityDetail*>(detailColumn()->topViewController()))
            if (kit::PopoverController* column = shell->splitViewController()->masterPopover();
                column && !column->isPopoverVisible())
                showVisitMenu(*detail);
        QWidget* salir = buttonInTable(root->tableView(), ZActivityRoot::kSalir);
        EXPECT_NE(salir, nullptr) << "the visit's menu offers no " << ZActivityRoot::kSalir.toStdString();
        if (!salir) return nullptr;
        scrollIntoSight(salir, salir->rect());
        NavigationWalk::settle();
        const std::optional<QString> blocked = wayback::unreachable(salir);
        EXPECT_FALSE(blocked) << blocked.value_or(QString()).toStdString();
        if (blocked) return nullptr;
        wayback::tap(salir);
        NavigationWalk::settle();
        auto* again = qobject_cast<ZWeekCalendar*>(shell->splitViewController()->presentedViewController());
        EXPECT_NE(again, nullptr) << "Salir did not bring the agenda back";
        EXPECT_TRUE(!again || loaded(*again)) << "the agenda's week did not load";
        return again;
    }

    // How a user opens each road that the home opens over itself, by its path.
    std::map<std::string, std::function<void()>> openers() {
        DetailViewController* p = pane();
        const auto firstRowOf = [p](void (DetailViewController::*tab)(), HomePaneList* (DetailViewController::*list)() const) {
            return [=] {
                (p->*tab)();
                NavigationWalk::settle();
                auto* screen = qobject_cast<kit::TableViewController*>((p->*list)()->viewController());
                ASSERT_NE(screen, nullptr);
                screen->tableView()->tapRowAtIndexPath(kit::IndexPath{0, 0});
            };
        };
        const auto alerts = [p] {
            p->changeViewToAlert();
            NavigationWalk::settle();
            return qobject_cast<MainTableViewController*>(p->mAlerts()->viewController());
        };
        const auto statusPanel = [p] {
            // Connected to the stand-in, as the client tells the home once connected: "Sincronizar" answers a finger.
            foundation::NotificationCenter::defaultCenter().post(ShellNotification::kConnectSuccess, nullptr, {});
            p->showStats();
            NavigationWalk::settle();
            return p->tableViewController();
        };
        const auto statusButton = [statusPanel](const QString& title) {
            return [=] {
                ZStatusControlView* status = statusPanel();
                ASSERT_TRUE(status && status->table());
                for (auto* b : status->table()->findChildren<ZUIButton*>())
                    if (b->titleForState(kit::ControlState::Normal) == title) return press(b);
                FAIL() << "the status panel has no button " << title.toStdString();
            };
        };
        return {
            // An alert that offers "Finalizar", where one does: its close takes it off the list under the sheet.
            {"home:alerts",
             [=] {
                 MainTableViewController* shown = alerts();
                 ASSERT_NE(shown, nullptr);
                 std::optional<kit::IndexPath> first;
                 for (int section = 0; section < 4; ++section) {
                     const AlertArray a = shown->datosParaSeccion(section);
                     for (std::size_t row = 0; a && row < a->size(); ++row) {
                         const kit::IndexPath at{section, static_cast<int>(row)};
                         shown->showDetailForPath(at);
                         NavigationWalk::settle();
                         auto* detail = qobject_cast<ZAlertDetail*>(shown->presentedViewController());
                         if (!detail) continue;
                         if (!first) first = at;
                         if (detail->closeButton() && detail->createLine() &&
                             detail->closeButton()->titleForState(kit::ControlState::Normal) == QStringLiteral("Finalizar"))
                             return;
                         detail->dismissViewController(false);
                         NavigationWalk::settle();
                     }
                 }
                 ASSERT_TRUE(first) << "no alert opened";
                 shown->showDetailForPath(*first);
             }},
            {"home:alerts/strip",
             [=] {
                 MainTableViewController* shown = alerts();
                 ASSERT_NE(shown, nullptr);
                 for (int section = 0; section < 4; ++section)
                     if (const AlertArray a = shown->datosParaSeccion(section); a && !a->empty())
                         return shown->tapInSection(section);
                 FAIL() << "no strip holds an alert";
             }},
            {"home:tasks", firstRowOf(&DetailViewController::changeViewToTareas, &DetailViewController::mTareas)},
            {"home:notices", firstRowOf(&DetailViewController::changeViewToAvisos, &DetailViewController::mAvisos)},
            {"status:soporte", statusButton(ZStatusControlView::kSoporte)},
            {"status:sincronizar", statusButton(ZStatusControlView::kSincronizar)},
            {"status:pendientes",
             [=] {
                 ZStatusControlView* status = statusPanel();
                 ASSERT_TRUE(status && status->table());
                 status->table()->tapRowAtIndexPath(kit::IndexPath{0, ZStatusControlView::kPendingRow});
             }},
        };
    }
    // The screen presented on top of the window, none when none is.
    kit::ViewController* sheetShown() const {
        kit::ViewController* top = window->rootViewController();
        while (top && top->presentedViewController()) top = top->presentedViewController();
        return top == window->rootViewController() ? nullptr : top;
    }
};

// The status panel swiped closed by a stroke that starts over the alerts' rows: the rows under it show their cards,
// framed as a fresh drawing frames them (no pieces of frames the slide drew left on the screen).
TEST_F(HeldUprightOrSidewaysHomeTest, TheStatusPanelClosedOverTheAlertsLeavesTheirCardsDrawn) {
    DetailViewController* p = pane();
    p->changeViewToAlert();
    NavigationWalk::settle();
    instant.reset();
    const QPoint top = p->view()->mapTo(window.get(), QPoint(300, 200));
    const QPoint low = top + QPoint(0, 100);
    stroke(*window, top, low);
    ASSERT_TRUE(shelltest::waitUntil([&] { return !p->inAnimation() && p->opened(); }, 5000));
    QTest::qWait(30);
    // Over the first alert row, below the panel's bottom edge.
    const QRect list(p->listView(DetailViewController::Tab::Alertas)->mapTo(window.get(), QPoint(0, 0)),
                     p->listView(DetailViewController::Tab::Alertas)->size());
    const QPoint overRow(list.center().x(), list.bottom() - 40);
    stroke(*window, overRow, overRow - QPoint(0, 150));
    ASSERT_TRUE(shelltest::waitUntil([&] { return !p->inAnimation() && !p->opened(); }, 5000));
    expectDrawnAsItHolds("the status panel closed");
}

// The connection lost while the home shows and back, the status panel closed before it was lost, while it was away
// or once it was back: the strip says each, and the home is shown as it is drawn (no piece of the panel over the
// alerts).
TEST_F(HeldUprightOrSidewaysHomeTest, TheHomeBackFromAnOutageShowsWhatItHolds) {
    enum class Closed { Before, WhileAway, OnceBack };
    for (const Closed closed : {Closed::Before, Closed::WhileAway, Closed::OnceBack}) {
        SCOPED_TRACE(static_cast<int>(closed));
        DetailViewController* p = pane();
        // As the start-up does once subscribed: from then on the strip follows the connection.
        p->showSuscribed();
        p->changeViewToAlert();
        NavigationWalk::settle();
        instant.reset();
        const auto slide = [&](bool open) {
            open ? p->showStats() : p->hideStats();
            ASSERT_TRUE(shelltest::waitUntil([&] { return !p->inAnimation() && p->opened() == open; }, 5000));
        };
        slide(true);
        if (closed == Closed::Before) slide(false);
        standInGoneAndBack([&] {
            if (closed == Closed::WhileAway) slide(false);
        });
        if (::testing::Test::HasFatalFailure()) return;
        if (closed == Closed::OnceBack) slide(false);
        expectDrawnAsItHolds("the connection came back");
        instant = std::make_unique<kit::Animation::Instant>();
    }
}

// The agenda opened from the menu (held upright, its "Menú" popover) and left by "Terminado": no popover stayed with
// the home and the home is shown whole. Held upright also once a visit opened from it was left by its menu's "Salir",
// which that popover shows then (its drawing is read outside CI's budget, below).
TEST_F(HeldUprightOrSidewaysHomeTest, TheAgendaLeftByTerminadoLeavesNoMenuPopoverOverTheHome) {
    ZWeekCalendar* agenda = openAgenda();
    ASSERT_NE(agenda, nullptr);
    leaveByTerminado(agenda);
    if (!heldUpright() || ::testing::Test::HasFatalFailure()) return;
    SCOPED_TRACE("through a visit");
    agenda = openAgenda();
    ASSERT_NE(agenda, nullptr);
    ZWeekCalendar* back = throughAVisit(*agenda, [] {});
    ASSERT_NE(back, nullptr);
    leaveByTerminado(back, Read::Popovers);
}

// The same in every configuration, outside CI's budget, after what may leave a piece of the shell behind the agenda:
// a visit opened from it and left by its "Salir", also while a synchronization ended under it, or the stand-in gone
// and back while the agenda or such a visit showed.
class HeldUprightOrSidewaysTerminadoTest : public HeldUprightOrSidewaysHomeTest {
protected:
    bool taken() const override { return atEveryScreen(); }
};

TEST_F(HeldUprightOrSidewaysTerminadoTest, TheAgendaLeftAfterAVisitOrAnOutageLeavesNoMenuPopoverOverTheHome) {
    // As the start-up does once subscribed: from then on the strip follows the connection.
    pane()->showSuscribed();
    const struct {
        const char* what;
        std::function<ZWeekCalendar*(ZWeekCalendar&)> before;
    } cases[] = {
        {"a synchronization ended while a visit was open",
         [&](ZWeekCalendar& a) { return throughAVisit(a, [] { EXPECT_TRUE(runUserSynchronization()); }); }},
        {"a visit opened and left", [&](ZWeekCalendar& a) { return throughAVisit(a, [] {}); }},
        {"the stand-in gone and back while the agenda showed",
         [&](ZWeekCalendar& a) {
             standInGoneAndBack();
             return &a;
         }},
        {"the stand-in gone and back while a visit was open",
         [&](ZWeekCalendar& a) { return throughAVisit(a, [&] { standInGoneAndBack(); }); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ZWeekCalendar* agenda = openAgenda();
        ASSERT_NE(agenda, nullptr);
        ZWeekCalendar* shown = c.before(*agenda);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_NE(shown, nullptr);
        leaveByTerminado(shown);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// What the home opens over itself in this build: the roads of the home's walk that lead to a screen (a sheet from a
// list or the status panel) or that a step takes apart (the pending operations' popover).
std::vector<const Road*> whatTheHomeOpens() {
    std::vector<const Road*> opened;
    for (const Road& r : roads()) {
        if (walkOfRoad(r.path) != Walk::Home || !r.kind || !reachFits(r.edition, kAppType) || !reachFits(r.manager, kAppGes) ||
            !reachFitsSync(r.sync, kSyncType))
            continue;
        const std::string_view kind(r.kind);
        if (kind == kTakenApart || (!kind.empty() && std::isalpha(static_cast<unsigned char>(kind.front()))))
            opened.push_back(&r);
    }
    return opened;
}

// Each item on the top of a bar `sheet` shows, with its widget.
void forEachShownBarItem(kit::ViewController& sheet, const std::function<void(kit::BarButtonItem*, QWidget*)>& act) {
    for (kit::NavigationBar* bar : sheet.view()->findChildren<kit::NavigationBar*>())
        if (kit::NavigationItem* item = bar->isVisible() ? bar->topItem() : nullptr)
            for (const auto& items : {item->leftBarButtonItems(), item->rightBarButtonItems()})
                for (kit::BarButtonItem* b : items)
                    if (b) act(b, bar->widgetForItem(b));
}

// A way a user closes what stands over the home: a control it shows, pressed once `ready` has done what the control
// asks first; no control: a tap beside the popover.
struct Closing {
    QString name;
    std::function<QWidget*()> control;
    std::function<void()> ready;
};

// The controls of `sheet` that close it: the closing words of its bars and buttons, and the alert's own close once a
// result is chosen.
std::vector<Closing> waysOutOf(kit::ViewController* sheet) {
    std::vector<Closing> ways;
    QPointer<kit::ViewController> held(sheet);
    // The item's widget looked up again at the press: a bar may lay its items out anew.
    const auto barItem = [held](const QString& title) -> QWidget* {
        QWidget* found = nullptr;
        if (held)
            forEachShownBarItem(*held, [&](kit::BarButtonItem* b, QWidget* w) {
                if (!found && b->title() == title) found = w;
            });
        return found;
    };
    forEachShownBarItem(*sheet, [&](kit::BarButtonItem* b, QWidget* w) {
        if (w && wayback::closesOnABar(b->title()))
            ways.push_back({b->title(), [barItem, title = b->title()] { return barItem(title); }});
    });
    for (kit::Button* b : sheet->view()->findChildren<kit::Button*>()) {
        const QString title = b->titleForState(kit::ControlState::Normal);
        // A button faded out lets taps through: it is not on offer.
        if (b->isVisible() && !b->testAttribute(Qt::WA_TransparentForMouseEvents) && wayback::closes(title))
            ways.push_back({title, [b = QPointer<kit::Button>(b)] { return b.data(); }});
    }
    if (auto* alert = qobject_cast<ZAlertDetail*>(sheet); alert && alert->closeButton() && alert->createLine()) {
        const QPointer<ZAlertDetail> a(alert);
        ways.push_back({alert->closeButton()->titleForState(kit::ControlState::Normal),
                        [a]() -> QWidget* { return a ? a->closeButton() : nullptr; }, [a] { chooseFirstResult(a); }});
    }
    return ways;
}

// Everything the home opens over itself, closed by each way it offers ("Atrás", "Cerrar", the alert's "Finalizar",
// a tap beside a popover) through the event loop with animations playing: the home is shown as it is drawn.
TEST_F(HeldUprightOrSidewaysHomeTest, TheHomeShowsWhatItHoldsOnceWhatItOpenedGoes) {
    const auto open = openers();
    const std::vector<const Road*> opened = whatTheHomeOpens();
    ASSERT_FALSE(opened.empty());
    for (const Road* road : opened) {
        SCOPED_TRACE(road->path);
        const auto opener = open.find(road->path);
        ASSERT_NE(opener, open.end()) << "the home opens " << road->path << ", which this test does not open";
        const auto reopen = [&] {
            opener->second();
            NavigationWalk::settle();
        };
        reopen();
        std::vector<QString> names;
        if (kit::ViewController* sheet = sheetShown())
            for (const Closing& w : waysOutOf(sheet)) names.push_back(w.name);
        else
            ASSERT_FALSE(kit::PopoverController::visiblePopovers().empty()) << "it opened nothing";
        EXPECT_TRUE(!names.empty() || !sheetShown()) << "the sheet offers no way out";
        if (names.empty()) names.push_back(QString());
        for (std::size_t i = 0; i < names.size(); ++i) {
            SCOPED_TRACE(names[i].toStdString());
            if (i > 0) reopen();
            QPointer<kit::ViewController> sheet = sheetShown();
            const auto way = [&]() -> std::optional<Closing> {
                if (!sheet) return std::nullopt;
                for (Closing& w : waysOutOf(sheet))
                    if (w.name == names[i]) return w;
                return std::nullopt;
            }();
            ASSERT_TRUE(!sheet || way) << "the sheet opened again offers other ways out";
            if (way && way->ready) way->ready();
            if (::testing::Test::HasFatalFailure()) return;
            instant.reset();
            if (way) {
                QWidget* control = way->control();
                ASSERT_NE(control, nullptr);
                scrollIntoSight(control, control->rect());
                NavigationWalk::settle();
                const std::optional<QString> blocked = wayback::unreachable(control);
                ASSERT_FALSE(blocked) << blocked->toStdString();
                wayback::tap(control);
                ASSERT_TRUE(shelltest::waitUntil([&] { return !sheet || !sheet->presentingViewController(); }, 5000))
                    << "the sheet stayed";
            } else {
                kit::PopoverController* popover = kit::PopoverController::visiblePopovers().back();
                ASSERT_TRUE(wayback::tapBeside(*popover)) << "nothing beside the popover takes a tap";
                ASSERT_TRUE(shelltest::waitUntil([] { return kit::PopoverController::visiblePopovers().empty(); }, 5000))
                    << "the popover stayed";
            }
            expectDrawnAsItHolds(road->path);
            instant = std::make_unique<kit::Animation::Instant>();
        }
        pane()->hideStats();
        NavigationWalk::settle();
    }
}

// Held upright, in every configuration: the home's "Menú" popover shows every entry of the menu, each within what
// the popover shows or scrolled into it as a user scrolls, and its captions stand out from the popover's background.
class HeldUprightMenuPopoverTest : public NavigationWalkTest {
protected:
    void SetUp() override {
        if (!heldUpright()) GTEST_SKIP() << "the menu shows in a popover only held upright";
        NavigationWalkTest::SetUp();
    }
    void TearDown() override {
        if (heldUpright()) NavigationWalkTest::TearDown();
    }
};

TEST_F(HeldUprightMenuPopoverTest, EveryEntryIsInSightAndItsCaptionReadable) {
    showMenuColumn();
    kit::PopoverController* popover = shell->splitViewController()->masterPopover();
    ASSERT_TRUE(popover && popover->isPopoverVisible()) << "the Menú button showed no popover";
    const QWidget* shown = popover->popoverView();
    const QRect inSight(shown->mapTo(window.get(), QPoint(0, 0)), shown->size());
    kit::TableView* table = menu()->tableView();
    for (const auto& entry : RootViewController::menuEntries(kAppType, kAppGes)) {
        SCOPED_TRACE(entry.caption.toStdString());
        kit::Button* button = menuButton(entry);
        ASSERT_NE(button, nullptr);
        // As a user would: the menu scrolled until the entry shows, where it scrolls at all.
        const auto frameOf = [&] { return QRect(button->mapTo(window.get(), QPoint(0, 0)), button->size()); };
        const QRect viewport(table->viewport()->mapTo(window.get(), QPoint(0, 0)), table->viewport()->size());
        if (table->isScrollEnabled() && frameOf().bottom() > viewport.bottom()) {
            const int past = frameOf().bottom() - viewport.bottom();
            const int most = std::max(0, table->contentSize().height() - viewport.height());
            table->setContentOffset(QPoint(0, std::min(most, table->contentOffset().y() + past)), false);
            NavigationWalk::settle();
        }
        const QRect frame = frameOf();
        EXPECT_TRUE(inSight.contains(frame)) << "the entry lies outside the popover, out of reach";
    }
    const auto faults = testsupport::drawnTextFaults(window->rootViewController(), testsupport::TextsRead::InPopovers);
    EXPECT_TRUE(faults.empty()) << testsupport::describeFaults(faults).toStdString();
}

}  // namespace

}  // namespace walk
