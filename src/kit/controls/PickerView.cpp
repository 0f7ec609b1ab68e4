/*
 * Paints columns of rows and turns drags, clicks and wheel notches into row choices. Each Wheel
 * holds an integer selection and a fractional position, and painting depends on the position.
 * Drags write the position directly while the finger moves. Settling, clicks, notches and calls
 * from code go through spinTo, which sets the selection at once and brings the position after it.
 * Row counts are cached from the data source at reload, whereas titles, widths and heights are
 * asked of the delegate whenever they are needed.
 */
#include "kit/controls/PickerView.h"

#include "kit/controller/Animation.h"
#include "kit/controller/TapObserver.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/Fonts.h"
#include "kit/drawing/Painter.h"
#include "kit/gesture/PanGestureRecognizer.h"
#include "kit/gesture/TapGestureRecognizer.h"

#include <QPainter>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace kit {

namespace {
constexpr int kPickerFrame = 9;  // the dark frame around the wheels
}  // namespace

PickerView::PickerView(QWidget* parent) : QWidget(parent) {
    resize(sizeHint());
    auto* pan = new PanGestureRecognizer([this](PanGestureRecognizer* g) { handlePan(g); });
    addGestureRecognizer(this, pan);
    auto* tap = new TapGestureRecognizer([this](TapGestureRecognizer* g) { handleTap(g->locationInView(this).toPoint()); });
    addGestureRecognizer(this, tap);
}

void PickerView::setDataSource(PickerViewDataSource* dataSource) {
    dataSource_ = dataSource;
    reloadAllComponents();
}

void PickerView::setDelegate(PickerViewDelegate* delegate) {
    delegate_ = delegate;
    update();
}

void PickerView::reloadAllComponents() {
    auto* ds = dataSource_.get();
    // Without a data source, or with a negative count, n is 0 and the loops below remove every
    // wheel.
    const int n = ds ? std::max(0, ds->numberOfComponents(this)) : 0;
    while (wheels_.size() > n) wheels_.removeLast();
    while (wheels_.size() < n) wheels_.append(Wheel{});
    // The list must have its new length first, because reloadComponent checks the index against
    // it. Wheels are added and dropped at the end, so one that survives keeps its selection.
    for (int c = 0; c < n; ++c) reloadComponent(c);
    update();
}

void PickerView::reloadComponent(int component) {
    if (component < 0 || component >= numberOfComponents()) return;
    auto* ds = dataSource_.get();
    Wheel& w = wheels_[component];
    w.rows = ds ? std::max(0, ds->numberOfRowsInComponent(this, component)) : 0;
    // The empty case is split off because std::clamp needs its upper bound to be no smaller than
    // the lower. Otherwise a selection past the end moves to the last row: 30 becomes 27 when 28
    // rows are left.
    w.selected = w.rows == 0 ? 0 : std::clamp(w.selected, 0, w.rows - 1);
    // A spin in progress goes on writing the position, so the wheel is snapped to its selection
    // only when there is no animation.
    if (!w.animation) w.position = w.selected;
    update();
}

int PickerView::numberOfRowsInComponent(int component) const {
    return component >= 0 && component < numberOfComponents() ? wheels_[component].rows : 0;
}

int PickerView::selectedRowInComponent(int component) const {
    // An empty wheel stores 0 as its selection, which would look like a real row, so -1 is
    // returned for it.
    if (component < 0 || component >= numberOfComponents() || wheels_[component].rows == 0) return -1;
    return wheels_[component].selected;
}

void PickerView::selectRow(int row, int component, bool animated) { spinTo(component, row, animated, false); }

void PickerView::userSelectRow(int row, int component) { spinTo(component, row, true, true); }

void PickerView::setShowsSelectionIndicator(bool shows) {
    showsIndicator_ = shows;
    update();
}

QString PickerView::titleForRow(int row, int component) const {
    // The delegate's methods take a non-const PickerView*, hence the casts in this const getter.
    auto* d = const_cast<PickerView*>(this)->delegate_.get();
    return d ? d->titleForRow(const_cast<PickerView*>(this), row, component) : QString();
}

int PickerView::rowHeight(int component) const {
    auto* d = const_cast<PickerView*>(this)->delegate_.get();
    const int h = d ? d->rowHeightForComponent(const_cast<PickerView*>(this), component) : -1;
    // Zero and negative heights fall back to the default. The result is thus positive, and the
    // pan, tap and paint code can divide by it.
    return h > 0 ? h : kDefaultRowHeight;
}

// Components with a positive width get it, and the others share what is left after the 4 pixel
// gaps. In a view 320 wide, the inner width is 302; with three components, one of them 100 wide,
// the other two get (302 - 100 - 8) / 2 = 97 each.
QRect PickerView::rectForComponent(int component) const {
    const int n = numberOfComponents();
    if (component < 0 || component >= n) return {};
    const QRect inner = rect().adjusted(kPickerFrame, kPickerFrame, -kPickerFrame, -kPickerFrame);
    auto* d = const_cast<PickerView*>(this)->delegate_.get();
    QList<int> widths;
    int fixed = 0, flexible = 0;
    for (int c = 0; c < n; ++c) {
        const int w = d ? d->widthForComponent(const_cast<PickerView*>(this), c) : -1;
        widths.append(w);
        if (w > 0)
            fixed += w;
        else
            ++flexible;
    }
    const int gaps = (n - 1) * 4;
    const int share = flexible > 0 ? std::max(0, inner.width() - fixed - gaps) / flexible : 0;
    int x = inner.left();
    // With fixed widths alone, the group is centred. Two of 100 leave 98 pixels over, so the first
    // starts 49 further right.
    if (flexible == 0) x += std::max(0, inner.width() - fixed - gaps) / 2;
    for (int c = 0; c < n; ++c) {
        const int w = widths[c] > 0 ? widths[c] : share;
        if (c == component) return QRect(x, inner.top(), w, inner.height());
        x += w + 4;
    }
    return {};
}

int PickerView::componentAt(const QPoint& pos) const {
    for (int c = 0; c < numberOfComponents(); ++c)
        if (rectForComponent(c).contains(pos)) return c;
    // The frame and the gaps belong to no component, and callers drop input that lands there.
    return -1;
}

void PickerView::spinTo(int component, int row, bool animated, bool notify) {
    if (component < 0 || component >= numberOfComponents()) return;
    Wheel& w = wheels_[component];
    if (w.rows == 0) return;
    row = std::clamp(row, 0, w.rows - 1);
    // The selection changes before the wheel has turned, so selectedRowInComponent answers with
    // the target row during the spin.
    w.selected = row;
    // The previous spin has to end first, or two animations would write the same position in turn.
    if (w.animation) {
        w.animation->stop();
        w.animation->deleteLater();
    }
    const int ms = animated ? Animation::milliseconds(0.25) : 0;
    if (ms <= 0 || std::abs(w.position - row) < 1e-6) {
        w.position = row;
    } else {
        auto* anim = new QVariantAnimation(this);
        anim->setStartValue(w.position);
        anim->setEndValue(static_cast<double>(row));
        anim->setDuration(ms);
        anim->setEasingCurve(QEasingCurve::OutCubic);
        // The index is captured, not a reference to the Wheel, because a reload during the spin
        // may move or remove list entries.
        connect(anim, &QVariantAnimation::valueChanged, this, [this, component](const QVariant& v) {
            if (component < numberOfComponents()) wheels_[component].position = v.toDouble();
            update();
        });
        w.animation = anim;
        anim->start(QAbstractAnimation::DeleteWhenStopped);
    }
    update();
    // The delegate hears of the choice when the spin starts, not when it ends, and also when the
    // row was already selected.
    if (notify)
        if (auto* d = delegate_.get()) {
            const TapScope tap([&] { return Tap{this, &typeid(*d), QStringLiteral("%1/%2").arg(component).arg(row)}; });
            d->didSelectRow(this, row, component);
        }
}

void PickerView::handlePan(PanGestureRecognizer* pan) {
    switch (pan->state()) {
        case GestureState::Began: {
            // Subtracting the translation gives the point where the drag began. The wheel that was
            // pressed turns even if the finger has since slid over its neighbour.
            dragComponent_ = componentAt(pan->locationInView(this).toPoint() - pan->translationInView(this).toPoint());
            if (dragComponent_ < 0) return;
            Wheel& w = wheels_[dragComponent_];
            // A spin must not write the position during the drag. The drag picks up from wherever
            // the wheel stands, which may be between two rows.
            if (w.animation) w.animation->stop();
            dragStart_ = w.position;
            break;
        }
        case GestureState::Changed: {
            if (dragComponent_ < 0 || dragComponent_ >= numberOfComponents()) return;
            Wheel& w = wheels_[dragComponent_];
            // Dragging down brings earlier rows to the centre: 88 pixels at a height of 44 are 2
            // rows, so position 5 becomes 3.
            const double rows = pan->translationInView(this).y() / rowHeight(dragComponent_);
            // The wheel can be pulled 0.4 of a row past either end. That is under half a row, so
            // rounding returns it to the end row. The inner max keeps the bounds in order for an
            // empty wheel.
            w.position = std::clamp(dragStart_ - rows, -0.4, std::max(0, w.rows - 1) + 0.4);
            update();
            break;
        }
        case GestureState::Ended:
        case GestureState::Cancelled: {
            if (dragComponent_ < 0 || dragComponent_ >= numberOfComponents()) return;
            const int c = dragComponent_;
            // The drag is closed before spinTo, which calls the delegate.
            dragComponent_ = -1;
            Wheel& w = wheels_[c];
            // A flick carries the wheel further. A velocity of -440 at a height of 44 gives -2
            // rows, so position 3.3 aims at 5.3 and settles on 5. A cancelled drag goes to the
            // nearest row, and spinTo clamps the result.
            const double flick = pan->state() == GestureState::Ended ? pan->velocityInView(this).y() / rowHeight(c) * 0.2 : 0;
            const int row = static_cast<int>(std::lround(w.position - flick));
            spinTo(c, row, true, true);
            break;
        }
        default:
            break;
    }
}

void PickerView::handleTap(const QPoint& pos) {
    const int c = componentAt(pos);
    if (c < 0) return;
    const QRect r = rectForComponent(c);
    const int h = rowHeight(c);
    // The row at the position sits in the middle, so the distance from the centre is counted in
    // rows. A click 50 pixels below it at height 44 is 1.14 rows away, and position 3 leads to row
    // 4.
    const double offsetRows = (pos.y() - r.center().y()) / static_cast<double>(h);
    const int row = static_cast<int>(std::lround(wheels_[c].position + offsetRows));
    // A click on the blank space beyond the first or last row does nothing; spinTo would have
    // clamped it to the end row.
    if (row < 0 || row >= wheels_[c].rows) return;
    spinTo(c, row, true, true);
}

void PickerView::wheelEvent(QWheelEvent* event) {
    const int c = componentAt(event->position().toPoint());
    if (c < 0 || event->angleDelta().y() == 0) {
        // An ignored event goes on to the parent widget, which may scroll with it.
        event->ignore();
        return;
    }
    const int step = event->angleDelta().y() > 0 ? -1 : 1;
    // Counting from the selection rather than the position lets quick notches add up while the
    // wheel is still spinning.
    spinTo(c, wheels_[c].selected + step, true, true);
    event->accept();
}

void PickerView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    update();
}

void PickerView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF all(rect());
    // The dark frame with a sheen.
    Painter::drawLinearGradient(p, all, Color::rgb255(88, 91, 101), Color::rgb255(40, 42, 50));
    auto* d = delegate_.get();
    const qreal centre = all.center().y();
    for (int c = 0; c < numberOfComponents(); ++c) {
        const QRectF r(rectForComponent(c));
        const Wheel& w = wheels_[c];
        const int h = rowHeight(c);
        p.save();
        p.setClipRect(r);
        p.fillRect(r, Qt::white);
        p.setFont(Fonts::bold(20));
        // Half the wheel's height in rows is taken on either side of the position, plus a spare
        // row. With height 198, rows of 44 and position 5, this gives rows 1 to 9; the clip cuts
        // off what sticks out.
        const int first = static_cast<int>(std::floor(w.position - r.height() / (2.0 * h))) - 1;
        const int last = static_cast<int>(std::ceil(w.position + r.height() / (2.0 * h))) + 1;
        for (int row = std::max(0, first); row <= std::min(w.rows - 1, last); ++row) {
            // When row equals position the row is centred vertically, and a fractional position
            // shifts all rows smoothly.
            const qreal y = centre + (row - w.position) * h - h / 2.0;
            const QRectF rowRect(r.left() + 10, y, r.width() - 20, h);
            const bool enabled = !d || d->isRowEnabled(this, row, c);
            p.setPen(enabled ? QColor(Qt::black) : Color::white(0.65));
            const QString title = d ? d->titleForRow(this, row, c) : QString();
            p.drawText(rowRect, Qt::AlignVCenter | Qt::AlignHCenter,
                       p.fontMetrics().elidedText(title, Qt::ElideRight, static_cast<int>(rowRect.width())));
        }
        // The wheel's curve: shade towards the top and bottom edges.
        const qreal band = r.height() * 0.42;
        Painter::drawLinearGradient(p, QRectF(r.left(), r.top(), r.width(), band), QColor(40, 40, 50, 200),
                                    QColor(255, 255, 255, 0));
        Painter::drawLinearGradient(p, QRectF(r.left(), r.bottom() - band, r.width(), band), QColor(255, 255, 255, 0),
                                    QColor(40, 40, 50, 200));
        p.restore();
        p.setPen(QPen(QColor(20, 20, 25), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(-0.5, -0.5, 0.5, 0.5));
    }
    // The bar spans every wheel but takes its height from component 0. It is painted last, so its
    // colours must stay translucent for the titles to show through.
    if (showsIndicator_ && numberOfComponents() > 0) {
        const int h = rowHeight(0);
        const QRectF bar(all.left() + 4, centre - h / 2.0, all.width() - 8, h);
        // A glassy bar that leaves the chosen rows readable.
        p.setPen(QPen(Color::rgb255(120, 125, 150, 0.8), 1));
        p.setBrush(Painter::linearGradient({QColor(235, 238, 255, 70), QColor(170, 176, 220, 55), QColor(140, 148, 205, 75)},
                                           {0.0, 0.5, 1.0}, bar.topLeft(), bar.bottomLeft()));
        p.drawRoundedRect(bar, 3, 3);
        p.fillRect(QRectF(bar.left() + 3, bar.top() + 1, bar.width() - 6, bar.height() / 2 - 1), QColor(255, 255, 255, 45));
    }
}

}  // namespace kit
