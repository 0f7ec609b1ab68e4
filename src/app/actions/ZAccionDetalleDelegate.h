#pragma once
// What the action detail asks of the actions screen: open a grouping of the action shown.
#include "kit/controller/WeakAnchor.h"
#include "kit/table/IndexPath.h"

#include <QString>

namespace kit {
class NavigationController;
}

class ZAccionDetalleDelegate : public kit::WeakAnchor {
public:
    virtual void navegacionHaciaAgrupacion(const kit::IndexPath& indexPath, const QString& actionId,
                                           kit::NavigationController* cDetalle) = 0;
};
