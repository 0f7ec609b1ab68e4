#pragma once
// The main interface of the application: the split view with the menu column's navigation controller (rooted at
// the menu) and the detail column's (rooted at the home pane), the slide delegates of both columns (kept here
// for the life of the columns), and the navigation-history list with its popover. It also answers the history
// list itself when no screen has taken it (it only closes the popover), as the application delegate does.
#include "app/shell/DetailViewController.h"
#include "app/shell/RootViewController.h"
#include "app/shell/ZNavViewController.h"
#include "app/shell/ZNavViewControllerDelegate.h"
#include "kit/Window.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/SplitViewController.h"

#include <QObject>
#include <QPointer>

#include <memory>

class DetailViewController;
class MGNavigationTransitioningDelegate;
class RefusalNotice;
class RootViewController;
class ZNavViewController;

namespace kit {
class NavigationController;
class PopoverController;
class SplitViewController;
class Window;
}  // namespace kit

class MainInterface : public QObject, public ZNavViewControllerDelegate {
    Q_OBJECT
public:
    MainInterface();
    ~MainInterface() override;

    // The shell of the process, while one exists.
    static MainInterface* current();

    // Puts the split view in the window, installs the slide delegates, records the home page as the first
    // history entry and starts telling the user of refused changes.
    void install(kit::Window& window);

    kit::SplitViewController* splitViewController() const { return split_; }
    kit::NavigationController* rootNavController() const { return rootNav_; }
    kit::NavigationController* detailNavController() const { return detailNav_; }
    RootViewController* rootViewController() const { return root_; }
    DetailViewController* detailViewController() const { return detail_; }
    ZNavViewController* navViewController() const { return navViewController_; }
    kit::PopoverController* popOver() const { return popOver_.get(); }
    MGNavigationTransitioningDelegate* transitionDelegate(int column) const;

    // Shows the history list in its popover (unless it is showing).
    void showNavController();
    void closeNavPopover(bool animated);
    void navigateToIndex(std::int64_t index) override;
    void closeView() override;

private:
    QPointer<kit::SplitViewController> split_;
    QPointer<kit::NavigationController> rootNav_;
    QPointer<kit::NavigationController> detailNav_;
    QPointer<RootViewController> root_;
    QPointer<DetailViewController> detail_;
    QPointer<ZNavViewController> navViewController_;
    std::unique_ptr<kit::PopoverController> popOver_;
    std::unique_ptr<MGNavigationTransitioningDelegate> menuTransitions_;
    std::unique_ptr<MGNavigationTransitioningDelegate> detailTransitions_;
    // Refused changes are told whatever screen is open, at the end of whichever run met them.
    std::unique_ptr<RefusalNotice> refusals_;
    QPointer<kit::Window> window_;
};
