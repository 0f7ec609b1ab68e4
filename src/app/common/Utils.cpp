/*
 * Gives the screens small stateless translations (relation types to roles, codes to typologies,
 * fronts to labels and colours), the shared web session with its basic authentication, and
 * look-ups in the bottle dictionaries held in the user defaults. Codes that may be absent come as
 * optionals, and an absent or unknown one falls to a fixed default instead of failing.
 * Credentials, time zone and dictionaries are read again at each call, so a change in the settings
 * shows at the next one; only the session is kept.
 */
#include "app/common/Utils.h"

#include "app/common/ZColorSelector.h"
#include "app/common/ZURLSession.h"
#include "app/settings/ZSettingController.h"
#include "foundation/DateFormatter.h"
#include "foundation/Dates.h"
#include "foundation/UserDefaults.h"
#include "mobile/log/Logger.h"

#include <limits>

namespace {
namespace FILE_LOCAL {

// For console lines only: an absent value prints as "(null)", which sets it apart from an empty
// text.
std::string text(const std::optional<QString>& value) { return value ? value->toStdString() : std::string("(null)"); }

// The entry of a classification code in one of the bottle dictionaries; none without a stored dictionary.
std::optional<QString> bottleEntry(const QString& key, const std::optional<QString>& codigo) {
    if (!codigo || codigo->isEmpty()) return std::nullopt;
    // Read at each call and not cached, so a dictionary stored later is used from the next look-up
    // on.
    const QVariant stored = foundation::UserDefaults::standard().objectForKey(key);
    if (!stored.isValid()) return std::nullopt;
    const QVariantMap map = stored.toMap();
    const auto it = map.constFind(*codigo);
    // An entry of another type counts as missing; it is not converted to text.
    if (it == map.constEnd() || it->typeId() != QMetaType::QString) return std::nullopt;
    return it->toString();
}

}  // namespace FILE_LOCAL
}  // namespace

std::optional<int> Utils::rolDeRelacion(const std::optional<QString>& reltyp) {
    if (!reltyp) return std::nullopt;
    if (*reltyp == kRelJefeEquipo) return kRolJefeEquipo;
    if (*reltyp == kRelEspecialistaCafe) return kRolEspecialistaCafe;
    if (*reltyp == kRelEspecialistaVino) return kRolEspecialistaVino;
    return std::nullopt;
}

std::int32_t Utils::tipologiaDeCodigo(const std::optional<QString>& tipologia) {
    // Absent and unknown codes both end as kTipologiaOtra, without a console line.
    if (!tipologia) return kTipologiaOtra;
    if (*tipologia == QLatin1String("01")) {
        MLOG_CONSOLE("TIPOLOGIA: CLIENTE_JOQ");
        return kTipologiaClienteJoq;
    }
    if (*tipologia == QLatin1String("02")) {
        MLOG_CONSOLE("TIPOLOGIA: CLIENTE_JOQ_NC");
        return kTipologiaClienteJoqNc;
    }
    if (*tipologia == QLatin1String("03")) {
        MLOG_CONSOLE("TIPOLOGIA: CLIENTE_JOQ_INDIRECTO");
        return kTipologiaClienteJoqIndirecto;
    }
    return kTipologiaOtra;
}

QString Utils::parserDistribuidorCodigoCliente(const QString& distribuidor, const std::optional<QString>& codCliente) {
    if (!codCliente) return QString();
    // Read as a scanner reads a whole number: blanks, a sign, then digits up to the first other character.
    const QString& code = *codCliente;
    // Together with the sign and digit steps below, this accepts any text: "  -12A" reads as -12,
    // while "A12" and the empty text stop before a digit and leave 0.
    qsizetype i = 0;
    while (i < code.size() && code.at(i).isSpace()) ++i;
    bool negative = false;
    if (i < code.size() && (code.at(i) == QLatin1Char('+') || code.at(i) == QLatin1Char('-'))) {
        negative = code.at(i) == QLatin1Char('-');
        ++i;
    }
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    std::int64_t value = 0;
    bool overflow = false;
    for (; i < code.size() && code.at(i) >= QLatin1Char('0') && code.at(i) <= QLatin1Char('9'); ++i) {
        const int digit = code.at(i).unicode() - u'0';
        // Once the limit is reached the value stays there and the remaining digits are only passed
        // over.
        if (overflow) continue;
        // Tested before multiplying, since signed overflow is undefined. The maximum ends in 807:
        // with 922337203685477580 read so far, a next digit 7 gives exactly the maximum and is
        // accepted, while 8 lowers the bound to 922337203685477579 and the value is held at the
        // maximum.
        if (!negative && value > (kMax - digit) / 10) {
            overflow = true;
            value = kMax;
        } else if (negative && value < (kMin + digit) / 10) {
            overflow = true;
            value = kMin;
        } else {
            // A negative number is built downwards, digit by digit, because the minimum has no
            // positive counterpart in 64 bits.
            value = value * 10 + (negative ? -digit : digit);
        }
    }
    // With distributor "D1", the code "000123" gives "D1:123", so codes that differ only in
    // leading zeros give the same text.
    return distribuidor + QLatin1Char(':') + QString::number(value);
}

QString Utils::letraTipoFrente(int tipo) {
    if (tipo == 0) return QStringLiteral("V");
    if (tipo == 1) return QStringLiteral("C");
    return QStringLiteral("I");
}

QString Utils::obtenerCodigoFrente(const std::optional<QString>& codigo, const std::optional<QString>& tipoFrente) {
    MLOG_CONSOLE("obtenerCodigoFrente %@.-%@", FILE_LOCAL::text(codigo), FILE_LOCAL::text(tipoFrente));
    if (!codigo) return QString();
    // Without a kind the label is the front's letter alone: "FA" gives "VA" for kind "V" and "A"
    // for none.
    const QString kind = tipoFrente.value_or(QString());
    if (*codigo == QLatin1String("FA")) return kind + QLatin1Char('A');
    if (*codigo == QLatin1String("FC")) return kind + QLatin1Char('C');
    if (*codigo == QLatin1String("RF")) return kind + QLatin1Char('F');
    return QString();
}

QColor Utils::obtenerColorFrente(const std::optional<QString>& frente) {
    // Made before the tests because each of the three outcomes logs it, the one without a front
    // too.
    const std::string code = FILE_LOCAL::text(frente);
    if (frente && (*frente == QLatin1String("RA") || *frente == QLatin1String("FA"))) {
        MLOG_CONSOLE("AMARILLO FRENTE %@", code);
        return ZColorSelector::frontYellow();
    }
    if (frente && (*frente == QLatin1String("RF") || *frente == QLatin1String("FF"))) {
        MLOG_CONSOLE("VERDE OSCURO FRENTE %@", code);
        return ZColorSelector::frontDarkGreen();
    }
    MLOG_CONSOLE("NARANJA FRENTE %@", code);
    return ZColorSelector::frontOrange();
}

bool Utils::esAlertaConVencimiento(const std::optional<QString>& tipo, const std::optional<QString>& categoria) {
    // Both values must be present; an absent type or category gives false.
    return tipo && *tipo == QLatin1String("ZT22") && categoria &&
           (*categoria == QLatin1String("Z81") || *categoria == QLatin1String("Z82"));
}

QString Utils::getTimeZone() { return foundation::defaultTimeZoneId(); }

void Utils::printlnDate(const QDateTime& date, const QString& text) {
    // Built at each call, so the line follows a change of the device's time zone.
    const foundation::DateFormatter formatter(QStringLiteral("dd-MM-yyyy HH:mm"), QString(), getTimeZone());
    MLOG_CONSOLE("GMT %@ -> FECHA %@", text.toStdString(), formatter.stringFromDate(date).toStdString());
}

ZURLSession& Utils::getDefaultSharedSession() {
    // Kept to the end of the process and never destroyed: its thread must not be stopped during exit.
    static ZURLSession* session = new ZURLSession(ZURLSession::Configuration{});
    return *session;
}

QByteArray Utils::basicAuthorizationValue(const QString& user, const QString& pass) {
    // The two-argument arg fills both places in one pass, so a user name that contains "%2" is
    // kept as typed. The UTF-8 bytes are what gets encoded, so accented letters take two bytes
    // each.
    const QByteArray credentials = QStringLiteral("%1:%2").arg(user, pass).toUtf8();
    return QByteArrayLiteral("Basic ") + credentials.toBase64();
}

QNetworkRequest& Utils::setHTTPBasicAuth(QNetworkRequest& request) {
    return setHTTPBasicAuth(request, getGatewayUser(), getGatewayPass());
}

QNetworkRequest& Utils::setHTTPBasicAuth(QNetworkRequest& request, const QString& user, const QString& pass) {
    request.setRawHeader(QByteArrayLiteral("Authorization"), basicAuthorizationValue(user, pass));
    // The caller's own request, changed in place and returned so that calls can be chained.
    return request;
}

QString Utils::getGatewayUser() { return ZSettingController::upperCaseLoginUser(); }

QString Utils::getGatewayPass() { return ZSettingController::syncPass(); }

std::optional<QString> Utils::getParamBotella(const std::optional<QString>& codigo, bool descLarga) {
    return FILE_LOCAL::bottleEntry(descLarga ? kBotellaDescLarga : kBotellaDescCorta, codigo);
}

bool Utils::paramBotella_EsDesarrolloBotella(const std::optional<QString>& codigo) {
    // Comparing an optional with a text is false when it is empty, so a missing code, dictionary
    // or entry answers no. The two tests below rely on the same rule.
    return FILE_LOCAL::bottleEntry(kBotellaDesarrollo, codigo) == QStringLiteral("BO");
}

bool Utils::paramBotella_EsQuorvento(const std::optional<QString>& codigo) {
    return FILE_LOCAL::bottleEntry(kBotellaQuorvento, codigo) == QStringLiteral("QV");
}

bool Utils::paramBotella_EsFacturadoPorQelt(const std::optional<QString>& codigo) {
    return FILE_LOCAL::bottleEntry(kBotellaFacturaQelt, codigo) == QStringLiteral("X");
}

QStringList Utils::paramBotella_obtenerTodosDesarrolloBotella() {
    QStringList codes;
    const QVariantMap map = foundation::UserDefaults::standard().dictionaryForKey(kBotellaDesarrollo);
    // Each key goes back through the single-code test, so entries with a value other than "BO" are
    // left out. QVariantMap is sorted by key, hence the codes come out in ascending order.
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        if (paramBotella_EsDesarrolloBotella(it.key())) codes.append(it.key());
    return codes;
}

QString Utils::paramBotella_obtenerSingleDesarrolloBotella() {
    // First in key order: with "B2" and "A7" both marked "BO", this gives "A7".
    const QStringList codes = paramBotella_obtenerTodosDesarrolloBotella();
    return codes.isEmpty() ? QString() : codes.first();
}
