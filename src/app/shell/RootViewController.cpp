/*
 * Builds the picture menu from an entry table chosen by edition and manager type, and turns button
 * taps, agenda callbacks and history jumps into screens in the two split-view columns. The screens
 * come from factory functions held by ShellScreens; a request whose factory is not set opens no
 * screen. The flows share agendaReturn_ and the two selected activities, which viewWillAppear
 * reads to decide whether the detail column goes back to its root and whether the agenda is
 * presented again. Popping the menu column can bring that root back into view, so the order
 * between changing this state and popping matters.
 */
#include "app/shell/RootViewController.h"

#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "app/config/Edition.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/AppServices.h"
#include "app/shell/DetailViewController.h"
#include "app/shell/HistoryJump.h"
#include "app/shell/MGNavigationTransitioningDelegate.h"
#include "app/shell/ShellConstants.h"
#include "app/shell/ShellImages.h"
#include "app/shell/ShellNavigation.h"
#include "app/shell/ShellScreens.h"
#include "app/shell/ShellViews.h"
#include "app/shell/ZChangeController.h"
#include "app/shell/ZNavViewController.h"
#include "foundation/Dates.h"
#include "foundation/OwnerGuard.h"
#include "kit/Window.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/PopoverController.h"
#include "kit/controller/SplitViewController.h"
#include "kit/controls/Button.h"
#include "kit/controls/Label.h"
#include "kit/drawing/Color.h"
#include "mobile/core/Clock.h"
#include "mobile/log/Logger.h"

#include <QDateTime>
#include <QTimer>

#include <algorithm>
#include <exception>

namespace {
namespace FILE_LOCAL {

// Frames and caption positions are kept apart: these constants place the buttons, while captions
// carry fixed points in the entry table. Changing a size or step here means moving the captions by
// hand.
constexpr int kButtonSize = 100;
constexpr int kFirstX = 30;
constexpr int kFirstY = 90;
constexpr int kStep = 140;
// The largest x at which a button may still start. Columns fall at 30 and 170; the next would be
// 310, which is past 260 and wraps to a new row.
constexpr int kMaxX = 260;
// Used both for the caption's own height and for the menu's preferred height in viewDidLoad, so
// the two stay in agreement.
constexpr int kCaptionHeight = 50;

// The entries before their frames: normal and pressed pictures, tag, action, caption and its position.
QList<RootViewController::MenuEntry> entriesFor(std::string_view appType, std::string_view appGes) {
    using Entry = RootViewController::MenuEntry;
    using Action = Entry::Action;
    // Just the exact text "QELT" selects the first set; any other edition text falls into the
    // other one.
    const bool qelt = appType == "QELT";
    QList<Entry> entries;
    if (qelt) {
        // The order of insertion decides the place in the grid, two per row. The first row's
        // buttons span y 90 to 190, so a caption at y 185 starts just over the bottom edge of its
        // picture.
        entries << Entry{QStringLiteral("B_MI_Cartera.png"),
                         QStringLiteral("B_Mi_Cartera_Upon.png"),
                         ShellTag::kPuntosVenta,
                         Action::Navigate,
                         QStringLiteral("Mis Clientes"),
                         QPoint(32, 185),
                         {}};
        entries << Entry{QStringLiteral("B_Mis_Actividades.png"),
                         QStringLiteral("B_Mis_Actividades_Upon.png"),
                         ShellTag::kAgenda,
                         Action::Navigate,
                         QStringLiteral("Mi Agenda"),
                         QPoint(180, 185),
                         {}};
    } else {
        // Same tags, actions and caption positions as the other edition; only the pictures differ.
        entries << Entry{QStringLiteral("B_MI_Cartera_JOQ.png"),
                         QStringLiteral("B_Mi_Cartera_Upon_JOQ.png"),
                         ShellTag::kPuntosVenta,
                         Action::Navigate,
                         QStringLiteral("Mis Clientes"),
                         QPoint(32, 185),
                         {}};
        entries << Entry{QStringLiteral("B_Mis_Actividades_JOQ.png"),
                         QStringLiteral("B_Mis_Actividades_Upon_JOQ.png"),
                         ShellTag::kAgenda,
                         Action::Navigate,
                         QStringLiteral("Mi Agenda"),
                         QPoint(180, 185),
                         {}};
    }
    // The third place holds WorkFlow only for a "GC" manager outside QELT. In QELT it holds the
    // distributors whatever the manager type, because WorkFlow has its own place at the end there.
    if (!qelt && appGes == "GC")
        entries << Entry{QStringLiteral("workflow_2_normal.png"),
                         QStringLiteral("workflow_2_pulsado.png"),
                         ShellTag::kPaginaWeb,
                         Action::WorkFlow,
                         QStringLiteral("WorkFlow"),
                         QPoint(40, 325),
                         {}};
    else
        entries << Entry{QStringLiteral("B_Mis_Dist.png"),
                         QStringLiteral("B_Mis_Dist_Upon.png"),
                         ShellTag::kDistribuidores,
                         Action::Navigate,
                         QStringLiteral("Mis Distribuidores"),
                         QPoint(15, 325),
                         {}};
    // Only QELT goes beyond three entries: it ends with five, the other editions with three.
    if (qelt) {
        // The manager type swaps what stands in the fourth place, so the number of entries and the
        // frames after it do not change.
        if (appGes == "GC")
            entries << Entry{QStringLiteral("planet_online.png"),
                             QStringLiteral("planet_online_Upon.png"),
                             ShellTag::kPaginaWeb,
                             Action::AltaPDV,
                             QStringLiteral("On-line"),
                             QPoint(193, 325),
                             {}};
        else
            entries << Entry{QStringLiteral("B_Planificador.png"),
                             QStringLiteral("B_Planificador_Upon.png"),
                             ShellTag::kAcciones,
                             Action::Navigate,
                             QStringLiteral("Mis Acciones"),
                             QPoint(170, 325),
                             {}};
        // Fifth entry, alone in the third row: its button spans y 370 to 470, hence the caption at
        // 465.
        entries << Entry{QStringLiteral("workflow_2_normal.png"),
                         QStringLiteral("workflow_2_pulsado.png"),
                         ShellTag::kPaginaWeb,
                         Action::WorkFlow,
                         QStringLiteral("WorkFlow"),
                         QPoint(42, 465),
                         {}};
    }
    return entries;
}

}  // namespace FILE_LOCAL
}  // namespace

RootViewController::RootViewController(QObject* parent) : kit::TableViewController(kit::TableViewStyle::Plain, parent) {}

// Defined here, where ZChangeController is a complete type: the header only forward-declares it,
// and the unique_ptr member needs the full type to delete it.
RootViewController::~RootViewController() = default;

// Static and free of widget state, so viewDidLoad can measure the menu from the same entries that
// initialSetupLeftMenu later draws.
QList<RootViewController::MenuEntry> RootViewController::menuEntries(std::string_view appType, std::string_view appGes) {
    QList<MenuEntry> entries = FILE_LOCAL::entriesFor(appType, appGes);
    int x = FILE_LOCAL::kFirstX;
    int y = FILE_LOCAL::kFirstY;
    // Frames are dealt left to right, then down. Five entries get (30, 90), (170, 90), (30, 230),
    // (170, 230) and (30, 370).
    for (MenuEntry& entry : entries) {
        entry.frame = QRect(x, y, FILE_LOCAL::kButtonSize, FILE_LOCAL::kButtonSize);
        x += FILE_LOCAL::kStep;
        // Tested after the step, so the wrap prepares the position of the next entry and never
        // moves the current one.
        if (x > FILE_LOCAL::kMaxX) {
            x = FILE_LOCAL::kFirstX;
            y += FILE_LOCAL::kStep;
        }
    }
    return entries;
}

// The timer is held through a QPointer: this class does not own it, and dailySync() turns null
// once the timer is destroyed.
void RootViewController::setDailySync(QTimer* timer) { dailySync_ = timer; }

DetailViewController* RootViewController::detailViewController() const { return detailViewController_; }

// Held through a QPointer, so it becomes null by itself when the pane is destroyed. That is why
// the flows below test it before each call.
void RootViewController::setDetailViewController(DetailViewController* pane) { detailViewController_ = pane; }

// --- Life cycle ----------------------------------------------------------------------------------------------------

void RootViewController::observe(const QString& name, void (RootViewController::*handler)(), foundation::ObserverToken* into) {
    // The null second argument names no particular sender. The handler is a member pointer called
    // on this object, with the notification itself dropped, so it suits only handlers that need no
    // payload.
    foundation::ObserverToken token = foundation::NotificationCenter::defaultCenter().addObserver(
        name, nullptr, this, foundation::guard(this, [this, handler](const foundation::Notification&) { (this->*handler)(); }));
    // A caller that passes a slot keeps that one registration apart from the rest, which gather in
    // tokens_.
    if (into)
        *into = std::move(token);
    else
        tokens_.push_back(std::move(token));
}

void RootViewController::viewDidLoad() {
    observe(ShellNotification::kSyncMv01Completed, &RootViewController::showSyncMessage, nullptr);
    observe(ShellNotification::kWaitingForLogin, &RootViewController::invalidateDailySyncTimer, nullptr);
    agendaReturn_.forget();
    // Kept in its own token, unlike the two registrations above, so it can be handled separately
    // from them.
    observe(ShellNotification::kInitChargeInit, &RootViewController::showInitCharge, &initChargeToken_);
    setClearsSelectionOnViewWillAppear(false);
    // Held upright the menu shows in a popover: it is as tall as its entries need, and scrolls where the window is
    // shorter, so that the last row of entries (WorkFlow) is not cut off out of reach.
    int lowest = 0;
    // Takes the bottom of the lowest caption. With three entries that is 325 + 50 = 375, used as
    // it is; with five it is 465 + 50 = 515, which the clamp below brings down to kMenuHeight,
    // 500.
    for (const MenuEntry& entry : menuEntries(kAppType, kAppGes))
        lowest = std::max(lowest, entry.captionPosition.y() + FILE_LOCAL::kCaptionHeight);
    setPreferredContentSize(QSize(305, std::clamp(lowest, 370, kMenuHeight)));
    kit::TableView* table = tableView();
    table->setScrollEnabled(true);
    table->setSeparatorColor(kit::Color::clear());
    table->setBackgroundColor(kit::Color::clear());
    ShellViews::setClearBackground(table);
    // The viewport is a separate widget inside the scrolling table and paints its own background,
    // so clearing the table alone would not be enough.
    ShellViews::setClearBackground(table->viewport());
    if (kit::NavigationController* menu = navigationController()) menu->navigationBar()->setTintColor(ShellViews::barTint());
    // Created with the view, so changeController() returns null until viewDidLoad has run.
    changeController_ = std::make_unique<ZChangeController>();
    changeController_->setDelegate(this);
}

void RootViewController::viewWillAppear(bool animated) {
    kit::TableViewController::viewWillAppear(animated);
    if (detailViewController_) detailViewController_->setControlador(this);
    // Landscape is cleared already here; the portrait pattern is set in viewDidAppear through
    // setBackground.
    if (kit::isLandscape(kit::Window::statusBarOrientation())) ShellViews::setClearBackground(tableView());
    // A selected activity means its point of sale is being opened or shown in the detail column.
    // That column is then left alone, and the pending return is dropped before takeDue() below can
    // act on it.
    if (actActvSelected_ || cloActvSelected_) {
        agendaReturn_.forget();
    } else if (kit::NavigationController* detail = detailNavigation()) {
        // With no activity selected, the menu root coming back means the open module was left, so
        // the detail column goes back to its root too, without animation.
        detail->popToRootViewController(false);
    }
    if (agendaReturn_.takeDue()) {
        // The agenda comes back when the menu does (it was left towards an activity).
        const auto& agenda = ShellScreens::shared().agenda;
        if (kit::SplitViewController* s = split(); s && agenda) presentOverShell(agenda(s, this));
    }
    // The title is "Menú" while this root is in front and "Atrás" once it leaves; both
    // disappearing callbacks set the latter, and selectedNavigateToPDV sets it ahead of time.
    setTitle(kMenu);
}

void RootViewController::viewDidAppear(bool) {
    setBackground();
    setTitle(kMenu);
}

void RootViewController::viewWillDisappear(bool) { setTitle(kAtras); }

void RootViewController::viewDidDisappear(bool) { setTitle(kAtras); }

// Works from the orientation at the moment of the call, so it has to be called again for a later
// change of orientation to show.
void RootViewController::setBackground() {
    if (kit::isPortrait(kit::Window::statusBarOrientation()))
        ShellViews::setBackground(tableView(), ShellImages::pattern(QStringLiteral("back_popover.png")));
    else
        ShellViews::setClearBackground(tableView());
}

int RootViewController::numberOfSections(kit::TableView*) { return 1; }

int RootViewController::numberOfRowsInSection(kit::TableView*, int) { return 1; }

// The one row holds the whole menu.
int RootViewController::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return kMenuHeight; }

kit::TableViewCell* RootViewController::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath&) {
    kit::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("Cell"));
    // A new cell is made only when the table has none to reuse. Either way the setup below fills
    // it from scratch, so a reused cell keeps no old buttons.
    if (!cell) cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("Cell"));
    initialSetupLeftMenu(cell);
    return cell;
}

void RootViewController::initialSetupLeftMenu(kit::TableViewCell* cell) {
    cell->textLabel()->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(kit::Color::clear());
    // The cell is built anew each time it is configured.
    for (QObject* child : cell->contentView()->children())
        if (auto* w = qobject_cast<QWidget*>(child);
            w && w != cell->textLabel() && w != cell->detailTextLabel() && w != cell->imageView())
            w->deleteLater();
    // deleteLater removes the old widgets only when control is back in the event loop, so they are
    // still children of the content view while the new ones are added. Code here must not look up
    // a button by searching those children.
    const QList<MenuEntry> entries = menuEntries(kAppType, kAppGes);
    for (const MenuEntry& entry : entries) {
        auto* button = new kit::Button(kit::Button::Type::Custom, cell->contentView());
        button->setGeometry(entry.frame);
        button->setBackgroundColor(kit::Color::clear());
        button->setBackgroundImage(ShellImages::named(entry.normalImage), kit::ControlState::Normal);
        button->setBackgroundImage(ShellImages::named(entry.pressedImage), kit::ControlState::Highlighted);
        button->setTag(entry.tag);
        // Copied out so that the handler captures a plain value: entry refers into a local list
        // that is gone by the time a button is tapped.
        const MenuEntry::Action action = entry.action;
        button->addTarget(foundation::guard(this,
                                            [this, action](kit::Control* sender) {
                                                // The action, not the tag, picks the branch, because
                                                // WorkFlow and AltaPDV buttons carry the same tag,
                                                // kPaginaWeb.
                                                if (action == MenuEntry::Action::Navigate)
                                                    navigate(qobject_cast<kit::Button*>(sender));
                                                else if (action == MenuEntry::Action::WorkFlow)
                                                    mostrarWorkFlow();
                                                else
                                                    mostrarAltaPDV();
                                            }),
                          kit::ControlEvent::TouchUpInside, this);
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly; the same goes for the caption.
        button->show();
        auto* caption = new kit::Label(entry.caption, cell->contentView());
        // The width of 150 is provisional and is replaced by the resize further down; position and
        // height stay.
        caption->setGeometry(QRect(entry.captionPosition, QSize(150, FILE_LOCAL::kCaptionHeight)));
        caption->setShadowColor(ZColorSelector::colorForTitles());
        caption->setShadowOffset(QPointF(1, 0));
        caption->setBackgroundColor(kit::Color::clear());
        // Held upright the menu is drawn on the popover's dark background, where the edition's text colours do not
        // stand out: its captions are white there.
        caption->setTextColor(kit::isPortrait(kit::Window::statusBarOrientation()) ? kit::Color::whiteColor()
                                                                                   : ZColorSelector::colorForText());
        caption->setFont(ZColorSelector::fontForTextWithSize(18));
        // A caption takes the width its text needs from where it starts, up to the next caption of its row or the
        // column's edge, and shrinks its text to fit there: a fixed width cut longer captions short, ran past the
        // column or under the next caption ("Mis Distribuidores" beside "Mis Acciones").
        int end = tableView()->width();
        // Only captions on the same y and further right count. "Mis Distribuidores" starts at 15
        // and "Mis Acciones" at 170, both at y 325, so end is at most 168 and the first caption at
        // most 153 wide.
        for (const MenuEntry& other : entries)
            if (other.captionPosition.y() == entry.captionPosition.y() && other.captionPosition.x() > entry.captionPosition.x())
                end = std::min(end, other.captionPosition.x() - 2);
        caption->setAdjustsFontSizeToFitWidth(true);
        // The smaller of the text's natural width plus 2 and the room up to end. Shrinking the
        // font has to be enabled for a text that loses this comparison to fit.
        caption->resize(std::min(caption->sizeThatFits(QSize()).width() + 2, end - entry.captionPosition.x()), caption->height());
        caption->show();
    }
}

// --- Module navigation ---------------------------------------------------------------------------------------------

kit::SplitViewController* RootViewController::split() const {
    // The cast lets const methods reach the inherited accessor, which is not const; nothing is
    // changed through it.
    return const_cast<RootViewController*>(this)->splitViewController();
}

// Null when there is no split view or when its detail side is not a navigation controller, so
// callers have to allow for null.
kit::NavigationController* RootViewController::detailNavigation() const {
    kit::SplitViewController* s = split();
    return s ? qobject_cast<kit::NavigationController*>(s->detailViewController()) : nullptr;
}

// The three arguments tell the callers apart: the menu button passes true, no value, false;
// navigateToInter passes false, no value, false; selectedNavigateToPDV passes false, false, true.
void RootViewController::openPointOfSaleList(bool needToCatch, std::optional<bool> mostrarPrimerPDV, bool fromBackDetail) {
    const auto& factory = ShellScreens::shared().pointOfSaleList;
    if (!factory) {
        MLOG_INFO("Lista de puntos de venta no disponible");
        return;
    }
    PointOfSaleListOptions options;
    options.detailNavigation = detailNavigation();
    options.fromRoot = true;
    options.syncStart = onSync_;
    options.needToCatch = needToCatch;
    // Three states on purpose: no value is passed on as such and is not the same as false.
    options.mostrarPrimerPDV = mostrarPrimerPDV;
    options.fromBackDetail = fromBackDetail;
    ShellViews::fadePush(navigationController(), factory(options));
}

// Counterpart of openPointOfSaleList with fewer options: only fromBackDetail varies, and it is
// true just for the way from an activity to its partner.
void RootViewController::openDistributorList(bool fromBackDetail) {
    const auto& factory = ShellScreens::shared().distributorList;
    if (!factory) {
        MLOG_INFO("Lista de distribuidores no disponible");
        return;
    }
    DistributorListOptions options;
    options.detailNavigation = detailNavigation();
    options.fromRoot = true;
    options.syncStart = onSync_;
    options.fromBackDetail = fromBackDetail;
    ShellViews::fadePush(navigationController(), factory(options));
}

void RootViewController::presentOverShell(kit::ViewController* screen) {
    kit::SplitViewController* s = split();
    // Accepting a null screen lets viewWillAppear hand over the agenda factory's result without
    // testing it.
    if (!s || !screen) return;
    // Held upright the menu shows in the split view's popover: a screen presented over the window covers it, and it
    // would still stand open over the home when that screen is done.
    if (s->masterPopover()) s->masterPopover()->dismissPopover(false);
    s->presentViewController(screen, true);
}

void RootViewController::navigate(kit::Button* button) {
    if (!checkStatus()) {
        kit::AlertView(kError, kUsuarioIncorrecto, nullptr, kAceptar).show();
        return;
    }
    if (kAppType == "QELT" && detailViewController_ && !detailViewController_->changed()) detailViewController_->changeBack();
    // The tag alone chooses the module, which lets navigateToIndex reuse this method with a
    // temporary button.
    const int tag = button ? button->tag() : 0;
    const ShellScreens& screens = ShellScreens::shared();
    switch (tag) {
        case ShellTag::kPuntosVenta:
            // The detail column is prepared first, then the list is pushed in the menu column; the
            // other two list modules keep the same order.
            if (detailViewController_) detailViewController_->pushViewController(button);
            agendaReturn_.forget();
            openPointOfSaleList(true, std::nullopt, false);
            break;
        case ShellTag::kAgenda: {
            kit::SplitViewController* s = split();
            kit::ViewController* calendar = (s && screens.agenda) ? screens.agenda(s, this) : nullptr;
            agendaReturn_.forget();
            // A new trip through the agenda: the activity whose point of sale an earlier one opened is forgotten, so
            // the agenda comes back when a visit of this trip is left.
            actActvSelected_.reset();
            cloActvSelected_.reset();
            // Makes this object the receiver of history jumps, which arrive in navigateToIndex. It
            // is set even when no calendar could be made.
            if (ZNavViewController* history = AppServices::shared().navViewController()) history->setDelegate(this);
            if (!calendar) {
                MLOG_INFO("Agenda no disponible");
                break;
            }
            // The calendar enters the history before it is shown. The reopening in viewWillAppear
            // presents the agenda without recording it here.
            ShellNavigation::record(calendar);
            presentOverShell(calendar);
            break;
        }
        case ShellTag::kDistribuidores:
            if (detailViewController_) detailViewController_->pushViewControllerAndDelegate(button, nullptr);
            openDistributorList(false);
            agendaReturn_.forget();
            break;
        case ShellTag::kAcciones: {
            if (detailViewController_) detailViewController_->pushViewController(button);
            kit::NavigationController* detail = detailNavigation();
            if (!screens.actionList || !detail) {
                MLOG_INFO("Lista de acciones no disponible");
                break;
            }
            // The top controller is read after the detail pane has handled the button, so the list
            // is tied to whatever screen that call left on top.
            ShellViews::fadePush(navigationController(), screens.actionList(detail->topViewController()));
            break;
        }
        default:
            break;
    }
}

void RootViewController::presentWebPage(const QString& url, int tipo) {
    const auto& factory = ShellScreens::shared().webPage;
    kit::SplitViewController* s = split();
    // Three cases end in the same log line: no factory, no split view, or a factory that returns
    // null. The factory is not called at all without a split view.
    kit::ViewController* page = (factory && s) ? factory(url, tipo) : nullptr;
    if (!page) {
        MLOG_INFO("Pagina web no disponible");
        return;
    }
    presentOverShell(page);
}

QString RootViewController::urlWorkFlow() const {
    const auto& address = ShellScreens::shared().workflowAddress;
    // With no address function set the result is an empty string, which presentWebPage hands to
    // the page factory as it is.
    return address ? address() : QString();
}

QString RootViewController::urlAltaPdv() const {
    const auto& address = ShellScreens::shared().newPdvAddress;
    return address ? address() : QString();
}

void RootViewController::mostrarWorkFlow() { presentWebPage(urlWorkFlow(), 6); }

void RootViewController::mostrarAltaPDV() { presentWebPage(urlAltaPdv(), 0); }

// Goes through the history jump instead of calling navigate directly, so the plan decides what is
// popped and whether the agenda is opened.
void RootViewController::showAgenda() { navigateToIndex(1); }

// --- Flows across both columns -------------------------------------------------------------------------------------

void RootViewController::navigateToActivity(const ZActivityRef& activity, bool) {
    // The pop comes before activityOpened(), so a root that reappears during the pop judges the
    // state as it was before this activity.
    if (kit::NavigationController* menu = navigationController()) menu->popToRootViewController(false);
    agendaReturn_.activityOpened();
    // Gives 1 for an open activity whose status is not kStatusFinal, and 0 for a closed one or one
    // with that status. A missing status is compared as an empty string.
    const int kind = (activity.open && activity.status.value_or(QString()) != kStatusFinal) ? 1 : 0;
    const auto& factory = ShellScreens::shared().activity;
    kit::NavigationController* detail = detailNavigation();
    if (factory) {
        // One call yields both halves, the detail screen and the menu screen. Each is tested
        // separately, so a factory may supply just one of them.
        const ActivityScreens screens = factory(activity, kind, this, detail);
        if (screens.detail) {
            ShellNavigation::record(screens.detail, activity.id);
            if (detailViewController_) detailViewController_->navigateToActivityDetail(screens.detail);
        }
        if (screens.menu) ShellViews::fadePush(navigationController(), screens.menu);
    } else {
        MLOG_INFO("Detalle de actividad no disponible");
    }
    // Undoes the return noted by activityOpened() above: with an activity selected, the trip runs
    // through its point of sale and the agenda must not come up over it.
    if (actActvSelected_ || cloActvSelected_) agendaReturn_.forget();
}

void RootViewController::navigateToInter(const QString& number, const QString& role) {
    agendaReturn_.partnerOpened();
    if (kit::NavigationController* menu = navigationController()) menu->popToRootViewController(false);
    // Any role other than kZPDV is treated as a distributor.
    if (role == kZPDV) {
        if (detailViewController_) detailViewController_->pushViewControllerWithTag(ShellTag::kPuntosVenta, number);
        openPointOfSaleList(false, std::nullopt, false);
    } else {
        if (detailViewController_) detailViewController_->pushViewControllerWithTag(ShellTag::kDistribuidores, number);
        openDistributorList(false);
    }
}

void RootViewController::cancelFromActivities() {
    // All three are cleared together: a selected activity left behind would make viewWillAppear
    // keep dropping later returns to the agenda.
    agendaReturn_.forget();
    actActvSelected_.reset();
    cloActvSelected_.reset();
}

void RootViewController::askForSync() { AppServices::shared().askForSync(); }

void RootViewController::selectedNavigateToPDV(const QString& number, const QString& role, const ZActivityRef& activity) {
    setTitle(kAtras);
    agendaReturn_.expect();
    // The activity is known before the menu column shows its root on the way: that root must not take it for a
    // return from the activity and bring the agenda back over the point of sale.
    actActvSelected_ = activity.open ? std::optional<ZActivityRef>(activity) : std::nullopt;
    // The activity's open flag decides which of the two holds it. A closed one empties
    // actActvSelected_ above and is stored here.
    if (!activity.open) cloActvSelected_ = activity;
    if (kit::NavigationController* menu = navigationController()) menu->popToRootViewController(false);
    actvtToPdV_ = true;
    // A standard exception while opening the partner is logged and goes no further. The pop and
    // the selected activity set above stay in effect.
    try {
        if (role == kZPDV) {
            if (detailViewController_) detailViewController_->pushViewControllerWithTag(ShellTag::kPuntosVenta, number);
            openPointOfSaleList(false, false, true);
        } else {
            if (detailViewController_) detailViewController_->pushViewControllerWithTag(ShellTag::kDistribuidores, number);
            openDistributorList(true);
        }
    } catch (const std::exception&) {
        MLOG_INFO("%@", kErrorNavegacion.toStdString());
    }
}

void RootViewController::exit() { agendaReturn_.activityLeft(); }

QString RootViewController::generacionIdVirtual() const {
    // Ten digits for day, month and 24-hour time: 5 March, 14:07:09 gives "0503140709". There is
    // no year or fraction of a second in it, so two calls within one second return the same text.
    return foundation::currentDate().toString(QStringLiteral("ddMMhhmmss"));
}

// --- History jumps -------------------------------------------------------------------------------------------------

void RootViewController::dismissModal() {
    // Does nothing when no screen is presented, so it can be called twice in a row, as
    // navigateToIndex may do.
    if (kit::SplitViewController* s = split(); s && s->presentedViewController()) s->dismissViewController(false);
}

void RootViewController::navigateToIndex(std::int64_t index) {
    AppServices::shared().dismissNavPopover(true);
    // Read once before anything changes, because the status may be switched to kNavNotModal
    // further down.
    const bool dashboard = ZSettingController::statusNav() == ZSettingController::kNavModal;
    if (dashboard) dismissModal();
    // Outside the modal status a presented screen is dismissed for every index but 1, the one
    // showAgenda uses. In modal status the line above has dismissed it whatever the index.
    if (index != 1) dismissModal();

    // Computed from the history as it stands before the trimming below, so this must stay ahead of
    // removeNoRootControllers and the removals.
    const HistoryJump::Plan plan =
        HistoryJump::plan(NavigationHistory(ZSettingController::navViewControllers()), index, dashboard);
    if (plan.keepRoot) ZSettingController::removeNoRootControllers();
    // The state is cleared before the pops: a menu root that reappears during a step reads these
    // values in viewWillAppear.
    if (plan.clearFromActivities) agendaReturn_.forget();
    if (plan.clearSelectedActivities) {
        actActvSelected_.reset();
        cloActvSelected_.reset();
    }
    // The steps run in the plan's order, and the column is looked up anew for each one.
    for (const HistoryJump::Step& step : plan.steps) {
        kit::NavigationController* column =
            step.column == HistoryJump::Column::Menu ? navigationController() : detailNavigation();
        if (step.pop == HistoryJump::Pop::ToRoot)
            MGNavigationTransitioningDelegate::popToRoot(column, step.animated);
        else
            MGNavigationTransitioningDelegate::popOne(column, step.animated);
    }
    if (plan.setNotModal) ZSettingController::changeStatusNav(ZSettingController::kNavNotModal);
    // Drops entries one at a time from the end of the history; a count of zero leaves it
    // untouched.
    for (int i = 0; i < plan.removals; ++i) ZSettingController::removeLastController();
    if (plan.openAgenda) {
        // A button on the stack is enough: for the agenda tag, navigate only reads the tag and
        // passes the button to no one. It runs last because navigate records the calendar, which
        // the removals above must not touch.
        kit::Button agendaButton;
        agendaButton.setTag(ShellTag::kAgenda);
        agendaButton.setTintColor(Qt::black);
        navigate(&agendaButton);
    }
}

void RootViewController::closeView() { AppServices::shared().dismissNavPopover(true); }
