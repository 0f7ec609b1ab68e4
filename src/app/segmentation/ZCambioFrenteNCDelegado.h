#pragma once
// What the non-beer front change screen hands its owner: the chosen front of the kind, the chosen O/P/B
// code and whether the point of sale had no front of that kind.
#include "app/segmentation/OpcionesFrenteNC.h"
#include "kit/controller/WeakAnchor.h"

#include <QString>

class ZCambioFrenteNCDelegado : public kit::WeakAnchor {
public:
    virtual void cambiarFrente(const FrenteNC& frente, const QString& codOPB, bool isNew) = 0;
    virtual QString obtenerFrenteActual() const = 0;
};
