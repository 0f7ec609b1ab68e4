/*
 * Runs a sliding two-sided switch whose toggle layer is wider than the control and moves behind a
 * fixed outline. Taps and finished drags both end in setOn, which stores the value at once, shows
 * the gripped knob, and after a short pause has moveToggle slide the layer and report the change.
 * The toggle's x position is the one moving quantity: clip, outline and knob are derived from it
 * in positionLayersAndMask. At rest the toggle layer clips itself; during drags and moves a
 * rounded mask does so.
 */
#include "app/common/DCRoundSwitch.h"

#include "foundation/OwnerGuard.h"
#include "kit/controller/Animation.h"
#include "kit/drawing/Painter.h"
#include "kit/gesture/PanGestureRecognizer.h"
#include "kit/gesture/TapGestureRecognizer.h"
#include "kit/gesture/TouchCancelEvent.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVariantAnimation>

#include <algorithm>

namespace {
namespace FILE_LOCAL {

// The first step of a change: the pressed knob and the mask are shown for this long before the move.
constexpr double kGripSeconds = 0.014;
// The move itself when animated (the default length of an implicit animation).
constexpr double kMoveSeconds = 0.25;

// Runs `done` after `seconds` (at once when animations are instant), unless `owner` is gone.
void after(QObject* owner, double seconds, std::function<void()> done) {
    // The animated value is not used; the animation serves as a timer that follows the same
    // duration setting as the visible moves.
    auto* wait = new QVariantAnimation(owner);
    wait->setStartValue(0.0);
    wait->setEndValue(1.0);
    wait->setDuration(kit::Animation::milliseconds(seconds));
    kit::Animation::start(wait, std::move(done));
}

}  // namespace FILE_LOCAL
}  // namespace

QGradientStops CreateGradientRefWithColors(const QColor& start, const QColor& end) { return {{0.0, start}, {1.0, end}}; }

DCRoundSwitch::DCRoundSwitch(QWidget* parent) : DCRoundSwitch(kDefaultFrame, parent) {}

DCRoundSwitch::DCRoundSwitch(const QRect& frame, QWidget* parent) : kit::Control(parent) {
    setGeometry(frame);
    setup();
}

DCRoundSwitch::~DCRoundSwitch() = default;

void DCRoundSwitch::setup() {
    // Taps and drags on the switch are its own, not those of the views around it.
    setOverridesGestures(true, true);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    // Texts of the platform's own interface library are not available: its keys stand in.
    onText_ = QStringLiteral("ON");
    offText_ = QStringLiteral("OFF");
    onTintColor_ = defaultOnTintColor();
    toggle_ = std::make_unique<DCRoundSwitchToggleLayer>(onText_, offText_, onTintColor_);
    // The resting look of an off switch, the same flags removeLayerMask sets while on_ is false.
    toggle_->drawOnTint = false;
    toggle_->clip = true;

    tap_ = new kit::TapGestureRecognizer([this](kit::TapGestureRecognizer* r) { tapped(r); });
    tap_->setDelegate(this);
    kit::addGestureRecognizer(this, tap_);
    pan_ = new kit::PanGestureRecognizer([this](kit::PanGestureRecognizer* r) { toggleDragged(r); });
    pan_->setDelegate(this);
    kit::addGestureRecognizer(this, pan_);
    layoutLayers();
}

// For example, a width of 80 and a knob diameter of 30 give 160 - 26 = 134.
qreal DCRoundSwitch::toggleWidth() const { return 2.0 * width() - (knobDiameter() - 4); }

// Puts the toggle's centre, and with it the knob's, half the height from the left edge: toggle
// width 134 and height 28 give -67 + 14 = -53, and the centre lies at -53 + 67 = 14.
qreal DCRoundSwitch::offX() const { return -toggleWidth() / 2 + height() / 2.0; }

const DCRoundSwitchToggleLayer& DCRoundSwitch::toggleLayer() const {
    ensureLayout();
    return *toggle_;
}

const DCRoundSwitchOutlineLayer& DCRoundSwitch::outlineLayer() const {
    ensureLayout();
    return outline_;
}

const DCRoundSwitchKnobLayer& DCRoundSwitch::knobLayer() const {
    ensureLayout();
    return knob_;
}

// Qt may deliver a resize event late to a hidden widget, so code that needs the frames compares
// sizes first. The const_cast lets const accessors refresh the layout.
void DCRoundSwitch::ensureLayout() const {
    if (laidOutSize_ != size()) const_cast<DCRoundSwitch*>(this)->layoutLayers();
}

void DCRoundSwitch::layoutLayers() {
    laidOutSize_ = size();
    const qreal k = knobDiameter();
    knob_.frame = QRectF(0, 0, k, k);
    // The x position is taken from the state and not from the old frame, since the resting
    // positions change with the size.
    toggle_->frame = QRectF(undecided_ ? undecidedX() : on_ ? onX() : offX(), toggle_->frame.y(), toggleWidth(), height());
    positionLayersAndMask();
}

// Must run after each change of the toggle's x. Clip and outline are in the toggle's coordinates,
// so their -x cancels its shift and they stay still on screen; the knob is in the switch's own
// coordinates. With x -53 the clip starts at 53 inside the toggle, which is 0 in the switch.
void DCRoundSwitch::positionLayersAndMask() {
    const qreal x = toggle_->frame.x();
    const qreal h = height();
    if (masked_) clipLayer_ = kit::Painter::roundedRect(QRectF(-x, 0, width(), h), h / 2);
    outline_.frame = QRectF(-x, 0, width(), h);
    const qreal k = knobDiameter();
    knob_.frame = QRectF(x + toggle_->frame.width() / 2 - k / 2, -1, k, k);
    update();
}

// While the toggle is between its ends both sides can be in view, so the on tint is drawn whatever
// the value.
void DCRoundSwitch::useLayerMasking() {
    toggle_->clip = false;
    toggle_->drawOnTint = true;
    masked_ = true;
    positionLayersAndMask();
}

void DCRoundSwitch::removeLayerMask() {
    masked_ = false;
    clipLayer_ = QPainterPath();
    toggle_->clip = true;
    // Reads on_, so callers must store the new value before removing the mask.
    toggle_->drawOnTint = on_;
    update();
}

void DCRoundSwitch::setToggleX(qreal x) {
    toggle_->frame.moveLeft(x);
    positionLayersAndMask();
}

void DCRoundSwitch::setGripped(bool gripped) {
    if (knob_.setGripped(gripped)) update();
}

// Goes to the valueless state without animation and without sending an event. The texts stay
// hidden until setOn gives a value.
void DCRoundSwitch::setUndecided() {
    ensureLayout();
    undecided_ = true;
    on_ = false;
    removeLayerMask();
    toggle_->drawTexts = false;
    setToggleX(undecidedX());
}

// The value is stored before the movement, but ValueChanged follows after it. Setting an off
// switch to off again still runs the movement and sends nothing; setting an undecided one to off
// does send the event.
void DCRoundSwitch::setOn(bool on, bool animated, bool ignoreControlEvents) {
    ensureLayout();
    // A first value is a change, whichever side it takes.
    const bool changed = on_ != on || undecided_;
    on_ = on;
    undecided_ = false;
    toggle_->drawTexts = true;
    // Blocks taps until the finish step in moveToggle clears it, so a second tap cannot reverse a
    // change that is still being shown.
    ignoreTap_ = true;
    setGripped(true);
    useLayerMasking();
    FILE_LOCAL::after(this, FILE_LOCAL::kGripSeconds, foundation::guard(this, [this, on, animated, changed, ignoreControlEvents] {
                          moveToggle(on, animated, changed, ignoreControlEvents);
                      }));
}

void DCRoundSwitch::moveToggle(bool on, bool animated, bool changed, bool ignoreControlEvents) {
    const qreal target = on ? onX() : offX();
    // The mask can be gone by now, for instance if an earlier change finished during the grip
    // pause.
    if (!masked_) useLayerMasking();
    auto finish = foundation::guard(this, [this, changed, ignoreControlEvents] {
        removeLayerMask();
        // Cleared before the event is sent: a handler may call setOn, and clearing it afterwards
        // would undo the block that call sets.
        ignoreTap_ = false;
        if (changed && !ignoreControlEvents) sendActionsForControlEvents(kit::ControlEvent::ValueChanged);
    });
    const int ms = animated ? kit::Animation::milliseconds(FILE_LOCAL::kMoveSeconds) : 0;
    // Reached without animation or when the duration comes out as zero; the final state is then
    // set directly and finish runs before this returns.
    if (ms <= 0) {
        setToggleX(target);
        setGripped(false);
        finish();
        return;
    }
    auto* move = new QVariantAnimation(this);
    // Starts from the current position, so after a drag the toggle continues from where it was let
    // go.
    move->setStartValue(toggle_->frame.x());
    move->setEndValue(target);
    move->setDuration(ms);
    move->setEasingCurve(QEasingCurve::InOutQuad);
    // Going through setToggleX carries the clip, outline and knob along with each step.
    connect(move, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setToggleX(v.toReal()); });
    setGripped(false);
    kit::Animation::start(move, finish);
}

void DCRoundSwitch::setOnText(const QString& text) {
    if (text == onText_) return;
    onText_ = text;
    toggle_->onString = text;
    update();
}

void DCRoundSwitch::setOffText(const QString& text) {
    if (text == offText_) return;
    offText_ = text;
    toggle_->offString = text;
    update();
}

void DCRoundSwitch::setOnTintColor(const QColor& color) {
    if (color == onTintColor_) return;
    onTintColor_ = color;
    toggle_->onTintColor = color;
    update();
}

void DCRoundSwitch::sizeToFit() {
    ensureLayout();
    const QFontMetricsF metrics(toggle_->labelFont());
    const qreal text = std::max(metrics.horizontalAdvance(onText_), metrics.horizontalAdvance(offText_));
    const int oldWidth = width();
    const int newWidth = static_cast<int>(std::ceil(text + 2 * toggle_->frame.width()));
    // Moves x so that the right edge stays in place: x 300 with width 80 growing to 290 becomes x
    // 90, and the edge remains at 380.
    setGeometry(x() + oldWidth - newWidth, y(), newWidth, height());
}

void DCRoundSwitch::resizeEvent(QResizeEvent* event) {
    kit::Control::resizeEvent(event);
    layoutLayers();
}

void DCRoundSwitch::paintEvent(QPaintEvent*) {
    ensureLayout();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.save();
    p.translate(toggle_->frame.topLeft());
    if (masked_) p.setClipPath(clipLayer_);
    toggle_->draw(p);
    // The outline's offset is the negative of the toggle's x, so this second shift brings the
    // painter back to the switch's left edge.
    p.translate(outline_.frame.topLeft());
    outline_.draw(p);
    // Restoring drops the clip before the knob is drawn, so the rounded mask does not cut it.
    p.restore();
    p.save();
    p.translate(knob_.frame.topLeft());
    knob_.draw(p);
    p.restore();
}

void DCRoundSwitch::tapped(kit::TapGestureRecognizer* recognizer) {
    // Taps are dropped while a change is being shown.
    if (ignoreTap_ || !isEnabled()) return;
    if (recognizer->state() != kit::GestureState::Ended) return;
    // Without a value the knob goes to the side tapped: the "Si" side is where the knob rests when on.
    if (undecided_)
        setOn(recognizer->locationInView(this).x() > width() / 2.0, true);
    else
        setOn(!on_, true);
}

void DCRoundSwitch::toggleDragged(kit::PanGestureRecognizer* recognizer) {
    if (!isEnabled()) return;
    ensureLayout();
    const qreal minX = offX();
    const qreal maxX = onX();
    switch (recognizer->state()) {
        case kit::GestureState::Began:
            useLayerMasking();
            setGripped(true);
            break;
        case kit::GestureState::Changed: {
            if (!knob_.gripped()) setGripped(true);
            const QPointF translation = recognizer->translationInView(this);
            // Keeps the toggle between its two resting positions however far the finger goes.
            setToggleX(std::clamp(toggle_->frame.x() + translation.x(), minX, maxX));
            // Resetting makes the next translation a step from here; otherwise the distance
            // already applied would be added again.
            recognizer->setTranslation(QPointF(), this);
            break;
        }
        case kit::GestureState::Ended: {
            const qreal toggleCentre = toggle_->frame.x() + toggle_->frame.width() / 2;
            // The side holding the toggle's centre decides. A drag that returns to its starting
            // side leaves the value as it was, so setOn reports no change.
            setOn(toggleCentre > width() / 2.0, true);
            break;
        }
        default:
            break;
    }
    // Runs for all recognizer states, so the start and end of a drag also send a drag event.
    const QPointF at = recognizer->locationInView(this);
    sendActionsForControlEvents(rect().contains(at.toPoint()) ? kit::ControlEvent::TouchDragInside
                                                              : kit::ControlEvent::TouchDragOutside);
}

// A cancelled touch ends as TouchUpOutside. Clearing touching_ means a later release is ignored,
// so one touch does not report two ends.
bool DCRoundSwitch::event(QEvent* event) {
    if (event->type() == kit::TouchCancelEvent::eventType()) {
        if (touching_) {
            touching_ = false;
            sendActionsForControlEvents(kit::ControlEvent::TouchUpOutside);
        }
        return true;
    }
    return QWidget::event(event);
}

void DCRoundSwitch::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        event->ignore();
        return;
    }
    event->accept();
    touching_ = true;
    // While a change is shown a new touch is not taken up; its end is still reported.
    if (ignoreTap_) return;
    // The press shows the grip right away; moveToggle releases it when a tap or drag leads to a
    // change.
    setGripped(true);
    sendActionsForControlEvents(kit::ControlEvent::TouchDown);
}

// Accepted so that the move does not go on to the parent widget; the pan recognizer does the
// dragging.
void DCRoundSwitch::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

void DCRoundSwitch::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !touching_) {
        event->ignore();
        return;
    }
    touching_ = false;
    sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
}
