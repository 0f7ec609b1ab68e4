#pragma once
// What a picker list tells the condition editor: the entry tapped (its place in the list it was given) and its kind.
#include "kit/controller/WeakAnchor.h"

// The lists of the editor's cascade, in its order: each narrows the next.
enum class CTLista { Envase, Segmento, Marca, Formato, Material, Tipo };

class ZCTContainerProtocol : public kit::WeakAnchor {
public:
    virtual void selectedObject(int entrada, CTLista tipo) = 0;
};
