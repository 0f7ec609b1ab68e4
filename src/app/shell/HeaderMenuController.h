#pragma once
// A header-and-menu screen that shows in either column: in the detail column it follows the list's choice, a root
// copy in the menu column opens its areas in the detail column, and in portrait a "Menú" button shows the list
// in a popover. What both kinds of menu (point of sale, distributor) do alike lives here.
#include "app/shell/ZNavViewControllerDelegate.h"
#include "kit/controller/InterfaceOrientation.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/PopoverController.h"
#include "kit/table/TableViewController.h"

#include <QPointer>

#include <cstdint>
#include <optional>

namespace kit {
class BarButtonItem;
}

class HeaderMenuController : public kit::TableViewController,
                             public kit::PopoverControllerDelegate,
                             public ZNavViewControllerDelegate {
    Q_OBJECT
public:
    static inline const QString kMenu = QStringLiteral("Menú");
    static inline const QString kAtras = QStringLiteral("Atrás");
    // The navigation status while a dashboard covers the menu, and once none does.
    static inline const QString kMando = QStringLiteral("mando");
    static inline const QString kNoMando = QStringLiteral("nomando");

    explicit HeaderMenuController(kit::TableViewStyle style, QObject* parent = nullptr);
    ~HeaderMenuController() override;

    kit::NavigationController* detailNavigationController() const { return detailNavigationController_; }
    void setDetailNavigationController(kit::NavigationController* n) { detailNavigationController_ = n; }
    kit::ViewController* detailController() const { return detailController_; }
    void setDetailController(kit::ViewController* c) { detailController_ = c; }
    // A menu copy that a panel shows in its "Menú" popover opens its entries beside that panel, in its column.
    static void openBeside(kit::ViewController* menu, kit::ViewController* panel);
    const std::optional<kit::IndexPath>& selectedPath() const { return selectedPath_; }
    void setSelectedPath(const std::optional<kit::IndexPath>& path) { selectedPath_ = path; }
    bool isRoot() const { return isRoot_; }
    void setIsRoot(bool v) { isRoot_ = v; }
    bool isPushed() const { return isPushed_; }
    void setIsPushed(bool v) { isPushed_ = v; }
    bool pile() const { return pile_; }
    bool pushing() const { return pushing_; }
    kit::PopoverController* popoverControl() const { return popoverControl_; }

    // One section per part of the menu, one row each, once a key is shown.
    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;

    // The back button shows in portrait; in landscape only a root menu keeps it.
    void showBackBarbuttonForUIInterfaceOrientation(kit::InterfaceOrientation orientation);
    // The column behind the menu: the portrait pattern, nothing in landscape.
    void setInitialBackground(kit::InterfaceOrientation orientation);

    // The portrait "Menú" button and its popover with a copy of the list.
    void addPopoverButton();
    void removePopoverButton();
    void showPopOver(kit::BarButtonItem* item);

    // The history list only closes.
    void closeView() override;

protected:
    // A new copy of the list for the "Menú" popover; nothing when there is none.
    virtual kit::ViewController* listForPopOver() = 0;
    void dismissPopoverIfVisible();
    // Whether the menu still stands on its column's stack as it disappears: its column hid (the popover that shows
    // it held upright closed) or a screen covers it. Only a menu that left its column takes the detail back.
    bool staysOnItsColumn() const;

    QPointer<kit::PopoverController> popoverControl_;
    QPointer<kit::NavigationController> detailNavigationController_;
    QPointer<kit::ViewController> detailController_;
    std::optional<kit::IndexPath> selectedPath_;
    bool isRoot_ = false;
    bool isPushed_ = false;
    bool pile_ = false;
    bool pushing_ = false;
    bool pushInPortrait_ = false;
    kit::InterfaceOrientation lastOrientation_{};
    std::int32_t numRows_ = 0;
    std::int32_t numSection_ = 0;
};
