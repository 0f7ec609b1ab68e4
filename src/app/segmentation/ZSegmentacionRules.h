#pragma once
// Who may see and change each segmentation field of a point of sale, as plain answers of the point of sale's
// context: its beer front, the head record's front, its typology, whether the user is team leader on it and
// whether it has an active back-end client; nothing may be changed on a point of sale of another's list.
#include <QString>

#include <optional>

class ZSegmentacionRules {
public:
    static inline const QString kFrenteFA = QStringLiteral("FA");
    static inline const QString kRelacion = QStringLiteral("ZSGJOQ");
    static inline const QString kAutorizado = QStringLiteral("02");
    static inline const QString kAutorizadoSalvoFA = QStringLiteral("03");

    struct Contexto {
        QString frente;          // the context's beer front
        QString frenteCabecera;  // the head record's front
        int tipologia = 0;
        bool jefeEquipo = false;
        bool clienteActivo = false;
        // Another's point of sale found by the server search: the back end refuses every change of it.
        bool soloConsulta = false;
    };

    // The segmentation fields, in their rows.
    enum class Campo { TipoEstablecimiento, Imagen, OPB, Ensena };
    // The establishment type and the image level show and change the back-end client's records (under
    // reglaCliente) rather than the main-package segmentation.
    static bool campoCliente(Campo campo) { return campo == Campo::TipoEstablecimiento || campo == Campo::Imagen; }
    static bool reglaCliente(const Contexto& c);
    // The authorization code of a field, after the "03" on front "FA" is read as "02". `enEdicion` is false in
    // any build other than the one the authorization table is for.
    static std::optional<QString> codigoAutorizacion(bool enEdicion, const std::optional<QString>& codigo,
                                                     const QString& frenteCabecera);
    static bool autorizado(const std::optional<QString>& codigo, const Contexto& c);

    // How the client's fields are drawn once the authorization has decided.
    enum class Celda { SegunAutorizacion, Habilitada, Deshabilitada };
    static Celda celdaCliente(const Contexto& c);

    // What a tap on a row of the segmentation section opens. `haySegmentacion`: the point of sale has its
    // segmentation row (without it a main-package value has nowhere to go, so it is not offered).
    enum class Selector { Ninguno, Valores, TipoEstablecimiento, NivelImagen };
    static Selector alTocar(Campo campo, bool autorizado, bool haySegmentacion, const Contexto& c);

    // Whether a client record's code is shown in its pending state: everything but a pending deletion.
    static bool muestraCodigo(bool pendiente, char16_t cambio);

    static bool mostrarSegmentador(const Contexto& c) { return !c.soloConsulta && c.jefeEquipo && c.clienteActivo; }
    static bool puedeCambiarTemporalidad(const Contexto& c) { return !c.soloConsulta && c.tipologia == 1 && c.jefeEquipo; }
    // Image level "1" cannot be chosen.
    static bool imagenElegible(const QString& codigo) { return codigo != QStringLiteral("1"); }
};
