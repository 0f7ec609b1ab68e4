#pragma once
// What a picker list tells the condition editor: the entry tapped (a row of the list it was given) and its kind.
#include "kit/controller/WeakAnchor.h"

#include <memory>

namespace mobile {
class LocalEntity;
}

class ZCTContainerProtocol : public kit::WeakAnchor {
public:
    virtual void selectedObject(const std::shared_ptr<mobile::LocalEntity>& object, int tipo) = 0;
};
