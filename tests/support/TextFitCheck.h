#pragma once
// The texts a user cannot read whole, checked on whatever the window shows: a label whose text does not fit its
// frame (cut short with an ellipsis, cut at its sides, lines dropped or cut at the top and bottom), and a text in
// a table row that does not lie inside that row (a value drawn under its title, across the row's border). With
// the frame check this is what every screen of the walk and the frames suite is held to.
#include "support/DrawnTextCheck.h"
#include "support/FrameCheck.h"
#include "support/ReadingCheck.h"

#include "kit/controls/TextField.h"
#include "kit/table/TableViewCell.h"

#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QLineEdit>

namespace testsupport {

namespace textfit_detail {

// A pixel either way is rounding, not a cut anyone sees.
constexpr int kSlack = 1;

// Whether a plain label's text needs more room than its contents rectangle.
inline bool plainLabelCut(const QLabel* l) {
    if (l->text().trimmed().isEmpty() || l->textFormat() == Qt::RichText) return false;
    const QRect inner = l->contentsRect();
    const QFontMetrics fm = l->fontMetrics();
    if (!l->wordWrap()) {
        const QRect needed = fm.boundingRect(QRect(0, 0, 100000, 100000), int(Qt::AlignLeft | Qt::AlignTop), l->text());
        return needed.width() > inner.width() + kSlack || needed.height() > inner.height() + kSlack;
    }
    const QRect needed = fm.boundingRect(QRect(0, 0, inner.width(), 100000), int(Qt::AlignLeft | Qt::TextWordWrap), l->text());
    return needed.height() > inner.height() + kSlack;
}

inline bool textCut(const QWidget* w) {
    if (auto* l = qobject_cast<const kit::Label*>(w)) return !l->text().trimmed().isEmpty() && !l->showsWholeText();
    if (auto* l = qobject_cast<const QLabel*>(w)) return plainLabelCut(l);
    return false;
}

// The row a widget is drawn in, if any. A text of a table nested in a row (its section header, say) belongs to
// that table, which scrolls it: the row around the table is not its row.
inline const kit::TableViewCell* rowOf(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (auto* cell = qobject_cast<const kit::TableViewCell*>(p)) return cell;
        if (qobject_cast<const QAbstractScrollArea*>(p)) return nullptr;
    }
    return nullptr;
}

// The line box a widget's text is drawn in, in its own coordinates; nothing for a widget without text.
inline std::optional<QRect> lineBox(const QWidget* w) {
    if (auto* f = qobject_cast<const kit::TextField*>(w)) {
        const QLineEdit* edit = f->lineEdit();
        const int height = edit->fontMetrics().height();
        const QRect inner = edit->geometry();
        return QRect(inner.x(), inner.y() + (inner.height() - height) / 2, inner.width(), height);
    }
    if (const auto box = framecheck_detail::textBox(w); box && !box->isEmpty()) return box;
    return std::nullopt;
}

inline void checkPane(QWidget* pane, std::vector<FrameFault>& faults) {
    if (!pane || !pane->isVisible()) return;
    const QRect bounds = pane->rect();
    for (QWidget* w : pane->findChildren<QWidget*>()) {
        if (w->isWindow() || !framecheck_detail::visibleIn(w, pane)) continue;
        const QRect reach = framecheck_detail::reachableRect(w, pane);
        if (reach.isEmpty()) continue;
        if (textCut(w)) faults.push_back({FrameFault::Kind::TextDoesNotFit, framecheck_detail::describe(w), {}, reach, bounds});
        const kit::TableViewCell* row = rowOf(w);
        if (!row) continue;
        // A control hanging past its row is covered there by the next row: a tap on that part misses it.
        if (qobject_cast<const kit::Control*>(w)) {
            const QRect frame(w->mapTo(row, QPoint(0, 0)), w->size());
            if (frame.top() < -kSlack || frame.bottom() > row->height() - 1 + kSlack) {
                faults.push_back({FrameFault::Kind::TextOutsideRow,
                                  framecheck_detail::describe(w),
                                  {},
                                  frame,
                                  QRect(QPoint(0, 0), row->size())});
                continue;
            }
        }
        if (const auto box = lineBox(w)) {
            const QRect inRow(w->mapTo(row, box->topLeft()), box->size());
            if (inRow.top() < -kSlack || inRow.bottom() > row->height() - 1 + kSlack)
                faults.push_back({FrameFault::Kind::TextOutsideRow,
                                  framecheck_detail::describe(w),
                                  {},
                                  inRow,
                                  QRect(QPoint(0, 0), row->size())});
        }
    }
}

}  // namespace textfit_detail

// Every text on what `top` shows now that cannot be read whole.
inline std::vector<FrameFault> textFitFaults(kit::ViewController* top) {
    std::vector<FrameFault> faults;
    for (QWidget* pane : visiblePanes(top)) textfit_detail::checkPane(pane, faults);
    return faults;
}

// The whole check of a screen: its frames, its texts and its lists drawn as bands.
inline std::vector<FrameFault> screenFaults(kit::ViewController* top) {
    std::vector<FrameFault> faults = frameFaults(top);
    const std::vector<FrameFault> texts = textFitFaults(top);
    faults.insert(faults.end(), texts.begin(), texts.end());
    const std::vector<FrameFault> reading = readingFaults(top);
    faults.insert(faults.end(), reading.begin(), reading.end());
    const std::vector<FrameFault> drawn = drawnTextFaults(top, TextsRead::None);
    faults.insert(faults.end(), drawn.begin(), drawn.end());
    return faults;
}

inline std::vector<FrameFault> screenFaults(kit::Window& window) { return screenFaults(window.rootViewController()); }

}  // namespace testsupport
