#pragma once
// What the point-of-sale list asks of the point-of-sale menu in the detail column. The menu implements it; until
// it is built into the application the detail column holds no such menu and a selected row only records its key.
#include <QString>

namespace kit {
class ViewController;
}

// What the point-of-sale menu asks of the list: the download of a point of sale found by the server search, and
// the list's place in the menu column.
class PVControllerDelegate {
public:
    virtual ~PVControllerDelegate() = default;
    virtual void descargarPdV(const QString& pdvKey) = 0;
    // The list leaves the menu column (and pops itself again should it come back on screen).
    virtual void viewEnd() = 0;
    // Whether the list is the top of the menu column; the list itself when it is, else nothing.
    virtual bool lastNavigationObject() const = 0;
    virtual kit::ViewController* getRoot() = 0;
    virtual void popLastObject() = 0;
    // A new list for the portrait popover; this list then counts as living in one.
    virtual kit::ViewController* getViewForPopOver() = 0;
    // Whether the menu becomes the history list's delegate.
    virtual bool needToCatchNav() const = 0;
    // The deduplication selection is on: the menu leaves the detail column meanwhile.
    virtual bool isInEditingMode() const = 0;
};

class PVDetailMenu {
public:
    virtual ~PVDetailMenu() = default;
    // Fills the menu for a point of sale: `forPdvHeadType` is true for one known only from the server search.
    virtual void addDataToDetail(const QString& pdvKey, bool forPdvHeadType) = 0;
    // Empties the menu.
    virtual void resetView() = 0;
    // The list becomes the menu's delegate when it finds the menu in the detail column.
    virtual void setPVControllerDelegate(PVControllerDelegate* delegate) { (void)delegate; }
};
