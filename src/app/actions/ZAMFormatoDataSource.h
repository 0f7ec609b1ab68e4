#pragma once
// What the brand and format list takes from the action detail.
#include "kit/controller/WeakAnchor.h"

#include "SUP_CMKTACTION_PROD_DATA.h"

class ZAMFormatoDataSource : public kit::WeakAnchor {
public:
    virtual mobile::ObjectList<SUP_CMKTACTION_PROD_DATA> listaMarcas() = 0;
    virtual void navegacionDelMaestro() = 0;
};
