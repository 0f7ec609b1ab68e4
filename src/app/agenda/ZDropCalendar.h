#pragma once
// The drag-and-drop planner of one working week: the pending list on the left, the hour grid with the week's
// blocks on the right. A pan on the planner drags a pending activity onto the grid, a pan on a block moves
// it; each drop is confirmed and then planned through the activity objects in the planner's order,
// and a refused or failed write puts everything back as it was.
// Qt before the standard headers of the values: moc cannot read <compare> on its own.
#include <QObject>
#include "kit/table/KeyedDataSource.h"

#include "app/agenda/PlannerStore.h"
#include "app/agenda/PlannerWriter.h"
#include "app/agenda/ZDropCalendarDelegate.h"
#include "app/agenda/ZDropFilter.h"
#include "app/common/ScreenModel.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/ViewController.h"
#include "kit/table/TableViewDataSource.h"
#include "kit/table/TableViewDelegate.h"

#include <QPointer>
#include <QRect>

#include <map>
#include <memory>
#include <optional>
#include <set>

class ZDraggedView;
namespace kit {
class BarButtonItem;
class DragController;
class PopoverController;
class GestureRecognizer;
class LongPressGestureRecognizer;
class PanGestureRecognizer;
class ScrollView;
class TapGestureRecognizer;
class TableView;
}  // namespace kit

class ZDropCalendar : public kit::ViewController,
                      public kit::TableViewDataSource,
                      public kit::TableViewDelegate,
                      public kit::AlertViewDelegate,
                      public ZDropFilterDelegate,
                      public kit::KeyedDataSource {
    Q_OBJECT
public:
    static constexpr int kGridTag = 1000;
    static constexpr int kRowHeight = 84;
    static inline const QString kConfirmMessage = QStringLiteral("¿Está seguro de cambiar la planificación para la actividad?");
    static inline const QString kPendingSyncMessage = QStringLiteral(
        "La actividad está pendiente de una sincronización. No se pueden realizar modificaciones hasta que se haya sincronizado");
    static inline const QString kVisitasMismaHora = QStringLiteral("Visitas a la misma hora");
    static constexpr int kHiddenVisitsAlert = 4601;
    static inline const QString kOutOfRangeMessage =
        QStringLiteral("Se ha planificado una actividad fuera del rango de fechas establecido");
    // The planner's writes, one after another whatever planner queued them; a read of the week waits for them.
    static inline const std::string kWritesLane = "agenda.planner";

    // The week's data is read beforehand (off the main thread); the pending list may come later.
    ZDropCalendar(const QRect& frame, const mobile::Date& initialDate, const mobile::Date& endDate, PlannerWeek week,
                  std::shared_ptr<const PlannerLookups> lookups, std::optional<std::vector<PendingItem>> srcData,
                  ZDropCalendarDelegate* delegate, QObject* parent = nullptr);
    ~ZDropCalendar() override;

    // The unplanned activities as read now; a filter in force narrows them.
    void updateSrcData(std::vector<PendingItem> items);
    // The same week read again: the blocks follow in place, and the pending list, the filters, an open form and
    // the scroll place stay. Held back while a drag is under way, whose blocks must not go under the finger.
    void updateWeek(PlannerWeek week, std::shared_ptr<const PlannerLookups> lookups);
    // What the pending table shows: the unplanned activities, narrowed by the search in force.
    const std::vector<PendingItem>& srcData() const { return srcData_; }
    bool pendingArrived() const { return srcDataArrived_; }
    const PlannerWeek& week() const { return week_; }
    const std::array<QString, 5>& diasAcompa() const { return week_.diasAcompa; }
    const mobile::Date& initialDate() const { return initialDate_; }
    const std::map<std::string, std::string>* typeNames() const { return lookups_ ? &lookups_->typeNames : nullptr; }

    // The views, for the agenda and for tests.
    kit::TableView* srcTableView() const { return srcTable_; }
    QWidget* dstTableView() const { return grid_; }
    kit::ScrollView* gridScroll() const { return scroll_; }
    kit::PanGestureRecognizer* panRecognizer() const { return pan_; }
    kit::TapGestureRecognizer* pendingDoubleTap() const { return pendingTap_; }
    ZDraggedView* blockForTag(int tag) const;
    kit::PanGestureRecognizer* panOfBlock(int tag) const;
    QWidget* floatingView() const;
    // Locks: blocks the user may change lose and regain their gestures around a synchronization. What they read
    // is read off the main thread; the latest asked for is applied.
    void addLockers();
    void removeLockers();
    bool locksSettled() const { return !locks_.loading(); }
    // Takes a block's activity off the plan (the block popover asks for it) on the planner's queue; when it is
    // done the block goes and the pending list is read again; a refusal or failure is reported and changes nothing.
    void deletePlanification(const std::string& actvtId);
    // A block's new height after its duration changed.
    void changeSizeToView(int tag, double height);
    // A planned activity's new end (from its popover): the block follows, the plan is written on the queue and
    // a refusal or failure puts both back.
    void changeEnd(const std::string& actvtId, const mobile::DateTime& end);

    // The filters: the "Filtros" form in its popover, and the planner's side of it.
    void showPopOverWithFilters();
    void startSearch(const FilterCriteria& criteria) override;
    void resetFilters() override;
    void searchTableViewWithFilters();
    const FilterCriteria& filters() const { return criteria_; }
    kit::PopoverController* popOver() const { return popOver_.get(); }
    ZDropFilter* filterForm() const;

    // Waits until the writes queued so far are done (tests and closing).
    void waitForWrites();

    void loadView() override;
    void viewDidAppear(bool animated) override;

    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::RowKey keyForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void clickedButtonAtIndex(kit::AlertView& alert, int index) override;

private:
    // What a lock change read: the activities still waiting for their replay and, at the end of a
    // synchronization, the locked blocks' activities as they are now.
    struct LockRead {
        bool ending = false;
        std::set<std::string> waiting;
        std::map<std::string, PlannerActivity> fresh;
    };

    struct Drag {
        bool fromSource = false;
        int tag = -1;  // the moved block's
        PlannerActivity activity;
        std::optional<PendingItem> item;
        PlannerGeometry::GridPoint dropPoint;
    };

    void buildGrid();
    void addBlock(const BlockPlace& place);
    void rebuildBlocks();
    void applyLocks(const LockRead& read);
    void applyHeldWeek();
    // `inPlace`: the same list read again, whose table keeps its scroll place by activity.
    void showPending(bool inPlace = false);
    // A pan, or the hold on a pending row, that carries a visit to the grid.
    void handlePanning(kit::GestureRecognizer* g, int blockTag);
    void startDragging(kit::GestureRecognizer* g, int blockTag);
    void doDrag(kit::GestureRecognizer* g);
    void stopDragging(kit::GestureRecognizer* g);
    void dropConfirmed();
    void endDrag();
    void showPopForActivity(int tag, int anchorTag = -1);
    // The visits behind a "+N" marker, to pick one of them.
    void showHiddenVisits(int markerTag, const std::vector<int>& tags);
    void showPopForPending(kit::TapGestureRecognizer* g);
    void reportPendingCount();
    void writeResult(const PlanResult& result, PlannerWeek weekBefore, std::vector<PendingItem> pendingBefore);
    void unplanned(const std::string& actvtId, const PlanResult& result, std::vector<PendingItem> pending);

    QRect frame_;
    mobile::Date initialDate_;
    mobile::Date endDate_;
    PlannerWeek week_;
    std::shared_ptr<const PlannerLookups> lookups_;
    std::vector<PendingItem> allPending_;
    std::vector<PendingItem> srcData_;
    bool srcDataArrived_ = false;
    std::optional<std::pair<PlannerWeek, std::shared_ptr<const PlannerLookups>>> heldWeek_;
    kit::Weak<ZDropCalendarDelegate> delegate_;
    kit::TableView* srcTable_ = nullptr;
    kit::ScrollView* scroll_ = nullptr;
    QWidget* grid_ = nullptr;
    QWidget* dropArea_ = nullptr;
    QWidget* loadingView_ = nullptr;
    kit::PanGestureRecognizer* pan_ = nullptr;
    kit::TapGestureRecognizer* pendingTap_ = nullptr;
    kit::LongPressGestureRecognizer* pendingHold_ = nullptr;
    kit::DragController* drag_ = nullptr;
    QPointer<ZDraggedView> dragged_;
    std::optional<Drag> current_;
    std::map<int, QPointer<ZDraggedView>> blocks_;
    std::map<int, kit::PanGestureRecognizer*> blockPans_;
    FilterCriteria criteria_;
    // The criteria of the last search that narrowed the list; none shows every unplanned activity.
    std::optional<FilterCriteria> applied_;
    kit::BarButtonItem* filterItem_ = nullptr;
    std::unique_ptr<kit::PopoverController> popOver_;
    ScreenModel<LockRead> locks_;
    std::pair<int, std::vector<int>> hiddenAsked_;  // the marker tapped last and the visits its list offers
};
