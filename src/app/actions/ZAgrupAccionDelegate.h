#pragma once
// What the grouping list asks of the action detail that embeds it.
#include "kit/controller/WeakAnchor.h"
#include "kit/table/IndexPath.h"

class ZAgrupAccionDelegate : public kit::WeakAnchor {
public:
    virtual void navegacionAIndex(const kit::IndexPath& indexPath) = 0;
    virtual bool esDetalle() const = 0;
};
