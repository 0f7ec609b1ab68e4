/*
 * Shows one activity as a grouped table and lets an open one be commented, planned, surveyed,
 * edited through a form and closed. Reads and writes of stored rows mostly run in worker closures;
 * the first read is started by viewWillAppear, and its result comes back through showRead, which
 * replaces the rows, the flags and the model before the table is rebuilt. Whether open_ is set
 * decides most of what the user may do, and mode_ and modifiable_ narrow it further. Typed
 * comments live apart from the model, in this object and in writer_, so a new read does not wipe
 * them; they are flushed on leaving or handed to the closing. Test, survey and closing follow one
 * another through callbacks, and finalizando_ keeps two closings from overlapping.
 */
#include "app/activity/ZActivityDetail.h"

#include "app/activity/ActivityDetailStore.h"
#include "app/activity/ActivityFormRules.h"
#include "app/activity/ActivityHeader.h"
#include "app/activity/ActivitySurvey.h"
#include "app/activity/ZActivityControl.h"
#include "app/activity/ZActivityForm.h"
#include "app/activity/ZActivityRoot.h"
#include "app/activityrules/ActivityRules.h"
#include "app/common/AlertTitles.h"
#include "app/common/ButtonTexts.h"
#include "app/common/ColumnRules.h"
#include "app/common/CustomFlatHeader.h"
#include "app/common/GoneNotice.h"
#include "app/common/OptionalText.h"
#include "app/common/PackageDataWorker.h"
#include "app/common/PdVItemSeleccionado.h"
#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZLabel.h"
#include "app/common/ZUIButton.h"
#include "app/config/Edition.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/HiddenColumnMenu.h"
#include "app/shell/RootViewController.h"
#include "app/shell/ShellScreens.h"
#include "app/shell/ZPDVGeneric.h"
#include "app/web/WebAddresses.h"
#include "foundation/Dates.h"
#include "foundation/Dispatch.h"
#include "foundation/NotificationCenter.h"
#include "foundation/OwnerGuard.h"
#include "kit/Window.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/PopoverController.h"
#include "kit/controller/SplitViewController.h"
#include "kit/controls/Label.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/drawing/TextColor.h"
#include "kit/table/TableViewCell.h"
#include "mobile/log/Logger.h"

namespace {
namespace FILE_LOCAL {

// Matches the text box of crearTexto, which starts at y 30 and is 220 high: 30 + 220 = 250.
// Changing one without the other cuts the box or leaves a gap.
constexpr int kCommentHeight = 250;

// Builds a new cell at each call, without reuse, so a table reload also replaces the comment boxes
// that sit inside the cells. Tapped rows show no selection; their reaction comes from
// didSelectRowAtIndexPath.
kit::TableViewCell* newDetailCell(kit::TableViewCellStyle style) {
    auto* cell = new kit::TableViewCell(style, QStringLiteral("Celda"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(18));
    kit::setTextColor(cell->textLabel(), ZColorSelector::colorForText());
    return cell;
}

// A null label is accepted and skipped. Font and colour set here replace the ones newDetailCell
// gave the text label.
void colour(QLabel* label, const QColor& colour, int size) {
    if (!label) return;
    label->setFont(ZColorSelector::fontForTextWithSize(size));
    kit::setTextColor(label, colour);
}

using Comment = ActivityDetailModel::Comment;

}  // namespace FILE_LOCAL
}  // namespace

// Of the type only zero or non-zero matters: non-zero together with an open row asks for editing,
// and showRead grants it on the first read if the rules allow a change. The rows in hand give the
// fields shown until then.
ZActivityDetail::ZActivityDetail(const ZActivityRef& activity, int type, QObject* parent)
    : kit::TableViewController(kit::TableViewStyle::Grouped, parent) {
    // The rows in hand until the first read resolves them off the main thread.
    const ActivityDetailStore::Rows rows = ActivityDetailStore::inHand(activity);
    open_ = rows.open;
    closed_ = rows.closed;
    model_.fields = ActivityDetailModel::Fields::of(open_.get(), closed_.get());
    // Whether the activity may still be changed is the first read's to say.
    editableAsked_ = type != 0 && open_;
    // With no row in hand the constructor stops before it hooks up the read, and load() returns on
    // the same test, so such a screen keeps loaded_ unset and its table stays without rows.
    if (!tieneActividad()) {
        kit::AlertView(QStringLiteral("Aviso"), QStringLiteral("Los datos de la actividad no estan disponibles en su tablet"),
                       nullptr, ButtonTexts::kAceptar)
            .show();
        return;
    }
    read_.onShown([this](const Read& read) { showRead(read); });
    read_.onFailed([this] { MLOG_ERROR("No se pudo leer la actividad %@", model_.fields.id); });
    // A read can therefore arrive again while the screen is in use, which is why showRead and
    // showModel tell the first one from those that follow.
    read_.followSynchronizations({"MIRVO", "CMKT"});
    if (open_) {
        // Only an open activity gets a writer. A null writer_ is a normal state, and the code that
        // uses it tests for it.
        writer_ = std::make_unique<ActivityCommentWriter>(model_.fields.id);
        // A next visit chosen before this screen was last left (or the application ended) is still the user's.
        nextVisitDate_ = ZActivityControl::obtenerFechaProximaVisitaActividad(model_.fields.id);
    }
}

ZActivityDetail::~ZActivityDetail() = default;

// Takes the row just read as the one in hand. With an unchanged key the writer is kept, and with
// it the edits it holds, so a repeated read does not disturb a comment in progress.
void ZActivityDetail::adoptStoredRow(const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& stored) {
    // Compared before open_ is replaced, since afterwards both sides would be the same row.
    const bool rekeyed = !open_ || open_->ACTVT_ID() != stored->ACTVT_ID();
    open_ = stored;
    if (!rekeyed) return;
    // The back end gave the activity its own key: comments and the next visit go under that key from now on.
    writer_ = std::make_unique<ActivityCommentWriter>(stored->ACTVT_ID());
    nextVisitDate_ = ZActivityControl::obtenerFechaProximaVisitaActividad(stored->ACTVT_ID());
}

bool ZActivityDetail::esVisitaAM() const { return ActivityRules::esVisitaAM(model_.fields.type); }

// Any id other than ZP01 and ZP02 gives the next-visit box. The result is null while the row
// holding that box has not been built.
kit::TextView* ZActivityDetail::textoComentario(const std::string& tipo) const {
    return tipo == "ZP01" ? coTextView_.data() : tipo == "ZP02" ? crTextView_.data() : nvTextView_.data();
}

// --- data ---

void ZActivityDetail::load() {
    if (!tieneActividad()) return;
    // Fields, flag and context are copied here, before the worker starts, because the closure runs
    // off the main thread and must not touch members that the screen may change meanwhile.
    const ActivityDetailModel::Fields fields = model_.fields;
    const bool open = static_cast<bool>(open_);
    ZActivityRef ref;
    // The open row wins when both are there. The casts bring the two row types to one common
    // pointer type, which the conditional expression needs.
    ref.object =
        open ? std::static_pointer_cast<mobile::LocalEntity>(open_) : std::static_pointer_cast<mobile::LocalEntity>(closed_);
    const ActivityDetailModel::Context context{ZSettingController::upperCaseSyncUser(),
                                               ZActivityControl::estaPendienteCerrar(fields.id)};
    read_.load([ref, fields, open, context, partnerOf = fields.partner, roleOf = fields.partnerRole] {
        // The stored row of the activity in hand (a row the back end gave a new key is found by its surrogate
        // key); when it is gone the fields in hand stay.
        Read out;
        out.rows = ActivityDetailStore::resolve(ref);
        const bool found = out.rows.open || out.rows.closed;
        // The flag passed on follows the row just resolved, not the one in hand: an activity that
        // was open at the call and is closed in the store is read as closed.
        out.model = ActivityDetailModel::read(
            found ? ActivityDetailModel::Fields::of(out.rows.open.get(), out.rows.closed.get()) : fields,
            found ? static_cast<bool>(out.rows.open) : open, context);
        // The survey is looked up only for an open activity of a type that can be evaluated. A
        // failure is logged and leaves the survey empty, so the rest of the read still arrives and
        // no evaluation button is offered.
        if (out.rows.open && ActivitySurvey::esTipoEvaluable(out.model.fields.type)) try {
                out.survey = ActivitySurvey::hayEncuesta(out.model.fields.partner.value_or(""));
            } catch (const std::exception& e) {
                MLOG_ERROR("No se pudieron leer las reglas de la encuesta: %@", std::string(e.what()));
            }
        // The rules are asked about the row just read, so the answer belongs to the same state as
        // the model delivered with it.
        if (out.rows.open)
            out.modifiable =
                ActivityRules::puedeModificarActividad(ZActivityControl::factsOf(*out.rows.open), context.user.toStdString());
        // When the stored row was not found, the partner and role the screen had at the call are
        // used instead.
        const auto& partner = found ? out.model.fields.partner : partnerOf;
        const auto& role = found ? out.model.fields.partnerRole : roleOf;
        out.partnerOnDevice = ActivityDetailStore::partnerOnDevice(partner.value_or(""), role.value_or(""));
        out.partnerHeadGone = ActivityDetailStore::partnerHeadGone(partner.value_or(""));
        try {
            out.partner = PdVItemSeleccionado::read(
                partner ? std::optional<QString>(QString::fromStdString(*partner)) : std::nullopt, context.user);
        } catch (const std::exception& e) {
            // The screen still shows; the point of sale reads as one without typology or roles.
            MLOG_ERROR("No se pudo leer el punto de venta de la actividad: %@", std::string(e.what()));
        }
        return out;
    });
}

void ZActivityDetail::showRead(const Read& read) {
    // Three outcomes: found before and missing now ends the screen; never found shows the fields
    // in hand; found replaces the rows, the flags and the model.
    const bool found = read.rows.open || read.rows.closed;
    // Found once and gone since: a synchronization took it off the device.
    if (onDevice_.left(found)) {
        activityGone();
        return;
    }
    if (!found) {
        // Never found, the fields in hand are shown.
        if (!stored_) showModel(read.model);
        return;
    }
    // Taken before stored_ is raised on the next line, otherwise no read would count as the first.
    const bool first = !stored_;
    stored_ = true;
    modifiable_ = read.modifiable;
    if (read.rows.open) {
        adoptStoredRow(read.rows.open);
        // Editing is granted on the first read only. After a closing has set ReadOnly, a later
        // read that still finds an open row does not switch the boxes back to editable.
        if (first && editableAsked_ && modifiable_) mode_ = Mode::Editable;
    } else if (open_) {
        // Closed since, at the back end or by another screen: what is left is to look.
        open_.reset();
        closed_ = read.rows.closed;
        mode_ = Mode::ReadOnly;
    }
    survey_ = read.survey;
    showModel(read.model);
    // The point of sale in hand is shared with other screens, so a read that arrives while this
    // one is hidden leaves it alone; viewWillAppear sets it on return.
    if (isViewLoaded() && isOnScreen()) showPartner();
    // Told last, when rows, flags and model are already the new ones, so that a call to menu()
    // from there answers for the state just read.
    if (rootDelegate_) rootDelegate_->detalleLeido();
}

void ZActivityDetail::showPartner() {
    // Must come before colocarBotones, which asks this shared object for the typology and the role
    // when it decides on the evaluation button.
    PdVItemSeleccionado::getInstance().adopt(read_.model().partner);
    colocarBotones();
}

void ZActivityDetail::activityGone() {
    // What is typed has nowhere to go: the user is told it was not sent, and shown it.
    QStringList unsent;
    // The texts are collected before the writer is dropped below, because it alone knows which
    // comments were edited.
    if (writer_)
        for (const char* tipo : {"ZP01", "ZP02", "ZP03"})
            if (writer_->modified(tipo)) unsent << QString::fromStdString(writer_->text(tipo).value_or(std::string()));
    // Without a writer the chequearComentarios run by viewWillDisappear during the pop does
    // nothing, so no comment is written for an activity that is no longer there.
    writer_.reset();
    GoneNotice::show(QStringLiteral("Aviso"), kActividadRetirada, unsent);
    if (kit::NavigationController* nav = navigationController(); nav && nav->viewControllers().size() > 1)
        nav->popViewController(true);
}

void ZActivityDetail::showModel(ActivityDetailModel model) {
    using FILE_LOCAL::Comment;
    // The comments are copied out of the model once, on the first call. Later reads replace model_
    // but leave comment(c) as it is, so text the user has typed is not overwritten by a
    // synchronization.
    const bool first = !loaded_;
    model_ = std::move(model);
    loaded_ = true;
    if (first) {
        for (const Comment c : {Comment::Objective, Comment::Result, Comment::NextVisit}) comment(c) = model_.comment(c);
        // The headings go in only when the stored result comment is empty. They do not pass
        // through writer_, so they count as an edit only once the user changes the box.
        if (model_.fields.type == "ZP40" && comment(Comment::Result).empty())
            comment(Comment::Result) =
                "Cliente Visitados: \n Clientes Propios: \n Clientes Competencia: \n Evaluación Preventa: \n "
                "Conclusiones mercado:";
    }
    setTitle(model_.title);
    // A comment being typed keeps its box: the rows show the new read once it is left.
    for (const kit::TextView* typing : {coTextView_.data(), crTextView_.data(), nvTextView_.data()})
        if (typing && typing->isEditing()) return;
    // Rebuilds the cells and with them the comment boxes. That is why the loop above returns first
    // when one is being typed in: the box would be replaced under the user's hands.
    tableView()->reloadData();
}

// --- life cycle ---

void ZActivityDetail::viewDidLoad() {
    tableView()->setScrollEnabled(true);
    tableView()->setDataSource(this);
    tableView()->setDelegate(this);
    // Ending the application takes the same path as leaving the screen, through viewWillDisappear,
    // so that typed comments are flushed then too. The guard ties the callback to the life of this
    // object.
    exitApp_ = foundation::NotificationCenter::defaultCenter().addObserver(
        kExitApp, nullptr, this, foundation::guard(this, [this](const auto&) { cerrandoAplicacion(); }));
}

void ZActivityDetail::viewWillAppear(bool animated) {
    kit::TableViewController::viewWillAppear(animated);
    // Beside its master column the column's own back button would be a second way out that leaves the column
    // behind.
    ZPDVGeneric::showBackButtonForOrientation(*this);
    setTitle(model_.title);
    // The activity's partner becomes the point of sale in hand, as the last read found it; the first read does it
    // when it comes.
    if (stored_)
        showPartner();
    else
        colocarBotones();
    // Coming back to a screen already loaded starts no read here. Fresh data then comes from the
    // followed synchronizations, from updateView or after a closing.
    if (!loaded_) load();
}

void ZActivityDetail::colocarBotones() {
    // The right-hand list is built from nothing at each call and replaces the bar's list at the
    // end, so the method can be called again whenever one of its conditions changes.
    QList<kit::BarButtonItem*> right;
    const auto& tipo = model_.fields.type;
    if (ActivitySurvey::esTipoEvaluable(tipo)) {
        auto* ultima = new kit::BarButtonItem(kUltimaEvaluacion, kit::BarButtonItem::Style::Bordered,
                                              foundation::guard(this, &ZActivityDetail::verUltimaEvaluacion), navigationItem());
        navigationItem()->setLeftBarButtonItem(ultima);
        const PdVItemSeleccionado& pdv = PdVItemSeleccionado::getInstance();
        // Every condition must hold: the point of sale in hand fits, the activity is open and
        // modifiable, the read found a survey, and it has not been answered yet. The first two
        // tests read the shared point of sale, so showPartner must have run for this activity.
        if (pdv.tipologia() == 1 && pdv.soy(0) && open_ && modifiable_ && survey_ && !ActivitySurvey::hecha(model_.fields.id)) {
            auto* evaluar = new kit::BarButtonItem(kEvaluar, kit::BarButtonItem::Style::Bordered,
                                                   foundation::guard(this, &ZActivityDetail::realizarEncuesta), navigationItem());
            right << evaluar;
        }
    }
    if (mode_ == Mode::Editable && open_ && (fromHistory_ || finalizarPropio_) && right.size() <= 1) {
        auto* finalizar =
            new kit::BarButtonItem(kFinalizar, kit::BarButtonItem::Style::Bordered,
                                   foundation::guard(this, &ZActivityDetail::finalizarDesdeDetalle), navigationItem());
        // Placed in front of the evaluation button. With both offered and a hidden column the
        // order is finish, evaluate, menu.
        right.prepend(finalizar);
    }
    // Held upright the visit's own menu (its closing and leaving) sits in the hidden column: the split view's
    // popover shows it.
    if (kit::BarButtonItem* menu = HiddenColumnMenu::item(this)) right << menu;
    navigationItem()->setRightBarButtonItems(right);
}

void ZActivityDetail::setFromHistory(bool on) {
    fromHistory_ = on;
    // The finish button depends on fromHistory_, so the bar is rebuilt at once. Before editing is
    // granted there is nothing to add, and showRead places the buttons itself when the read
    // arrives on screen.
    if (on && mode_ == Mode::Editable) colocarBotones();
}

void ZActivityDetail::viewWillDisappear(bool animated) {
    // The back end's page laid over the screen: nothing of leaving happens.
    if (fromVerUltimaEvaluacion_) {
        // Raised by abrirPagina just before it presents the page and used up here, so that the
        // next disappearance counts as a real leaving.
        fromVerUltimaEvaluacion_ = false;
        return;
    }
    kit::TableViewController::viewWillDisappear(animated);
    exitApp_.reset();
    if (showingForm_) return;
    // Runs before the navigation stack is touched, while the screen and its writer are certainly
    // still there.
    chequearComentarios();
    // An activity opened from the history, or left on the way to the point of sale, keeps its
    // stack: the pop to the first screen below is meant for the other ways of leaving.
    if (fromHistory_ || toPdV_) return;
    // Left for another screen of the column: back to its first screen, unless this one is already off it.
    if (kit::NavigationController* nav = navigationController())
        if (nav->viewControllers().contains(this) && nav->viewControllers().size() > 1 && nav->viewControllers().front() != this)
            nav->popToRootViewController(false);
}

void ZActivityDetail::viewDidDisappear(bool animated) {
    kit::TableViewController::viewDidDisappear(animated);
    exitApp_.reset();
}

void ZActivityDetail::cerrandoAplicacion() { viewWillDisappear(false); }

void ZActivityDetail::chequearComentarios() {
    // A closed activity has no writer, so there is nothing to flush.
    if (writer_) writer_->chequearComentarios();
}

void ZActivityDetail::setNavigateDelegate(RootViewController* d) { navigateDelegate_ = d; }
void ZActivityDetail::setRootDelegate(ZActivityRoot* d) { rootDelegate_ = d; }

ZActivityDetail::Menu ZActivityDetail::menu() const {
    // The full menu needs an open row that is neither finished nor barred from changes. A closed
    // one without a partner gets Salida, since there is no point of sale to go to. With no row at
    // all the answer is Partner.
    if (open_) {
        if (model_.fields.status == ActivityRules::kFinished) return Menu::Partner;
        return modifiable_ ? Menu::Completo : Menu::Partner;
    }
    if (closed_) return model_.fields.partner.value_or("").empty() ? Menu::Salida : Menu::Partner;
    return Menu::Partner;
}

bool ZActivityDetail::navigateToPDV() {
    // Refused until a stored row has been read, because whether the partner is on the device is
    // known only from that read.
    if (!stored_) return false;
    toPdV_ = true;
    const std::string number = model_.fields.partner.value_or("");
    const std::string role = model_.fields.partnerRole.value_or("");
    if (!read_.model().partnerOnDevice) {
        alerta(AlertTitles::kError, kDescargarDetalle);
        return false;
    }
    QPointer<RootViewController> menu = navigateDelegate_;
    if (kit::NavigationController* nav = navigationController()) nav->popViewController(false);
    if (menu) menu->selectedNavigateToPDV(QString::fromStdString(number), QString::fromStdString(role), shownRef());
    return true;
}

ZActivityRef ZActivityDetail::shownRef() const {
    // Built from the rows in hand at the moment of the call. The status is filled in only for an
    // open row that has one; for a closed activity it stays as ZActivityRef sets it up.
    ZActivityRef ref;
    ref.id = QString::fromStdString(model_.fields.id);
    ref.open = static_cast<bool>(open_);
    if (open_) {
        ref.object = open_;
        if (open_->STATUS()) ref.status = QString::fromStdString(*open_->STATUS());
    } else {
        ref.object = closed_;
    }
    return ref;
}

void ZActivityDetail::navigateBack() {
    kit::NavigationController* nav = navigationController();
    if (!nav || nav->viewControllers().size() < 2) return;
    // Goes to the second screen of the stack, not to the first. With screens A, B and this one
    // stacked, B is shown; the size test above makes index 1 valid.
    nav->popToViewController(nav->viewControllers()[1], false);
}

void ZActivityDetail::alerta(const QString& title, const QString& message) const {
    kit::AlertView(title, message, nullptr, ButtonTexts::kAceptar).show();
}

// --- table ---

std::vector<ZActivityDetail::Section> ZActivityDetail::sections() const {
    // The position in this list is the table's section number. The next visit stands last, so
    // leaving it out for an AM visit does not shift the other sections.
    if (!tieneActividad()) return {Section::Information};
    if (esVisitaAM()) return {Section::Information, Section::Objectives, Section::Results};
    return {Section::Information, Section::Objectives, Section::Results, Section::NextVisit};
}

// Turns a table section number into its meaning, or into nothing when it is out of range. Number 3
// is the next visit for an ordinary activity and nothing for an AM visit. Comparing the empty
// result with a Section gives false, which callers rely on.
std::optional<ZActivityDetail::Section> ZActivityDetail::sectionAt(int index) const {
    const auto all = sections();
    if (index < 0 || index >= static_cast<int>(all.size())) return std::nullopt;
    return all[static_cast<std::size_t>(index)];
}

int ZActivityDetail::numberOfSections(kit::TableView*) { return static_cast<int>(sections().size()); }

// Each list is followed by its comment; until the model is read the sections are empty, so that nothing typed is
// overwritten by the comments read.
int ZActivityDetail::numberOfRowsInSection(kit::TableView*, int section) {
    const auto which = sectionAt(section);
    if (!loaded_ || !which) return 0;
    switch (*which) {
        case Section::Information:
            return static_cast<int>(model_.header.size());
        case Section::Objectives:
            // The extra row is the comment. Three objectives give four rows: 0 to 2 are the
            // objectives and 3 is the comment, the index that heightForRowAtIndexPath and
            // cellForRowAtIndexPath look for.
            return static_cast<int>(model_.objectives.size()) + 1;
        case Section::Results:
            return static_cast<int>(model_.results.size()) + 1;
        case Section::NextVisit:
            // One row for the date and one for the comment, told apart by NextVisitRow.
            return 2;
    }
    return 0;
}

int ZActivityDetail::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath& ip) {
    const auto which = sectionAt(ip.section);
    // Must agree with cellForRowAtIndexPath on which row holds the comment, or a text box would
    // land in a row 40 high. With two results the comment is row 2.
    const bool comment = (which == Section::Objectives && ip.row == static_cast<int>(model_.objectives.size())) ||
                         (which == Section::Results && ip.row == static_cast<int>(model_.results.size())) ||
                         (which == Section::NextVisit && ip.row == static_cast<int>(NextVisitRow::Comment));
    return comment ? FILE_LOCAL::kCommentHeight : 40;
}

int ZActivityDetail::heightForHeaderInSection(kit::TableView*, int) { return 50; }

QWidget* ZActivityDetail::viewForHeaderInSection(kit::TableView*, int section) {
    const auto which = sectionAt(section);
    if (!which) return nullptr;
    // Indexed by the value of the Section enumerator, not by the section's position in the table,
    // so the order of the titles has to follow the order of the enum.
    static const char* const kTitles[] = {"Información Actividad", "Objetivo", "Resultado", "Próxima Visita"};
    auto* header = new CustomFlatHeader(QRect(0, 0, 600, 40));
    if (header->titleLabel()) header->titleLabel()->setText(QString::fromUtf8(kTitles[static_cast<int>(*which)]));
    // A closed, finished or unmodifiable activity gets the bare title; the buttons below are for
    // changing it.
    if (!open_ || model_.fields.status == ActivityRules::kFinished || !modifiable_) return header;
    const auto button = [header](const QString& title, const QRect& frame, std::function<void()> action) {
        auto* b = ZColorSelector::createFlatButton(header);
        b->setTitle(title);
        b->setGeometry(frame);
        b->setStyleSheet(QStringLiteral("background: transparent;"));
        kit::LayerStyle::of(b)->setBorder(1, Qt::black);
        b->addTarget([action = std::move(action)](kit::Control*) { action(); }, kit::ControlEvent::TouchUpInside);
        b->show();
        return b;
    };
    // Each selection button appears only if the activity's type has such entries at all, whether
    // or not some are already chosen.
    if (which == Section::Objectives && tieneObjetivos())
        button(kSeleccionarObjetivos, QRect(460, 6, 210, 36), foundation::guard(this, &ZActivityDetail::actionInsertObj));
    if (which == Section::Results && tieneResultados()) {
        button(kSeleccionarResultados, QRect(460, 6, 210, 36), foundation::guard(this, &ZActivityDetail::actionInsertResu));
        if (mostrarAcciones())
            button(kAcciones, QRect(47, 50, 180, 33), foundation::guard(this, &ZActivityDetail::mostrarAccionesOnline));
    }
    return header;
}

kit::TextView* ZActivityDetail::crearTexto(ActivityDetailModel::Comment c) {
    auto* view = new kit::TextView;
    view->setGeometry(10, 30, 600, 220);
    view->setFont(ZColorSelector::fontForTextWithSize(18));
    view->setTextColor(Qt::blue);
    view->setBackgroundColor(Qt::transparent);
    // Filled from the text kept by this object, not from the model, so a box rebuilt by a reload
    // shows what the user had typed. It is set before the signal is connected, so filling the box
    // does not count as an edit.
    view->setText(QString::fromStdString(comment(c)));
    view->setEditable(mode_ == Mode::Editable);
    ColumnRules::bindParameter(*view, ActivityDetailStore::commentColumns(), "ACTVT_UPDATE_COMMENTS", "IM_TEXT");
    // Each change goes to two places: comment(c) feeds rebuilt boxes and the closing, writer_ does
    // the storing. The writer is looked up at each change because adoptStoredRow and the closing
    // may have replaced it since the box was made.
    connect(view, &kit::TextView::textChanged, this, [this, c](const QString& t) {
        const std::string value = t.toStdString();
        comment(c) = value;
        if (writer_) writer_->edit(ActivityDetailModel::textId(c), value);
    });
    return view;
}

kit::TableViewCell* ZActivityDetail::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& ip) {
    using FILE_LOCAL::Comment;
    using FILE_LOCAL::newDetailCell;
    const auto which = sectionAt(ip.section);
    if (!which) return nullptr;
    const auto commentCell = [&](const QString& label, int width, Comment c, QPointer<kit::TextView>& slot) {
        auto* cell = newDetailCell(kit::TableViewCellStyle::Default);
        auto* title = new ZLabel(QRect(10, 0, width, 35), cell->contentView());
        title->setText(label);
        title->changeFontSize(18);
        title->widenToText();
        // The box is remembered in its slot so that showModel can ask whether it is being typed
        // in. The slot is a QPointer and turns null when the box is destroyed with its cell.
        slot = crearTexto(c);
        slot->setParent(cell->contentView());
        return cell;
    };
    const auto at = static_cast<std::size_t>(ip.row);
    switch (*which) {
        case Section::Information: {
            auto* cell = newDetailCell(kit::TableViewCellStyle::Value1);
            // A row beyond the header list gives blank labels instead of reading past its end.
            const bool known = at < model_.header.size();
            cell->textLabel()->setText(known ? ActivityHeader::etiqueta(model_.header[at].field) : QString());
            FILE_LOCAL::colour(cell->textLabel(), ZColor::greenTervalon(), 19);
            if (cell->detailTextLabel()) {
                cell->detailTextLabel()->setText(known ? model_.header[at].value : QString());
                FILE_LOCAL::colour(cell->detailTextLabel(), Qt::black, 17);
            }
            return cell;
        }
        case Section::Objectives: {
            // The row after the last objective is the comment. With no objectives that is row 0.
            if (at >= model_.objectives.size())
                return commentCell(QStringLiteral("Comentario Objetivo"), 180, Comment::Objective, coTextView_);
            // The first objective stands alone; the ones after it show their value beside the title.
            auto* cell = newDetailCell(at == 0 ? kit::TableViewCellStyle::Default : kit::TableViewCellStyle::Value1);
            cell->textLabel()->setText(model_.objectives[at].text);
            return cell;
        }
        case Section::Results: {
            if (at >= model_.results.size())
                return commentCell(QStringLiteral("Comentario Resultado"), 250, Comment::Result, crTextView_);
            auto* cell = newDetailCell(kit::TableViewCellStyle::Value1);
            const Row& row = model_.results[at];
            cell->textLabel()->setText(row.text);
            // Who answered is shown only for a result that is related to a lead and carries a
            // non-empty object id; other results show their text alone.
            if (cell->detailTextLabel() && row.leadRelated && row.objId && !row.objId->empty()) {
                cell->detailTextLabel()->setText(row.answeredBy);
                cell->detailTextLabel()->setFont(ZColorSelector::fontForTextWithSize(15));
            }
            return cell;
        }
        case Section::NextVisit:
            break;
    }
    // Only the next-visit section gets this far, since the other cases return from inside the
    // switch.
    if (ip.row == static_cast<int>(NextVisitRow::Comment))
        return commentCell(QStringLiteral("Comentario Próxima visita"), 250, Comment::NextVisit, nvTextView_);
    auto* cell = newDetailCell(kit::TableViewCellStyle::Value1);
    cell->textLabel()->setText(QStringLiteral("Fecha próxima visita"));
    if (cell->detailTextLabel()) {
        // A date chosen on this screen takes precedence over the stored one. Date and time test
        // the same condition, so the row does not mix a chosen date with a stored time.
        const auto date = nextVisitDate_ ? std::optional<mobile::Date>(nextVisitDate_->date()) : model_.fields.nextVisitDate;
        const auto time = nextVisitDate_ ? std::optional<mobile::Time>(nextVisitDate_->time()) : model_.fields.nextVisitTime;
        cell->detailTextLabel()->setText(ActivityHeader::obtenerFecha(date, time));
        FILE_LOCAL::colour(cell->detailTextLabel(), Qt::black, 17);
    }
    return cell;
}

void ZActivityDetail::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& ip) {
    table->deselectRowAtIndexPath(ip, false);
    // Comment boxes do not depend on this: they take their editable state when they are built.
    // Here only the date row and the result rows react.
    if (mode_ != Mode::Editable || !open_) return;
    const auto which = sectionAt(ip.section);
    if (which == Section::NextVisit && ip.row == static_cast<int>(NextVisitRow::Date))
        showPopOverForDate();
    else if (which == Section::Results && ip.row < static_cast<int>(model_.results.size()) && kAppGes == "GA" &&
             checkIfNeedPopUp(ip.row))
        actionInsertResu();
}

void ZActivityDetail::showPopOverForDate() {
    // An open popover is closed first, so that it can be presented again from the position worked
    // out below.
    if (popover_ && popover_->isPopoverVisible()) popover_->dismissPopover(true);
    if (!popover_) {
        // Used only when the picker is first made: the chosen next visit if there is one,
        // otherwise the current moment. The popover is then kept, and later openings show the same
        // picker.
        const QDateTime start =
            nextVisitDate_
                ? QDateTime(QDate(nextVisitDate_->date().year(), nextVisitDate_->date().month(), nextVisitDate_->date().day()),
                            QTime(nextVisitDate_->time().hour(), nextVisitDate_->time().minute()))
                : foundation::currentDate();
        auto* picker = new ZPickerViewController(start);
        picker->setDatePickerMode(ZPickerViewController::kModeDateAndTime);
        picker->setDelegate(this);
        popover_ = new kit::PopoverController(picker, this);
        popover_->setPopoverContentSize(QSize(320, 250), true);
    }
    const auto& all = sections();
    // The section's number is searched for rather than fixed, because it depends on the list
    // sections() returns. didSelectRowAtIndexPath calls this for a row of that very section, so
    // the search finds it.
    const int section = static_cast<int>(std::find(all.begin(), all.end(), Section::NextVisit) - all.begin());
    const kit::IndexPath row = kit::IndexPath::forRow(static_cast<int>(NextVisitRow::Date), section);
    QWidget* viewport = tableView()->viewport();
    QRect from = tableView()->rectForRowAtIndexPath(row, viewport);
    // Left of the row, where a pane beside the detail leaves room; where the detail starts at the window's edge
    // (held upright) the picker opens left of the date it changes, inside the row.
    const int width = popover_->popoverContentSize().width() + 2 * kit::PopoverController::kFrameWidth +
                      kit::PopoverController::kArrowLength + kit::PopoverController::kScreenMargin;
    // The popover needs its content width, a frame on both sides, the arrow and the margin. With
    // content 320 wide, a row starting 300 from the window's left edge is too close, and the date
    // label becomes the anchor. If the cell is not there, the row's rectangle stays.
    if (viewport->mapTo(viewport->window(), from.topLeft()).x() < width)
        if (kit::TableViewCell* cell = tableView()->cellForRowAtIndexPath(row); cell && cell->detailTextLabel()) {
            const QWidget* date = cell->detailTextLabel();
            from = QRect(date->mapTo(viewport, QPoint()), date->size());
        }
    popover_->presentPopoverFromRect(from, viewport, kit::PopoverController::ArrowDirection::Right, true);
}

void ZActivityDetail::changeDate(const QDateTime& date) {
    // Seconds are dropped: 14:35:20 in the picker is kept as 14:35:00.
    nextVisitDate_ = mobile::DateTime(mobile::Date(date.date().year(), date.date().month(), date.date().day()),
                                      mobile::Time(date.time().hour(), date.time().minute(), 0));
    // Kept on disk at once: the visit may stay open while the agenda and other screens are used, and the close
    // takes the stored date as its own.
    if (open_) ZActivityControl::guardarFechaProximaVisita(model_.fields.id, *nextVisitDate_);
    tableView()->reloadData();
}

// --- closing ---

void ZActivityDetail::leerCierre(std::function<void(const Cierre&)> then) {
    // finalizando_ covers both the test and the closing. A second tap while either runs is
    // ignored, and `then` is not called for it.
    if (!open_ || finalizando_) return;
    finalizando_ = true;
    // Copied before the worker starts, since the box may be typed in while the test runs.
    const std::optional<std::string> nextComment = comment(FILE_LOCAL::Comment::NextVisit);
    PackageDataWorker::runWithFailure(
        this, "del cierre de la actividad",
        [id = model_.fields.id, created = open_->isCreated(), type = model_.fields.type, next = nextVisitDate_.has_value(),
         nextComment, countQuota = kAppGes == "GA", this, then = std::move(then)] {
            // The quota check runs only where the representatives manage activations themselves.
            const Cierre cierre = ActivityClosing::test(id, created, type, next, nextComment, countQuota);
            return std::function<void()>([this, cierre, then] {
                // What `then` starts (the closing) holds the tap from here.
                finalizando_ = false;
                // The flag has to be down before this call: finalizeActivityInBackGround returns
                // at once while it is up, and the closing would not start.
                then(cierre);
            });
        },
        foundation::guard(this, [this] {
            // Also lowered on failure, or no later attempt to finish would get past the test at
            // the top.
            finalizando_ = false;
            alerta(AlertTitles::kError, ActivityClosing::kNoFinalizada);
        }));
}

std::optional<std::string> ZActivityDetail::encuestaAntesDeCerrar() const {
    if (!open_) return std::nullopt;
    const PdVItemSeleccionado& pdv = PdVItemSeleccionado::getInstance();
    // Gives the survey to ask for before closing, or nothing when the closing may go ahead. The
    // typology and role come from the shared point of sale, so the answer holds for the partner
    // showPartner adopted.
    if (!ActivitySurvey::pideEncuesta(model_.fields.type, pdv.tipologia(), pdv.soy(0), survey_,
                                      ActivitySurvey::hecha(model_.fields.id)))
        return std::nullopt;
    return survey_;
}

void ZActivityDetail::finalizarDesdeDetalle() {
    // Answered only while the screen lives, as every read of the closing is.
    leerCierre([this](const Cierre& cierre) {
        // Tested before `ok` because it has its own message: the server has not yet confirmed the
        // activity's creation.
        if (cierre.pendingCreated) {
            alerta(AlertTitles::kError, ActivityClosing::kPendienteCreacionServidor);
            return;
        }
        if (!cierre.ok) {
            alerta(AlertTitles::kError, cierre.error);
            return;
        }
        // Two ways to the closing. With a survey due, the closing starts from enviarEncuesta once
        // the answers are stored; otherwise it starts right here.
        if (const auto survey = encuestaAntesDeCerrar())
            mostrarEvaluacion(nullptr, *survey, model_.fields.id, false);
        else
            finalizeActivityInBackGround();
        navigationItem()->setRightBarButtonItems({});
    });
}

void ZActivityDetail::finalizeActivityInBackGround(std::function<void()> after) {
    if (!open_) {
        // Nothing is left to close, so the caller's continuation runs at once and is not left
        // waiting.
        if (after) after();
        return;
    }
    if (finalizando_) return;
    finalizando_ = true;
    using FILE_LOCAL::Comment;
    const std::string id = model_.fields.id;
    // The closing writes the edited comments itself, after the writes already queued.
    ClosingInput input;
    input.nextVisit = nextVisitDate_;
    input.nextComment = comment(Comment::NextVisit);
    input.countQuota = kAppGes == "GA";
    // The objective and result comments are passed on only if they were edited. The next-visit
    // comment goes along in any case in nextComment, and a second time in nextCommentEdited when
    // it was changed.
    if (writer_) {
        if (writer_->modified(ActivityDetailModel::textId(Comment::Objective)))
            input.objectiveComment = comment(Comment::Objective);
        if (writer_->modified(ActivityDetailModel::textId(Comment::Result))) input.resultComment = comment(Comment::Result);
        if (writer_->modified(ActivityDetailModel::textId(Comment::NextVisit)))
            input.nextCommentEdited = comment(Comment::NextVisit);
        // The edits now belong to the closing. A fresh writer knows of none, so leaving the screen
        // while the closing runs does not write the same comments again.
        writer_ = std::make_unique<ActivityCommentWriter>(id);
    }
    // The closing is the user's work: it is written whatever becomes of the screen, and its failure is told.
    QPointer<ZActivityDetail> self(this);
    PackageDataWorker::start("del cierre de la actividad", [self, id, input, after = std::move(after)] {
        // Starts out as the failure message, so an exception leaves it standing. The guarded
        // closing replaces it with its own result, and an empty value means success.
        std::optional<QString> failure = ActivityClosing::kNoFinalizada;
        try {
            failure = ActivityClosing::finalizeActivityGuarded(id, input);
        } catch (...) {
            MLOG_INFO("Exception: No se ha podido finalizar la actividad");
        }
        // Back on the main thread the message is shown even if the screen is gone, the screen is
        // updated only if it still lives, and `after` runs for success and failure alike.
        foundation::mainAsync([self, failure, after] {
            if (failure) kit::AlertView(AlertTitles::kError, *failure, nullptr, ButtonTexts::kAceptar).show();
            if (self) self->cierreTerminado(failure.has_value());
            if (after) after();
        });
    });
}

void ZActivityDetail::cierreTerminado(bool failed) {
    finalizando_ = false;
    // After a failure the mode stays as it was, so the user can correct the activity and try
    // again.
    if (!failed) mode_ = Mode::ReadOnly;
    navigationItem()->setRightBarButtonItems({});
    tableView()->reloadData();
    // The reload above redraws at once with the mode just set; this read then brings the rows as
    // the closing left them.
    load();
    if (fromHistory_ && navigationController()) navigationController()->popViewController(true);
}

// --- survey and pages ---

void ZActivityDetail::realizarEncuesta() {
    if (!open_) return;
    // The creation's state and the survey's rules as they are at the tap, read off the main thread; the survey
    // opens when they come.
    PackageDataWorker::run(this, "de la encuesta de la actividad",
                           [this, open = open_, partner = model_.fields.partner.value_or("")] {
                               // While the creation is still pending the survey's rules are not
                               // read at all, since the user only gets the message about the
                               // pending creation.
                               const bool pending = ActivityDetailStore::pendingCreation(open);
                               std::optional<std::string> survey;
                               if (!pending) try {
                                       survey = ActivitySurvey::hayEncuesta(partner);
                                   } catch (const std::exception& e) {
                                       MLOG_ERROR("No se pudieron leer las reglas de la encuesta: %@", std::string(e.what()));
                                   }
                               return std::function<void()>([this, pending, survey] {
                                   // Checked again because the activity may have been closed or
                                   // taken away while the worker was reading.
                                   if (!open_) return;
                                   if (pending)
                                       alerta(AlertTitles::kError, ActivitySurvey::kPendienteCreacion);
                                   else if (survey)
                                       mostrarEvaluacion(nullptr, *survey, model_.fields.id, true);
                               });
                           });
}

kit::ViewController* ZActivityDetail::mostrarEvaluacion(ZActivityRoot* controller, const std::string& survey, const std::string&,
                                                        bool desdeBotonEncuesta) {
    // Remembered for enviarEncuesta: with a controller the closing goes through it, and with null
    // this screen closes the activity itself.
    controlNavegacion_ = controller;
    const auto& factory = ShellScreens::shared().activitySurvey;
    // The survey screen comes from a factory registered with the shell. Without one, or without an
    // open activity, nothing is presented and the caller gets null.
    if (!factory || !open_) {
        MLOG_INFO("Encuesta no disponible");
        return nullptr;
    }
    ActivitySurveyRequest request;
    request.survey = QString::fromStdString(survey);
    // Always the screen's own activity.
    request.activityId = QString::fromStdString(model_.fields.id);
    request.desdeBotonEncuesta = desdeBotonEncuesta;
    request.done = foundation::guard(
        this, [this, desdeBotonEncuesta](bool finished, const std::string& surveyId, const SurveyLines& answers) {
            // A survey left unfinished stores nothing and starts no closing. For a finished one,
            // the button it was opened from decides whether the closing follows.
            if (!finished) return;
            if (desdeBotonEncuesta)
                enviarEncuestaSinFinalizarActividad(surveyId, answers);
            else
                enviarEncuesta(surveyId, answers);
        });
    kit::ViewController* screen = factory(request);
    if (!screen) return nullptr;
    screen->setModalPresentationStyle(kit::ModalPresentationStyle::FormSheet);
    screen->setModalTransitionStyle(kit::ModalTransitionStyle::CrossDissolve);
    // The survey screen knows its own sheet (narrower held upright).
    if (!screen->preferredContentSize().isValid()) screen->setPreferredContentSize(QSize(900, 620));
    presentViewController(screen, true);
    return screen;
}

void ZActivityDetail::crearRespuestasEncuesta(const std::string& surveyId, const SurveyLines& answers,
                                              std::function<void()> written) {
    if (!open_) return;
    // The answers are the user's work: written whatever becomes of the screen, and their failure is told.
    QPointer<ZActivityDetail> self(this);
    PackageDataWorker::start(
        "de las respuestas de la encuesta",
        [self, surveyId, answers, id = model_.fields.id, type = model_.fields.type.value_or(""), written = std::move(written)] {
            bool kept = false;
            try {
                ActivitySurvey::enviarRespuestas(surveyId, id, type, answers, mobile::DateTime::now().date());
                kept = true;
            } catch (const std::exception& e) {
                MLOG_INFO("%@", std::string(e.what()));
            } catch (...) {
                MLOG_INFO("Exception: No se han podido guardar las respuestas");
            }
            foundation::mainAsync([self, kept, id, written] {
                // `written` runs only when the answers were stored and the screen still lives. A
                // failure is reported without asking for the screen, and the done mark is cleared,
                // so that colocarBotones and encuestaAntesDeCerrar can offer the survey again.
                if (kept) {
                    if (self && written) written();
                    return;
                }
                // Not kept: the survey may be answered again, and the representative knows.
                ActivitySurvey::olvidarHecha(id);
                kit::AlertView(AlertTitles::kError, ActivitySurvey::kErrorRespuestas, nullptr, ButtonTexts::kAceptar).show();
            });
        });
}

void ZActivityDetail::enviarEncuesta(const std::string& surveyId, const SurveyLines& answers) {
    // Without its answers the visit is not closed: the survey is asked for again next time.
    crearRespuestasEncuesta(surveyId, answers, foundation::guard(this, [this] {
                                // Reached only after the answers are stored. The controller given
                                // to mostrarEvaluacion takes the closing over; with none, it is
                                // done here.
                                if (controlNavegacion_)
                                    controlNavegacion_->finalizarYCerrar();
                                else
                                    finalizeActivityInBackGround();
                            }));
}

void ZActivityDetail::enviarEncuestaSinFinalizarActividad(const std::string& surveyId, const SurveyLines& answers) {
    QList<kit::BarButtonItem*> right = navigationItem()->rightBarButtonItems();
    if (right.size() == 2)
        navigationItem()->setRightBarButtonItems({right.front()});
    else if (right.size() == 1)
        navigationItem()->setRightBarButtonItems({});
    // The survey was opened from its own button, so the visit stays open: the empty callback means
    // nothing follows once the answers are stored.
    crearRespuestasEncuesta(surveyId, answers, {});
}

kit::ViewController* ZActivityDetail::abrirPagina(int tipo) {
    const auto& factory = ShellScreens::shared().webPageWithRequest;
    WebPageScreenRequest request;
    request.url = WebAddresses::ldapServlet();
    request.tipo = tipo;
    request.pdv = textOf(model_.fields.partner);
    kit::ViewController* page = factory ? factory(request) : nullptr;
    // Returns before the flag below is raised. Raised without a page, it would make
    // viewWillDisappear skip the next real leaving, with its flush of the comments.
    if (!page) return nullptr;
    // Raised before the page is presented, because presenting it can make this screen disappear,
    // and viewWillDisappear must find the flag already set.
    fromVerUltimaEvaluacion_ = true;
    foundation::NotificationCenter::defaultCenter().post(kNotificationVerUltima, this);
    presentViewController(page, true);
    return page;
}

// The two pages differ only in the `tipo` sent with the request; address and point of sale are the
// same.
kit::ViewController* ZActivityDetail::verUltimaEvaluacion() { return abrirPagina(5); }
kit::ViewController* ZActivityDetail::mostrarAccionesOnline() { return abrirPagina(4); }

// --- objective and result form ---

bool ZActivityDetail::tieneObjetivos() const { return model_.typeHasObjectives; }

bool ZActivityDetail::tieneResultados() const { return model_.typeHasResults; }

bool ZActivityDetail::mostrarAcciones() const {
    std::vector<FormCode> codes;
    // The rule looks at code and group only, so the third member of FormCode is left empty.
    for (const auto& r : model_.results) codes.push_back({r.code, r.group, {}});
    return ActivityFormRules::mostrarAcciones(codes);
}

bool ZActivityDetail::checkIfNeedPopUp(int index) const {
    // An index outside the results, negative ones included, answers false before the list is
    // touched.
    return index >= 0 && index < static_cast<int>(model_.results.size()) &&
           model_.results[static_cast<std::size_t>(index)].leadRelated;
}

void ZActivityDetail::actionInsertObj() { abrirFormulario(true); }
void ZActivityDetail::actionInsertResu() { abrirFormulario(false); }

void ZActivityDetail::abrirFormulario(bool forObj) {
    if (!open_) return;
    // The type's value list and the rows the form edits, as they are at the tap, read off the main thread.
    struct FormRead {
        std::vector<FormValueRow> values;
        ActivityDetailModel::EditableRows rows;
        FormLines lines;
    };
    PackageDataWorker::run(
        this, "del formulario de la actividad", [this, forObj, type = model_.fields.type.value_or(""), id = model_.fields.id] {
            // The rows are held by a shared pointer, so copying the returned function copies only
            // the pointer and the lists are not duplicated on their way to the main thread.
            auto read = std::make_shared<FormRead>();
            read->values = ActivityDetailStore::formValues(type, forObj);
            read->rows = ActivityDetailModel::editableRows(id);
            read->lines = ActivityFormStore::lines(id, forObj);
            return std::function<void()>([this, forObj, read] {
                // Moves the lists out, which leaves the shared object empty; the function is good
                // for one call.
                presentarFormulario(forObj, std::move(read->values), std::move(read->rows), std::move(read->lines));
            });
        });
}

void ZActivityDetail::presentarFormulario(bool forObj, std::vector<FormValueRow> values, ActivityDetailModel::EditableRows rows,
                                          FormLines lines) {
    // The activity may have been closed or gone while the form's rows were read.
    if (!open_ || presentedViewController()) return;
    // Counted before `values` is moved into the form below; afterwards the list could no longer be
    // relied on.
    const std::size_t categories = ActivityFormRules::createTitles(values).size();
    // The form edits one side at a time: for objectives the results list is passed empty, and the
    // other way round. It also shares the open row with this screen.
    auto* form = new ZActivityForm(forObj ? QStringLiteral("Objetivos") : QStringLiteral("Resultados"), std::move(values), forObj,
                                   forObj ? std::move(rows.objectives) : ZActivityForm::Objectives(),
                                   forObj ? ZActivityForm::Results() : std::move(rows.results), std::move(lines), open_);
    form->setDelegate(this);
    form->setModalPresentationStyle(kit::ModalPresentationStyle::FormSheet);
    form->setModalTransitionStyle(kit::ModalTransitionStyle::CrossDissolve);
    // The size depends on the side edited, the number of titles and whether the device is held
    // upright, the last being the negated landscape test.
    form->setPreferredContentSize(
        ActivityFormRules::preferredSize(forObj, categories, !kit::isLandscape(kit::Window::statusBarOrientation())));
    presentViewController(form, true);
}

// Reads the activity again so that changed objectives and results appear. Comments being written
// survive it, since showModel takes those from the model only the first time.
void ZActivityDetail::updateView() { load(); }

QWidget* ZActivityDetail::getView() { return view(); }
