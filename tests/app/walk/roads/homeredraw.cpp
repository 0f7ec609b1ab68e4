// What the home shows once what covered it goes, animations playing: the window shows what a fresh drawing of it
// draws (no cards left blank, no half-painted panel, no popover left standing), on the live device's home.
#include "../WalkFixture.h"

#include "app/config/Edition.h"
#include "app/shell/DetailViewController.h"
#include "app/shell/ZStatusConnect.h"
#include "kit/controller/Animation.h"
#include "kit/controller/PopoverView.h"
#include "support/DrawnTextCheck.h"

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

// A finger's quick straight stroke on the window, as the window system delivers it.
void stroke(kit::Window& window, QPoint from, QPoint to) {
    QWindow* handle = window.windowHandle();
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, from, 10);
    for (int i = 1; i <= 5; ++i) QTest::mouseMove(handle, from + (to - from) * i / 5, 10);
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, to, 10);
}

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
    static bool taken() { return kAppType == "JOQ" && kAppGes == "GC" && kSoporte == "NO"; }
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
    void expectDrawnAsItHolds(const char* after) {
        QTest::qWait(2 * kit::Animation::milliseconds(kit::Animation::kModalTransition));
        NavigationWalk::settle();
        const Stale stale = staleInside(*window, home());
        EXPECT_EQ(stale.pixels, 0) << "after " << after << " the home is not shown as it is drawn, at (" << stale.box.x() << ","
                                   << stale.box.y() << " " << stale.box.width() << "x" << stale.box.height() << ")";
    }
    QString strip() const { return pane()->statusConnect() ? pane()->statusConnect()->text() : QString(); }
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
        const int port = standIn->http->port();
        standIn->http->stop();
        runUserSynchronization();
        ASSERT_TRUE(shelltest::waitUntil([&] { return strip() == DetailViewController::kDesconectado; }, 5000))
            << strip().toStdString();
        if (closed == Closed::WhileAway) slide(false);
        backend::ServiceOptions service;
        service.tls = true;
        service.port = port;
        standIn->http = std::make_unique<backend::HttpService>(*standIn->backend, service);
        ASSERT_EQ(standIn->http->start(), port);
        ASSERT_TRUE(runUserSynchronization());
        ASSERT_TRUE(shelltest::waitUntil([&] { return strip() == DetailViewController::kConectado; }, 5000))
            << strip().toStdString();
        if (closed == Closed::OnceBack) slide(false);
        expectDrawnAsItHolds("the connection came back");
        instant = std::make_unique<kit::Animation::Instant>();
    }
}

// Held upright, the agenda opened from the "Menú" popover and left by "Terminado": the popover went with the agenda
// and the home is shown whole.
TEST_F(HeldUprightOrSidewaysHomeTest, TheAgendaLeftByTerminadoLeavesNoMenuPopoverOverTheHome) {
    if (!heldUpright()) GTEST_SKIP() << "the menu shows in a popover only held upright";
    tapMenuEntry(QStringLiteral("Mi Agenda"));
    kit::ViewController* agenda = shell->splitViewController()->presentedViewController();
    ASSERT_NE(agenda, nullptr) << "Mi Agenda presented nothing";
    kit::BarButtonItem* done = barButton(agenda, QStringLiteral("Terminado"));
    ASSERT_NE(done, nullptr) << "the agenda shows no Terminado";
    instant.reset();
    done->trigger();
    ASSERT_TRUE(shelltest::waitUntil([&] { return !shell->splitViewController()->presentedViewController(); }, 5000));
    expectDrawnAsItHolds("Terminado");
    EXPECT_FALSE(popoverShown(*window)) << "a popover stands over the home";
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
