#pragma once
// What the chosen-results table tells its owner, the objective and result form.
#include "kit/controller/WeakAnchor.h"

#include <memory>

namespace mobile {
class LocalEntity;
}

class ZResultContainerDelegate : public kit::WeakAnchor {
public:
    virtual void tipoResultadoSeleccionado(const std::shared_ptr<mobile::LocalEntity>& object) = 0;
};
