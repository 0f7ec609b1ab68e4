/*
 * Shows a sideways row of equally wide columns, with widgets built just for the columns in sight
 * and reused through a pool. Reloads, scrolls and resizes don't lay anything out themselves: they
 * mark a fill as needed, and one queued call, a paint or a query for the columns then carries it
 * out. The fill returns columns out of sight to the pool, takes columns for the new indexes and
 * has the delegate put data in them. The scroll bar, hidden but still in use, holds the offset
 * that layout, finger scrolling and tap positions share.
 */
#include "kit/table/HorizontalTableView.h"

#include "kit/controller/Animation.h"
#include "kit/controller/TapObserver.h"
#include "kit/gesture/TouchCancelEvent.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace kit {

namespace {

// One reusable column: its background, a separator on the right, and the delegate's view inside.
class HorizontalColumn : public QWidget {
public:
    HorizontalColumn(QWidget* parent, QColor background, QColor separator)
        : QWidget(parent), background_(background), separator_(separator) {}
    QWidget* content() const { return content_; }
    void setContent(QWidget* content) { content_ = content; }
    void setColors(QColor background, QColor separator) {
        background_ = background;
        separator_ = separator;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // A fully transparent colour skips its drawing step, so the viewport's own background
        // shows through.
        if (background_.alpha() > 0) p.fillRect(rect(), background_);
        if (separator_.alpha() > 0) {
            p.setPen(separator_);
            p.drawLine(width() - 1, 0, width() - 1, height());
        }
    }

private:
    QColor background_;
    QColor separator_;
    // A guarded pointer: it turns null if the delegate's view is destroyed before the column.
    QPointer<QWidget> content_;
};

}  // namespace

HorizontalTableView::HorizontalTableView(const QRect& frame, int numberOfCells, int cellWidth, QWidget* parent)
    : QAbstractScrollArea(parent),
      count_(std::max(0, numberOfCells)),
      cellWidth_(std::max(1, cellWidth)),
      finger_(
          Qt::Horizontal, [this] { return contentOffset(); }, [this](int x) { setContentOffset(x); }) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setBackgroundRole(QPalette::Window);
    setBackgroundColor(background_);
    setGeometry(frame);
}

HorizontalTableView::~HorizontalTableView() = default;

void HorizontalTableView::setDelegate(HorizontalTableViewDelegate* delegate) {
    delegate_ = delegate;
    reloadData();
}

void HorizontalTableView::setNumberOfCells(int count) {
    count_ = std::max(0, count);
    reloadData();
}

void HorizontalTableView::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    // Whatever changed while hidden is filled with what else is shown in this turn (the tables beside it), and
    // in any case before the first frame.
    postFill();
}

void HorizontalTableView::reloadData() {
    // The selection is an index, not an item: with 7 selected, a reload to 5 cells drops it, while
    // a reload to 10 keeps 7 whatever that cell now holds.
    if (selected_ && *selected_ >= count_) selected_.reset();
    updateRange();
    setNeedsFill(true);
}

void HorizontalTableView::setNeedsFill(bool stale) {
    // Staleness sticks until the fill: a scroll that follows a reload in the same turn passes
    // false and must not cancel the refresh of the data.
    stale_ = stale_ || stale;
    needsFill_ = true;
    postFill();
}

void HorizontalTableView::postFill() {
    // While the view is hidden the need stays recorded and nothing is queued; showEvent calls here
    // again.
    if (fillPosted_ || !needsFill_ || !isVisible()) return;
    // One fill for all that changes in this turn; a frame drawn before it fills first (viewportEvent).
    fillPosted_ = true;
    // The view is the context object, so Qt drops the queued call if the view is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            fillPosted_ = false;
            fillIfNeeded();
        },
        Qt::QueuedConnection);
}

void HorizontalTableView::fillIfNeeded() {
    if (!needsFill_) return;
    // Cleared before any delegate call, so a delegate that asks for viewAtIndex during the fill
    // doesn't start a second one inside it.
    needsFill_ = false;
    if (stale_) {
        stale_ = false;
        // After a reload even the columns still in sight go back to the pool. layoutVisible then
        // finds their indexes missing and asks for their data again; after a plain scroll or
        // resize they keep what they show.
        for (QWidget* column : std::as_const(visible_)) {
            column->hide();
            pool_.append(column);
        }
        visible_.clear();
    }
    layoutVisible();
}

void HorizontalTableView::setBackgroundColor(const QColor& color) {
    background_ = color;
    const bool opaque = color.alpha() > 0;
    viewport()->setAutoFillBackground(opaque);
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Window, color);
    viewport()->setPalette(pal);
}

void HorizontalTableView::setSeparatorColor(const QColor& color) {
    separator_ = color;
    for (QWidget* c : std::as_const(visible_)) static_cast<HorizontalColumn*>(c)->setColors(cellBackground_, separator_);
    // Pooled columns need the colours too, since takeColumn hands them out again without setting
    // any.
    for (QWidget* c : std::as_const(pool_)) static_cast<HorizontalColumn*>(c)->setColors(cellBackground_, separator_);
}

void HorizontalTableView::setCellBackgroundColor(const QColor& color) {
    cellBackground_ = color;
    setSeparatorColor(separator_);
}

// A caller asking for the columns gets what the data says now: the pending fill is done first.
QWidget* HorizontalTableView::viewAtIndex(int index) const {
    // Although const, this query can create columns and call the delegate. An index out of sight
    // gives null even when it is a valid cell.
    const_cast<HorizontalTableView*>(this)->fillIfNeeded();
    QWidget* column = visible_.value(index, nullptr);
    return column ? static_cast<HorizontalColumn*>(column)->content() : nullptr;
}

QList<int> HorizontalTableView::visibleIndexes() const {
    const_cast<HorizontalTableView*>(this)->fillIfNeeded();
    return visible_.keys();
}

int HorizontalTableView::contentOffset() const { return horizontalScrollBar()->value(); }

void HorizontalTableView::setContentOffset(int x, bool animated) {
    // The finger's coasting relies on this clamp: at either end the offset stops changing, which
    // tells the flick that nothing moved.
    const int clamped = std::clamp(x, 0, horizontalScrollBar()->maximum());
    if (animated)
        Animation::animate(horizontalScrollBar(), "value", clamped, Animation::kNavigationTransition);
    else
        horizontalScrollBar()->setValue(clamped);
}

void HorizontalTableView::updateRange() {
    QScrollBar* bar = horizontalScrollBar();
    // Ten cells of 100 in a view 320 wide give a maximum of 680; content narrower than the view
    // gives 0, so it can't scroll.
    bar->setRange(0, std::max(0, count_ * cellWidth_ - width()));
    bar->setPageStep(std::max(1, width()));
    bar->setSingleStep(cellWidth_ / 4 + 1);
}

QWidget* HorizontalTableView::takeColumn() {
    // A reused column still holds its former cell's view and data, so the caller must fill it
    // before showing it.
    if (!pool_.isEmpty()) return pool_.takeLast();
    auto* column = new HorizontalColumn(viewport(), cellBackground_, separator_);
    QWidget* content = delegate_ ? delegate_->viewForRect(this, QRect(0, 0, cellWidth_, height())) : nullptr;
    if (content) {
        content->setParent(column);
        // Setting a new parent hides a widget, so it has to be shown again.
        content->show();
    }
    column->setContent(content);
    ++created_;
    return column;
}

QList<int> HorizontalTableView::indexesInSight() const {
    const int left = contentOffset();
    const int first = std::max(0, left / cellWidth_);
    // The last pixel inside the view decides: at offset 80, width 320 and cells of 100, 399 / 100
    // gives 3, where the edge itself would add column 4, which is not in sight. With no cells last
    // is -1 and the list is empty.
    const int last = std::min(count_ - 1, (left + width() - 1) / cellWidth_);
    QList<int> indexes;
    for (int i = first; i <= last; ++i) indexes.append(i);
    return indexes;
}

void HorizontalTableView::layoutVisible() {
    const int left = contentOffset();
    const QList<int> inSight = indexesInSight();
    const int first = inSight.isEmpty() ? 0 : inSight.first();
    const int last = inSight.isEmpty() ? -1 : inSight.last();
    // Recycling comes before taking: going from columns 0-3 to 1-4, column 0 enters the pool here
    // and serves as column 4 below, with no new widget.
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (it.key() < first || it.key() > last) {
            it.value()->hide();
            pool_.append(it.value());
            it = visible_.erase(it);
        } else {
            ++it;
        }
    }
    QList<int> toFill;
    for (int i = first; i <= last; ++i)
        if (!visible_.contains(i)) toFill.append(i);
    // The delegate hears of all the missing indexes at once, before the first setDataForView, so
    // it can prepare them together.
    if (!toFill.isEmpty() && delegate_) delegate_->willFillViews(this, toFill);
    for (int i = first; i <= last; ++i) {
        QWidget* column = visible_.value(i, nullptr);
        if (!column) {
            column = takeColumn();
            visible_.insert(i, column);
            if (QWidget* content = static_cast<HorizontalColumn*>(column)->content(); content && delegate_)
                delegate_->setDataForView(this, content, i);
            column->show();
        }
        // Columns that stayed are moved too, as their place depends on the offset: column 2 of
        // width 100 at offset 250 sits at -50.
        column->setGeometry(i * cellWidth_ - left, 0, cellWidth_, height());
    }
}

void HorizontalTableView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateRange();
    setNeedsFill(false);
}

// The columns are not shifted by the distance scrolled; the fill places them afresh from the
// current offset.
void HorizontalTableView::scrollContentsBy(int, int) { setNeedsFill(false); }

void HorizontalTableView::tapCellAtIndex(int index) {
    if (!allowsSelection_ || index < 0 || index >= count_) return;
    // Null when nothing else was selected or when the earlier selection has scrolled out of sight.
    QWidget* deselected = selected_ && *selected_ != index ? viewAtIndex(*selected_) : nullptr;
    selected_ = index;
    const TapScope tap([&] { return Tap{this, delegate_ ? &typeid(*delegate_.get()) : nullptr, QString::number(index)}; });
    if (delegate_) delegate_->selectedView(this, viewAtIndex(index), index, deselected);
}

// A wheel turn that moves nothing, as at the end of the row, is left unaccepted and so can go on
// to the parent.
void HorizontalTableView::wheelEvent(QWheelEvent* event) { event->setAccepted(finger_.wheel(*event, cellWidth_)); }

bool HorizontalTableView::viewportEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            pressed_ = true;
            dragging_ = false;
            pressPos_ = e->position().toPoint();
            stoppedCoast_ = finger_.press(pressPos_, static_cast<qint64>(e->timestamp()));
            return true;
        }
        case QEvent::MouseMove: {
            if (!pressed_) return true;
            auto* e = static_cast<QMouseEvent*>(event);
            const QPoint pos = e->position().toPoint();
            finger_.track(pos, static_cast<qint64>(e->timestamp()));
            // Up to 6 points of sideways travel still count as a tap. Once passed, the drag lasts
            // until the next press, even if the finger returns to its start.
            if (!dragging_ && std::abs(pos.x() - pressPos_.x()) > 6) dragging_ = true;
            if (dragging_) finger_.follow(pos);
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* e = static_cast<QMouseEvent*>(event);
            const QPoint pos = e->position().toPoint();
            // A press that halted a coast only stops the row and selects nothing.
            const bool tap = pressed_ && !dragging_ && !stoppedCoast_;
            if (pressed_ && dragging_ && !TouchCancelEvent::isCancellingRelease(pos))
                finger_.release(static_cast<qint64>(e->timestamp()));
            pressed_ = false;
            // A tap at x 130 with offset 250 and cells of 100 lands on 380 / 100, column 3; past
            // the last column, tapCellAtIndex ignores it.
            if (tap) tapCellAtIndex((pos.x() + contentOffset()) / cellWidth_);
            return true;
        }
        case QEvent::Paint:
            // A frame drawn at once (a grab, a repaint) comes before the posted fill: fill first.
            fillIfNeeded();
            break;
        default:
            break;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

}  // namespace kit
