#pragma once
// What the objective selector asks of the form it serves: the form keeps the chosen objectives.
#include "kit/controller/WeakAnchor.h"

#include <memory>

class SUP_MIRVOACTVT_OBJECTIVE_CUST;

class ZSeleccionObjetivo : public kit::WeakAnchor {
public:
    virtual void addObjetivo(const std::shared_ptr<SUP_MIRVOACTVT_OBJECTIVE_CUST>& objetivo) = 0;
    virtual void removeObjetivo(const std::shared_ptr<SUP_MIRVOACTVT_OBJECTIVE_CUST>& objetivo) = 0;
    virtual bool estaSeleccionado(const std::shared_ptr<SUP_MIRVOACTVT_OBJECTIVE_CUST>& objetivo) = 0;
};
