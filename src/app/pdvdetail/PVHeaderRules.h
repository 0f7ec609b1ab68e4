#pragma once
// The header card's rows: how many, their titles for a point of sale held on the device (downloaded) or known
// only from the list or the server search, and what the last row says about a change of the beer front.
#include <QString>

class PVHeaderRules {
public:
    static inline const QString kEnviadaConAprobacion = QStringLiteral("Enviada petición de cambio de frente con aprobación.");
    static inline const QString kSeHaEnviadoConAprobacion =
        QStringLiteral("Se ha enviado una petición de cambio de frente con aprobación.");
    static inline const QString kRealizandoPeticion =
        QStringLiteral("Actualmente se está realizando una petición de cambio de frente");
    static inline const QString kActividadesAbiertasDescargado =
        QStringLiteral("El PdV tiene actividades abiertas.NO se puede realizar el cambio de frente.");
    static inline const QString kActividadesAbiertasNoDescargado =
        QStringLiteral("El PdV tiene actividades abiertas. NO se puede realizar el cambio de frente.");
    static inline const QString kWorkFlow = QStringLiteral("WorkFlow");
    static inline const QString kLocalizador = QStringLiteral("Localizador");
    static inline const QString kNuevaSegmentacion = QStringLiteral("Nueva segmentación");

    // What a row shows.
    enum class Row {
        Codigo,
        Municipio,
        Calle,
        CodigoPostal,
        CanalHoreca,
        Distribuidor,
        FrenteCerveza,
        Frente,
        FrenteCafe,
        FrenteVino,
        FrenteIndirecto,
        Estado,
        Vacia
    };

    static int rowCount(bool existePDV, bool isRoot) { return 9 + (isRoot ? 1 : 0) + (existePDV ? 0 : 1); }
    static Row row(int index, bool existePDV);
    static QString title(Row row);
    static int statusRow(bool existePDV) { return existePDV ? 8 : 9; }

    // The status row.
    struct Status {
        QString text;          // empty: no text
        bool asLabel = false;  // a two-line label next to the button; otherwise the row's own title
        bool button = false;   // the "WorkFlow" button
    };
    static Status status(bool pending, bool workflow, bool existePDV, bool isRoot);
    // The "WorkFlow" button is enabled for the team leader of a point of sale of typology 1.
    static bool workflowEnabled(int tipologia, bool leader) { return tipologia == 1 && leader; }
};
