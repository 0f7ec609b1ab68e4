/*
 * Supplies the activity-creation form with its Spanish titles, field names, warnings and error
 * texts. They are static inline members of a struct with no state of its own, so several sources
 * can include the header and share one definition of each. Three texts carry a %1 that the code
 * showing them must fill with QString::arg; the others are shown as they stand.
 */
#pragma once
#include "app/common/ButtonTexts.h"
// The texts of the activity-creation form, in one place.
#include <QString>

struct CreationTexts {
    static inline const QString kFecha = QStringLiteral("Fecha y Hora");
    static inline const QString kObjetivos = QStringLiteral("Objetivos");
    static inline const QString kDescripcion = QStringLiteral("Descripción");
    static inline const QString kCodigoPostal = QStringLiteral("Código Postal");
    static inline const QString kDireccion = QStringLiteral("Dirección");
    static inline const QString kNombrePdV = QStringLiteral("Nombre PdV");
    static inline const QString kPuntoVenta = QStringLiteral("Punto de Venta");
    static inline const QString kTipoActividad = QStringLiteral("Tipo Actividad");
    static inline const QString kTituloTipos = QStringLiteral("Tipo de Actividad");
    static inline const QString kCrearActividad = QStringLiteral("Crear Actividad");
    // A reference, so the form shares the button text of ButtonTexts instead of copying it.
    // Binding it does not read the string, so the order in which the two are initialized does not
    // matter.
    static inline const QString& kAceptar = ButtonTexts::kAceptar;
    static inline const QString kCamposObligatorios = QStringLiteral("Debe informar todos los campos obligatorios");
    static inline const QString kFinSemana =
        QStringLiteral("No está permitida la creación de actividades para los días Sabado y Domingo");
    // With "Bar Sol" as the argument the question reads "... en estado pendiente para Bar Sol.
    // ¿Está seguro ...".
    static inline const QString kYaExiste =
        QStringLiteral("Ya existe una actividad en estado pendiente para %1. ¿Está seguro de crear esta nueva actividad?");
    static inline const QString kDeduplicacion =
        QStringLiteral("El PdV seleccionado está en proceso de deduplicación, no es posible crear una actividad");
    // The two pieces join into one literal; the space that ends the first keeps "la" and
    // "actividad" apart.
    static inline const QString kSinFrente = QStringLiteral(
        "No está informado el frente, no se puede establecer los tipos de actividad para la creación. Agende la "
        "actividad desde la Agenda.");
    // Why the partner list is empty: the form offers only the partners the user is assigned.
    static inline const QString kSinPuntosVenta =
        QStringLiteral("No tiene puntos de venta asignados para este tipo de actividad");
    static inline const QString kSinDistribuidores =
        QStringLiteral("No tiene distribuidores asignados para este tipo de actividad");
    // The %1 stands between quotation marks of its own, so the argument is passed without any.
    static inline const QString kNingunPuntoVenta = QStringLiteral(
        "Ninguno de sus puntos de venta coincide con \"%1\". Solo se muestran los puntos de venta que tiene asignados.");
    static inline const QString kNingunDistribuidor = QStringLiteral(
        "Ninguno de sus distribuidores coincide con \"%1\". Solo se muestran los distribuidores que tiene asignados.");
    // ZActivityControl::crearActividadProximaVisita writes the same sentence out itself, so a new
    // wording here does not reach its alert.
    static inline const QString kErrorCreacion = QStringLiteral("Error al llamar la operacion de creación");
};
