#pragma once
// What a dashboard screen that opened a web page is told when the page leaves the screen.
#include "kit/controller/WeakAnchor.h"

class CuadroDeMandoDelegate : public kit::WeakAnchor {
public:
    virtual void cancelarCuadroMando() {}
};

// The distributor dashboards' counterpart; the web container only holds it.
class CuadroDeMandoDISTDelegate : public kit::WeakAnchor {
public:
    virtual void cancelarCuadroMando() {}
};
