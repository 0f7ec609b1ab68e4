#pragma once
// What the action header asks of the action detail: the horeca channels, where it is shown, and the texts of
// the value-list codes (empty for a code the list does not have).
#include "kit/controller/WeakAnchor.h"

#include "SUP_CMKTACTION_CHORECA_DATA.h"

#include <QString>

#include <optional>
#include <string>

class ZCabeceraAccionDelegate : public kit::WeakAnchor {
public:
    virtual mobile::ObjectList<SUP_CMKTACTION_CHORECA_DATA> canalHoreca() = 0;
    virtual bool esDetalle() const = 0;
    virtual QString obtenerDescripcionParaTipo(const std::optional<std::string>& codigo) = 0;
    virtual QString obtenerDescripcionParaEstado(const std::optional<std::string>& codigo) = 0;
    virtual QString obtenerDescripcionParaDetalleTipo(const std::optional<std::string>& codigo) = 0;
    virtual QString obtenerDescripcionParaObjectivo(const std::optional<std::string>& codigo) = 0;
};
