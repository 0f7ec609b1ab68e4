/*
 * Answers questions about volume lines from plain values alone; the caller's lists stay untouched,
 * and acting on each result is left to the caller.
 */
#include "app/segmentation/ZVPLineas.h"

#include <algorithm>

namespace {

// Reads only the leading digits, so "2 x" gives 2, and text without any gives 0.
int entero(const QString& text) {
    const QString t = text.trimmed();
    int i = 0;
    while (i < t.size() && t[i].isDigit()) ++i;
    return t.left(i).toInt();
}

}  // namespace

bool ZVPLineas::propExiste(const std::vector<Propia>& lineas, const QString& categoria, const QString& tipo) {
    const int otro = tipo == kmParalelo ? 1 : 2;
    return std::any_of(lineas.begin(), lineas.end(),
                       [&](const Propia& l) { return l.categoria == categoria && entero(l.tipo) != otro; });
}

bool ZVPLineas::compExiste(const std::vector<Competencia>& lineas, const QString& formato, const QString& material) {
    return std::any_of(lineas.begin(), lineas.end(),
                       [&](const Competencia& l) { return l.formato == formato && l.material == material; });
}

ZVPLineas::Borrado ZVPLineas::borrado(bool pendiente, char16_t cambio, bool borrada) {
    if (!pendiente || cambio == u'U') return Borrado::Operacion;
    if (borrada || cambio == u'D') return Borrado::Nada;
    return Borrado::Cancelar;
}

std::vector<ZVPLineas::Destino> ZVPLineas::destinosBorrado(std::vector<int> filas, int propias, int competencia) {
    std::sort(filas.begin(), filas.end());
    std::vector<Destino> out;
    // Rows refer to the lists before any removal, so this boundary stays fixed while propias
    // shrinks. With 3 own and 2 competitor lines, rows 1, 2 and 4 give own 1, own 1 and competitor
    // 4 - 2 - 1 = 1.
    const int ownCount = propias;
    int removed = 0;
    for (int r : filas) {
        Destino d;
        if (r < ownCount) {
            d = {true, r - removed};
            if (d.indice < 0 || d.indice >= propias) d.indice = -1;
        } else {
            d = {false, r - removed - propias};
            if (d.indice < 0 || d.indice >= competencia) d.indice = -1;
        }
        if (d.indice >= 0) {
            ++removed;
            (d.propia ? propias : competencia) -= 1;
        }
        out.push_back(d);
    }
    return out;
}

ZVPLineas::Volcado ZVPLineas::volcado(bool existe, bool borrada, bool igual, bool pendiente) {
    if (!existe) return Volcado::Crear;
    // Comes before the volume comparison, so a deleted line is restored even when its volume is
    // equal.
    if (borrada) return Volcado::Restaurar;
    if (igual) return Volcado::Nada;
    return pendiente ? Volcado::EnCambio : Volcado::Actualizar;
}
