#pragma once
// The two columns of the tablet shell: the 320-point menu column and the detail column beside it, with a
// 1-point divider. In a portrait orientation the menu column hides and is offered in a popover instead.
#include "kit/controller/ViewController.h"
#include "kit/controller/WeakAnchor.h"

#include <QPointer>
#include <memory>

namespace kit {

class BarButtonItem;
class PopoverController;
class SplitViewController;

class SplitViewControllerDelegate : public WeakAnchor {
public:
    // The menu column is about to hide; `item` (to put in a bar) shows it in `popover`.
    virtual void willHideViewController(SplitViewController* split, ViewController* master, BarButtonItem* item,
                                        PopoverController* popover) {
        Q_UNUSED(split);
        Q_UNUSED(master);
        Q_UNUSED(item);
        Q_UNUSED(popover);
    }
    // The menu column is about to show again; `item` is no longer valid.
    virtual void willShowViewController(SplitViewController* split, ViewController* master, BarButtonItem* item) {
        Q_UNUSED(split);
        Q_UNUSED(master);
        Q_UNUSED(item);
    }
};

class SplitViewController : public ViewController {
    Q_OBJECT
public:
    static constexpr int kMasterWidth = 320;
    static constexpr int kDividerWidth = 1;

    explicit SplitViewController(QObject* parent = nullptr);
    ~SplitViewController() override;

    // The menu column's controller first, the detail column's second; both are adopted.
    void setViewControllers(const QList<ViewController*>& controllers);
    QList<ViewController*> viewControllers() const;
    ViewController* masterViewController() const { return master_; }
    ViewController* detailViewController() const { return detail_; }

    SplitViewControllerDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(SplitViewControllerDelegate* delegate) { delegate_ = delegate; }

    bool isMasterHidden() const { return masterHidden_; }
    // The popover that shows the hidden menu column; none while the column shows.
    PopoverController* masterPopover() const { return popover_.get(); }
    // Lays the columns out for the present size and orientation (the view does it on every resize).
    void layoutColumns();

protected:
    void loadView() override;
    QList<ViewController*> appearanceChildren() const override;

private:
    void place(ViewController* controller);
    void setMasterHidden(bool hidden);

    QPointer<ViewController> master_;
    QPointer<ViewController> detail_;
    Weak<SplitViewControllerDelegate> delegate_;
    bool masterHidden_ = false;
    std::unique_ptr<BarButtonItem> masterItem_;
    std::unique_ptr<PopoverController> popover_;
};

}  // namespace kit
