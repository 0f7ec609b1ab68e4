#pragma once
// Told which row of the action chooser was tapped; it reads the row from the list it gave.
#include "kit/controller/WeakAnchor.h"
#include "kit/table/IndexPath.h"

class ZContenedorAccionesDelegate : public kit::WeakAnchor {
public:
    virtual void accionSeleccionada(const kit::IndexPath& indexPath) = 0;
};
