#pragma once
// The point-of-sale menu's pure rules: the heights of its three rows, the permission to change the beer front,
// and which screen an entry of the grouped menu opens in each edition (read from the menu's entries).
#include "app/pdvdetail/PVMenuEntries.h"
#include "kit/table/IndexPath.h"

#include <QString>

#include <optional>

class PVMenuRules {
public:
    // What the row heights depend on.
    struct Layout {
        bool isRoot = false;       // master menu or copy (NO: the summary menu of the detail column)
        bool portrait = false;     // status bar in a portrait orientation
        bool existePDV = false;    // the point of sale's root object is on the device
        bool leader = false;       // typology 1 and the user is team leader on it
        bool frontChange = false;  // the beer front may be changed
    };
    // The menu's own rows, one a section: a spacer, the header card and the grouped menu.
    enum class Row { Spacer, Card, Menu };
    static constexpr int kRows = static_cast<int>(Row::Menu) + 1;
    static int rowHeight(int section, const Layout& layout);

    // Whether the beer front may be changed, by edition and manager type.
    static bool puedeModificarFrente(const QString& appType, const QString& appGes, const QString& frente);
    // The same with this build's edition and manager type.
    static bool puedeModificarFrente(const QString& frente);

    // The screens the menu's entries open.
    using Handler = PVMenuEntries::Handler;
    // The client group's jump menu leads to the back end's financial views too, in every edition.
    static Handler handlerForJOQ(int section, int row);
    // The other edition reads the section only; `production` is the synchronization type "PROD".
    static Handler handlerForQELT(int section, bool production);
    static bool isQELT(const QString& appType) { return appType == QLatin1String("QELT"); }

    // The QELT rule counts its sections apart from the grouped menu's groups (each entry names its index path in
    // the rule). The rule's index path of a row of the grouped menu (none for a row the rule has no section for:
    // that row keeps the JOQ rule), and the grouped menu's row of one of the rule's index paths (the row the menu
    // highlights for it). A general-information row keeps its row in both.
    static std::optional<kit::IndexPath> qeltPathForMenuRow(const kit::IndexPath& menuRow);
    static std::optional<kit::IndexPath> menuRowForQELT(const kit::IndexPath& qeltPath);
    // What a row of the grouped menu reaches in the edition: through the QELT rule where it has the row's group.
    static Handler handlerForMenuRow(const kit::IndexPath& menuRow, bool qelt, bool production);

    // The grouped menu's row that reaches `handler` (the first one), none when the edition's menu has none. The
    // dashboards' buttons name the screen they open; the row is what the menu highlights for it. A screen that
    // the edition reaches only through another one (the agreements, through the commercial terms' home) has the
    // row titled after it.
    static std::optional<kit::IndexPath> entryFor(Handler handler, bool qelt, bool production);
};
