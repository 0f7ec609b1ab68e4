#pragma once
// Receives the row chosen in a choice list, with the form row the list serves.
#include "kit/controller/WeakAnchor.h"

class ZASelectorDelegate : public kit::WeakAnchor {
public:
    virtual void elementoSeleccionado(int indice, int fila) = 0;
};
