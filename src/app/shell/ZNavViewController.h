#pragma once
// The navigation-history list shown in a popover: one section of one row per recorded screen, titled by the
// screen's kind. Choosing the screen now showing closes the list; any other entry is handed to the delegate.
#include "app/shell/ZNavViewControllerDelegate.h"
#include "app/shell/ZNavigationController.h"
#include "kit/table/TableViewController.h"

class ZNavViewController : public kit::TableViewController {
    Q_OBJECT
public:
    explicit ZNavViewController(kit::TableViewStyle style = kit::TableViewStyle::Grouped, QObject* parent = nullptr);

    ZNavigationController& control() { return control_; }
    ZNavViewControllerDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(ZNavViewControllerDelegate* delegate) { delegate_ = delegate; }

    // The title of a recorded screen: the first kind of the title table the screen is (or derives from);
    // the empty text when none.
    static QString titleForViewController(const ScreenDescriptor& screen);

    void viewDidLoad() override;
    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    ZNavigationController control_;
    kit::Weak<ZNavViewControllerDelegate> delegate_;
};
