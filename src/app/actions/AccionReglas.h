#pragma once
// The rules of the action screens that need no screen: texts of dates, validity periods, quota figures and the
// unit cost; the header's sections and heights; address lines and the "contains" of the activation searches;
// the order of activations by point-of-sale name; the page of the comments screen; the open lists of the filter
// form and the popover sizes they give.
#include "app/quotas/ZCuota.h"
#include "mobile/values/Date.h"
#include "mobile/values/Decimal.h"

#include <QSize>
#include <QString>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class AccionReglas {
public:
    AccionReglas() = delete;

    // "dd/MM/yyyy", empty without a date.
    static QString textoFecha(const std::optional<mobile::Date>& fecha);
    // The validity line of an action: both dates, one of them, or none.
    static QString textoValidez(const std::optional<mobile::Date>& inicio, const std::optional<mobile::Date>& fin);

    // The unit cost in Spanish with every decimal it has ("12,75"), then a blank and the currency when there
    // is one; empty without a cost.
    static QString textoCoste(const std::optional<mobile::Decimal>& coste, const std::optional<std::string>& moneda);
    // The detail texts of the five quota rows (planned, available, assigned, implemented, cost): empty without
    // a quota record; a missing figure counts as 0, except that a missing plan shows nothing.
    static constexpr int kFilasCupo = 5;
    static std::array<QString, kFilasCupo> textosCupo(const ZCuota& cuota, const std::optional<mobile::Decimal>& coste,
                                                      const std::optional<std::string>& moneda);

    // The action header's sections in their order: the horeca channels only when the action has some.
    enum class SeccionCabecera { Accion, Objetivo, Canales, Cupo };
    static std::vector<SeccionCabecera> seccionesCabecera(int canales);
    static int filasCabecera(int canales, SeccionCabecera seccion);
    static QString tituloCabecera(SeccionCabecera seccion, const QString& descripcion);
    // The rows of the general and the objective sections (the channels' and the quota's are lists).
    enum class FilaAccion { Tipo, FechaInicio, FechaFin, Estatus, NombrePlan };
    static constexpr std::array kFilasAccion{FilaAccion::Tipo, FilaAccion::FechaInicio, FilaAccion::FechaFin, FilaAccion::Estatus,
                                             FilaAccion::NombrePlan};
    enum class FilaObjetivo { DetalleTipo, Objetivo };
    static constexpr std::array kFilasObjetivo{FilaObjetivo::DetalleTipo, FilaObjetivo::Objetivo};
    // The header's own sizes: a section title band, a row, and the gap under a section.
    static constexpr int kAlturaTituloCabecera = 50;
    static constexpr int kAlturaFilaCabecera = 44;
    static constexpr int kPieCabecera = 10;
    // The header row of the action detail: 440 in the full detail, 50 more plus 50 per channel when there are
    // channels; 280 in the compact copy. The header scrolls inside it down to its quota rows.
    static int alturaCabecera(bool esDetalle, int canales);

    // "CL MAYOR ,Nº 12 en MADRID"; nothing when a part is missing (an empty part counts as present).
    static std::optional<QString> lineaDireccion(const std::optional<std::string>& tipoVia,
                                                 const std::optional<std::string>& calle,
                                                 const std::optional<std::string>& numero,
                                                 const std::optional<std::string>& ciudad);
    // The lower-cased value holds the lower-cased criterion; a missing value holds nothing.
    static bool contiene(const std::optional<QString>& valor, const QString& criterio);

    // The leads in ascending order of their points of sale's upper-cased names, each name asked for once per
    // point of sale; leads whose point of sale has no name come last; equal names keep their order.
    template <class Lead>
    static std::vector<Lead> ordenarPorNombre(const std::vector<Lead>& leads,
                                              const std::function<std::optional<QString>(const std::string& bp)>& nombre);

    // The page the comments screen shows at a horizontal offset: it changes half-way between two pages.
    static int paginaComentario(int desplazamiento, int ancho);

    // The choice lists of the action filter form: which one is open and the popover size that goes with it.
    enum class ListaAbierta { Ninguna, Tipo, Estatus };
    struct EstadoFiltro {
        ListaAbierta abierta = ListaAbierta::Ninguna;
        QSize tamano{350, 260};
        bool operator==(const EstadoFiltro&) const = default;
    };
    static constexpr QSize kTamanoCerrado{350, 260};
    static constexpr QSize kTamanoAbierto{350, 410};
    // The form's sections in their order, one row each: the four criteria, "Limpiar Filtros" and "Buscar".
    enum class SeccionFiltro { Tipo, Estatus, Marca, Canal, Limpiar, Buscar };
    static constexpr std::array kSeccionesFiltro{SeccionFiltro::Tipo,  SeccionFiltro::Estatus, SeccionFiltro::Marca,
                                                 SeccionFiltro::Canal, SeccionFiltro::Limpiar, SeccionFiltro::Buscar};
    static std::optional<SeccionFiltro> seccionFiltro(int section);
    // A tap on a row of the form.
    static EstadoFiltro tocarFila(EstadoFiltro estado, SeccionFiltro seccion);
    // A choice in the open list.
    static EstadoFiltro elegir(EstadoFiltro estado);
    // The height of a choice list: 30 per entry, at most 140 (it scrolls beyond).
    static int alturaSelector(int entradas) { return std::min(30 * entradas, 140); }
};

template <class Lead>
std::vector<Lead> AccionReglas::ordenarPorNombre(const std::vector<Lead>& leads,
                                                 const std::function<std::optional<QString>(const std::string& bp)>& nombre) {
    // Index into a table of names read once per point of sale; -1 for a lead without a name.
    std::vector<QString> nombres;
    std::unordered_map<std::string, int> leidos;
    std::vector<std::pair<int, std::size_t>> claves;
    claves.reserve(leads.size());
    for (std::size_t i = 0; i < leads.size(); ++i) {
        const std::string bp = leads[i] ? leads[i]->BP_NUMBER().value_or(std::string()) : std::string();
        auto it = leidos.find(bp);
        if (it == leidos.end()) {
            int indice = -1;
            if (!bp.empty())
                if (const auto n = nombre(bp)) {
                    nombres.push_back(n->toUpper());
                    indice = static_cast<int>(nombres.size()) - 1;
                }
            it = leidos.emplace(bp, indice).first;
        }
        claves.emplace_back(it->second, i);
    }
    std::stable_sort(claves.begin(), claves.end(), [&nombres](const auto& a, const auto& b) {
        if (a.first < 0 || b.first < 0) return a.first >= 0 && b.first < 0;
        return QString::compare(nombres[static_cast<std::size_t>(a.first)], nombres[static_cast<std::size_t>(b.first)],
                                Qt::CaseSensitive) < 0;
    });
    std::vector<Lead> out;
    out.reserve(leads.size());
    for (const auto& c : claves) out.push_back(leads[c.second]);
    return out;
}
