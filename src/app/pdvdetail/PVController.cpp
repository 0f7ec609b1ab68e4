#include "app/pdvdetail/PVController.h"

#include "kit/controller/Autoresizing.h"

#include "SUP_MIRVOPDV.h"
#include "app/common/GoneNotice.h"
#include "app/common/PdVItemSeleccionado.h"
#include "app/common/TypedDrafts.h"
#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZImages.h"
#include "app/common/ZLabel.h"
#include "app/common/ZUIButton.h"
#include "app/config/Edition.h"
#include "app/network/ZNetworkUtils.h"
#include "app/pdvdetail/PVAgrupController.h"
#include "app/pdvdetail/PVHeadFacts.h"
#include "app/pdvdetail/PVHeaderController.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/AppServices.h"
#include "app/shell/PVGeneralInformationProtocol.h"
#include "app/shell/RootViewController.h"
#include "app/shell/ShellNavigation.h"
#include "app/shell/ShellScreens.h"
#include "app/shell/ShellViews.h"
#include "app/shell/ZNavViewController.h"
#include "app/shell/ZNavegacionAtras.h"
#include "app/shell/ZNavegacionDelMaestro.h"
#include "app/shell/ZPDVGeneric.h"
#include "app/sync/CallBackNotifications.h"
#include "app/web/WebAddresses.h"
#include "app/web/WebPageRequest.h"
#include "foundation/NotificationCenter.h"
#include "kit/Window.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/SplitViewController.h"
#include "kit/controller/ViewTag.h"
#include "kit/controls/ActivityIndicatorView.h"
#include "kit/drawing/ViewAnimation.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "mobile/log/Logger.h"

#include <QMetaObject>
#include <QTimer>

namespace {

bool portraitNow() { return kit::isPortrait(kit::Window::statusBarOrientation()); }

}  // namespace

PVController::PVController() : HeaderMenuController(kit::TableViewStyle::Plain) {
    tableView()->setSeparatorColor(Qt::transparent);
    tableView()->setBackgroundColor(Qt::transparent);
    setTitle(kTitulo);
    followSynchronizations();
}

PVController::PVController(bool isRoot, const std::optional<QString>& pdvKey) : HeaderMenuController(kit::TableViewStyle::Plain) {
    setUp(isRoot, pdvKey);
}

PVController::PVController(bool isRoot, const std::optional<QString>& pdvKey, bool extended)
    : HeaderMenuController(kit::TableViewStyle::Plain) {
    setTitle(kTitulo);
    setUp(isRoot, pdvKey);
    extended_ = extended;
    followOnDevice();
}

PVHeaderController* PVController::header() const { return header_; }

PVController::~PVController() = default;

void PVController::setUp(bool isRoot, const std::optional<QString>& pdvKey) {
    tableView()->setSeparatorColor(Qt::transparent);
    tableView()->setBackgroundColor(Qt::transparent);
    isRoot_ = isRoot;
    rotated_ = false;
    // Held upright the menu shows in a popover shorter than its card and menu: its rows scroll into reach there.
    // In the column they fit, and it stays put.
    tableView()->setScrollEnabled(true);
    pdvKey_ = pdvKey;
    existePDV_ = false;
    if (pdvKey_) {
        numRows_ = 1;
        numSection_ = PVMenuRules::kRows;
    } else {
        numRows_ = 0;
        numSection_ = 0;
    }
    navigationItem()->setHidesBackButton(!isRoot_ && !portraitNow());
    followSynchronizations();
}

bool PVController::existsOnDevice(const std::optional<QString>& pdvKey) {
    return pdvKey && !pdvKey->isEmpty() && SUP_MIRVOPDV::findByPrimaryKey(pdvKey->toStdString()) != nullptr;
}

PVControllerDelegate* PVController::delegate() const {
    // A list that is an object answers only while it lives.
    if (delegateIsObject_ && delegateObject_.isNull()) return nullptr;
    return delegate_;
}

void PVController::setDelegate(PVControllerDelegate* delegate) {
    delegate_ = delegate;
    delegateObject_ = dynamic_cast<QObject*>(delegate);
    delegateIsObject_ = delegateObject_ != nullptr;
}

// --- Table ----------------------------------------------------------------------------------------------------

PVController::Facts PVController::Facts::read(const QString& pdvKey, bool extended) {
    Facts f;
    f.pdvKey = pdvKey;
    f.extended = extended;
    f.present = existsOnDevice(pdvKey);
    f.held = PVHeadFacts::held(f.present, PVHeadFacts::forHeader(pdvKey).has_value());
    f.context.update(pdvKey);
    f.head = PVHeadFacts::forMenu(pdvKey, extended);
    return f;
}

bool PVController::loaded() const {
    return pdvKey_ && facts_.held() && facts().pdvKey == *pdvKey_ && facts().extended == extended_;
}

PVMenuRules::Layout PVController::layout() const {
    PVMenuRules::Layout l;
    l.isRoot = isRoot_;
    l.portrait = portraitNow();
    l.existePDV = existePDV_;
    if (loaded()) {
        l.leader = facts().context.tipologia() == 1 && facts().context.soy(0);
        l.frontChange = PVMenuRules::puedeModificarFrente(facts().head ? facts().head->frenteCod.value_or(QString()) : QString());
    }
    return l;
}

int PVController::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    return PVMenuRules::rowHeight(indexPath.section, layout());
}

kit::TableViewCell* PVController::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    // Made in the table's window: the card moves from its old row into this one, and a widget leaving its window
    // makes Qt walk every widget of that window's focus chain.
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("Cell"), table->viewport());
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(Qt::transparent);
    configureCell(cell, indexPath);
    return cell;
}

void PVController::configureCell(kit::TableViewCell* cell, const kit::IndexPath& indexPath) {
    // What an earlier configuration added goes; the cell's own labels stay, its layout uses them.
    const QList<QWidget*> own{cell->textLabel(), cell->detailTextLabel(), cell->imageView()};
    for (QWidget* child : cell->contentView()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!own.contains(child)) child->deleteLater();
    const QRect frame(QPoint(0, 0), QSize(tableView()->width(), PVMenuRules::rowHeight(indexPath.section, layout())));
    // The card and the menu follow the row's width: a menu built before its column has laid it out (opened from an
    // alert or a task) is sized again when the column gives the row its width.
    cell->contentView()->resize(frame.size());
    const auto row = static_cast<PVMenuRules::Row>(indexPath.section);
    if (row == PVMenuRules::Row::Card) {
        // One card while it shows this point of sale: each redraw moves it into the new row, so that it reads only
        // when its point of sale changes or a synchronization ends. One whose view went with an earlier row goes.
        if (header_ && (!header_->isViewLoaded() || header_->pdvKey() != pdvKey() || header_->extended() != extended_ ||
                        header_->isRoot() != isRoot_)) {
            header_->deleteLater();
            header_ = nullptr;
        }
        if (!header_) {
            auto* card = new PVHeaderController(kit::TableViewStyle::Grouped, pdvKey(), extended_);
            card->setParent(this);
            card->setIsRoot(isRoot_);
            kit::Autoresizing::setMask(card->view(), kit::AutoresizingFlag::FlexibleWidth);
            header_ = card;
        }
        header_->setDelegate(this);
        header_->view()->setParent(cell->contentView());
        header_->view()->setGeometry(frame);
        header_->tableView()->reloadData();
        header_->view()->show();
    } else if (row == PVMenuRules::Row::Menu) {
        // Until the point of sale's facts are read the row stays empty: the menu greys rows by them.
        if (!loaded()) return;
        if (existePDV_) {
            // One menu while the point of sale shows: each redraw moves it into the new row, so that it keeps the
            // place the user scrolled it to and the next tap opens the row under the finger.
            PVAgrupController* menu = agrup_;
            if (!menu || !menu->isViewLoaded()) {
                menu = new PVAgrupController(kit::TableViewStyle::Plain);
                menu->setParent(this);
                kit::Autoresizing::setMask(menu->view(), kit::AutoresizingFlag::FlexibleWidth);
                agrup_ = menu;
            }
            menu->view()->setParent(cell->contentView());
            menu->view()->setGeometry(frame.adjusted(5, 10, -5, -10));
            menu->setDelegate(this);
            menu->setIsRoot(isRoot_);
            menu->setSelectedPath(selectedPath_);
            menu->setContext(PVAgrupController::contextOf(facts().context));
            menu->reloadShowingOpenRow();
            menu->view()->show();
        } else {
            ZUIButton* button = ZColorSelector::createFlatButton(cell->contentView());
            button->setTitle(kDescargar);
            button->setGeometry(view()->width() / 2 - 150, 90, 300, 40);
            button->setStyleSheet(QStringLiteral("border: 1px solid black; border-radius: 4px;"));
            button->addTarget(this, &PVController::descargarPdV, kit::ControlEvent::TouchUpInside);
            button->show();
            downloadButton_ = button;
        }
    }
}

// --- View life ---------------------------------------------------------------------------------------------------

void PVController::viewDidLoad() {
    kit::TableViewController::viewDidLoad();
    popCounter_ = 0;
    setPreferredContentSize(QSize(305, 515));
}

void PVController::followSynchronizations() {
    // A synchronization may change the user's roles and the point of sale's typology, or take the point of sale
    // off the device: the menu on screen reads them again as it ends, as it does when it comes on screen.
    facts_.onShown([this](const Facts& read) {
        if (!loaded()) return;
        if (leftTheDevice(read.pdvKey, read.held)) return;
        existePDV_ = read.present;
        selectShown();
        tableView()->reloadData();
    });
    facts_.followSynchronizations({"MIRVO", "JOQ00", "CMKT"});
    followOnDevice();
}

bool PVController::leftTheDevice(const QString& pdvKey, int held) {
    if (!pdvKey_ || pdvKey != *pdvKey_) return false;
    // Gone when a read finds less of it than an earlier read of this same point of sale found, the menu's or the
    // card's, whichever came first: its root, or only its head; told once.
    if (!onDevice_.left(pdvKey, held)) return false;
    puntoDeVentaRetirado();
    return true;
}

void PVController::cardRead(const QString& pdvKey, int held) {
    if (loaded()) leftTheDevice(pdvKey, held);
}

void PVController::selectShown() {
    if (!loaded()) return;
    // The selected point of sale is the one the menu shows; its beer front is the card's to set.
    PdVItemSeleccionado& selected = PdVItemSeleccionado::getInstance();
    const std::optional<QString> front = selected.codFrenteCerveza();
    selected = facts().context;
    selected.setCodFrenteCerveza(front);
}

void PVController::followOnDevice() {
    ScreenModel<Facts>::Read read = [key = pdvKey(), extended = extended_] { return Facts::read(key, extended); };
    if (pdvKey_)
        facts_.load(std::move(read));
    else
        facts_.setRead(std::move(read));
}

void PVController::puntoDeVentaRetirado() {
    existePDV_ = false;
    // What was kept of a refused save for the point of sale, or its contacts, has nowhere to go.
    if (pdvKey_) TypedDrafts::forgetRow(*pdvKey_);
    if (isRoot_) {
        // A copy of the menu (in the menu column, in a popover) goes back as the user's "Atrás" would; the menu of
        // the detail column tells the user, once.
        kit::NavigationController* own = navigationController();
        if (own && own->viewControllers().size() > 1 && own->topViewController() == this) own->popViewController(false);
        return;
    }
    kit::NavigationController* stack = detailNavigationController_ ? detailNavigationController_.data() : navigationController();
    // The panels over the menu go without saving: what the user typed in them is told, not written for what is gone.
    GoneNotice::show(QString(), kRetirado, ZPDVGeneric::rowLeftAbove(stack, this));
    if (presentedViewController()) dismissViewController(false);
    if (stack && stack->viewControllers().contains(this)) stack->popToViewController(this, false);
    resetView();
}

void PVController::viewWillAppear(bool animated) {
    kit::TableViewController::viewWillAppear(animated);
    setTitle(kTituloVisible);
    pushing_ = false;
    if (portraitNow())
        addPopoverButton();
    else
        removePopoverButton();
    // Back on screen the menu's point of sale is the selected one again (a screen opened over it may have selected
    // another), and its facts are read again.
    selectShown();
    if (pdvKey_) facts_.reload();
    tableView()->reloadData();
}

void PVController::viewDidAppear(bool animated) {
    kit::TableViewController::viewDidAppear(animated);
    auto* d = delegate();
    if (d && d->isInEditingMode()) {
        if (auto* navigation = navigationController()) {
            QList<kit::ViewController*> stack = navigation->viewControllers();
            stack.removeAll(this);
            navigation->setViewControllers(stack, false);
        }
    }
    const auto orientation = kit::Window::statusBarOrientation();
    showBackBarbuttonForUIInterfaceOrientation(orientation);
    setInitialBackground(orientation);
    if (!isRoot_ && d && !d->lastNavigationObject()) d->popLastObject();
    // The summary and master menus take the history menu's jumps while a point of sale is open.
    if (!popShow_) {
        if (auto* nav = AppServices::shared().navViewController()) nav->setDelegate(this);
    }
    rotated_ = false;
}

void PVController::viewWillDisappear(bool animated) {
    kit::TableViewController::viewWillDisappear(animated);
    lastOrientation_ = kit::Window::statusBarOrientation();
    dismissPopoverIfVisible();
}

void PVController::viewDidDisappear(bool animated) {
    kit::TableViewController::viewDidDisappear(animated);
    finishViewActions();
    pushInPortrait_ = false;
    setTitle(kAtras);
    if (!isRoot_ && !pushing_) removeOwnHistoryEntry();
}

void PVController::removeOwnHistoryEntry() {
    // Only the menu's own entry: an unrecorded screen that left before it must not cost another screen its entry.
    const auto history = ZSettingController::navViewControllers();
    if (!history.isEmpty() && ScreenKindRegistry::shared().isKindOf(history.last().kind, ScreenKindRegistry::kPVController))
        ZSettingController::removeLastController();
}

void PVController::finishViewActions() {
    if (cuadroMando_) return;
    if (isRoot_) {
        if (rotated_ || popShow_ || pile_ || staysOnItsColumn()) return;
        if (!detailNavigationController_) return;
        kit::ViewController* top = detailNavigationController_->topViewController();
        if (ZNavegacionDelMaestro* master = ZNavegacionDelMaestro::of(top))
            master->navegacionDelMaestro();
        else if (ZNavegacionAtras* back = ZNavegacionAtras::of(top))
            back->navigateBack();
        return;
    }
    if (kit::isPortrait(lastOrientation_) && !pushInPortrait_) {
        if (auto* d = delegate()) d->viewEnd();
    }
}

// --- Popover and copies ----------------------------------------------------------------------------------------

kit::ViewController* PVController::listForPopOver() {
    auto* d = delegate();
    kit::ViewController* list = d ? d->getViewForPopOver(navigationController()) : nullptr;
    if (!list) MLOG_INFO("Pantalla del modulo %@ no disponible", "PVRootView");
    return list;
}

PVController* PVController::getRoot() {
    isRoot_ = true;
    popShow_ = true;
    auto* background = new QWidget;
    background->resize(view()->size());
    kit::ViewTag::set(background, kBackgroundTag);
    QPalette palette = background->palette();
    palette.setBrush(QPalette::Window, QBrush(ZImages::named(QStringLiteral("back_popover.png"))));
    background->setPalette(palette);
    background->setAutoFillBackground(true);
    auto* copy = new PVController(true, pdvKey_);
    copy->setSelectedPath(selectedPath_);
    copy->setIsRoot(true);
    copy->setPopShow(true);
    copy->setDelegate(delegate());
    copy->tableView()->setBackgroundView(background);
    copy->origin_ = origin_ ? origin_.data() : this;
    return copy;
}

PVController* PVController::getRootViewForGeneric() {
    auto* copy = new PVController(true, pdvKey_, extended_);
    copy->setSelectedPath(selectedPath_);
    copy->setDetailNavigationController(detailNavigationController_);
    copy->origin_ = origin_ ? origin_.data() : this;
    return copy;
}

// --- Re-targeting --------------------------------------------------------------------------------------------------

void PVController::addDataToDetail(const QString& pdvKey, bool forPdvHeadType) {
    dismissPopoverIfVisible();
    pdvKey_ = pdvKey.isNull() ? std::nullopt : std::optional<QString>(pdvKey);
    extended_ = forPdvHeadType;
    if (header_) {
        header_->setExtended(extended_);
        header_->setPdvKey(this->pdvKey());
    }
    existePDV_ = false;
    if (pdvKey_) {
        numRows_ = 1;
        numSection_ = PVMenuRules::kRows;
    }
    followOnDevice();
    if (header_) {
        header_->setDelegate(this);
        header_->tableView()->reloadData();
    }
    tableView()->reloadData();
    if (header_) header_->setDelegate(this);
}

void PVController::resetView() {
    numRows_ = 0;
    numSection_ = 0;
    pdvKey_.reset();
    kit::ViewAnimation::animate(0.5, 0.0, kit::ViewAnimation::Curve::EaseOut,
                                [this] { kit::ViewAnimation::setAlpha(view(), 1.0); });
    tableView()->reloadData();
}

void PVController::initSave() {
    MLOG_CONSOLE("INIT SAVE PVCONTROLLER");
    if (header_) header_->tableView()->reloadData();
    tableView()->reloadData();
}

// --- Header card, loading overlay, workflow page ---------------------------------------------------------------

void PVController::showLoadingViewWithText(const QString& text) {
    hideLoadingView();
    auto* overlay = new QWidget;
    overlay->setGeometry(0, 0, 1024, 1024);
    kit::ViewTag::set(overlay, kLoadingTag);
    overlay->setStyleSheet(QStringLiteral("background: rgba(0,0,0,77); border: 1px solid black; border-radius: 5px;"));
    auto* box = new QWidget(overlay);
    box->setGeometry(360, 350, 450, 100);
    box->setStyleSheet(
        QStringLiteral("background: %1; border: 1px solid black; border-radius: 5px;").arg(ZColor::greenTervalon().name()));
    auto* spinner = new kit::ActivityIndicatorView(kit::ActivityIndicatorView::Style::WhiteLarge, box);
    spinner->setGeometry(5, 30, 40, 40);
    spinner->startAnimating();
    auto* label = new ZLabel(box);
    label->setGeometry(50, 5, 395, 90);
    label->setNumberOfLines(0);
    label->setTextColor(Qt::white);
    QFont font = label->font();
    font.setPixelSize(30);
    label->setFont(font);
    label->setText(text);
    // Nothing shows in portrait.
    if (kit::isLandscape(kit::Window::statusBarOrientation())) {
        overlay->setParent(view());
        overlay->show();
    } else {
        overlay->deleteLater();
    }
}

void PVController::hideLoadingView() {
    for (QWidget* w : view()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (kit::ViewTag::of(w) != kLoadingTag) continue;
        w->hide();
        w->setParent(nullptr);
        w->deleteLater();
    }
}

bool PVController::puedeModificarFrente(const QString& frente) { return PVMenuRules::puedeModificarFrente(frente); }

bool PVController::flagWFActivo() { return loaded() && facts().head && facts().head->workflowOpen(); }

std::optional<QString> PVController::obtenerFrentePdV() {
    return loaded() && facts().head ? facts().head->frenteCod : std::nullopt;
}

void PVController::mostrarWorkFlow() { navegacionWorkFlow(); }

void PVController::navegacionWorkFlow() {
    WebPageScreenRequest r;
    r.url = WebAddresses::workflowPage();
    r.tipo = WebPageRequest::kUI5Pdv;
    r.pdv = pdvKey_;
    openWebPage(r, true);
}

// --- Download --------------------------------------------------------------------------------------------------------

void PVController::descargarPdV() {
    if (!ZNetworkUtils::checkNetwork()) {
        kit::AlertView(kErrorConexion, kSinServidor, nullptr, kAceptar).show();
        return;
    }
    // The name comes with the menu's read; until it has answered there is no point of sale to name.
    if (!loaded()) return;
    const auto& head = facts().head;
    const QString name = head ? head->name.value_or(QString()) : QString();
    if (AppServices::shared().connectionStatus() == AppServices::kStatusConnected) {
        kit::AlertView alert(kMensaje, kConfirmarDescarga.arg(name), this, kCancelar, {kAceptar});
        alert.setTag(kDescargaTag);
        alert.show();
    } else {
        kit::AlertView(kMensaje, kMasTarde, nullptr, kAceptar).show();
    }
}

void PVController::clickedButtonAtIndex(kit::AlertView& alert, int index) {
    if (alert.tag() != kDescargaTag || index != 1) return;
    if (auto* d = delegate()) d->descargarPdV(pdvKey());
}

// --- History ----------------------------------------------------------------------------------------------------------

void PVController::navigateToIndex(std::int64_t index) {
    pile_ = true;
    AppServices::shared().dismissNavPopover(true);
    const bool mando = ZSettingController::statusNav() == kMando;
    kit::NavigationController* own = navigationController();
    if (own && own->parentViewController()) {
        if (own->parentViewController()->presentedViewController()) own->parentViewController()->dismissViewController(false);
    } else if (presentedViewController()) {
        dismissViewController(false);
    }

    PVHistoryJump::Situation situation;
    situation.history = ZSettingController::navViewControllers();
    situation.index = index;
    situation.mando = mando;
    situation.hasDetailStack = detailNavigationController_ != nullptr;
    if (detailNavigationController_ && detailNavigationController_->topViewController())
        situation.detailTopKind =
            QString::fromLatin1(detailNavigationController_->topViewController()->metaObject()->className());
    const auto plan = PVHistoryJump::plan(situation);

    if (plan.showAgenda && own && !own->viewControllers().isEmpty())
        if (auto* menuColumn = qobject_cast<RootViewController*>(own->viewControllers().first())) menuColumn->showAgenda();
    if (plan.setNoMando) ZSettingController::changeStatusNav(kNoMando);
    if (plan.viewEnd) {
        if (auto* d = delegate()) d->viewEnd();
    }
    if (plan.keepRoot) ZSettingController::removeNoRootControllers();
    for (int i = 0; i < plan.removals; ++i) ZSettingController::removeLastController();
    for (const auto& step : plan.steps) applyJumpStep(step);
    if (plan.pushing) pushing_ = true;
    settlePile();
}

void PVController::applyJumpStep(const PVHistoryJump::Step& step) {
    kit::NavigationController* navigation =
        step.column == PVHistoryJump::Column::Detail ? detailNavigationController_.data() : navigationController();
    if (!navigation) return;
    switch (step.pop) {
        case PVHistoryJump::Pop::ToRoot:
            navigation->popToRootViewController(true);
            break;
        case PVHistoryJump::Pop::One:
            navigation->popViewController(true);
            break;
        case PVHistoryJump::Pop::ToPosition:
            if (step.position < navigation->viewControllers().size()) navigation->popToIndex(step.position, true);
            break;
    }
}

void PVController::settlePile() {
    // Once both columns have settled the master menu takes the detail column back again when it leaves.
    const auto busy = [this] {
        kit::NavigationController* own = navigationController();
        return (own && own->isTransitioning()) || (detailNavigationController_ && detailNavigationController_->isTransitioning());
    };
    if (!busy()) {
        pile_ = false;
        return;
    }
    QTimer::singleShot(16, this, &PVController::settlePile);
}

void PVController::setLastController(kit::NavigationController* navigation, kit::ViewController* panel) {
    if (!navigation) return;
    // Popping first would show the summary menu for a moment, and the summary, seeing itself again, takes the
    // master menu out of the menu column.
    if ((!selectedPath_ || selectedPath_->section == static_cast<int>(PVMenuEntries::Group::InformacionGeneral)) &&
        dynamic_cast<PVGeneralInformationScreen*>(navigation->topViewController()))
        ShellViews::fadeReplaceTop(navigation, panel);
    else
        ShellViews::fadePush(navigation, panel);
}

void PVController::pushOverMenu(kit::NavigationController* navigation, kit::ViewController* panel) {
    if (!navigation) {
        delete panel;
        return;
    }
    // Back to the summary menu and on to the panel in one step: the summary, were it shown in between, would take
    // the master menu out of the menu column.
    ShellViews::fadePushAbove(navigation, panel,
                              [](const kit::ViewController* c) { return qobject_cast<const PVController*>(c) != nullptr; });
}
