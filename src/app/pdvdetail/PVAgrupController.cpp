/*
 * Answers the table's questions through PVAgrupRules, from two values the owner sets: the selected
 * path, which decides the expansion and the marked row, and the context, which decides the
 * disabled rows. Both setters only store their value, so the owner sets them first and then calls
 * reloadShowingOpenRow. A tap ends in report, which calls the delegate; a row with a jump menu
 * gets there through the popover and selectedOption or selectedOptionCliente. A tap does not
 * change the selected path, so the mark moves only when the owner sets a new one and reloads.
 */
#include "app/pdvdetail/PVAgrupController.h"

#include "app/common/PdVItemSeleccionado.h"
#include "app/common/ZColorSelector.h"
#include "app/config/Edition.h"
#include "app/dashboardbase/InformacionDeVentasClienteViewController.h"
#include "app/dashboardbase/InformacionDeVentasViewController.h"
#include "app/pdvdetail/PVAgrupRules.h"
#include "app/pdvdetail/PVMenuRules.h"
#include "kit/drawing/TextColor.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <QLabel>

PVAgrupController::PVAgrupController(kit::TableViewStyle style) : kit::TableViewController(style) {
    tableView()->setBackgroundView(new QWidget);
    tableView()->setScrollEnabled(true);
}

void PVAgrupController::deshabilitarCelda(kit::TableViewCell* cell) {
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    cell->textLabel()->setEnabled(false);
    kit::setTextColor(cell->textLabel(), QColor(Qt::gray));
}

// Both typologies take the same value here, so rows that need MenuClient and rows that need Client
// are greyed alike; they can differ only in a context built elsewhere.
PVAgrupRules::Context PVAgrupController::contextOf(const PdVItemSeleccionado& selected) {
    return {selected.tipologia(), selected.tipologia(), selected.codCLIENTE()};
}

bool PVAgrupController::rowDisabled(const kit::IndexPath& indexPath) const { return PVAgrupRules::disabled(indexPath, context_); }

void PVAgrupController::setTitletoCellForJOQ(kit::TableViewCell* cell, const kit::IndexPath& indexPath) {
    cell->textLabel()->setText(PVAgrupRules::title(indexPath));
    if (rowDisabled(indexPath)) deshabilitarCelda(cell);
}

bool PVAgrupController::qelt() { return kAppType == "QELT"; }

int PVAgrupController::numberOfSections(kit::TableView*) { return PVAgrupRules::kSecciones; }

int PVAgrupController::numberOfRowsInSection(kit::TableView*, int section) {
    return PVAgrupRules::numberOfRows(section, selectedPath_);
}

int PVAgrupController::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return PVAgrupRules::kAltoFila; }

kit::TableViewCell* PVAgrupController::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("Cell"));
    cell->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(18));
    // "Información General del Cliente" needs more than the 40-point row's one line at 18.
    cell->setMinimumTitlePixelSize(14);
    // Colour and selection style come before setTitletoCellForJOQ, which turns a disabled row grey
    // and unselectable; set after it, they would undo that.
    kit::setTextColor(cell->textLabel(), ZColorSelector::colorForText());
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::Gray);
    setTitletoCellForJOQ(cell, indexPath);
    // Without a selection openRow() is empty and equals no index path, so no row is marked.
    if (openRow() == indexPath) cell->setBackgroundColor(QColor(211, 211, 211));
    const PVMenuEntries::Entry* entry = PVMenuEntries::shownRow(indexPath);
    if (PVAgrupRules::expanded(selectedPath_) && entry && entry->group == PVMenuEntries::Group::InformacionGeneral) {
        // The open group's head row; its sub-areas stand to the right under it.
        if (entry->handler == PVMenuEntries::Handler::PVGenInf)
            cell->setAccessoryType(kit::TableViewCellAccessoryType::None);
        else
            cell->textLabel()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    return cell;
}

std::optional<kit::IndexPath> PVAgrupController::openRow() const {
    if (!selectedPath_ || selectedPath_->section < 0 || selectedPath_->section >= PVAgrupRules::kSecciones) return std::nullopt;
    const int rows = PVAgrupRules::numberOfRows(selectedPath_->section, selectedPath_);
    // A path whose row the group does not show falls back to the group's first row: with one row
    // shown, option 3 gives row 0 of that section.
    return selectedPath_->row >= 0 && selectedPath_->row < rows ? *selectedPath_ : kit::IndexPath{selectedPath_->section, 0};
}

void PVAgrupController::reloadShowingOpenRow() {
    tableView()->reloadData();
    // A new open entry is brought into view (a menu made for a panel would show its top); a redraw with the same
    // entry open (a synchronization's end, a save) leaves the menu where the user scrolled it.
    const auto row = openRow();
    if (row && row != shownOpenRow_) tableView()->scrollToRowAtIndexPath(*row, kit::TableViewScrollPosition::None, false);
    // An empty row is kept too, so an entry opened again after a reload without a selection counts
    // as new and is scrolled to.
    shownOpenRow_ = row;
}

bool PVAgrupController::shouldHighlightRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    return !rowDisabled(indexPath);
}

std::optional<kit::IndexPath> PVAgrupController::willSelectRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    if (rowDisabled(indexPath)) return std::nullopt;
    return indexPath;
}

void PVAgrupController::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    if (table) table->deselectRowAtIndexPath(indexPath, true);
    // Checked here as well, so that a call that did not pass through willSelectRowAtIndexPath
    // cannot report a disabled row.
    if (rowDisabled(indexPath)) return;
    if (PVAgrupRules::opensJumpMenu(indexPath)) {
        openJumpMenu(indexPath);
        return;
    }
    report(indexPath);
}

void PVAgrupController::report(const kit::IndexPath& indexPath) {
    auto* d = delegate_.get();
    if (!d) return;
    // The QELT edition's rule where it has the row's group: its agreements row opens the commercial terms' home.
    if (qelt())
        if (const auto path = PVMenuRules::qeltPathForMenuRow(indexPath)) {
            // The delegate gets the translated path, not the tapped one; a row without a
            // translation goes on to selectRowForJOQ unchanged.
            d->selectRowForQELT(*path);
            return;
        }
    d->selectRowForJOQ(indexPath);
}

void PVAgrupController::openJumpMenu(const kit::IndexPath& indexPath) {
    // Each jump menu names its options itself; the choice comes back as the group's section and the option.
    if (indexPath.section == PVAgrupRules::kSeccionCliente) {
        auto* menu = new InformacionDeVentasClienteViewController;
        menu->setDelegate(this);
        informacionDeVentasCliente_ = menu;
        showJumpMenu(menu, indexPath);
    } else {
        // Any jump row outside the client group lands here and its choice is reported under
        // kSeccionVentas, so a jump row in another group needs its own branch.
        auto* menu = new InformacionDeVentasViewController;
        menu->setDelegate(this);
        informacionDeVentas_ = menu;
        showJumpMenu(menu, indexPath);
    }
}

void PVAgrupController::showJumpMenu(kit::ViewController* menu, const kit::IndexPath& indexPath) {
    // Runs before popoverControl_ is overwritten, while the earlier popover can still be reached
    // through it.
    closeJumpMenu();
    auto* popover = new kit::PopoverController(menu, this);
    popover->setDelegate(this);
    popoverControl_ = popover;
    popover->presentPopoverFromRect(tableView()->rectForRowAtIndexPath(indexPath, view()), view(),
                                    kit::PopoverController::ArrowDirection::Any, true);
}

void PVAgrupController::closeJumpMenu() { InformacionDeVentasViewController::soltarPopover(popoverControl_); }

void PVAgrupController::selectedOption(int option) {
    closeJumpMenu();
    // Goes straight to report, since didSelectRowAtIndexPath could take the option for a jump row
    // and open the menu again. Option 2 arrives as row 2 of kSeccionVentas.
    report(kit::IndexPath{PVAgrupRules::kSeccionVentas, option});
}

void PVAgrupController::selectedOptionCliente(int option) {
    closeJumpMenu();
    report(kit::IndexPath{PVAgrupRules::kSeccionCliente, option});
}
