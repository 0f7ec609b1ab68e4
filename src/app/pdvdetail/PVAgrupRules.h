#pragma once
// The grouped menu's rows, as the menu's entries declare them: nine groups in every edition, the general-information
// group expanded while one of its entries is open, the titles, and which rows do not apply to the point of sale.
#include "app/pdvdetail/PVMenuEntries.h"
#include "kit/table/IndexPath.h"

#include <QString>

#include <optional>

class PVAgrupRules {
public:
    static constexpr int kSecciones = PVMenuEntries::kGroups;
    static constexpr int kFilasInformacionGeneral = 8;
    static constexpr int kAltoFila = 40;
    static constexpr int kSeccionCliente = static_cast<int>(PVMenuEntries::Group::Cliente);
    static constexpr int kSeccionVentas = static_cast<int>(PVMenuEntries::Group::Ventas);

    static int numberOfRows(int section, const std::optional<kit::IndexPath>& selectedPath);
    // The general-information group is open.
    static bool expanded(const std::optional<kit::IndexPath>& selectedPath) {
        return selectedPath && selectedPath->section == static_cast<int>(PVMenuEntries::Group::InformacionGeneral);
    }
    // Empty for an index path outside the menu.
    static QString title(const kit::IndexPath& indexPath);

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
