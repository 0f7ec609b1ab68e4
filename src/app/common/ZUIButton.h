#pragma once
// The flat corporate button: rounded corners, white titles, a green background that lightens while it is
// pressed (or while an owner shows it as the active one).
#include "app/common/ZColorSelector.h"
#include "kit/controls/Button.h"

#include <QColor>
#include <QRect>
#include <optional>

class ZUIButton : public kit::Button {
    Q_OBJECT
public:
    static QColor defaultNormalColor() { return ZColorSelector::brandGreen(); }
    static QColor defaultHighlightedColor() { return ZColorSelector::brandGreenHighlighted(); }
    static inline const QColor kDisabledTitleColor = QColor(190, 190, 190);

    explicit ZUIButton(QWidget* parent = nullptr);
    explicit ZUIButton(const QRect& frame, QWidget* parent = nullptr);

    // Corner radius 4, black shadow of radius 1, white titles for the normal and highlighted states.
    void setupView();

    // Switches the background to the highlighted or the normal colour, filling a colour that was never set
    // with its default first.
    void setHighlighted(bool highlighted) override;

    // Unset until set or first needed; the name keeps its historical spelling.
    std::optional<QColor> normalColor() const { return normalColor_; }
    void setNormalColor(const QColor& color) { normalColor_ = color; }
    std::optional<QColor> highligtedColor() const { return highligtedColor_; }
    void setHighligtedColor(const QColor& color) { highligtedColor_ = color; }

    // The background now shown; invalid until the first highlight change.
    QColor currentBackgroundColor() const;

private:
    std::optional<QColor> normalColor_;
    std::optional<QColor> highligtedColor_;
};
