#pragma once
// The rules of the task screens, free of views and databases: which buttons and title the task detail shows,
// whether a task can be cancelled, and how the list and the header write a task's facts.
#include "mobile/values/Date.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

class TareaReglas {
public:
    // What the store knows of a task's activity: the type of the open and of the closed activity with the
    // task's ACTVT_ID, each only when that activity exists.
    struct Actividad {
        bool abierta = false;
        std::optional<std::string> tipoAbierta;
        bool cerrada = false;
        std::optional<std::string> tipoCerrada;
    };

    // A follow-up activity ("ZP60" ... "ZS62") forbids cancelling the task tied to it.
    static bool esActividadDeSeguimiento(const std::optional<std::string>& tipo);
    // A task without activity cannot be cancelled; the open activity decides before the closed one.
    static bool sePuedeAnular(const Actividad& actividad);
    static bool tieneActividad(const std::optional<std::string>& actvtId, const Actividad& actividad);

    enum class Interlocutor { Ninguno, PuntoDeVenta, Distribuidor };
    // "ZCRPDV" is a point of sale, the empty text none, any other role (or none) a distributor.
    static Interlocutor interlocutor(const std::optional<std::string>& rol);

    // The task detail's bar: the title, the partner button and "Ver Actividad", and the toolbar's frame.
    struct Barra {
        QString titulo;
        QString botonInterlocutor;  // "Ver PdV", "Ver Distribuidor" or empty
        bool verActividad = false;
        int anchoToolbar = 200;
        int altoToolbar = 41;
        int yToolbar = 3;
        bool conToolbar = false;  // the toolbar is the item's right item
    };
    static Barra barra(const std::optional<std::string>& rol, const std::optional<std::string>& nombreInterlocutor,
                       const std::optional<std::string>& descripcion, bool tieneActividad);

    // The header's rows.
    static QString importancia(const std::optional<std::string>& prioridad);
    static QString estado(const std::optional<std::string>& status);
    struct Responsable {
        std::optional<std::string> isMain, nombre, apellido;
    };
    // The first responsible marked "X" decides, complete or not.
    static QString gestor(const std::vector<Responsable>& responsables);
    static QString categoria(const std::optional<std::string>& descripcion);
    static QString fecha(const std::optional<mobile::Date>& fecha);

    // The list's rows.
    static QString capitalizado(const QString& nombre);
    static QString vencimiento(const std::optional<mobile::Date>& fecha);
};
