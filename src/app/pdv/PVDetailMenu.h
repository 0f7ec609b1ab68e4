#pragma once
// What the point-of-sale list asks of the point-of-sale menu in the detail column. The menu implements it; until
// it is built into the application the detail column holds no such menu and a selected row only records its key.
#include <QString>

class PVDetailMenu {
public:
    virtual ~PVDetailMenu() = default;
    // Fills the menu for a point of sale: `forPdvHeadType` is true for one known only from the server search.
    virtual void addDataToDetail(const QString& pdvKey, bool forPdvHeadType) = 0;
    // Empties the menu.
    virtual void resetView() = 0;
};
