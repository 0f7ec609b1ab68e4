#pragma once
// Every entry of a menu the walk presses (a menu's button, a row, a segment, a bar's "Menú") is in a finger's reach:
// brought into sight as a user scrolls the panes that hold it, then not hidden, cut off or covered.
#include "WayBack.h"

#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controls/ScrollView.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <QApplication>
#include <QPointer>
#include <QString>

#include <algorithm>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

namespace walk {

// Scrolls each pane that holds `control` and scrolls at all until its `part` shows, as a user's finger does.
inline void scrollIntoSight(QWidget* control, QRect part) {
    kit::TableViewCell* cellBelow = nullptr;  // the row of the table met next that holds the control
    for (QWidget* p = control->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        if (auto* cell = qobject_cast<kit::TableViewCell*>(p)) cellBelow = cell;
        if (auto* table = qobject_cast<kit::TableView*>(p); table && table->isScrollEnabled()) {
            // A row the table has not laid out yet (a menu in a row of a longer table) comes first.
            if (const auto row = cellBelow ? table->indexPathForCell(cellBelow) : std::nullopt; row && !cellBelow->isVisible()) {
                table->scrollToRowAtIndexPath(*row, kit::TableViewScrollPosition::None, false);
                QApplication::processEvents();
            }
            cellBelow = nullptr;
            const QRect frame(control->mapTo(table->viewport(), part.topLeft()), part.size());
            const QRect shown = table->viewport()->rect();
            int dy = 0;
            if (frame.bottom() > shown.bottom()) dy = frame.bottom() - shown.bottom();
            if (frame.top() - dy < shown.top()) dy = frame.top() - shown.top();
            if (dy != 0) {
                const int most = std::max(0, table->contentSize().height() - shown.height());
                table->setContentOffset(QPoint(table->contentOffset().x(), std::clamp(table->contentOffset().y() + dy, 0, most)),
                                        false);
            }
        } else if (auto* scroller = qobject_cast<kit::ScrollView*>(p); scroller && scroller->isScrollEnabled()) {
            scroller->scrollRectToVisible(QRect(control->mapTo(scroller->contentView(), part.topLeft()), part.size()), false);
        }
    }
    QApplication::processEvents();
}

inline void expectInReach(QWidget* control, const QString& what, QRect part = QRect()) {
    if (!control) return;
    if (part.isEmpty()) part = control->rect();
    scrollIntoSight(control, part);
    if (const auto why = wayback::unreachable(control, part))
        ADD_FAILURE() << what.toStdString() << " is out of a finger's reach: " << why->toStdString();
}

// A row of a menu's table, scrolled to as a user scrolls to it. `menu` answers the table the menu shows now: a menu
// drawn in a row of a longer table is made again when the panes that hold it bring that row into sight, and is then
// looked at again where it shows.
inline void expectRowInReach(const std::function<kit::TableView*()>& menu, const kit::IndexPath& row, const QString& what) {
    for (int look = 0; look < 3; ++look) {
        kit::TableView* table = menu();
        if (!table) {
            ADD_FAILURE() << what.toStdString() << ": the menu is gone";
            return;
        }
        table->scrollToRowAtIndexPath(row, kit::TableViewScrollPosition::None, false);
        QApplication::processEvents();
        const QPointer<kit::TableView> looked(table);
        scrollIntoSight(table, table->rectForRowAtIndexPath(row, table));
        if (!looked || looked.data() != menu()) continue;
        kit::TableViewCell* cell = table->cellForRowAtIndexPath(row);
        if (!cell) {
            ADD_FAILURE() << what.toStdString() << " has no row on screen";
            return;
        }
        if (const auto why = wayback::unreachable(cell))
            ADD_FAILURE() << what.toStdString() << " is out of a finger's reach: " << why->toStdString();
        return;
    }
    ADD_FAILURE() << what.toStdString() << " is made again each time it is scrolled into sight";
}

inline void expectRowInReach(kit::TableView* table, const kit::IndexPath& row, const QString& what) {
    if (table) expectRowInReach([t = QPointer<kit::TableView>(table)] { return t.data(); }, row, what);
}

inline void expectSegmentInReach(kit::SegmentedControl& control, int segment) {
    expectInReach(&control, QStringLiteral("the segment \"%1\"").arg(control.titleForSegment(segment)),
                  control.rectForSegment(segment));
}

// The widget a bar shows for `item`, wherever it stands.
inline void expectItemInReach(kit::BarButtonItem* item, const QString& what) {
    if (!item) return;
    for (QWidget* top : QApplication::topLevelWidgets())
        for (kit::NavigationBar* bar : top->findChildren<kit::NavigationBar*>())
            if (QWidget* w = bar->widgetForItem(item); w && w->isVisible()) return expectInReach(w, what);
    ADD_FAILURE() << what.toStdString() << " is shown on no bar";
}

}  // namespace walk
