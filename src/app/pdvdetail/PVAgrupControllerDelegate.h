#pragma once
// The owner of the grouped menu (the point-of-sale menu): it opens what a reported entry names.
#include "kit/controller/WeakAnchor.h"
#include "kit/table/IndexPath.h"

#include <QString>

class PVAgrupControllerDelegate : public kit::WeakAnchor {
public:
    virtual void selectRowForQELT(const kit::IndexPath& indexPath) = 0;
    // The only one the grouped menu calls.
    virtual void selectRowForJOQ(const kit::IndexPath& indexPath) = 0;
    virtual QString pdvKey() const = 0;
};
