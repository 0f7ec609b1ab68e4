#pragma once
// What the two sales-information jump menus report to the screen that opened them: the tapped row (0, 1 or 2).
// The menu never closes itself; the opener closes its popover and moves on.
#include "kit/controller/WeakAnchor.h"

class InformacionDeVentasDelegate : public kit::WeakAnchor {
public:
    // 0 monthly sales, 1 daily sales, 2 profit and loss; never 0 for a point of sale of typology 2.
    virtual void selectedOption(int option) = 0;
};

class InformacionDeVentasClienteDelegate : public kit::WeakAnchor {
public:
    // 0 client information, 1 non-beer fronts and segmentation, 2 sales by client.
    virtual void selectedOptionCliente(int option) = 0;
};
