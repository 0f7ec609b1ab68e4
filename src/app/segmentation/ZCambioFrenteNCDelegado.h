#pragma once
// What the non-beer front change screen hands its owner: the chosen front row of the kind, the chosen O/P/B
// code and whether the point of sale had no front of that kind.
#include "kit/controller/WeakAnchor.h"

#include <QString>

#include <memory>

class SUP_JOQ00VAL_FRENTE_NC;

class ZCambioFrenteNCDelegado : public kit::WeakAnchor {
public:
    virtual void cambiarFrente(const std::shared_ptr<SUP_JOQ00VAL_FRENTE_NC>& frente, const QString& codOPB, bool isNew) = 0;
    virtual QString obtenerFrenteActual() const = 0;
};
