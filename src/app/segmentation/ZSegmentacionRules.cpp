/*
 * Answers questions about a point of sale from the values passed in, keeping no state. A field's
 * raw code passes through codigoAutorizacion first and the result feeds autorizado; alTocar then
 * takes such a yes or no as its flag.
 */
#include "app/segmentation/ZSegmentacionRules.h"

namespace {

bool tipologiaJefe(const ZSegmentacionRules::Contexto& c) { return (c.tipologia == 2 || c.tipologia == 3) && c.jefeEquipo; }

}  // namespace

bool ZSegmentacionRules::reglaCliente(const Contexto& c) {
    return (c.frente != kFrenteFA && c.clienteActivo) || tipologiaJefe(c);
}

std::optional<QString> ZSegmentacionRules::codigoAutorizacion(bool enEdicion, const std::optional<QString>& codigo,
                                                              const QString& frenteCabecera) {
    if (!enEdicion || !codigo) return std::nullopt;
    // The head record's front decides here, not the context's own: with another front "03" stays
    // "03" and autorizado refuses it.
    if (*codigo == kAutorizadoSalvoFA && frenteCabecera == kFrenteFA) return kAutorizado;
    return codigo;
}

bool ZSegmentacionRules::autorizado(const std::optional<QString>& codigo, const Contexto& c) {
    return !c.soloConsulta && codigo && *codigo == kAutorizado && c.tipologia == 1 && c.jefeEquipo;
}

ZSegmentacionRules::Celda ZSegmentacionRules::celdaCliente(const Contexto& c) {
    if (c.soloConsulta) return Celda::Deshabilitada;
    // On front "FA" an active client is not asked for: a team leader with typology 2 gets
    // Habilitada, one with typology 1 gets SegunAutorizacion.
    if (c.frente == kFrenteFA) return tipologiaJefe(c) ? Celda::Habilitada : Celda::SegunAutorizacion;
    if (!c.clienteActivo) return Celda::Deshabilitada;
    return c.jefeEquipo ? Celda::Habilitada : Celda::Deshabilitada;
}

ZSegmentacionRules::Selector ZSegmentacionRules::alTocar(Campo campo, bool autorizado, bool haySegmentacion, const Contexto& c) {
    if (c.soloConsulta) return Selector::Ninguno;
    const bool valores = autorizado && haySegmentacion;
    if (valores && c.frente == kFrenteFA) return Selector::Valores;
    // OPB and Ensena match neither test inside and fall through to the last return.
    if ((c.frente != kFrenteFA && c.clienteActivo) || tipologiaJefe(c)) {
        if (campo == Campo::TipoEstablecimiento) return Selector::TipoEstablecimiento;
        if (campo == Campo::Imagen) return Selector::NivelImagen;
    }
    return valores ? Selector::Valores : Selector::Ninguno;
}

// A record that is not pending shows its code even when cambio is 'D'.
bool ZSegmentacionRules::muestraCodigo(bool pendiente, char16_t cambio) { return !pendiente || cambio != u'D'; }
