#pragma once
// Class operations shared by the screens: point-of-sale lists and the user's roles on a point of sale,
// sales-front labels, colours and descriptions, pending segmentation values, alert types with an expiry,
// the device's time zone, the web session with basic authentication and the bottle parameters.
#include <QColor>
#include <QDateTime>
#include <QNetworkRequest>
#include <QString>
#include <QStringList>

#include "mobile/values/Lists.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SUP_JOQ00CLIE_SEGMENTACION;
class SUP_JOQ00PDV_JOQ;
class SUP_JOQ00PDV_JOQ_REL;
class SUP_JOQ00VAL_FRENTE_NC;
class SUP_MIRVOPDV_HEAD;
class SUP_MIRVOPDV_HEAD_LDCTRL;
class SUP_MIRVOPDV_LDCTRL;
class ZURLSession;

class Utils {
public:
    Utils() = delete;

    // Roles of a user on a point of sale, by relation type.
    static constexpr int kRolJefeEquipo = 0;
    static constexpr int kRolEspecialistaCafe = 1;
    static constexpr int kRolEspecialistaVino = 2;
    static inline const QString kRelJefeEquipo = QStringLiteral("ZPDVJE");
    static inline const QString kRelEspecialistaCafe = QStringLiteral("ZPDVE1");
    static inline const QString kRelEspecialistaVino = QStringLiteral("ZPDVE2");
    // Typologies of a back-end point of sale; 4 is every other case.
    static constexpr std::int32_t kTipologiaClienteJoq = 1;
    static constexpr std::int32_t kTipologiaClienteJoqNc = 2;
    static constexpr std::int32_t kTipologiaClienteJoqIndirecto = 3;
    static constexpr std::int32_t kTipologiaOtra = 4;

    // --- Point-of-sale lists ---------------------------------------------------------------------------------
    // Own points of sale (fronts "FA", "RF", "RC"), ascending by key, less those the user holds a relation on
    // other than team leader. The activity type is not used.
    static mobile::ObjectList<SUP_MIRVOPDV_HEAD> obtenerPuntosVenta(const QString& tipoActividad, const QString& usuario);
    // The same for the potential points of sale (fronts "FC", "RP").
    static mobile::ObjectList<SUP_MIRVOPDV_HEAD> obtenerPuntosVentaPotenciales(const QString& tipoActividad,
                                                                               const QString& usuario);
    // Every point of sale, without repeats, ascending by name. Neither argument is used.
    static mobile::ObjectList<SUP_MIRVOPDV_HEAD> obtenerPuntosVentaIndirecto(const QString& tipoActividad,
                                                                             const QString& usuario);
    // The user's relations whose role is not team leader, without repeats, ascending by point of sale.
    static mobile::ObjectList<SUP_JOQ00PDV_JOQ_REL> pdvNoAsignadosAlUsuario(const QString& usuario);

    // --- Back-end records of a point of sale ------------------------------------------------------------------
    static std::shared_ptr<SUP_JOQ00PDV_JOQ> getPDV_JOQ(const std::optional<QString>& pkPDV);
    // 1 to 4 (see tipologiaDeCodigo); 4 without a key or a record.
    static std::int32_t getTipologia(const std::optional<QString>& pkPDV);
    // Every user relation of the point of sale; none without a key.
    static std::optional<mobile::ObjectList<SUP_JOQ00PDV_JOQ_REL>> getTipologia_Usuarios(const std::optional<QString>& pkPDV);
    // The role numbers of the user on the point of sale, one per relation row in row order (other role codes
    // add nothing).
    static std::optional<std::vector<int>> getTipologia_Usuarios(const QString& pkPDV, const QString& userID);
    // The segmentation row of a client and front kind (0 "V", 1 "C", any other "I").
    static std::shared_ptr<SUP_JOQ00CLIE_SEGMENTACION> getCliSegmentacion(const QString& codCliente, int tipoFrente);
    static bool esClienteActivo(const QString& pkPDV);
    // The load-control row of the point of sale for the upper-cased synchronization user, or none.
    static std::shared_ptr<SUP_MIRVOPDV_LDCTRL> dinamicQueryPdvLdctrl(const QString& pkPDV);
    static std::shared_ptr<SUP_MIRVOPDV_HEAD_LDCTRL> dinamicQueryPdvHeadLdctrl(const QString& pkPDV);

    // --- Roles and typologies -------------------------------------------------------------------------------
    // The role number of a relation type; none for any other type.
    static std::optional<int> rolDeRelacion(const std::optional<QString>& reltyp);
    // The typology of a TIPOLOGIA code ("01" 1, "02" 2, "03" 3, anything else 4), with its console line.
    static std::int32_t tipologiaDeCodigo(const std::optional<QString>& tipologia);
    // "%@:%@" of the distributor and the client code read as a whole number (leading zeros dropped); the empty
    // text without a client code. A code that does not begin with a number reads as 0.
    static QString parserDistribuidorCodigoCliente(const QString& distribuidor, const std::optional<QString>& codCliente);

    // --- Sales fronts ---------------------------------------------------------------------------------------
    // The kind letter of a non-beer front index: 0 "V", 1 "C", any other "I".
    static QString letraTipoFrente(int tipo);
    // The kind letter followed by "A" for "FA", "C" for "FC", "F" for "RF"; the empty text otherwise.
    static QString obtenerCodigoFrente(const std::optional<QString>& codigo, const std::optional<QString>& tipoFrente);
    // Yellow for "RA"/"FA", dark green for "RF"/"FF", orange for anything else (none included).
    static QColor obtenerColorFrente(const std::optional<QString>& frente);
    // The label of a segmentation row's front with its kind as letter; the empty text without a front.
    static QString obtenerCodigoFrente(const SUP_JOQ00CLIE_SEGMENTACION& row);
    static QColor obtenerColorFrente(const SUP_JOQ00CLIE_SEGMENTACION* row);
    // The description of a classification code; the empty text for no code or no row.
    static QString traducirOPB(const std::optional<QString>& codigo);
    // The description of a front of a kind (0 "V", 1 "C", any other "I"); the empty text when there is none
    // or the look-up fails.
    static QString traducirFRENTE(const std::optional<QString>& frente, int tipoFrente);
    // The non-beer fronts whose kind contains the letter of the index (0 "V", 1 "C", 2 "I"); every front for
    // another index.
    static mobile::ObjectList<SUP_JOQ00VAL_FRENTE_NC> getFrentesNC(int tipo);

    // --- Pending segmentation values ------------------------------------------------------------------------
    // The pending segmentation object nearest the end of the pending list whose queued change (update for
    // pending change 'U', create for 'C') carries the client and the kind (1 "C", 2 "I", any other "V").
    static std::shared_ptr<SUP_JOQ00CLIE_SEGMENTACION> isPendingItemClieSegmentacion(const QString& codCliente, int tipoFrenteNC);
    // The pending change of the selected point of sale's client (PdVItemSeleccionado) with the same front as the
    // row, nearest the end of the pending list; else the row itself.
    static std::shared_ptr<SUP_JOQ00CLIE_SEGMENTACION> isPendingItemClieSegmentacion(
        const std::shared_ptr<SUP_JOQ00CLIE_SEGMENTACION>& row);
    // The pending front / kind of an object: of its queued update when its pending change is 'U', else of its
    // queued create.
    static std::optional<QString> getCodFrente_CliSegmentacion(SUP_JOQ00CLIE_SEGMENTACION* object);
    static std::optional<QString> getTipoFrente_CliSegmentacion(SUP_JOQ00CLIE_SEGMENTACION* object, int tipo);
    // The description of the pending front of the client and kind; none when nothing is pending.
    static std::optional<QString> getFrente_CliSegmentacion(const QString& codCliente, int tipoFrenteNC);
    static std::optional<QString> getTipoFrente_CliSegmentacion(const QString& codCliente, int tipoFrenteNC);
    static std::optional<QString> getFrente_CliSegmentacion(SUP_JOQ00CLIE_SEGMENTACION* object, int tipo);

    // Alert type "ZT22" with category "Z81" or "Z82".
    static bool esAlertaConVencimiento(const std::optional<QString>& tipo, const std::optional<QString>& categoria);

    // --- Dates ----------------------------------------------------------------------------------------------
    // The device's time zone, read at every call.
    static QString getTimeZone();
    // Writes "GMT <text> -> FECHA <date as dd-MM-yyyy HH:mm>".
    static void printlnDate(const QDateTime& date, const QString& text);
    // Writes the row counts of the back-end client package, with the value lists' rows, and of the points of
    // sale.
    static void getStatusMBO();
    // The same, counted on a worker: every table is read in full, which a tap must not wait for.
    static void logStatusMBO();
    static void viewObjectPending() {}

    // --- Web session and basic authentication ----------------------------------------------------------------
    // The shared session, made on first use and kept for the life of the process.
    static ZURLSession& getDefaultSharedSession();
    // Sets "Authorization: Basic ..." from the directory credentials, replacing an earlier value.
    static QNetworkRequest& setHTTPBasicAuth(QNetworkRequest& request);
    static QNetworkRequest& setHTTPBasicAuth(QNetworkRequest& request, const QString& user, const QString& pass);
    // "Basic " and the Base64 of the UTF-8 bytes of "user:pass".
    static QByteArray basicAuthorizationValue(const QString& user, const QString& pass);
    static QString getGatewayUser();
    static QString getGatewayPass();

    // --- Bottle parameters ----------------------------------------------------------------------------------
    static inline const QString kBotellaDescCorta = QStringLiteral("keyuserdefaultsparametrizacionbotelladesccorta");
    static inline const QString kBotellaDescLarga = QStringLiteral("keyuserdefaultsparametrizacionbotelladesclarga");
    static inline const QString kBotellaDesarrollo = QStringLiteral("keyuserdefaultsparametrizaciondesarrollobotella");
    static inline const QString kBotellaQuorvento = QStringLiteral("keyuserdefaultsparametrizacionbotellaquorvento");
    static inline const QString kBotellaFacturaQelt = QStringLiteral("keyuserdefaultsparametrizacionbotellafactugqelt");

    // The stored description of a classification code; none for no code, no dictionary or no entry.
    static std::optional<QString> getParamBotella(const std::optional<QString>& codigo, bool descLarga);
    static bool paramBotella_EsDesarrolloBotella(const std::optional<QString>& codigo);
    static bool paramBotella_EsQuorvento(const std::optional<QString>& codigo);
    static bool paramBotella_EsFacturadoPorQelt(const std::optional<QString>& codigo);
    static QStringList paramBotella_obtenerTodosDesarrolloBotella();
    // The first bottle-development code, or the empty text.
    static QString paramBotella_obtenerSingleDesarrolloBotella();
};
