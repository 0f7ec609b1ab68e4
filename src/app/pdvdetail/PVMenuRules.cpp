#include "app/pdvdetail/PVMenuRules.h"

#include "app/config/Edition.h"
#include "app/pdvdetail/PVAgrupRules.h"

#include <iterator>

int PVMenuRules::rowHeight(int section, const Layout& l) {
    const bool both = l.frontChange && l.leader;
    switch (section) {
        case 0:
            if (l.isRoot) return 60;
            return l.portrait ? 120 : 20;
        case 1:
            // The summary's card keeps the team leader's height for everyone: its menu below then lies at one place,
            // and the same tap opens the same screen whoever looks.
            if (!l.isRoot) return 454 + (l.existePDV ? 0 : 50);
            return 398 + (l.existePDV ? 0 : 50) + (both ? 50 : 0) + (l.leader ? 50 : 0);
        case 2:
            if (l.isRoot) return both ? 150 : (l.leader ? 200 : 240);
            // Beside the taller card the menu keeps the room it had below the pane's edge.
            return both ? 215 : (l.leader ? 290 : 290 - 56);
        default:
            return 0;
    }
}

bool PVMenuRules::puedeModificarFrente(const QString& appType, const QString& appGes, const QString& frente) {
    if (appGes == QLatin1String("GC") && (appType == QLatin1String("JOQ") || appType == QLatin1String("QELT"))) return true;
    return appType == QLatin1String("QELT") && appGes == QLatin1String("GA") && frente == QLatin1String("FA");
}

bool PVMenuRules::puedeModificarFrente(const QString& frente) {
    return puedeModificarFrente(QString::fromUtf8(kAppType.data(), static_cast<int>(kAppType.size())),
                                QString::fromUtf8(kAppGes.data(), static_cast<int>(kAppGes.size())), frente);
}

PVMenuRules::Handler PVMenuRules::handlerForJOQ(int section, int row) {
    switch (section) {
        case 0:
            return Handler::PVGenInf;
        case 1:
            if (row == 0) return Handler::InformeVentas;
            if (row == 1) return Handler::FrenteSegmentacionNC;
            if (row == 2) return Handler::VentasPorCliente;
            if (row == 3) return Handler::SitFinanciera;
            if (row == 4) return Handler::CondicionComerciales;
            return Handler::None;
        case 2:
            return Handler::Actividades;
        case 3:
            return Handler::AAEE;
        case 4:
            return Handler::IB;
        case 5:
            if (row == 0) return Handler::VentasMensual;
            if (row == 1) return Handler::VentasDiario;
            if (row == 2) return Handler::CuentaResultado;
            return Handler::None;
        case 6:
            return Handler::Acciones;
        case 7:
            return Handler::Activaciones;
        case 8:
            return Handler::Alertas;
        default:
            return Handler::None;
    }
}

PVMenuRules::Handler PVMenuRules::handlerForQELT(int section, bool production) {
    switch (section) {
        case 0:
            return Handler::PVGenInf;
        case 1:
            return Handler::Actividades;
        case 2:
            return production ? Handler::AAEE : Handler::CommTerms;
        case 3:
            return Handler::IB;
        case 4:
            return Handler::VentasMensual;
        case 5:
            return Handler::Activaciones;
        case 6:
            return Handler::Alertas;
        default:
            return Handler::None;
    }
}

namespace {

// The grouped menu's group of each section of the QELT rule: general information, activities, agreements (the
// commercial terms' home outside production), installed base, monthly sales, activations, alerts.
constexpr int kGrupoDeSeccionQELT[] = {0, 2, 3, 4, 5, 7, 8};
constexpr int kSeccionesQELT = static_cast<int>(std::size(kGrupoDeSeccionQELT));

}  // namespace

std::optional<kit::IndexPath> PVMenuRules::qeltPathForMenuRow(const kit::IndexPath& menuRow) {
    if (menuRow.section == 0) return menuRow;
    if (menuRow.row != 0) return std::nullopt;
    for (int section = 1; section < kSeccionesQELT; ++section)
        if (kGrupoDeSeccionQELT[section] == menuRow.section) return kit::IndexPath{section, 0};
    return std::nullopt;
}

std::optional<kit::IndexPath> PVMenuRules::menuRowForQELT(const kit::IndexPath& qeltPath) {
    if (qeltPath.section < 0 || qeltPath.section >= kSeccionesQELT) return std::nullopt;
    if (qeltPath.section == 0) return qeltPath;
    return kit::IndexPath{kGrupoDeSeccionQELT[qeltPath.section], 0};
}

PVMenuRules::Handler PVMenuRules::handlerForMenuRow(const kit::IndexPath& menuRow, bool qelt, bool production) {
    if (qelt)
        if (const auto path = qeltPathForMenuRow(menuRow)) return handlerForQELT(path->section, production);
    return handlerForJOQ(menuRow.section, menuRow.row);
}

std::optional<kit::IndexPath> PVMenuRules::entryFor(Handler handler, bool qelt, bool production) {
    if (handler == Handler::None) return std::nullopt;
    const int groups = PVAgrupRules::kSecciones;
    // A group's one row, or the options of the jump menu it shows.
    const auto rows = [](int section) { return PVAgrupRules::opensJumpMenu({section, 0}) ? kFilas : 1; };
    for (int section = 0; section < groups; ++section)
        for (int row = 0; row < rows(section); ++row)
            if (handlerForMenuRow({section, row}, qelt, production) == handler) return kit::IndexPath{section, row};
    for (int section = 0; section < groups; ++section)
        for (int row = 0; row < rows(section); ++row)
            if (handlerForJOQ(section, row) == handler) return kit::IndexPath{section, row};
    return std::nullopt;
}
