#pragma once
// Class operations shared by the screens: point-of-sale lists and the user's roles on a point of sale,
// sales-front labels, colours and descriptions, pending segmentation values, alert types with an expiry,
// the device's time zone, the web session with basic authentication and the bottle parameters.
#include <QColor>
#include <QDateTime>
#include <QNetworkRequest>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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
    // Alert type "ZT22" with category "Z81" or "Z82".
    static bool esAlertaConVencimiento(const std::optional<QString>& tipo, const std::optional<QString>& categoria);

    // --- Dates ----------------------------------------------------------------------------------------------
    // The device's time zone, read at every call.
    static QString getTimeZone();
    // Writes "GMT <text> -> FECHA <date as dd-MM-yyyy HH:mm>".
    static void printlnDate(const QDateTime& date, const QString& text);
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
