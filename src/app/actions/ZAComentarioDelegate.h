#pragma once
// What the comments screen takes from the action detail: the texts by text id, and the way back.
#include "kit/controller/WeakAnchor.h"

#include <QString>

class ZAComentarioDelegate : public kit::WeakAnchor {
public:
    virtual bool navegacionActivaciones() const = 0;
    virtual void navegacionDelMaestro() = 0;
    // Empty when the action has no comment of that kind.
    virtual QString comentarioConTextID(const QString& textId) = 0;
};
