#pragma once
// What the comments screen takes from the action detail: the texts by text id, and the way back.
#include "kit/controller/WeakAnchor.h"

#include <QString>

#include <functional>

class ZAComentarioDelegate : public kit::WeakAnchor {
public:
    virtual bool navegacionActivaciones() const = 0;
    virtual void navegacionDelMaestro() = 0;
    // Reads the text of a text id, empty when the action has none of that kind; runs off the main thread, so it
    // holds what it needs.
    virtual std::function<QString(const QString& textId)> lecturaComentario() const = 0;
};
