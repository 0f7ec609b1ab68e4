/*
 * Turns item numbers into grid rectangles and keeps cell widgets just for the rectangles that meet
 * the viewport. Changes to the metrics go through reloadData, which puts the shown cells aside,
 * reads the count again and lays out; scrolling and resizing reach layoutContent without giving up
 * cells that stay in view. layoutContent first files the cells that left, then asks the data
 * source for missing ones, which normally come back through dequeueReusableCell. Selection is held
 * as item numbers, apart from the cells, so it survives while a cell is out of view.
 */
#include "kit/controls/CollectionView.h"

#include "kit/controller/TapObserver.h"
#include "kit/gesture/TapGestureRecognizer.h"

#include <QPainter>
#include <algorithm>

namespace kit {

CollectionViewCell::CollectionViewCell(QWidget* parent) : QWidget(parent), content_(new QWidget(this)) {}

void CollectionViewCell::setSelected(bool selected) {
    selected_ = selected;
    update();
}

void CollectionViewCell::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    update();
}

void CollectionViewCell::setSelectedBackgroundColor(const QColor& color) {
    selectedBackground_ = color;
    update();
}

// Child widgets paint after their parent, so this colour lies beneath the content view. Without a
// valid colour nothing is drawn.
void CollectionViewCell::paintEvent(QPaintEvent*) {
    if ((selected_ || highlighted_) && selectedBackground_.isValid()) {
        QPainter p(this);
        p.fillRect(rect(), selectedBackground_);
    }
}

void CollectionViewCell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    content_->setGeometry(rect());
}

CollectionView::CollectionView(QWidget* parent) : ScrollView(parent), cellHost_(new QWidget(this)) {
    // Cells live in cellHost_, which stays fixed over the view while the cells move inside it, so
    // the scroll view's own content widget is not used.
    contentView()->hide();
    cellHost_->setGeometry(rect());
    cellHost_->lower();
    auto* tap = new TapGestureRecognizer([this](TapGestureRecognizer* g) { tapped(g->locationInView(this).toPoint()); });
    tap->setCancelsTouchesInView(false);
    addGestureRecognizer(this, tap);
}

void CollectionView::registerCellFactory(const QString& identifier, std::function<CollectionViewCell*()> factory) {
    factories_.insert(identifier, std::move(factory));
}

// Takes the cell put aside last. Its flags are cleared before prepareForReuse, so an override sees
// an unselected cell. With an empty queue the factory makes one, or a plain cell is made if the
// identifier has no factory; prepareForReuse is not called on a new cell.
CollectionViewCell* CollectionView::dequeueReusableCell(const QString& identifier, int) {
    auto& queue = reusable_[identifier];
    if (!queue.isEmpty()) {
        CollectionViewCell* cell = queue.takeLast();
        cell->setSelected(false);
        cell->setHighlighted(false);
        cell->prepareForReuse();
        return cell;
    }
    auto it = factories_.constFind(identifier);
    CollectionViewCell* cell = it != factories_.constEnd() && *it ? (*it)() : new CollectionViewCell();
    // This name decides which queue the cell joins when it leaves the view.
    cell->reuseIdentifier_ = identifier;
    cell->setParent(cellHost_);
    ++created_;
    return cell;
}

void CollectionView::setItemSize(const QSize& size) {
    // At least 1 by 1: together with spacings of zero or more this keeps the divisors in rows()
    // and layoutContent above zero.
    itemSize_ = size.expandedTo(QSize(1, 1));
    reloadData();
}

void CollectionView::setMinimumInteritemSpacing(int spacing) {
    interitem_ = std::max(0, spacing);
    reloadData();
}

void CollectionView::setMinimumLineSpacing(int spacing) {
    lineSpacing_ = std::max(0, spacing);
    reloadData();
}

void CollectionView::setSectionInset(const QMargins& inset) {
    sectionInset_ = inset;
    reloadData();
}

void CollectionView::setScrollDirection(ScrollDirection direction) {
    direction_ = direction;
    reloadData();
}

int CollectionView::rows() const {
    // Cells stacked across the scrolling direction: as many as fit.
    if (direction_ == ScrollDirection::Horizontal) {
        const int room = height() - sectionInset_.top() - sectionInset_.bottom();
        // n cells need only n - 1 gaps, so one gap is added to the room before dividing. With
        // cells of 50 and gaps of 10, a room of 170 gives 180 / 60 = 3, and 169 gives 2. The
        // minimum of 1 keeps the divisions by rows() valid in a tiny view.
        return std::max(1, (room + interitem_) / (itemSize_.height() + interitem_));
    }
    const int room = width() - sectionInset_.left() - sectionInset_.right();
    return std::max(1, (room + interitem_) / (itemSize_.width() + interitem_));
}

QRect CollectionView::rectForItem(int item) const {
    if (item < 0 || item >= count_) return {};
    const int r = rows();
    const int line = item / r, across = item % r;
    if (direction_ == ScrollDirection::Horizontal)
        return QRect(sectionInset_.left() + line * (itemSize_.width() + lineSpacing_),
                     sectionInset_.top() + across * (itemSize_.height() + interitem_), itemSize_.width(), itemSize_.height());
    return QRect(sectionInset_.left() + across * (itemSize_.width() + interitem_),
                 sectionInset_.top() + line * (itemSize_.height() + lineSpacing_), itemSize_.width(), itemSize_.height());
}

void CollectionView::updateContentSize() {
    const int r = rows();
    // Rounds up so that a partly filled line counts: 7 items in 3 rows give (7 + 2) / 3 = 3 lines.
    const int lines = count_ == 0 ? 0 : (count_ + r - 1) / r;
    if (direction_ == ScrollDirection::Horizontal) {
        const int w =
            sectionInset_.left() + sectionInset_.right() + lines * itemSize_.width() + std::max(0, lines - 1) * lineSpacing_;
        setContentSize(QSize(w, height()));
    } else {
        const int h =
            sectionInset_.top() + sectionInset_.bottom() + lines * itemSize_.height() + std::max(0, lines - 1) * lineSpacing_;
        setContentSize(QSize(width(), h));
    }
}

// Cells go to the reuse queues without didEndDisplayingCell being called, and are then requested
// afresh from the data source.
void CollectionView::reloadData() {
    for (auto it = visible_.begin(); it != visible_.end(); ++it) {
        it.value()->hide();
        reusable_[it.value()->reuseIdentifier()].append(it.value());
    }
    visible_.clear();
    auto* ds = dataSource_.get();
    count_ = ds ? std::max(0, ds->numberOfItems(this)) : 0;
    // Selection follows the number, not what the item shows. Numbers past the new count are
    // dropped without telling the delegate.
    QSet<int> stillThere;
    for (int s : selected_)
        if (s < count_) stillThere.insert(s);
    selected_ = stillThere;
    updateContentSize();
    layoutContent();
}

QList<int> CollectionView::indexPathsForVisibleItems() const { return visible_.keys(); }

QList<CollectionViewCell*> CollectionView::visibleCells() const { return visible_.values(); }

CollectionViewCell* CollectionView::cellForItem(int item) const { return visible_.value(item, nullptr); }

// Searches the items that have a cell now; a point in the spacing between cells gives -1.
int CollectionView::itemAtPoint(const QPoint& pointInView) const {
    const QPoint p = pointInView + contentOffset();
    for (auto it = visible_.constBegin(); it != visible_.constEnd(); ++it)
        if (rectForItem(it.key()).contains(p)) return it.key();
    return -1;
}

void CollectionView::layoutContent() {
    // The data source and delegate are called while visible_ is being walked and filled, so a
    // nested layout must return at once.
    if (laying_) return;
    laying_ = true;
    cellHost_->setGeometry(rect());
    const QRect viewport(contentOffset(), size());
    // The range of lines in view, then the items in them.
    int first = 0, last = -1;
    // With no items the range stays 0 to -1: the first loop removes each remaining cell and the
    // second does not run.
    if (count_ > 0) {
        const int r = rows();
        const bool horizontal = direction_ == ScrollDirection::Horizontal;
        const int pitch = horizontal ? itemSize_.width() + lineSpacing_ : itemSize_.height() + lineSpacing_;
        const int start = horizontal ? viewport.left() - sectionInset_.left() : viewport.top() - sectionInset_.top();
        const int end = horizontal ? viewport.right() - sectionInset_.left() : viewport.bottom() - sectionInset_.top();
        const int firstLine = std::max(0, start / pitch);
        const int lastLine = std::max(0, end / pitch);
        first = std::min(count_ - 1, firstLine * r);
        last = std::min(count_ - 1, (lastLine + 1) * r - 1);
    }
    auto* ds = dataSource_.get();
    auto* dg = delegate_.get();
    // Cells that left the view go back for reuse.
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (it.key() < first || it.key() > last || !rectForItem(it.key()).intersects(viewport)) {
            CollectionViewCell* cell = it.value();
            cell->hide();
            // Filed before new cells are requested, so a cell leaving at one edge can serve the
            // other edge in the same pass.
            reusable_[cell->reuseIdentifier()].append(cell);
            // The number is read before erase makes the iterator invalid.
            const int item = it.key();
            it = visible_.erase(it);
            if (dg) dg->didEndDisplayingCell(this, cell, item);
        } else {
            ++it;
        }
    }
    for (int item = first; item <= last && ds; ++item) {
        const QRect r = rectForItem(item);
        // The first line may end inside the spacing just before the viewport; such items get no
        // cell.
        if (!r.intersects(viewport)) continue;
        CollectionViewCell* cell = visible_.value(item, nullptr);
        if (!cell) {
            cell = ds->cellForItem(this, item);
            if (!cell) continue;
            if (cell->parentWidget() != cellHost_) cell->setParent(cellHost_);
            // Reused cells arrive unselected, so the flag is restored here, before the delegate
            // sees the cell.
            cell->setSelected(selected_.contains(item));
            visible_.insert(item, cell);
            if (dg) dg->willDisplayCell(this, cell, item);
        }
        cell->setGeometry(r.translated(-contentOffset()));
        // setParent hides a widget and filed cells were hidden, so showing is needed in both
        // cases.
        cell->show();
    }
    laying_ = false;
}

void CollectionView::resizeEvent(QResizeEvent* event) {
    ScrollView::resizeEvent(event);
    // The new size can change how many cells fit across, and with that the place of the items.
    updateContentSize();
    layoutContent();
}

void CollectionView::scrollToItem(int item, bool animated) {
    const QRect r = rectForItem(item);
    if (!r.isNull()) scrollRectToVisible(r, animated);
}

// Does not call the delegate; tapped does that for touches. An item without a cell is only
// recorded, and its cell picks the flag up when it appears.
void CollectionView::selectItem(int item, bool) {
    if (item < 0 || item >= count_) return;
    if (!multiple_) {
        for (int s : selected_)
            if (auto* c = cellForItem(s)) c->setSelected(false);
        selected_.clear();
    }
    selected_.insert(item);
    if (auto* c = cellForItem(item)) c->setSelected(true);
}

void CollectionView::deselectItem(int item, bool) {
    selected_.remove(item);
    if (auto* c = cellForItem(item)) c->setSelected(false);
}

void CollectionView::tapped(const QPoint& pointInView) {
    const int item = itemAtPoint(pointInView);
    if (item < 0) return;
    auto* dg = delegate_.get();
    // Opened before the selection changes so that it covers the delegate calls below. The null
    // test matters because typeid on a null pointer's target throws.
    const TapScope tap([&] { return Tap{this, dg ? &typeid(*dg) : nullptr, QString::number(item)}; });
    if (multiple_ && selected_.contains(item)) {
        deselectItem(item);
        if (dg) dg->didDeselectItem(this, item);
        return;
    }
    // In single selection a tap on the selected item leaves it selected and still reports
    // didSelectItem.
    if (!multiple_) {
        // A copy, because deselectItem removes from selected_ during the loop.
        const auto before = selected_;
        for (int s : before)
            if (s != item) {
                deselectItem(s);
                if (dg) dg->didDeselectItem(this, s);
            }
    }
    selectItem(item);
    // Fetched again, since didDeselectItem may have destroyed or replaced the delegate.
    if (auto* d = delegate_.get()) d->didSelectItem(this, item);
}

}  // namespace kit
