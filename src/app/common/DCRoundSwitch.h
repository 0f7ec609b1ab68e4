#pragma once
// The application's rounded on/off switch, drawn in three layers: a toggle that slides under a still outline
// and a knob. A tap flips it and a drag moves the knob. The state changes at once; value-changed is sent
// when the knob has arrived, also for a state set in code (unless control events are ignored), so a screen
// that sets a stored value after registering its target hears it back.
#include "app/common/DCRoundSwitchKnobLayer.h"
#include "app/common/DCRoundSwitchOutlineLayer.h"
#include "app/common/DCRoundSwitchToggleLayer.h"
#include "kit/controls/Control.h"
#include "kit/gesture/GestureRecognizer.h"
#include "kit/table/IndexPath.h"

#include <QColor>
#include <QGradientStops>
#include <QPainterPath>
#include <QRect>

#include <cstdint>
#include <memory>
#include <optional>

namespace kit {
class PanGestureRecognizer;
class TapGestureRecognizer;
}  // namespace kit

// A gradient from `start` at 0 to `end` at 1.
QGradientStops CreateGradientRefWithColors(const QColor& start, const QColor& end);

class DCRoundSwitch : public kit::Control, public kit::GestureRecognizerDelegate {
    Q_OBJECT
public:
    static constexpr QRect kDefaultFrame{0, 0, 77, 27};
    static QColor defaultOnTintColor() { return QColor::fromRgbF(0, 0.478f, 0.882f, 1); }

    // The plain switch: 77 x 27 at the origin.
    explicit DCRoundSwitch(QWidget* parent = nullptr);
    DCRoundSwitch(const QRect& frame, QWidget* parent = nullptr);
    ~DCRoundSwitch() override;

    bool isOn() const { return on_; }
    // A switch without a value has its knob in the middle and neither text: it is neither on nor off until a tap or
    // a drag chooses a side (a tap takes the side tapped). Setting a state gives it a value.
    bool hasValue() const { return !undecided_; }
    void setUndecided();
    void setOn(bool on) { setOn(on, false); }
    void setOn(bool on, bool animated) { setOn(on, animated, false); }
    void setOn(bool on, bool animated, bool ignoreControlEvents);

    QString onText() const { return onText_; }
    void setOnText(const QString& text);
    QString offText() const { return offText_; }
    void setOffText(const QString& text);
    QColor onTintColor() const { return onTintColor_; }
    void setOnTintColor(const QColor& color);

    // Free tags of the user.
    std::optional<kit::IndexPath> pertenece() const { return pertenece_; }
    void setPertenece(const std::optional<kit::IndexPath>& indexPath) { pertenece_ = indexPath; }
    std::int64_t categoria() const { return categoria_; }
    void setCategoria(std::int64_t categoria) { categoria_ = categoria; }

    // Widest text in the label font plus twice the toggle's width; the right edge stays.
    void sizeToFit();

    // Drawing state, for tests and subclasses.
    bool ignoreTap() const { return ignoreTap_; }
    bool isMasked() const { return masked_; }
    const DCRoundSwitchToggleLayer& toggleLayer() const;
    const DCRoundSwitchOutlineLayer& outlineLayer() const;
    const DCRoundSwitchKnobLayer& knobLayer() const;
    // x of the toggle layer when on (-1) and when off (-T/2 + H/2).
    qreal onX() const { return -1; }
    qreal offX() const;
    qreal undecidedX() const { return (onX() + offX()) / 2; }
    qreal knobDiameter() const { return height() + 2; }
    qreal toggleWidth() const;
    kit::TapGestureRecognizer* tapRecognizer() const { return tap_; }
    kit::PanGestureRecognizer* panRecognizer() const { return pan_; }

    // A disabled switch (a read-only value) takes no tap or drag either.
    bool gestureRecognizerShouldBegin(kit::GestureRecognizer*) override { return !ignoreTap_ && isEnabled(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setup();
    // Lays the layers out again when the size changed since the last layout (a hidden widget hears of a new
    // size only when it is shown).
    void ensureLayout() const;
    void layoutLayers();
    void positionLayersAndMask();
    void useLayerMasking();
    void removeLayerMask();
    void setToggleX(qreal x);
    void setGripped(bool gripped);
    void tapped(kit::TapGestureRecognizer* recognizer);
    void toggleDragged(kit::PanGestureRecognizer* recognizer);
    void moveToggle(bool on, bool animated, bool changed, bool ignoreControlEvents);

    bool on_ = false;
    bool undecided_ = false;
    QString onText_;
    QString offText_;
    QColor onTintColor_;
    bool ignoreTap_ = false;
    bool masked_ = false;
    bool touching_ = false;
    std::unique_ptr<DCRoundSwitchToggleLayer> toggle_;
    DCRoundSwitchOutlineLayer outline_;
    DCRoundSwitchKnobLayer knob_;
    QPainterPath clipLayer_;  // the mask, in the toggle's coordinates, while masked
    QSize laidOutSize_;
    std::optional<kit::IndexPath> pertenece_;
    std::int64_t categoria_ = 0;
    kit::TapGestureRecognizer* tap_ = nullptr;
    kit::PanGestureRecognizer* pan_ = nullptr;
};
