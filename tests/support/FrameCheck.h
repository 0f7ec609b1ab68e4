#pragma once
// The layout faults a user sees at a glance, checked on whatever the window shows: a widget that sticks out of
// the pane it belongs to (cut off at the pane's edge), a text cut off by its own label or a container, two texts
// drawn over each other, and text below a readable size. A pane is the screen presented over the window, else each column of the
// split view, else the root screen. Scrolled content may run past its scroller along the axes it scrolls; nothing may run across
// them.
#include "kit/Window.h"
#include "kit/controller/SplitViewController.h"
#include "kit/controller/ViewController.h"
#include "kit/controls/Button.h"
#include "kit/controls/Label.h"
#include "kit/controls/ScrollView.h"
#include "kit/controls/TextField.h"
#include "kit/drawing/ViewAnimation.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QRect>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

namespace testsupport {

struct FrameFault {
    enum class Kind {
        OutsidePane,
        OverlappingText,
        UnreadableText,
        CutOffText,
        TextDoesNotFit,
        TextOutsideRow,
        BrokenWord,
        OutsideWindow,
        PickerOffRow,
        FigureForms,
        RowsMarked,
        FigureWrapped,
        ControlCovered,
        LowContrast,
        SolidBand,
        Uncovered,
    };
    Kind kind;
    QString widget;   // class, object name and text of the offending widget
    QString other;    // the other text, for overlapping texts
    QRect frame;      // in the pane's coordinates
    QRect paneFrame;  // the pane's, or for a text outside its row the row's
};

namespace framecheck_detail {

// Below this a text cannot be read on the tablet.
constexpr int kMinimumReadablePixels = 9;

inline QString shownText(const QWidget* w) {
    if (auto* l = qobject_cast<const kit::Label*>(w)) return l->text();
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    return {};
}

// What a widget is called where a fault names it: its text, or a kit button's title (drawn by a label inside it).
inline QString namedText(const QWidget* w) {
    if (auto* b = qobject_cast<const kit::Button*>(w)) return b->currentTitle();
    return shownText(w);
}

// The pixel height of the font a widget draws its text in, or 0 for a widget that shows no text.
inline int textPixels(const QWidget* w) {
    if (auto* l = qobject_cast<const kit::Label*>(w))
        return l->text().trimmed().isEmpty() ? 0 : QFontInfo(l->effectiveFont()).pixelSize();
    if (auto* f = qobject_cast<const kit::TextField*>(w))
        return f->text().isEmpty() && f->placeholder().isEmpty() ? 0 : QFontInfo(f->lineEdit()->font()).pixelSize();
    return shownText(w).trimmed().isEmpty() ? 0 : QFontInfo(w->font()).pixelSize();
}

inline QString describe(const QWidget* w) {
    QString out = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty()) out += QStringLiteral(" '%1'").arg(w->objectName());
    const QString text = namedText(w).simplified();
    if (!text.isEmpty()) out += QStringLiteral(" \"%1\"").arg(text.left(40));
    // The nearest named or non-plain ancestors say which screen and row it sits in.
    QStringList path;
    for (const QWidget* p = w->parentWidget(); p && path.size() < 3; p = p->parentWidget()) {
        const QString cls = QString::fromLatin1(p->metaObject()->className());
        if (!p->objectName().isEmpty())
            path << QStringLiteral("%1 '%2'").arg(cls, p->objectName());
        else if (cls != QStringLiteral("QWidget"))
            path << cls;
    }
    if (!path.isEmpty()) out += QStringLiteral(" in ") + path.join(QStringLiteral(" < "));
    return out;
}

// Whether `parent` scrolls its child `child` horizontally and vertically.
struct Axes {
    bool horizontal = false;
    bool vertical = false;
};
inline Axes scrolledAxes(const QWidget* parent, const QWidget* child) {
    if (auto* area = qobject_cast<const QAbstractScrollArea*>(parent ? parent->parentWidget() : nullptr);
        area && area->viewport() == parent) {
        const bool horizontal =
            area->horizontalScrollBar()->maximum() > 0 || QByteArray(area->metaObject()->className()).contains("Horizontal");
        const bool vertical = !QByteArray(area->metaObject()->className()).contains("Horizontal");
        return {horizontal, vertical};
    }
    if (auto* scroll = qobject_cast<const kit::ScrollView*>(parent); scroll && scroll->contentView() == child)
        return {true, true};
    return {};
}

// The part of `w` the pane can show, in the pane's coordinates: clipped along every scrolled axis on the way
// up, so rows scrolled away do not count and rows running across do. Empty when nothing of it can show.
inline QRect reachableRect(const QWidget* w, const QWidget* pane) {
    QRect r = w->rect();
    const QWidget* c = w;
    while (c != pane) {
        const QWidget* p = c->parentWidget();
        if (!p) return {};
        r.translate(c->pos());
        const Axes axes = scrolledAxes(p, c);
        if (axes.horizontal) {
            r.setLeft(std::max(r.left(), 0));
            r.setRight(std::min(r.right(), p->width() - 1));
        }
        if (axes.vertical) {
            r.setTop(std::max(r.top(), 0));
            r.setBottom(std::min(r.bottom(), p->height() - 1));
        }
        if (r.isEmpty()) return {};
        c = p;
    }
    return r;
}

// What of `w` is drawn at all (every ancestor clips it), in the pane's coordinates.
inline QRect drawnRect(const QWidget* w, const QRect& local, const QWidget* pane) {
    QRect r = local;
    const QWidget* c = w;
    while (c != pane) {
        const QWidget* p = c->parentWidget();
        if (!p) return {};
        r = r.translated(c->pos()) & p->rect();
        if (r.isEmpty()) return {};
        c = p;
    }
    return r;
}

// The box a text fills inside its widget, or nothing for a widget without text.
inline std::optional<QRect> textBox(const QWidget* w) {
    // A field's value is a text like any other: drawn over a label, neither can be read.
    if (auto* f = qobject_cast<const kit::TextField*>(w)) {
        const QLineEdit* edit = f->lineEdit();
        if (edit->text().trimmed().isEmpty() || edit->echoMode() != QLineEdit::Normal) return std::nullopt;
        const QFontMetrics fm = edit->fontMetrics();
        const QRect inner = edit->geometry();
        const int width = std::min(inner.width(), fm.horizontalAdvance(edit->text()));
        int x = inner.left();
        if (edit->alignment() & Qt::AlignHCenter)
            x += (inner.width() - width) / 2;
        else if (edit->alignment() & Qt::AlignRight)
            x = inner.right() + 1 - width;
        return QRect(x, inner.top() + (inner.height() - fm.height()) / 2, width, fm.height());
    }
    if (auto* l = qobject_cast<const kit::Label*>(w)) {
        if (l->text().trimmed().isEmpty()) return std::nullopt;
        return l->textRect().toAlignedRect();
    }
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->text().trimmed().isEmpty() || l->textFormat() == Qt::RichText) return std::nullopt;
        const QRect inner = l->contentsRect();
        const int flags = int(l->alignment()) | (l->wordWrap() ? int(Qt::TextWordWrap) : 0);
        return l->fontMetrics().boundingRect(inner, flags, l->text()) & inner;
    }
    return std::nullopt;
}

// The box a single-line text needs, placed as its label aligns it, before any clipping: wider than the label
// when the label cuts it off. Nothing for texts that wrap or are elided by design.
inline std::optional<QRect> neededTextBox(const QWidget* w) {
    if (auto* l = qobject_cast<const kit::Label*>(w)) {
        if (l->text().trimmed().isEmpty()) return std::nullopt;
        return l->textRect().toAlignedRect();
    }
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->text().trimmed().isEmpty() || l->wordWrap() || l->textFormat() == Qt::RichText ||
            l->text().contains(QLatin1Char('\n')))
            return std::nullopt;
        const QRect inner = l->contentsRect();
        const int width = l->fontMetrics().horizontalAdvance(l->text());
        int x = inner.left();
        if (l->alignment() & Qt::AlignHCenter)
            x += (inner.width() - width) / 2;
        else if (l->alignment() & Qt::AlignRight)
            x = inner.right() + 1 - width;
        return QRect(x, inner.top(), width, inner.height());
    }
    return std::nullopt;
}

// Whether the text box of `w` is cut across an axis that nothing scrolls: by the label itself or by a container
// on the way up to the pane.
inline bool textCutOff(const QWidget* w, QRect box, const QWidget* pane) {
    constexpr int kSlack = 2;
    const QWidget* c = w;
    QRect bounds = w->rect();
    // A label that elides draws what does not fit cut short with an ellipsis: only its containers can cut it.
    if (w->property("kit_elides").toBool()) box &= bounds;
    while (true) {
        if (box.left() < bounds.left() - kSlack || box.right() > bounds.right() + kSlack) return true;
        if (c == pane) return false;
        const QWidget* p = c->parentWidget();
        if (!p) return false;
        box.translate(c->pos());
        const Axes axes = scrolledAxes(p, c);
        if (axes.horizontal) {
            box.setLeft(std::max(box.left(), 0));
            box.setRight(std::min(box.right(), p->width() - 1));
        }
        if (box.width() <= 0) return false;
        bounds = p->rect();
        c = p;
    }
}

// Whether `w` paints its whole background in an opaque colour over `area` (pane coordinates).
inline bool paintsOver(const QWidget* w, const QRect& area, const QWidget* pane) {
    return w->autoFillBackground() && w->palette().color(w->backgroundRole()).alpha() == 255 &&
           drawnRect(w, w->rect(), pane).contains(area);
}

// Whether the text of `below` is hidden where it meets the text of `above`: on the way from their common ancestor
// down to `above`, stacked over `below`'s branch, a widget holding `above` paints an opaque background over `common`
// (an editor panel slid over a list hides the list's texts under it). A text's own background covering another
// text (a badge over the end of a line) hides nothing: both are read there, one cut by the other.
inline bool hiddenUnder(const QWidget* below, const QWidget* above, const QRect& common, const QWidget* pane) {
    std::vector<const QWidget*> chain;
    for (const QWidget* c = above; c && c != pane; c = c->parentWidget()) {
        chain.push_back(c);
        const QWidget* parent = c->parentWidget();
        if (!parent || !parent->isAncestorOf(below)) continue;
        const QWidget* other = below;
        while (other->parentWidget() != parent) other = other->parentWidget();
        const QObjectList& order = parent->children();  // a widget's children in stacking order, the top last
        if (order.indexOf(const_cast<QWidget*>(c)) < order.indexOf(const_cast<QWidget*>(other))) return false;
        return std::any_of(chain.begin(), chain.end(),
                           [&](const QWidget* w) { return w != above && paintsOver(w, common, pane); });
    }
    return false;
}

inline bool visibleIn(const QWidget* w, const QWidget* pane) {
    for (const QWidget* c = w; c && c != pane; c = c->parentWidget())
        if (c->isHidden() || c->width() <= 0 || c->height() <= 0 || kit::ViewAnimation::alpha(c) <= 0.0) return false;
    return true;
}

inline void checkPane(QWidget* pane, std::vector<FrameFault>& faults) {
    if (!pane || !pane->isVisible()) return;
    const QRect bounds = pane->rect();
    std::set<const QWidget*> outside;
    struct Text {
        const QWidget* widget;
        QRect box;
    };
    std::vector<Text> texts;
    for (QWidget* w : pane->findChildren<QWidget*>()) {
        if (w->isWindow() || !visibleIn(w, pane)) continue;
        // Only the outermost widget that sticks out is named: its children go with it.
        bool ancestorOutside = false;
        for (const QWidget* p = w->parentWidget(); p && p != pane; p = p->parentWidget())
            ancestorOutside = ancestorOutside || outside.count(p) > 0;
        const QRect reach = reachableRect(w, pane);
        if (reach.isEmpty()) continue;
        if (!ancestorOutside && !bounds.adjusted(-1, -1, 1, 1).contains(reach)) {
            outside.insert(w);
            faults.push_back({FrameFault::Kind::OutsidePane, describe(w), {}, reach, bounds});
        }
        if (const int pixels = textPixels(w); pixels > 0 && pixels < kMinimumReadablePixels)
            faults.push_back({FrameFault::Kind::UnreadableText, describe(w), {}, reach, bounds});
        if (const auto needed = neededTextBox(w); needed && !ancestorOutside && !outside.count(w) && textCutOff(w, *needed, pane))
            faults.push_back({FrameFault::Kind::CutOffText, describe(w), {}, reach, bounds});
        if (const auto box = textBox(w)) {
            const QRect drawn = drawnRect(w, *box, pane);
            if (!drawn.isEmpty()) texts.push_back({w, drawn});
        }
    }
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const QRect common = texts[i].box & texts[j].box;
            // A pixel of shared edge is not an overlap anyone sees.
            if (common.width() < 2 || common.height() < 2) continue;
            if (texts[i].widget->isAncestorOf(texts[j].widget) || texts[j].widget->isAncestorOf(texts[i].widget)) continue;
            if (hiddenUnder(texts[i].widget, texts[j].widget, common, pane) ||
                hiddenUnder(texts[j].widget, texts[i].widget, common, pane))
                continue;
            faults.push_back(
                {FrameFault::Kind::OverlappingText, describe(texts[i].widget), describe(texts[j].widget), common, bounds});
        }
}

}  // namespace framecheck_detail

// The panes the user sees now under `top` (the window's root screen): the topmost presented screen, else the
// columns of a split view, else the screen itself.
inline std::vector<QWidget*> visiblePanes(kit::ViewController* top) {
    if (!top) return {};
    kit::ViewController* shown = top;
    while (kit::ViewController* presented = shown->presentedViewController()) shown = presented;
    if (shown != top) return {shown->view()};
    if (auto* split = qobject_cast<kit::SplitViewController*>(top)) {
        std::vector<QWidget*> panes;
        for (kit::ViewController* column : {split->masterViewController(), split->detailViewController()})
            if (column && column->isViewLoaded()) panes.push_back(column->view());
        return panes;
    }
    return {top->view()};
}

// Every fault on what the window's root screen `top` shows now; empty when the screen is sound.
inline std::vector<FrameFault> frameFaults(kit::ViewController* top) {
    std::vector<FrameFault> faults;
    for (QWidget* pane : visiblePanes(top)) framecheck_detail::checkPane(pane, faults);
    return faults;
}

inline std::vector<FrameFault> frameFaults(kit::Window& window) { return frameFaults(window.rootViewController()); }

// One line per fault, for a test's failure message.
inline QString describeFaults(const std::vector<FrameFault>& faults) {
    QStringList lines;
    for (const FrameFault& f : faults) {
        const auto rect = [](const QRect& r) {
            return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        switch (f.kind) {
            case FrameFault::Kind::OutsidePane:
                lines << QStringLiteral("outside its pane %1: %2 at %3").arg(rect(f.paneFrame), f.widget, rect(f.frame));
                break;
            case FrameFault::Kind::OverlappingText:
                lines << QStringLiteral("texts overlap at %1: %2 / %3").arg(rect(f.frame), f.widget, f.other);
                break;
            case FrameFault::Kind::CutOffText:
                lines << QStringLiteral("text cut off: %1 at %2").arg(f.widget, rect(f.frame));
                break;
            case FrameFault::Kind::TextDoesNotFit:
                lines << QStringLiteral("text does not fit its frame: %1 at %2").arg(f.widget, rect(f.frame));
                break;
            case FrameFault::Kind::TextOutsideRow:
                lines << QStringLiteral("text outside its row %1: %2 at %3").arg(rect(f.paneFrame), f.widget, rect(f.frame));
                break;
            case FrameFault::Kind::UnreadableText:
                lines << QStringLiteral("text too small to read: %1").arg(f.widget);
                break;
            case FrameFault::Kind::BrokenWord:
                lines << QStringLiteral("a word broken across lines: %1").arg(f.widget);
                break;
            case FrameFault::Kind::OutsideWindow:
                lines << QStringLiteral("outside the window %1: %2 at %3").arg(rect(f.paneFrame), f.widget, rect(f.frame));
                break;
            case FrameFault::Kind::PickerOffRow:
                lines << QStringLiteral("popover at %1 not on the row that opened it %2: %3 / %4")
                             .arg(rect(f.frame), rect(f.paneFrame), f.widget, f.other);
                break;
            case FrameFault::Kind::FigureForms:
                lines << QStringLiteral("one figure in two forms: %1 / %2").arg(f.widget, f.other);
                break;
            case FrameFault::Kind::FigureWrapped:
                lines << QStringLiteral("a figure wrapped onto two lines: %1").arg(f.widget);
                break;
            case FrameFault::Kind::ControlCovered:
                lines << QStringLiteral("a control under another at %1: %2 under %3").arg(rect(f.frame), f.widget, f.other);
                break;
            case FrameFault::Kind::LowContrast:
                lines << QStringLiteral("text that does not stand out from what is behind it: %1 (%2)").arg(f.widget, f.other);
                break;
            case FrameFault::Kind::SolidBand:
                lines << QStringLiteral("a list drawn as a solid band at %1: %2").arg(rect(f.frame), f.widget);
                break;
            case FrameFault::Kind::RowsMarked:
                lines << QStringLiteral("more than one row marked in a list of single choice: %1 / %2").arg(f.widget, f.other);
                break;
            case FrameFault::Kind::Uncovered:
                lines << QStringLiteral("shown undimmed beside %1, %2 pixels within %3 (%4)")
                             .arg(f.widget, f.other, rect(f.frame), rect(f.paneFrame));
                break;
        }
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace testsupport
