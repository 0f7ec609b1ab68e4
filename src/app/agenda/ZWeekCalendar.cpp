/*
 * Shows one week of the agenda at a time and moves between weeks, reading the week and the pending
 * list away from the main thread and handing them to a child planner. lwDay_, the last day of the
 * week on view, is the anchor: each change of week sets it first, then asks for the read and
 * redraws the header from it. A week read ends in weekShown, which gives the arrows and swipes
 * back; until then estaCargando_ turns them away. The pending list travels apart from the week, so
 * srcData_ holds it for whichever planner exists or is built next. Popovers share pvc_, and jumps
 * to another screen read on the worker first, then tell the delegate and close the agenda.
 */
#include "app/agenda/ZWeekCalendar.h"

#include "SUP_MIRVOPDV.h"
#include "app/activityrules/PartnerHead.h"
#include "app/agenda/PlannerColors.h"
#include "app/agenda/WeekArithmetic.h"
#include "app/agenda/ZDropCalendar.h"
#include "app/agenda/ZPopOverPendientes.h"
#include "app/common/AlertTitles.h"
#include "app/common/ButtonTexts.h"
#include "app/common/PackageDataWorker.h"
#include "app/common/ZColor.h"
#include "app/config/Edition.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/ActivityCreationForm.h"
#include "app/shell/ShellConstants.h"
#include "app/shell/ShellScreens.h"
#include "app/sync/CallBackNotifications.h"
#include "foundation/Dates.h"
#include "foundation/NotificationCenter.h"
#include "foundation/OwnerGuard.h"
#include "foundation/UserDefaults.h"
#include "kit/Window.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/PopoverController.h"
#include "kit/controller/SplitViewController.h"
#include "kit/controls/Button.h"
#include "kit/controls/ScrollView.h"
#include "kit/gesture/SwipeGestureRecognizer.h"
#include "mobile/log/Logger.h"

#include <QFrame>
#include <QLabel>
#include <QTimer>

namespace {

// The label belongs to `parent`, and `frame` is in its coordinates. The explicit show is needed
// because Qt leaves a child hidden when it is added to a parent that is already visible, as
// happens at each change of week.
QLabel* weekLabel(QWidget* parent, const QRect& frame, int size, const QString& text = {}) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(frame);
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setPixelSize(size);
    l->setFont(f);
    l->show();
    return l;
}

void agendaMensaje(const QString& text) {
    kit::AlertView alert(QStringLiteral("Mensaje"), text, nullptr, ButtonTexts::kAceptar);
    alert.show();
}

// It captures nothing, so navigateToPDV and navigateToDIST can return its address from the worker
// as the answer to run.
void pdvNoDisponible() {
    kit::AlertView alert(AlertTitles::kError, ZWeekCalendar::kPdvNoDisponible, nullptr, QStringLiteral("OK"));
    alert.show();
}

}  // namespace

// Only wires the models to their handlers; the first reads start in viewDidLoad and
// viewWillAppear. The handlers test dropTable_ and newActivity_, which do not exist yet at this
// point.
ZWeekCalendar::ZWeekCalendar(kit::SplitViewController* tempController, ZWeekProtocol* delegate, QObject* parent)
    : kit::ViewController(parent),
      tempController_(tempController),
      delegate_(delegate),
      weekModel_(this, "de la semana", ReadFailure::shown()),
      pendingModel_(this, "de las actividades pendientes", ReadFailure::shown()),
      offersModel_(this, "de los tipos de actividad", ReadFailure::shown()) {
    // Settled once, before loadView picks the layout from it;
    // shouldAutorotateToInterfaceOrientation compares with the same value, so the frames and the
    // allowed turn agree.
    upright_ = kit::isPortrait(kit::Window::statusBarOrientation());
    // The dates are the members as they stand on delivery, not as they were when the read began.
    // They fit the data because customizeHourTable sets them together with each load and the
    // latest read wins.
    weekModel_.onShown([this](const ReadWeek& read) { tablaCargada(read.week, read.lookups, weekFirst_, weekLast_); });
    // A week that cannot be read is drawn empty; read again and failing, it keeps what it showed.
    weekModel_.onFailed([this] {
        // weekFirst_ is the Monday asked for, initialDate the Monday drawn. Equal means a reread
        // failed, so the blocks stay and only the loading state ends. Different means the user
        // moved to a week that could not be read: an empty planner replaces the old one, so that
        // the header and the blocks do not show different weeks.
        if (dropTable_ && dropTable_->initialDate() == weekFirst_) return weekShown();
        tablaCargada(PlannerWeek{}, std::make_shared<PlannerLookups>(), weekFirst_, weekLast_);
    });
    // A failed read still hands over an empty list: the planner waits for one. A planner that has its list keeps it.
    pendingModel_.onShown([this](const std::vector<PendingItem>& items) { srcDataArrived(items); });
    pendingModel_.onFailed([this] {
        if (!dropTable_ || !dropTable_->pendingArrived()) srcDataArrived({});
    });
    weekModel_.followSynchronizations({"MIRVO"});
    pendingModel_.followSynchronizations({"MIRVO"});
    // A drop or un-planning on its way is in what the next read shows.
    weekModel_.readAfterWritesOn(ZDropCalendar::kWritesLane);
    pendingModel_.readAfterWritesOn(ZDropCalendar::kWritesLane);
    offersModel_.onShown([this](bool offered) {
        if (newActivity_) newActivity_->setVisible(offered);
    });
    offersModel_.followSynchronizations({"MIRVO"});
}

// The popover goes without animation because pvc_ is destroyed with the other members straight
// after.
ZWeekCalendar::~ZWeekCalendar() {
    if (pvc_) pvc_->dismissPopover(false);
}

void ZWeekCalendar::loadView() {
    // Presented full screen, the agenda lies under the status strip: its frames start at the strip's lower edge.
    layout_ = AgendaLayout::forScreen(upright_);
    auto* v = new QWidget;
    v->setGeometry(layout_.view);
    v->setAutoFillBackground(true);
    setView(v);
}

// The order matters: setInitialValues gives lwDay_ and currentWeek_, from which the Monday, the
// first read and the header title are all derived.
void ZWeekCalendar::viewDidLoad() {
    auto* nb = new kit::NavigationBar(view());
    nb->setGeometry(layout_.navigationBar);
    nb->setTintColor(ZColor::greenTervalon());
    auto* item = new kit::NavigationItem(QStringLiteral("Agenda"), view());
    item->setLeftBarButtonItem(new kit::BarButtonItem(
        QStringLiteral("Terminado"), kit::BarButtonItem::Style::Bordered, [this] { dismissView(); }, item));
    item->setHidesBackButton(true);
    nb->pushNavigationItem(item, false);

    setInitialValues();
    // With false, the first loading label covers the whole view and carries its text; week changes
    // set it to true and get the smaller frame without text.
    nextAction_ = false;
    const mobile::Date monday = WeekArithmetic::getFirstDayFromDate(lwDay_);
    customizeHourTable(monday, lwDay_);
    createHeaderViewWithFirstDay(monday);

    newActivity_ = new kit::Button(kit::Button::Type::RoundedRect, view());
    newActivity_->setObjectName(QStringLiteral("nuevaActividad"));
    newActivity_->setGeometry(layout_.nuevaActividad);
    newActivity_->setTitle(kNuevaActividad);
    newActivity_->addTarget(this, &ZWeekCalendar::showPopForNewActivity, kit::ControlEvent::TouchUpInside);
    // Offered only where the creation form has a type to plan, which is read off the main thread.
    newActivity_->setVisible(false);
    // The function is copied into the work, so the worker does not reach into the shared
    // ShellScreens. When no function is set the answer is false and the button stays hidden.
    offersModel_.load(
        [offers = ShellScreens::shared().activityCreationOffers] { return offers && offers(QString(), QString(), false); });

    auto& center = foundation::NotificationCenter::defaultCenter();
    // The three tokens keep these registrations until dismissView empties them, and the guard ties
    // each handler to this object. Refusals are only gathered while the synchronization runs; the
    // handler of its end shows them.
    startToken_ = center.addObserver(ShellNotification::kInicioSincronizacion, nullptr, this,
                                     foundation::guard(this, [this](const foundation::Notification&) { addLockersToViews(); }));
    endToken_ =
        center.addObserver(ShellNotification::kFinSincronizacion, nullptr, this,
                           foundation::guard(this, [this](const foundation::Notification&) { removeLockersFromViews(); }));
    refusedToken_ = center.addObserver(CallBackNotifications::kActivityPlanFailure, nullptr, this,
                                       foundation::guard(this, [this](const foundation::Notification& n) {
                                           refusedPlans_ << n.userInfo.value(CallBackNotifications::kMessage).toString();
                                       }));
}

// Turns the saved day, or today, into the week to open. Any day of a week will do, since lwDay_ is
// moved to that week's last day and the week number is worked out from it.
void ZWeekCalendar::setInitialValues() {
    // A day ("yyyy-MM-dd"), or kNoDate for the current week.
    const std::optional<QDate> saved = foundation::UserDefaults::standard().dayForKey(kSavedDate);
    const QDate d = saved ? *saved : foundation::today();
    lwDay_ = WeekArithmetic::getLastDayFromDate(mobile::Date(d.year(), d.month(), d.day()));
    currentWeek_ = WeekArithmetic::getCurrentWeekFromDate(lwDay_);
    MLOG_INFO("Last week Day - %@", lwDay_.toString());
    MLOG_INFO("Semana Actual - %@", std::to_string(currentWeek_));
}

void ZWeekCalendar::viewWillDisappear(bool animated) {
    kit::ViewController::viewWillDisappear(animated);
    if (pvc_) pvc_->dismissPopover(false);
}

// srcData_ is an optional so that "not read yet" differs from "read and empty": an empty list also
// counts as read, and coming back to the agenda does not read it again.
void ZWeekCalendar::viewWillAppear(bool animated) {
    kit::ViewController::viewWillAppear(animated);
    if (srcData_) return;
    loadPending();
}

void ZWeekCalendar::loadPending() {
    pendingModel_.load([] { return PlannerStore::loadPending(); });
}

// Keeps a copy before the list is moved into the planner, because the planner of the next week is
// built from srcData_.
void ZWeekCalendar::srcDataArrived(std::vector<PendingItem> items) {
    srcData_ = items;
    // A planner built before the list came gets it now; one built later starts from it.
    if (dropTable_) dropTable_->updateSrcData(std::move(items));
}

// Starts the read of a week and locks week changes until weekShown. A loading label already on
// view is kept, so a second call during a read does not stack another over it.
void ZWeekCalendar::customizeHourTable(const mobile::Date& first, const mobile::Date& last) {
    estaCargando_ = true;
    if (!cargando_) {
        cargando_ = weekLabel(view(), nextAction_ ? layout_.loadingWeek : layout_.view, 25,
                              nextAction_ ? QString() : QStringLiteral("Obteniendo actividades ..."));
        cargando_->setStyleSheet(QStringLiteral("background: rgba(158,158,158,128); border: 1px solid lightgray;"));
        cargando_->raise();
    }
    // Set before the load, since the handlers use them to tell a reread of the drawn week from a
    // change of week.
    weekFirst_ = first;
    weekLast_ = last;
    // Both dates are captured by value: the parameters are references to the caller's locals,
    // which are gone by the time the worker runs.
    weekModel_.load([first, last] {
        LoadedWeek loaded = PlannerStore::loadWeek(first, last);
        return ReadWeek{std::move(loaded.week), std::make_shared<PlannerLookups>(std::move(loaded.lookups))};
    });
}

// Either updates the planner in place or replaces it, depending on whether its first day is the
// one just read. Both ways repaint the accompaniment marks and end in weekShown.
void ZWeekCalendar::tablaCargada(PlannerWeek week, std::shared_ptr<const PlannerLookups> lookups, const mobile::Date& first,
                                 const mobile::Date& last) {
    // The same week read again (a synchronization's end, a creation) is brought up to date in place: the
    // user's filter, open form, pending list and scroll place stay.
    if (dropTable_ && dropTable_->initialDate() == first) {
        dropTable_->updateWeek(std::move(week), std::move(lookups));
        pintarAcompa(dropTable_->diasAcompa());
        weekShown();
        return;
    }
    // Hidden at once so that two planners are not seen together, and deleted later, when control
    // is back in the event loop. The view and its controller are deleted separately.
    if (dropTable_) {
        dropTable_->view()->hide();
        dropTable_->view()->deleteLater();
        dropTable_->deleteLater();
    }
    // srcData_ may still be unset here if the pending list has not come; srcDataArrived then
    // passes it on through dropTable_.
    auto* planner = new ZDropCalendar(layout_.planner, first, last, std::move(week), std::move(lookups), srcData_, this, this);
    dropTable_ = planner;
    planner->view()->setParent(view());
    planner->view()->setGeometry(layout_.planner);
    planner->view()->setProperty("tag", kPlannerTag);
    planner->view()->show();
    // Giving the planner's view a parent puts it above its siblings, so the strip is raised over
    // it again. The marks follow, because they lie over the strip.
    if (strip_) strip_->raise();
    pintarAcompa(planner->diasAcompa());
    // The planner is added as a plain child view and not presented, so its appearance is announced
    // by hand.
    planner->viewDidAppear(false);
    weekShown();
}

// Ends the loading state for good and failed reads alike; a path that skipped it would leave the
// arrows and swipes dead. nextAction_ is cleared here and not earlier, so isNextAction still
// answers true while the new planner is being built.
void ZWeekCalendar::weekShown() {
    if (cargando_) {
        cargando_->deleteLater();
        cargando_ = nullptr;
    }
    if (newActivity_) newActivity_->raise();
    nextAction_ = false;
    estaCargando_ = false;
}

// Needs currentWeek_ already updated, since the title is made from it. The title and the strip are
// made anew on each call.
void ZWeekCalendar::createHeaderViewWithFirstDay(const mobile::Date& first) {
    // The strip goes later: a swipe on it is what asks for the new week, inside the strip's own input.
    for (QWidget* old : {static_cast<QWidget*>(month_), strip_}) {
        if (!old) continue;
        old->hide();
        old->deleteLater();
    }
    dayLabels_.clear();
    month_ = weekLabel(view(), layout_.title, layout_.titleFont, WeekArithmetic::title(first, currentWeek_));
    month_->setProperty("tag", 10200);
    // Made again at each week change, over the arrows' corners: the title must leave their taps to them.
    month_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The arrows are made on the first call only and found again by object name, so a week change
    // does not add a second pair.
    if (!view()->findChild<kit::Button*>(QStringLiteral("next"))) {
        auto* next = new kit::Button(kit::Button::Type::Custom, view());
        next->setObjectName(QStringLiteral("next"));
        next->setGeometry(layout_.next);
        next->setTitle(QStringLiteral(">"));
        next->setTitleColor(Qt::black);
        next->addTarget(this, &ZWeekCalendar::nextWeekAction, kit::ControlEvent::TouchUpInside);
        auto* back = new kit::Button(kit::Button::Type::Custom, view());
        back->setObjectName(QStringLiteral("back"));
        back->setGeometry(layout_.back);
        back->setTitle(QStringLiteral("<"));
        back->setTitleColor(Qt::black);
        back->addTarget(this, &ZWeekCalendar::backWeekAction, kit::ControlEvent::TouchUpInside);
        next->show();
        back->show();
    }
    strip_ = new QWidget(view());
    strip_->setGeometry(layout_.strip);
    strip_->setProperty("tag", 10100);
    strip_->setAutoFillBackground(true);
    QPalette p = strip_->palette();
    p.setColor(QPalette::Window, ZColor::greenTervalon());
    strip_->setPalette(p);
    const QStringList days = WeekArithmetic::dayLabels(first);
    // Each day has a column 140 pixels wide: the third label, d = 2, runs from x = 280 to 420.
    for (int d = 0; d < days.size(); ++d) {
        // The upper part of the strip: an accompaniment mark takes the lower part of its day.
        QLabel* l = weekLabel(strip_, QRect(140 * d, 2, 140, 20), 14, days[d]);
        l->setStyleSheet(QStringLiteral("color: white;"));
        dayLabels_ << l;
    }
    // The recognizers are children of the strip and go with it, which is why they are made again
    // with each new strip. A swipe to the left moves forward, as the ">" button does.
    leftSwipe_ = new kit::SwipeGestureRecognizer([this](kit::SwipeGestureRecognizer*) { nextWeekAction(); }, strip_);
    leftSwipe_->setDirection(kit::SwipeGestureRecognizer::Left);
    kit::addGestureRecognizer(strip_, leftSwipe_);
    rightSwipe_ = new kit::SwipeGestureRecognizer([this](kit::SwipeGestureRecognizer*) { backWeekAction(); }, strip_);
    rightSwipe_->setDirection(kit::SwipeGestureRecognizer::Right);
    kit::addGestureRecognizer(strip_, rightSwipe_);
    strip_->show();
}

// Replaces all marks by one for each day whose entry is exactly "X". With "X" in the second and
// fourth places, marks are drawn at layout_.mark(1) and layout_.mark(3), and markCount gives 2.
// The marks are children of the view, not of the strip, so a new header does not remove them.
void ZWeekCalendar::pintarAcompa(const std::array<QString, 5>& dias) {
    qDeleteAll(marks_);
    marks_.clear();
    for (int d = 0; d < 5; ++d) {
        if (dias[static_cast<std::size_t>(d)] != QStringLiteral("X")) continue;
        // Translucent, its text under the day's name so that the name still reads.
        auto* mark = new QFrame(view());
        mark->setObjectName(QStringLiteral("acompa"));
        mark->setGeometry(layout_.mark(d));
        // The selector names the object because QLabel is itself a QFrame: a bare QFrame rule
        // would also draw the border and background around the text inside.
        mark->setStyleSheet(
            QStringLiteral("QFrame#acompa { background: rgba(0,0,0,51); border: 1px solid %1; border-radius: 4px; }")
                .arg(ZColor::greenTervalon().name()));
        QLabel* text = weekLabel(mark, QRect(0, 18, 138, 27), 11, PlannerColors::acompaText(kAppType, kAppGes));
        text->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        mark->show();
        mark->raise();
        marks_ << mark;
    }
}

// A tap or swipe during a read is dropped, not queued. From the week of Monday 3 June 2024 the new
// Monday is 10 June, and lwDay_ becomes the last day of that week. The number is taken from the
// date instead of being counted up, so a change of year needs no special case.
void ZWeekCalendar::nextWeekAction() {
    if (estaCargando_) return;
    const mobile::Date monday = WeekArithmetic::addDays(WeekArithmetic::getFirstDayFromDate(lwDay_), 7);
    lwDay_ = WeekArithmetic::getLastDayFromDate(monday);
    currentWeek_ = WeekArithmetic::getCurrentWeekFromDate(lwDay_);
    nextAction_ = true;
    customizeHourTable(monday, lwDay_);
    createHeaderViewWithFirstDay(monday);
}

// Mirrors nextWeekAction with seven days less: from the week of Monday 6 January 2025 it goes to
// Monday 30 December 2024.
void ZWeekCalendar::backWeekAction() {
    if (estaCargando_) return;
    const mobile::Date monday = WeekArithmetic::addDays(WeekArithmetic::getFirstDayFromDate(lwDay_), -7);
    lwDay_ = WeekArithmetic::getLastDayFromDate(monday);
    currentWeek_ = WeekArithmetic::getCurrentWeekFromDate(lwDay_);
    nextAction_ = true;
    customizeHourTable(monday, lwDay_);
    createHeaderViewWithFirstDay(monday);
}

// Leaves by "Terminado". Storing kNoDate makes the next opening start at the current week, unlike
// abrirActividad, which stores a Monday to come back to. The delegate is held weakly, so it is
// fetched and tested for each call.
void ZWeekCalendar::dismissView() {
    if (auto* d = delegate_.get()) d->askForSync();
    foundation::UserDefaults::standard().setObject(kNoDate, kSavedDate);
    foundation::UserDefaults::standard().synchronize();
    if (auto* d = delegate_.get()) d->cancelFromActivities();
    startToken_ = {};
    endToken_ = {};
    refusedToken_ = {};
    ZSettingController::removeNoRootControllers();
    dismissAgenda();
}

void ZWeekCalendar::dismissAgenda() {
    // The planner's writes end before the screen goes.
    if (dropTable_) dropTable_->waitForWrites();
    dismissViewController(true);
}

// Without a factory, or when it returns no form, the tap is only logged. The form gets this screen
// as its delegate, so a written activity comes back through refrescoDatosActividad.
void ZWeekCalendar::showPopForNewActivity() {
    const auto& factory = ShellScreens::shared().activityCreation;
    kit::ViewController* form = factory ? factory(QString(), QString()) : nullptr;
    if (!form) {
        MLOG_INFO("La creación de actividades no está disponible.");
        return;
    }
    if (auto* creation = dynamic_cast<ActivityCreationForm*>(form)) creation->setDelegado(this);
    // The old popover is dismissed before pvc_ is replaced, since the assignment destroys its
    // controller.
    if (pvc_) pvc_->dismissPopover(false);
    pvc_ = std::make_unique<kit::PopoverController>(form, this);
    pvc_->presentPopoverFromRect(newActivity_ ? newActivity_->geometry() : QRect(), view(),
                                 kit::PopoverController::ArrowDirection::Down, true);
}

void ZWeekCalendar::createActInBackground() {
    // The form that wrote the activity finishes its own work first.
    QTimer::singleShot(0, this, [this] {
        if (pvc_) pvc_->dismissPopover(true);
        // A new activity that is not planned yet belongs in the pending list.
        reloadWeek();
    });
}

void ZWeekCalendar::addLockersToViews() {
    if (dropTable_) dropTable_->addLockers();
}

// Without refusals nothing is read from here, as the models follow the synchronization themselves.
void ZWeekCalendar::removeLockersFromViews() {
    if (dropTable_) dropTable_->removeLockers();
    if (refusedPlans_.isEmpty()) return;
    // The refused plans were taken back on the device: the week and the pending list show them as they are now.
    const QStringList refused = std::exchange(refusedPlans_, {});
    // refusedPlans_ is already empty at this point, so a refusal that arrives from now on is kept
    // for the next end of a synchronization and is not shown twice.
    reloadWeek();
    for (const QString& message : refused) {
        kit::AlertView alert(AlertTitles::kError, message, nullptr, ButtonTexts::kAceptar);
        alert.show();
    }
}

// Reads the week on view again without moving from it. As its Monday is unchanged, tablaCargada
// normally updates the planner in place. srcData_ is dropped so that a planner built before the
// new list arrives does not start from the old one.
void ZWeekCalendar::reloadWeek() {
    const mobile::Date monday = WeekArithmetic::getFirstDayFromDate(lwDay_);
    createHeaderViewWithFirstDay(monday);
    nextAction_ = true;
    srcData_.reset();
    customizeHourTable(monday, lwDay_);
    loadPending();
    if (newActivity_) newActivity_->raise();
}

bool ZWeekCalendar::settled() const {
    return !weekModel_.loading() && !pendingModel_.loading() && (!dropTable_ || dropTable_->locksSettled());
}

QString ZWeekCalendar::titleText() const { return month_ ? month_->text() : QString(); }

QStringList ZWeekCalendar::dayTexts() const {
    QStringList texts;
    for (auto* l : dayLabels_) texts << l->text();
    return texts;
}

QString ZWeekCalendar::pendientesText() const { return pendientes_ ? pendientes_->text() : QString(); }

int ZWeekCalendar::markCount() const { return static_cast<int>(marks_.size()); }

// The planner may send its text before any count was made, so the label is created first with a
// zero that the next line overwrites.
void ZWeekCalendar::setPendientesText(const QString& text) {
    if (!pendientes_) createCountLabels(0, 0);
    pendientes_->setText(QStringLiteral("Pendientes :%1").arg(text));
}

// A tap while a popover is visible is ignored. typeName stays unset, which is different from an
// empty name, when there is no planner, no table of names or no entry for the activity's type.
void ZWeekCalendar::showPopOverControllerInPoint(const QPoint& point, const WeekEntry& entry, int tag) {
    if (pvc_ && pvc_->isPopoverVisible()) return;
    std::optional<QString> typeName;
    if (dropTable_) {
        if (const auto* names = dropTable_->typeNames(); names) {
            if (const auto it = names->find(entry.activity.type); it != names->end())
                typeName = QString::fromStdString(it->second);
        }
    }
    selectedTag_ = tag;
    auto* popover = new ZAccionesActividad(entry, typeName, this);
    pvc_ = std::make_unique<kit::PopoverController>(popover, this);
    pvc_->presentPopoverFromRect(QRect(point, QSize(1, 1)), view(), kit::PopoverController::ArrowDirection::Any, true);
}

void ZWeekCalendar::showPopOverPendientesInPoint(const QPoint& point, const PendingItem& item, int tag) {
    if (pvc_ && pvc_->isPopoverVisible()) return;
    // Only a point of sale on the device has an address to show; the pending list read its head.
    if (item.activity.bpRol != plannercodes::kZPDV || !item.pointOfSale) return;
    selectedTag_ = tag;
    pvc_ = std::make_unique<kit::PopoverController>(ZPopOverPendientes::initConActividad(*item.pointOfSale), this);
    // It points at the tapped row from its right: a rectangle reaching left of the row put the popover off the
    // window.
    pvc_->presentPopoverFromRect(QRect(point, QSize(1, 1)), view(), kit::PopoverController::ArrowDirection::Left, true);
}

// pvc_ holds whichever popover was opened last, so the cast tells the kinds apart: null means none
// was made or its content is of another type.
ZPopOverPendientes* ZWeekCalendar::pendingPopover() const {
    return pvc_ ? qobject_cast<ZPopOverPendientes*>(pvc_->contentViewController()) : nullptr;
}

ZAccionesActividad* ZWeekCalendar::blockPopover() const {
    return pvc_ ? qobject_cast<ZAccionesActividad*>(pvc_->contentViewController()) : nullptr;
}

// `look` is a reference into the shared screens but is captured by copy for the worker. The outer
// function does the read; the one it returns carries the result to abrirActividad.
void ZWeekCalendar::navigateToActivity(const WeekEntry& entry, bool fromActivities) {
    const auto& look = entry.activity.closedObject ? ShellScreens::shared().closedActivity : ShellScreens::shared().openActivity;
    if (!look) return;
    leerAntesDeSaltar("de la actividad de la agenda", [this, look, entry, fromActivities] {
        auto ref = look(QString::fromStdString(entry.activity.id));
        return std::function<void()>(
            [this, entry, fromActivities, ref = std::move(ref)] { abrirActividad(entry, ref, fromActivities); });
    });
}

// An open activity that starts on Wednesday 12 June 2024 saves Monday 10 June. A closed one, or
// one without a start date, saves the Monday of the week on view. The day is stored before the
// delegate navigates and the agenda closes.
void ZWeekCalendar::abrirActividad(const WeekEntry& entry, const std::optional<ZActivityRef>& ref, bool fromActivities) {
    if (!ref) {
        MLOG_INFO("La actividad %@ no está en el dispositivo", entry.activity.id);
        return;
    }
    // The agenda reopens at the open activity's week when the user comes back, else at the week shown.
    const mobile::Date monday = (!entry.activity.closedObject && entry.activity.dateIni)
                                    ? WeekArithmetic::getFirstDayFromDate(*entry.activity.dateIni)
                                    : WeekArithmetic::getFirstDayFromDate(lwDay_);
    foundation::UserDefaults::standard().setObject(QDate(monday.year(), monday.month(), monday.day()), kSavedDate);
    foundation::UserDefaults::standard().synchronize();
    if (pvc_) pvc_->dismissPopover(false);
    if (auto* d = delegate_.get()) d->navigateToActivity(*ref, fromActivities);
    dismissAgenda();
}

void ZWeekCalendar::deletePlanification(const WeekEntry& entry) {
    if (pvc_) pvc_->dismissPopover(true);
    if (dropTable_) dropTable_->deletePlanification(entry.activity.id);
}

// `work` runs on the worker and must not touch widgets; the function it returns is the part that
// may. The jumps to activities, points of sale and distributors all go through the same salto_.
void ZWeekCalendar::leerAntesDeSaltar(const std::string& whose, std::function<std::function<void()>()> work) {
    // The tap waits for what the jump needs.
    salto_.run(this, whose, std::move(work));
}

// Three answers are possible: a head marked as gone gives the not-available alert, a detail that
// was found opens, and anything else asks the user to download it.
void ZWeekCalendar::navigateToPDV(const WeekEntry& entry) {
    // Whether the point of sale's detail was downloaded.
    leerAntesDeSaltar("del punto de venta de la actividad", [this, entry] {
        if (PartnerHead::gone(entry.activity.bpNumber)) return std::function<void()>(&pdvNoDisponible);
        bool found = false;
        // A failed read is logged and leaves `found` false, so the user gets the same message as
        // for a detail that was not downloaded.
        try {
            found = SUP_MIRVOPDV::findByPrimaryKey(entry.activity.bpNumber) != nullptr;
        } catch (const std::exception& e) {
            MLOG_ERROR("No se pudo leer el PdV %@: %@", entry.activity.bpNumber, e.what());
        }
        return std::function<void()>([this, entry, found] { abrirPDV(entry, found); });
    });
}

void ZWeekCalendar::abrirPDV(const WeekEntry& entry, bool onDevice) {
    if (!onDevice) {
        // Only the points of sale whose detail was downloaded can be shown.
        agendaMensaje(kDescargarPdV);
        return;
    }
    if (pvc_) pvc_->dismissPopover(false);
    if (auto* d = delegate_.get())
        d->navigateToInter(QString::fromStdString(entry.activity.bpNumber), QString::fromLatin1(plannercodes::kZPDV));
    dismissAgenda();
}

// The number and the check are copied for the worker. If no check is set, the distributor counts
// as absent and abrirDIST shows its message.
void ZWeekCalendar::navigateToDIST(const WeekEntry& entry) {
    const auto& exists = ShellScreens::shared().distributorExists;
    const QString number = QString::fromStdString(entry.activity.bpNumber);
    leerAntesDeSaltar("del distribuidor de la actividad", [this, exists, number] {
        // A partner whose number names a point-of-sale head marked deleted is not opened, whatever its role.
        if (PartnerHead::gone(number.toStdString())) return std::function<void()>(&pdvNoDisponible);
        const bool found = exists && exists(number);
        return std::function<void()>([this, number, found] { abrirDIST(number, found); });
    });
}

void ZWeekCalendar::abrirDIST(const QString& number, bool onDevice) {
    if (!onDevice) {
        agendaMensaje(kDistribuidorAusente);
        return;
    }
    if (pvc_) pvc_->dismissPopover(true);
    // The role code passed with the number is what sets this jump apart from the one in abrirPDV,
    // which calls the same delegate method.
    if (auto* d = delegate_.get()) d->navigateToInter(number, QString::fromLatin1(plannercodes::kZDIS));
    dismissAgenda();
}

void ZWeekCalendar::changeEnd(const WeekEntry& entry, const mobile::DateTime& end) {
    if (dropTable_) dropTable_->changeEnd(entry.activity.id, end);
}

// The label is made once and then reused. It is raised on each call because the view of a newly
// built planner is placed above it.
void ZWeekCalendar::createCountLabels(long pending, long) {
    if (!pendientes_) {
        pendientes_ = weekLabel(view(), layout_.pendientes, 14);
        pendientes_->setStyleSheet(QStringLiteral("background: white; border: 1px solid black; border-radius: 5px;"));
    }
    pendientes_->setText(QStringLiteral("Pendientes :%1").arg(pending));
    pendientes_->raise();
}

// Lets the planner hand back its pending list after changing it, so the planner of the next week
// starts from that state without another read.
void ZWeekCalendar::updateSrcData(const std::vector<PendingItem>& items) { srcData_ = items; }
