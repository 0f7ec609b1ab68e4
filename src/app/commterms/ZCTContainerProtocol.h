#pragma once
// What a picker list tells the condition editor: the entry tapped (a row of the list it was given) and its kind.
#include "kit/controller/WeakAnchor.h"

#include <memory>

namespace mobile {
class LocalEntity;
}

// The lists of the editor's cascade, in its order: each narrows the next.
enum class CTLista { Envase, Segmento, Marca, Formato, Material, Tipo };

class ZCTContainerProtocol : public kit::WeakAnchor {
public:
    virtual void selectedObject(const std::shared_ptr<mobile::LocalEntity>& object, CTLista tipo) = 0;
};
