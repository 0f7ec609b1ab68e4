#pragma once
// A screen of the detail column that can take the column back to the screen its module started from. The
// point-of-sale and distributor screens ask the top screen of the detail column for it when they finish, so
// they need not know which module put it there.
#include "kit/controller/WeakAnchor.h"

class ZNavegacionDelMaestro : public kit::WeakAnchor {
public:
    virtual void navegacionDelMaestro() = 0;

    // The screen's way back when it offers one, else nothing.
    template <class Screen>
    static ZNavegacionDelMaestro* of(Screen* screen) {
        return dynamic_cast<ZNavegacionDelMaestro*>(screen);
    }
};
