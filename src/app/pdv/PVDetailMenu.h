#pragma once
// What the point-of-sale list asks of the point-of-sale menu in the detail column. The menu implements it; until
// it is built into the application the detail column holds no such menu and a selected row only records its key.
#include <QString>

// What the point-of-sale menu asks of the list: the download of a point of sale found by the server search.
class PVControllerDelegate {
public:
    virtual ~PVControllerDelegate() = default;
    virtual void descargarPdV(const QString& pdvKey) = 0;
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
