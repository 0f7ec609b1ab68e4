#include "app/segmentation/ZFrenteSegmentationNCRules.h"

#include "app/common/RowOrder.h"

int ZFrenteSegmentationNCRules::tipoDeSeccion(int section) { return rows::at(kTiposDeSeccion, section).value_or(kIndirecto); }

int ZFrenteSegmentationNCRules::seccionDeTipo(int tipo) {
    // An unknown kind is the last section's, as the indirect kind is the fallback of every other look-up.
    const int section = rows::indexOf(kTiposDeSeccion, tipo);
    return section >= 0 ? section : kSecciones - 1;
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
    if (section < 0 || section >= kSecciones) return false;
    switch (tipoDeSeccion(section)) {
        case kCafe:
            // The specialist's own kind, whatever other role the specialist holds; a team leader who is not the
            // specialist steps aside where there is one.
            return r.especialistaCafe || (!r.hayEspecialistaCafe && r.jefeEquipo);
        case kVino:
            return r.especialistaVino || (!r.hayEspecialistaVino && r.jefeEquipo);
        case kIndirecto:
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
