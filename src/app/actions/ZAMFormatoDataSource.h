#pragma once
// What the brand and format list takes from the action detail.
#include "kit/controller/WeakAnchor.h"

#include <QString>

#include <functional>
#include <vector>

// One product of an action as the list shows it.
struct MarcaFormato {
    QString descripcion;
    QString producto;  // the product id; empty for a product without one
};

class ZAMFormatoDataSource : public kit::WeakAnchor {
public:
    // Reads the action's products; runs off the main thread, so it holds what it needs.
    virtual std::function<std::vector<MarcaFormato>()> lecturaMarcas() const = 0;
    virtual void navegacionDelMaestro() = 0;
};
