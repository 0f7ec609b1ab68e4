/*
 * Runs the sheet for one open activity in one of two modes, fixed by forObj_: ticking objectives
 * by category, or adding and deleting result lines. Taps change lists held in memory, and
 * viewWillDisappear hands copies of them to a background write. Taking back a pending objective
 * and deleting stored results go at once through escribirYReleer, which counts them in
 * escribiendo_ and brings the stored lines back to lineasLeidas. While that count is above zero,
 * further taps queue in enEspera_. Two screen models feed re-read values and stored lines into the
 * same state, so ticks are worked out from the lists and not kept by the tables.
 */
#include "app/activity/ZActivityForm.h"

#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOA_ACTVT_OBJECTIVES.h"
#include "SUP_MIRVOA_ACTVT_RESULTS.h"
#include "app/activity/ActivityBars.h"
#include "app/activity/ActivityDetailStore.h"
#include "app/activity/CategoryTables.h"
#include "app/common/ButtonTexts.h"
#include "app/common/CountedText.h"
#include "app/common/CustomCellBackground.h"
#include "app/common/LoadingScreenViewController.h"
#include "app/common/PackageDataWorker.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZUIButton.h"
#include "foundation/Dispatch.h"
#include "foundation/OwnerGuard.h"
#include "kit/Window.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controls/Label.h"
#include "kit/controls/ScrollView.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "mobile/log/Logger.h"

#include <QPalette>

#include <algorithm>

namespace {
namespace FILE_LOCAL {

// Size in points of one category list. createTables puts 5 points between lists, so the third
// starts at 2 + 2 * 305 = 612.
constexpr int kFormTableWidth = 300;
constexpr int kFormTableHeight = 310;

// Matches by code and group, not by surrogate key, so an objective just made in the form and a
// stored one both match the same row. A null objective matches no row.
template <class T>
bool sameObjective(const T& o, const FormValueRow& r) {
    return o && o->OBJECTIVE_CODE() == r.code && o->CODEGRUPPE() == r.group;
}

ZUIButton* flatButton(QWidget* parent, const QString& title, const QRect& frame) {
    auto* b = ZColorSelector::createFlatButton(parent);
    b->setTitle(title);
    b->setTitleColor(Qt::white);
    b->setTitleColor(Qt::white, kit::ControlState::Highlighted);
    b->setTitleFont(ZColorSelector::fontForTextWithSize(14));
    kit::LayerStyle::of(b)->setBorder(1, Qt::black);
    b->setGeometry(frame);
    b->show();
    return b;
}

void logFailure(const char* text, const std::exception& e) { MLOG_INFO(text, std::string(e.what())); }

// One lane for every form's deletions and take-backs, and the write as the form goes after them.
const std::string kLane = "formulario de la actividad";

}  // namespace FILE_LOCAL
}  // namespace

// The results list goes behind a shared pointer because the results container is given the same
// list that the proposal reads later.
ZActivityForm::ZActivityForm(const QString& title, std::vector<FormValueRow> values, bool forObj, Objectives objectives,
                             Results results, FormLines lines, std::shared_ptr<SUP_MIRVOACTVT_ACTIVE> actvt, QObject* parent)
    : kit::ViewController(parent),
      titleView_(title),
      values_(std::move(values)),
      forObj_(forObj),
      existingObj_(std::move(objectives)),
      existingRes_(std::make_shared<Results>(std::move(results))),
      actvt_(std::move(actvt)),
      stored_(std::move(lines)) {
    // The categories hold positions in values_, not copies of the rows, so they have to be worked
    // out again each time values_ is replaced.
    categs_ = ActivityFormRules::categories(values_);
    valueList_.onShown([this](const std::vector<FormValueRow>& read) { valoresLeidos(read); });
    // The read holds its own copies of the type and the mode, so it does not reach into the form.
    // With no activity, or one without a type, it asks for the empty type.
    valueList_.setRead([type = actvt_ ? actvt_->ACTVT_TYPE().value_or("") : std::string(), forObj] {
        return ActivityDetailStore::formValues(type, forObj);
    });
    valueList_.followSynchronizations({"MIRVO"});
    // Without an activity there is no id to read lines by, so only the value list is followed.
    if (!actvt_) return;
    // The chosen lines follow the back end too: one it took away must not stay listed or ticked, to be acted on.
    storedLines_.onShown([this](const FormLines& read) { lineasSincronizadas(read); });
    storedLines_.setRead([id = actvt_->ACTVT_ID(), forObj] { return ActivityFormStore::lines(id, forObj); });
    storedLines_.readAfterWritesOn(FILE_LOCAL::kLane);
    storedLines_.followSynchronizations({"MIRVO"});
}

ZActivityForm::~ZActivityForm() = default;

// --- building ---

void ZActivityForm::viewDidLoad() {
    QPalette palette = view()->palette();
    palette.setBrush(QPalette::Window, ZColorSelector::backgroundDetailColorImage());
    view()->setPalette(palette);
    view()->setAutoFillBackground(true);
    // The order matters: the category lists are children of the box made here, and the buttons
    // come last, so that as later siblings they lie above the results box they overlap.
    createContainerView();
    createTables();
    if (!forObj_) createEndContainerTableView();
    createTitleBar();
    createButtons();
}

void ZActivityForm::createContainerView() {
    const int height = ActivityFormRules::boxHeight(categs_.size());
    const auto styleBox = [](QWidget* w) {
        // The box's own tint: a style sheet would tint every list and row inside it once more.
        kit::LayerStyle::of(w)->setBackgroundColor(QColor(0, 0, 0, 26));
        kit::LayerStyle::of(w)->setBorder(1, Qt::lightGray);
        kit::LayerStyle::of(w)->setCornerRadius(5);
        w->show();
    };
    box_ = new QWidget(view());
    box_->setGeometry(10, 60, 630, height);
    styleBox(box_);
    if (!forObj_) {
        auto* beside = new QWidget(view());
        beside->setGeometry(QRect(660, 60, 325, resultsHeight()).translated(resultsShift()));
        styleBox(beside);
    }
}

// Worked out on each call from the orientation at that moment; nothing is kept, so a caller that
// needs the new height after a turn has to ask again.
int ZActivityForm::resultsHeight() const {
    return ActivityFormRules::resultsHeight(!kit::isLandscape(kit::Window::statusBarOrientation()), categs_.size());
}

// The results box, its list and both buttons are placed for the sideways layout and moved by this
// one offset, which keeps them together. The objectives form has no such column and gets a null
// offset.
QPoint ZActivityForm::resultsShift() const {
    return forObj_ ? QPoint()
                   : ActivityFormRules::resultsShift(!kit::isLandscape(kit::Window::statusBarOrientation()), categs_.size());
}

void ZActivityForm::createTables() {
    // The categories side by side, scrolling sideways in the box.
    if (scroll_) scroll_->deleteLater();
    // This also runs when a synchronization changes the categories. The list is emptied before the
    // new tables are prepared, so that the reload loops do not reach the old ones, which go later
    // with their scroll view.
    controllers_.clear();
    auto* scroll = new kit::ScrollView(box_);
    scroll_ = scroll;
    scroll->setGeometry(0, 0, box_->width(), box_->height());
    scroll->setShowsVerticalScrollIndicator(false);
    const int n = static_cast<int>(categs_.size());
    // Three categories give 2 + 3 * 305 = 917 points against a box of 630, so the content scrolls;
    // two give 612 and fit.
    scroll->setContentSize(QSize(2 + n * (FILE_LOCAL::kFormTableWidth + 5), box_->height()));
    for (int i = 0; i < n; ++i) {
        auto* table = new kit::TableView(
            QRect(2 + i * (FILE_LOCAL::kFormTableWidth + 5), 2, FILE_LOCAL::kFormTableWidth, FILE_LOCAL::kFormTableHeight),
            kit::TableViewStyle::Plain);
        scroll->addSubview(table);
        // The first tag given here is also what categoryOf is given to find a table's category, so
        // the two have to stay the same.
        CategoryTables::prepare(table, ActivityFormRules::kFirstTag, i, Qt::darkGray, forObj_, this, this, controllers_);
        if (!forObj_) continue;
        // The objectives the activity has, ticked.
        const auto& elements = categs_[static_cast<std::size_t>(i)].elements;
        // Marking a row can come back through didSelectRowAtIndexPath. The flag makes that call
        // return at once; otherwise each objective the activity already has would be added again
        // as if tapped.
        construct_ = true;
        CategoryTables::markRows(
            table, elements.size(), [&](std::size_t row) { return chosen(values_[elements[row]]); },
            kit::TableViewScrollPosition::None);
        construct_ = false;
    }
    scroll->show();
}

// A tick made in the form counts first; a stored objective counts only while it is not among the
// unticked. One in both existingObj_ and deletedObj_ therefore shows no tick, until addObjective
// takes it out of deletedObj_.
bool ZActivityForm::chosen(const FormValueRow& row) const {
    const auto same = [&](const auto& o) { return FILE_LOCAL::sameObjective(o, row); };
    if (std::any_of(createdObj_.begin(), createdObj_.end(), same)) return true;
    return std::any_of(existingObj_.begin(), existingObj_.end(), same) &&
           std::none_of(deletedObj_.begin(), deletedObj_.end(), same);
}

void ZActivityForm::valoresLeidos(const std::vector<FormValueRow>& read) {
    const QStringList titles = ActivityFormRules::createTitles(values_);
    // The old titles had to be taken before this line, since they decide below between a new
    // layout and a reload in place.
    values_ = read;
    categs_ = ActivityFormRules::categories(values_);
    // A tick not yet written on a value that left the list goes with it: the form writes only what it shows ticked.
    std::erase_if(createdObj_, [&](const auto& o) {
        return std::none_of(values_.begin(), values_.end(),
                            [&](const FormValueRow& r) { return FILE_LOCAL::sameObjective(o, r); });
    });
    // Before the view is loaded there are no tables to refresh; viewDidLoad will build them from
    // the values just stored.
    if (!isViewLoaded() || !box_) return;
    if (ActivityFormRules::createTitles(values_) != titles) {
        // A category came or went: its tables are laid out again, ticked as the form holds them.
        createTables();
        return;
    }
    // With the same categories the tables stay and only their rows are read again, matched by the
    // keys from keyForRowAtIndexPath.
    for (const auto& t : controllers_)
        if (t) t->reloadDataInPlace();
}

void ZActivityForm::createEndContainerTableView() {
    // The container gets the shared list itself, the same one links() reads for the proposal.
    container_ = new ZResultContainer(existingRes_, actvt_, this);
    container_->setDelegado(this);
    container_->setTexts(stored_.texts);
    // The results list ends with the box beside it: at a fixed 600 points it ran past the 400-point form of one or
    // two categories.
    const int height = resultsHeight() - 40;
    // The list starts at 100 and the box at 60, so taking 40 from the height makes both end at the
    // same point. Both take the same offset.
    auto* table = new kit::TableView(QRect(670, 100, 310, height).translated(resultsShift()), kit::TableViewStyle::Plain, view());
    container_->setTableView(table);
    table->show();
}

void ZActivityForm::createTitleBar() {
    // The bar is 660 points wide when no results column stands to the right: in the objectives
    // form, or when the column has been moved from its sideways place. Otherwise it spans 1000.
    ActivityBars::titleBar(view(), QRect(0, 0, forObj_ || !resultsShift().isNull() ? 660 : 1000, 45), titleView_, &barra_);
    // Accepting only dismisses the sheet. The writing hangs on viewWillDisappear, so leaving by
    // another way writes the changes too.
    auto* accept = new kit::BarButtonItem(ButtonTexts::kAceptar, kit::BarButtonItem::Style::Bordered,
                                          foundation::guard(this, &ZActivityForm::cancelSelection), barra_);
    barra_->setRightBarButtonItem(accept);
}

void ZActivityForm::createButtons() {
    // The buttons use the strip of 40 points between the top of the results box and its list: they
    // start 5 points down and are 30 high.
    deleteLine_ = FILE_LOCAL::flatButton(view(), kEliminar, QRect(670, 65, 160, 30).translated(resultsShift()));
    deleteLine_->addTarget(this, &ZActivityForm::deleteSelectedPath, kit::ControlEvent::TouchUpInside);
    cancelLine_ = FILE_LOCAL::flatButton(view(), kCancelar, QRect(880, 65, 100, 30).translated(resultsShift()));
    cancelLine_->addTarget(this, &ZActivityForm::cancelDelete, kit::ControlEvent::TouchUpInside);
    cancelLine_->hide();
    // The objectives form has no result lines to delete, and is 660 points wide: the button stood past its edge.
    if (forObj_) deleteLine_->hide();
}

// The pointer leads into categs_ and holds only until valoresLeidos replaces it, so it must not be
// kept. It is null for a table that belongs to no category.
const std::vector<std::size_t>* ZActivityForm::getDataForTableView(kit::TableView* table) const {
    const FormCategory* category = CategoryTables::categoryOf(categs_, table, ActivityFormRules::kFirstTag);
    return category ? &category->elements : nullptr;
}

// Goes through two indexes: the table's row gives a place in the category, and that gives the
// place in values_. If a category's elements are {4, 7}, its row 1 is values_[7]. A row out of
// range gives null. The pointer dies when values_ is replaced.
const FormValueRow* ZActivityForm::rowAt(kit::TableView* table, int row) const {
    const auto* data = getDataForTableView(table);
    if (!data || row < 0 || row >= static_cast<int>(data->size())) return nullptr;
    return &values_[(*data)[static_cast<std::size_t>(row)]];
}

// --- category tables ---

int ZActivityForm::numberOfRowsInSection(kit::TableView* table, int) {
    const auto* data = getDataForTableView(table);
    return data ? static_cast<int>(data->size()) : 0;
}

kit::TableViewCell* ZActivityForm::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& ip) {
    auto* cell = CategoryTables::cell(new CustomCellBackground);
    if (const FormValueRow* r = rowAt(table, ip.row)) cell->textLabel()->setText(QString::fromStdString(r->desc));
    return cell;
}

// Group and code make the identity, not the position, so a tick follows its value when a new read
// moves the row. Group "A" with code "01" gives "A/01".
kit::RowKey ZActivityForm::keyForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& ip) {
    const FormValueRow* r = rowAt(table, ip.row);
    return r ? kit::RowKey(QString::fromStdString(r->group + '/' + r->code), r->stored) : kit::RowKey();
}

int ZActivityForm::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return 40; }
int ZActivityForm::heightForHeaderInSection(kit::TableView*, int) { return 46; }

QWidget* ZActivityForm::viewForHeaderInSection(kit::TableView* table, int) {
    const FormCategory* category = CategoryTables::categoryOf(categs_, table, ActivityFormRules::kFirstTag);
    return category ? CategoryTables::header(category->title, FILE_LOCAL::kFormTableWidth, 46) : nullptr;
}

kit::TableViewCellEditingStyle ZActivityForm::editingStyleForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) {
    return kit::TableViewCellEditingStyle::InsertAndDelete;
}

void ZActivityForm::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& ip) {
    if (construct_) return;
    const FormValueRow* r = rowAt(table, ip.row);
    if (!r) return;
    // A row of the results form is a button, not a tick: the mark is taken off so that the same
    // value can be tapped again for another line.
    if (!forObj_) table->deselectRowAtIndexPath(ip, true);
    // The row is copied into the tap, because the tap may wait and values_ may be replaced
    // meanwhile, which would leave the pointer dangling.
    cuandoEscrito([this, row = *r] {
        if (forObj_)
            addObjective(row);
        else
            addResult(row);
    });
}

void ZActivityForm::didDeselectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& ip) {
    // Losing a mark means something only for objectives; in the results form it is the form itself
    // that takes the mark off.
    if (!forObj_ || construct_) return;
    if (const FormValueRow* r = rowAt(table, ip.row)) cuandoEscrito([this, row = *r] { deleteObject(row); });
}

// --- writes on their way ---

void ZActivityForm::cuandoEscrito(std::function<void()> tap) {
    if (escribiendo_ > 0)
        enEspera_.push_back(std::move(tap));
    else
        tap();
}

void ZActivityForm::escribirYReleer(std::function<FormLines()> write) {
    // Counted before the job is queued, so that a tap arriving straight afterwards already waits.
    // Each count is taken off by one call of lineasLeidas.
    ++escribiendo_;
    // The write runs even if the form goes meanwhile; only the answer is tied to the form, and it
    // is dropped when the form no longer exists.
    QPointer<ZActivityForm> self(this);
    PackageDataWorker::inOrder(FILE_LOCAL::kLane, "del formulario de la actividad", [self, this, write = std::move(write)] {
        // Stays empty when the write throws. lineasLeidas then keeps the lines it had but still
        // lowers the count.
        std::optional<FormLines> lines;
        try {
            lines = write();
        } catch (const std::exception& e) {
            FILE_LOCAL::logFailure("Exception: Error al escribir el formulario, EX: %@", e);
        } catch (...) {
            MLOG_INFO("Exception: Error al escribir el formulario");
        }
        // Answered whatever happened, so that the taps waiting for it go on.
        foundation::mainAsync(
            foundation::guard(self, [this, lines = std::move(lines)]() mutable { lineasLeidas(std::move(lines)); }));
    });
}

void ZActivityForm::takeTexts(FormLines lines) {
    // Lines linked in the form keep the texts of what they name.
    lines.texts.actions.merge(stored_.texts.actions);
    // Merging adds only the keys that are absent, so where both sides name the same entry the
    // newly read text wins.
    lines.texts.leads.merge(stored_.texts.leads);
    stored_ = std::move(lines);
    if (container_) container_->setTexts(stored_.texts);
}

void ZActivityForm::lineasSincronizadas(const FormLines& lines) {
    // Read before a deletion still on its way had written: it would list the deleted line again.
    if (escribiendo_ > 0) {
        // lineasLeidas looks at this flag once no write is left on its way and then asks for a new
        // read.
        releer_ = true;
        return;
    }
    takeTexts(lines);
    if (forObj_)
        seguirObjetivos();
    else if (container_)
        container_->followStored(stored_.listed);
}

// Brings the ticks in line with the objectives just read. With keys 1, 2 and 3 known, 3 unticked
// and only 1 still listed, one objective counts as gone (2), the untick of 3 is dropped, and the
// user gets the message for one.
void ZActivityForm::seguirObjetivos() {
    const Objectives& listed = stored_.listedObjectives;
    // Compared by surrogate key, since here the question is whether this very stored objective
    // survives, not whether another has the same code.
    const auto storedOf = [&](const auto& o) {
        const auto it = std::find_if(listed.begin(), listed.end(),
                                     [&](const auto& l) { return l && o && l->surrogateKey() == o->surrogateKey(); });
        return it != listed.end() ? *it : nullptr;
    };
    const auto unticked = [&](const auto& o) {
        return std::any_of(deletedObj_.begin(), deletedObj_.end(),
                           [&](const auto& d) { return d && o && d->surrogateKey() == o->surrogateKey(); });
    };
    // Counted before existingObj_ and deletedObj_ are replaced below, as both still have to hold
    // the state before this read. Unticked objectives do not count: the user had already given
    // them up.
    const auto gone =
        std::count_if(existingObj_.begin(), existingObj_.end(), [&](const auto& o) { return o && !storedOf(o) && !unticked(o); });
    // An untick acts on the objective as last read, and on none once it went.
    Objectives stillThere;
    for (const auto& o : deletedObj_)
        if (auto s = storedOf(o)) stillThere.push_back(s);
    deletedObj_ = std::move(stillThere);
    existingObj_ = listed;
    marcarElegidos();
    if (gone > 0)
        kit::AlertView(QStringLiteral("Mensaje"), gone == 1 ? kObjetivoRetirado : kObjetivosRetirados.arg(gone), nullptr,
                       ButtonTexts::kAceptar)
            .show();
}

void ZActivityForm::marcarElegidos() {
    // Selecting and deselecting here must not pass for taps, which would add or delete objectives.
    construct_ = true;
    for (const auto& table : controllers_) {
        const FormCategory* categ = table ? CategoryTables::categoryOf(categs_, table, ActivityFormRules::kFirstTag) : nullptr;
        if (!categ) continue;
        for (std::size_t row = 0; row < categ->elements.size(); ++row) {
            const auto ip = kit::IndexPath::forRow(static_cast<int>(row), 0);
            if (chosen(values_[categ->elements[row]]))
                table->selectRowAtIndexPath(ip, false, kit::TableViewScrollPosition::None);
            else
                table->deselectRowAtIndexPath(ip, false);
        }
    }
    construct_ = false;
}

// The end of each write begun by escribirYReleer. The order matters: the new lines are taken
// first, so that the waiting taps get their counters from them.
void ZActivityForm::lineasLeidas(std::optional<FormLines> lines) {
    if (lines) {
        takeTexts(std::move(*lines));
        // What the user's own take-back left stored: no tick to move, nothing to tell.
        if (forObj_) existingObj_ = stored_.listedObjectives;
    }
    // With several writes on their way, only the last answer goes on to the waiting taps.
    if (--escribiendo_ > 0) return;
    if (std::exchange(releer_, false)) storedLines_.refresh();
    // The queue is emptied before its taps run, so that what is put back below does not mix with
    // what is being run.
    auto waiting = std::exchange(enEspera_, {});
    for (std::size_t i = 0; i < waiting.size(); ++i) {
        waiting[i]();
        // A tap that wrote again: the rest wait for that write too.
        if (escribiendo_ > 0) {
            // The rest goes to the front to keep the order of the taps. If the second of five
            // writes again, the last three return to the queue and wait for that answer.
            enEspera_.insert(enEspera_.begin(), std::make_move_iterator(waiting.begin() + static_cast<std::ptrdiff_t>(i) + 1),
                             std::make_move_iterator(waiting.end()));
            return;
        }
    }
}

// --- objectives and results kept until the form goes ---

std::string ZActivityForm::counterFor(const FormValueRow& row) {
    std::vector<FormCode> made;
    if (forObj_)
        for (const auto& o : createdObj_) made.push_back({o->OBJECTIVE_CODE(), o->CODEGRUPPE(), o->COUNTER()});
    else
        for (const auto& r : createdRes_)
            if (!r->isDeleted()) made.push_back({r->RESULT_CODE(), r->CODEGRUPPE(), r->COUNTER()});
    // The stored lines as last read: at the opening, and again after each deletion or take-back.
    return ActivityFormRules::counter(stored_.codes, made, {row.code, row.group, {}});
}

void ZActivityForm::handOverList() {
    if (!actvt_) return;
    // Taken at the first link, not at the opening: a deletion or take-back before it is then already in the list,
    // as it was when the list loaded at the first link.
    if (forObj_)
        actvt_->adoptAACTVTOBJECTIVESs(stored_.objectiveList);
    else
        actvt_->adoptAACTVTRESULTSs(stored_.resultList);
}

// Ticking a value whose stored objective was unticked only undoes the untick; a new objective is
// made only when there was nothing to take back.
void ZActivityForm::addObjective(const FormValueRow& row) {
    const auto before = deletedObj_.size();
    deletedObj_.erase(
        std::remove_if(deletedObj_.begin(), deletedObj_.end(), [&](const auto& o) { return FILE_LOCAL::sameObjective(o, row); }),
        deletedObj_.end());
    if (deletedObj_.size() != before) return;  // taken back: the stored objective stays
    auto objective = SUP_MIRVOA_ACTVT_OBJECTIVES::getInstance();
    objective->setCODEGRUPPE(row.group);
    objective->setOBJECTIVE_CODE(row.code);
    objective->setCOUNTER(counterFor(row));
    handOverList();
    objective->setACTVTACTIVE1(actvt_);
    createdObj_.push_back(objective);
}

// Three cases. An objective known only to the form is simply dropped. One stored and still pending
// is taken back at once on the lane. One stored and not pending waits in deletedObj_ until the
// form goes, so that ticking it again can undo it.
void ZActivityForm::deleteObject(const FormValueRow& row) {
    std::shared_ptr<SUP_MIRVOA_ACTVT_OBJECTIVES> stored;
    for (const auto& o : stored_.objectives)
        if (FILE_LOCAL::sameObjective(o, row)) stored = o;
    // With onlyOne the first match goes and other lines of the same value stay; without it they
    // all go.
    const auto dropCreated = [&](bool onlyOne) {
        for (auto it = createdObj_.begin(); it != createdObj_.end();) {
            if (FILE_LOCAL::sameObjective(*it, row)) {
                it = createdObj_.erase(it);
                if (onlyOne) return;
            } else {
                ++it;
            }
        }
    };
    if (!stored) {
        dropCreated(false);
        return;
    }
    // The id and the key are copied for the job, which runs on the lane and may outlast the form.
    if (stored->isPending() && actvt_)
        escribirYReleer(
            [id = actvt_->ACTVT_ID(), key = stored->surrogateKey()] { return ActivityFormStore::takeBackObjective(id, key); });
    else if (!stored->isPending())
        deletedObj_.push_back(stored);
    dropCreated(true);
}

void ZActivityForm::addResult(const FormValueRow& row) {
    auto result = SUP_MIRVOA_ACTVT_RESULTS::getInstance();
    result->setCODEGRUPPE(row.group);
    result->setRESULT_CODE(row.code);
    result->setCOUNTER(counterFor(row));
    handOverList();
    result->setACTVTACTIVE1(actvt_);
    // The container and createdRes_ share one object: the first shows it, the second is the list
    // written when the form goes.
    if (container_) container_->addObject(result);
    createdRes_.push_back(result);
}

// --- deleting results ---

void ZActivityForm::deleteSelectedPath() {
    if (!container_ || !container_->tableView()) return;
    const auto& list = container_->selectedResults();
    if (!list || list->empty()) {
        kit::AlertView(QStringLiteral("Mensaje"), kNoHayResultados, nullptr, ButtonTexts::kAceptar).show();
        return;
    }
    kit::TableView* table = container_->tableView();
    if (!table->isEditing()) {
        table->setAllowsMultipleSelectionDuringEditing(true);
        table->setEditing(true, true);
        deleteLine_->setTitle(kBorrarSeleccion);
        cancelLine_->show();
        return;
    }
    kit::AlertView(QStringLiteral("Mensaje"), countedText(asked_.ask(*table), kSeEliminara, kSeEliminaran), this, kCancelar,
                   {ButtonTexts::kAceptar})
        .show();
}

// Index 0 is the cancel button and 1 the accept button of the deletion question. The plain
// messages are shown with no delegate, so they do not arrive here.
void ZActivityForm::clickedButtonAtIndex(kit::AlertView&, int index) {
    if (index == 0)
        cancelDelete();
    else if (index == 1)
        deleteSelected();
}

void ZActivityForm::cancelDelete() {
    if (!container_ || !container_->tableView()) return;
    container_->tableView()->setEditing(false, true);
    container_->tableView()->reloadData();
    deleteLine_->setTitle(kEliminar);
    cancelLine_->hide();
}

void ZActivityForm::deleteSelected() {
    if (!container_ || !container_->tableView()) return;
    kit::TableView* table = container_->tableView();
    // The asked lines still marked, taken before editing ends and takes the marks away.
    const Results marked = container_->linesOf(asked_.answer(*table));
    table->setAllowsMultipleSelectionDuringEditing(false);
    table->setEditing(false, true);
    deleteLine_->setTitle(kEliminar);
    cancelLine_->hide();
    bool refused = false;
    // Gathers the stored lines so that they go in a single write, and later taps wait for one
    // answer instead of one per line.
    std::vector<ResultDeletion> stored;
    for (const auto& r : marked) {
        if (!r) continue;
        if (r->isCreated() && r->replayPending() > 0) {
            refused = true;  // its creation is on its way to the server: it stays stored
        } else if (r->isNew()) {
            // Made in this form and never stored: it only goes out of the list to write.
            createdRes_.erase(std::remove(createdRes_.begin(), createdRes_.end(), r), createdRes_.end());
        } else {
            // Only the key and the created mark travel to the lane, not the result object.
            stored.push_back({r->surrogateKey(), r->isCreated()});
        }
        container_->removeObject(r);
    }
    table->reloadData();
    asked_.tellDifference(static_cast<qsizetype>(marked.size()));
    if (!stored.empty() && actvt_)
        escribirYReleer([id = actvt_->ACTVT_ID(), stored] { return ActivityFormStore::deleteResults(id, stored); });
    if (refused) kit::AlertView(QStringLiteral("Mensaje"), kPendienteServidor, nullptr, ButtonTexts::kAceptar).show();
}

// --- leaving ---

void ZActivityForm::cancelSelection() { dismissViewController(true); }

void ZActivityForm::viewWillDisappear(bool animated) {
    kit::ViewController::viewWillDisappear(animated);
    // The view can disappear more than once, but the lists must be written a single time, or each
    // new line would be added again.
    if (written_) return;
    written_ = true;
    // Taps still waiting for a deletion are not lost: they are taken now, numbered from the lines last read.
    for (auto& tap : std::exchange(enEspera_, {})) tap();
    // The overlay covers the opener while the changes are queued off the main thread.
    QPointer<QWidget> cover;
    kit::Weak<ZActivityFormDelegate> delegate = delegate_;
    if (auto* d = delegate.get())
        if (QWidget* over = d->getView()) {
            auto* hud = new LoadingScreenViewController(over);
            cover = hud->view();
            cover->setParent(over);
            cover->setGeometry(over->rect());
            if (hud->textLabel())
                hud->textLabel()->setText(QStringLiteral("Espere un momento\nInsertando información en la base de datos"));
            cover->show();
            cover->raise();
        }
    // The writing works on its own copies: the form may be gone before it ends. Its answer belongs to the opener,
    // under whose view the cover lies; the cover goes whether the writing answered or failed.
    QObject* opener = cover ? static_cast<QObject*>(cover.data()) : dynamic_cast<QObject*>(delegate.get());
    // The lists are copied here, after the waiting taps have changed them. A take-back started by
    // one of those taps is already on the lane, so this write comes after it. The lane job can use
    // references because the call waits for it to end.
    PackageDataWorker::run(
        opener, "del formulario de la actividad",
        [forObj = forObj_, objectives = createdObj_, removed = deletedObj_, results = createdRes_, delegate] {
            // After the deletions and take-backs still on their way.
            PackageDataWorker::inOrderAndWait(FILE_LOCAL::kLane, [&] { escribir(forObj, objectives, removed, results); });
            // Handed back to run once the write is done, so the opener refreshes from what was
            // stored. The delegate is looked up again then, as it may have gone in the meantime.
            return std::function<void()>([delegate] {
                if (auto* d = delegate.get()) d->updateView();
            });
        },
        [cover] {
            if (cover) cover->deleteLater();
        });
}

// Static, so that it cannot touch a form that may already be gone. Each line has its own try, so
// one that fails is logged and the others are still written.
void ZActivityForm::escribir(bool forObj, const Objectives& created, const Objectives& deleted, const Results& results) {
    if (forObj) {
        for (const auto& o : created) {
            try {
                o->ACTVT_ADD_OBJECTIVE();
            } catch (const std::exception& e) {
                FILE_LOCAL::logFailure("Exception: Error al añadir un objetivo EX: %@", e);
            }
        }
        for (const auto& o : deleted) {
            try {
                // A synchronization may have taken it away since the form last read.
                if (!o || !SUP_MIRVOA_ACTVT_OBJECTIVES::find(o->surrogateKey())) continue;
                o->ACTVT_DEL_OBJECTIVE();
            } catch (const std::exception& e) {
                FILE_LOCAL::logFailure("Exception: Error al eliminar un objetivo EX: %@", e);
            }
        }
        return;
    }
    // Results added and then deleted while the form was open are not written.
    for (const auto& r : results) {
        if (!r->isDirty() || r->isDeleted()) continue;
        try {
            r->ACTVT_ADD_RESULT();
        } catch (const std::exception& e) {
            FILE_LOCAL::logFailure("Exception: Error al añadir un resultado, EX: %@", e);
        }
    }
}

// --- proposal of actions and activations ---

std::vector<FormLink> ZActivityForm::links(const Results& results) const {
    std::vector<FormLink> out;
    for (const auto& r : results)
        if (r) out.push_back({r->OBJ_TYPE(), r->OBJ_ID(), r->isDeleted()});
    return out;
}

void ZActivityForm::crearListaAccionesParaResultado(const std::string& code, const std::string& group,
                                                    std::function<void(const std::vector<FormOffer>&)> listo) {
    // Kept at once, before the read answers, because accionSeleccionada refuses a choice while no
    // result code is known.
    codigoResultado_ = code;
    const std::string bp = actvt_ ? actvt_->BP_NUMBER().value_or("") : std::string();
    PackageDataWorker::run(this, "de la propuesta de acciones", [this, bp, code, group, listo = std::move(listo)] {
        // Held by a shared pointer so that copies of the returned function carry one set of rows.
        auto rows = std::make_shared<FormProposalRows>(ActivityFormStore::proposalRows(bp));
        return std::function<void()>([this, rows, bp, code, group, listo] {
            acciones_ = rows->actions;
            stored_.texts.actions.merge(rows->actionTexts);
            stored_.texts.leads.merge(rows->leadTexts);
            if (container_) container_->setTexts(stored_.texts);
            // The links are taken when the read answers, so results added while it was running
            // count in the offer.
            listadoAcciones_ = ActivityFormRules::crearListaAccionesParaResultado(
                code, group, rows->actions, bp, links(*existingRes_), rows->allResults, controlCupo_);
            if (listo) listo(listadoAcciones_);
        });
    });
}

// Links the waiting result to the chosen offer and only then shows it and adds it to the lines to
// write. A row outside the last offer, or no waiting result, changes nothing, though the tables
// are still reloaded.
void ZActivityForm::accionSeleccionada(int row) {
    if (!codigoResultado_) {
        MLOG_ERROR("Error al obtener el código resultado");
    } else if (row >= 0 && row < static_cast<int>(listadoAcciones_.size()) && resultadoSeleccionado_) {
        const FormOffer choice = listadoAcciones_[static_cast<std::size_t>(row)];
        // Works on the same controlCupo_ that the next proposal is given, so a choice made here
        // can weigh on later offers.
        ActivityFormRules::tratarCupos(choice, acciones_, *codigoResultado_, controlCupo_);
        resultadoSeleccionado_->setOBJ_TYPE(choice.lead ? "2" : "1");
        resultadoSeleccionado_->setOBJ_ID(choice.id);
        if (container_) container_->addObject(resultadoSeleccionado_);
        createdRes_.push_back(resultadoSeleccionado_);
        // Let go once linked, so that a second choice cannot add the same result twice.
        resultadoSeleccionado_.reset();
    }
    refrescarVistaTablas();
}

void ZActivityForm::refrescarVistaTablas() {
    for (const auto& t : controllers_)
        if (t) t->reloadData();
}
