/*
 * Shows a partner's next planned visit and a bar of actions, both drawn from one model that is
 * read in the background and swapped in whole. A read starts on construction with a key, on a new
 * role, on coming back to the screen and after the creation form has written; when it ends, the
 * table reloads. The table callbacks query nothing themselves: they take the visit and the two
 * offers from that model. Leaving for the visit detail or the native history marks the screen as
 * pushed before the push, because the disappearing step uses that mark to decide whether the
 * history entry stays.
 */
#include "app/pdvpanels/PVActivities.h"

#include "app/common/OptionalText.h"
#include "app/common/RowOrder.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZUIButton.h"
#include "app/pdvpanels/PVActivityHistory.h"
#include "app/pdvpanels/PVActivityTexts.h"
#include "app/pdvpanels/PVPanelCells.h"
#include "app/pdvpanels/PVPanelRights.h"
#include "app/settings/PendingClosings.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/ActivityCreationForm.h"
#include "app/shell/HeaderMenuController.h"
#include "app/shell/HistoryJump.h"
#include "app/shell/ShellImages.h"
#include "app/shell/ShellScreens.h"
#include "app/shell/ShellViews.h"
#include "app/shell/ZPDVGeneric.h"
#include "app/web/WebAddresses.h"
#include "foundation/Dates.h"
#include "kit/Window.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/SplitViewController.h"
#include "kit/table/TableViewCell.h"
#include "mobile/log/Logger.h"

#include <array>

namespace {

// Names this screen in the history that ZSettingController keeps; flagging and removing must use
// the same text to meet on the same entry.
const QString kActivitiesKind = QStringLiteral("PVActivities");

}  // namespace

namespace {
namespace FILE_LOCAL {

// The action bar heads the first section, the next planned visit is the second's one row, and a blank band ends it.
enum class Section { Acciones, Siguiente, Pie };
// The position in this array is the table's section number, so reordering it moves the sections on
// screen. The callbacks translate the number through rows::at and compare names, never bare
// indexes.
constexpr std::array kSections{Section::Acciones, Section::Siguiente, Section::Pie};

}  // namespace FILE_LOCAL
}  // namespace

// The reload callback is registered before the first read starts, so the end of that read cannot
// be missed. With an empty key no read starts here, and setBpRol and viewWillAppear hold to the
// same rule.
PVActivities::PVActivities(kit::TableViewStyle style, const QString& pdvKey, QObject* parent)
    : kit::TableViewController(style, parent) {
    navigationItem()->setHidesBackButton(true);
    read_.onShown([this](const auto&) {
        // A read can end before the view is loaded, and then there is no table to refresh yet.
        if (isViewLoaded()) tableView()->reloadData();
    });
    read_.followSynchronizations({"MIRVO"});
    if (!pdvKey.isEmpty()) {
        pdvKey_ = pdvKey;
        obtenerActividades();
    }
    setTitle(kTitle);
}

// Passing false just clears the mark; it does not undo a history entry already flagged.
void PVActivities::setNavPushed(bool pushed) {
    navPushed_ = pushed;
    if (pushed) ZSettingController::flagLastController(kActivitiesKind, HistoryJump::kNavPushed);
}

void PVActivities::setBpRol(const QString& role) {
    // An unchanged role returns early and saves a read. Without a key the role is stored for
    // later.
    if (role == bpRol_) return;
    bpRol_ = role;
    if (!pdvKey_.isEmpty()) obtenerActividades();
}

void PVActivities::obtenerActividades() {
    // Key, role and the offers function are captured by value: the lambda runs off the main thread
    // and must not touch members that may change meanwhile. If no offers function is registered
    // both flags stay false, and neither scheduling button is drawn.
    read_.load([key = pdvKey_, role = bpRol_, offers = ShellScreens::shared().activityCreationOffers] {
        Read read;
        read.siguiente = proximaVisita(key);
        read.offersIndirect = offers && offers(key, role, true);
        read.offersDirect = offers && offers(key, role, false);
        return read;
    });
}

// Called from inside the background read, hence static and fed by the key alone.
std::shared_ptr<SUP_MIRVOACTVT_ACTIVE> PVActivities::proximaVisita(const QString& pdvKey) {
    // Now as a local day and time of day, read once so that the two agree at midnight.
    const QDateTime ahora = foundation::currentDate();
    const QDate hoy = ahora.date();
    const QTime hora = ahora.time();
    const auto planned = SUP_MIRVOACTVT_ACTIVE::findPlannedForBusinessPartnerFrom(
        pdvKey.toStdString(), mobile::Date(hoy.year(), hoy.month(), hoy.day()),
        mobile::Time(hora.hour(), hora.minute(), hora.second()));
    // A visit the user closed stays planned until its close is replayed: it is not the next one.
    const auto closings = PendingClosings::installed();
    // The first visit that passes wins, so this relies on the query returning them in order of
    // start. With visits at 10:00, 12:00 and 16:00 and the close of the first still pending, the
    // 12:00 one is returned. Without an installed PendingClosings no visit is held back.
    for (const auto& visita : planned)
        if (visita && !(closings && closings->estaPendienteCerrar(visita->ACTVT_ID()))) return visita;
    return nullptr;
}

void PVActivities::createActivity() {
    if (popoverController_ && popoverController_->isPopoverVisible()) popoverController_->dismissPopover(true);
    obtenerActividades();
}

// Covers the user's role alone; actionBar also asks for offersDirect before it draws the button.
bool PVActivities::offersDirectVisit() const { return PVPanelRights::current().anyRole; }

// --- Creation form, web pages, history ---------------------------------------------------------------------------

void PVActivities::showCreation(QWidget* button, bool indirect) {
    // Both creation buttons end here. A missing factory and a factory that returns null are
    // treated alike: a log line, and whatever popover is open stays as it was.
    const ShellScreens& screens = ShellScreens::shared();
    const auto& factory = indirect ? screens.activityCreationIndirect : screens.activityCreation;
    kit::ViewController* form = factory ? factory(pdvKey_, bpRol_) : nullptr;
    if (!form) {
        MLOG_INFO("La creación de actividades no está disponible.");
        return;
    }
    // The delegate is how the form reports that it wrote its activity. A form of another type is
    // still shown, but without that call back.
    if (auto* creation = dynamic_cast<ActivityCreationForm*>(form)) creation->setDelegado(this);
    menu_.dismiss(false);
    if (popoverController_ && popoverController_->isPopoverVisible()) {
        // An open popover keeps its place and just changes content; otherwise a new one replaces
        // the old, which the unique_ptr destroys.
        popoverController_->setContentViewController(form, true);
    } else {
        popoverController_ = std::make_unique<kit::PopoverController>(form);
        popoverController_->setDelegate(this);
    }
    // The popover is placed in this view's coordinates, so the button's corner is mapped into
    // them; mapTo needs the view to be an ancestor of the button. Without a button the anchor is
    // an empty rectangle at the origin.
    const QRect anchor = button ? QRect(button->mapTo(view(), QPoint(0, 0)), button->size()) : QRect();
    popoverController_->presentPopoverFromRect(anchor, view(), kit::PopoverController::ArrowDirection::Up, true);
}

void PVActivities::mostrarCreacionActividad(QWidget* button) { showCreation(button, false); }

void PVActivities::mostrarCreacionActividadIndirecto(QWidget* button) { showCreation(button, true); }

// The callers use tipo 3 for the visit history and 5 for the self-evaluation. Null means that no
// web page factory is registered, and the callers then present nothing.
kit::ViewController* PVActivities::partnerPage(int tipo) const {
    const auto& factory = ShellScreens::shared().webPageWithRequest;
    if (!factory) return nullptr;
    WebPageScreenRequest request;
    request.url = WebAddresses::ldapServlet();
    request.tipo = tipo;
    request.pdv = pdvKey_;
    return factory(request);
}

kit::ViewController* PVActivities::mostrarHistorialWeb() {
    kit::ViewController* page = partnerPage(3);
    if (!page) return nullptr;
    kit::ViewController* presenter = this;
    // Presented from the split controller when there is one, whereas verUltimaEvaluacion presents
    // from this screen.
    if (kit::SplitViewController* split = splitViewController()) presenter = split;
    presenter->presentViewController(page, true);
    return page;
}

kit::ViewController* PVActivities::verUltimaEvaluacion() {
    kit::ViewController* page = partnerPage(5);
    if (page) presentViewController(page, true);
    return page;
}

// The native history; the bar's "Historial" button opens the web page through mostrarHistorialWeb
// instead.
void PVActivities::mostrarHistorial() {
    // Must come before the push: covering this screen runs viewWillDisappear, which removes the
    // history entry while the mark is unset.
    setNavPushed(true);
    auto* history = new PVActivityHistory(kit::TableViewStyle::Grouped, pdvKey_);
    history->setRootViewController(rootViewController_);
    if (kit::NavigationController* stack = navigationController()) ShellViews::fadePush(stack, history);
}

// --- Portrait and popover ----------------------------------------------------------------------------------------

void PVActivities::setViewConfiguration() {
    kit::NavigationController* stack = navigationController();
    // Portrait brings back the back button and adds the menu button; landscape undoes both, along
    // with the background. It runs on each appearance, so each branch has to reset what the other
    // one set.
    if (kit::isPortrait(kit::Window::statusBarOrientation())) {
        navigationItem()->setHidesBackButton(false);
        if (stack) ShellViews::setBackground(stack->view(), ShellImages::pattern(ZPDVGeneric::kPortraitBackground));
        addPopoverButton();
    } else {
        navigationItem()->setHidesBackButton(true);
        if (stack) ShellViews::setClearBackground(stack->view());
        navigationItem()->setRightBarButtonItem(nullptr);
    }
}

void PVActivities::addPopoverButton() {
    auto* button = new kit::BarButtonItem(ZPDVGeneric::kMenu, kit::BarButtonItem::Style::Bordered);
    // The action is stored in the button itself, so it holds the button weakly; once the button is
    // gone showPopOver gets null rather than a dangling pointer.
    QPointer<kit::BarButtonItem> weak(button);
    button->setAction([this, weak] { showPopOver(weak.data()); });
    navigationItem()->setRightBarButtonItem(button);
}

void PVActivities::showPopOver(kit::BarButtonItem* item) {
    menu_.show(
        item,
        [this]() -> kit::ViewController* {
            PVActivitiesProtocol* owner = delegate_.get();
            kit::ViewController* menu = owner ? owner->getRootViewForActivities() : nullptr;
            if (menu) HeaderMenuController::openBeside(menu, this);
            return menu;  // no owner, no menu
        },
        popoverController_.get());
}

void PVActivities::navigateBack() {
    kit::NavigationController* stack = navigationController();
    // Goes back to the second screen of the stack, not just one step: with four screens, the last
    // two are popped. A stack of one has no index 1 and is left alone.
    if (stack && stack->viewControllers().size() >= 2) stack->popToIndex(1, true);
}

// The dismissed popover stays in popoverController_ until showCreation replaces it, which is why
// the other methods test visibility as well as null.
void PVActivities::popoverControllerDidDismissPopover(kit::PopoverController*) {}

// --- Life cycle --------------------------------------------------------------------------------------------------

void PVActivities::loadView() {
    kit::TableViewController::loadView();
    tableView()->setBackgroundView(new QWidget);
    tableView()->setBackgroundColor(Qt::transparent);
    tableView()->setScrollEnabled(true);
}

void PVActivities::viewDidLoad() {
    kit::TableViewController::viewDidLoad();
    auto* footer = new QWidget;
    footer->setGeometry(0, 0, 10, 40);
    tableView()->setTableFooterView(footer);
}

void PVActivities::viewWillAppear(bool animated) {
    kit::TableViewController::viewWillAppear(animated);
    setViewConfiguration();
    // viewWillDisappear left the title as "Atrás", so it is restored here.
    setTitle(kTitle);
    // Back from the visit it opened: that visit may have been closed there.
    if (appeared_ && !pdvKey_.isEmpty()) obtenerActividades();
    // Set after the test above: the constructor already started the first read, and the first
    // appearance must not start another.
    appeared_ = true;
}

void PVActivities::viewWillDisappear(bool animated) {
    kit::TableViewController::viewWillDisappear(animated);
    setTitle(QStringLiteral("Atrás"));
    // Left without pushing a screen of its own, the summary gives up its history entry; after a
    // push the entry has to stay.
    if (!navPushed_) ZSettingController::removeLastControllerOf(kActivitiesKind, pdvKey_);
}

// --- Table -------------------------------------------------------------------------------------------------------

int PVActivities::numberOfSections(kit::TableView*) { return rows::count(FILE_LOCAL::kSections); }

int PVActivities::numberOfRowsInSection(kit::TableView*, int section) {
    // Without a visit the section has no row, but its heading still shows.
    return rows::at(FILE_LOCAL::kSections, section) == FILE_LOCAL::Section::Siguiente && siguiente() ? 1 : 0;
}

int PVActivities::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return 50; }

int PVActivities::heightForHeaderInSection(kit::TableView*, int section) {
    // The buttons start at y 30 and are 40 high, ending at 70, so 72 just holds them.
    return rows::at(FILE_LOCAL::kSections, section) == FILE_LOCAL::Section::Acciones ? 72 : 50;
}

QWidget* PVActivities::viewForHeaderInSection(kit::TableView*, int section) {
    const auto shown = rows::at(FILE_LOCAL::kSections, section);
    if (shown == FILE_LOCAL::Section::Acciones) return actionBar();
    if (shown == FILE_LOCAL::Section::Siguiente) return PVPanelCells::flatHeader(QStringLiteral("Próxima visita planificada"));
    return new QWidget;
}

QWidget* PVActivities::actionBar() {
    const PVPanelRights rights = PVPanelRights::current();
    static const char* const kTypologies[] = {"", "TIPOLOGIA CLIENTE_JOQ", "TIPOLOGIA CLIENTE_JOQ_NC",
                                              "TIPOLOGIA CLIENTE_JOQ_INDIRECTO", "TIPOLOGIA SIN_DEFINIR"};
    // The range test keeps the index within the five texts and skips the empty one at 0.
    if (rights.tipologia >= 1 && rights.tipologia <= 4) MLOG_CONSOLE("%@", kTypologies[rights.tipologia]);
    auto* bar = new QWidget;
    bar->setGeometry(0, 0, 300, 40);
    const int w = view()->width();
    const bool direct = rights.anyRole;
    // Buttons are placed back from the right edge, and k is the room kept for the scheduling ones.
    // At width 1000 with a role, "Historial" starts at 1000 - 205 - 320 = 475; without one, at
    // 635. It depends on the role and not on offersDirect.
    const int k = direct ? 320 : 160;
    // The action is moved into the handler because it outlives this call. It receives the button,
    // which the creation popover uses as its anchor.
    auto button = [&](const QString& title, int x, int width, std::function<void(QWidget*)> action) {
        ZUIButton* b = ZColorSelector::createFlatButton(bar);
        b->setTitle(title);
        b->setObjectName(title);
        b->setGeometry(x, 30, width, 40);
        b->addTarget([action = std::move(action), b](kit::Control*) { action(b); }, kit::ControlEvent::TouchUpInside, this);
        b->show();
    };
    // A way to plan a visit shows only where the form has a type to offer; the others keep their places.
    if (read_.model().offersIndirect)
        button(QStringLiteral("Agendar Visita JOQ"), w - 213, 200, [this](QWidget* b) { mostrarCreacionActividadIndirecto(b); });
    if (direct && read_.model().offersDirect)
        button(QStringLiteral("Agendar Visita"), w - 373, 150, [this](QWidget* b) { mostrarCreacionActividad(b); });
    button(QStringLiteral("Historial"), w - 205 - k, 140, [this](QWidget*) { mostrarHistorialWeb(); });
    button(QStringLiteral("Última evaluación"), w - 383 - k, 165, [this](QWidget*) { verUltimaEvaluacion(); });
    return bar;
}

kit::TableViewCell* PVActivities::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("Cell"));
    cell->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
    if (const auto& visita = siguiente())
        PVPanelCells::styleTitle(cell, PVActivityTexts::activityRow(optionalText(visita->ACTVT_DESC()), visita->DATE_INI()));
    return cell;
}

void PVActivities::didSelectRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    const auto& visita = siguiente();
    if (rows::at(FILE_LOCAL::kSections, indexPath.section) != FILE_LOCAL::Section::Siguiente || !visita) return;
    const ShellScreens& screens = ShellScreens::shared();
    // The row read for the summary is the activity itself: the tap opens it as read.
    const ZActivityRef activity{visita, QString::fromStdString(visita->ACTVT_ID()), true, optionalText(visita->STATUS())};
    // A missing factory yields an empty ActivityScreens, so the single test on detail covers both
    // failures.
    ActivityScreens opened = screens.activity ? screens.activity(activity, 1, nullptr, rootViewController_) : ActivityScreens{};
    if (!opened.detail) {
        MLOG_INFO("El detalle de actividad no está disponible.");
        return;
    }
    // Marked only once there is a detail to show, so a failed opening leaves the history entry as
    // it was, and before the push for the same reason as in mostrarHistorial.
    setNavPushed(true);
    if (kit::NavigationController* stack = navigationController()) ShellViews::fadePush(stack, opened.detail);
    if (opened.setFromHistory) opened.setFromHistory(true);
}
