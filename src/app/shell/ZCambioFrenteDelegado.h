#pragma once
// What the beer front change request asks of its owner (the point-of-sale header): the current front, and the
// request itself, handed over once on confirmation.
#include "kit/controller/WeakAnchor.h"

#include <QString>

#include <optional>

class ZCambioFrenteDelegado : public kit::WeakAnchor {
public:
    // `conWF`: the change waits for the back end's approval; the comment goes with it (none without).
    virtual void cambiarFrente(const std::optional<QString>& frente, bool conWF, const std::optional<QString>& comentario) = 0;
    virtual std::optional<QString> obtenerFrenteActual() const = 0;
};
