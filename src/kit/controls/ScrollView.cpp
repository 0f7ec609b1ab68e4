/*
 * Shows a child widget, content_, through the view's frame, with offset_ as the content point in
 * the top left corner. Drags, flicks, wheel events and calls from code all change the offset in
 * setOffsetInternal, which moves the content and then informs the delegate and the didScroll
 * signal. A new drag, wheel step or programmed scroll first calls stopAnimation, so that an
 * earlier movement cannot pull against it. Once a movement ends, notePage reports the page if it
 * differs from the last one reported.
 */
#include "kit/controls/ScrollView.h"

#include "kit/controller/Animation.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/gesture/PanGestureRecognizer.h"
#include "kit/gesture/WheelTravel.h"

#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace kit {

// Thin bars that show where the visible part lies while the view scrolls.
class ScrollViewIndicatorOverlay : public QWidget {
public:
    explicit ScrollViewIndicatorOverlay(ScrollView* owner) : QWidget(owner), owner_(owner) {
        // The overlay covers the whole view, so it must let mouse events through to the content
        // below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const QSize content = owner_->contentSize();
        if (content.isEmpty()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 115));
        const QPoint off = owner_->contentOffset();
        if (owner_->showsHorizontalScrollIndicator() && content.width() > width()) {
            // The bar is to the view as the view is to the content, but at least 20 long. A view
            // 320 wide on content of 1280 gets 320 * 320 / 1280 = 80.
            const qreal len = std::max<qreal>(20, static_cast<qreal>(width()) * width() / content.width());
            // The scroll range is mapped to the room the bar has left, less 2 pixels at either
            // end. Offset 480 of 960 with an 80 long bar gives 236 / 2 = 118. The clamp below
            // holds the bar in the view when insets take the offset outside the content.
            const qreal x = static_cast<qreal>(off.x()) / (content.width() - width()) * (width() - len - 4);
            p.drawRoundedRect(QRectF(2 + std::clamp<qreal>(x, 0, width() - len - 4), height() - 5, len, 3), 1.5, 1.5);
        }
        if (owner_->showsVerticalScrollIndicator() && content.height() > height()) {
            const qreal len = std::max<qreal>(20, static_cast<qreal>(height()) * height() / content.height());
            const qreal y = static_cast<qreal>(off.y()) / (content.height() - height()) * (height() - len - 4);
            p.drawRoundedRect(QRectF(width() - 5, 2 + std::clamp<qreal>(y, 0, height() - len - 4), 3, len), 1.5, 1.5);
        }
    }

private:
    ScrollView* owner_;
};

// A finger put down on a coasting view holds it there, as before a new drag.
class ScrollViewTouches : public GestureRecognizerDelegate {
public:
    explicit ScrollViewTouches(ScrollView* owner) : owner_(owner) {}
    // The touch is accepted in every case. Only a flick is halted here; a page or programmed
    // animation runs on until a drag begins.
    bool gestureRecognizerShouldReceiveTouch(GestureRecognizer*, const Touch&) override {
        if (owner_->flick_.isCoasting()) owner_->stopAnimation();
        return true;
    }

private:
    ScrollView* owner_;
};

ScrollView::ScrollView(QWidget* parent)
    : QWidget(parent),
      content_(new QWidget(this)),
      indicatorTimer_(new QTimer(this)),
      touches_(std::make_unique<ScrollViewTouches>(this)) {
    // Created after content_, so it is stacked above it.
    indicators_ = new ScrollViewIndicatorOverlay(this);
    indicators_->hide();
    // Each flashIndicators call restarts this timer, so the bars vanish 600 ms after the last
    // movement.
    indicatorTimer_->setSingleShot(true);
    indicatorTimer_->setInterval(600);
    connect(indicatorTimer_, &QTimer::timeout, indicators_, &QWidget::hide);
    pan_ = new PanGestureRecognizer([this](PanGestureRecognizer* g) { handlePan(g); });
    pan_->setDelegate(touches_.get());
    addGestureRecognizer(this, pan_);
    // The filter lets the view notice children and layout changes that reach content_ without
    // addSubview.
    content_->installEventFilter(this);
    resize(320, 240);
}

void ScrollView::updateContentGeometry() {
    // The content size only bounds the scrolling: subviews show wherever they are, as far as the view's
    // bounds and their own frames reach.
    const QRect children = content_->childrenRect();
    // QRect::right() and bottom() are inclusive, hence the 1 added: a child at x 300 with width
    // 100 has right() 399 and needs 400. The view's own size is the lower limit, so the content
    // widget fills the frame.
    const QSize size = contentSize_.expandedTo(this->size()).expandedTo(QSize(children.right() + 1, children.bottom() + 1));
    if (content_->size() != size) content_->resize(size);
}

bool ScrollView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content_ && (event->type() == QEvent::ChildAdded || event->type() == QEvent::LayoutRequest))
        updateContentGeometry();
    // The event is only observed, and content_ still handles it.
    return QWidget::eventFilter(watched, event);
}

void ScrollView::addSubview(QWidget* view) {
    if (!view) return;
    // setParent moves the widget to the new parent's origin and hides it, so the frame is saved
    // and restored and show() is called.
    const QRect frame = view->geometry();
    view->setParent(content_);
    view->setGeometry(frame);
    view->show();
    updateContentGeometry();
    indicators_->raise();
}

void ScrollView::setContentSize(const QSize& size) {
    contentSize_ = size.expandedTo(QSize(0, 0));
    updateContentGeometry();
    layoutContent();
}

void ScrollView::setContentInset(const QMargins& inset) {
    inset_ = inset;
    layoutContent();
}

void ScrollView::setScrollEnabled(bool enabled) {
    scrollEnabled_ = enabled;
    pan_->setEnabled(enabled);
}

void ScrollView::setBackgroundColor(const QColor& color) { LayerStyle::of(this)->setBackgroundColor(color); }

QPoint ScrollView::minimumContentOffset() const { return QPoint(-inset_.left(), -inset_.top()); }

// The far end of the range, raised to the minimum when the content is smaller than the view, so
// that clamped() gets ordered bounds. Content 1000 high with a bottom inset of 10 in a view of 240
// ends at 770; content 100 high would give -140 and gets the minimum instead.
QPoint ScrollView::maximumContentOffset() const {
    const int mx = std::max(contentSize_.width() + inset_.right() - width(), -inset_.left());
    const int my = std::max(contentSize_.height() + inset_.bottom() - height(), -inset_.top());
    return QPoint(mx, my);
}

QPoint ScrollView::clamped(const QPoint& offset) const {
    const QPoint lo = minimumContentOffset(), hi = maximumContentOffset();
    return QPoint(std::clamp(offset.x(), lo.x(), hi.x()), std::clamp(offset.y(), lo.y(), hi.y()));
}

bool ScrollView::scrollsHorizontally() const { return contentSize_.width() + inset_.left() + inset_.right() > width(); }

bool ScrollView::scrollsVertically() const { return contentSize_.height() + inset_.top() + inset_.bottom() > height(); }

void ScrollView::layoutContent() { content_->move(-offset_); }

void ScrollView::setOffsetInternal(const QPoint& offset) {
    // An unchanged offset tells nobody, so the delegate and the signal hear of real movement only.
    if (offset == offset_) return;
    offset_ = offset;
    layoutContent();
    if (indicators_->isVisible()) indicators_->update();
    // The delegate may delete the view in its callback. The guarded pointer is checked before the
    // signal is emitted.
    QPointer<ScrollView> self(this);
    if (auto* d = delegate_.get()) d->scrollViewDidScroll(this);
    if (self) Q_EMIT didScroll(offset_);
}

// The offset is taken as given, and callers that need it in range clamp it first, as scrollToPage
// and scrollRectToVisible do. An animated request reports its end even when the duration is zero
// and the view simply jumps.
void ScrollView::setContentOffset(const QPoint& offset, bool animated) {
    stopAnimation();
    if (!animated || Animation::milliseconds(0.3) <= 0) {
        setOffsetInternal(offset);
        if (animated)
            if (auto* d = delegate_.get()) d->scrollViewDidEndScrollingAnimation(this);
        notePage();
        return;
    }
    animateTo(offset, 0.3, [this] {
        if (auto* d = delegate_.get()) d->scrollViewDidEndScrollingAnimation(this);
        notePage();
    });
}

// Pages run sideways unless the content scrolls vertically only. The nearest page counts: offset
// 500 at width 320 is 1.56, so page 2.
int ScrollView::currentPage() const {
    if (scrollsHorizontally() || !scrollsVertically())
        return width() > 0 ? static_cast<int>(std::lround(static_cast<double>(offset_.x()) / width())) : 0;
    return height() > 0 ? static_cast<int>(std::lround(static_cast<double>(offset_.y()) / height())) : 0;
}

// A part page at the end counts as a page: 700 over a width of 320 is 2.19, so 3 pages. There is
// at least one, which keeps the clamp in pageOffset valid.
int ScrollView::numberOfPages() const {
    if (scrollsHorizontally() || !scrollsVertically())
        return width() > 0 ? std::max(1, static_cast<int>(std::ceil(static_cast<double>(contentSize_.width()) / width()))) : 1;
    return height() > 0 ? std::max(1, static_cast<int>(std::ceil(static_cast<double>(contentSize_.height()) / height()))) : 1;
}

QPoint ScrollView::pageOffset(int page) const {
    page = std::clamp(page, 0, numberOfPages() - 1);
    const QPoint target = scrollsHorizontally() || !scrollsVertically() ? QPoint(page * width(), offset_.y())
                                                                        : QPoint(offset_.x(), page * height());
    // The last page may be a partial one. Page 2 of content 700 wide would start at 640, but
    // without insets it is pulled back to 380 in a view of 320.
    return clamped(target);
}

void ScrollView::scrollToPage(int page, bool animated) { setContentOffset(pageOffset(page), animated); }

// Each axis moves only if an edge of the rectangle is out of sight, and just far enough to show
// it. A right() of 499 in a view 320 wide gives 500 - 320 = 180.
void ScrollView::scrollRectToVisible(const QRect& rect, bool animated) {
    QPoint target = offset_;
    const QRect visible(offset_, size());
    if (rect.left() < visible.left())
        target.setX(rect.left());
    else if (rect.right() > visible.right())
        target.setX(rect.right() + 1 - width());
    if (rect.top() < visible.top())
        target.setY(rect.top());
    else if (rect.bottom() > visible.bottom())
        target.setY(rect.bottom() + 1 - height());
    setContentOffset(clamped(target), animated);
}

void ScrollView::stopAnimation() {
    flick_.stop();
    if (animation_) {
        // Disconnecting first means that an interrupted animation neither moves the view again nor
        // runs its done callback.
        animation_->disconnect();
        animation_->stop();
        animation_->deleteLater();
    }
    animation_ = nullptr;
    decelerating_ = false;
}

void ScrollView::animateTo(const QPoint& target, double seconds, std::function<void()> done) {
    stopAnimation();
    const int ms = Animation::milliseconds(seconds);
    // With no time or no distance, done runs before this call returns, so callers must be ready
    // for it at once.
    if (ms <= 0 || target == offset_) {
        setOffsetInternal(target);
        if (done) done();
        return;
    }
    auto* anim = new QVariantAnimation(this);
    anim->setStartValue(offset_);
    anim->setEndValue(target);
    anim->setDuration(ms);
    anim->setEasingCurve(QEasingCurve::OutCubic);
    connect(anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setOffsetInternal(v.toPoint()); });
    connect(anim, &QAbstractAnimation::finished, this, [this, done] {
        // Cleared before done runs, because done may start another animation whose pointer must
        // not be lost.
        animation_ = nullptr;
        if (done) done();
    });
    animation_ = anim;
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

void ScrollView::settled() {
    decelerating_ = false;
    QPointer<ScrollView> self(this);
    if (auto* d = delegate_.get()) d->scrollViewDidEndDecelerating(this);
    if (self) notePage();
}

void ScrollView::notePage() {
    const int page = currentPage();
    if (page == restingPage_) return;
    // Stored before the callbacks, so a nested call from one of them does not report the same page
    // again.
    restingPage_ = page;
    QPointer<ScrollView> self(this);
    if (auto* d = delegate_.get()) d->scrollViewDidChangePage(this, page);
    if (self) Q_EMIT pageChanged(page);
}

void ScrollView::flashIndicators() {
    if (!showsH_ && !showsV_) return;
    indicators_->setGeometry(rect());
    indicators_->raise();
    indicators_->show();
    indicators_->update();
    indicatorTimer_->start();
}

void ScrollView::handlePan(PanGestureRecognizer* pan) {
    switch (pan->state()) {
        case GestureState::Began: {
            stopAnimation();
            dragging_ = true;
            dragStart_ = offset_;
            if (auto* d = delegate_.get()) d->scrollViewWillBeginDragging(this);
            break;
        }
        case GestureState::Changed: {
            const QPoint t = pan->translationInView(this).toPoint();
            // The target comes from the offset at the start of the drag plus the whole
            // translation. After pulling past an end, the finger has to come back by the same
            // distance before the content moves again.
            QPoint target = dragStart_ - t;
            // An axis without room to scroll keeps its offset.
            if (!scrollsHorizontally()) target.setX(offset_.x());
            if (!scrollsVertically()) target.setY(offset_.y());
            setOffsetInternal(clamped(target));
            flashIndicators();
            break;
        }
        case GestureState::Ended:
        case GestureState::Cancelled: {
            dragging_ = false;
            const QPointF v = pan->state() == GestureState::Ended ? pan->velocityInView(this) : QPointF();
            QPoint target = offset_;
            if (paging_) {
                const bool horizontal = scrollsHorizontally() || !scrollsVertically();
                const double size = horizontal ? width() : height();
                const double fraction = size > 0 ? (horizontal ? offset_.x() : offset_.y()) / size : 0;
                const double speed = horizontal ? v.x() : v.y();
                // The page where the drag began; the max avoids dividing by zero in a view without
                // size.
                const int startPage =
                    static_cast<int>(std::lround((horizontal ? dragStart_.x() : dragStart_.y()) / std::max(1.0, size)));
                int page = static_cast<int>(std::lround(fraction));
                // A flick turns one page even when the finger moved less than half of it.
                if (speed < -200) page = static_cast<int>(std::ceil(fraction - 0.001));
                if (speed > 200) page = static_cast<int>(std::floor(fraction + 0.001));
                // However far or fast the drag, it turns one page at most.
                page = std::clamp(page, startPage - 1, startPage + 1);
                target = pageOffset(page);
            }
            QPointF speed(scrollsHorizontally() ? v.x() : 0, scrollsVertically() ? v.y() : 0);
            // Movement follows only if it would change the offset: for paging, when the target
            // page is elsewhere, otherwise when the flick's projected travel survives the clamp.
            // At an end of the range the view settles at once.
            const bool decelerate =
                paging_ ? target != offset_ : clamped(offset_ - FlickMotion::distance(speed).toPoint()) != offset_;
            QPointer<ScrollView> self(this);
            if (auto* d = delegate_.get()) d->scrollViewDidEndDragging(this, decelerate);
            if (!self) return;
            if (!decelerate) {
                // The same closing step as after a deceleration, so scrollViewDidEndDecelerating
                // also follows a drag that stops dead.
                settled();
            } else if (paging_) {
                decelerating_ = true;
                animateTo(target, 0.3, [this] { settled(); });
            } else {
                decelerating_ = true;
                flick_.start(
                    speed,
                    [this](QPointF delta) {
                        const QPoint before = offset_;
                        setOffsetInternal(clamped(offset_ - delta.toPoint()));
                        flashIndicators();
                        // Tells the flick whether the content still moved; at the end of the range
                        // the clamp leaves the offset as it was.
                        return offset_ != before;
                    },
                    [this] { settled(); });
            }
            flashIndicators();
            break;
        }
        default:
            break;
    }
}

void ScrollView::wheelEvent(QWheelEvent* event) {
    if (!scrollEnabled_ || (event->modifiers() & Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    QPoint delta = wheelTravel(*event, kWheelLine);
    // A vertical wheel scrolls sideways when that is the only way the content goes.
    if (!scrollsVertically() && scrollsHorizontally() && delta.x() == 0) delta = QPoint(delta.y(), 0);
    if (paging_) {
        // Fine-grained wheels send small deltas, so they are summed until they make 120, one notch
        // in Qt's units. Four events of 30 turn one page. The sum then restarts from 0, so a
        // single event turns no more than one page.
        wheelAccumulator_ += event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
        if (std::abs(wheelAccumulator_) >= 120) {
            const int step = wheelAccumulator_ > 0 ? -1 : 1;
            wheelAccumulator_ = 0;
            scrollToPage(currentPage() + step, true);
        }
        event->accept();
        return;
    }
    const QPoint target = clamped(offset_ - delta);
    if (target == offset_) {
        // At the end of the range the event is passed on, so that an enclosing view can scroll
        // instead.
        event->ignore();
        return;
    }
    stopAnimation();
    setOffsetInternal(target);
    flashIndicators();
    // A wheel scroll has no closing event, so the page is checked after each step.
    notePage();
    event->accept();
}

void ScrollView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The content widget is never smaller than the view, so it has to be measured again when the
    // view grows.
    updateContentGeometry();
    indicators_->setGeometry(rect());
    layoutContent();
}

// Defined here because the unique_ptr in touches_ needs the complete ScrollViewTouches type to
// delete it.
ScrollView::~ScrollView() = default;

}  // namespace kit
