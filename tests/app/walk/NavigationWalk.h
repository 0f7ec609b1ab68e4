#pragma once
// Walks the application's screens as a user does: a step taps something, the walk finds the screen that came
// on top (presented over the split view or by a screen, shown in a popover, else pushed on the menu or the detail
// column), checks its
// kind and that it shows rows, hands it to the screen hook, goes back the way a user goes back (WayBack.h: the
// column's back button, the closing control of a presented screen, a tap beside a popover), pressed where a finger
// lands, and checks that the screen below it is on top again and answers a finger.
// The hook is where other checks of every screen the walk opens plug in (frames, overlapping labels).
#include "InReach.h"
#include "ShownControllers.h"
#include "WayBack.h"

#include "support/DrawingCheck.h"
#include "support/ThroughEventLoop.h"

#include "app/shell/ShellTestSupport.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/PopoverController.h"
#include "kit/controller/SplitViewController.h"
#include "kit/table/TableView.h"

#include <QPointer>
#include <QString>

#include <algorithm>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace walk {

// A screen the walk opened.
struct Visit {
    QString path;  // what was tapped, for messages and screenshot names
    // The screen on top (gone once a hook or the way back deletes it). A rule that left it by another road and
    // opened it again names the one opened again, which the way back then leaves.
    mutable QPointer<kit::ViewController> screen;
    bool presented = false;                    // presented over another screen (else pushed on a column)
    QPointer<kit::PopoverController> popover;  // the popover it is shown in
    testsupport::StartedReads opening;         // what the main thread read from the tap until it settled
};

using ScreenHook = std::function<void(const Visit&)>;
// A tap the walk may take again on a screen made anew (to come back to a screen a user left by another road): it is
// handed the screen it is taken on, and holds no screen of its own.
using Retap = std::function<void(kit::ViewController* on)>;
// Closes a presented screen that a user closes its own way (a dashboard's "Atrás"); false: not one of those.
using WayBack = std::function<bool(kit::ViewController*)>;
// The control a presented screen closes by when it shows no closing word (an image's cross); none: not one of those.
using CloseControl = std::function<QWidget*(kit::ViewController*)>;

class NavigationWalk {
public:
    NavigationWalk(kit::SplitViewController& split, kit::NavigationController& menuColumn,
                   kit::NavigationController& detailColumn)
        : split_(&split), menu_(&menuColumn), detail_(&detailColumn) {}

    // A screen embedded in a pane (a home list) that presents screens of its own; none: only the columns'.
    void setEmbeddedHost(kit::ViewController* host) { embedded_ = host; }
    kit::ViewController* embeddedHost() const { return embedded_.data(); }

    // Called with every screen the walk opens, after its own checks and before it goes back; hooks run in the
    // order they were added.
    void addScreenHook(ScreenHook hook) { hooks_.push_back(std::move(hook)); }

    // A way back from presented screens of a kind, tried before the presenter's dismissal.
    void addWayBack(WayBack way) { waysBack_.push_back(std::move(way)); }
    void addCloseControl(CloseControl close) { closeControls_.push_back(std::move(close)); }

    // Taps, checks that a screen of `kind` (a class name, or a class it derives from) is on top and, when `rows`,
    // that one of its tables has rows; then goes back and checks the screen below is on top again.
    // `again`, when given, is `tap` as the walk may take it again (a tap on the screen it stands on).
    void visit(const QString& path, const char* kind, bool rows, const std::function<void()>& tap, const Retap& again = {}) {
        SCOPED_TRACE(path.toStdString());
        const Tops before = tops();
        const Visit v = open(path, kind, rows, tap, before, again);
        if (!v.screen) return;
        goBack(v, before);
    }

    // Taps and checks as `visit`, and stays there (the walk goes on from the screen).
    kit::ViewController* enter(const QString& path, const char* kind, const std::function<void()>& tap) {
        SCOPED_TRACE(path.toStdString());
        return open(path, kind, false, tap, tops(), Retap()).screen;
    }
    kit::ViewController* enter(const QString& path, const char* kind, const Retap& tap) {
        SCOPED_TRACE(path.toStdString());
        return open(path, kind, false, tapOnTop(tap), tops(), tap).screen;
    }
    // A tap taken on the screen on top of the detail column, whichever it is now.
    std::function<void()> tapOnTop(const Retap& tap) const {
        return [this, tap] { tap(detail_->topViewController()); };
    }

    // How the walk opened a screen still there: its road, and its tap when the walk may take it again.
    struct Opening {
        QString path;
        Retap again;
        QPointer<kit::ViewController> screen;
    };
    const Opening* openingOf(const kit::ViewController* screen) const {
        for (const Opening& o : openings_)
            if (screen && o.screen == screen) return &o;
        return nullptr;
    }
    // Takes `o`'s tap again on `on`: the screen it opens is on top of the detail column, and counts as opened by it.
    kit::ViewController* takeAgain(const Opening& o, kit::ViewController* on) {
        const Opening again = o;
        testsupport::throughEventLoop([&] { again.again(on); });
        settle();
        kit::ViewController* top = detail_->topViewController();
        if (top && top != on) note(Opening{again.path, again.again, top});
        return top;
    }
    // A screen opened again by a road the walk knows (a row of its menu).
    void note(Opening o) {
        std::erase_if(openings_, [](const Opening& k) { return !k.screen; });
        openings_.push_back(std::move(o));
    }

    // Runs queued work until the columns have settled and background loads have handed over their results.
    static void settle() { shelltest::settle(); }

    // Whether one of the screen's tables shows a row.
    static bool showsRows(kit::ViewController* screen) {
        if (!screen || !screen->isViewLoaded()) return false;
        QList<kit::TableView*> tables = screen->view()->findChildren<kit::TableView*>();
        if (auto* own = qobject_cast<kit::TableView*>(screen->view())) tables << own;
        for (const kit::TableView* t : tables)
            for (int s = 0; s < t->numberOfSections(); ++s)
                if (t->numberOfRowsInSection(s) > 0) return true;
        return false;
    }

    // Whether a screen is of `kind`: by its meta-object's lineage, or by the class it was made as (a screen that
    // declares no meta-object of its own carries its base's).
    static bool isKind(const kit::ViewController* screen, const char* kind) {
        return screen->inherits(kind) || declaredClassOf(*screen) == QLatin1String(kind);
    }

    // The class name of a screen, for messages.
    static std::string kindOf(const kit::ViewController* screen) {
        return screen ? screen->metaObject()->className() : "(nothing)";
    }

private:
    struct Tops {
        QPointer<kit::ViewController> menu, detail, presented;
        QPointer<kit::PopoverController> popover;
        int menuDepth = 0, detailDepth = 0;
    };

    Tops tops() const {
        Tops t;
        t.menu = menu_->topViewController();
        t.detail = detail_->topViewController();
        t.presented = presentedScreen();
        t.popover = shownPopover();
        t.menuDepth = static_cast<int>(menu_->viewControllers().size());
        t.detailDepth = static_cast<int>(detail_->viewControllers().size());
        return t;
    }

    // What is presented over the split view, over a screen of either column or over the screen of a popover (a
    // filter form's own list), deepest first.
    kit::ViewController* presentedScreen() const {
        const kit::PopoverController* popover = shownPopover();
        const kit::ViewController* inPopover = popover ? popover->contentViewController() : nullptr;
        if (auto* stack = qobject_cast<const kit::NavigationController*>(inPopover)) inPopover = stack->topViewController();
        const kit::ViewController* hosts[] = {
            split_, menu_, menu_->topViewController(), detail_, detail_->topViewController(), embedded_.data(), inPopover};
        for (const kit::ViewController* host : hosts) {
            kit::ViewController* p = host ? host->presentedViewController() : nullptr;
            if (!p) continue;
            while (p->presentedViewController()) p = p->presentedViewController();
            if (auto* stack = qobject_cast<kit::NavigationController*>(p); stack && stack->topViewController())
                return stack->topViewController();
            return p;
        }
        return nullptr;
    }

    // A popover on screen: screens hang from the widgets they are shown in, so the window holds them all. Held
    // upright, the menu column itself is shown in a popover: that one is the column, not a screen shown over it.
    // A popover opened from a screen inside another popover is the one shown: the deepest wins.
    // A popover that its screen owns without a QObject parent is found among those the kit says are on screen; of
    // those, the last shown is the deepest. That list also names those under the window without a search of all
    // its objects: only where two stand under one host is it searched, for the order it holds them in.
    kit::PopoverController* shownPopover() const {
        const auto all = kit::PopoverController::visiblePopovers();
        const auto aScreen = [this](const kit::PopoverController* p) {
            return p->contentViewController() && p->contentViewController() != menu_;
        };
        const QObject* hosts[] = {split_->isViewLoaded() ? split_->view()->window() : nullptr, split_};
        for (const QObject* host : hosts) {
            if (!host) continue;
            const auto under = std::count_if(all.begin(), all.end(),
                                             [&](const kit::PopoverController* p) { return aScreen(p) && ownedBy(p, host); });
            if (under == 0) continue;
            kit::PopoverController* shown = nullptr;
            if (under == 1) {
                for (kit::PopoverController* p : all)
                    if (aScreen(p) && ownedBy(p, host)) shown = p;
                return shown;
            }
            for (kit::PopoverController* p : host->findChildren<kit::PopoverController*>())
                if (p->isPopoverVisible() && aScreen(p) && (!shown || ownedBy(p, shown->contentViewController()))) shown = p;
            if (shown) return shown;
        }
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (aScreen(*it)) return *it;
        return nullptr;
    }
    static bool ownedBy(const QObject* object, const QObject* owner) {
        for (const QObject* o = object ? object->parent() : nullptr; o; o = o->parent())
            if (o == owner) return true;
        return false;
    }

    Visit open(const QString& path, const char* kind, bool rows, const std::function<void()>& tap, const Tops& before,
               const Retap& again) {
        Visit v;
        {
            const testsupport::StatementCount counted(testsupport::packageDatabases());
            tap();
            settle();
            v.opening.add(counted);
        }
        v.path = path;
        // A tap may change both columns (a list in the menu column and its summary in the detail column): the
        // screen is the one of the expected kind, else the detail column's.
        kit::ViewController* changed[2] = {nullptr, nullptr};
        if (detail_->topViewController() != before.detail ||
            static_cast<int>(detail_->viewControllers().size()) != before.detailDepth)
            changed[0] = detail_->topViewController();
        if (menu_->topViewController() != before.menu || static_cast<int>(menu_->viewControllers().size()) != before.menuDepth)
            changed[1] = menu_->topViewController();
        if (kit::ViewController* p = presentedScreen(); p && p != before.presented) {
            v.screen = p;
            v.presented = true;
        } else if (kit::PopoverController* pop = shownPopover(); pop && pop != before.popover) {
            v.popover = pop;
            v.screen = pop->contentViewController();
            if (auto* stack = qobject_cast<kit::NavigationController*>(v.screen); stack && stack->topViewController())
                v.screen = stack->topViewController();
        } else if (changed[1] && isKind(changed[1], kind)) {
            v.screen = changed[1];
        } else {
            v.screen = changed[0] ? changed[0] : changed[1];
        }
        if (!v.screen) {
            ADD_FAILURE() << "nothing opened; expected " << kind;
            return {};
        }
        if (!isKind(v.screen, kind)) {
            ADD_FAILURE() << "expected " << kind << " on top, found " << kindOf(v.screen);
            return v;
        }
        if (rows) {
            EXPECT_TRUE(showsRows(v.screen)) << kind << " shows no rows of the demo data";
        }
        note(Opening{path, again, v.screen});
        for (const ScreenHook& hook : hooks_) hook(v);
        return v;
    }

    void goBack(const Visit& v, const Tops& before) {
        if (!v.popover && !v.screen) {
            ADD_FAILURE() << "the screen went away before the walk went back from it";
            return;
        }
        if (v.popover) {
            const std::string closed = kindOf(v.screen);
            // A popover its own step already closed (a filter's search) needs no way back.
            const bool up = v.popover->isPopoverVisible();
            const bool tapped = up && wayback::tapBeside(*v.popover);
            EXPECT_TRUE(tapped || !up) << "nothing beside the popover of " << closed << " takes a tap: no way back from it";
            settle();
            if (v.popover && v.popover->isPopoverVisible()) {
                if (tapped) ADD_FAILURE() << "a tap beside the popover of " << closed << " left it up: no way back from it";
                testsupport::throughEventLoop([&v] { v.popover->dismissPopover(false); });
                settle();
            }
            EXPECT_EQ(shownPopover(), before.popover.data()) << "a popover stayed after closing " << closed;
            // The tap may have changed the column under the popover too: what shows there now answers.
            if (!before.popover) expectUsable(presentedScreen() ? presentedScreen() : detail_->topViewController());
            return;
        }
        if (v.presented) {
            const std::string closed = kindOf(v.screen);  // dismissing may delete the screen
            const bool pressed = pressWayBack(v.path, closed, presentedWayBackOf(*v.screen));
            settle();
            // A way back may lead to another screen over the columns (the commercial terms' home, or the dashboard the
            // tap closed to open this one, anew): it answers, and its own way back goes on to where the walk stood.
            if (kit::ViewController* led = presentedScreen();
                pressed && led && led != before.presented.data() && led != v.screen) {
                expectUsable(led);
                const std::string ledKind = kindOf(led);
                if (pressWayBack(v.path, ledKind, presentedWayBackOf(*led))) settle();
            }
            bool closedItsWay = pressed && presentedScreen() == before.presented.data();
            if (!closedItsWay)
                testsupport::throughEventLoop([&] {
                    closedItsWay = std::any_of(waysBack_.begin(), waysBack_.end(),
                                               [&v](const WayBack& way) { return v.screen && way(v.screen); });
                });
            if (pressed && presentedScreen() != before.presented.data())
                ADD_FAILURE() << "the way back of the presented " << closed << " left " << kindOf(presentedScreen())
                              << " presented";
            if (!closedItsWay && v.screen) {
                kit::ViewController* presenter = v.screen->presentingViewController();
                if (!presenter)
                    if (kit::NavigationController* stack = v.screen->navigationController())
                        presenter = stack->presentingViewController();
                ASSERT_NE(presenter, nullptr) << "a presented " << kindOf(v.screen) << " without its presenter";
                testsupport::throughEventLoop([presenter] { presenter->dismissViewController(false); });
            }
            settle();
            EXPECT_EQ(presentedScreen(), before.presented.data()) << "still presented: " << kindOf(presentedScreen());
            dismissLeftOvers(before);
            EXPECT_EQ(detail_->topViewController(), before.detail.data())
                << "detail column: " << kindOf(detail_->topViewController()) << " on top after closing " << closed;
            EXPECT_EQ(menu_->topViewController(), before.menu.data())
                << "menu column: " << kindOf(menu_->topViewController()) << " on top after closing " << closed;
            expectUsable(before.presented ? before.presented.data() : before.detail.data());
            return;
        }
        kit::NavigationController* column = v.screen->navigationController();
        ASSERT_TRUE(column == detail_ || column == menu_) << kindOf(v.screen) << " is in neither column";
        const auto stack = column->viewControllers();
        ASSERT_GE(stack.size(), 2) << kindOf(v.screen) << " has nothing below it";
        QPointer<kit::ViewController> below = stack.at(stack.size() - 2);
        const std::string left = kindOf(v.screen);
        QWidget* way = wayback::pushedWayBack(*column, *v.screen, namedCloseOf(*v.screen));
        // Beside the menu column a screen of the detail column may leave its way back to the menu: another row, or
        // the menu's own back button, is the user's way on. The walk asks it be in reach and goes back itself.
        const bool besideTheMenu = !way && column == detail_ && !split_->isMasterHidden() && menu_->isViewLoaded() &&
                                   menu_->view()->isVisible() && menu_->topViewController();

        bool pressed = false;
        if (besideTheMenu) {
            QWidget* menuWay = wayback::pushedWayBack(*menu_, *menu_->topViewController(), nullptr);
            if (!menuWay)
                ADD_FAILURE() << v.path.toStdString() << ": neither " << left << " nor the menu beside it ("
                              << kindOf(menu_->topViewController()) << ") offers a way back";
            else if (const auto why = wayback::unreachable(menuWay))
                ADD_FAILURE() << v.path.toStdString() << ": the way back of the menu beside " << left
                              << " cannot be pressed: " << why->toStdString();
        } else {
            pressed = pressWayBack(v.path, left, way);
            settle();
        }
        if (pressed && v.screen && column->topViewController() == v.screen)
            ADD_FAILURE() << "the way back of " << left << " did not take the column back";
        if (v.screen && column->topViewController() == v.screen) {
            testsupport::throughEventLoop([column] { column->popViewController(false); });
            settle();
        }
        EXPECT_EQ(presentedScreen(), before.presented.data()) << "presented after going back: " << kindOf(presentedScreen());
        EXPECT_EQ(column->topViewController(), below.data())
            << kindOf(column->topViewController()) << " on top after going back from " << left << ", not " << kindOf(below);
        if (column->topViewController() == below.data()) expectUsable(below);
    }

    // The closing control of a presented screen: what it shows, else the one its kind names.
    QWidget* presentedWayBackOf(kit::ViewController& screen) const {
        return wayback::presentedWayBack(screen, namedCloseOf(screen));
    }
    QWidget* namedCloseOf(kit::ViewController& screen) const {
        for (const CloseControl& close : closeControls_)
            if (QWidget* named = close(&screen)) return named;
        return nullptr;
    }

    // Presses the way back a user finds: false, with a failure, where the screen offers none or a finger cannot
    // reach it.
    bool pressWayBack(const QString& path, const std::string& screen, QWidget* control) {
        if (!control) {
            ADD_FAILURE() << path.toStdString() << ": " << screen << " offers no way back";
            return false;
        }
        // Held upright the menu column's popover may still stand over the screen a row of it opened: the user closes
        // it with a tap beside it first.
        QPointer<QWidget> held(control);
        // A pane the user panned to reach a control (a dashboard wider than the window held upright) pans back.
        scrollIntoSight(control, control->rect());
        if (wayback::unreachable(control))
            if (kit::PopoverController* column = split_->masterPopover();
                column && column->isPopoverVisible() && column->popoverView() && !column->popoverView()->isAncestorOf(control) &&
                wayback::tapBeside(*column))
                settle();
        if (!held) {
            ADD_FAILURE() << path.toStdString() << ": the way back of " << screen << " went with the menu's popover";
            return false;
        }
        if (const auto why = wayback::unreachable(control)) {
            ADD_FAILURE() << path.toStdString() << ": the way back of " << screen << " cannot be pressed: " << why->toStdString();
            return false;
        }
        wayback::tap(control);
        return true;
    }

    // What the user came back to is shown and answers a finger. Under a popover still up (the menu column's, held
    // upright) only a screen within it is.
    static void expectUsable(kit::ViewController* back) {
        if (!back || !back->isViewLoaded()) return;
        const auto up = kit::PopoverController::visiblePopovers();
        const bool inAPopover = std::any_of(up.begin(), up.end(), [back](const kit::PopoverController* p) {
            return p->popoverView() && p->popoverView()->isAncestorOf(back->view());
        });
        if (!up.isEmpty() && !inAPopover) return;
        if (const auto why = wayback::unusable(back))
            ADD_FAILURE() << kindOf(back) << ", back on top, does not answer a finger: " << why->toStdString();
    }

    // What a failed step left presented goes, so that the next step starts where it should.
    void dismissLeftOvers(const Tops& before) {
        for (int i = 0; i < 5; ++i) {
            kit::ViewController* left = presentedScreen();
            if (!left || left == before.presented) return;
            kit::ViewController* presenter = left->presentingViewController();
            if (!presenter && left->navigationController()) presenter = left->navigationController()->presentingViewController();
            if (!presenter) return;
            presenter->dismissViewController(false);
            settle();
        }
    }

    kit::SplitViewController* split_;
    kit::NavigationController* menu_;
    kit::NavigationController* detail_;
    std::vector<ScreenHook> hooks_;
    std::vector<WayBack> waysBack_;
    std::vector<Opening> openings_;
    std::vector<CloseControl> closeControls_;
    QPointer<kit::ViewController> embedded_;
};

}  // namespace walk
