/*
 * Styles a custom button's layer and titles at construction, then swaps its background whenever
 * the highlighted state is set.
 */
#include "app/common/ZUIButton.h"

#include "kit/drawing/LayerStyle.h"

ZUIButton::ZUIButton(QWidget* parent) : kit::Button(kit::Button::Type::Custom, parent) {
    setGeometry(QRect());
    setupView();
}

ZUIButton::ZUIButton(const QRect& frame, QWidget* parent) : ZUIButton(parent) { setGeometry(frame); }

void ZUIButton::setupView() {
    auto* layer = kit::LayerStyle::of(this);
    layer->setCornerRadius(4);
    layer->setShadowColor(Qt::black);
    layer->setShadowRadius(1);
    setTitleColor(Qt::white, kit::ControlState::Normal);
    setTitleColor(Qt::white, kit::ControlState::Highlighted);
    // A button that does nothing must not look like one that does: its title greys out.
    setTitleColor(kDisabledTitleColor, kit::ControlState::Disabled);
}

void ZUIButton::setHighlighted(bool highlighted) {
    kit::Button::setHighlighted(highlighted);
    if (highlighted) {
        // The default is stored, not just used, so the getter returns it from now on. A colour set
        // later shows only at the next setHighlighted call, as the setter does not repaint.
        if (!highligtedColor_) highligtedColor_ = defaultHighlightedColor();
        setBackgroundColor(*highligtedColor_);
    } else {
        if (!normalColor_) normalColor_ = defaultNormalColor();
        setBackgroundColor(*normalColor_);
    }
}

QColor ZUIButton::currentBackgroundColor() const {
    const auto* layer = kit::LayerStyle::find(this);
    // Without a layer there is no background to report, and the invalid colour says so.
    return layer ? layer->backgroundColor() : QColor();
}
