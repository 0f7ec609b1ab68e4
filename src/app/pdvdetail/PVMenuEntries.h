#pragma once
// The point-of-sale menu's entries, one row each: where the entry stands in the grouped menu, its caption, the
// screen it opens through the screen registry and how that screen comes up, and the editions whose menu has it.
// The grouped menu draws these rows, the menu's dispatch opens them, and the walk takes each one.
#include "app/shell/ShellScreens.h"
#include "kit/table/IndexPath.h"

#include <functional>
#include <span>

class PVMenuEntries {
public:
    // The grouped menu's sections, in their order.
    enum class Group { InformacionGeneral, Cliente, Actividades, Acuerdos, IdB, Ventas, Acciones, Activaciones, Alertas };
    static constexpr int kGroups = static_cast<int>(Group::Alertas) + 1;

    // The screens the entries open.
    enum class Handler {
        None,
        PVGenInf,
        InformeVentas,
        FrenteSegmentacionNC,
        VentasPorCliente,
        Actividades,
        AAEE,
        CommTerms,
        IB,
        VentasMensual,
        VentasDiario,
        CuentaResultado,
        Acciones,
        Activaciones,
        Alertas,
        SitFinanciera,
        CondicionComerciales,
        Segmentacion,
        VolumenPotencial,
        Contactos,
        Origenes,
        Estado,
        Otros,
        Comentario,
    };

    // What the entry is in the grouped menu: a row that opens its screen, a row that shows its group's jump menu,
    // or an option of that jump menu (reported as the group's section and the option's index, titled by the jump
    // menu itself).
    enum class Place { Row, JumpRow, Option };

    // Which editions' menus have the entry; where two entries stand at one place, the first that fits wins.
    enum class Editions { All, QeltOutsideProduction };

    // How the screen comes up.
    enum class Opening {
        None,       // the row only shows its jump menu
        MenuCopy,   // a panel of the detail column that shows a copy of this menu in its "Menú" popover
        Panel,      // a panel of the detail column
        Dashboard,  // presented over the split view
        WebPage,    // a page of the back end's web site, presented
    };
    // Where a panel goes on the master menu's detail column: over the menu in one step, faded on over what is
    // shown, or in place of the general information when that is on top.
    enum class Push { OverMenu, Fade, OverGeneralInformation };
    // What must hold for the row to apply to the point of sale; a row that does not apply is greyed and inert.
    enum class Needs {
        Nothing,
        MenuClient,  // a client, by the typology the menu read when it was built
        Client,      // a client, by the selected point of sale's typology read now
        ClientCode,  // a client code that is not empty (one never set leaves the row enabled)
    };

    struct Entry {
        Group group;
        int row;  // the group's row, or the option's index in its jump menu
        Place place;
        const char* caption;  // none for an option
        Handler handler;
        Editions editions;
        Opening opening;
        PointOfSaleScreenFactory ShellScreens::*factory = nullptr;
        // The factory of a screen made from the point of sale's key alone.
        std::function<kit::ViewController*(const QString&)> ShellScreens::*keyFactory = nullptr;
        const char* screen = nullptr;  // the class the factory makes, named in the log when the build has none
        Needs needs = Needs::Nothing;
        bool fromSummary = true;  // the summary menu opens it too (else the master menu only)
        // --- panels
        Push push = Push::OverMenu;
        bool listRootFromSummary = false;  // from the summary the panel learns the list's navigation controller
        bool recordFromSummary = true;     // the history records the panel opened from the summary
        bool recordFromMaster = true;      // and from the master menu
        bool selects = true;               // the master menu marks the entry
        bool holdsDetail = true;           // (with `selects`) the master menu keeps the panel as its detail
        bool mando = false;                // the navigation's status turns to the menu's own
        bool withoutMenu = false;          // from the master menu the panel answers to no menu
        bool replacesMenuEntry = false;    // the history's entry of the menu gives way to the panel
        const char* role = nullptr;        // the partner's role the panel is opened with
        // --- dashboards
        bool catchNavigation = true;  // the history menu's jumps go through this menu while it is shown
        bool ownerIsMenu = true;      // the dashboard answers to this menu, not to the master menu of a copy
        // --- web pages: a sales report's action (none: the actions page); the page tells this menu it closed
        const char* reportAction = nullptr;
        bool pageOwner = false;

        kit::IndexPath indexPath() const { return kit::IndexPath{static_cast<int>(group), row}; }
        bool fits(bool qelt, bool production) const { return editions == Editions::All || (qelt && !production); }
    };

    static std::span<const Entry> entries();

    // The entry a row of the grouped menu (or an option of a group's jump menu) opens in the edition; none when the
    // edition's menu has none there.
    static const Entry* at(const kit::IndexPath& indexPath, bool qelt, bool production);
    // The first entry that opens `handler` in the edition.
    static const Entry* of(Handler handler, bool qelt, bool production);
    // The first entry that opens `handler`, whatever the edition: how that screen comes up.
    static const Entry* first(Handler handler);
    // The shown row at an index path (rows and jump rows, whatever the edition), none outside the menu.
    static const Entry* shownRow(const kit::IndexPath& indexPath);
    // How many rows a group shows: the general information's all of them when expanded, else its first.
    static int shownRows(Group group, bool expanded);
    // The number of options a group's jump menu holds (0: the group has none).
    static int options(Group group);
};
