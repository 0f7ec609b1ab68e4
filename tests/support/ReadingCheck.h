#pragma once
// The faults a reader meets on a screen whose frames are sound: a word broken across two lines, a screen or a
// popover that runs past the window (the tablet's screen as it is held), a popover that does not point at the row
// or control that opened it, one kind of figure written in two forms in one column (different decimals, or
// negatives in two colours), a figure wrapped onto two lines, a control lying under another (the one on top takes
// the taps), and two rows drawn marked in a list that offers one choice.
#include "support/FrameCheck.h"

#include "kit/controller/PopoverView.h"
#include "kit/controls/Control.h"
#include "kit/gesture/GestureRecognizer.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <QAbstractButton>
#include <QColor>
#include <QFontMetrics>
#include <QRegularExpression>

#include <map>
#include <optional>
#include <set>

namespace testsupport {

namespace reading_detail {

// A word Qt must break because it is wider than its label's lines.
inline bool plainLabelBreaksWord(const QLabel* l) {
    if (!l->wordWrap() || l->textFormat() == Qt::RichText) return false;
    const int room = l->contentsRect().width();
    const QFontMetrics fm = l->fontMetrics();
    static const QRegularExpression space(QStringLiteral("\\s+"));
    for (const QString& word : l->text().split(space, Qt::SkipEmptyParts))
        if (fm.horizontalAdvance(word) > room + 1) return true;
    return false;
}

inline bool breaksWord(const QWidget* w) {
    if (auto* l = qobject_cast<const kit::Label*>(w)) return l->numberOfLines() != 1 && l->breaksWithinWord();
    if (auto* l = qobject_cast<const QLabel*>(w)) return plainLabelBreaksWord(l);
    return false;
}

// A figure as a Spanish screen writes it: sign, digits grouped by ".", decimals after ",", then its unit.
struct Figure {
    int decimals = 0;
    bool negative = false;
    QString unit;
};

inline std::optional<Figure> figureOf(const QString& text) {
    static const QRegularExpression form(
        QStringLiteral("^([-\\x{2212}]?)(\\d{1,3}(?:\\.\\d{3})+|\\d+)(?:,(\\d+))?\\s*(%|€/L|€/HL|€|HL|L)?$"));
    const auto m = form.match(text.trimmed());
    // Digits with a leading zero are a code, not a quantity.
    if (!m.hasMatch() || (m.captured(2).size() > 1 && m.captured(2).startsWith(QLatin1Char('0')))) return std::nullopt;
    return Figure{static_cast<int>(m.capturedLength(3)), !m.captured(1).isEmpty(), m.captured(4)};
}

// Whether a text that is one figure is drawn on more than one line: read in two pieces, it is two figures.
inline bool figureWrapped(const QWidget* w) {
    if (auto* l = qobject_cast<const kit::Label*>(w))
        return l->numberOfLines() != 1 && figureOf(l->text()) && l->visibleLines().size() > 1;
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        if (!l->wordWrap() || l->textFormat() == Qt::RichText || !figureOf(l->text())) return false;
        const QFontMetrics fm = l->fontMetrics();
        const QRect needed =
            fm.boundingRect(QRect(0, 0, l->contentsRect().width(), 100000), int(Qt::AlignLeft | Qt::TextWordWrap), l->text());
        return needed.height() >= 2 * fm.lineSpacing() - 1;
    }
    return false;
}

inline bool isControl(const QWidget* w) {
    return qobject_cast<const kit::Control*>(w) || qobject_cast<const QAbstractButton*>(w);
}

// Whether `a` is drawn over `b` (neither holds the other): the later of their branches under their common ancestor.
inline bool stackedOver(const QWidget* a, const QWidget* b) {
    for (const QWidget* branchA = a; branchA->parentWidget(); branchA = branchA->parentWidget()) {
        const QWidget* parent = branchA->parentWidget();
        if (!parent->isAncestorOf(b)) continue;
        const QWidget* branchB = b;
        while (branchB->parentWidget() != parent) branchB = branchB->parentWidget();
        const QObjectList& order = parent->children();  // the top last
        return order.indexOf(const_cast<QWidget*>(branchA)) > order.indexOf(const_cast<QWidget*>(branchB));
    }
    return false;
}

// Whether a widget takes the taps that land on it, for itself or its parent (a text that does, stacked over a
// control, keeps them from it).
inline bool takesTaps(const QWidget* w, const QWidget* pane) {
    for (const QWidget* c = w; c && c != pane; c = c->parentWidget())
        if (c->testAttribute(Qt::WA_TransparentForMouseEvents)) return false;
    return true;
}

inline bool isTapTaker(const QWidget* w, const QWidget* pane) {
    if (isControl(w)) return true;
    return !framecheck_detail::shownText(w).trimmed().isEmpty() && takesTaps(w, pane);
}

// Every control that lies partly under another, or under a text that takes its taps: a tap there reaches the one on
// top. A control inside another (a field's clear button) is part of it.
inline void checkCoveredControls(QWidget* pane, std::vector<FrameFault>& faults) {
    struct Shown {
        const QWidget* widget;
        QRect frame;
    };
    std::vector<Shown> controls;
    for (QWidget* w : pane->findChildren<QWidget*>()) {
        if (w->isWindow() || !isTapTaker(w, pane) || !framecheck_detail::visibleIn(w, pane)) continue;
        bool inControl = false;
        for (const QWidget* p = w->parentWidget(); p && p != pane && !inControl; p = p->parentWidget()) inControl = isControl(p);
        if (inControl) continue;
        const QRect frame = framecheck_detail::drawnRect(w, w->rect(), pane);
        if (!frame.isEmpty()) controls.push_back({w, frame});
    }
    // A few points of shared border are not a control anyone misses.
    constexpr int kSlack = 4;
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const QRect common = controls[i].frame & controls[j].frame;
            if (common.width() <= kSlack || common.height() <= kSlack) continue;
            const bool iOnTop = stackedOver(controls[i].widget, controls[j].widget);
            const Shown& under = iOnTop ? controls[j] : controls[i];
            const Shown& over = iOnTop ? controls[i] : controls[j];
            // Only a control is in the way of a tap; a text under a control is the overlap check's.
            if (!isControl(under.widget)) continue;
            // A control under a panel slid over it is out of sight, not in the way.
            if (framecheck_detail::hiddenUnder(under.widget, over.widget, common, pane)) continue;
            faults.push_back({FrameFault::Kind::ControlCovered, framecheck_detail::describe(under.widget),
                              framecheck_detail::describe(over.widget), common, pane->rect()});
        }
}

inline QColor colourOf(const QWidget* w) {
    if (auto* l = qobject_cast<const kit::Label*>(w)) return l->textColor();
    return w->palette().color(w->foregroundRole());
}

struct ShownFigure {
    const QWidget* widget;
    QRect box;  // in the pane's coordinates
    Figure figure;
    const kit::TableViewCell* row;
};

inline const kit::TableViewCell* rowOf(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* cell = qobject_cast<const kit::TableViewCell*>(p)) return cell;
    return nullptr;
}

// Two figures stand in one column when most of the narrower one lies under the other.
inline bool oneColumn(const QRect& a, const QRect& b) {
    const int common = std::min(a.right(), b.right()) - std::max(a.left(), b.left()) + 1;
    return common * 2 >= std::min(a.width(), b.width());
}

inline void checkFigures(const std::vector<ShownFigure>& figures, std::vector<FrameFault>& faults, const QRect& bounds) {
    std::set<const QWidget*> named;
    for (size_t i = 0; i < figures.size(); ++i)
        for (size_t j = i + 1; j < figures.size(); ++j) {
            const ShownFigure& a = figures[i];
            const ShownFigure& b = figures[j];
            if (a.figure.unit != b.figure.unit || named.count(b.widget)) continue;
            const bool column = oneColumn(a.box, b.box);
            const bool decimals = column && a.figure.decimals != b.figure.decimals;
            // Rows differ in style (a subtotal is white on grey): colours are compared along a row.
            const bool colours =
                a.row && a.row == b.row && a.figure.negative && b.figure.negative && colourOf(a.widget) != colourOf(b.widget);
            if (!decimals && !colours) continue;
            named.insert(b.widget);
            faults.push_back({FrameFault::Kind::FigureForms, framecheck_detail::describe(b.widget),
                              framecheck_detail::describe(a.widget), b.box, bounds});
        }
}

// The rows of `table` drawn marked in the pane: its own cells, not those of a table inside one of them.
inline std::vector<const kit::TableViewCell*> markedRows(const kit::TableView* table, const QWidget* pane) {
    std::vector<const kit::TableViewCell*> out;
    for (const kit::TableViewCell* cell : table->findChildren<kit::TableViewCell*>()) {
        const kit::TableView* owner = nullptr;
        for (const QWidget* p = cell->parentWidget(); p && !owner; p = p->parentWidget())
            owner = qobject_cast<const kit::TableView*>(p);
        if (owner != table || !(cell->isSelected() || cell->isHighlighted()) || !framecheck_detail::visibleIn(cell, pane) ||
            framecheck_detail::reachableRect(cell, pane).isEmpty())
            continue;
        out.push_back(cell);
    }
    return out;
}

// A list of single choice shows one row marked at most, whatever its cells kept from an earlier drawing.
inline void checkMarks(QWidget* pane, std::vector<FrameFault>& faults) {
    for (const kit::TableView* table : pane->findChildren<kit::TableView*>()) {
        if (!framecheck_detail::visibleIn(table, pane)) continue;
        const bool many = table->isEditing() ? table->allowsMultipleSelectionDuringEditing() : table->allowsMultipleSelection();
        if (many) continue;
        const auto marked = markedRows(table, pane);
        if (marked.size() < 2) continue;
        faults.push_back({FrameFault::Kind::RowsMarked, framecheck_detail::describe(marked[1]),
                          framecheck_detail::describe(marked[0]), framecheck_detail::reachableRect(marked[1], pane),
                          pane->rect()});
    }
}

// What of a window the tablet's screen shows, held as it is: a desktop window does not turn under a screen that
// would rather be landscape, so a window of the other shape is drawn cut off by the screen it stands on.
inline QRect tabletScreen(const QWidget* window) {
    QRect screen = window->rect();
    if (qobject_cast<const kit::Window*>(window))
        screen &= QRect(QPoint(0, 0), kit::Window::screenSize(kit::Window::deviceOrientation()));
    return screen;
}

inline void checkPane(QWidget* pane, std::vector<FrameFault>& faults) {
    if (!pane || !pane->isVisible()) return;
    const QRect bounds = pane->rect();
    checkMarks(pane, faults);
    checkCoveredControls(pane, faults);
    // A screen over the window, or a column of it, lies inside the tablet's screen whole.
    if (QWidget* window = pane->window(); window && window != pane) {
        const QRect screen = tabletScreen(window);
        // What a scroller around it keeps in reach counts (a landscape-only screen shown upright pans in one).
        const QRect inWindow = framecheck_detail::reachableRect(pane, window);
        if (!screen.adjusted(-1, -1, 1, 1).contains(inWindow))
            faults.push_back({FrameFault::Kind::OutsideWindow, framecheck_detail::describe(pane), {}, inWindow, screen});
    }
    std::vector<ShownFigure> figures;
    for (QWidget* w : pane->findChildren<QWidget*>()) {
        if (w->isWindow() || !framecheck_detail::visibleIn(w, pane)) continue;
        const QRect reach = framecheck_detail::reachableRect(w, pane);
        if (reach.isEmpty()) continue;
        if (breaksWord(w)) faults.push_back({FrameFault::Kind::BrokenWord, framecheck_detail::describe(w), {}, reach, bounds});
        if (figureWrapped(w))
            faults.push_back({FrameFault::Kind::FigureWrapped, framecheck_detail::describe(w), {}, reach, bounds});
        // A row that names its value (a title and a detail) holds a quantity of its own, not a column's.
        const kit::TableViewCell* row = rowOf(w);
        if (row && w == row->detailTextLabel() && !row->textLabel()->text().trimmed().isEmpty()) continue;
        if (const auto figure = figureOf(framecheck_detail::shownText(w)); figure && !qobject_cast<const QAbstractButton*>(w))
            if (const auto box = framecheck_detail::textBox(w))
                if (const QRect drawn = framecheck_detail::drawnRect(w, *box, pane); !drawn.isEmpty())
                    figures.push_back({w, drawn, *figure, row});
    }
    checkFigures(figures, faults, bounds);
}

// The row, control or tapped view inside `within` under a point of the host, the smallest that holds it; the popover
// `self` aside (one popover may open another from its own bar). Looked for in the pane first: what lies under it (the
// list a sheet covers) opened nothing.
inline const QWidget* openerAt(QWidget* host, const QPoint& at, const QWidget* pane, const kit::PopoverView* self) {
    const QWidget* best = nullptr;
    for (QWidget* w : host->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow() || !pane->isAncestorOf(w)) continue;
        const bool opener = qobject_cast<kit::TableViewCell*>(w) || qobject_cast<kit::Control*>(w) ||
                            qobject_cast<QAbstractButton*>(w) || !kit::gestureRecognizers(w).isEmpty();
        if (!opener) continue;
        bool inPopover = false;
        for (const QWidget* p = w; p && p != host; p = p->parentWidget()) inPopover = inPopover || p == self;
        if (inPopover) continue;
        const QRect r(w->mapTo(host, QPoint(0, 0)), w->size());
        if (!r.contains(at)) continue;
        if (!best || r.width() * r.height() < best->width() * best->height()) best = w;
    }
    return best;
}

// The widget a finger lands on at `at` of `host`: the deepest one shown there that takes taps, but for those in
// `passed` (the popovers' transparent covers), which a finger is taken to reach through.
inline const QWidget* landsOn(const QWidget* host, const QPoint& at, const std::set<const QWidget*>& passed) {
    const QObjectList& order = host->children();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto* w = qobject_cast<const QWidget*>(*it);
        if (!w || w->isWindow() || w->isHidden() || passed.count(w) || w->testAttribute(Qt::WA_TransparentForMouseEvents) ||
            kit::ViewAnimation::alpha(w) <= 0.0 || !w->geometry().contains(at))
            continue;
        return landsOn(w, at - w->pos(), passed);
    }
    return host;
}

// Whether `a` is `b`, holds it or lies in it.
inline bool oneBranch(const QWidget* a, const QWidget* b) { return a == b || a->isAncestorOf(b) || b->isAncestorOf(a); }

// Why the view a popover was presented from is not on the screen the user sees, in reach: hidden (its screen left
// for another) or under another screen; nothing when it is there.
inline std::optional<QString> openerAway(const kit::PopoverView& popover, const QWidget& host,
                                         const std::set<const QWidget*>& passed) {
    if (!popover.presentedFromAView()) return std::nullopt;
    const QWidget* from = popover.anchorView();
    if (!from) return QStringLiteral("its opener, gone");
    const QString named = framecheck_detail::describe(from);
    if (!from->isVisible() || !framecheck_detail::visibleIn(from, host.window())) return named + QStringLiteral(", hidden");
    const QPoint arrow = popover.anchorRect().center();
    // Another popover over the opener covers it; the one the opener lies in is where it is shown.
    std::set<const QWidget*> through = passed;
    through.insert(&popover);
    const QWidget* under = landsOn(&host, arrow, through);
    for (const QWidget* w = under; w && w != &host; w = w->parentWidget())
        if (auto* p = qobject_cast<const kit::PopoverView*>(w); p && !p->isAncestorOf(from)) under = p;
    if (!oneBranch(under, from)) return named + QStringLiteral(", under ") + framecheck_detail::describe(under);
    return std::nullopt;
}

// Every popover that points into `pane`, or was opened from a view in it: inside the window, pointing at one row or
// control whose height its anchor keeps to, and that control the one it was opened from, still there on the screen
// the user sees and in reach. A popover under a screen presented over it is out of sight: it is held to that once
// the screen goes.
inline void checkPopovers(QWidget* pane, std::vector<FrameFault>& faults) {
    QWidget* window = pane ? pane->window() : nullptr;
    if (!window || !pane->isVisible()) return;
    std::set<const QWidget*> passed;
    for (const kit::PopoverController* shown : kit::PopoverController::visiblePopovers())
        if (const QWidget* backdrop = shown->backdropView()) passed.insert(backdrop);
    for (kit::PopoverView* popover : window->findChildren<kit::PopoverView*>()) {
        if (!popover->isVisible()) continue;
        QWidget* host = popover->parentWidget();
        if (!host) continue;
        const bool opensFromPane = popover->anchorView() && pane->isAncestorOf(popover->anchorView());
        if (!opensFromPane && !pane->rect().contains(pane->mapFrom(window, host->mapTo(window, popover->anchorRect().center()))))
            continue;
        if (!oneBranch(landsOn(host, popover->geometry().center(), passed), popover)) continue;
        const QRect frame(popover->mapTo(window, QPoint(0, 0)), popover->size());
        if (!tabletScreen(window).adjusted(-1, -1, 1, 1).contains(frame))
            faults.push_back(
                {FrameFault::Kind::OutsideWindow, framecheck_detail::describe(popover), {}, frame, tabletScreen(window)});
        const QRect anchor = popover->anchorRect();
        // A bar button of the column the pane stands in is outside it.
        // A popover opened from a bar of another popover points into that one, over whatever lies under both.
        const QWidget* opener = nullptr;
        for (kit::PopoverView* other : window->findChildren<kit::PopoverView*>())
            if (other != popover && other->isVisible() && other->parentWidget() == host &&
                other->geometry().contains(anchor.center()))
                opener = openerAt(host, anchor.center(), other, popover);
        if (!opener) opener = openerAt(host, anchor.center(), pane, popover);
        if (!opener) opener = openerAt(host, anchor.center(), host, popover);
        const QString what = popover->findChildren<QWidget*>().isEmpty()
                                 ? framecheck_detail::describe(popover)
                                 : framecheck_detail::describe(popover) + QStringLiteral(" showing ") +
                                       QString::fromLatin1(popover->findChildren<QWidget*>().first()->metaObject()->className());
        if (const auto away = openerAway(*popover, *host, passed)) {
            faults.push_back({FrameFault::Kind::PickerOffRow, what, *away, anchor,
                              popover->anchorView()
                                  ? QRect(popover->anchorView()->mapTo(host, QPoint(0, 0)), popover->anchorView()->size())
                                  : QRect()});
            continue;
        }
        if (!opener) {
            faults.push_back({FrameFault::Kind::PickerOffRow, what, QStringLiteral("nothing"), anchor, {}});
            continue;
        }
        const QRect openerFrame(opener->mapTo(host, QPoint(0, 0)), opener->size());
        constexpr int kSlack = 2;
        if (anchor.top() < openerFrame.top() - kSlack || anchor.bottom() > openerFrame.bottom() + kSlack)
            faults.push_back({FrameFault::Kind::PickerOffRow, what, framecheck_detail::describe(opener), anchor, openerFrame});
    }
}

// A sheet turns with the tablet (a screen over the whole window turns it back to its own shape): one laid out wider
// than the window pans sideways, and a user who does not think of that never sees its right part. Laid out taller than
// the window, it scrolls, but nothing says so: a control below the window's edge (the sheet's closing button) is never
// found.
inline void checkSheetFits(kit::ViewController* top, std::vector<FrameFault>& faults) {
    kit::ViewController* shown = top;
    while (shown && shown->presentedViewController()) shown = shown->presentedViewController();
    if (!shown || !shown->isViewLoaded()) return;
    const auto style = shown->modalPresentationStyle();
    if (style != kit::ModalPresentationStyle::FormSheet && style != kit::ModalPresentationStyle::PageSheet) return;
    QWidget* pane = shown->view();
    QWidget* window = pane->window();
    for (QWidget* a = pane->parentWidget(); a && a != window; a = a->parentWidget()) {
        auto* scroller = qobject_cast<kit::ScrollView*>(a);
        if (!scroller) continue;
        if (scroller->contentSize().width() > scroller->width() + 1)
            faults.push_back({FrameFault::Kind::OutsideWindow,
                              framecheck_detail::describe(pane),
                              {},
                              QRect(scroller->mapTo(window, QPoint(0, 0)), scroller->contentSize()),
                              tabletScreen(window)});
        if (scroller->contentSize().height() <= scroller->height() + 1) continue;
        // What the sheet shows before it is scrolled, in the pane's coordinates.
        const QRect inSight(QPoint(0, 0), scroller->size());
        for (QWidget* w : pane->findChildren<QWidget*>()) {
            if (w->isWindow() || !isControl(w) || !framecheck_detail::visibleIn(w, pane)) continue;
            const QRect frame = framecheck_detail::reachableRect(w, pane);
            if (!frame.isEmpty() && !inSight.adjusted(-1, -1, 1, 1).contains(frame))
                faults.push_back({FrameFault::Kind::OutsideWindow,
                                  framecheck_detail::describe(w),
                                  {},
                                  QRect(pane->mapTo(window, frame.topLeft()), frame.size()),
                                  tabletScreen(window)});
        }
    }
}

}  // namespace reading_detail

// Every reading fault on what `top` shows now, popovers over the window included.
inline std::vector<FrameFault> readingFaults(kit::ViewController* top) {
    std::vector<FrameFault> faults;
    for (QWidget* pane : visiblePanes(top)) {
        reading_detail::checkPane(pane, faults);
        reading_detail::checkPopovers(pane, faults);
    }
    reading_detail::checkSheetFits(top, faults);
    return faults;
}

}  // namespace testsupport
