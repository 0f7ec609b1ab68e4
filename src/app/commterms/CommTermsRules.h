#pragma once
// The rules of a point of sale's commercial conditions, apart from any screen: numbers typed in Spanish, the test of
// a discount against the policy's threshold, which list a line belongs to, what removing a line does, which
// threshold applies to a product, and what the editor's fields accept.
#include "app/common/ZDecimalReader.h"
#include "mobile/values/Decimal.h"

#include <QDate>
#include <QString>

#include <optional>
#include <string>
#include <vector>

class CommTermsRules {
public:
    CommTermsRules() = delete;

    static inline const QString kDentro = QStringLiteral("Dentro de política");
    static inline const QString kFuera = QStringLiteral("Fuera de política");
    static inline const QString kActivo = QStringLiteral("Activo");
    static inline const QString kPdteAprobacion = QStringLiteral("Pdte. Aprobación");
    static inline const QString kPendienteAprobacion = QStringLiteral("Pendiente de Aprobación");
    static inline const QString kStatusFuera = QStringLiteral("F");
    static inline const QString kNoDefinido = QStringLiteral("No definido");
    static inline const QString kSinUmbral = QStringLiteral("sin umbral definido");
    static constexpr int kComentarioMaximo = 255;

    // The discount and units: Spanish numbers that may be negative.
    static inline const ZNumberRules kReglasNumero{true, mobile::Decimal::kScale};
    // A number as a Spanish user writes it (ZDecimalReader). A text that does not start with a digit (the field's
    // "%", the empty text) reads as 0; anything else that is not such a number is refused (nothing), so "12.5"
    // never reads as 125.
    static std::optional<mobile::Decimal> numero(const QString& text);

    // The in-policy test, one rule for a stored line and for one being entered: out of policy when the size of
    // the discount is above the threshold; a missing value counts as 0, equal is within.
    static bool fueraDePolitica(const std::optional<mobile::Decimal>& descuento, const std::optional<mobile::Decimal>& umbral);
    static QString estado(const std::optional<mobile::Decimal>& descuento, const std::optional<mobile::Decimal>& umbral);
    // The entered form: the field's text as typed. Nothing when the text is empty or not a number.
    static std::optional<QString> estadoEntrada(const QString& texto, const std::optional<mobile::Decimal>& umbral);
    // What the policy row shows: the state, and for a line out of policy what it is judged against: the threshold it
    // exceeds ("Fuera de política (supera 10,00 %)"), or that none applies ("Fuera de política (sin umbral definido)").
    static QString estadoConMotivo(const QString& estado, const std::optional<QString>& umbral);
    // A stored line's threshold as the editor shows it: two decimals and the line's unit ("10,00 %", "0,25 €/L"), or
    // "No definido" where the line has none.
    static QString umbralDeLinea(const std::optional<mobile::Decimal>& umbral, const std::optional<std::string>& unidad);
    // The approval status of a line in the list ("Pdte. Aprobación") and in the summary ("Pendiente de Aprobación").
    static bool esperaAprobacion(const std::optional<std::string>& status) { return status && *status == "F"; }
    static QString estadoLinea(const std::optional<std::string>& status);
    static QString estadoResumen(const std::optional<std::string>& status);

    // Which list a line belongs to on `hoy`: active while its end is today or later, while it has no end, or while it
    // waits for approval; historic once it ended before today and does not wait (a line without status included).
    enum class Lista { Activas, Historicas };
    static Lista lista(const std::optional<QDate>& fin, const std::optional<std::string>& status, const QDate& hoy);

    // Removing a stored line: types "07" and "08", a line that has not started before today and one waiting for
    // approval are deleted; any other ends yesterday.
    enum class Baja { Borrar, Finalizar };
    static Baja baja(const QString& tipo, const QDate& inicio, const std::optional<std::string>& status, const QDate& hoy);
    // By the line's pending state: a creation not yet sent is cancelled; an update or a line without local changes
    // follows the rule above; any other pending change is left alone.
    enum class Tratamiento { Cancelar, Regla, Nada };
    static Tratamiento tratamiento(bool pendiente, char16_t cambio);

    // One threshold row's keys; "*" stands for any value.
    struct Claves {
        std::string manager, container, mark, format, frente;
    };
    // The row that applies to a product: among the rows whose every key matches (or is "*"), the most specific,
    // an exact format weighing most, then brand, container, front and manager. -1 when none applies.
    static int umbralAplicable(const std::vector<Claves>& filas, const Claves& producto);

    // The discount and units fields: a deletion always; a typed character only when it is a digit or ","; a paste
    // only when the text it makes is a whole number.
    static bool aceptaNumero(const QString& actual, int desde, int largo, const QString& insertado);
    // The comment: never longer than the column, pastes included.
    static bool aceptaComentario(const QString& actual, int desde, int largo, const QString& insertado);

    // Fixed decimals in Spanish form ("1.234,50").
    static QString formato(const mobile::Decimal& valor, int decimales);
    // A default discount as the field shows it, keeping its decimals (12.4 gives "12,4").
    static QString descuentoPorDefecto(const mobile::Decimal& valor);
};
