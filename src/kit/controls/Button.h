/*
 * Keeps the values of a button that vary by state in one map per attribute, and answers questions
 * about the current look by combining those maps with the state that Control derives from its
 * highlighted, enabled and selected flags. Presses, tracking and the sending of actions are
 * inherited; what this class overrides is painting, resizing and the hook for state changes.
 * Geometry is asked for through const functions, so sizes and rectangles can be read without
 * altering the button.
 */
#pragma once
// A button: title, title colour, title shadow, image and background image per state (normal,
// highlighted, selected, disabled, or a combination; a state without its own value uses the normal one),
// the rounded-rect and disclosure looks, and target-action through Control.
#include "kit/controls/Control.h"

#include <QImage>
#include <QMap>
#include <QMargins>

namespace kit {

// Only a pointer is used here, so callers that work on titleLabel() must include the label's own
// header.
class Label;

class Button : public Control {
    Q_OBJECT
public:
    // Chosen at construction; there is no setter to change it later.
    enum class Type { Custom, RoundedRect, DetailDisclosure, InfoLight, InfoDark, ContactAdd };
    enum class ContentAlignment { Left, Center, Right, Fill };

    explicit Button(Type type = Type::Custom, QWidget* parent = nullptr);
    // Without a parent the caller owns the new button; with one, Qt deletes it together with the
    // parent.
    static Button* buttonWithType(Type type, QWidget* parent = nullptr) { return new Button(type, parent); }

    Type buttonType() const { return type_; }

    // The state is a set of flags. A selected button that is being pressed reports Highlighted |
    // Selected, so a value meant for that moment is set under the combination.
    void setTitle(const QString& title, ControlStates state = ControlState::Normal);
    QString titleForState(ControlStates state) const;
    void setTitleColor(const QColor& color, ControlStates state = ControlState::Normal);
    QColor titleColorForState(ControlStates state) const;
    void setTitleShadowColor(const QColor& color, ControlStates state = ControlState::Normal);
    QColor titleShadowColorForState(ControlStates state) const;
    void setImage(const QImage& image, ControlStates state = ControlState::Normal);
    QImage imageForState(ControlStates state) const;
    void setBackgroundImage(const QImage& image, ControlStates state = ControlState::Normal);
    QImage backgroundImageForState(ControlStates state) const;

    // Worked out on each call, not cached. Control drops the highlight before it sends
    // TouchUpInside, so an action for that event no longer reads the highlighted title here.
    QString currentTitle() const { return titleForState(state()); }
    QColor currentTitleColor() const { return titleColorForState(state()); }
    QImage currentImage() const { return imageForState(state()); }
    QImage currentBackgroundImage() const { return backgroundImageForState(state()); }

    // The label that shows the title (font, alignment, line break mode, shadow offset).
    Label* titleLabel() const { return titleLabel_; }
    void setTitleFont(const QFont& font);

    QMargins contentEdgeInsets() const { return contentInsets_; }
    void setContentEdgeInsets(const QMargins& insets);
    QMargins titleEdgeInsets() const { return titleInsets_; }
    void setTitleEdgeInsets(const QMargins& insets);
    QMargins imageEdgeInsets() const { return imageInsets_; }
    void setImageEdgeInsets(const QMargins& insets);
    ContentAlignment contentHorizontalAlignment() const { return hAlign_; }
    void setContentHorizontalAlignment(ContentAlignment alignment);

    bool adjustsImageWhenHighlighted() const { return adjustsImageWhenHighlighted_; }
    // Stores the flag without asking for a repaint, as do the two setters below.
    void setAdjustsImageWhenHighlighted(bool adjusts) { adjustsImageWhenHighlighted_ = adjusts; }
    bool adjustsImageWhenDisabled() const { return adjustsImageWhenDisabled_; }
    void setAdjustsImageWhenDisabled(bool adjusts) { adjustsImageWhenDisabled_ = adjusts; }
    bool showsTouchWhenHighlighted() const { return showsTouch_; }
    void setShowsTouchWhenHighlighted(bool shows) { showsTouch_ = shows; }

    QColor tintColor() const { return tint_; }
    void setTintColor(const QColor& color);
    void setBackgroundColor(const QColor& color);

    // Where the title and the image go inside the bounds.
    QRect titleRect() const;
    QRect imageRect() const;
    QSize sizeThatFits(const QSize& size) const;
    void sizeToFit() { resize(sizeThatFits(size())); }
    // QSize() is invalid (-1 by -1), so sizeThatFits must cope with having no size to fit into;
    // sizeToFit passes the real current size.
    QSize sizeHint() const override { return sizeThatFits(QSize()); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void stateChanged() override;

private:
    // Returns by value, so the result stays good when the map changes afterwards.
    template <class T>
    static T lookup(const QMap<unsigned, T>& map, ControlStates state, const T& fallback);
    void refresh();
    void layoutContent(QRect* titleRect, QRect* imageRect) const;
    void drawRoundedRect(QPainter& p);
    void drawDisclosure(QPainter& p);

    // Neither the type nor the label pointer has a default here, so the constructor must set both.
    Type type_;
    Label* titleLabel_;
    // The key is the numeric value of the state flags: an enabled button that is neither pressed
    // nor selected has no flags set, which is key 0.
    QMap<unsigned, QString> titles_;
    QMap<unsigned, QColor> titleColors_;
    QMap<unsigned, QColor> titleShadowColors_;
    QMap<unsigned, QImage> images_;
    QMap<unsigned, QImage> backgrounds_;
    QMargins contentInsets_;
    QMargins titleInsets_;
    QMargins imageInsets_;
    ContentAlignment hAlign_ = ContentAlignment::Center;
    bool adjustsImageWhenHighlighted_ = true;
    bool adjustsImageWhenDisabled_ = true;
    bool showsTouch_ = false;
    // A default QColor is invalid, which tells an unset tint from a chosen one.
    QColor tint_;
};

}  // namespace kit
