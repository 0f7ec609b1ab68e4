#pragma once
// The rules of a point of sale's back-end financial screens as pure functions: the payment forms decoded, the
// customer number of a search, the financial situation's message, the texts of conditions and rappels, the
// installed-base order button and reasons, and the profit-and-loss titles.
#include "mobile/values/Date.h"
#include "mobile/values/Decimal.h"

#include <QString>

#include <map>
#include <optional>
#include <string>
#include <vector>

class FinanceRules {
public:
    FinanceRules() = delete;

    // --- Payments ------------------------------------------------------------------------------------------
    // One line per code of `paymentForm` ("0" skipped), each the code's text and a line feed; a code without
    // a text gives no line.
    static QString formasDePago(const std::optional<std::string>& paymentForm, const std::map<std::string, std::string>& texts);

    // --- Financial situation ---------------------------------------------------------------------------------
    // The customer of a search: the second colon-separated field when there is a colon, left-filled with "0"
    // to `length` characters; a longer text stays as it is.
    static QString rellenaConCeros(const std::optional<QString>& text, int length);
    // The message after a query. `dbwae` is the currency of the credit record; nothing when there is no record.
    static std::optional<QString> mensaje(const std::optional<std::string>& dbwae, std::size_t debts);
    static inline const QString kSinCredito = QStringLiteral("Este PdV no tiene  información de límite de crédito.");
    static inline const QString kSinDeuda = QStringLiteral("Este PdV no tiene información de deuda.");
    static inline const QString kSinCreditoNiDeuda =
        QStringLiteral("Este PdV no tiene información de límite de crédito o deuda.");
    // The three values of the credit table; empty without a currency.
    struct Credito {
        QString concedido, gastado, agotamiento;
    };
    static Credito credito(const std::optional<mobile::Decimal>& klimk, const std::optional<mobile::Decimal>& oblig,
                           const std::optional<mobile::Decimal>& agota, const std::optional<std::string>& dbwae);
    // An open item's amount and currency ("1.234,50 EUR"), a blank between them as in the credit limits beside it.
    static QString importeDeuda(const std::optional<mobile::Decimal>& amount, const std::optional<std::string>& currency);

    // --- Conditions and rappels ----------------------------------------------------------------------------
    // "1.234,50 EUR " / "12,50     %": the amount, the unit cut to three characters and filled to three, then
    // "%" for a percentage.
    static QString importeYUnidad(const std::optional<mobile::Decimal>& amount, const std::optional<std::string>& unit);
    // The quantity with as many decimals as it has, ungrouped, in Spanish form ("1", "0,5", "1234"); empty
    // without one.
    static QString cantidad(const std::optional<mobile::Decimal>& by);
    // "dd/MM/yyyy"; empty without a date.
    static QString fecha(const std::optional<mobile::Date>& date);
    // The five texts of a condition row (each ended by a blank).
    static std::vector<QString> filaCondicion(const std::string& codmat, const std::optional<std::string>& desmat,
                                              const std::optional<mobile::Decimal>& amount,
                                              const std::optional<std::string>& unit, const std::optional<mobile::Decimal>& by,
                                              const std::optional<std::string>& matUnit);

    // --- Installed base --------------------------------------------------------------------------------------
    enum class BotonOrden { Ausente, Deshabilitado, Habilitado };
    // The "Crear Orden IB" button: only for the manager type "GC" with both value lists filled, enabled for the
    // team leader of a point of sale of typology 1.
    static BotonOrden botonOrden(const std::string& appGes, bool hayMotivos, bool hayFrentes, int tipologia, bool jefeEquipo);
    struct Motivo {
        std::string category, description, validacion;
    };
    struct Frente {
        std::string category, frente;
    };
    // What the order's reasons are chosen from, read with the dashboard: both value lists and the point of sale's
    // sales front (none when the point of sale is not on the device or has no front).
    struct DatosOrden {
        std::vector<Motivo> motivos;
        std::vector<Frente> frentes;
        std::optional<std::string> frente;
    };
    // The reasons offered: flag "1" with installed base, "2" without, and the category offered for the front.
    static std::vector<Motivo> motivosOfrecidos(const std::vector<Motivo>& motivos, const std::vector<Frente>& frentes,
                                                const std::optional<std::string>& frente, bool tieneBaseInstalada);
    // The reason list's height: 61 per reason, 60 for the empty row.
    static int alturaMotivos(std::size_t count) { return count == 0 ? 60 : 61 * static_cast<int>(count); }
    // The x of the first jump button: the screen width less the row's width, halved, truncated.
    static int origenBotones(int screenWidth, int base) { return (screenWidth - base) / 2; }

    // --- Profit and loss ----------------------------------------------------------------------------------------
    static inline const QString kCuentaResultados = QStringLiteral("Cuenta de Resultados");
    // "Mes actual (marzo/2016)" and "Año actual (2016)", each for its own month code.
    static QString tituloMes(const QString& codigmes);
    static QString tituloAno(const QString& codigmes);
    // "<named>: NAME" or `plain` when the point of sale is not on the device.
    static QString titulo(const QString& named, const QString& plain, const std::optional<std::string>& name);
};
