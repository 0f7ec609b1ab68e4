#pragma once
// What the objective and result form asks of its opener: the view to cover while it stores the changes, and
// a refresh once they are queued (told from the writing thread).
#include "kit/controller/WeakAnchor.h"

class QWidget;

class ZActivityFormDelegate : public kit::WeakAnchor {
public:
    virtual void updateView() = 0;
    virtual QWidget* getView() = 0;
};
