#pragma once
// The point-of-sale menu's entries, one row each: where the entry stands in the grouped menu, its caption, the
// screen it opens through the screen registry and how that screen comes up (a panel, a dashboard or a web page), the
// editions whose menu has it and the index path the QELT edition's rule reaches it by. The grouped menu draws these
// rows, the menu's dispatch opens them, and the walk takes each one.
#include "app/shell/ShellScreens.h"
#include "kit/table/IndexPath.h"

#include <functional>
#include <optional>
#include <span>
#include <variant>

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

    // What must hold for the row to apply to the point of sale; a row that does not apply is greyed and inert.
    enum class Needs {
        Nothing,
        MenuClient,  // a client, by the typology the menu read when it was built
        Client,      // a client, by the selected point of sale's typology read now
        ClientCode,  // a client code that is not empty (one never set leaves the row enabled)
    };

    // The screen an entry makes through the screen registry: from the menu's request, or from the point of sale's
    // key alone.
    struct Screen {
        PointOfSaleScreenFactory ShellScreens::*factory = nullptr;
        std::function<kit::ViewController*(const QString&)> ShellScreens::*keyFactory = nullptr;
        const char* name = nullptr;  // the class the factory makes, named in the log when the build has none
    };

    // Where a panel goes on the master menu's detail column: over the menu in one step, faded on over what is
    // shown, or in place of the general information when that is on top.
    enum class Push { OverMenu, Fade, OverGeneralInformation };
    // Which openings of a panel the navigation history records.
    enum class Recorded { Always, FromSummaryOnly, Never };
    // What the master menu does with its own entry once the panel is open: nothing, marks it, or marks it and keeps
    // the panel as its detail.
    enum class Marking { None, Marks, MarksAndHolds };

    // A row that only shows its group's jump menu.
    struct JumpMenu {};
    // A panel of the detail column.
    struct Panel {
        Screen screen;
        Push push = Push::OverMenu;
        Recorded recorded = Recorded::Always;
        Marking marking = Marking::MarksAndHolds;
        bool menuCopy = false;             // it shows a copy of this menu in its "Menú" popover
        bool listRootFromSummary = false;  // from the summary it learns the list's navigation controller
        bool mando = false;                // the navigation's status turns to the menu's own
        bool withoutMenu = false;          // from the master menu it answers to no menu
        bool replacesMenuEntry = false;    // the history's entry of the menu gives way to it
        const char* role = nullptr;        // the partner's role it is opened with
    };
    // A dashboard presented over the split view, made from the menu's request.
    struct Dashboard {
        PointOfSaleScreenFactory ShellScreens::*factory = nullptr;
        const char* name = nullptr;   // the class the factory makes
        bool catchNavigation = true;  // the history menu's jumps go through this menu while it is shown
        bool ownerIsMenu = true;      // it answers to this menu, not to the master menu of a copy
    };
    // A page of the back end's web site, presented: a sales report's action (none: the actions page).
    struct WebPage {
        const char* reportAction = nullptr;
        bool pageOwner = false;  // the page tells this menu it closed
    };
    // How the screen comes up.
    using Opening = std::variant<JumpMenu, Panel, Dashboard, WebPage>;

    struct Entry {
        Group group;
        int row;  // the group's row, or the option's index in its jump menu
        Place place;
        const char* caption;  // none for an option
        Handler handler;
        Editions editions;
        Opening opening;
        Needs needs = Needs::Nothing;
        bool fromSummary = true;  // the summary menu opens it too (else the master menu only)
        // The index path the QELT edition's rule reaches the entry by (it counts its sections apart from the
        // groups); none: the rule has no section for it, and its row keeps the JOQ rule.
        std::optional<kit::IndexPath> qelt = std::nullopt;

        kit::IndexPath indexPath() const { return kit::IndexPath{static_cast<int>(group), row}; }
        bool fits(bool qeltEdition, bool production) const { return editions == Editions::All || (qeltEdition && !production); }
        template <class Kind>
        const Kind* as() const {
            return std::get_if<Kind>(&opening);
        }
    };

    static std::span<const Entry> entries();

    // The entry a row of the grouped menu (or an option of a group's jump menu) opens in the edition; none when the
    // edition's menu has none there.
    static const Entry* at(const kit::IndexPath& indexPath, bool qelt, bool production);
    // The first entry that opens `handler` in the edition.
    static const Entry* of(Handler handler, bool qelt, bool production);
    // The first entry that opens `handler`, whatever the edition: how that screen comes up.
    static const Entry* first(Handler handler);
    // The entry the QELT edition's rule reaches by `qeltPath`, and the rule's index path of a row of the grouped
    // menu; none where the rule has none.
    static const Entry* ofQelt(const kit::IndexPath& qeltPath);
    static std::optional<kit::IndexPath> qeltPathOf(const kit::IndexPath& indexPath);
    // The shown row at an index path (rows and jump rows, whatever the edition), none outside the menu.
    static const Entry* shownRow(const kit::IndexPath& indexPath);
    // How many rows a group shows: the general information's all of them when expanded, else its first.
    static int shownRows(Group group, bool expanded);
    // The number of options a group's jump menu holds (0: the group has none).
    static int options(Group group);
};
