/*
 * Keeps titles, colours and pictures in maps keyed by control state and shows the set that fits
 * the current state. Every change that can affect the layout ends in refresh, which resolves the
 * title values, hands them to a child label and places it through layoutContent. paintEvent draws
 * the rest, back to front: bezel or disc, background, image and touch glow; the label, being a
 * child widget, appears above them all. Titles are therefore never drawn in paintEvent.
 */
#include "kit/controls/Button.h"

#include "kit/controls/Label.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/Fonts.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/drawing/Painter.h"

#include <QPainter>
#include <QRadialGradient>
#include <algorithm>

namespace kit {

namespace {
// The whole flag combination is the key, so highlighted and selected together can have an entry
// separate from either alone.
unsigned buttonKey(ControlStates s) { return static_cast<unsigned>(s.toInt()); }
}  // namespace

Button::Button(Type type, QWidget* parent) : Control(parent), type_(type), titleLabel_(new Label(this)) {
    // Without this the label would receive the mouse events over the title and the button would
    // miss them.
    titleLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    titleLabel_->setFont(Fonts::bold(15));
    titleLabel_->setTextAlignment(Qt::AlignHCenter);
    titleLabel_->setLineBreakMode(Label::LineBreakMode::TruncateMiddle);
    titleLabel_->setShadowOffset(QPointF(0, 0));
    if (type_ == Type::RoundedRect) {
        titleColors_[buttonKey(ControlState::Normal)] = Color::rgb255(50, 79, 133);
        titleColors_[buttonKey(ControlState::Highlighted)] = Qt::white;
        titleColors_[buttonKey(ControlState::Selected)] = Qt::white;
        titleColors_[buttonKey(ControlState::Disabled)] = Color::white(0.6);
        resize(100, 37);
    } else if (type_ != Type::Custom) {
        // The detail disclosure button is 29x31, the info and add buttons 22x22; a custom button
        // gets no size here.
        resize(type_ == Type::DetailDisclosure ? 29 : 22, type_ == Type::DetailDisclosure ? 31 : 22);
    }
    refresh();
}

// Finds the value for a state: the exact combination first, then its single flags, then Normal,
// then the fallback. For highlighted and selected together, with entries for Selected and Normal
// only, the exact key and Highlighted both miss and the Selected entry is returned.
template <class T>
T Button::lookup(const QMap<unsigned, T>& map, ControlStates state, const T& fallback) {
    auto it = map.constFind(buttonKey(state));
    if (it != map.constEnd()) return *it;
    // The order is the priority: disabled beats highlighted, which beats selected.
    for (ControlState single : {ControlState::Disabled, ControlState::Highlighted, ControlState::Selected}) {
        if (!(state & single)) continue;
        it = map.constFind(buttonKey(single));
        if (it != map.constEnd()) return *it;
    }
    it = map.constFind(buttonKey(ControlState::Normal));
    return it != map.constEnd() ? *it : fallback;
}

void Button::setTitle(const QString& title, ControlStates state) {
    // An empty title is an entry too: it hides the title in that state instead of letting the
    // Normal one show through.
    titles_[buttonKey(state)] = title;
    refresh();
}

QString Button::titleForState(ControlStates state) const { return lookup(titles_, state, QString()); }

void Button::setTitleColor(const QColor& color, ControlStates state) {
    titleColors_[buttonKey(state)] = color;
    refresh();
}

// White serves types without preset title colours until one is set.
QColor Button::titleColorForState(ControlStates state) const { return lookup(titleColors_, state, QColor(Qt::white)); }

void Button::setTitleShadowColor(const QColor& color, ControlStates state) {
    titleShadowColors_[buttonKey(state)] = color;
    refresh();
}

QColor Button::titleShadowColorForState(ControlStates state) const { return lookup(titleShadowColors_, state, QColor()); }

void Button::setImage(const QImage& image, ControlStates state) {
    images_[buttonKey(state)] = image;
    refresh();
}

QImage Button::imageForState(ControlStates state) const { return lookup(images_, state, QImage()); }

void Button::setBackgroundImage(const QImage& image, ControlStates state) {
    backgrounds_[buttonKey(state)] = image;
    refresh();
}

QImage Button::backgroundImageForState(ControlStates state) const { return lookup(backgrounds_, state, QImage()); }

void Button::setTitleFont(const QFont& font) {
    titleLabel_->setFont(font);
    refresh();
}

void Button::setContentEdgeInsets(const QMargins& insets) {
    contentInsets_ = insets;
    refresh();
}

void Button::setTitleEdgeInsets(const QMargins& insets) {
    titleInsets_ = insets;
    refresh();
}

void Button::setImageEdgeInsets(const QMargins& insets) {
    imageInsets_ = insets;
    refresh();
}

void Button::setContentHorizontalAlignment(ContentAlignment alignment) {
    hAlign_ = alignment;
    refresh();
}

void Button::setTintColor(const QColor& color) {
    tint_ = color;
    // The tint plays no part in the layout, so a repaint is enough.
    update();
}

void Button::setBackgroundColor(const QColor& color) { LayerStyle::of(this)->setBackgroundColor(color); }

// A new state can bring another title or an image of another size, so the layout is redone as
// well.
void Button::stateChanged() { refresh(); }

void Button::resizeEvent(QResizeEvent* event) {
    Control::resizeEvent(event);
    // The label's place is computed from the button's rectangle, so it must follow each new size.
    refresh();
}

void Button::refresh() {
    const ControlStates s = state();
    // The text goes in before layoutContent runs, because that measures the label itself and would
    // otherwise use the previous title's size.
    titleLabel_->setText(titleForState(s));
    titleLabel_->setTextColor(titleColorForState(s));
    titleLabel_->setShadowColor(titleShadowColorForState(s));
    titleLabel_->setVisible(!titleLabel_->text().isEmpty());
    QRect t, i;
    layoutContent(&t, &i);
    titleLabel_->setGeometry(t);
    update();
}

// Lays out image and title as one row, image first, inside the content insets, each centred
// vertically. In a 100x37 button without insets, a 20x20 image and a 40x18 title, centred, start
// at x = (100 - 20 - 40) / 2 = 20: the image lands at (20, 8) and the title at (40, 9).
void Button::layoutContent(QRect* titleRect, QRect* imageRect) const {
    const QRect content = rect().marginsRemoved(contentInsets_);
    const QImage image = currentImage();
    QSize imageSize = image.isNull() ? QSize() : image.size();
    // Width and height are limited separately: a 40x40 image in a 30x50 area gets a 30x40 box, and
    // paintEvent scales it to that box.
    if (imageSize.isValid()) imageSize = imageSize.boundedTo(content.size());
    const QString title = currentTitle();
    QSize titleSize;
    if (!title.isEmpty()) {
        const int room =
            content.width() - (imageSize.isValid() ? imageSize.width() : 0) - titleInsets_.left() - titleInsets_.right();
        // A title that may wrap is measured at the room it has, so that its box is as tall as its lines.
        titleSize = titleLabel_->sizeThatFits(QSize(titleLabel_->numberOfLines() == 1 ? 0 : std::max(1, room), 0));
        // The room is negative when image and insets need more than the content width; the title
        // then gets width 0.
        titleSize.setWidth(std::min(titleSize.width(), std::max(0, room)));
        titleSize.setHeight(std::min(titleSize.height(), content.height()));
    }
    // The title's box holds its insets around the text: the room above already left space for them, so they
    // are taken off the box, not off the text a second time.
    const int iw = imageSize.isValid() ? imageSize.width() : 0;
    const int tw = titleSize.isValid() ? titleSize.width() + titleInsets_.left() + titleInsets_.right() : 0;
    int x = content.left();
    switch (hAlign_) {
        case ContentAlignment::Left:
        case ContentAlignment::Fill:
            break;
        case ContentAlignment::Center:
            x += (content.width() - iw - tw) / 2;
            break;
        case ContentAlignment::Right:
            // QRect::right() is the last column inside, hence the + 1. With content from 0 to 99
            // and a row 60 wide, x is 40.
            x = content.right() + 1 - iw - tw;
            break;
    }
    QRect img;
    if (imageSize.isValid()) img = QRect(x, content.top() + (content.height() - imageSize.height()) / 2, iw, imageSize.height());
    QRect tit;
    if (titleSize.isValid()) {
        const int tx = x + iw;
        // Fill gives the title all the width to the right of the image, which itself stays at the
        // left edge at its own size.
        const int width = hAlign_ == ContentAlignment::Fill ? content.right() + 1 - tx : tw;
        const int th = titleSize.height() + titleInsets_.top() + titleInsets_.bottom();
        tit = QRect(tx, content.top() + (content.height() - th) / 2, width, th);
    }
    // Image insets apply after the row is placed, so they never move the title. A left inset of 5
    // with a right inset of -5 shifts the image 5 to the right at the same size. An absent image
    // or title yields a null rectangle whatever the insets.
    if (imageRect) *imageRect = img.isNull() ? img : img.marginsRemoved(imageInsets_);
    if (titleRect) *titleRect = tit.isNull() ? tit : tit.marginsRemoved(titleInsets_);
}

QRect Button::titleRect() const {
    QRect t;
    layoutContent(&t, nullptr);
    return t;
}

QRect Button::imageRect() const {
    QRect i;
    layoutContent(nullptr, &i);
    return i;
}

// Ignores the size offered and returns what title and image need side by side. A rounded button
// adds room for its bezel: a 50x18 title alone gives 74 wide, and its height of 34 is raised to
// 37.
QSize Button::sizeThatFits(const QSize&) const {
    const QSize t = currentTitle().isEmpty() ? QSize(0, 0) : titleLabel_->sizeThatFits(QSize());
    const QImage image = currentImage();
    const QSize i = image.isNull() ? QSize(0, 0) : image.size();
    int w = t.width() + i.width() + contentInsets_.left() + contentInsets_.right();
    int h = std::max(t.height(), i.height()) + contentInsets_.top() + contentInsets_.bottom();
    if (type_ == Type::RoundedRect) {
        w += 24;
        h = std::max(h + 16, 37);
    }
    return QSize(w, h);
}

void Button::drawRoundedRect(QPainter& p) {
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath path = Painter::roundedRect(r, 9);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // In this type the tint shows only while the button is highlighted or selected; otherwise the
    // bezel is white.
    if (isHighlighted() || isSelected()) {
        const QColor top = tint_.isValid() ? tint_.lighter(120) : Color::rgb255(5, 140, 245);
        const QColor bottom = tint_.isValid() ? tint_.darker(120) : Color::rgb255(1, 93, 230);
        p.fillPath(path, Painter::linearGradient({top, bottom}, {}, r.topLeft(), r.bottomLeft()));
    } else {
        p.fillPath(path, Qt::white);
    }
    p.setPen(QPen(Color::white(0.55), 1));
    p.drawPath(path);
    p.restore();
}

void Button::drawDisclosure(QPainter& p) {
    // Two pixels stay free on each side of the shorter dimension for the outline. At 29x31 the
    // disc is 25 across and starts at (2, 3).
    const int d = std::min(width(), height()) - 4;
    const QRectF circle((width() - d) / 2.0, (height() - d) / 2.0, d, d);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const bool light = type_ == Type::InfoLight;
    QColor fill = tint_.isValid() ? tint_ : Color::rgb255(36, 112, 216);
    // The light info button is white even with a tint. This comes before the highlight, so that a
    // press darkens the white as well.
    if (light) fill = Qt::white;
    if (isHighlighted()) fill = fill.darker(130);
    p.setPen(QPen(light ? Color::white(0.6) : Qt::white, 2));
    p.setBrush(Painter::linearGradient({fill.lighter(125), fill}, {}, circle.topLeft(), circle.bottomLeft()));
    p.drawEllipse(circle);
    const QColor mark = light ? Color::rgb255(60, 60, 60) : Qt::white;
    QPen pen(mark, std::max(2.0, d / 9.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    const QPointF c = circle.center();
    // Unit for the marks, so they grow with the disc: at 22x22 the disc is 18 across and each arm
    // of the plus is 3 long.
    const qreal k = d / 6.0;
    if (type_ == Type::DetailDisclosure) {
        p.drawPolyline(QPolygonF({c + QPointF(-k * 0.5, -k), c + QPointF(k * 0.6, 0), c + QPointF(-k * 0.5, k)}));
    } else if (type_ == Type::ContactAdd) {
        p.drawLine(c + QPointF(-k, 0), c + QPointF(k, 0));
        p.drawLine(c + QPointF(0, -k), c + QPointF(0, k));
    } else {
        // The letter i: a stem reaching below the centre, with a dot above it.
        p.drawLine(c + QPointF(0, -k * 0.2), c + QPointF(0, k * 1.2));
        p.setBrush(mark);
        p.drawEllipse(c + QPointF(0, -k * 1.1), pen.widthF() / 2, pen.widthF() / 2);
    }
    p.restore();
}

void Button::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    switch (type_) {
        case Type::RoundedRect:
            drawRoundedRect(p);
            break;
        case Type::DetailDisclosure:
        case Type::InfoLight:
        case Type::InfoDark:
        case Type::ContactAdd:
            drawDisclosure(p);
            break;
        case Type::Custom:
            break;
    }
    const QImage background = currentBackgroundImage();
    if (!background.isNull()) {
        // Without a picture of its own for the disabled state, a disabled button shows its normal one dimmed, so
        // that it does not look as if a tap would do something.
        p.save();
        // Copies of one QImage share a cache key, so equal keys mean that the disabled state shows
        // the normal picture. A picture set separately for the disabled state has another key and
        // is drawn at full strength.
        if (!isEnabled() && adjustsImageWhenDisabled_ &&
            background.cacheKey() == backgroundImageForState(ControlState::Normal).cacheKey())
            p.setOpacity(0.5);
        p.drawImage(QRectF(rect()), background);
        p.restore();
    }
    const QImage image = currentImage();
    if (!image.isNull()) {
        const QRect r = imageRect();
        p.save();
        if (!isEnabled() && adjustsImageWhenDisabled_) p.setOpacity(0.5);
        p.drawImage(QRectF(r), image);
        // Darkened only when the present state shows the normal image; a highlighted image of its
        // own already tells the states apart.
        if (isHighlighted() && adjustsImageWhenHighlighted_ &&
            imageForState(state()).cacheKey() == imageForState(ControlState::Normal).cacheKey()) {
            // Darken the image's own pixels only.
            QImage shade = Painter::shadowOf(image.scaled(r.size()), QColor(0, 0, 0, 90), 0);
            // The shade was scaled to the rectangle without keeping proportions, just as drawImage
            // stretches the image, so the two match in size. It is drawn before restore and so
            // shares the image's opacity.
            p.drawImage(r.topLeft(), shade);
        }
        p.restore();
    }
    // Drawn last to lie over background and image; it fades to nothing at half the shorter side.
    if (showsTouch_ && isHighlighted()) {
        QRadialGradient glow(QPointF(rect().center()), std::min(width(), height()) / 2.0);
        glow.setColorAt(0, QColor(255, 255, 255, 200));
        glow.setColorAt(1, QColor(255, 255, 255, 0));
        p.fillRect(rect(), glow);
    }
}

}  // namespace kit
