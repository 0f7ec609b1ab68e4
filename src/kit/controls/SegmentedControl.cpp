/*
 * Draws a row of segments and lets the user pick one. Widths are worked out on demand by
 * segmentWidths(), and both painting and hit testing go through rectForSegment(), so what is drawn
 * and what is pressed agree. A press is held in pressed_ until release, when endTracking() may
 * move it to selected_ and send ValueChanged; changes from code only repaint. Badges live in a
 * container that is normally a sibling of the control, so the move, resize, show and hide events
 * must keep it in step.
 */
#include "kit/controls/SegmentedControl.h"

#include "kit/controls/BadgeView.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/Fonts.h"
#include "kit/drawing/Painter.h"

#include <QPainter>
#include <algorithm>

namespace kit {

namespace {
// The container reaches this far around the control so that badges may stick out.
constexpr int kSegmentBadgeMargin = 32;
}  // namespace

SegmentedControl::SegmentedControl(const QStringList& titles, QWidget* parent) : Control(parent), titleFont_(Fonts::bold(13)) {
    for (const QString& t : titles) segments_.append(Segment{t, {}, 0, true});
    // Three titles give 240 by 30; an empty list still gets a width of 60.
    resize(std::max(60, 80 * static_cast<int>(titles.size())), 30);
}

SegmentedControl::~SegmentedControl() {
    // The container usually belongs to the control's parent, so Qt wouldn't delete it along with
    // the control and its badges would stay on screen.
    if (badgeContainer_) delete badgeContainer_;
}

void SegmentedControl::insertSegmentWithTitle(const QString& title, int index, bool) {
    // An index past the end appends and a negative one inserts at the front.
    index = std::clamp(index, 0, numberOfSegments());
    segments_.insert(index, Segment{title, {}, 0, true});
    // Keeps the selection on the same segment: with 1 selected, inserting at 0 makes it 2.
    if (selected_ >= index) ++selected_;
    update();
}

void SegmentedControl::insertSegmentWithImage(const QImage& image, int index, bool) {
    index = std::clamp(index, 0, numberOfSegments());
    segments_.insert(index, Segment{{}, image, 0, true});
    if (selected_ >= index) ++selected_;
    update();
}

void SegmentedControl::removeSegmentAtIndex(int index, bool) {
    if (index < 0 || index >= numberOfSegments()) return;
    segments_.removeAt(index);
    // With 2 selected, removing 0 makes it 1, removing 2 clears the selection and removing 3
    // leaves it alone. No ValueChanged is sent for any of these.
    if (selected_ == index)
        selected_ = kNoSegment;
    else if (selected_ > index)
        --selected_;
    update();
}

void SegmentedControl::removeAllSegments() {
    segments_.clear();
    selected_ = kNoSegment;
    update();
}

void SegmentedControl::setTitle(const QString& title, int segment) {
    if (segment < 0 || segment >= numberOfSegments()) return;
    segments_[segment].title = title;
    update();
}

QString SegmentedControl::titleForSegment(int segment) const {
    return segment >= 0 && segment < numberOfSegments() ? segments_[segment].title : QString();
}

void SegmentedControl::setImage(const QImage& image, int segment) {
    if (segment < 0 || segment >= numberOfSegments()) return;
    segments_[segment].image = image;
    update();
}

QImage SegmentedControl::imageForSegment(int segment) const {
    return segment >= 0 && segment < numberOfSegments() ? segments_[segment].image : QImage();
}

void SegmentedControl::setWidth(int width, int segment) {
    if (segment < 0 || segment >= numberOfSegments()) return;
    // Zero marks the segment as flexible, so a negative width also returns it to sharing the space
    // left over.
    segments_[segment].width = std::max(0, width);
    update();
}

int SegmentedControl::widthForSegment(int segment) const {
    return segment >= 0 && segment < numberOfSegments() ? segments_[segment].width : 0;
}

void SegmentedControl::setEnabledForSegment(bool enabled, int segment) {
    if (segment < 0 || segment >= numberOfSegments()) return;
    segments_[segment].enabled = enabled;
    update();
}

bool SegmentedControl::isEnabledForSegment(int segment) const {
    return segment >= 0 && segment < numberOfSegments() && segments_[segment].enabled;
}

void SegmentedControl::setSelectedSegmentIndex(int index) {
    // An index out of range clears the selection instead of being clamped.
    selected_ = index >= 0 && index < numberOfSegments() ? index : kNoSegment;
    update();
}

void SegmentedControl::setTintColor(const QColor& color) {
    tint_ = color;
    update();
}

void SegmentedControl::setSegmentedControlStyle(Style style) {
    style_ = style;
    update();
}

void SegmentedControl::setTitleFont(const QFont& font) {
    titleFont_ = font;
    update();
}

// Fixed widths are taken as they are and the flexible segments share the rest. At width 300 with
// one segment fixed at 100 and three flexible, the rest is 200 and they get 66, 66 and 68. If the
// fixed widths already fill the control, flexible ones get 0; if there are no flexible ones, the
// sum needn't equal the control's width.
QList<int> SegmentedControl::segmentWidths() const {
    QList<int> widths;
    const int n = numberOfSegments();
    if (n == 0) return widths;
    int fixed = 0, flexible = 0;
    for (const auto& s : segments_) {
        if (s.width > 0)
            fixed += s.width;
        else
            ++flexible;
    }
    const int rest = std::max(0, width() - fixed);
    int given = 0, flexSeen = 0;
    for (const auto& s : segments_) {
        if (s.width > 0) {
            widths.append(s.width);
        } else {
            ++flexSeen;
            // The last flexible segment takes the rounding remainder.
            const int w = flexSeen == flexible ? rest - given : rest / flexible;
            widths.append(w);
            given += w;
        }
    }
    return widths;
}

QRect SegmentedControl::rectForSegment(int segment) const {
    const QList<int> widths = segmentWidths();
    // An index out of range gives an empty rectangle, which contains no point.
    if (segment < 0 || segment >= widths.size()) return {};
    int x = 0;
    for (int i = 0; i < segment; ++i) x += widths[i];
    return QRect(x, 0, widths[segment], height());
}

// Gives kNoSegment outside the control and also in any space that fixed widths leave free at the
// right.
int SegmentedControl::segmentAt(const QPoint& pos) const {
    if (!rect().contains(pos)) return kNoSegment;
    for (int i = 0; i < numberOfSegments(); ++i)
        if (rectForSegment(i).contains(pos)) return i;
    return kNoSegment;
}

bool SegmentedControl::beginTracking(const QPoint& pos) {
    const int s = segmentAt(pos);
    // A press on a disabled segment or on none starts nothing, and the false result says so.
    pressed_ = isEnabledForSegment(s) ? s : kNoSegment;
    update();
    return pressed_ != kNoSegment;
}

// The pressed segment doesn't follow the pointer: it stays the one first touched until release or
// cancel.
bool SegmentedControl::continueTracking(const QPoint&) {
    update();
    return true;
}

void SegmentedControl::endTracking(const QPoint& pos, bool) {
    const int s = segmentAt(pos);
    // Copied before it is cleared, since the release counts only on the segment where the press
    // began and only if that is still enabled. Pressing 1 and releasing on 2 changes nothing.
    const int pressed = pressed_;
    pressed_ = kNoSegment;
    update();
    if (s == kNoSegment || s != pressed || !isEnabledForSegment(s)) return;
    // A handler of ValueChanged may delete this control, so members are touched after the call
    // only if the guard still holds.
    QPointer<SegmentedControl> self(this);
    if (momentary_) {
        // In momentary mode the selection exists only while the handlers run, so that they can
        // read which segment was pressed.
        selected_ = s;
        sendActionsForControlEvents(ControlEvent::ValueChanged);
        if (self) {
            selected_ = kNoSegment;
            update();
        }
        return;
    }
    // Releasing on the segment already selected sends nothing. Otherwise selected_ is set before
    // the event, so handlers read the new index, and the event comes last because the control may
    // be gone afterwards.
    if (s == selected_) return;
    selected_ = s;
    update();
    sendActionsForControlEvents(ControlEvent::ValueChanged);
}

void SegmentedControl::cancelTracking() {
    pressed_ = kNoSegment;
    update();
}

void SegmentedControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side puts the one-pixel outline on pixel centres, so it stays sharp
    // and inside the widget.
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = style_ == Style::Bar ? 5 : 7;
    const QPainterPath outline = Painter::roundedRect(bounds, radius);
    // A valid tint on the other styles colours the selection, separators and outline, while the
    // background keeps its white gradient.
    const bool tinted = style_ == Style::Bar || style_ == Style::Bezeled || tint_.isValid();
    const QColor tint = tint_.isValid() ? tint_ : (tinted && !tint_.isValid() ? Color::barTint() : Color::systemBlue());
    const QColor selectedBase = tinted ? tint.darker(135) : Color::rgb255(42, 127, 226);

    p.save();
    // Segment rectangles have square corners, so the clip keeps the first and last fills inside
    // the rounded outline.
    p.setClipPath(outline);
    if (style_ == Style::Bar || style_ == Style::Bezeled)
        Painter::drawGlossAndGradient(p, bounds, tint.lighter(115), tint.darker(110));
    else
        Painter::drawLinearGradient(p, bounds, Qt::white, Color::white(0.88));
    const int n = numberOfSegments();
    for (int i = 0; i < n; ++i) {
        const QRectF r = QRectF(rectForSegment(i));
        const bool on = i == selected_ || i == pressed_;
        if (on) Painter::drawLinearGradient(p, r, selectedBase.darker(115), selectedBase.lighter(115));
        // Each line is drawn on a segment's left edge, so the first has none and n segments get n
        // - 1 lines.
        if (i > 0) {
            p.setPen(QPen(tinted ? tint.darker(160) : Color::white(0.6), 1));
            p.drawLine(QPointF(r.left(), bounds.top()), QPointF(r.left(), bounds.bottom()));
        }
        const Segment& seg = segments_[i];
        QColor textColor = tinted || on ? QColor(Qt::white) : Color::rgb255(80, 80, 80);
        if (!seg.enabled || !isEnabled()) textColor.setAlphaF(0.45f);
        // An image takes the place of the title when a segment has both.
        if (!seg.image.isNull()) {
            QSizeF s = seg.image.size();
            // At height 30 the limit is 24, so a 48 by 48 image in an 80 wide segment is drawn 24
            // by 24.
            if (s.height() > r.height() - 6) s.scale(r.width() - 6, r.height() - 6, Qt::KeepAspectRatio);
            p.drawImage(QRectF(r.center() - QPointF(s.width() / 2, s.height() / 2), s), seg.image);
        } else {
            p.setFont(titleFont_);
            const QString text = QFontMetrics(titleFont_).elidedText(seg.title, Qt::ElideRight, static_cast<int>(r.width()) - 8);
            // A translucent dark copy one pixel higher goes down first, so that the white title on
            // top looks engraved.
            if (tinted || on) {
                p.setPen(QColor(0, 0, 0, 90));
                p.drawText(r.translated(0, -1), Qt::AlignCenter, text);
            }
            p.setPen(textColor);
            p.drawText(r, Qt::AlignCenter, text);
        }
    }
    // The clip must be lifted before the outline is stroked, or the outer half of its line would
    // be cut off.
    p.restore();
    p.setPen(QPen(tinted ? tint.darker(170) : Color::white(0.55), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
}

// ---- badges ----

QPoint SegmentedControl::badgeContainerOffset() const {
    if (!badgeContainer_ || badgeContainer_->parentWidget() == this) return {};
    return QPoint(kSegmentBadgeMargin, kSegmentBadgeMargin);
}

void SegmentedControl::placeBadgeContainer() {
    if (!badgeContainer_) return;
    // With a common parent, geometry() is already in the container's coordinate system. Raising it
    // keeps the badges above the control and its other siblings.
    if (badgeContainer_->parentWidget() == parentWidget() && parentWidget()) {
        badgeContainer_->setGeometry(
            geometry().adjusted(-kSegmentBadgeMargin, -kSegmentBadgeMargin, kSegmentBadgeMargin, kSegmentBadgeMargin));
        badgeContainer_->raise();
    } else {
        badgeContainer_->setGeometry(rect());
    }
    // Follows the control's own hidden state rather than whether its window is on screen, so it
    // also works before the parent is shown.
    badgeContainer_->setVisible(isVisibleTo(parentWidget() ? parentWidget() : this) || !parentWidget());
}

// The old and new numbers decide what happens: 0 to 3 creates a badge, 3 to 5 resizes and moves
// it, 5 to 0 deletes it. The block runs for any number but 0, even an unchanged one.
void SegmentedControl::setBadgeNumber(quint64 number, int segment, const std::function<void(BadgeView*)>& block) {
    if (badgeNumbers_.isEmpty()) {
        const int n = numberOfSegments();
        badgeNumbers_ = QList<quint64>(n, 0);
        badges_ = QList<QPointer<BadgeView>>(n);
        if (!badgeContainer_) {
            // Beside the control in its parent, so that badges may overlap the control's edges.
            auto* container = new QWidget(parentWidget() ? parentWidget() : this);
            container->setAttribute(Qt::WA_TransparentForMouseEvents);
            container->setAttribute(Qt::WA_NoSystemBackground);
            badgeContainer_ = container;
        }
        placeBadgeContainer();
        badgeContainer_->show();
        // show() makes the container visible whatever the control's state; placing it again hides
        // it if the control is hidden.
        placeBadgeContainer();
    }
    // Segments added after the badges were set up have no slot.
    if (segment < 0 || segment >= badgeNumbers_.size()) return;
    const quint64 old = badgeNumbers_[segment];
    badgeNumbers_[segment] = number;
    const QString text = QString::number(number);
    if (old == 0 && number != 0) {
        auto* badge = new BadgeView(text, badgeContainer_);
        // The badge must be stored before it is moved, because badgeFrameForSegment() looks it up
        // there for its size.
        badges_[segment] = badge;
        badge->move(badgeFrameForSegment(segment).topLeft() + badgeContainerOffset());
        badge->show();
    } else if (old != 0 && number == 0) {
        if (badges_[segment]) delete badges_[segment];
        badges_[segment] = nullptr;
    } else if (old != 0 && number != old) {
        if (auto* badge = badges_[segment].data()) {
            // Resized first, since the position depends on the badge's width.
            badge->autoBadgeSizeWithString(text);
            badge->move(badgeFrameForSegment(segment).topLeft() + badgeContainerOffset());
        }
    }
    if (number != 0 && block) block(badges_[segment]);
}

quint64 SegmentedControl::badgeNumberForSegment(int segment) const {
    return segment >= 0 && segment < badgeNumbers_.size() ? badgeNumbers_[segment] : 0;
}

BadgeView* SegmentedControl::badgeForSegment(int segment) const {
    return segment >= 0 && segment < badges_.size() ? badges_[segment].data() : nullptr;
}

QRect SegmentedControl::badgeFrameForSegment(int segment) const {
    BadgeView* badge = badgeForSegment(segment);
    // The slot count, fixed when the badges were set up, divides the width into equal shares. At
    // width 240 with 3 slots, a badge 20 wide on segment 1 gets x = 160 - 20 + 5 = 145.
    const int n = badgeNumbers_.isEmpty() ? numberOfSegments() : static_cast<int>(badgeNumbers_.size());
    if (!badge || n == 0) return {};
    // Over the segment's top right corner, 5 points up and to the right.
    const int x = static_cast<int>(static_cast<double>(width()) / n * (segment + 1)) - badge->width() + 5;
    return QRect(x, -5, badge->width(), badge->height());
}

void SegmentedControl::clearBadges() {
    // The badges are the container's children and go with it. Emptying the numbers makes the next
    // setBadgeNumber() set up slots for the segment count of that moment.
    if (badgeContainer_) delete badgeContainer_;
    badgeContainer_ = nullptr;
    badgeNumbers_.clear();
    badges_.clear();
}

void SegmentedControl::moveEvent(QMoveEvent* event) {
    Control::moveEvent(event);
    // A sibling doesn't move with the control, so it has to be carried along here.
    placeBadgeContainer();
}

void SegmentedControl::resizeEvent(QResizeEvent* event) {
    Control::resizeEvent(event);
    placeBadgeContainer();
    // Badge positions derive from the control's width, so each is worked out again once the base
    // class and container have been updated.
    for (int i = 0; i < badges_.size(); ++i)
        if (badges_[i]) badges_[i]->move(badgeFrameForSegment(i).topLeft() + badgeContainerOffset());
}

void SegmentedControl::showEvent(QShowEvent* event) {
    Control::showEvent(event);
    placeBadgeContainer();
}

void SegmentedControl::hideEvent(QHideEvent* event) {
    Control::hideEvent(event);
    // A container inside the control is hidden with it; a sibling must be hidden by hand, and
    // showEvent() brings it back.
    if (badgeContainer_ && badgeContainer_->parentWidget() != this) badgeContainer_->hide();
}

}  // namespace kit
