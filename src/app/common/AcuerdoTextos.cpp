/*
 * Looks up an agreement's codes in small fixed tables and returns the Spanish text for each.
 */
#include "app/common/AcuerdoTextos.h"

#include <string_view>

namespace {
namespace FILE_LOCAL {

struct Texto {
    std::string_view codigo;
    const char* texto;
};

constexpr Texto kTipos[] = {
    {"YFPE", "Fondo perdido"}, {"ZPEX", "Pago por exclusividad"}, {"YPRA", "Préstamo"}, {"ZDEP", "Depósito"}};
constexpr Texto kEstados[] = {{"A", "Activo"},     {"B", "En vigor"},  {"C", "En renovación"},
                              {"D", "Finalizado"}, {"E", "En cierre"}, {"X", "Anulado"}};
// The accented texts here are read as UTF-8 by textoDe.
constexpr Texto kSiNo[] = {{"S", "Sí"}, {"N", "No"}};

// The table's size is deduced, so entries can be added without touching this. A missing code gives
// an empty text. The match is exact: "C" in kEstados gives "En renovación", while "c" is not found
// and comes back as "c".
template <std::size_t N>
QString textoDe(const Texto (&tabla)[N], const std::optional<std::string>& codigo) {
    if (!codigo) return {};
    for (const Texto& t : tabla)
        if (t.codigo == *codigo) return QString::fromUtf8(t.texto);
    return QString::fromStdString(*codigo);
}

}  // namespace FILE_LOCAL
}  // namespace

QString AcuerdoTextos::tipo(const std::optional<std::string>& codigo) { return FILE_LOCAL::textoDe(FILE_LOCAL::kTipos, codigo); }

QString AcuerdoTextos::estado(const std::optional<std::string>& codigo) {
    return FILE_LOCAL::textoDe(FILE_LOCAL::kEstados, codigo);
}

QString AcuerdoTextos::clienteEspecifico(const std::optional<std::string>& codigo) {
    return FILE_LOCAL::textoDe(FILE_LOCAL::kSiNo, codigo);
}
