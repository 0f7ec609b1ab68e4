/*
 * Hosts a distributor's header and menu as rows of one table and opens the screen behind each menu
 * choice. It runs either as the shell in the detail column or, with isRoot_ set, as a menu copy
 * that opens screens in another column and passes dashboards and the history page to the shell in
 * origin_. Data arrives through model_: readHeader starts a read, and the callback set in the
 * constructor redraws the table. Choices come in through navigateSelectedPath, which sets flags
 * such as pushing_ before anything is opened. The disappearance methods read those flags to tell a
 * push, a covering page and a real departure apart.
 */
#include "app/distributors/DSTRBDetail.h"

#include "app/common/ButtonTexts.h"
#include "app/common/GoneNotice.h"
#include "app/common/PointOfSaleWrites.h"
#include "app/common/RowOrder.h"
#include "app/common/TypedDrafts.h"
#include "app/distributors/DSTBRootView.h"
#include "app/distributors/DSTRBComment.h"
#include "app/distributors/DSTRBLogic.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/AppServices.h"
#include "app/shell/CuadroMandoOwner.h"
#include "app/shell/PVGeneralInformationProtocol.h"
#include "app/shell/ShellNavigation.h"
#include "app/shell/ShellScreens.h"
#include "app/shell/ShellViews.h"
#include "app/shell/ZNavViewController.h"
#include "app/shell/ZNavegacionAtras.h"
#include "app/shell/ZNavegacionDelMaestro.h"
#include "app/shell/ZPDVGeneric.h"
#include "app/web/WebAddresses.h"
#include "kit/Window.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/SplitViewController.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "mobile/log/Logger.h"

#include <QEvent>
#include <QTimer>

#include <exception>
#include <utility>

namespace {
namespace FILE_LOCAL {

// Keeps an embedded table's view as wide as the cell that holds it: the cell takes its width from the column
// only once it is laid out.
class FollowCellWidth : public QObject {
public:
    // The filter is a child of the embedded view and goes with it, and Qt then removes it from the
    // cell. Both pointers are guarded, because either widget may be destroyed first.
    FollowCellWidth(QWidget* cell, QWidget* embedded) : QObject(embedded), cell_(cell), embedded_(embedded) {
        cell->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only the width follows the cell; the height stays as set from the row's height.
        if (watched == cell_ && event->type() == QEvent::Resize && embedded_)
            embedded_->resize(cell_->width(), embedded_->height());
        // Returning false lets the cell handle its own resize as usual.
        return false;
    }

private:
    QPointer<QWidget> cell_;
    QPointer<QWidget> embedded_;
};

}  // namespace FILE_LOCAL
}  // namespace

DSTRBDetail::DSTRBDetail(bool isRoot, const std::optional<QString>& distKey, QObject* parent)
    : HeaderMenuController(kit::TableViewStyle::Plain, parent),
      distKey_(distKey),
      model_(this, "del distribuidor", ReadFailure::shown()) {
    model_.onShown([this](const DistributorHeaderModel& read) {
        // Reads finish later than they start: if A is being read when the user picks B, the result
        // for A arrives with another key and is dropped here.
        if (!distKey_ || read.distKey != *distKey_) return;
        if (onDevice_.left(read.distKey, read.dist != nullptr)) {
            distribuidorRetirado();
            return;
        }
        // The address being typed is neither rebuilt nor overwritten: the header shows the read once the user
        // leaves the field, and tells of an address that changed meanwhile.
        if (header_ && header_->distKey() == read.distKey && header_->editingEmail()) {
            header_->showEmail(read.email);
            redrawWhenEmailLeft_ = true;
            return;
        }
        // The header is not updated in place: the reload makes cellForRowAtIndexPath build a new
        // one from this read. A view not loaded yet needs no redraw and picks the read up when it
        // is first drawn.
        if (isViewLoaded()) tableView()->reloadData();
    });
    model_.followSynchronizations({"MIRVO"});
    // Read again before an e-mail save landed, the header shows the saved address.
    model_.readAfterWritesOn(PointOfSaleWrites::kLane);
    readHeader();
    isRoot_ = isRoot;
    setTitle(kDistTitle);
    if (distKey_) {
        numSection_ = rows::count(kParts);
        numRows_ = 1;
    }
    if (!isRoot_ && !kit::isPortrait(kit::Window::statusBarOrientation())) navigationItem()->setHidesBackButton(true);
}

DSTRBDetail::~DSTRBDetail() = default;

void DSTRBDetail::readHeader() {
    // Without a distributor no read is started, and what the model holds is not shown either,
    // since shownHeader asks for a matching key.
    if (!distKey_) return;
    // The key is copied into the reader, because distKey_ may already name another distributor by
    // the time it runs.
    model_.load([key = *distKey_] { return DistributorHeaderModel::read(key); });
}

// Null until a read for the current distributor is there. Right after a change from A to B the
// model may still hold A, and the key comparison keeps A's data from appearing under B.
const DistributorHeaderModel* DSTRBDetail::shownHeader() const {
    if (!model_.held() || !distKey_ || model_.model().distKey != *distKey_) return nullptr;
    return &model_.model();
}

void DSTRBDetail::distribuidorRetirado() {
    // What was kept of a refused save for the distributor, or its contacts, has nowhere to go.
    if (distKey_) TypedDrafts::forgetRow(*distKey_);
    kit::NavigationController* own = navigationController();
    if (isRoot_) {
        // A copy of the menu goes back as the user's "Atrás" would; the detail column's shell tells the user, once.
        if (own && own->viewControllers().size() > 1 && own->topViewController() == this) own->popViewController(false);
        return;
    }
    // The panels over the menu go without saving: what the user typed in them is told, not written for what is gone.
    GoneNotice::show(QString(), kRetirado, ZPDVGeneric::rowLeftAbove(own, this));
    // The stack was examined for typed text in the notice above, so the popover, the presented
    // screen and the panels may go only now.
    dismissPopoverIfVisible();
    if (presentedViewController()) dismissViewController(false);
    if (own && own->viewControllers().contains(this)) own->popToViewController(this, false);
    // Nothing is left to show: no header, no menu that would open what is gone.
    distKey_.reset();
    // With distKey_ empty, readHeader, shownHeader and navigateSelectedPath all return early, and
    // with no sections the reload below asks for no rows.
    numSection_ = 0;
    numRows_ = 0;
    // Deletion waits for the event loop, so a call still running in the header or the menu can
    // finish first.
    if (header_) header_->deleteLater();
    if (agrup_) agrup_->deleteLater();
    if (isViewLoaded()) tableView()->reloadData();
}

// Looks at the shell that currently answers for the history, which need not be this object. It is
// false when there is no history, or when its delegate is another kind of screen.
bool DSTRBDetail::historyOwnerCovered() {
    ZNavViewController* history = AppServices::shared().navViewController();
    auto* shell = history ? dynamic_cast<DSTRBDetail*>(history->delegate()) : nullptr;
    return shell && shell->cuadroMando();
}

void DSTRBDetail::setDelegate(DSTRBDetailDelegate* delegate) {
    // The list is also kept as a QObject, and the methods here that call it test delegateObject_
    // first. A delegate that is not a QObject therefore gets no calls from them.
    delegate_ = delegate;
    delegateObject_ = dynamic_cast<QObject*>(delegate);
}

void DSTRBDetail::addDataToDetail(const std::optional<QString>& distKey) {
    dismissPopoverIfVisible();
    // The old header saves under the key it was built with, so its address cannot end up with the
    // new distributor. It has to be asked now: until the new read arrives, the reload builds no
    // header and so does not save the old one either.
    saveHeader();
    distKey_ = distKey;
    if (distKey_) {
        numSection_ = rows::count(kParts);
        numRows_ = 1;
    }
    readHeader();
    if (header_ && header_->isViewLoaded()) header_->tableView()->reloadData();
    if (isViewLoaded()) tableView()->reloadData();
}

// --- Table -----------------------------------------------------------------------------------------------------------

int DSTRBDetail::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    // A section outside kParts is measured as the menu, so the table gets a usable height for it
    // too.
    switch (rows::at(kParts, indexPath.section).value_or(Part::Menu)) {
        case Part::Gap:
            return (isRoot_ || kit::isPortrait(kit::Window::statusBarOrientation())) ? 80 : 20;
        case Part::Header: {
            const DistributorHeaderModel* shown = shownHeader();
            // The embedded header does not scroll, so its row has to hold all of it. Its height
            // grows with the stores and managers that give it extra sections; before the read the
            // row is sized for none.
            return shown ? headerHeight(static_cast<int>(shown->stores.size()), static_cast<int>(shown->managers.size()))
                         : headerHeight(0, 0);
        }
        case Part::Menu:
            return kMenuHeight;
    }
    return kMenuHeight;
}

kit::TableViewCell* DSTRBDetail::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("Cell"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(Qt::transparent);
    const QRect frame(QPoint(0, 0), QSize(table->width(), heightForRowAtIndexPath(table, indexPath)));
    const auto part = rows::at(kParts, indexPath.section);
    // While no read for the current distributor is held, neither branch applies to the header part
    // and its cell stays empty. The callback of the read reloads the table and fills it.
    if (const DistributorHeaderModel* shown = part == Part::Header ? shownHeader() : nullptr) {
        // A new header each time, from the distributor as read; the one it replaces saves its edit first.
        saveHeader();
        // Asked after saveHeader, so it includes an address that call has just queued. The new
        // header may otherwise be built from a read older than that save and show the previous
        // address.
        const std::optional<QString> beingSaved = header_ ? header_->emailBeingSaved() : std::nullopt;
        if (header_) header_->deleteLater();
        auto* header = new DSTRBDHeader(kit::TableViewStyle::Grouped, *shown);
        // Has to come before the reload below: the e-mail field takes this address only once, at
        // its creation.
        header->takeEmailBeingSaved(beingSaved);
        header->setParent(cell);
        header->view()->setParent(cell->contentView());
        header->view()->setGeometry(frame);
        new FILE_LOCAL::FollowCellWidth(cell->contentView(), header->view());
        header->tableView()->reloadData();
        header->view()->show();
        // The next header shows the address saved, not the one read before.
        header->setOnEmailSaved([this](const QString& email) {
            if (model_.held()) model_.model().email = email;
        });
        header->setOnEmailLeft([this] {
            // The flag is taken and cleared in one step, so a read put off during editing causes
            // one redraw, and leaving the field without such a read causes none.
            if (!std::exchange(redrawWhenEmailLeft_, false)) return;
            // After the field's own leaving has run: the redraw replaces the header that holds it.
            QTimer::singleShot(0, this, [this] {
                // The timer is bound to this panel and does not fire once the panel has been
                // destroyed. The view is tested again because the call runs later than the
                // leaving.
                if (isViewLoaded()) tableView()->reloadData();
            });
        });
        header_ = header;
    } else if (part == Part::Menu) {
        if (agrup_) agrup_->deleteLater();
        auto* menu = new DSTRBDAgrup(kit::TableViewStyle::Grouped);
        menu->setParent(cell);
        menu->setDelegate(this);
        // Both values go in before the reload, since the menu derives from them whether
        // "Historial" gets a row and which entry is marked.
        menu->setIsRoot(isRoot_);
        menu->setSelectedPath(selectedPath_);
        menu->view()->setParent(cell->contentView());
        menu->view()->setGeometry(frame);
        new FILE_LOCAL::FollowCellWidth(cell->contentView(), menu->view());
        menu->tableView()->reloadData();
        menu->view()->show();
        agrup_ = menu;
    }
    return cell;
}

void DSTRBDetail::saveHeader() {
    // The header itself decides whether there is something to send, so calling this without an
    // edit, or twice for the same one, queues nothing more.
    if (header_) header_->saveEmailIfEdited();
}

// --- Screen life ---------------------------------------------------------------------------------------------------

void DSTRBDetail::viewDidLoad() {
    kit::TableViewController::viewDidLoad();
    setPreferredContentSize(QSize(305, 515));
    tableView()->setSeparatorColor(Qt::transparent);
    tableView()->setBackgroundColor(Qt::transparent);
    tableView()->setScrollEnabled(true);
}

void DSTRBDetail::viewWillAppear(bool animated) {
    kit::TableViewController::viewWillAppear(animated);
    setTitle(kDistTitle);
    // Being shown again ends whatever covered the shell or was pushed over it. If the flags stayed
    // set, the next real departure would keep its history entry and finishViewActions would return
    // too early.
    cuadroMando_ = false;
    pushing_ = false;
    if (kit::isPortrait(kit::Window::statusBarOrientation()))
        addPopoverButton();
    else
        removePopoverButton();
    // The table is drawn at once from what the model holds; the read below redraws it when it
    // arrives.
    tableView()->reloadData();
    // What changed while it was covered (the e-mail saved in another copy) shows once read.
    readHeader();
}

void DSTRBDetail::viewDidAppear(bool animated) {
    kit::TableViewController::viewDidAppear(animated);
    const auto orientation = kit::Window::statusBarOrientation();
    showBackBarbuttonForUIInterfaceOrientation(orientation);
    setInitialBackground(orientation);
    if (!isRoot_)
        if (DSTRBDetailDelegate* list = delegate(); list && delegateObject_ && !list->lastNavigationObject())
            list->popLastObject();
}

void DSTRBDetail::viewWillDisappear(bool animated) {
    kit::TableViewController::viewWillDisappear(animated);
    // Taken before finishViewActions, which decides by this orientation whether the list is told.
    lastOrientation_ = kit::Window::statusBarOrientation();
    dismissPopoverIfVisible();
    // After a push the entry has to stay, since the user can come back to this screen. A menu copy
    // has no entry of its own to remove.
    if (!pushing_ && !isRoot_) {
        // Only the shell's own entry: a screen that left unrecorded must not cost another its entry.
        const auto history = ZSettingController::navViewControllers();
        if (!history.isEmpty() && history.last().kind == QLatin1String(metaObject()->className()))
            ZSettingController::removeLastController();
    }
    finishViewActions();
}

void DSTRBDetail::viewDidDisappear(bool animated) {
    kit::TableViewController::viewDidDisappear(animated);
    // Cleared only now: finishViewActions, called from viewWillDisappear, still needs it to tell a
    // push in portrait from a departure.
    pushInPortrait_ = false;
    // Only lasts while the screen is out of sight; viewWillAppear puts kDistTitle back.
    setTitle(kAtras);
    saveHeader();
}

void DSTRBDetail::finishViewActions() {
    // A page or dashboard that covers the shell is not a departure, so neither the detail column
    // nor the list is told.
    if (cuadroMando_) return;
    if (isRoot_) {
        // pile_ means navigateToIndex is moving the stacks itself; a second step back from here
        // would take the detail column too far.
        if (pile_ || !detailNavigationController_ || staysOnItsColumn()) return;
        // The top screen of the detail column reacts to the menu's departure in one way only:
        // navegacionDelMaestro if it offers it, otherwise navigateBack. A screen that offers
        // neither is left alone.
        kit::ViewController* top = detailNavigationController_->topViewController();
        if (ZNavegacionDelMaestro* master = ZNavegacionDelMaestro::of(top))
            master->navegacionDelMaestro();
        else if (ZNavegacionAtras* back = ZNavegacionAtras::of(top))
            back->navigateBack();
        return;
    }
    // In portrait the list hears of the end only when the shell left for good; a menu choice set
    // pushInPortrait_ and is not an end.
    if (kit::isPortrait(lastOrientation_) && !pushInPortrait_)
        if (DSTRBDetailDelegate* list = delegate(); list && delegateObject_) list->viewEnd();
}

// --- The "Menú" popover ---------------------------------------------------------------------------------------------

kit::ViewController* DSTRBDetail::listForPopOver() {
    // A list that has been destroyed gives no copy, and the caller gets null.
    DSTRBDetailDelegate* list = delegateObject_ ? delegate() : nullptr;
    kit::ViewController* copy = list ? list->getViewForPopOver() : nullptr;
    // The copy opens its distributors in this shell's column.
    if (auto* listCopy = qobject_cast<DSTBRootView*>(copy)) listCopy->setDetailController(navigationController());
    return copy;
}

DSTRBDetail* DSTRBDetail::menuCopy() {
    // The copy is made without a parent and starts its own read of the same distributor, so the
    // pointer returned is the caller's to place or delete.
    auto* copy = new DSTRBDetail(true, distKey_);
    copy->setSelectedPath(selectedPath_);
    // A shell in the detail column opens its copy's choices in its own column.
    copy->setDetailNavigationController(isRoot_ ? detailNavigationController_.data() : navigationController());
    // A copy of a copy points at the first shell too, not at the copy between them, so answering()
    // and the dashboard calls reach the shell in one step.
    copy->origin_ = origin_ ? origin_.data() : this;
    return copy;
}

// --- Menu navigation -------------------------------------------------------------------------------------------------

void DSTRBDetail::pushOnOwnColumn(kit::ViewController* screen) {
    // The screen is handed over with the call: without a column to push it on it is deleted here,
    // so callers must not use it afterwards.
    if (kit::NavigationController* own = navigationController())
        ShellViews::fadePush(own, screen);
    else
        delete screen;
}

void DSTRBDetail::pushOnDetailColumn(kit::ViewController* screen) {
    if (detailNavigationController_)
        ShellViews::fadePush(detailNavigationController_, screen);
    else
        delete screen;
}

void DSTRBDetail::tellList(kit::ViewController* panel, const kit::IndexPath& indexPath) {
    DSTRBDetailDelegate* list = delegateObject_ ? delegate() : nullptr;
    if (!list) return;
    // The list is told only when it reports itself as root, and it gets the panel before the push.
    if (list->getRoot()) list->willNavigateWithDetailController(panel, indexPath, distKey_.value_or(QString()));
}

void DSTRBDetail::navigateSelectedPath(const kit::IndexPath& indexPath) {
    if (!distKey_) return;
    // The flags are set before any screen opens, because the push makes this one disappear and
    // viewWillDisappear reads them. Without pushing_ the shell's history entry would be removed
    // just as another screen goes on top.
    isPushed_ = true;
    pushing_ = true;
    if (kit::isPortrait(kit::Window::statusBarOrientation())) pushInPortrait_ = true;
    const QString key = *distKey_;
    const auto section = DSTRBDAgrup::sectionAt(indexPath);
    if (!section) return;
    switch (*section) {
        case DSTRBDAgrup::DatosLogisticos:
            openPanel(new DSTRBLogic(kit::TableViewStyle::Grouped, key), indexPath, true);
            break;
        case DSTRBDAgrup::Comentario:
            openPanel(new DSTRBComment(kit::TableViewStyle::Grouped, key), indexPath, false);
            break;
        case DSTRBDAgrup::Contactos: {
            const auto& factory = ShellScreens::shared().pointOfSaleContacts;
            PointOfSaleScreenRequest request;
            request.pdvKey = key;
            request.menu = answering();
            request.role = kRolDistribuidor;  // any role but a point of sale's: the distributor's contacts
            kit::ViewController* panel = factory ? factory(request) : nullptr;
            // The contacts screen comes from a registered factory. With none registered, or when
            // it returns null, the choice ends here before anything is recorded or pushed.
            if (!panel) {
                MLOG_INFO("Pantalla del modulo %@ no disponible", "PVContact");
                return;
            }
            openPanel(panel, indexPath, false);
            break;
        }
        case DSTRBDAgrup::Actividades:
            // Only a menu copy shows a "Historial" row, so in the shell each path in this section
            // opens the activities.
            if (isRoot_ && DSTRBDAgrup::filaAt(indexPath) == DSTRBDAgrup::Fila::Historial)
                openHistoryPage();
            else
                openActivities(indexPath);
            break;
        case DSTRBDAgrup::CuentaResultados:
        case DSTRBDAgrup::InformeCompras:
            openDashboard(*section);
            break;
    }
}

// Panels opened from a menu copy report to the shell it was made from, since the copy may be gone
// long before them. A shell, or a copy whose shell no longer exists, answers for itself.
DSTRBDetail* DSTRBDetail::answering() { return origin_ ? origin_.data() : this; }

// Takes over the panel and ends in one of two ways. A menu copy records it and puts it in the
// detail column without telling the list; a shell tells the list, gives the panel its key and root
// controller, and pushes it on its own column. tellListFirst only sets the order of telling and
// recording: the logistic data tells the list first, the comment and the contacts are recorded
// first.
void DSTRBDetail::openPanel(kit::ViewController* panel, const kit::IndexPath& indexPath, bool tellListFirst) {
    auto* generic = dynamic_cast<ZPDVGeneric*>(panel);
    if (generic) generic->setDelegate(answering());
    const QString key = distKey_.value_or(QString());
    if (isRoot_) {
        ShellNavigation::record(panel, key);
        detailController_ = panel;
        if (detailNavigationController_)
            setLastController(detailNavigationController_, panel);
        else
            delete panel;
        return;
    }
    if (generic) generic->setPdvKey(key);
    if (tellListFirst) tellList(panel, indexPath);
    ShellNavigation::record(panel, key);
    if (!tellListFirst) tellList(panel, indexPath);
    // The list's navigation controller is passed on only while the list exists and sits in one;
    // otherwise the panel keeps the root it has.
    if (generic && delegateObject_)
        if (auto* list = qobject_cast<kit::ViewController*>(delegateObject_.data()); list && list->navigationController())
            generic->setRootViewController(list->navigationController());
    detailController_ = panel;
    pushOnOwnColumn(panel);
}

void DSTRBDetail::openActivities(const kit::IndexPath& indexPath) {
    const auto& factory = ShellScreens::shared().pointOfSaleActivities;
    if (!factory) {
        MLOG_INFO("Pantalla del modulo %@ no disponible", "PVActivities");
        return;
    }
    // Set before the reload below, which passes it to the menu. In a menu copy, {1, 0} makes
    // "Historial" appear under "Actividades"; in the shell it only marks the entry.
    selectedPath_ = indexPath;
    PointOfSaleScreenRequest request;
    request.pdvKey = distKey_.value_or(QString());
    request.menu = answering();
    request.role = kRolDistribuidor;
    if (!isRoot_ && delegateObject_)
        if (auto* list = qobject_cast<kit::ViewController*>(delegateObject_.data()))
            request.rootViewController = list->navigationController();
    kit::ViewController* panel = factory(request);
    // Nothing has been recorded or pushed yet, so a factory without a screen leaves history and
    // columns as they were, with only the selection changed.
    if (!panel) return;
    detailController_ = panel;
    ShellNavigation::record(panel, request.pdvKey);
    if (isViewLoaded()) tableView()->reloadData();
    if (isRoot_) {
        // Back to the distributor's summary and on to the panel in one step: the summary, were it shown in
        // between, would take the master menu out of the menu column.
        if (detailNavigationController_)
            ShellViews::fadePushAbove(detailNavigationController_, panel, [](const kit::ViewController* c) {
                return qobject_cast<const DSTRBDetail*>(c) != nullptr;
            });
        else
            delete panel;
        return;
    }
    tellList(panel, indexPath);
    pushOnOwnColumn(panel);
}

QString DSTRBDetail::obtenerURLPeticion() {
    // The directory servlet over HTTPS; the page's form values are encoded by the web container.
    return WebAddresses::ldapServlet();
}

void DSTRBDetail::openHistoryPage() {
    // A menu copy leaves this to its shell, so the covering flag and the history delegate are set
    // on the shell and not on the copy.
    if (origin_) return origin_->openHistoryPage();
    const auto& factory = ShellScreens::shared().webPageWithRequest;
    WebPageScreenRequest request;
    request.url = obtenerURLPeticion();
    request.tipo = 3;
    request.pdv = distKey_.value_or(QString());
    // A missing factory and an empty address end alike: no page is made and the choice is only
    // logged.
    kit::ViewController* page = (factory && !request.url.isEmpty()) ? factory(request) : nullptr;
    if (!page) {
        MLOG_INFO("Pagina web no disponible");
        return;
    }
    kit::ViewController* presenter = CuadroMandoOwner::presenter(this);
    if (!presenter) {
        // Nobody can present the page, so it is deleted here, before the covering flag is set or
        // the history delegate is changed.
        delete page;
        return;
    }
    // Not recorded in the history. The page covers the distributor as a dashboard does: the screens under it
    // keep their places and history entries until it closes (viewWillAppear clears the flag).
    cuadroMando_ = true;
    // historyOwnerCovered finds the covered shell through this delegate.
    if (ZNavViewController* history = AppServices::shared().navViewController()) history->setDelegate(this);
    page->setModalPresentationStyle(kit::ModalPresentationStyle::FullScreen);
    // Presented last, because it can make the shell disappear at once and finishViewActions has to
    // find cuadroMando_ set by then.
    presenter->presentViewController(page, true);
}

void DSTRBDetail::openDashboard(DSTRBDAgrup::Section section) {
    // As with the history page, the shell and not its copy owns the dashboard and is the one
    // marked as covered.
    if (origin_) return origin_->openDashboard(section);
    const QString key = distKey_.value_or(QString());
    CuadroMandoOpening opening;
    opening.owner = this;
    opening.key = key;
    opening.delegateDist = this;
    opening.historyDelegate = this;
    // Handed over as a callback and not run here, so the flags are set at the moment
    // CuadroMandoOwner chooses.
    opening.markOwner = [this] {
        pushing_ = true;
        cuadroMando_ = true;
    };
    const ShellScreens& screens = ShellScreens::shared();
    const bool profit = section == DSTRBDAgrup::CuentaResultados;
    const auto& factory = profit ? screens.distributorProfitAndLoss : screens.distributorPurchases;
    kit::ViewController* board = factory ? factory(key) : nullptr;
    // Only the profit and loss dashboard gets this shell as its delegate; for the purchases that
    // field stays as it was, while delegateDist and historyDelegate are set for both.
    if (profit) opening.delegate = this;
    if (!CuadroMandoOwner::open(board, opening)) {
        // Nothing covers the shell after all.
        cuadroMando_ = false;
    }
}

void DSTRBDetail::fromDashboard(DSTRBDAgrup::Section section) {
    // The dashboard is dismissed before the next panel is opened. cuadroMando_ is cleared only
    // after both steps, so a disappearance in between still counts as covered unless
    // viewWillAppear has already cleared the flag.
    CuadroMandoOwner::dismissCovering(this, true);
    navigateSelectedPath(DSTRBDAgrup::pathOf(section));
    cuadroMando_ = false;
}

void DSTRBDetail::setLastController(kit::NavigationController* navigation, kit::ViewController* panel) {
    // The top screen is replaced only when something lies under it, the earlier selection is empty
    // or the logistic data, and the top is no general information screen; any other case pushes.
    // With {1, 0} selected, the activities stay in the stack and the panel goes above them.
    // selectedPath_ is still the earlier selection here, since openPanel does not change it.
    if (!navigation) return;
    // Replaced in one step: popping first would show the distributor's summary, which then takes the master menu away.
    if (navigation->viewControllers().size() >= 2 &&
        (!selectedPath_ || DSTRBDAgrup::sectionAt(*selectedPath_) == DSTRBDAgrup::DatosLogisticos) &&
        !dynamic_cast<PVGeneralInformationScreen*>(navigation->topViewController()))
        ShellViews::fadeReplaceTop(navigation, panel);
    else
        ShellViews::fadePush(navigation, panel);
}

// --- History ---------------------------------------------------------------------------------------------------------

void DSTRBDetail::navigateToIndex(std::int64_t index) {
    // Keeps finishViewActions of a menu copy from stepping the detail column back while the pops
    // below run. It stays set when index is 0, 1 or 2.
    pile_ = true;
    // Any covering dashboard is closed first; the answer matters for index 1, where closing it may
    // already be the whole jump.
    const bool wasMando = CuadroMandoOwner::closeForHistoryJump(this);
    kit::NavigationController* detail = detailNavigationController_;
    kit::NavigationController* own = navigationController();
    DSTRBDetailDelegate* list = delegateObject_ ? delegate() : nullptr;
    const bool detailHolds = detail && !detail->viewControllers().isEmpty();
    // Index 0 goes back to the start: both columns return to their root screens. If the detail
    // column holds nothing, the list is told to end the shell instead.
    if (index == 0) {
        if (detailHolds)
            detail->popToRootViewController(true);
        else if (list)
            list->viewEnd();
        if (own) own->popToRootViewController(true);
        // From here on viewWillDisappear no longer takes an entry off the history, which is cut
        // back as a whole on the next line.
        pushing_ = true;
        ZSettingController::removeNoRootControllers();
        return;
    }
    if (index == 1) {
        // The distributor was under the dashboard, so with that closed only the navigation state
        // has to change and no screen is popped.
        if (wasMando) {
            ZSettingController::changeStatusNav(kNoMando);
            return;
        }
        if (!detailHolds) {
            if (list) list->viewEnd();
            return;
        }
        kit::ViewController* top = detail->topViewController();
        // With the logistic data or the comment on top the last history entry is kept; any other
        // screen loses its entry before the column goes back.
        if (!qobject_cast<DSTRBLogic*>(top) && !qobject_cast<DSTRBComment*>(top)) ZSettingController::removeLastController();
        ZSettingController::changeStatusNav(kNoMando);
        const auto stack = detail->viewControllers();
        // stack[1] is the screen directly above the column's root, so a stack of four drops its
        // upper two and a stack of one is left alone.
        if (stack.size() > 1) detail->popToViewController(stack[1], true);
        if (own && own->viewControllers().size() > 1) own->popViewController(true);
        return;
    }
    // Index 2 goes back one screen in the detail column and leaves the history untouched.
    if (index == 2) {
        if (detail && detail->viewControllers().size() > 1) detail->popViewController(true);
        return;
    }
    const auto history = ZSettingController::navViewControllers();
    // The remaining jumps move at most one screen, so the guard is lifted before the pop.
    pile_ = false;
    // With three entries and index 3 the target is the last entry: the column goes back only if
    // that entry is an activity history, and no entry is removed. With four entries and index 3,
    // the code below pops one screen and drops the last entry.
    if (history.size() == index) {
        if (!history.isEmpty() && ScreenKindRegistry::shared().isKindOf(history.last().kind, QStringLiteral("PVActivityHistory")))
            if (detail && detail->viewControllers().size() > 1) detail->popViewController(true);
        return;
    }
    if (detail && detail->viewControllers().size() > 1) detail->popViewController(true);
    ZSettingController::removeLastController();
}
