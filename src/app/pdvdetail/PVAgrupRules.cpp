#include "app/pdvdetail/PVAgrupRules.h"

namespace {

const QString kInformacionGeneral[PVAgrupRules::kFilasInformacionGeneral] = {
    QStringLiteral("Información General del PdV"),
    QStringLiteral("Segmentación"),
    QStringLiteral("Volumen Potencial"),
    QStringLiteral("Personas de Contacto"),
    QStringLiteral("Orígenes"),
    QStringLiteral("Estado de PdV"),
    QStringLiteral("Otros datos"),
    QStringLiteral("Comentario"),
};
const QString kGrupos[PVAgrupRules::kSecciones] = {
    QString(),
    QStringLiteral("Información General del Cliente"),
    QStringLiteral("Actividades"),
    QStringLiteral("Acuerdos especiales"),
    QStringLiteral("Información IdB"),
    QStringLiteral("Información de Ventas"),
    QStringLiteral("Acciones"),
    QStringLiteral("Activaciones"),
    QStringLiteral("Alertas"),
};
constexpr int kTipologiaNoCliente = 2;

}  // namespace

int PVAgrupRules::numberOfRows(int section, const std::optional<kit::IndexPath>& selectedPath) {
    if (section < 0 || section >= kSecciones) return 0;
    return section == 0 && expanded(selectedPath) ? kFilasInformacionGeneral : 1;
}

QString PVAgrupRules::title(const kit::IndexPath& ip) {
    if (ip.section == 0) return ip.row >= 0 && ip.row < kFilasInformacionGeneral ? kInformacionGeneral[ip.row] : QString();
    if (ip.section > 0 && ip.section < kSecciones && ip.row == 0) return kGrupos[ip.section];
    return QString();
}

bool PVAgrupRules::disabled(const kit::IndexPath& ip, const Context& c) {
    if (ip.section == 0) {
        switch (ip.row) {
            case 1:
            case 2:
            case 3:
            case 6:
            case 7:
                return c.menuTipologia == kTipologiaNoCliente;
            default:
                return false;
        }
    }
    if (ip.row != 0) return false;
    switch (ip.section) {
        // A client code never set leaves the row enabled; the empty code is the point of sale without a client.
        case kSeccionCliente:
            return c.codCLIENTE && c.codCLIENTE->isEmpty();
        case 6:
        case 7:
            return c.contextTipologia == kTipologiaNoCliente;
        default:
            return false;
    }
}

bool PVAgrupRules::opensJumpMenu(const kit::IndexPath& ip) {
    return ip.row == 0 && (ip.section == kSeccionCliente || ip.section == kSeccionVentas);
}
