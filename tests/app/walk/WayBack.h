#pragma once
// The way back a user finds on a screen and presses: the column's back button or a bar item beside it for a pushed
// screen, the closing control a presented screen shows, a tap beside a popover. Each is pressed where a finger lands,
// through the event loop, and only once nothing covers it; what it leads back to must be shown and answer a finger.
#include "support/ThroughEventLoop.h"

#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/PopoverController.h"
#include "kit/controller/ViewController.h"
#include "kit/controls/Button.h"

#include <QAbstractButton>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <optional>

namespace walk::wayback {

// The words of the controls that close what they stand on. On a bar, "Aceptar" closes too (a list of choices takes
// what was marked and goes); a button of that word does a user's work (a notice accepted).
inline const QStringList& closingWords() {
    static const QStringList words{QStringLiteral("Atrás"),    QStringLiteral("Volver"),    QStringLiteral("Cerrar"),
                                   QStringLiteral("Cancelar"), QStringLiteral("Terminado"), QStringLiteral("Salir"),
                                   QStringLiteral("Hecho"),    QStringLiteral("OK")};
    return words;
}

inline bool closes(const QString& title) { return closingWords().contains(title.trimmed()); }
inline bool closesOnABar(const QString& title) { return closes(title) || title.trimmed() == QLatin1String("Aceptar"); }

// What keeps a finger from `control` (from its `part`, in its own coordinates, when given) where it stands now:
// hidden, disabled, outside the window or a pane that holds it, or covered by another widget at its centre.
// Nothing: a finger reaches it.
inline std::optional<QString> unreachable(const QWidget* control, QRect part = QRect()) {
    if (!control) return QStringLiteral("it is gone");
    if (!control->isVisible()) return QStringLiteral("it is hidden");
    if (!control->isEnabled()) return QStringLiteral("it is disabled");
    QWidget* window = control->window();
    if (part.isEmpty()) part = control->rect();
    const QPoint centre = control->mapTo(window, part.center());
    if (!window->rect().contains(centre)) return QStringLiteral("it lies outside the window");
    // Every pane it stands in clips it: its centre must show in each of them.
    for (const QWidget* p = control->parentWidget(); p && p != window; p = p->parentWidget()) {
        const QRect shown(p->mapTo(window, QPoint(0, 0)), p->size());
        if (!shown.contains(centre)) return QStringLiteral("it lies outside ") + p->metaObject()->className();
    }
    const QWidget* hit = window->childAt(centre);
    if (hit && hit != control && !control->isAncestorOf(hit))
        return QStringLiteral("a ") + hit->metaObject()->className() + QStringLiteral(" covers it");
    return std::nullopt;
}

// A press and release at the control's centre, as a finger's tap arrives.
inline void tap(QWidget* control) {
    const QPoint centre = control->rect().center();
    QPointer<QWidget> held(control);
    testsupport::throughEventLoop([held, centre] {
        if (held) QTest::mousePress(held, Qt::LeftButton, Qt::NoModifier, centre);
        if (held) QTest::mouseRelease(held, Qt::LeftButton, Qt::NoModifier, centre);
    });
}

// A tap beside the popover, where its backdrop takes it: false when no spot of the window shows the backdrop.
inline bool tapBeside(kit::PopoverController& popover) {
    QWidget* frame = popover.popoverView();
    if (!frame || !frame->parentWidget()) return false;
    QWidget* host = frame->parentWidget();
    QWidget* window = frame->window();
    const QRect area = QRect(host->mapTo(window, QPoint(0, 0)), host->size()).intersected(window->rect()).adjusted(4, 4, -4, -4);
    for (const QPoint spot : {area.bottomRight(), area.bottomLeft(), area.topRight(), area.topLeft()}) {
        QWidget* hit = window->childAt(spot);
        // The backdrop stands beside the frame on the host, over everything else of it.
        if (!hit || hit == frame || hit->parentWidget() != host || frame->isAncestorOf(hit)) continue;
        QPointer<QWidget> target(hit);
        const QPoint at = hit->mapFrom(window, spot);
        testsupport::throughEventLoop([target, at] {
            if (target) QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, at);
            if (target) QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, at);
        });
        return true;
    }
    return false;
}

// The widget of a bar's item that closes, or its back button.
inline QWidget* barWayBack(kit::NavigationBar* bar, bool backButton) {
    if (!bar || !bar->isVisible()) return nullptr;
    if (backButton)
        if (QAbstractButton* back = bar->backButton(); back && back->isVisible()) return back;
    kit::NavigationItem* item = bar->topItem();
    if (!item) return nullptr;
    for (const auto& items : {item->leftBarButtonItems(), item->rightBarButtonItems()})
        for (kit::BarButtonItem* b : items)
            if (b && closesOnABar(b->title()))
                if (QWidget* w = bar->widgetForItem(b); w && w->isVisible()) return w;
    return nullptr;
}

// A screen's own way back: a closing item of a bar it shows, else a closing button, else the control its kind names
// as its close (an image's cross).
inline QWidget* ownWayBack(kit::ViewController& screen, QWidget* namedClose) {
    if (!screen.isViewLoaded()) return nullptr;
    for (kit::NavigationBar* bar : screen.view()->findChildren<kit::NavigationBar*>())
        if (QWidget* w = barWayBack(bar, false)) return w;
    for (kit::Button* b : screen.view()->findChildren<kit::Button*>())
        if (b->isVisible() && closes(b->titleForState(kit::ControlState::Normal))) return b;
    if (namedClose && namedClose->isVisible()) return namedClose;
    return nullptr;
}

// The way back of a screen pushed on `column`: the column's back button or a closing item of its bar, else its own.
inline QWidget* pushedWayBack(kit::NavigationController& column, kit::ViewController& screen, QWidget* namedClose) {
    if (!column.isNavigationBarHidden())
        if (QWidget* w = barWayBack(column.navigationBar(), true)) return w;
    return ownWayBack(screen, namedClose);
}

// The way back of a presented screen: a closing item of the bar of the stack it is shown in, else its own.
inline QWidget* presentedWayBack(kit::ViewController& screen, QWidget* namedClose) {
    if (kit::NavigationController* stack = screen.navigationController(); stack && !stack->isNavigationBarHidden())
        if (QWidget* w = barWayBack(stack->navigationBar(), stack->viewControllers().size() > 1)) return w;
    return ownWayBack(screen, namedClose);
}

// Whether `screen` is shown and answers a finger: its view on screen, enabled, and at its centre nothing of another
// screen over it.
inline std::optional<QString> unusable(kit::ViewController* screen) {
    if (!screen || !screen->isViewLoaded()) return QStringLiteral("it is gone");
    QWidget* view = screen->view();
    if (!view->isVisible()) return QStringLiteral("it is hidden");
    if (!view->isEnabled()) return QStringLiteral("it is disabled");
    QWidget* window = view->window();
    const QRect frame = QRect(view->mapTo(window, QPoint(0, 0)), view->size()).intersected(window->rect());
    if (frame.isEmpty()) return QStringLiteral("it lies outside the window");
    const QWidget* hit = window->childAt(frame.center());
    if (hit && hit != view && !view->isAncestorOf(hit))
        return QStringLiteral("a ") + hit->metaObject()->className() + QStringLiteral(" covers it");
    return std::nullopt;
}

}  // namespace walk::wayback
