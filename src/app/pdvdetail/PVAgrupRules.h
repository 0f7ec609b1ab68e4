#pragma once
// The grouped menu's rows: nine groups (eleven in the QELT edition, with the back end's financial views), the general-information
// group expanded while one of its entries is open, the titles, and which rows do not apply to the point of sale.
#include "kit/table/IndexPath.h"

#include <QString>

#include <optional>

class PVAgrupRules {
public:
    static constexpr int kSecciones = 9;
    static constexpr int kSeccionesQELT = 11;
    static constexpr int kSeccionSituacionFinanciera = 9;
    static constexpr int kSeccionCondicionesComerciales = 10;
    static constexpr int kFilasInformacionGeneral = 8;
    static constexpr int kAltoFila = 40;
    static constexpr int kSeccionCliente = 1;
    static constexpr int kSeccionVentas = 5;

    static int secciones(bool qelt) { return qelt ? kSeccionesQELT : kSecciones; }
    static int numberOfRows(int section, const std::optional<kit::IndexPath>& selectedPath, bool qelt = false);
    // The general-information group is open.
    static bool expanded(const std::optional<kit::IndexPath>& selectedPath) { return selectedPath && selectedPath->section == 0; }
    // Empty for an index path outside the menu.
    static QString title(const kit::IndexPath& indexPath, bool qelt = false);

    // What decides whether a row applies.
    struct Context {
        int menuTipologia = 0;              // as the menu read it when it built the grouped menu
        int contextTipologia = 0;           // the selected point of sale's, read now
        std::optional<QString> codCLIENTE;  // the selected point of sale's client code
    };
    static bool disabled(const kit::IndexPath& indexPath, const Context& context);
    // The row opens a jump menu instead of being reported.
    static bool opensJumpMenu(const kit::IndexPath& indexPath);
};
