#pragma once
// What the action filter form tells its owner: the criteria of a search, a blanked form, and the horeca list to
// show (the form is already its delegate).
#include "kit/controller/WeakAnchor.h"

#include "app/pdvfilters/PVFilterForm.h"

#include "SUP_CMKTACTION_STATUS_CUST.h"
#include "SUP_CMKTACTION_TYPE_CUST.h"

#include <memory>
#include <optional>
#include <vector>

class PVHorecaFilter;

// The criteria of one search: a field is set only when the form holds a value for it.
struct ZFiltroAccionCriterios {
    std::shared_ptr<SUP_CMKTACTION_TYPE_CUST> tipo;             // "HAB_TYPE"
    std::optional<QString> marca;                               // "HAB_MARK"
    std::optional<std::vector<PVFilterForm::Channel>> canales;  // "HAB_CHANNEL"
    std::shared_ptr<SUP_CMKTACTION_STATUS_CUST> estatus;        // "HAB_STATUS"
    bool vacios() const { return !tipo && !marca && !canales && !estatus; }
};

class ZFiltroAccionDelegate : public kit::WeakAnchor {
public:
    virtual void buscarCon(const ZFiltroAccionCriterios& criterios) = 0;
    virtual void limpiarFiltrosDelegado() = 0;
    virtual void mostrarFiltroCanalHoreca(PVHorecaFilter* filtro) = 0;
};
