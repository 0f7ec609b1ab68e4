#pragma once
// What the point-of-sale list asks of the point-of-sale menu in the detail column. The menu implements it; until
// it is built into the application the detail column holds no such menu and a selected row only records its key.
#include "kit/table/IndexPath.h"

#include <QString>

#include <optional>

namespace kit {
class NavigationController;
class ViewController;
}  // namespace kit

// What the point-of-sale menu asks of the list: the download of a point of sale found by the server search, and
// the list's part in the menu's navigation. A list that does not answer a question answers NO or nothing, and
// the menu skips the steps that need it.
class PVControllerDelegate {
public:
    virtual ~PVControllerDelegate() = default;
    virtual void descargarPdV(const QString& pdvKey) = 0;
    // The list is selecting points of sale for a deduplication.
    virtual bool isInEditingMode() const { return false; }
    // The list tops its navigation controller; otherwise the menu asks it to pop one step.
    virtual bool lastNavigationObject() { return true; }
    virtual void popLastObject() {}
    // The list leaves the master column.
    virtual void viewEnd() {}
    // A new list for the menu's "Menú" popover: its rows re-target the menu in `detail`, the menu's column.
    virtual kit::ViewController* getViewForPopOver(kit::NavigationController* detail) {
        (void)detail;
        return nullptr;
    }
    // The menu takes the navigation-history list's jumps while it presents a screen over the split view.
    virtual bool needToCatchNav() { return false; }
    // The list tops the master column: it answers itself.
    virtual kit::ViewController* getRoot() { return nullptr; }
    // The summary menu opens an entry: the list puts the master menu with that entry selected in its column.
    virtual void willNavigateWithDetailController(kit::ViewController* detail, const kit::IndexPath& indexPath,
                                                  const QString& pdvKey) {
        (void)detail;
        (void)indexPath;
        (void)pdvKey;
    }
    // The list's navigation controller (the master column), handed to the panels the summary menu opens.
    virtual kit::NavigationController* listNavigationController() { return nullptr; }
};

class PVDetailMenu {
public:
    virtual ~PVDetailMenu() = default;
    // Fills the menu for a point of sale: `forPdvHeadType` is true for one known only from the server search.
    virtual void addDataToDetail(const QString& pdvKey, bool forPdvHeadType) = 0;
    // Empties the menu.
    virtual void resetView() = 0;
    // The point of sale the menu shows, nothing while it is empty: the list marks its row.
    virtual std::optional<QString> shownPdvKey() const { return std::nullopt; }
    // The list becomes the menu's delegate when it finds the menu in the detail column.
    virtual void setPVControllerDelegate(PVControllerDelegate* delegate) { (void)delegate; }
};
