/*
 * Decides everything from the values handed in, today's date included, and neither reads the store
 * nor keeps state, so the same input gives the same answer on any thread. The list, the editor and
 * the summary share these tests: the approval check comes before the dates, and the policy test
 * compares sizes without sign. Number texts go in and out through the Z decimal helpers under one
 * set of rules.
 */
#include "app/commterms/CommTermsRules.h"

#include "app/common/ZDecimalFormatter.h"
#include "app/common/ZDecimalReader.h"

#include <tuple>

namespace {

// A lone "-" is not yet a number; "-3" is.
bool empiezaNumero(const QString& t) {
    if (t.isEmpty()) return false;
    if (t[0].isDigit()) return true;
    return t.size() > 1 && t[0] == u'-' && t[1].isDigit();
}

mobile::Decimal valorAbsoluto(const mobile::Decimal& d) { return d.isNegative() ? -d : d; }

}  // namespace

std::optional<mobile::Decimal> CommTermsRules::numero(const QString& text) {
    // The reader goes first, and only what it refuses is sorted here: "%" does not begin like a
    // number and gives 0, while "12.5" does and gives nothing.
    if (const auto value = ZDecimalReader::read(text, kReglasNumero)) return value;
    if (!empiezaNumero(text)) return mobile::Decimal(0);
    return std::nullopt;
}

bool CommTermsRules::fueraDePolitica(const std::optional<mobile::Decimal>& descuento,
                                     const std::optional<mobile::Decimal>& umbral) {
    // A discount of -12 against a threshold of 10 is beyond policy, since 12 > 10. Without a
    // threshold any discount other than 0 is beyond it.
    return valorAbsoluto(descuento.value_or(mobile::Decimal(0))) > umbral.value_or(mobile::Decimal(0));
}

QString CommTermsRules::estado(const std::optional<mobile::Decimal>& descuento, const std::optional<mobile::Decimal>& umbral) {
    return fueraDePolitica(descuento, umbral) ? kFuera : kDentro;
}

QString CommTermsRules::estadoConMotivo(const QString& estado, const std::optional<QString>& umbral) {
    // The state is recognised by its text, so callers must pass what estado() returned.
    if (estado != kFuera) return estado;
    return QStringLiteral("%1 (%2)").arg(estado, umbral ? QStringLiteral("supera ") + *umbral : kSinUmbral);
}

QString CommTermsRules::umbralDeLinea(const std::optional<mobile::Decimal>& umbral, const std::optional<std::string>& unidad) {
    if (!umbral) return kNoDefinido;
    // Only the unit "L" gives euros per litre; any other unit, or none, is shown as a percentage.
    return formato(*umbral, 2) + (unidad && *unidad == "L" ? QStringLiteral(" €/L") : QStringLiteral(" %"));
}

std::optional<QString> CommTermsRules::estadoEntrada(const QString& texto, const std::optional<mobile::Decimal>& umbral) {
    if (texto.isEmpty()) return std::nullopt;
    const auto valor = numero(texto);
    // Refused text gives no state, but "%" counts as 0 and does get one.
    if (!valor) return std::nullopt;
    return estado(valor, umbral);
}

QString CommTermsRules::estadoLinea(const std::optional<std::string>& status) {
    return esperaAprobacion(status) ? kPdteAprobacion : kActivo;
}

QString CommTermsRules::estadoResumen(const std::optional<std::string>& status) {
    return esperaAprobacion(status) ? kPendienteAprobacion : kActivo;
}

CommTermsRules::Lista CommTermsRules::lista(const std::optional<QDate>& fin, const std::optional<std::string>& status,
                                            const QDate& hoy) {
    // Tested before the end date, so a waiting line stays active even when its end has passed.
    if (esperaAprobacion(status)) return Lista::Activas;
    if (!fin) return Lista::Activas;
    // With today 10 May, an end on 10 May is still active and one on 9 May is historic.
    return *fin >= hoy ? Lista::Activas : Lista::Historicas;
}

CommTermsRules::Baja CommTermsRules::baja(const QString& tipo, const QDate& inicio, const std::optional<std::string>& status,
                                          const QDate& hoy) {
    // These two types are deleted whatever their dates or status.
    if (tipo == QLatin1String("07") || tipo == QLatin1String("08")) return Baja::Borrar;
    // Ending a line that starts today or later would put its end before its start.
    if (inicio >= hoy || esperaAprobacion(status)) return Baja::Borrar;
    // The start is before today here, so yesterday is never earlier than it: a line begun on 9 May
    // and removed on 10 May ends on 9 May.
    return Baja::Finalizar;
}

CommTermsRules::Tratamiento CommTermsRules::tratamiento(bool pendiente, char16_t cambio) {
    // `cambio` counts only while the line is pending; a pending 'D', for instance, ends in Nada.
    if (!pendiente || cambio == u'U') return Tratamiento::Regla;
    if (cambio == u'C') return Tratamiento::Cancelar;
    return Tratamiento::Nada;
}

int CommTermsRules::umbralAplicable(const std::vector<Claves>& filas, const Claves& producto) {
    // The wildcard works on the row's side only: a "*" in the product matches just a row that has
    // "*" too.
    auto encaja = [](const std::string& fila, const std::string& valor) { return fila == "*" || fila == valor; };
    auto peso = [](const Claves& c) {
        // Tuples compare from the left, so the first difference decides: a row naming only the
        // format beats one naming mark, container, front and manager but not the format.
        return std::make_tuple(c.format != "*", c.mark != "*", c.container != "*", c.frente != "*", c.manager != "*");
    };
    int mejor = -1;
    for (int i = 0; i < static_cast<int>(filas.size()); ++i) {
        const Claves& f = filas[static_cast<std::size_t>(i)];
        if (!encaja(f.manager, producto.manager) || !encaja(f.container, producto.container) || !encaja(f.mark, producto.mark) ||
            !encaja(f.format, producto.format) || !encaja(f.frente, producto.frente))
            continue;
        // The first of equally specific rows stays.
        if (mejor < 0 || peso(f) > peso(filas[static_cast<std::size_t>(mejor)])) mejor = i;
    }
    return mejor;
}

bool CommTermsRules::aceptaNumero(const QString& actual, int desde, int largo, const QString& insertado) {
    return ZDecimalReader::acceptsChange(actual, {desde, largo}, insertado, kReglasNumero);
}

bool CommTermsRules::aceptaComentario(const QString& actual, int desde, int largo, const QString& insertado) {
    // Deleting must pass even when the text already exceeds the limit, or it could not be
    // shortened.
    if (insertado.isEmpty()) return true;
    Q_UNUSED(desde);
    // The replaced stretch is discounted: with 250 characters and 10 selected, a paste of 15 makes
    // 255 and passes, one of 16 does not.
    return actual.size() - largo + insertado.size() <= kComentarioMaximo;
}

QString CommTermsRules::formato(const mobile::Decimal& valor, int decimales) {
    return ZDecimalFormatter::format(valor, decimales, decimales);
}

// Between 0 and 8 decimals, so no zeros are added to fill.
QString CommTermsRules::descuentoPorDefecto(const mobile::Decimal& valor) { return ZDecimalFormatter::format(valor, 0, 8); }
