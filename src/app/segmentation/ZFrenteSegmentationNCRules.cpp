#include "app/segmentation/ZFrenteSegmentationNCRules.h"

int ZFrenteSegmentationNCRules::tipoDeSeccion(int section) {
    switch (section) {
        case 0:
            return kCafe;
        case 1:
            return kVino;
        default:
            return kIndirecto;
    }
}

QString ZFrenteSegmentationNCRules::letra(int tipo) {
    switch (tipo) {
        case kVino:
            return QStringLiteral("V");
        case kCafe:
            return QStringLiteral("C");
        default:
            return QStringLiteral("I");
    }
}

bool ZFrenteSegmentationNCRules::botonModificar(int section, const Roles& r) {
    switch (section) {
        case 0:
            // The specialist's own kind: a team leader steps aside where there is one.
            if (r.hayEspecialistaCafe && r.jefeEquipo) return false;
            return r.especialistaCafe || (!r.hayEspecialistaCafe && r.jefeEquipo);
        case 1:
            if (r.hayEspecialistaVino && r.jefeEquipo) return false;
            return r.especialistaVino || (!r.hayEspecialistaVino && r.jefeEquipo);
        case 2:
            return r.hayJefeEquipo && r.jefeEquipo && r.tipologia == 3;
        default:
            return false;
    }
}

std::array<ZFrenteSegmentationNCRules::Codigos, ZFrenteSegmentationNCRules::kSecciones>
ZFrenteSegmentationNCRules::codigosMostrados(const std::array<std::optional<Codigos>, kSecciones>& pendientes,
                                             const std::vector<Fila>& filas) {
    std::array<std::optional<Codigos>, kSecciones> out = pendientes;
    for (const auto& fila : filas) {
        for (int s = 0; s < kSecciones; ++s) {
            if (out[s] || fila.tipoFrente != letra(tipoDeSeccion(s))) continue;
            out[s] = Codigos{fila.frente, fila.clasificacion};
            break;
        }
    }
    std::array<Codigos, kSecciones> shown;
    for (int s = 0; s < kSecciones; ++s) shown[s] = out[s].value_or(Codigos{});
    return shown;
}
