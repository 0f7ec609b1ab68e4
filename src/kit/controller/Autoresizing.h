#pragma once
// Frames laid out as given, plus the autoresizing the design names: when a parent changes size, each child
// with a mask moves and grows by the change, shared among its flexible margins and size.
#include <QFlags>
#include <QRect>
#include <QSize>

class QWidget;

namespace kit {

enum class AutoresizingFlag {
    None = 0,
    FlexibleLeftMargin = 1,
    FlexibleWidth = 2,
    FlexibleRightMargin = 4,
    FlexibleTopMargin = 8,
    FlexibleHeight = 16,
    FlexibleBottomMargin = 32,
};
Q_DECLARE_FLAGS(AutoresizingMask, AutoresizingFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(AutoresizingMask)

class Autoresizing {
public:
    static constexpr AutoresizingMask kFlexibleSize =
        AutoresizingMask(AutoresizingFlag::FlexibleWidth) | AutoresizingFlag::FlexibleHeight;
    static constexpr AutoresizingMask kFlexibleMargins =
        AutoresizingMask(AutoresizingFlag::FlexibleLeftMargin) | AutoresizingFlag::FlexibleRightMargin |
        AutoresizingFlag::FlexibleTopMargin | AutoresizingFlag::FlexibleBottomMargin;

    // Gives `view` a mask; its parent starts following its own size changes.
    static void setMask(QWidget* view, AutoresizingMask mask);
    static AutoresizingMask mask(const QWidget* view);

    // Sets the frame and resizes the children with masks at once (hidden widgets get their resize events
    // late).
    static void setFrame(QWidget* view, const QRect& frame);

    // The frame a child takes when its parent goes from `oldParent` to `newParent`.
    static QRect resized(const QRect& frame, QSize oldParent, QSize newParent, AutoresizingMask mask);
};

}  // namespace kit
