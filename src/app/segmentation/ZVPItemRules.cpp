/*
 * Keeps the rules for filling in one volume line as pure functions over a Seleccion and a volume
 * text. elegir takes the current selection and returns the next one, filaInactiva and abreLista
 * derive each row's look and tap behaviour from it, and completo decides whether the line has all
 * it needs. Nothing is stored between calls, so the caller must keep the Seleccion that comes
 * back.
 */
#include "app/segmentation/ZVPItemRules.h"

#include "app/common/ZDecimalReader.h"

#include "app/segmentation/ZVPCalculos.h"
#include "app/segmentation/ZVPLineas.h"

#include <QSet>

namespace {

bool elegido(const std::optional<QString>& v) { return v && !v->isEmpty(); }

}  // namespace

QString ZVPItemRules::nombreTipo(int tipo) {
    switch (tipo) {
        case kParalelo:
            return ZVPLineas::kmParalelo;
        case kFactDist:
            return ZVPLineas::kmFactDist;
        case kCompetencia:
            return ZVPLineas::kmCompetencia;
        default:
            return QString();
    }
}

int ZVPItemRules::tipoDeNombre(const QString& nombre) {
    for (int t : {kParalelo, kFactDist, kCompetencia})
        if (nombre == nombreTipo(t)) return t;
    return kNinguno;
}

QStringList ZVPItemRules::nombresTipo() { return {nombreTipo(kParalelo), nombreTipo(kFactDist), nombreTipo(kCompetencia)}; }

ZVPItemRules::Seleccion ZVPItemRules::elegir(Seleccion s, int nivel, const QString& valor) {
    if (valor.isEmpty()) return s;
    // Compares before overwriting, so picking the same value again reports no change and keeps the
    // lower levels; a field with no value yet counts as changed.
    const auto cambia = [&valor](std::optional<QString>& campo) {
        const bool distinto = !campo || *campo != valor;
        campo = valor;
        return distinto;
    };
    switch (nivel) {
        case kFilaTipo: {
            const int tipo = tipoDeNombre(valor);
            if (tipo == kNinguno || tipo == s.tipo) return s;
            // A new kind starts an empty hierarchy, while an unknown name or the kind already set
            // leaves everything as it was.
            return Seleccion{tipo, {}, {}, {}, {}};
        }
        case kFilaEnvase:
            if (cambia(s.tEnvase)) s.segmento = s.aMarca = s.formato = std::nullopt;
            return s;
        case kFilaSegmento:
            // With A, B, C, D chosen from container to format, picking X here leaves A, X and two
            // empty levels.
            if (cambia(s.segmento)) s.aMarca = s.formato = std::nullopt;
            return s;
        case kFilaMarca:
            if (cambia(s.aMarca)) s.formato = std::nullopt;
            return s;
        case kFilaFormato:
            s.formato = valor;
            return s;
        default:
            return s;
    }
}

bool ZVPItemRules::filaInactiva(int fila, const Seleccion& s) {
    switch (fila) {
        case kFilaEnvase:
            return !elegido(s.tEnvase) && s.tipo == kNinguno;
        case kFilaSegmento:
            return !elegido(s.segmento) && !elegido(s.tEnvase);
        case kFilaMarca:
            return !elegido(s.aMarca) && !elegido(s.segmento);
        case kFilaFormato:
            return !elegido(s.formato) && !elegido(s.aMarca);
        default:
            return false;
    }
}

bool ZVPItemRules::abreLista(int fila, const Seleccion& s) {
    switch (fila) {
        case kFilaTipo:
        // The container row opens its list even while no kind is chosen, unlike the rows below,
        // which need the level above.
        case kFilaEnvase:
            return true;
        case kFilaSegmento:
            return elegido(s.tEnvase);
        case kFilaMarca:
            return elegido(s.segmento);
        case kFilaFormato:
            return elegido(s.aMarca);
        default:
            return false;
    }
}

QStringList ZVPItemRules::unicos(const QStringList& valores) {
    QStringList out;
    QSet<QString> vistos;
    for (const QString& v : valores)
        if (!vistos.contains(v)) {
            vistos.insert(v);
            out << v;
        }
    return out;
}

bool ZVPItemRules::aceptaCambio(const QString& actual, kit::TextRange rango, const QString& reemplazo) {
    return ZDecimalReader::acceptsChange(actual, rango, reemplazo, ZVPCalculos::kReglasVolumen);
}

bool ZVPItemRules::completo(const Seleccion& s, const QString& volumen) {
    // leerVolumen is asked as well, because text accepted during typing may still be an unfinished
    // number.
    return s.tipo != kNinguno && elegido(s.tEnvase) && elegido(s.segmento) && elegido(s.aMarca) && elegido(s.formato) &&
           !volumen.isEmpty() && ZVPCalculos::leerVolumen(volumen).has_value();
}
