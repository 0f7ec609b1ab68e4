#pragma once
// A content controller shown in a floating frame with an arrow that points at a rectangle of a view or at a
// bar button item. A tap outside dismisses it when the delegate agrees, and the delegate hears of it; a
// dismissal in code tells the delegate nothing.
#include "kit/controller/WeakAnchor.h"

#include <QFlags>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <functional>

class QWidget;

namespace kit {

class BarButtonItem;
class PopoverController;
class PopoverView;
class ViewController;

class PopoverControllerDelegate : public WeakAnchor {
public:
    virtual bool popoverControllerShouldDismissPopover(PopoverController* popover) {
        Q_UNUSED(popover);
        return true;
    }
    virtual void popoverControllerDidDismissPopover(PopoverController* popover) { Q_UNUSED(popover); }
};

class PopoverController : public QObject {
    Q_OBJECT
public:
    enum class ArrowDirection { Unknown = 0, Up = 1, Down = 2, Left = 4, Right = 8, Any = 15 };
    Q_DECLARE_FLAGS(ArrowDirections, ArrowDirection)

    static constexpr QSize kDefaultContentSize{320, 480};
    static constexpr int kFrameWidth = 8;
    static constexpr int kArrowLength = 13;
    static constexpr int kScreenMargin = 10;

    // Adopts `content` when it has no parent.
    explicit PopoverController(ViewController* content, QObject* parent = nullptr);
    ~PopoverController() override;

    ViewController* contentViewController() const { return content_; }
    void setContentViewController(ViewController* content, bool animated = false);

    // The content's size: the size set here, else the content's preferred size, else 320x480.
    QSize popoverContentSize() const;
    void setPopoverContentSize(const QSize& size, bool animated = false);

    void presentPopoverFromRect(const QRect& rect, QWidget* view, ArrowDirections directions, bool animated);
    void presentPopoverFromBarButtonItem(BarButtonItem* item, ArrowDirections directions, bool animated);
    void dismissPopover(bool animated);
    bool isPopoverVisible() const { return visible_; }
    // Every popover on screen, in the order they were shown, whoever owns them (many have no QObject parent).
    static QList<PopoverController*> visiblePopovers();
    ArrowDirection popoverArrowDirection() const { return arrow_; }

    PopoverControllerDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(PopoverControllerDelegate* delegate) { delegate_ = delegate; }

    // A tap outside the popover, as the user makes it (tests).
    void tapOutside();
    // The frame on screen, in its host's coordinates (empty when not shown).
    QRect popoverFrame() const;
    QWidget* popoverView() const;
    // The transparent cover of the screen under the popover that takes the taps beside it (null when not shown).
    QWidget* backdropView() const;

private:
    void present(const QRect& rect, QWidget* view, BarButtonItem* item, ArrowDirections directions, bool animated);
    void layout();
    void detachContent();
    void dismiss(bool animated, std::function<void()> done);
    QSize effectiveContentSize() const;

    QPointer<ViewController> content_;
    bool ownsContent_ = false;
    QSize contentSize_;
    Weak<PopoverControllerDelegate> delegate_;
    QPointer<QWidget> host_;
    QPointer<QWidget> backdrop_;
    QPointer<PopoverView> frame_;
    QRect anchor_;  // in host coordinates
    QPointer<QWidget> anchorView_;
    QPointer<BarButtonItem> anchorItem_;
    bool fromView_ = false;
    ArrowDirections permitted_ = ArrowDirection::Any;
    ArrowDirection arrow_ = ArrowDirection::Unknown;
    bool visible_ = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(PopoverController::ArrowDirections)

}  // namespace kit
