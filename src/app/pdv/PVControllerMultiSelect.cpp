/*
 * Keeps an ordered list of point-of-sale keys that arrive and leave by notification, draws a row
 * for each and hands the list to the deduplication request. The observers live from viewWillAppear
 * to viewWillDisappear, and a change to keys_ reloads the table. Pressing "Deduplicar" raises an
 * overlay and starts the request; its answer comes back as one of two notifications. Both end in
 * hideLoadingAndShowAlertDialog, which lowers the overlay, shows the text and has the delegate
 * leave edit mode.
 */
#include "app/pdv/PVControllerMultiSelect.h"

#include "app/common/AlertTitles.h"
#include "app/common/ButtonTexts.h"
#include "app/common/PackageDataWorker.h"
#include "app/pdv/PVWaitOverlay.h"
#include "app/shell/ShellScreens.h"
#include "app/support/DeduplicacionOp.h"
#include "foundation/Dispatch.h"
#include "foundation/NotificationCenter.h"
#include "foundation/OwnerGuard.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/NavigationItem.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <QPointer>

#include <memory>

// Hands out a reference to one shared function, so an assignment through it replaces the starter
// for every later press. An empty function is allowed: the caller tests it before the call.
std::function<void(const QStringList&)>& PVControllerMultiSelect::requestStarter() {
    static std::function<void(const QStringList&)> starter = [](const QStringList& keys) {
        // The request carries on whatever becomes of the list that made it.
        PackageDataWorker::start("de la petición de deduplicación", [keys] {
            // The closure holds its own copy of the keys, so later changes to the selection do not
            // alter a request already made.
            DeduplicacionOp op;
            op.setListaCodigosPdV(keys);
            op.start();
        });
    };
    return starter;
}

PVControllerMultiSelect::PVControllerMultiSelect(const QString& codigoPrimerPdV)
    : kit::TableViewController(kit::TableViewStyle::Plain), codigoPrimerPdV_(codigoPrimerPdV) {
    setTitle(kTitulo);
}

void PVControllerMultiSelect::viewDidLoad() {
    tableView()->setBackgroundColor(Qt::transparent);
    tableView()->setSeparatorColor(Qt::transparent);
    // With the back button hidden, leaving goes through "Volver", which is what tells the delegate
    // to end edit mode.
    navigationItem()->setHidesBackButton(true);
    navigationItem()->setRightBarButtonItems(
        {new kit::BarButtonItem(
             QStringLiteral("Volver"), kit::BarButtonItem::Style::Bordered, [this] { btnVolverPressed(); }, this),
         new kit::BarButtonItem(
             QStringLiteral("Deduplicar"), kit::BarButtonItem::Style::Bordered, [this] { btnDeduplicarPressed(); }, this)});
}

void PVControllerMultiSelect::viewWillAppear(bool animated) {
    kit::TableViewController::viewWillAppear(animated);
    // The screen may appear more than once; the test keeps the first key from being listed twice,
    // and prepending gives it row 0.
    if (!keys_.contains(codigoPrimerPdV_)) keys_.prepend(codigoPrimerPdV_);
    auto& center = foundation::NotificationCenter::defaultCenter();
    // The old tokens go first: two live kAddPdV observers would append the same key twice for one
    // notification.
    observers_.clear();
    observers_.push_back(
        center.addObserver(kAddPdV, nullptr, this, [this](const foundation::Notification& n) { addingPdV(n.userInfo); }));
    observers_.push_back(
        center.addObserver(kRemovePdV, nullptr, this, [this](const foundation::Notification& n) { removingPdV(n.userInfo); }));
    observers_.push_back(center.addObserver(DeduplicacionOp::kNotificacionOk, nullptr, this,
                                            [this](const foundation::Notification& n) { onDeduplicacionSuccess(n.userInfo); }));
    observers_.push_back(center.addObserver(DeduplicacionOp::kNotificacionError, nullptr, this,
                                            [this](const foundation::Notification& n) { onDeduplicacionError(n.userInfo); }));
    tableView()->reloadData();
}

void PVControllerMultiSelect::viewWillDisappear(bool animated) {
    kit::TableViewController::viewWillDisappear(animated);
    observers_.clear();
}

void PVControllerMultiSelect::addingPdV(const QVariantMap& info) {
    const QString key = info.value(kIdPdV).toString();
    // With four keys held a fifth is taken; with five the list stays as it is and kDemasiados
    // carries the refused key back to whoever listens.
    if (keys_.size() < kMaximo) {
        keys_.append(key);
        tableView()->reloadData();
    } else {
        foundation::NotificationCenter::defaultCenter().post(kDemasiados, nullptr, {{kIdPdV, key}});
    }
}

void PVControllerMultiSelect::removingPdV(const QVariantMap& info) {
    const int at = keys_.indexOf(info.value(kIdPdV).toString());
    // An unknown key gives -1 and removes nothing.
    if (at >= 0) keys_.removeAt(at);
    tableView()->reloadData();
}

int PVControllerMultiSelect::numberOfRowsInSection(kit::TableView*, int) { return static_cast<int>(keys_.size()); }

int PVControllerMultiSelect::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return 280; }

kit::TableViewCell* PVControllerMultiSelect::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("Cell"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    const QString key = keys_.value(indexPath.row);
    if (const auto& factory = ShellScreens::shared().pointOfSaleHeader) {
        if (kit::ViewController* header = factory(key)) {
            // The cell becomes the parent of the header's controller and its content view the
            // parent of the header's view, so both are destroyed with the cell.
            header->setParent(cell);
            header->view()->setParent(cell->contentView());
            header->view()->setGeometry(cell->contentView()->rect());
            header->view()->show();
            return cell;
        }
    }
    // Reached when the registry slot is empty and also when the factory answers null for this key.
    cell->textLabel()->setText(key);
    return cell;
}

void PVControllerMultiSelect::btnVolverPressed() {
    if (auto* d = delegate_.get()) d->exitEditMode();
}

void PVControllerMultiSelect::btnDeduplicarPressed() {
    // Tested before the overlay goes up, since no answer would come to take it down again.
    if (keys_.size() < 2) {
        kit::AlertView(AlertTitles::kError, kMinimo, nullptr, QStringLiteral("OK")).show();
        return;
    }
    showDeduplicatingViewWithText(kDeduplicando);
    if (const auto& start = requestStarter()) start(keys_);
}

void PVControllerMultiSelect::onDeduplicacionSuccess(const QVariantMap& info) {
    // Only a success reloads the delegate's list; the error path leaves it as it was.
    if (auto* d = delegate_.get()) d->completeReloadTableView();
    hideLoadingAndShowAlertDialog(QStringLiteral("Información"), info.value(DeduplicacionOp::kClaveTexto).toString());
}

void PVControllerMultiSelect::onDeduplicacionError(const QVariantMap& info) {
    // On the next turn of the main queue; the screen may be gone by then.
    const QString text = info.value(DeduplicacionOp::kClaveTexto).toString();
    // The closure carries its own copy of the text because info is only a reference to the
    // notification's map.
    foundation::mainAsync(foundation::guard(this, [this, text] { hideLoadingAndShowAlertDialog(AlertTitles::kError, text); }));
}

void PVControllerMultiSelect::hideLoadingAndShowAlertDialog(const QString& title, const QString& text) {
    hideDeduplicatingView();
    kit::AlertView(title, text, nullptr, ButtonTexts::kAceptar).show();
    if (auto* d = delegate_.get()) {
        d->exitEditMode();
        d->resetDetailView();
    }
}

// The host is the parent of the navigation controller, looked up afresh for each call; null when
// this screen is in no navigation controller or that one has no parent. Showing and hiding must
// find the same host.
QWidget* PVControllerMultiSelect::overlayHost() const {
    kit::ViewController* navigation = navigationController();
    kit::ViewController* split = navigation ? navigation->parentViewController() : nullptr;
    return split ? split->view() : nullptr;
}

void PVControllerMultiSelect::showDeduplicatingViewWithText(const QString& text) { PVWaitOverlay::show(overlayHost(), text); }

void PVControllerMultiSelect::hideDeduplicatingView() { PVWaitOverlay::hide(overlayHost()); }
