#pragma once
// What the condition editor tells the list that opened it: closed, a composed line to create (attribute values by
// name), and the row it was opened from to deselect.
#include "kit/controller/WeakAnchor.h"

#include <QVariantMap>

class ZCTItemProtocol : public kit::WeakAnchor {
public:
    virtual void cancel() = 0;
    virtual void createItem(const QVariantMap& item) = 0;
    virtual void cancelSelectedPath() = 0;
};
