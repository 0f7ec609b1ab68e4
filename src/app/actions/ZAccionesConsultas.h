#pragma once
// What the action screens read from the marketing package: the actions by date, the filter of the actions
// screen over type, status, brand and horeca channels, whether an action is new, the texts of the value-list
// codes, and the leads of an action with their points of sale. Every lookup takes values as bound parameters.
#include "SUP_CMKTACTION.h"
#include "SUP_CMKTACTION_CHORECA_DATA.h"
#include "SUP_CMKTLEAD.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

class ZAccionesConsultas {
public:
    ZAccionesConsultas() = delete;

    // The criteria of the filter form as the actions screen reads them: codes, the brand text, channel codes.
    struct Criterios {
        std::optional<std::string> tipo;              // ACTION_TYPE
        std::optional<std::string> estado;            // ACTION_STS_COD
        std::optional<QString> marca;                 // a part of a product description; empty matches every product
        std::optional<std::vector<QString>> canales;  // HORECA_COD values
        bool vacios() const { return !tipo && !estado && !marca && !canales; }
    };

    static mobile::ObjectList<SUP_CMKTACTION> accionesPorFecha();
    // The actions that meet every criterion given, or nothing when none is given (the list shown stays). A
    // brand or channel that several rows of one action match lists the action once, where its first row is.
    static std::optional<mobile::ObjectList<SUP_CMKTACTION>> filtrar(const Criterios& criterios);
    // The channel rows of the actions with any of the codes; every row without codes.
    static mobile::ObjectList<SUP_CMKTACTION_CHORECA_DATA> accionesPorCanales(const std::vector<QString>& codigos);
    // NO only for a found action carried over from before (ACCION_ANT "X"); a failed lookup counts as new.
    static bool esAccionNueva(const std::optional<QString>& actionId);

    // The leads of an action in the order of their points of sale's names (see AccionReglas::ordenarPorNombre).
    static mobile::ObjectList<SUP_CMKTLEAD> activacionesOrdenadas(const QString& actionId);
    static mobile::ObjectList<SUP_CMKTLEAD> ordenarPorNombre(const mobile::ObjectList<SUP_CMKTLEAD>& leads);
    // NAME of the lead's point of sale; nothing when the point of sale is not on the device.
    static std::optional<QString> nombrePdv(const std::optional<std::string>& bp);
    // The status text of a lead status code, empty when the value list has no such code.
    static QString textoEstadoLead(const std::optional<std::string>& codigo);
};
