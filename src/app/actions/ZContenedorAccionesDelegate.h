#pragma once
// Told which row of the action chooser was tapped, with the action or activation it shows: the chooser follows the
// synchronizations of what it lists, so after one its rows need not be where they were in the list it was given.
#include "kit/controller/WeakAnchor.h"
#include "kit/table/IndexPath.h"

#include "SUP_CMKTACTION.h"
#include "SUP_CMKTLEAD.h"

#include <memory>
#include <variant>

class ZContenedorAccionesDelegate : public kit::WeakAnchor {
public:
    using Elemento = std::variant<std::shared_ptr<SUP_CMKTACTION>, std::shared_ptr<SUP_CMKTLEAD>>;
    virtual void accionSeleccionada(const kit::IndexPath& indexPath, const Elemento& elegido) = 0;
};
