/*
 * Resizes children by their masks when a parent changes size. Masks and the last handled size are
 * kept as dynamic properties on the widgets, so no subclass is needed. A size change arrives
 * either through an event filter or directly through setFrame(); both lead to
 * autoresizeChildren(), which calls setFrame() on the masked children and so carries the change
 * down the tree. The stored size keeps the two routes from applying one change twice.
 */
#include "kit/controller/Autoresizing.h"

#include <QEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QWidget>
#include <cmath>

namespace kit {

namespace {

constexpr const char* kMaskProperty = "kit_autoresizing";
constexpr const char* kSizeProperty = "kit_autoresizingSize";
constexpr const char* kFilterProperty = "kit_autoresizingFilter";

// One axis: the change is shared among the flexible parts in proportion to their current lengths
// (equally when they are all zero).
void autoresizeAxis(int& start, int& length, int oldParent, int newParent, bool flexStart, bool flexLength, bool flexEnd) {
    // With a parent going from 100 to 200 and a child at 10 of length 30, the end part is 60.
    // Flexible length alone takes the whole 100 and becomes 130; two flexible margins share it 10
    // to 60, so the start moves by 14 to 24.
    const int delta = newParent - oldParent;
    if (delta == 0) return;
    const int end = oldParent - start - length;
    double parts[3] = {flexStart ? double(start) : 0.0, flexLength ? double(length) : 0.0, flexEnd ? double(end) : 0.0};
    const bool flex[3] = {flexStart, flexLength, flexEnd};
    double total = parts[0] + parts[1] + parts[2];
    int count = int(flexStart) + int(flexLength) + int(flexEnd);
    if (count == 0) return;
    // Zero lengths give no proportions, so the flexible parts share equally. A child filling a
    // parent of 100 with both margins flexible moves to 15 when the parent grows to 130.
    if (total <= 0.0) {
        for (int i = 0; i < 3; ++i) parts[i] = flex[i] ? 1.0 : 0.0;
        total = count;
    }
    const double startShare = delta * parts[0] / total;
    const double lengthShare = delta * parts[1] / total;
    start += static_cast<int>(std::lround(startShare));
    // The far edge is rounded as a whole and the start's rounding subtracted, so errors do not add
    // up. Two shares of 0.5 move the start by 1 and the length by 0, where rounding each alone
    // would add 2 for a change of 1.
    length += static_cast<int>(std::lround(startShare + lengthShare)) - static_cast<int>(std::lround(startShare));
    if (length < 0) length = 0;
}

void autoresizeChildren(QWidget* parent, QSize oldSize, QSize newSize);

class AutoresizingFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            auto* w = static_cast<QWidget*>(watched);
            const QVariant stored = w->property(kSizeProperty);
            // The stored size is preferred to the event's old size, since setFrame() may have
            // handled the change before a late event arrives; the sizes then match and nothing
            // moves.
            const QSize oldSize = stored.isValid() ? stored.toSize() : static_cast<QResizeEvent*>(event)->oldSize();
            if (oldSize.isValid() && oldSize != w->size()) autoresizeChildren(w, oldSize, w->size());
            w->setProperty(kSizeProperty, w->size());
        }
        return false;
    }
};

// The flag limits a widget to one filter, which is its child and dies with it. The current size is
// recorded as the base for the first change.
void watchForAutoresizing(QWidget* parent) {
    if (!parent || parent->property(kFilterProperty).toBool()) return;
    parent->setProperty(kFilterProperty, true);
    parent->setProperty(kSizeProperty, parent->size());
    parent->installEventFilter(new AutoresizingFilter(parent));
}

void autoresizeChildren(QWidget* parent, QSize oldSize, QSize newSize) {
    parent->setProperty(kSizeProperty, newSize);
    // Resizing a child may add or remove siblings (a container laying itself out): work on a copy.
    QList<QPointer<QWidget>> kids;
    for (QObject* child : parent->children())
        if (auto* w = qobject_cast<QWidget*>(child)) kids.append(w);
    for (const QPointer<QWidget>& w : kids) {
        // Skips children that were deleted, moved to another parent or are windows of their own,
        // since earlier resizes in this loop can change the tree.
        if (!w || w->isWindow() || w->parentWidget() != parent) continue;
        const AutoresizingMask m = Autoresizing::mask(w);
        if (m == AutoresizingMask(AutoresizingFlag::None)) continue;
        Autoresizing::setFrame(w, Autoresizing::resized(w->geometry(), oldSize, newSize, m));
    }
}

}  // namespace

// Call this once the view has its parent, because the parent to follow is looked up here.
void Autoresizing::setMask(QWidget* view, AutoresizingMask mask) {
    if (!view) return;
    view->setProperty(kMaskProperty, int(mask));
    watchForAutoresizing(view->parentWidget());
    // Its own children follow it whether or not they have masks yet.
    watchForAutoresizing(view);
}

AutoresizingMask Autoresizing::mask(const QWidget* view) {
    if (!view) return {};
    // A view without a mask reads as 0, which is None, so autoresizeChildren() leaves it alone.
    return AutoresizingMask(view->property(kMaskProperty).toInt());
}

void Autoresizing::setFrame(QWidget* view, const QRect& frame) {
    if (!view) return;
    const QVariant stored = view->property(kSizeProperty);
    // Read before setGeometry(), because the filter may overwrite the stored size during that
    // call.
    const QSize oldSize = stored.isValid() ? stored.toSize() : view->size();
    view->setGeometry(frame);
    // A visible widget's resize event may already have resized the children through the filter.
    const QVariant now = view->property(kSizeProperty);
    // For a hidden view going from 100 to 200 wide, no event has come yet and the stored size
    // still says 100, so the children are resized here.
    const bool handled = now.isValid() && now.toSize() == frame.size();
    if (!handled && oldSize != frame.size()) autoresizeChildren(view, oldSize, frame.size());
    view->setProperty(kSizeProperty, frame.size());
}

QRect Autoresizing::resized(const QRect& frame, QSize oldParent, QSize newParent, AutoresizingMask mask) {
    int x = frame.x(), w = frame.width(), y = frame.y(), h = frame.height();
    // The two axes are independent: horizontal flags affect only x and width, vertical flags only
    // y and height.
    autoresizeAxis(x, w, oldParent.width(), newParent.width(), mask.testFlag(AutoresizingFlag::FlexibleLeftMargin),
                   mask.testFlag(AutoresizingFlag::FlexibleWidth), mask.testFlag(AutoresizingFlag::FlexibleRightMargin));
    autoresizeAxis(y, h, oldParent.height(), newParent.height(), mask.testFlag(AutoresizingFlag::FlexibleTopMargin),
                   mask.testFlag(AutoresizingFlag::FlexibleHeight), mask.testFlag(AutoresizingFlag::FlexibleBottomMargin));
    return QRect(x, y, w, h);
}

}  // namespace kit
