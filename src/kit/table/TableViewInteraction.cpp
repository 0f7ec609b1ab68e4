// Selection, editing mode and the pointer: how taps, drags and swipes on a table become selections,
// scrolling and deletions.
#include "kit/table/TableView.h"

#include "kit/controller/Animation.h"
#include "kit/controller/TapObserver.h"
#include "kit/controller/ViewTransition.h"
#include "kit/gesture/TouchCancelEvent.h"
#include "kit/table/TableViewCell.h"

#include <QMouseEvent>

#include <cassert>

namespace kit {

namespace {
// In pixels, and to be exceeded: a vertical move of 6 is still a possible tap, one of 7 starts a
// drag.
constexpr int kTableDragThreshold = 6;
// Leftward distance to exceed, with at most 12 pixels of vertical drift. Since a drag is tried
// first, a drift of 7 to 12 reaches the swipe only while scrolling is disabled.
constexpr int kTableSwipeThreshold = 30;
}  // namespace

// ---- selection --------------------------------------------------------------------------------------

bool TableView::multipleSelectionActive() const {
    // The two flags never combine: a table may allow several marks while editing and a single
    // selection otherwise.
    return editing_ ? allowsMultipleSelectionDuringEditing_ : allowsMultipleSelection_;
}

// The first row in the set's order, not the one selected last.
std::optional<IndexPath> TableView::indexPathForSelectedRow() const {
    if (selected_.empty()) return std::nullopt;
    return *selected_.begin();
}

QList<IndexPath> TableView::indexPathsForSelectedRows() const { return QList<IndexPath>(selected_.begin(), selected_.end()); }

// Keys in the order they were marked, then the rest in row order. With rows A, B, C selected and
// marks noted as C, A, the answer is C, A, B.
QStringList TableView::keysForSelectedRows() const {
    QStringList now;
    for (const IndexPath& ip : selected_)
        if (const QString key = keyForRow(ip); !key.isEmpty()) now << key;
    // Deselecting a row leaves its key in markOrder_, so that list is filtered by what is selected
    // now.
    QStringList out;
    for (const QString& key : markOrder_)
        if (now.contains(key)) out << key;
    // Selected without a mark of the user's (a screen selecting what it holds): after the ones the user marked.
    for (const QString& key : now)
        if (!out.contains(key)) out << key;
    return out;
}

// Among several marks a row needs a key, since the order of marks is kept by key and an in-place
// reload finds selected rows again by it. Single selection takes rows without one.
bool TableView::selectable(const IndexPath& ip) const { return !multipleSelectionActive() || !keyForRow(ip).isEmpty(); }

void TableView::requireKeysForMarks() const {
    const bool marks = allowsMultipleSelection_ || allowsMultipleSelectionDuringEditing_;
    // A table without a data source passes, so the flags may be set before it is given one. Where
    // NDEBUG removes the assert, marks would be unused, hence the line below.
    assert(!(marks && dataSource_ && !keyed_) && "marks among several need a data source that names its rows' keys");
    Q_UNUSED(marks);
}

void TableView::noteMarked(const IndexPath& ip) {
    const QString key = keyForRow(ip);
    if (key.isEmpty()) return;
    // Removed first so that a key is listed once and a new mark moves it to the end: A, B becomes
    // B, A when A is marked again.
    markOrder_.removeAll(key);
    markOrder_ << key;
}

// Selection by code: the delegate is neither asked nor told. A table not yet laid out is loaded
// first, because the row is checked against layout_; an unknown row is ignored.
void TableView::selectRowAtIndexPath(const IndexPath& indexPath, bool animated, TableViewScrollPosition position) {
    if (!laidOut_) reloadData();
    if (!layout_.contains(indexPath) || !selectable(indexPath)) return;
    if (!multipleSelectionActive()) {
        // Walks a copy, because deselectRowAtIndexPath erases from selected_ and would invalidate
        // the iterator.
        for (const IndexPath& old : std::set<IndexPath>(selected_))
            if (old != indexPath) deselectRowAtIndexPath(old, false);
    }
    // The set is the record of the selection; a row that has no cell at the moment is selected all
    // the same.
    selected_.insert(indexPath);
    noteMarked(indexPath);
    if (TableViewCell* cell = cellForRowAtIndexPath(indexPath)) cell->setSelected(true, animated);
    if (position != TableViewScrollPosition::None) scrollToRowAtIndexPath(indexPath, position, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath& indexPath, bool animated) {
    selected_.erase(indexPath);
    TableViewCell* cell = cellForRowAtIndexPath(indexPath);
    if (!cell) return;
    if (animated && cell->isSelected()) {
        // The cell may be deleted before the transition runs the change, so the lambda holds it
        // weakly.
        QPointer<TableViewCell> guard(cell);
        ViewTransition::transition(cell, ViewTransition::Kind::Fade, Animation::kSelectionFade, [guard] {
            if (guard) guard->setSelected(false);
        });
    } else {
        cell->setSelected(false);
    }
}

void TableView::setAllowsMultipleSelection(bool allows) {
    allowsMultipleSelection_ = allows;
    requireKeysForMarks();
}

void TableView::setAllowsMultipleSelectionDuringEditing(bool allows) {
    allowsMultipleSelectionDuringEditing_ = allows;
    requireKeysForMarks();
    // Outside editing this flag is not consulted, so the cells need no refresh then.
    if (editing_) refreshCellStates();
}

void TableView::userSelect(const IndexPath& ip) {
    if (!selectable(ip)) return;
    // The delegate may answer another row, so the target is checked again for being in the layout
    // and selectable. For example, a tap on row 2 answered with row 5 selects row 5.
    std::optional<IndexPath> target = delegate_ ? delegate_->willSelectRowAtIndexPath(this, ip) : ip;
    if (!target || !layout_.contains(*target) || !selectable(*target)) return;
    if (!multipleSelectionActive()) {
        // A copy again, as rows are erased on the way. Each old row has left the set before the
        // delegate hears of it, and the new one is not in it yet.
        for (const IndexPath& old : std::set<IndexPath>(selected_)) {
            if (old == *target) continue;
            if (delegate_ && !delegate_->willDeselectRowAtIndexPath(this, old)) continue;
            deselectRowAtIndexPath(old, false);
            if (delegate_) delegate_->didDeselectRowAtIndexPath(this, old);
        }
    }
    selected_.insert(*target);
    noteMarked(*target);
    if (TableViewCell* cell = cellForRowAtIndexPath(*target)) cell->setSelected(true);
    if (delegate_) delegate_->didSelectRowAtIndexPath(this, *target);
}

void TableView::userDeselect(const IndexPath& ip) {
    std::optional<IndexPath> target = delegate_ ? delegate_->willDeselectRowAtIndexPath(this, ip) : ip;
    if (!target) return;
    deselectRowAtIndexPath(*target, false);
    if (delegate_) delegate_->didDeselectRowAtIndexPath(this, *target);
}

// ---- editing ----------------------------------------------------------------------------------------

void TableView::setEditing(bool editing, bool animated) {
    // Without this, asking for the mode already in force would clear the selection.
    if (editing == editing_) return;
    // Entering and leaving both drop the selection and the open confirmation. The mode is switched
    // first, so that refreshCellStates runs with the new state in place.
    auto change = [this, editing] {
        editing_ = editing;
        deleteConfirmation_.reset();
        for (const IndexPath& ip : std::set<IndexPath>(selected_)) deselectRowAtIndexPath(ip, false);
        selected_.clear();
        refreshCellStates();
    };
    if (animated && isVisible())
        ViewTransition::transition(viewport(), ViewTransition::Kind::Fade, Animation::kRowAnimation, change);
    else
        change();
}

void TableView::setDeleteConfirmation(std::optional<IndexPath> ip) {
    const std::optional<IndexPath> old = deleteConfirmation_;
    // Stored before contextFor is called, so the contexts of the old row and the new one are both
    // made with the new state.
    deleteConfirmation_ = ip;
    for (const auto& p : {old, ip})
        if (p)
            if (TableViewCell* cell = cellForRowAtIndexPath(*p)) cell->setTableContext(contextFor(*p));
    // Pairs with the willBeginEditingRowAtIndexPath of a swipe. In editing mode the confirmation
    // is opened by the row's control, which sends no such notice.
    if (old && !ip && !editing_ && delegate_) delegate_->didEndEditingRowAtIndexPath(this, *old);
}

// ---- pointer ----------------------------------------------------------------------------------------

void TableView::clearHighlight() {
    if (highlighted_)
        if (TableViewCell* cell = cellForRowAtIndexPath(*highlighted_)) cell->setHighlighted(false);
    highlighted_.reset();
}

// Starts a gesture afresh: the flags set here tell handleRelease whether it was a tap.
// Highlighting is all that may happen to a row before the release.
void TableView::handlePress(const QPoint& pos, qint64 timestampMs) {
    pressed_ = true;
    dragging_ = false;
    swiped_ = false;
    moved_ = false;
    pressPos_ = lastPos_ = pos;
    stoppedCoast_ = finger_.press(pos, timestampMs);
    clearHighlight();
    // A press that stops a coasting scroll is no tap, and while a confirmation is open the next
    // tap only answers it, so neither highlights a row.
    if (stoppedCoast_ || editing_ || deleteConfirmation_ || !allowsSelection_) return;
    // The pointer is in viewport coordinates and rows are in content coordinates: y 40 with the
    // table scrolled by 300 looks up y 340.
    auto ip = indexPathForRowAtPoint(pos + contentOffset());
    if (!ip) return;
    TableViewCell* cell = cellForRowAtIndexPath(*ip);
    if (!cell || cell->accessoryRect().contains(cell->mapFrom(viewport(), pos))) return;
    if (delegate_ && !delegate_->shouldHighlightRowAtIndexPath(this, *ip)) return;
    highlighted_ = ip;
    cell->setHighlighted(true);
}

void TableView::handleMove(const QPoint& pos, qint64 timestampMs) {
    if (!pressed_) return;
    finger_.track(pos, timestampMs);
    const QPoint delta = pos - pressPos_;
    // Any real movement ends the chance of a tap.
    if (delta.manhattanLength() > kTableDragThreshold) moved_ = true;
    // The kind of gesture is decided once: a drag cannot turn into a swipe, nor a swipe into a
    // drag.
    if (!dragging_ && !swiped_) {
        if (std::abs(delta.y()) > kTableDragThreshold && scrollEnabled_) {
            dragging_ = true;
            clearHighlight();
        } else if (delta.x() < -kTableSwipeThreshold && std::abs(delta.y()) <= 2 * kTableDragThreshold && !editing_) {
            // The row where the press began, not the one now under the pointer.
            auto ip = indexPathForRowAtPoint(pressPos_ + contentOffset());
            if (ip && dataSource_ && dataSource_->respondsToCommitEditingStyle() &&
                dataSource_->canEditRowAtIndexPath(this, *ip) &&
                (!delegate_ || delegate_->editingStyleForRowAtIndexPath(this, *ip) == TableViewCellEditingStyle::Delete)) {
                swiped_ = true;
                clearHighlight();
                if (delegate_) delegate_->willBeginEditingRowAtIndexPath(this, *ip);
                setDeleteConfirmation(ip);
            }
        }
    }
    if (dragging_) finger_.follow(pos);
    lastPos_ = pos;
}

void TableView::handleRelease(const QPoint& pos, qint64 timestampMs) {
    if (!pressed_) return;
    pressed_ = false;
    clearHighlight();
    if (dragging_ && !TouchCancelEvent::isCancellingRelease(pos)) finger_.release(timestampMs);
    // moved_ stays set even if the pointer comes back to where it was pressed, so a wandering
    // press is never taken for a tap.
    if (dragging_ || swiped_ || moved_ || stoppedCoast_) return;
    auto ip = indexPathForRowAtPoint(pos + contentOffset());
    if (!ip) {
        if (deleteConfirmation_) setDeleteConfirmation(std::nullopt);
        return;
    }
    TableViewCell* cell = cellForRowAtIndexPath(*ip);
    // Without a cell the position is a placeholder; userTap checks for a cell before it tests any
    // rectangle.
    userTap(*ip, cell ? cell->mapFrom(viewport(), pos) : QPoint(-1, -1));
}

// A tap made by code takes the same path as the user's, delegate included, as if the middle of the
// row's content had been touched.
void TableView::tapRowAtIndexPath(const IndexPath& indexPath) {
    if (!laidOut_) reloadData();
    if (!layout_.contains(indexPath)) return;
    TableViewCell* cell = cellForRowAtIndexPath(indexPath);
    userTap(indexPath, cell ? cell->contentView()->geometry().center() : QPoint(-1, -1));
}

// An open confirmation takes the tap first, then editing mode, then the accessory button, and last
// the selection. Each stage that takes the tap returns, so one tap has one effect.
void TableView::userTap(const IndexPath& ip, const QPoint& cellPos) {
    const TapScope tap([&] {
        // The row is named as section and row: section 1, row 3 gives "1/3".
        return Tap{this, delegate_ ? &typeid(*delegate_.get()) : nullptr, QStringLiteral("%1/%2").arg(ip.section).arg(ip.row)};
    });
    TableViewCell* cell = cellForRowAtIndexPath(ip);
    if (deleteConfirmation_) {
        // Copied, and the hit tested, before setDeleteConfirmation clears the state both depend
        // on. A tap elsewhere just closes the confirmation and selects nothing.
        const IndexPath confirming = *deleteConfirmation_;
        const bool confirm = confirming == ip && cell && cell->deleteConfirmationRect().contains(cellPos);
        setDeleteConfirmation(std::nullopt);
        if (confirm && dataSource_) dataSource_->commitEditingStyle(this, TableViewCellEditingStyle::Delete, ip);
        return;
    }
    if (editing_) {
        // The control takes taps only in single selection; when several rows can be marked, a tap
        // anywhere on the row toggles its mark.
        if (cell && !multipleSelectionActive() && cell->editingControlRect().contains(cellPos)) {
            const auto control = cell->tableContext().editingControl;
            if (control == TableViewCellEditingStyle::Delete) setDeleteConfirmation(ip);
            if (control == TableViewCellEditingStyle::Insert && dataSource_)
                dataSource_->commitEditingStyle(this, TableViewCellEditingStyle::Insert, ip);
            return;
        }
        if (multipleSelectionActive()) {
            if (selected_.count(ip))
                userDeselect(ip);
            else
                userSelect(ip);
            return;
        }
        if (allowsSelectionDuringEditing_) userSelect(ip);
        return;
    }
    // Tested before allowsSelection_, so the button works in a table whose rows cannot be
    // selected. A row with an accessory view of its own does not take this branch.
    if (cell && !cell->accessoryView() && cell->accessoryType() == TableViewCellAccessoryType::DetailDisclosureButton &&
        cell->accessoryRect().contains(cellPos)) {
        if (delegate_) delegate_->accessoryButtonTappedForRowWithIndexPath(this, ip);
        return;
    }
    if (!allowsSelection_) return;
    if (multipleSelectionActive() && selected_.count(ip)) {
        userDeselect(ip);
        return;
    }
    userSelect(ip);
}

bool TableView::viewportEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        // Qt sends the second press of a quick pair as a double click in place of a press; unless
        // it is handled alike, the second tap would be lost.
        case QEvent::MouseButtonDblClick: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() != Qt::LeftButton) break;
            handlePress(e->position().toPoint(), static_cast<qint64>(e->timestamp()));
            e->accept();
            return true;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            // Moves carry no button to check; handleMove ignores those that come without a press.
            handleMove(e->position().toPoint(), static_cast<qint64>(e->timestamp()));
            event->accept();
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() != Qt::LeftButton) break;
            handleRelease(e->position().toPoint(), static_cast<qint64>(e->timestamp()));
            e->accept();
            return true;
        }
        case QEvent::Show:
            // The first show loads the data if nothing has done so before.
            if (!laidOut_) reloadData();
            break;
        default:
            break;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

}  // namespace kit
