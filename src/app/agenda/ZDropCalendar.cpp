/*
 * Shows a week of activities as blocks on an hour grid beside a list of pending ones, and lets the
 * user plan by dragging onto the grid. Gestures all enter handlePanning, which keeps the drag in
 * current_ from lift until the confirmation is answered; a week arriving meanwhile waits in
 * heldWeek_. A confirmed drop or a new end changes week_ and the blocks at once, then writes
 * through a shared lane, and writeResult restores the earlier copies if the write fails.
 * Un-planning goes the other way: it writes first and changes the screen afterwards. Entries,
 * blocks and gestures are tied together by tag, database objects by activity id.
 */
#include "app/agenda/ZDropCalendar.h"

#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "app/agenda/AgendaLayout.h"
#include "app/agenda/DropRules.h"
#include "app/agenda/PlannerStore.h"
#include "app/agenda/PlannerWriter.h"
#include "app/agenda/ZDraggedView.h"
#include "app/common/AlertTitles.h"
#include "app/common/ButtonTexts.h"
#include "app/common/PackageDataWorker.h"
#include "app/common/ZColor.h"
#include "app/common/ZLabel.h"
#include "foundation/Dispatch.h"
#include "kit/Window.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/PopoverController.h"
#include "kit/controls/ScrollView.h"
#include "kit/gesture/DragController.h"
#include "kit/gesture/LongPressGestureRecognizer.h"
#include "kit/gesture/PanGestureRecognizer.h"
#include "kit/gesture/TapGestureRecognizer.h"
#include "kit/table/TableView.h"
#include "mobile/log/Logger.h"

#include <algorithm>

#include <QLabel>
#include <QPainter>

namespace {

const QString kAviso = QStringLiteral("Aviso");
// Bound as a reference, so no string is copied during static initialisation, when the one in the
// other class may not be constructed yet. The same goes for the lane name below.
const QString& kAceptar = ButtonTexts::kAceptar;

// Drops, un-planning and resizing pass this one lane to inOrder, so two changes to the same
// activity are written in the order the user made them.
const std::string& kCarril = ZDropCalendar::kWritesLane;

// Has no delegate, so its answer never reaches clickedButtonAtIndex. As a free function it can
// also report a failed write after the planner has been destroyed.
void showAlert(const QString& title, const QString& message) {
    kit::AlertView alert(title, message, nullptr, kAceptar);
    alert.show();
}

// The hour rows behind the blocks.
class HourGrid : public QWidget {
public:
    explicit HourGrid(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(250, 250, 250));
        for (int r = 0; r < 24; ++r) {
            const int y = r * static_cast<int>(PlannerGeometry::kHourHeight);
            // The night hours, before 08:00 and from 22:00, look dimmed.
            if (r < 8 || r > 21)
                p.fillRect(QRect(0, y, 700, static_cast<int>(PlannerGeometry::kHourHeight)), QColor(0, 0, 0, 40));
            p.setPen(QColor(200, 200, 200));
            p.drawLine(0, y, width(), y);
            p.setPen(QColor(150, 150, 150));
            // The hour is padded to two digits, so row 7 reads "07:00". The text starts at x 702,
            // just right of the 700 wide strip that is dimmed at night, within the 760 that
            // loadView gives the grid.
            p.drawText(QRect(702, y + 2, 56, 20), Qt::AlignRight, QStringLiteral("%1:00").arg(r, 2, 10, QLatin1Char('0')));
        }
        p.setPen(QColor(200, 200, 200));
        // Draws the right edge of each of five columns; the left edge of the first one, at x 0,
        // gets no line.
        for (int d = 1; d <= 5; ++d) {
            const int x = d * static_cast<int>(PlannerGeometry::kColumnWidth);
            p.drawLine(x, 0, x, height());
        }
    }
};

}  // namespace

// Null lookups are replaced by an empty object, here and in updateWeek, because the code below
// dereferences lookups_ without a test. A missing srcData means the pending list has not been read
// yet, which differs from a list read and found empty.
ZDropCalendar::ZDropCalendar(const QRect& frame, const mobile::Date& initialDate, const mobile::Date& endDate, PlannerWeek week,
                             std::shared_ptr<const PlannerLookups> lookups, std::optional<std::vector<PendingItem>> srcData,
                             ZDropCalendarDelegate* delegate, QObject* parent)
    : kit::ViewController(parent),
      frame_(frame),
      initialDate_(initialDate),
      endDate_(endDate),
      week_(std::move(week)),
      lookups_(lookups ? std::move(lookups) : std::make_shared<const PlannerLookups>()),
      srcDataArrived_(srcData.has_value()),
      delegate_(delegate),
      locks_(this, "de los bloqueos de la agenda", ReadFailure::shown()) {
    // allPending_ is the full list that is counted and handed to the delegate. srcData_ holds the
    // rows the table shows, so a row index is valid for srcData_ alone.
    if (srcData) allPending_ = std::move(*srcData);
    srcData_ = allPending_;
    // Entries made by drops are tagged apart from those of the first build.
    week_.tagCount = std::max(week_.tagCount, PlannerWeek::kFirstDropTag);
    // Connected before any load, so the readings started by addLockers and removeLockers both end
    // in applyLocks.
    locks_.onShown([this](const LockRead& read) { applyLocks(read); });
}

ZDropCalendar::~ZDropCalendar() {
    if (popOver_) popOver_->dismissPopover(false);
}

// The order matters: the table must exist before its recognisers, and the grid before
// rebuildBlocks, which makes blocks as its children, and before it is registered as drop target.
void ZDropCalendar::loadView() {
    auto* v = new QWidget;
    v->setGeometry(frame_);
    setView(v);
    const auto layout = AgendaLayout::plannerParts(frame_.size(), kit::isPortrait(kit::Window::statusBarOrientation()));

    auto* bar = new kit::NavigationBar(v);
    bar->setGeometry(layout.pendingBar);
    bar->setTintColor(ZColor::greenTervalon());
    auto* item = new kit::NavigationItem(QStringLiteral("Actividades"), v);
    filterItem_ = new kit::BarButtonItem(
        QStringLiteral("Filtros"), kit::BarButtonItem::Style::Bordered, [this] { showPopOverWithFilters(); }, item);
    item->setRightBarButtonItem(filterItem_);
    bar->pushNavigationItem(item, false);

    srcTable_ = new kit::TableView(layout.pendingTable, kit::TableViewStyle::Plain, v);
    srcTable_->setDataSource(this);
    srcTable_->setDelegate(this);
    // Two taps are required, which leaves a single tap on a row to the table itself.
    pendingTap_ = new kit::TapGestureRecognizer([this](kit::TapGestureRecognizer* g) { showPopForPending(g); }, srcTable_);
    pendingTap_->setNumberOfTapsRequired(2);
    kit::addGestureRecognizer(srcTable_, pendingTap_);
    // A row held lifts its visit, which then follows the finger whichever way it goes: upright the week lies above
    // the list, and a finger that sets off upwards at once may have left the row before a pan begins.
    pendingHold_ =
        new kit::LongPressGestureRecognizer([this](kit::LongPressGestureRecognizer* g) { handlePanning(g, -1); }, srcTable_);
    kit::addGestureRecognizer(srcTable_, pendingHold_);

    dropArea_ = new QWidget(v);
    dropArea_->setGeometry(layout.dropArea);
    scroll_ = new kit::ScrollView(dropArea_);
    scroll_->setGeometry(QRect(QPoint(0, 0), layout.dropArea.size()));
    scroll_->setContentSize(QSize(760, static_cast<int>(PlannerGeometry::kGridHeight)));
    grid_ = new HourGrid(scroll_->contentView());
    grid_->setGeometry(0, 0, 760, static_cast<int>(PlannerGeometry::kGridHeight));
    grid_->setProperty("tag", kGridTag);
    rebuildBlocks();

    // Tests whether the list arrived, not whether it has rows: an empty list that was read shows
    // an empty table and no loading text.
    if (!srcDataArrived_ && !(delegate_ && delegate_->isNextAction())) {
        auto* loading = new QLabel(QStringLiteral("Obteniendo actividades ..."), v);
        loading->setGeometry(layout.pendingTable);
        loading->setAlignment(Qt::AlignCenter);
        loading->setStyleSheet(QStringLiteral("background: rgba(158,158,158,128);"));
        loadingView_ = loading;
    }

    drag_ = new kit::DragController(v, this);
    drag_->addDropTarget(grid_);
    // Attached to the whole planner view, so it also begins outside the list; startDragging drops
    // those pans by testing the table's rectangle. The tag -1 says that the drag comes from the
    // list and not from a block.
    pan_ = new kit::PanGestureRecognizer([this](kit::PanGestureRecognizer* g) { handlePanning(g, -1); }, this);
    kit::addGestureRecognizer(v, pan_);
}

void ZDropCalendar::viewDidAppear(bool animated) {
    kit::ViewController::viewDidAppear(animated);
    if (auto* d = delegate_.get()) d->createCountLabels(static_cast<long>(allPending_.size()), 0);
    // Runs on each appearance, so coming back to the planner scrolls to eight rows down again,
    // wherever the user had left it.
    scroll_->setContentOffset(QPoint(0, 8 * kRowHeight), false);
}

// The new week is always stored first and applied at once only if no drag is held. Replacing the
// blocks during a drag would delete the one whose recogniser is following the finger. A second
// week arriving during the same drag replaces the first.
void ZDropCalendar::updateWeek(PlannerWeek week, std::shared_ptr<const PlannerLookups> lookups) {
    heldWeek_.emplace(std::move(week), lookups ? std::move(lookups) : std::make_shared<const PlannerLookups>());
    if (!current_) applyHeldWeek();
}

void ZDropCalendar::applyHeldWeek() {
    if (!heldWeek_) return;
    // Moved out and cleared before the rebuild, so the same week cannot be applied twice.
    auto [week, lookups] = std::move(*heldWeek_);
    heldWeek_.reset();
    // Must come before the assignment, while week_ is still the old week. Gesture callbacks, a
    // held drag and an open list of hidden visits refer to entries by tag, so known activities
    // have to keep theirs.
    week.keepTagsOf(week_);
    week_ = std::move(week);
    lookups_ = std::move(lookups);
    rebuildBlocks();
}

// --- blocks ---

void ZDropCalendar::rebuildBlocks() {
    // deleteLater keeps each widget alive until control is back in the event loop, so a rebuild
    // started from a block's own gesture does not destroy it under the running callback.
    for (auto& [tag, block] : blocks_)
        if (block) block->deleteLater();
    blocks_.clear();
    // These are plain pointers to children of the blocks, so they must be forgotten together with
    // them.
    blockPans_.clear();
    for (const auto& place : week_.blocks(*lookups_)) addBlock(place);
}

void ZDropCalendar::addBlock(const BlockPlace& place) {
    auto* block = new ZDraggedView(place.frame.toRect(), place.title, place.color, place.type, grid_);
    block->setTag(place.tag);
    block->setActvtId(place.actvtId);
    block->setLocked(place.locked);
    // Copied because the callbacks outlive `place`. They hold the tag and look the entry up when
    // they fire, so they see the current week.
    const int tag = place.tag;
    // A block that is not movable gets no pan recogniser at all. applyLocks adds one later if the
    // block is unlocked.
    if (place.movable) {
        auto* pan = new kit::PanGestureRecognizer([this, tag](kit::PanGestureRecognizer* g) { handlePanning(g, tag); }, block);
        kit::addGestureRecognizer(block, pan);
        blockPans_[tag] = pan;
    }
    // Every block can be tapped, locked ones included. A filled `more` marks a block that stands
    // for several visits: the tap then lists them instead of opening one popover.
    auto* tap = new kit::TapGestureRecognizer(
        [this, tag, more = place.more](kit::TapGestureRecognizer*) {
            if (more.empty()) {
                showPopForActivity(tag);
            } else {
                showHiddenVisits(tag, more);
            }
        },
        block);
    kit::addGestureRecognizer(block, tap);
    block->show();
    blocks_[tag] = block;
}

// Remembers the tags offered, because the answer comes back to clickedButtonAtIndex as a mere
// button index. The marker's tag is kept too, so the popover can point at a block that is on
// screen.
void ZDropCalendar::showHiddenVisits(int markerTag, const std::vector<int>& tags) {
    hiddenAsked_ = {markerTag, {}};
    QStringList rows;
    for (const int t : tags) {
        const WeekEntry* entry = week_.entryForTag(t);
        // A vanished entry is left out of both the rows and the remembered tags, so they stay in
        // step. Tags 7, 9 and 12 with 9 gone give two rows and {7, 12}, and the second row still
        // means 12.
        if (!entry) continue;
        const auto start = PlannerGeometry::startOf(entry->activity);
        const QString hour = start ? QStringLiteral("%1:%2")
                                         .arg(start->time().hour(), 2, 10, QLatin1Char('0'))
                                         .arg(start->time().minute(), 2, 10, QLatin1Char('0'))
                                   : QString();
        // Without a partner name the activity's description is used. Trimming removes the space
        // left in front when there is no start hour.
        rows << (hour + QLatin1Char(' ') + entry->bpName.value_or(QString::fromStdString(entry->activity.description))).trimmed();
        hiddenAsked_.second.push_back(t);
    }
    if (rows.isEmpty()) return;
    kit::AlertView list(kVisitasMismaHora, QString(), this, ButtonTexts::kCancelar, rows);
    list.setTag(kHiddenVisitsAlert);
    list.show();
}

// Null means either that the tag is unknown or that its widget is already gone; callers test for
// it.
ZDraggedView* ZDropCalendar::blockForTag(int tag) const {
    const auto it = blocks_.find(tag);
    return it == blocks_.end() ? nullptr : it->second.data();
}

kit::PanGestureRecognizer* ZDropCalendar::panOfBlock(int tag) const {
    const auto it = blockPans_.find(tag);
    return it == blockPans_.end() ? nullptr : it->second;
}

QWidget* ZDropCalendar::floatingView() const { return dragged_.data(); }

void ZDropCalendar::addLockers() {
    locks_.load([] {
        LockRead read;
        read.waiting = PlannerStore::activitiesAwaitingReplay();
        return read;
    });
}

void ZDropCalendar::removeLockers() {
    // The ids are collected here and passed by value, so the reading below touches neither the
    // blocks nor the week. Closed activities are left out, as they stay locked.
    std::set<std::string> locked;
    for (const auto& [tag, block] : blocks_) {
        const WeekEntry* entry = week_.entryForTag(tag);
        if (block && block->locked() && entry && !entry->activity.closedObject) locked.insert(block->actvtId());
    }
    // `ending` tells applyLocks to unlock instead of lock. An id that still waits, or that is no
    // longer found, gets no fresh activity and its block therefore stays locked.
    locks_.load([locked, lookups = lookups_] {
        LockRead read;
        read.ending = true;
        read.waiting = PlannerStore::activitiesAwaitingReplay();
        for (const std::string& id : locked) {
            if (read.waiting.count(id)) continue;
            const auto fresh = SUP_MIRVOACTVT_ACTIVE::findByPrimaryKey(id);
            if (!fresh) continue;
            PlannerActivity activity = PlannerStore::fromOpen(*fresh);
            // Worked out from the fresh object, since the replay may have changed whether this
            // user can modify the activity.
            activity.modifiable = PlannerStore::modifiable(*fresh, activity, *lookups);
            read.fresh.emplace(id, std::move(activity));
        }
        return read;
    });
}

void ZDropCalendar::applyLocks(const LockRead& read) {
    if (!read.ending) {
        // Only the blocks whose last change still waits for the back end: neither dragged nor tapped meanwhile.
        for (auto& [tag, block] : blocks_) {
            if (!block || !read.waiting.count(block->actvtId())) continue;
            // Disabled, not removed, so that unlocking can switch the same recognisers on again.
            for (auto* r : block->findChildren<kit::PanGestureRecognizer*>()) r->setEnabled(false);
            for (auto* r : block->findChildren<kit::TapGestureRecognizer*>()) r->setEnabled(false);
            block->setLocked(true);
        }
        return;
    }
    // A locked block whose activity no longer waits for its replay takes the fresh activity and is unlocked,
    // when the user may change it; what the user may not change stays locked.
    for (auto& [tag, block] : blocks_) {
        if (!block || !block->locked() || read.waiting.count(block->actvtId())) continue;
        WeekEntry* entry = week_.entryForTag(tag);
        if (!entry || entry->activity.closedObject) continue;
        const auto fresh = read.fresh.find(block->actvtId());
        if (fresh == read.fresh.end() || !fresh->second.modifiable) continue;
        PlannerActivity activity = fresh->second;
        // The partner detail already held in the week is carried over to the fresh activity, which
        // would otherwise overwrite it.
        activity.partnerDetail = entry->activity.partnerDetail;
        // Goes by id through the whole week, so any other entry of the same activity is refreshed
        // along with the tapped block's.
        for (WeekEntry& same : week_.entries)
            if (same.activity.id == activity.id) same.activity = activity;
        block->setLocked(false);
        for (auto* r : block->findChildren<kit::TapGestureRecognizer*>()) r->setEnabled(true);
        // Two cases: a block locked by addLockers still has its pan, merely disabled, while one
        // built as not movable never had any and gets a new one here.
        if (kit::PanGestureRecognizer* pan = panOfBlock(tag)) {
            pan->setEnabled(true);
        } else {
            auto* added =
                new kit::PanGestureRecognizer([this, tag = tag](kit::PanGestureRecognizer* g) { handlePanning(g, tag); }, block);
            kit::addGestureRecognizer(block, added);
            blockPans_[tag] = added;
        }
    }
}

// A null entry is passed on to tapOnBlock, which has to answer something other than Popover for
// it, since *entry is read at the end. Without an anchorTag of zero or more the popover points at
// the block itself.
void ZDropCalendar::showPopForActivity(int tag, int anchorTag) {
    const WeekEntry* entry = week_.entryForTag(tag);
    switch (DropRules::tapOnBlock(entry ? &entry->activity : nullptr)) {
        case DropRules::Tap::Nothing:
            return;
        case DropRules::Tap::NoPartner:
            showAlert(AlertTitles::kError, DropRules::kNoPartner);
            return;
        case DropRules::Tap::Popover:
            break;
    }
    auto* d = delegate_.get();
    if (!d) return;
    QPoint point;
    // A visit behind a "+N" marker is pointed at from the marker.
    if (auto* b = blockForTag(anchorTag >= 0 ? anchorTag : tag); b && d->getDelegateView())
        point = b->mapTo(d->getDelegateView()->window(), b->rect().center());
    d->showPopOverControllerInPoint(point, *entry, tag);
}

void ZDropCalendar::showPopForPending(kit::TapGestureRecognizer* g) {
    const QPoint p = g->locationInView(srcTable_).toPoint();
    const auto row = srcTable_->indexPathForRowAtViewPoint(p);
    // Double taps below the last row, or on a row the shown list no longer has, end here without a
    // popover.
    if (!row || row->row < 0 || static_cast<std::size_t>(row->row) >= srcData_.size()) return;
    auto* d = delegate_.get();
    if (!d || !d->getDelegateView()) return;
    const QPoint point = srcTable_->mapTo(d->getDelegateView()->window(), p);
    d->showPopOverPendientesInPoint(point, srcData_[static_cast<std::size_t>(row->row)], row->row);
}

// --- dragging ---

void ZDropCalendar::handlePanning(kit::GestureRecognizer* g, int blockTag) {
    // Cancelled and failed gestures end like a lifted finger, so the floating block does not stay
    // behind; stopDragging tells them apart by the state.
    switch (g->state()) {
        case kit::GestureState::Began:
            startDragging(g, blockTag);
            break;
        case kit::GestureState::Changed:
            doDrag(g);
            break;
        case kit::GestureState::Ended:
        case kit::GestureState::Cancelled:
        case kit::GestureState::Failed:
            stopDragging(g);
            break;
        default:
            break;
    }
}

void ZDropCalendar::startDragging(kit::GestureRecognizer* g, int blockTag) {
    // Every early return below leaves current_ empty, and doDrag and stopDragging then ignore the
    // rest of the gesture.
    current_.reset();  // a new drag forgets a refused one
    Drag drag;
    QString title;
    if (blockTag < 0) {
        const QPoint p = g->locationInView(srcTable_).toPoint();
        if (!srcTable_->rect().contains(p)) return;
        const auto row = srcTable_->indexPathForRowAtViewPoint(p);
        if (!row || row->row < 0 || static_cast<std::size_t>(row->row) >= srcData_.size()) return;
        drag.fromSource = true;
        drag.item = srcData_[static_cast<std::size_t>(row->row)];
        drag.activity = drag.item->activity;
        title = drag.item->bpName;
    } else {
        const WeekEntry* entry = week_.entryForTag(blockTag);
        if (!entry) return;
        // A change still waiting for the back end blocks a further move of the same activity; the
        // user is told why nothing lifts.
        if (entry->activity.replayPending) {
            showAlert(kAviso, kPendingSyncMessage);
            return;
        }
        drag.tag = blockTag;
        drag.activity = entry->activity;
        title = entry->bpName.value_or(QString());
    }
    // The floating block is centred on the finger, with its top 42 above it: a finger at (300,
    // 200) gives a box from x 232 to 368 with its top at 158. Its height is that of the activity's
    // duration, as on the grid.
    const QPoint q = g->locationInView(view()).toPoint();
    const double height = PlannerGeometry::blockHeight(drag.activity, lookups_->durations);
    const BlockColor color = PlannerColors::obtenerColorParaActividad(drag.activity.type, 0, false);
    // Made in the planner's view: its frame is in the planner's coordinates, under the finger.
    auto* floating = new ZDraggedView(QRect(q.x() - 68, q.y() - 42, 136, static_cast<int>(height)), title, color, 0, view());
    floating->setTag(drag.tag);
    dragged_ = floating;
    drag_->lift(floating, q);
    // Set last, so a held drag always has its floating view in place, and from here on updateWeek
    // holds back new weeks.
    current_ = std::move(drag);
}

void ZDropCalendar::doDrag(kit::GestureRecognizer* g) {
    if (!current_ || !dragged_) return;
    drag_->moveTo(g->locationInView(view()).toPoint());
    // The block moves in planner coordinates, but the hour needs the grid's own, which include how
    // far the week is scrolled.
    const QPointF p = g->locationInView(grid_);
    dragged_->changeHourLabelWithText(DropRules::hourAt({p.x(), p.y()}));
}

void ZDropCalendar::stopDragging(kit::GestureRecognizer* g) {
    if (!current_ || !dragged_) return;
    const QPointF inArea = g->locationInView(dropArea_);
    const QPointF inGrid = g->locationInView(grid_);
    // Both tests are needed. The grid is taller than its visible area, so a finger outside that
    // area can still map to a valid grid row; only the drop area's rectangle shows that it left
    // the week.
    if (g->state() == kit::GestureState::Ended && dropArea_->rect().contains(inArea.toPoint()) && inGrid.y() >= 0 &&
        inGrid.y() < PlannerGeometry::kGridHeight) {
        current_->dropPoint = {inGrid.x(), inGrid.y()};
        kit::AlertView confirm(kAviso, kConfirmMessage, this, ButtonTexts::kCancelar, {kAceptar});
        confirm.show();
        // Returns without endDrag: current_ and the floating block stay until the alert is
        // answered in clickedButtonAtIndex.
        return;
    }
    drag_->cancel(true);
    endDrag();
    reportPendingCount();
}

// Answers both the list of hidden visits and the drop confirmation, told apart by the alert's tag.
void ZDropCalendar::clickedButtonAtIndex(kit::AlertView& alert, int index) {
    if (alert.tag() == kHiddenVisitsAlert) {
        // The buttons after the cancel one are the visits, in the order listed.
        const int chosen = index - alert.firstOtherButtonIndex();
        // If the first button after cancel has index 1, button 3 gives chosen 2, the third
        // remembered tag. The range test covers any other index.
        const auto& [marker, tags] = hiddenAsked_;
        if (index != alert.cancelButtonIndex() && chosen >= 0 && chosen < static_cast<int>(tags.size()))
            showPopForActivity(tags[static_cast<std::size_t>(chosen)], marker);
        return;
    }
    if (!current_) return;
    if (index != alert.cancelButtonIndex()) {
        // Must run before endDrag, which clears the current_ it reads.
        dropConfirmed();
        drag_->finish(true);
    } else {
        drag_->finish(false);
    }
    endDrag();
}

// The shared end of confirmed, refused and cancelled drags. Clearing current_ lets updateWeek
// apply weeks directly again, and one held back during a refused or cancelled drag is applied
// here.
void ZDropCalendar::endDrag() {
    current_.reset();
    dragged_ = nullptr;
    if (srcTable_) srcTable_->reloadData();
    applyHeldWeek();
}

void ZDropCalendar::dropConfirmed() {
    Drag drag = *current_;
    // A week read while the finger moved is the one the drop goes into.
    applyHeldWeek();
    PlannerActivity a = drag.activity;
    // Planned while `a` still has its old times, as the activity is passed in with the durations
    // to work out the new end.
    const DropPlan plan = DropRules::planAt(drag.dropPoint, initialDate_, a, lookups_->durations);
    // This alert informs and does not stop the drop, which is still planned and written.
    if (DropRules::outsideAllowedDates(plan.start.date(), a.dateMaxIni, a.dateMaxFin)) showAlert(kAviso, kOutOfRangeMessage);

    // Taken after a held week was applied and before the first change, so a failed write goes back
    // to exactly the state the user saw before the drop.
    PlannerWeek weekBefore = week_;
    std::vector<PendingItem> pendingBefore = allPending_;
    a.dateIni = plan.start.date();
    a.timeIni = plan.start.time();
    a.dateFin = plan.end.date();
    a.timeFin = plan.end.time();
    a.status = plannercodes::kStatusPlani;

    // Found by id: an activity already in the week is moved in place and keeps its tag. One from
    // the list gets a new entry with the next free tag.
    auto it = std::find_if(week_.entries.begin(), week_.entries.end(), [&](const WeekEntry& e) { return e.activity.id == a.id; });
    if (it != week_.entries.end()) {
        it->activity = a;
    } else {
        WeekEntry e;
        e.activity = a;
        e.tag = week_.tagCount++;
        if (drag.item) {
            e.bpName = drag.item->bpName;
            e.resellerName = drag.item->resellerName;
            e.hasType = drag.item->typeName.has_value();
        }
        week_.entries.push_back(std::move(e));
    }
    // Listed after the entry was written, so the moved activity is in it with its new times when
    // the overlaps are laid out again. rebuildBlocks must follow, as it draws from those records.
    const auto activities = week_.activities();
    const auto moved = std::find_if(activities.begin(), activities.end(), [&](const PlannerActivity& x) { return x.id == a.id; });
    OverlapLayout::relayoutAfterMove(activities, *moved, week_.records);
    // By the activity, not the row: the list may have been read again while the drop waited for its answer.
    if (drag.fromSource) {
        const auto same = [&](const PendingItem& p) { return p.activity.id == a.id; };
        allPending_.erase(std::remove_if(allPending_.begin(), allPending_.end(), same), allPending_.end());
        srcData_.erase(std::remove_if(srcData_.begin(), srcData_.end(), same), srcData_.end());
    }
    rebuildBlocks();
    if (auto* d = delegate_.get()) d->updateSrcData(allPending_);
    reportPendingCount();

    const std::string id = a.id;
    const mobile::DateTime start = plan.start;
    const mobile::DateTime end = plan.end;
    // Tested in the mainAsync callback alone, back on the thread that destroys widgets and
    // controllers. The job itself works on the copied id and times, so it finishes even if the
    // planner is closed.
    QPointer<ZDropCalendar> self(this);
    PackageDataWorker::inOrder(
        kCarril, "de la planificación",
        [id, start, end, self, weekBefore = std::move(weekBefore), pendingBefore = std::move(pendingBefore)]() mutable {
            // Starts as a failure, so an activity that is not found or an exception is reported
            // without a branch of its own.
            PlanResult result{PlanOutcome::Failed, PlannerWriter::kFailedTitle, PlannerWriter::kFailedMessage};
            try {
                if (auto object = SUP_MIRVOACTVT_ACTIVE::findByPrimaryKey(id)) result = PlannerWriter::plan(*object, start, end);
            } catch (const std::exception& e) {
                MLOG_INFO("Error en la planificación de la actividad: %@", e.what());
            }
            foundation::mainAsync(
                [self, result, weekBefore = std::move(weekBefore), pendingBefore = std::move(pendingBefore)]() mutable {
                    if (self) {
                        self->writeResult(result, std::move(weekBefore), std::move(pendingBefore));
                    } else if (!result.ok()) {
                        showAlert(result.title, result.message);
                    }
                });
        });
}

void ZDropCalendar::writeResult(const PlanResult& result, PlannerWeek weekBefore, std::vector<PendingItem> pendingBefore) {
    // Nothing to do on success, because the screen has shown the planned state since the drop.
    if (result.ok()) return;
    // The plan did not happen: the blocks, the week and the pending list go back to what they were.
    week_ = std::move(weekBefore);
    allPending_ = std::move(pendingBefore);
    rebuildBlocks();
    showPending();
    if (auto* d = delegate_.get()) d->updateSrcData(allPending_);
    showAlert(result.title, result.message);
}

// Covers un-planning and resizing as well as drops, since all three write through this lane.
void ZDropCalendar::waitForWrites() { PackageDataWorker::waitForLane(kCarril); }

// --- un-planning and resizing ---

void ZDropCalendar::deletePlanification(const std::string& actvtId) {
    const WeekEntry* entry = week_.entryForId(actvtId);
    // Closed activities cannot be un-planned. Past this test nothing on screen changes until the
    // write has succeeded, so a failure needs no restoring.
    if (!entry || entry->activity.closedObject) return;
    QPointer<ZDropCalendar> self(this);
    // A shared copy keeps these lookups alive for the job, even if the planner closes or a new
    // week brings others.
    const auto lookups = lookups_;
    PackageDataWorker::inOrder(kCarril, "de la planificación", [self, actvtId, lookups] {
        PlanResult result{PlanOutcome::Failed, PlannerWriter::kFailedTitle, PlannerWriter::kUnplanFailedMessage};
        std::vector<PendingItem> pending;
        try {
            if (auto object = SUP_MIRVOACTVT_ACTIVE::findByPrimaryKey(actvtId)) result = PlannerWriter::unplan(*object);
            // Read in the same job, after the un-planning, so the list already contains the
            // activity if it has become pending again.
            if (result.ok()) pending = PlannerStore::loadPending(*lookups);
        } catch (const std::exception& e) {
            MLOG_INFO("Mensaje %@", e.what());
        }
        foundation::mainAsync([self, actvtId, result, pending = std::move(pending)]() mutable {
            if (self) {
                self->unplanned(actvtId, result, std::move(pending));
            } else if (!result.ok()) {
                showAlert(result.title, result.message);
            }
        });
    });
}

void ZDropCalendar::unplanned(const std::string& actvtId, const PlanResult& result, std::vector<PendingItem> pending) {
    if (!result.ok()) {
        showAlert(result.title, result.message);
        return;
    }
    // Looked up again by id, because the week may have been replaced while the write ran. If the
    // entry is gone, the pending list is still refreshed.
    if (const WeekEntry* entry = week_.entryForId(actvtId)) {
        if (auto* block = blockForTag(entry->tag)) block->deleteLater();
        blocks_.erase(entry->tag);
        blockPans_.erase(entry->tag);
        // The entry stays in the week's layout until the next build, as the blocks beside it do.
        auto it = std::find_if(week_.entries.begin(), week_.entries.end(),
                               [&](const WeekEntry& e) { return e.activity.id == actvtId; });
        // A manually created activity is annulled by un-planning; one of any other category goes
        // back to pending.
        it->activity.status =
            it->activity.category == plannercodes::kManualCreation ? plannercodes::kStatusAnul : plannercodes::kStatusPending;
    }
    allPending_ = std::move(pending);
    showPending();
    if (auto* d = delegate_.get()) d->updateSrcData(allPending_);
}

// Changes the height alone; position and width stay, so neighbouring blocks are not laid out
// again.
void ZDropCalendar::changeSizeToView(int tag, double height) {
    if (auto* block = blockForTag(tag)) block->resize(block->width(), static_cast<int>(height));
}

void ZDropCalendar::changeEnd(const std::string& actvtId, const mobile::DateTime& end) {
    auto it =
        std::find_if(week_.entries.begin(), week_.entries.end(), [&](const WeekEntry& e) { return e.activity.id == actvtId; });
    if (it == week_.entries.end() || it->activity.closedObject) return;
    const auto start = PlannerGeometry::startOf(it->activity);
    // plan() needs both ends, so an activity without a start cannot be given a new end.
    if (!start) return;
    PlannerWeek weekBefore = week_;
    // The new end goes in first, since the height below is worked out from the activity.
    it->activity.dateFin = end.date();
    it->activity.timeFin = end.time();
    it->activity.status = plannercodes::kStatusPlani;
    changeSizeToView(it->tag, PlannerGeometry::blockHeight(it->activity, lookups_->durations));
    QPointer<ZDropCalendar> self(this);
    const mobile::DateTime from = *start;
    // The pending list is copied along although a new end does not alter it, because writeResult
    // restores the week and the list together.
    PackageDataWorker::inOrder(
        kCarril, "de la planificación",
        [self, actvtId, from, end, weekBefore = std::move(weekBefore), pending = allPending_]() mutable {
            PlanResult result{PlanOutcome::Failed, PlannerWriter::kFailedTitle, PlannerWriter::kFailedMessage};
            try {
                if (auto object = SUP_MIRVOACTVT_ACTIVE::findByPrimaryKey(actvtId))
                    result = PlannerWriter::plan(*object, from, end);
            } catch (const std::exception& e) {
                MLOG_INFO("Error en la planificación de la actividad: %@", e.what());
            }
            foundation::mainAsync([self, result, weekBefore = std::move(weekBefore), pending = std::move(pending)]() mutable {
                if (self) {
                    self->writeResult(result, std::move(weekBefore), std::move(pending));
                } else if (!result.ok()) {
                    showAlert(result.title, result.message);
                }
            });
        });
}
