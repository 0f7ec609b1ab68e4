#pragma once
// The grouped menu of a point of sale's sub-areas: nine groups, the rows that do not apply greyed and inert, the
// open area marked, the general-information group expanded while one of its entries is open. Choices go to the
// owner's row rule of the edition; the client and sales groups first offer a jump menu in a popover. It greys rows
// by the point of sale's facts its owner read, never by reading them as it draws.
#include "app/dashboardbase/InformacionDeVentasDelegate.h"
#include "app/pdvdetail/PVAgrupControllerDelegate.h"
#include "app/pdvdetail/PVAgrupRules.h"
#include "kit/controller/PopoverController.h"
#include "kit/table/TableViewController.h"

#include <QPointer>

#include <cstdint>
#include <optional>

class InformacionDeVentasClienteViewController;
class PdVItemSeleccionado;
class InformacionDeVentasViewController;

class PVAgrupController : public kit::TableViewController,
                          public kit::PopoverControllerDelegate,
                          public InformacionDeVentasDelegate,
                          public InformacionDeVentasClienteDelegate {
    Q_OBJECT
public:
    explicit PVAgrupController(kit::TableViewStyle style = kit::TableViewStyle::Plain);

    PVAgrupControllerDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(PVAgrupControllerDelegate* delegate) { delegate_ = delegate; }
    const std::optional<kit::IndexPath>& selectedPath() const { return selectedPath_; }
    void setSelectedPath(const std::optional<kit::IndexPath>& path) { selectedPath_ = path; }
    // The row that stands for the open entry: the selected path's own row, or its group's for an option of a jump
    // menu; nothing without a selection.
    std::optional<kit::IndexPath> openRow() const;
    // Reloads the menu with the open entry's row marked; a newly open entry is brought into view, else the menu stays
    // where the user scrolled it.
    void reloadShowingOpenRow();
    bool isRoot() const { return isRoot_; }
    void setIsRoot(bool isRoot) { isRoot_ = isRoot; }
    std::int32_t tipologia() const { return context_.menuTipologia; }
    // What decides which rows apply: the facts of the point of sale shown.
    void setContext(const PVAgrupRules::Context& context) { context_ = context; }
    static PVAgrupRules::Context contextOf(const PdVItemSeleccionado& selected);
    kit::PopoverController* popoverControl() const { return popoverControl_; }

    // Greys a row and makes it ignore touches.
    static void deshabilitarCelda(kit::TableViewCell* cell);
    void setTitletoCellForJOQ(kit::TableViewCell* cell, const kit::IndexPath& indexPath);
    // The row does not apply now (the cell of a disabled row ignores taps).
    bool rowDisabled(const kit::IndexPath& indexPath) const;

    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    bool shouldHighlightRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    std::optional<kit::IndexPath> willSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

    void selectedOption(int option) override;
    void selectedOptionCliente(int option) override;

private:
    // This build's edition shows the back end's financial views.
    static bool qelt();
    void openJumpMenu(const kit::IndexPath& indexPath);
    void showJumpMenu(kit::ViewController* menu, const kit::IndexPath& indexPath);
    void closeJumpMenu();
    // Hands a chosen row to the owner's row rule of this edition.
    void report(const kit::IndexPath& indexPath);

    kit::Weak<PVAgrupControllerDelegate> delegate_;
    std::optional<kit::IndexPath> selectedPath_;
    std::optional<kit::IndexPath> shownOpenRow_;  // the open entry's row the last reload brought into view
    bool isRoot_ = false;
    PVAgrupRules::Context context_;
    QPointer<kit::PopoverController> popoverControl_;
    QPointer<InformacionDeVentasClienteViewController> informacionDeVentasCliente_;
    QPointer<InformacionDeVentasViewController> informacionDeVentas_;
};
