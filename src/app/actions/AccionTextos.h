#pragma once
// The texts and constants the action screens show or compare with, in one place.
#include <QString>

class AccionTextos {
public:
    static inline const QString kMisAcciones = QStringLiteral("Mis Acciones");
    static inline const QString kAtras = QStringLiteral("Atrás");
    static inline const QString kFilterText = QStringLiteral("    Filtros    ");
    static inline const QString kObteniendoAcciones = QStringLiteral("Obteniendo acciones");
    static inline const QString kNoExistenAcciones = QStringLiteral("No existen acciones");
    static inline const QString kInformacionAccion = QStringLiteral("Información Acción");
    static inline const QString kMarcaFormato = QStringLiteral("Marca / Formato");
    static inline const QString kEstatusActivaciones = QStringLiteral("Estatus Activaciones");
    static inline const QString kComentario = QStringLiteral("Comentario");
    static inline const QString kObteniendoActivaciones = QStringLiteral("Obteniendo Activaciones ... ");
    static inline const QString kNoExistenActivaciones = QStringLiteral("No existen Activaciones");
    static inline const QString kUbicacionDesconocida = QStringLiteral("Ubicación desconocida");
    static inline const QString kSinDescripcion = QStringLiteral("Sin descripción");
    static inline const QString kBuscar = QStringLiteral("Buscar");
    static inline const QString kLimpiarFiltros = QStringLiteral("Limpiar Filtros");
    // The notification the loading thread of the actions screen posts when the lists are read.
    static inline const QString kOnAccionesEnd = QStringLiteral("ON_ACCIONES_END");
    // STANDARDADDRESS of a point of sale's standard address; ACCION_ANT of an action carried over.
    static inline const char* const kAddressStandarAddress = "X";
};
