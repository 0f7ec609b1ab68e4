/*
 * Holds the Spanish texts as inline constants, so every source file that includes them shares one
 * object per text.
 */
#pragma once
#include "app/common/ButtonTexts.h"
// The texts of the special-agreement screens, in one place.
#include <QString>

namespace agreements::texts {

inline const QString kTitulo = QStringLiteral("Acuerdos Especiales");
// Accented letters stand directly in the source, so the file has to stay in the encoding the
// compiler reads, normally UTF-8.
inline const QString kAtras = QStringLiteral("Atrás");
inline const QString kVivos = QStringLiteral("Vivos");
inline const QString kHistoricos = QStringLiteral("Históricos");
inline const QString kInformacion = QStringLiteral("Información");
inline const QString kSinAcuerdos = QStringLiteral("Este PdV no tiene acuerdos especiales");
inline const QString kSinHistoricos = QStringLiteral("Este PdV no tiene acuerdos especiales históricos");
// A reference and not a copy: the button wording is kept in ButtonTexts, and a change there shows
// here too.
inline const QString& kAceptar = ButtonTexts::kAceptar;

// Header card tabs.
inline const QString kTabInformacion = QStringLiteral("Información General");
inline const QString kTabImportes = QStringLiteral("Importes");
inline const QString kTabRentabilidad = QStringLiteral("Rentabilidad");
// The wording differs from the constant's name: the tab reads "Condiciones".
inline const QString kTabDetalle = QStringLiteral("Condiciones");

// General information.
inline const QString kInfoGeneralPdV = QStringLiteral("Información General del PdV");
// This block labels single values, so each text stands alone and can be reworded without touching
// the others.
inline const QString kNumeroAcuerdo = QStringLiteral("Nº de Acuerdo");
inline const QString kFechaDeInicio = QStringLiteral("Fecha de inicio");
inline const QString kFechaDeFin = QStringLiteral("Fecha de Fin");
inline const QString kTipoDeAcuerdo = QStringLiteral("Tipo de Acuerdo");
inline const QString kPlazos = QStringLiteral("Plazos");
inline const QString kCosteTeoricoGeneral = QStringLiteral("Coste Teórico");
inline const QString kClienteEspecifico = QStringLiteral("Cliente Específico");
inline const QString kPdVTitular = QStringLiteral("PdV Titular del acuerdo");
inline const QString kEstadoAcuerdo = QStringLiteral("Estado del acuerdo");

// Amounts tab.
inline const QString kImporteAcuerdo = QStringLiteral("Importe Acuerdo");
// This label and the next differ only in "Acumulado": the first names the running total, the
// second does not, so they are not interchangeable.
inline const QString kImporteAcumuladoAmortizado = QStringLiteral("Importe Acumulado Amortizado");
inline const QString kImporteAmortizado = QStringLiteral("Importe Amortizado");
inline const QString kSaldoContrato = QStringLiteral("Saldo según contrato");
inline const QString kImporteNoConsumido = QStringLiteral("Importe no consumido");
inline const QString kCuotasImpagadas = QStringLiteral("Cuotas impagadas");
inline const QString kImporteProvisionado = QStringLiteral("Importe acumulado provisionado");

// Profitability tab.
inline const QString kRentabilidadAcuerdo = QStringLiteral("Rentabilidad del acuerdo");
inline const QString kLitrosPactados = QStringLiteral("Litros pactados");
inline const QString kConsumoAcumulado = QStringLiteral("Consumo acumulado");
inline const QString kLitrosPendientes = QStringLiteral("Litros pendientes");
inline const QString kUltimaAmortizacion = QStringLiteral("F. ult. amortización");

// Data panel.
inline const QString kGarantias = QStringLiteral("Garantías");
inline const QString kPdVsAsoc = QStringLiteral("PdVs Asoc.");
// Three captions in one string, parted by line breaks. Adding, dropping or moving one shifts the
// captions after it, so any values lined up with them have to follow the same order.
inline const QString kGarantiaCaptions = QStringLiteral("Tipo de Garantía\nImporte de la Garantía\nFecha fin de la Garantía");
// Six captions in one string; the three "Cnt. Amortizada" lines differ only in the words in
// brackets, so their order matters.
inline const QString kRentabilidadCaptions = QStringLiteral(
    "Fecha\nConsumo\nCnt. Amortizada(consumo)\nCnt. Amortizada(efectivo)\nCnt. Amortizada(tiempo)\n% desviación(tiempo)");
inline const QString kAsociadoCaptions = QStringLiteral("Código\nNombre");

// Condition details.
inline const QString kCondiciones = QStringLiteral("Condiciones del Acuerdo: %1");
inline const QString kAccionEspecial = QStringLiteral("Acción Especial");
// Five column titles found by position, 0 for "Código" to 4 for "UM". A plain array does not check
// its index, so code that walks it has to stop at five.
inline const QString kDetailHeaders[] = {QStringLiteral("Código"), QStringLiteral("Descripción"), QStringLiteral("Importe"),
                                         QStringLiteral("Por"), QStringLiteral("UM")};
inline const QString kCerrar = QStringLiteral("Cerrar");

// Earlier screen.
inline const QString kTituloPdV = QStringLiteral("Acuerdos especiales: %1");
// Also five titles by position, but for other columns: only the first, "Código", matches
// kDetailHeaders, so the two arrays cannot stand in for each other.
inline const QString kHeaderTitles[] = {QStringLiteral("Código"), QStringLiteral("Municipio"), QStringLiteral("Distribuidor"),
                                        QStringLiteral("Canal Horeca"), QStringLiteral("Frente")};
// Same wording as kTabInformacion but a separate constant, so the menu and the tab can change
// independently; rewording both takes two edits.
inline const QString kMenuInfGeneral = QStringLiteral("Información General");
inline const QString kMenuActividades = QStringLiteral("Actividades");
// Repeats the wording of kTitulo, again as a text of its own.
inline const QString kMenuAcuerdos = QStringLiteral("Acuerdos Especiales");
inline const QString kMenuVentas = QStringLiteral("Información de Ventas");
inline const QString kMenuIdB = QStringLiteral("Información IdB");
inline const QString kDatosFinancieros = QStringLiteral("Datos Financieros");
inline const QString kSituacionActual = QStringLiteral("Situación Actual");

}  // namespace agreements::texts
