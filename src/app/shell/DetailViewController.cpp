/*
 * Runs the detail side of the split view: a pane with three tabs (alerts, tasks, notices), each a
 * button, a count badge and a list made through the screen registry. `parts()` maps a tab to its
 * members and settings, so the creating, counting and fading methods work on any tab. The lists
 * are made on the first appearance; later, notifications and button taps query them again, remake
 * the buttons and cross-fade the lists. The highlighted button is what tells which tab is active,
 * so it has to be read before the buttons are removed. The rest opens screens: partners and
 * activities go through the menu's root controller, module screens are pushed on the pane's own
 * stack.
 */
#include "app/shell/DetailViewController.h"

#include "SUP_MIRVOPDV_HEAD.h"
#include "app/common/PackageDataWorker.h"
#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZLabel.h"
#include "app/common/ZUIButton.h"
#include "app/config/Edition.h"
#include "app/network/ZNetworkUtils.h"
#include "app/shell/AppServices.h"
#include "app/shell/HomePaneList.h"
#include "app/shell/RootViewController.h"
#include "app/shell/ShellConstants.h"
#include "app/shell/ShellImages.h"
#include "app/shell/ShellNavigation.h"
#include "app/shell/ShellScreens.h"
#include "app/shell/ShellViews.h"
#include "app/shell/ZStatusConnect.h"
#include "app/shell/ZStatusControlView.h"
#include "foundation/Dispatch.h"
#include "foundation/NotificationCenter.h"
#include "foundation/OwnerGuard.h"
#include "kit/Window.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/ViewTag.h"
#include "kit/controls/BadgeView.h"
#include "kit/controls/ImageView.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/ViewAnimation.h"
#include "kit/gesture/SwipeGestureRecognizer.h"
#include "kit/table/TableView.h"
#include "mobile/log/Logger.h"

#include <QPainter>
#include <QTimer>

#include <exception>

namespace {
namespace FILE_LOCAL {

// Pane layout in points: the buttons span y 30 to 60 and the lists start at 90. Badges rise 15
// above their button, so they start at y 15.
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 30;
constexpr int kButtonY = 30;
constexpr int kListY = 90;

bool isQelt() { return kAppType == "QELT"; }
bool isJoq() { return kAppType == "JOQ"; }

QWidget* listViewOf(HomePaneList* list) { return list ? list->viewController()->view() : nullptr; }

}  // namespace FILE_LOCAL
}  // namespace

// What makes up a tab: its button's title and place, the list it shows (made through the screen registry), and the
// members that hold them.
struct DetailViewController::TabParts {
    // A row of the table in `parts()`. The pointers to members let one method serve every tab, as
    // in `this->*t.button`, so a change to a tab's place or members is made in its row alone.
    Tab tab;
    // A reference, not a copy: the rows are static, so the string it names has to live as long as
    // the program uses the table.
    const QString& title;
    // The rows step by 115, which is a 100 wide button and a gap of 15. In a pane 768 wide,
    // offsets 345, 230 and 115 put the buttons at x 423, 538 and 653, and the last one ends 15
    // short of the right edge.
    int offset;    // the button's distance from the pane's right edge
    // The list starts at x 10, so a trim of 20 leaves 10 free on the right and a trim of 23 leaves
    // 13.
    int listTrim;  // the list is as wide as the pane less this
    void (DetailViewController::*open)();
    // The pane owns the list through this member; the button and badge below are `QPointer`s to
    // widgets owned by the pane's view and turn null by themselves when those are deleted.
    std::unique_ptr<HomePaneList> DetailViewController::*list;
    QPointer<ZUIButton> DetailViewController::*button;
    QPointer<kit::BadgeView> DetailViewController::*badge;
    // The list, through the screen registry (none when the build has no such screen), set up for the pane.
    HomePaneList* (*make)(DetailViewController& pane);
};

// Finds the row by comparing `tab`, so the order of the rows does not matter to the lookup. A tab
// without a row would get the alerts' row.
const DetailViewController::TabParts& DetailViewController::parts(Tab tab) {
    // In the order of the tabs, the alerts first.
    static const TabParts kParts[] = {
        {Tab::Alertas, kAlertas, 345, 23, &DetailViewController::changeViewToAlert, &DetailViewController::mAlerts_,
         &DetailViewController::bAlerts_, &DetailViewController::alertBadge_,
         [](DetailViewController& pane) -> HomePaneList* {
             // A missing factory and a factory that returns null both end as null. The tab then
             // keeps its button but has no list and no badge, which is why the other methods test
             // `paneList` and `listView` before use.
             const auto& factory = ShellScreens::shared().alertList;
             HomePaneList* list = factory ? factory(&pane) : nullptr;
             if (!list) return nullptr;
             // The alerts' strips fit the pane: the list itself does not scroll.
             if (auto* table = qobject_cast<kit::TableView*>(FILE_LOCAL::listViewOf(list))) table->setScrollEnabled(false);
             // A reload reported before the list is stored in its member, or before its button
             // exists, does nothing: `recountBadge` returns early and `createButton` takes the
             // count itself.
             list->setReloaded(foundation::guard(&pane, [p = &pane] { p->recountBadge(Tab::Alertas); }));
             return list;
         }},
        {Tab::Tareas, kTareas, 230, 20, &DetailViewController::changeViewToTareas, &DetailViewController::mTareas_,
         &DetailViewController::bTareas_, &DetailViewController::tareaBadge_,
         [](DetailViewController& pane) -> HomePaneList* {
             const auto& factory = ShellScreens::shared().taskList;
             HomePaneList* list = factory ? factory(&pane) : nullptr;
             if (!list) return nullptr;
             list->setReloaded(foundation::guard(&pane, [p = &pane] { p->recountBadge(Tab::Tareas); }));
             return list;
         }},
        {Tab::Avisos, kAvisos, 115, 20, &DetailViewController::changeViewToAvisos, &DetailViewController::mAvisos_,
         &DetailViewController::bAvisos_, &DetailViewController::avisoBadge_,
         [](DetailViewController& pane) -> HomePaneList* {
             // Unlike the alert and task factories, this one is not given the pane.
             const auto& factory = ShellScreens::shared().noticeList;
             HomePaneList* list = factory ? factory() : nullptr;
             if (!list) return nullptr;
             list->setReloaded(foundation::guard(&pane, [p = &pane] { p->recountBadge(Tab::Avisos); }));
             return list;
         }},
    };
    for (const TabParts& t : kParts)
        if (t.tab == tab) return t;
    return kParts[0];
}

DetailViewController::DetailViewController(QObject* parent) : ZDetailViewController(parent) {}

DetailViewController::~DetailViewController() {
    // The lists' views live in this view: the lists go first.
    mAlerts_.reset();
    mTareas_.reset();
    mAvisos_.reset();
}

// --- Life cycle --------------------------------------------------------------------------------------------------

void DetailViewController::viewDidLoad() {
    // The observers, flags and labels are set up here, but not the lists: `alertCreated_` stays
    // false until `viewDidAppear` makes them.
    crearObservadores();
    ShellViews::setClearBackground(view());
    conectado_ = false;
    sincronizando_ = false;
    observe(ShellNotification::kActScheduledEnd, &DetailViewController::refrescoAlertasTerminado);
    observe(ShellNotification::kActualizarTablaTareas, &DetailViewController::recibidoTask);
    observe(ShellNotification::kActualizarTablaNotif, &DetailViewController::recibidoAviso);
    alertCreated_ = false;
    setInitialBackground(kit::Window::statusBarOrientation());
    // 1 marks that the pane has not appeared yet; `viewWillAppear` moves it to 2, so what it does
    // on the first appearance is not repeated.
    counter_ = 1;
    if (FILE_LOCAL::isQelt()) {
        QImage drawn = imageWithImage(ShellImages::named(kQeltLogo), QSize(150, 35));
        {
            // In the bar's title colour: the logo's own dark green all but vanishes on the green bar.
            QPainter p(&drawn);
            // SourceIn keeps the logo's alpha and replaces its colour, so the shape turns white
            // and transparent pixels stay transparent. The painter has its own block because it
            // must be finished before the image is handed to the view.
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(drawn.rect(), Qt::white);
        }
        auto* logo = new kit::ImageView(drawn);
        logo->resize(150, 35);
        navigationItem()->setTitleView(logo);
    }
    // The label is 24 high and starts 28 above the status strip, so it ends 4 points above it.
    setEditionTitle();
    // The connection texts of the two events without a strip look.
    conexion_ = new ZLabel(QRect(90, statusStripFrame(view()->height()).y() - 28, 520, 24), view());
    conexion_->setTextAlignment(Qt::AlignHCenter);
    if (kit::NavigationController* stack = navigationController()) stack->navigationBar()->setTintColor(ShellViews::barTint());
}

// Runs at every appearance, so the title that `viewDidDisappear` replaced is put back here. The
// split view's delegate is set again as well, which brings the `willHide` and `willShow` calls to
// this pane.
void DetailViewController::viewWillAppear(bool) {
    setEditionTitle();
    ShellViews::setClearBackground(view());
    if (kit::SplitViewController* split = splitViewController()) split->setDelegate(this);
    if (counter_ == 1) {
        if (FILE_LOCAL::isQelt()) {
            // The timer is kept in `chagenBackTrigger_` so that `changeBack` can stop and delete
            // it, whoever calls `changeBack` first.
            auto* timer = new QTimer(this);
            timer->setSingleShot(true);
            timer->setInterval(kChangeBackSeconds * 1000);
            connect(timer, &QTimer::timeout, this, &DetailViewController::changeBack);
            timer->start();
            chagenBackTrigger_ = timer;
        }
        counter_ = 2;
    }
}

void DetailViewController::viewDidAppear(bool) {
    setBackground();
    kit::NavigationController* stack = navigationController();
    // The gestures are put on the navigation stack's view rather than the pane's, and only once:
    // `swipeDown_` tells that they exist. Without a stack nothing is stored, so the next
    // appearance tries again.
    if (stack && !swipeDown_) {
        auto* down =
            new kit::SwipeGestureRecognizer(foundation::guard(this, [this](kit::SwipeGestureRecognizer*) { showStats(); }));
        down->setDirection(kit::SwipeGestureRecognizer::Down);
        kit::addGestureRecognizer(stack->view(), down);
        auto* up =
            new kit::SwipeGestureRecognizer(foundation::guard(this, [this](kit::SwipeGestureRecognizer*) { hideStats(); }));
        up->setDirection(kit::SwipeGestureRecognizer::Up);
        kit::addGestureRecognizer(stack->view(), up);
        swipeDown_ = down;
        swipeUp_ = up;
    }
    // The first appearance builds the three tabs. Later ones keep the lists and buttons, and with
    // them the active tab, and query only the alerts again.
    if (alertCreated_) {
        // A new query of the alerts, whose badge shows what is open now (an alert finalized elsewhere is gone).
        if (mAlerts_) mAlerts_->refrescarDatos();
        recountBadge(Tab::Alertas);
    } else {
        // The alerts come first because `placeList` lowers each list beneath its siblings: the
        // later ones end up behind it.
        createAlertasView();
        createTareasView();
        createAvisosView();
    }
    createStatusBarController();
    showAppearanceStatus();
}

// The worker holds a shared pointer to the services, so they outlive the work even if the pane
// goes meanwhile. The status is tested first, which spares the network check when the app is not
// connected. The empty function returned means there is nothing to do once the work ends.
void DetailViewController::viewWillDisappear(bool) {
    // One worker per disappearance: only looks at the pending alerts, tasks and notices.
    PackageDataWorker::run(this, "de las alertas, tareas y avisos", [services = AppServices::sharedPtr()] {
        if (services->connectionStatus() == AppServices::kStatusConnected && ZNetworkUtils::checkNetwork())
            services->sincronizacionAAN();
        return std::function<void()>{};
    });
}

// The pane carries this title while another screen covers it; `viewWillAppear` restores the
// edition's title.
void DetailViewController::viewDidDisappear(bool) { setTitle(kAtras); }

// Any other `kAppType` leaves the title as it is.
void DetailViewController::setEditionTitle() {
    if (FILE_LOCAL::isQelt())
        setTitle(kTituloQELT);
    else if (FILE_LOCAL::isJoq())
        setTitle(kTituloJOQ);
}

// Registers a handler that takes no arguments for a notification from any sender. What the
// notification carries is dropped, so the handlers have to query the lists themselves. The token
// is stored in `tokens_` with the others.
void DetailViewController::observe(const QString& name, void (DetailViewController::*handler)()) {
    tokens_.push_back(foundation::NotificationCenter::defaultCenter().addObserver(
        name, nullptr, this, foundation::guard(this, [this, handler](const foundation::Notification&) { (this->*handler)(); })));
}

// --- Tabs ------------------------------------------------------------------------------------------------------

ZUIButton* DetailViewController::button(Tab tab) const { return this->*parts(tab).button; }

kit::BadgeView* DetailViewController::badge(Tab tab) const { return this->*parts(tab).badge; }

QWidget* DetailViewController::listView(Tab tab) const { return FILE_LOCAL::listViewOf(paneList(tab)); }

// Only the widgets that exist, the button before its badge. The pointers are plain ones, so the
// answer is good only until one of the widgets is deleted.
QList<QWidget*> DetailViewController::tabViews(Tab tab) const {
    QList<QWidget*> views;
    if (ZUIButton* b = button(tab)) views << b;
    if (kit::BadgeView* bv = badge(tab)) views << bv;
    return views;
}

HomePaneList* DetailViewController::paneList(Tab tab) const { return (this->*parts(tab).list).get(); }

// Makes the tab's button, and its badge when the list has elements, and stores both over whatever
// the members held. An earlier button must be removed first, or it would stay in the view with no
// member pointing to it. The count is read here, so a list that is to be refreshed must be
// refreshed before this call.
ZUIButton* DetailViewController::createButton(Tab tab, bool highlighted) {
    const TabParts& t = parts(tab);
    HomePaneList* list = paneList(tab);
    const int count = list ? list->contadorElementos() : 0;
    const int width = view()->width();
    ZUIButton* b = ZColorSelector::createFlatButton(view());
    b->setGeometry(width - t.offset, FILE_LOCAL::kButtonY, FILE_LOCAL::kButtonWidth, FILE_LOCAL::kButtonHeight);
    // The same title for the three states, so the text does not change when the button is pressed
    // or highlighted.
    b->setTitle(t.title, kit::ControlState::Normal);
    b->setTitle(t.title, kit::ControlState::Selected);
    b->setTitle(t.title, kit::ControlState::Highlighted);
    b->addTarget(this, t.open, kit::ControlEvent::TouchUpInside);
    kit::BadgeView* bv = count > 0 ? makeBadge(b, count) : nullptr;
    b->setHighlighted(highlighted);
    b->show();
    // Shown and raised after the button, since the badge overlaps the button's corner and has to
    // be drawn over it.
    if (bv) {
        bv->show();
        bv->raise();
    }
    // The badge member is set even when it is null, so it never goes on pointing to the badge of
    // the button before.
    this->*t.button = b;
    this->*t.badge = bv;
    return b;
}

// Returns the badge hidden; the caller shows and raises it.
kit::BadgeView* DetailViewController::makeBadge(ZUIButton* b, int count) {
    // The badge sits over the button's top-right corner, outside its bounds: it is a sibling that goes with the
    // button.
    auto* bv = new kit::BadgeView(QString::number(count), view());
    // For a button at x 423, y 30 the badge covers x 503 to 538 and y 15 to 50: it sticks out 15
    // to the right, just the gap between two buttons, so it does not reach the next one.
    bv->setGeometry(b->x() + 80, b->y() - 15, 35, 35);
    // A tap on the badge goes to the button under it.
    bv->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The deletion is deferred on purpose: `removeButton` deletes the button first and still holds
    // a plain pointer to the badge, which has to be valid until it is deleted there.
    connect(b, &QObject::destroyed, bv, &QObject::deleteLater);
    return bv;
}

// Brings the badge in line with the list's count without touching the button, so the highlight
// stays. A count of 0 deletes the badge, a changed count rewrites it, and a first element makes a
// new one. Without a list or a button there is nothing to update.
void DetailViewController::recountBadge(Tab tab) {
    HomePaneList* list = paneList(tab);
    ZUIButton* b = button(tab);
    if (!list || !b) return;
    const int count = list->contadorElementos();
    QPointer<kit::BadgeView>& bv = this->*parts(tab).badge;
    if (count <= 0) {
        // The reference is to the member's `QPointer`, which becomes null with this delete;
        // deleting when there was no badge does nothing.
        delete bv.data();
        return;
    }
    if (bv) {
        bv->setText(QString::number(count));
        return;
    }
    bv = makeBadge(b, count);
    bv->show();
    bv->raise();
}

// Both pointers are gathered before the first delete. Deleting the badge directly also drops the
// deferred deletion that the button's end had just queued for it.
void DetailViewController::removeButton(Tab tab) {
    for (QWidget* w : tabViews(tab)) delete w;
}

void DetailViewController::removeAllButtons() {
    for (Tab t : kTabs) removeButton(t);
}

// Reads the highlight of the buttons, so it must be called before they are removed or remade. When
// none is highlighted, or no button exists, the answer is the last tab.
DetailViewController::Tab DetailViewController::activeTab() const {
    for (Tab t : kTabs)
        if (ZUIButton* b = button(t); b && b->isHighlighted()) return t;
    return kTabs.back();
}

// Puts a list into the pane as a child controller, fully transparent: even a `visible` one shows
// only once an animation raises its alpha to 1. A list that is not visible is also hidden and
// takes no touches, so it cannot catch those meant for the one in front.
void DetailViewController::placeList(HomePaneList* list, const QRect& frame, bool visible) {
    if (!list) return;
    kit::ViewController* screen = list->viewController();
    addChildViewController(screen);
    QWidget* v = screen->view();
    v->setParent(view());
    v->setGeometry(frame);
    ShellViews::setClearBackground(v);
    // A table paints its own background and that of its viewport, so both have to be cleared for
    // the pane's background to show through.
    if (auto* table = qobject_cast<kit::TableView*>(v)) {
        table->setBackgroundColor(kit::Color::clear());
        ShellViews::setClearBackground(table->viewport());
    }
    kit::ViewAnimation::setAlpha(v, 0);
    ShellViews::setUserInteractionEnabled(v, visible);
    v->setVisible(visible);
    // The status strip and the status panel stay above the lists.
    v->lower();
}

// The height leaves 90 above and 80 below: in a pane 748 high the list runs from y 90 to 668.
QRect DetailViewController::listFrame(Tab tab) {
    const QSize size = view()->size();
    return QRect(10, FILE_LOCAL::kListY, size.width() - parts(tab).listTrim, size.height() - 170);
}

// Replaces the tab's list and asks for its view at once, so the view exists before the list is
// counted and placed. The factory runs before `reset` drops the old list, so the two overlap for a
// moment unless the old one was removed beforehand.
void DetailViewController::makeList(Tab tab) {
    const TabParts& t = parts(tab);
    (this->*t.list).reset(t.make(*this));
    if (HomePaneList* list = paneList(tab)) list->viewController()->view();
}

void DetailViewController::createTabView(Tab tab) {
    // The first tab's list shows; the others wait behind it.
    const bool first = tab == kTabs.front();
    // The order matters: the button's badge counts the list's elements, and placing needs the
    // list's view.
    makeList(tab);
    createButton(tab, first);
    placeList(paneList(tab), listFrame(tab), first);
}

void DetailViewController::createAlertasView() {
    // Set even if the registry gives no list, so the tabs are not built a second time at the next
    // appearance.
    alertCreated_ = true;
    createTabView(Tab::Alertas);
    if (QWidget* v = listView(Tab::Alertas))
        kit::ViewAnimation::animate(kTabFadeSeconds, 0.0, kit::ViewAnimation::Curve::EaseOut,
                                    [v] { kit::ViewAnimation::setAlpha(v, 1); });
}

void DetailViewController::createTareasView() { createTabView(Tab::Tareas); }

void DetailViewController::createAvisosView() { createTabView(Tab::Avisos); }

// Meant for the body of an animation. The chosen list is made visible before its alpha rises,
// because a hidden widget would not show the fade. The others go to alpha 0 and stop taking
// touches but stay visible, so that their fade out can be seen; `hideListsBut` hides them when it
// ends.
void DetailViewController::showOnly(Tab tab) {
    for (Tab t : kTabs) {
        QWidget* v = listView(t);
        if (!v) continue;
        if (t == tab) v->show();
        kit::ViewAnimation::setAlpha(v, t == tab ? 1 : 0);
        ShellViews::setUserInteractionEnabled(v, t == tab);
    }
}

void DetailViewController::hideListsBut(Tab tab) {
    for (Tab t : kTabs)
        if (QWidget* v = listView(t); v && t != tab) v->hide();
}

// The buttons are remade to move the highlight and to refresh the counts. Unlike the other two
// tabs, the alerts are not queried again on a tap.
void DetailViewController::changeViewToAlert() {
    removeAllButtons();
    for (Tab t : kTabs) createButton(t, t == Tab::Alertas);
    fadeToTab(Tab::Alertas);
}

void DetailViewController::changeViewToTareas() { changeViewToRefreshed(Tab::Tareas); }

void DetailViewController::changeViewToAvisos() { changeViewToRefreshed(Tab::Avisos); }

void DetailViewController::changeViewToRefreshed(Tab tab) {
    removeAllButtons();
    // The other tabs' buttons get the counts their lists already hold; only the chosen tab's list
    // is queried again.
    for (Tab t : kTabs)
        if (t != tab) createButton(t, false);
    refreshButton(tab, true);
    fadeToTab(tab);
}

// Refreshes first, because `createButton` reads the count. A reload that ends later still reaches
// the badge through the callback given to `setReloaded`.
void DetailViewController::refreshButton(Tab tab, bool highlighted) {
    if (HomePaneList* list = paneList(tab)) list->refrescarDatos();
    createButton(tab, highlighted);
}

// The hiding waits for the end of the fade; done earlier it would cut the old list off at once.
void DetailViewController::fadeToTab(Tab tab) {
    kit::ViewAnimation::animate(kTabFadeSeconds, 0.0, kit::ViewAnimation::Curve::EaseOut,
                                foundation::guard(this, [this, tab] { showOnly(tab); }),
                                foundation::guard(this, [this, tab](bool) { hideListsBut(tab); }));
}

// Called before `updateAlertView`, so that the old list is gone before the factory makes the new
// one.
void DetailViewController::removeAlertList() { mAlerts_.reset(); }

// Expects the old buttons to be gone already, as `createButton` does not remove them. It
// highlights the alerts and leaves the new list at alpha 0, so the caller has to fade it in and,
// if another tab was active, move the highlight back.
void DetailViewController::updateAlertView() {
    alertCreated_ = true;
    makeList(Tab::Alertas);
    for (Tab t : kTabs) createButton(t, t == Tab::Alertas);
    // The rebuilt list takes the first one's place: a list 20 points higher and 3 wider after every closed alert
    // would jump under the user's finger.
    placeList(mAlerts_.get(), listFrame(Tab::Alertas), true);
}

// Remakes only the tasks' button, with a fresh count; the caller removes the old one first.
void DetailViewController::updateTaskView() { createButton(Tab::Tareas, true); }

// Fades out the alerts, the tasks and all the buttons, rebuilds the alerts and ends on the alerts
// tab, whichever was active before.
void DetailViewController::updateForFinal() {
    QList<QWidget*> fading;
    for (QWidget* v : {listView(Tab::Alertas), listView(Tab::Tareas)})
        if (v) fading << v;
    for (Tab t : kTabs) fading << tabViews(t);
    // Each rebuild takes a number, shared with `refrescoAlertasTerminado`. If one takes 1 and
    // another takes 2 before the first fade ends, the first completion finds 1 against 2 and
    // stops, so only the latest rebuilds. Without this the buttons and the list would be replaced
    // twice.
    const int rebuild = ++alertRebuild_;
    kit::ViewAnimation::animate(
        kTabFadeSeconds, 0.0, kit::ViewAnimation::Curve::EaseOut,
        [&] {
            // The block captures by reference, so it relies on being called before `animate`
            // returns. The completion comes later and therefore captures by value.
            for (QWidget* v : fading) kit::ViewAnimation::setAlpha(v, 0);
        },
        foundation::guard(this, [this, rebuild](bool) {
            if (rebuild != alertRebuild_) return;
            removeAlertList();
            removeAllButtons();
            updateAlertView();
            if (QWidget* v = listView(Tab::Alertas))
                kit::ViewAnimation::animate(
                    kTabFadeSeconds, 0.0, kit::ViewAnimation::Curve::EaseOut, [v] { kit::ViewAnimation::setAlpha(v, 1); },
                    foundation::guard(this, [this](bool) { hideListsBut(Tab::Alertas); }));
        }));
}

// Rebuilds the alerts like `updateForFinal`, but fades every list and returns to the tab that was
// active.
void DetailViewController::refrescoAlertasTerminado() {
    // Read before the rebuild, which removes the buttons that tell the active tab.
    const Tab active = activeTab();
    QList<QWidget*> fading;
    for (Tab t : kTabs) {
        if (QWidget* v = listView(t)) fading << v;
        fading << tabViews(t);
    }
    const int rebuild = ++alertRebuild_;
    kit::ViewAnimation::animate(
        kTabFadeSeconds, 0.0, kit::ViewAnimation::Curve::EaseOut,
        [&] {
            for (QWidget* v : fading) kit::ViewAnimation::setAlpha(v, 0);
        },
        foundation::guard(this, [this, active, rebuild](bool) {
            if (rebuild != alertRebuild_) return;
            removeAlertList();
            removeAllButtons();
            updateAlertView();
            kit::ViewAnimation::animate(
                kTabFadeSeconds, 0.0, kit::ViewAnimation::Curve::EaseOut, [&] { showOnly(active); },
                foundation::guard(this, [this, active](bool) { hideListsBut(active); }));
            // `updateAlertView` has just highlighted the alerts' button. If the tasks were active,
            // the loop clears that one and highlights the tasks' button, in line with the list
            // `showOnly` brings up.
            if (active != Tab::Alertas) {
                for (Tab t : kTabs)
                    if (ZUIButton* b = button(t)) b->setHighlighted(t == active);
            }
        }));
}

// Fades the tasks out, remakes their button and fades them back in as the active tab. The list is
// not queried here; the new button only reads its current count.
void DetailViewController::updateForFinalTask() {
    QWidget* tasks = listView(Tab::Tareas);
    kit::ViewAnimation::animate(
        kTabFadeSeconds, 0.0, kit::ViewAnimation::Curve::EaseOut,
        [&] {
            if (tasks) kit::ViewAnimation::setAlpha(tasks, 0);
        },
        foundation::guard(this, [this](bool) {
            removeButton(Tab::Tareas);
            updateTaskView();
            // The list may have been hidden behind another tab, and raising the alpha alone would
            // not bring it back.
            if (QWidget* v = listView(Tab::Tareas)) v->show();
            kit::ViewAnimation::animate(
                kTabFadeSeconds, 0.0, kit::ViewAnimation::Curve::EaseOut,
                [&] {
                    if (QWidget* v = listView(Tab::Alertas)) {
                        kit::ViewAnimation::setAlpha(v, 0);
                        ShellViews::setUserInteractionEnabled(v, false);
                    }
                    if (QWidget* v = listView(Tab::Tareas)) {
                        kit::ViewAnimation::setAlpha(v, 1);
                        ShellViews::setUserInteractionEnabled(v, true);
                    }
                    for (QWidget* v : tabViews(Tab::Alertas)) kit::ViewAnimation::setAlpha(v, 1);
                },
                foundation::guard(this, [this](bool) { hideListsBut(Tab::Tareas); }));
        }));
}

// Told by the task list on the main thread.
void DetailViewController::updateOnMainThread() { updateForFinalTask(); }

// The tasks' data changed elsewhere, so their list is queried again; the lists are neither faded
// nor switched.
void DetailViewController::recibidoTask() { recibido(Tab::Tareas); }

void DetailViewController::recibidoAviso() { recibido(Tab::Avisos); }

void DetailViewController::recibido(Tab tab) {
    ZUIButton* shown = button(tab);
    // Taken before `removeButton`, so that the new button keeps the highlight and the user stays
    // on the same tab.
    const bool highlighted = shown && shown->isHighlighted();
    removeButton(tab);
    refreshButton(tab, highlighted);
}

// --- Navigation from the lists -----------------------------------------------------------------------------------

kit::NavigationController* DetailViewController::menuNavigation() const {
    // The cast is there because `splitViewController` cannot be called on a const object; nothing
    // is changed through it.
    kit::SplitViewController* split = const_cast<DetailViewController*>(this)->splitViewController();
    if (!split) return nullptr;
    return qobject_cast<kit::NavigationController*>(split->masterViewController());
}

// The root is the first controller of the menu's stack, whatever has been pushed over it. It is
// null when there is no split view, the stack is empty or its first controller is of another
// class; the callers then do not navigate.
RootViewController* DetailViewController::menuRoot() const {
    kit::NavigationController* menu = menuNavigation();
    if (!menu || menu->viewControllers().isEmpty()) return nullptr;
    return qobject_cast<RootViewController*>(menu->viewControllers().first());
}

void DetailViewController::showError(const QString& message) { kit::AlertView(kError, message, nullptr, kAceptar).show(); }

// Looks the partner up in a worker and opens it from the function the worker returns, so the
// screens are touched only after the search. `exists` is copied from the registry beforehand, so
// the work does not read the registry itself. Nothing happens if the number or the role is
// missing.
void DetailViewController::navigateToBP(const std::optional<QString>& number, const std::optional<QString>& role) {
    if (!number || !role) return;
    partnerLookUp_.run(this, "del interlocutor comercial",
                       [this, number = *number, role = *role, exists = ShellScreens::shared().distributorExists] {
                           bool found = false;
                           // A point of sale is searched by its key in the local data; any other
                           // role is taken for a distributor. A failed search and a missing
                           // `exists` both leave `found` false, so the user reads that the partner
                           // does not exist, and only the log tells of the failure.
                           if (role == kZPDV) {
                               try {
                                   found = SUP_MIRVOPDV_HEAD::findByPrimaryKey(number.toStdString()) != nullptr;
                               } catch (const std::exception& e) {
                                   MLOG_ERROR("No se pudo buscar el punto de venta %@: %@", number.toStdString(), e.what());
                               }
                           } else if (exists) {
                               found = exists(number);
                           }
                           return std::function<void()>([this, number, role, found] { openPartner(number, role, found); });
                       });
}

void DetailViewController::openPartner(const QString& number, const QString& role, bool found) {
    if (!found) {
        showError(kNoExisteInterlocutor);
        return;
    }
    if (RootViewController* root = menuRoot()) {
        root->beginHomePaneTrip(false);
        root->navigateToInter(number, role);
        root->endHomePaneTrip();
    }
}

void DetailViewController::dNavigateToBP(const std::optional<QString>& number, const std::optional<QString>& role) {
    navigateToBP(number, role);
}

// Unlike the partner's, this search runs directly in the call. If neither lookup is registered the
// activity counts as not existing and the error is shown.
void DetailViewController::dNavigateToACTVT(const std::optional<QString>& activityId) {
    if (!activityId) return;
    const ShellScreens& screens = ShellScreens::shared();
    std::optional<ZActivityRef> activity;
    // A closed activity wins over an open one with the same identifier.
    if (screens.closedActivity) activity = screens.closedActivity(*activityId);
    if (!activity && screens.openActivity) activity = screens.openActivity(*activityId);
    if (!activity) {
        showError(kNoExisteActividad);
        return;
    }
    if (RootViewController* root = menuRoot()) {
        root->beginHomePaneTrip(true);
        root->navigateToActivity(*activity, false);
        root->endHomePaneTrip();
    }
}

// --- Detail stack ----------------------------------------------------------------------------------------------

void DetailViewController::pushViewController(kit::Button* button) {
    if (button) pushMenuRowScreen(button->tag());
}

void DetailViewController::pushMenuRowScreen(int tag) {
    // The menu's popover points at the Menú of the screen being left; it would stand open over the new one.
    if (popoverController_) popoverController_->dismissPopover(false);
    pushViewController(tag);
}

// A module whose factory is missing falls through the remaining branches, as their tags differ,
// and ends without a screen.
void DetailViewController::pushViewController(int tag) {
    const ShellScreens& screens = ShellScreens::shared();
    kit::ViewController* screen = nullptr;
    bool record = true;
    if (tag == ShellTag::kPuntosVenta && screens.pointOfSaleDetail) {
        screen = screens.pointOfSaleDetail(std::nullopt);
    } else if (tag == ShellTag::kDistribuidores && screens.distributorDetail) {
        screen = screens.distributorDetail(std::nullopt);
    } else if (tag == ShellTag::kAcciones && screens.actionDetail) {
        screen = screens.actionDetail();
        // The actions screen is pushed like the others but leaves no entry in the history.
        record = false;
    }
    if (!screen) {
        // Only the three modules handled here are logged as unavailable; any other tag is ignored
        // without a trace.
        if (tag == ShellTag::kPuntosVenta || tag == ShellTag::kDistribuidores || tag == ShellTag::kAcciones)
            MLOG_INFO("Pantalla del modulo %@ no disponible", tag);
        return;
    }
    if (record) ShellNavigation::record(screen);
    ShellViews::fadePush(navigationController(), screen);
}

void DetailViewController::pushViewControllerAndDelegate(kit::Button*, QObject*) { pushMenuRowScreen(ShellTag::kDistribuidores); }

// Opens the detail of one partner. Every tag other than the agenda and the points of sale leads to
// the distributor's detail, so `kAcciones` would open it too, with `bpNumber` as the distributor.
void DetailViewController::pushViewControllerWithTag(int tag, const QString& bpNumber) {
    if (tag == ShellTag::kAgenda) return;
    const ShellScreens& screens = ShellScreens::shared();
    kit::ViewController* screen = nullptr;
    if (tag == ShellTag::kPuntosVenta) {
        if (screens.pointOfSaleDetail) screen = screens.pointOfSaleDetail(bpNumber);
    } else if (screens.distributorDetail) {
        screen = screens.distributorDetail(bpNumber);
    }
    if (!screen) {
        MLOG_INFO("Pantalla del modulo %@ no disponible", tag);
        return;
    }
    // The number goes into the history with the screen, so the entry refers to this partner and
    // not just to the module.
    ShellNavigation::record(screen, bpNumber);
    ShellViews::fadePush(navigationController(), screen);
}

void DetailViewController::navigateToActivityDetail(kit::ViewController* detail) {
    ShellViews::fadePush(navigationController(), detail);
}

void DetailViewController::popToRootViewController() {
    if (kit::NavigationController* stack = navigationController()) stack->popToRootViewController(false);
}

void DetailViewController::removeFromViewWithTag(int tag) {
    for (QWidget* w : ShellViews::subviewsWithTag(view(), tag)) delete w;
}

// The overlay becomes a child of the split view, which then owns it, so that it covers the menu as
// well as the pane.
void DetailViewController::addSyncView(QWidget* overlay) {
    kit::SplitViewController* split = splitViewController();
    if (!split || !overlay) return;
    overlay->setParent(split->view());
    // Needed even if the overlay was visible before, because `setParent` hides a widget.
    overlay->show();
    overlay->raise();
}

// The argument is not used: the overlay is found by its tag, so one without `kSyncOverlay` would
// stay. One overlay goes per call, and the `initSync` flag is cleared only if one was found.
void DetailViewController::removeSyncView(QWidget*) {
    kit::SplitViewController* split = splitViewController();
    if (!split) return;
    const QList<QWidget*> overlays = ShellViews::subviewsWithTag(split->view(), ShellTag::kSyncOverlay);
    if (overlays.isEmpty()) return;
    delete overlays.first();
    AppServices::shared().setInitSync(false);
}

// --- Split view and background ---------------------------------------------------------------------------------

void DetailViewController::willHideViewController(kit::SplitViewController*, kit::ViewController*, kit::BarButtonItem* item,
                                                  kit::PopoverController* popover) {
    setInitialBackground(kit::Window::statusBarOrientation());
    ShellViews::setClearBackground(view());
    if (item) {
        item->setTitle(kMenu);
        navigationItem()->setRightBarButtonItem(item, true);
    }
    popoverController_ = popover;
}

// The menu is back in its column: the bar button goes, and the popover is forgotten so that nobody
// tries to close it.
void DetailViewController::willShowViewController(kit::SplitViewController*, kit::ViewController*, kit::BarButtonItem*) {
    setInitialBackground(kit::Window::statusBarOrientation());
    navigationItem()->setRightBarButtonItem(nullptr, true);
    popoverController_ = nullptr;
}

// The orientation plays no part; without a navigation stack there is nothing to clear.
void DetailViewController::setInitialBackground(kit::InterfaceOrientation) {
    if (kit::NavigationController* stack = navigationController()) ShellViews::setClearBackground(stack->view());
}

// Swaps the split view's background once: the view dims to 0.6, the image changes at the dimmest
// point, and the view returns to 1. Without a split view the swap is skipped, yet `changed_` is
// set all the same and later calls do nothing.
void DetailViewController::changeBack() {
    if (changed_) return;
    kit::SplitViewController* split = splitViewController();
    // A `QPointer`, because the view may be deleted between the steps of the animation; the
    // completions test it before going on.
    QPointer<QWidget> splitView = split ? split->view() : nullptr;
    if (splitView) {
        kit::ViewAnimation::animate(
            0.1, [splitView] { kit::ViewAnimation::setAlpha(splitView, 0.6); },
            [splitView](bool) {
                if (!splitView) return;
                ShellViews::setBackground(splitView, ZColorSelector::backgroundColorImage());
                kit::ViewAnimation::animate(
                    0.1, [splitView] { kit::ViewAnimation::setAlpha(splitView, 1); },
                    [splitView](bool) {
                        if (splitView) kit::ViewAnimation::setAlpha(splitView, 1);
                    });
            });
    }
    if (chagenBackTrigger_) {
        chagenBackTrigger_->stop();
        // Deferred, because this method may be running from the timer's own `timeout` signal,
        // where deleting it directly would destroy the sender.
        chagenBackTrigger_->deleteLater();
        chagenBackTrigger_ = nullptr;
    }
    changed_ = true;
}

// Stretches the image to exactly `size` without keeping its proportions. A null image gives a
// fully transparent one of that size, so the caller can still paint on it and lay it out.
QImage DetailViewController::imageWithImage(const QImage& image, const QSize& size) const {
    QImage scaled(size, QImage::Format_ARGB32_Premultiplied);
    scaled.fill(Qt::transparent);
    QPainter p(&scaled);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!image.isNull()) p.drawImage(QRect(QPoint(0, 0), size), image);
    return scaled;
}

// Each call adds another label to the view, which owns it; `titleLabel_` points to the latest.
void DetailViewController::formatTitleLabelforRect(const QRect& rect) {
    auto* label = new ZLabel(rect, view());
    label->setText(kAvisos);
    label->setShadowColor(ZColor::greenTervalon());
    label->setShadowOffset(QPointF(1, 0));
    label->setFont(ZColorSelector::fontForTextWithSize(30));
    label->setTextColor(ZColor::greenTervalon());
    label->show();
    titleLabel_ = label;
}
