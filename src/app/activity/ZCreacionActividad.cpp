/*
 * Backs the form that creates an activity: it reads types, partners and objectives on a worker,
 * keeps the user's choices and writes the result. Agenda mode starts without a partner, while the
 * other two modes start from a key and a role. pInterlocutor_ (0 point of sale, 1 distributor,
 * negative none) steers which list, header and role are used. A tap passes from
 * accionNuevaActividad through the checks and, if needed, a confirmation to creacionActividad, and
 * creacionTerminada ends it. Worker code takes its inputs by value and hands results back in a
 * function that updates the form.
 */
#include "app/activity/ZCreacionActividad.h"

#include "SUP_MIRVOMIRVODB.h"
#include "app/activity/ActivityBars.h"
#include "app/activity/CreationRules.h"
#include "app/activity/CreationTexts.h"
#include "app/activity/ZActivityControl.h"
#include "app/activity/ZObjectiveSelector.h"
#include "app/activityrules/ActivityRules.h"
#include "app/common/AlertTitles.h"
#include "app/common/ButtonTexts.h"
#include "app/common/OptionalText.h"
#include "app/common/PackageDataWorker.h"
#include "app/common/SameNameRows.h"
#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZUIButton.h"
#include "app/config/Edition.h"
#include "app/settings/ZSettingController.h"
#include "kit/controls/DatePicker.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/drawing/ViewAnimation.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "mobile/db/DatabaseScope.h"
#include "mobile/log/Logger.h"

#include <QDateTime>
#include <QLabel>

#include <algorithm>

namespace {
namespace FILE_LOCAL {

// Tells the confirmation apart from the plain message alerts; clickedButtonAtIndex ignores any
// other tag.
constexpr int kConfirmTag = 7301;

}  // namespace FILE_LOCAL
}  // namespace

using NuevaActividad = ActivityCreationData::NewActivity;

ZCreacionActividad::ZCreacionActividad(QObject* parent) : ZCreacionActividad(Mode::Agenda, {}, {}, parent) {}

ZCreacionActividad::ZCreacionActividad(Mode mode, const QString& partner, const QString& role, QObject* parent)
    : kit::ViewController(parent), mode_(mode), db_(SUP_MIRVOMIRVODB::instance()) {
    // Runs when the types have been read. The partner found goes to the header of the requested
    // role: "P" fills cabeceraPdV_, any other role cabeceraDist_. If none was found, both headers
    // stay as they were.
    tipos_.onShown([this](const TiposLeidos& leidos) {
        if (leidos.partner) (rolPedido_ == QStringLiteral("P") ? cabeceraPdV_ : cabeceraDist_) = leidos.partner;
        mostrarTipos();
    });
    if (mode == Mode::Agenda) return;
    clavePedida_ = partner.toStdString();
    rolPedido_ = role;
    // A role other than "P" or "D" leaves pInterlocutor_ at its declared value.
    if (role == QStringLiteral("P"))
        pInterlocutor_ = 0;
    else if (role == QStringLiteral("D"))
        pInterlocutor_ = 1;
}

ZCreacionActividad* ZCreacionActividad::initConInterlocutor(const QString& partner, const QString& role, QObject* parent) {
    return new ZCreacionActividad(Mode::Partner, partner, role, parent);
}

ZCreacionActividad* ZCreacionActividad::initVistaIndirecto(const QString& partner, const QString& role, QObject* parent) {
    return new ZCreacionActividad(Mode::Indirect, partner, role, parent);
}

ZCreacionActividad::~ZCreacionActividad() = default;

// Gives null for a row other than these four, so the result has to be tested.
kit::TextField* ZCreacionActividad::campoTexto(const QString& row) const {
    if (row == CreationTexts::kDescripcion) return tfDescripcion_;
    if (row == CreationTexts::kCodigoPostal) return tfCodPostal_;
    if (row == CreationTexts::kDireccion) return tfDireccion_;
    if (row == CreationTexts::kNombrePdV) return tfRazonSocial_;
    return nullptr;
}

// --- types and partners ---

void ZCreacionActividad::cargarTipos() {
    // The inputs are copied before the load starts, so the worker does not read members that the
    // form may change meanwhile.
    const bool agenda = mode_ == Mode::Agenda;
    const bool indirect = mode_ == Mode::Indirect;
    const int kind = pInterlocutor_;
    const std::string key = clavePedida_;
    const QString role = rolPedido_;
    tipos_.load([agenda, indirect, kind, key, role, db = db_] {
        mobile::DatabaseScope scope(db);
        TiposLeidos leidos;
        if (agenda) {
            leidos.types = ActivityCreationData::agendaTypes();
        } else {
            // The partner has to be read before the types, because its front is an argument of
            // partnerTypes. A partner that is not found passes on an empty front, and the types
            // are read all the same.
            leidos.partner = ActivityCreationData::partner(key, role);
            leidos.types =
                ActivityCreationData::partnerTypes(indirect, kind, leidos.partner ? leidos.partner->front : std::nullopt);
        }
        return leidos;
    });
}

// More than a question: it stores the kind in pInterlocutor_, and with it switches the list, the
// header and the role that the other methods use. A negative kind means that the type needs no
// partner.
bool ZCreacionActividad::necesitaInterlocutor(const std::string& code) {
    pInterlocutor_ = CreationRules::necesitaInterlocutor(code);
    return pInterlocutor_ >= 0;
}

// Null while no types have been read, and when the index lies past the end: with three types,
// index 3 gives null. Callers take null as "no type chosen".
std::optional<std::string> ZCreacionActividad::tipoElegido() const {
    if (tipos_.model().types.empty() || pTipoActividad_ >= static_cast<int>(tipos_.model().types.size())) return std::nullopt;
    return tipos_.model().types[static_cast<std::size_t>(pTipoActividad_)].code;
}

void ZCreacionActividad::cargarCandidatos(const std::string& code) {
    // The full list and both filtered ones are emptied before the new read, so partners of the
    // former type cannot be offered for this one. candidatosLeidos_ stays false until the answer
    // arrives, which keeps the notice of an empty list away while loading.
    candidatos_.clear();
    nombresPlegados_.clear();
    candidatosLeidos_ = false;
    pdv_.clear();
    dist_.clear();
    // Read here and captured, so the worker does not have to ask the settings.
    const QString user = ZSettingController::upperCaseSyncUser();
    PackageDataWorker::run(this, "de los interlocutores", [this, code, user, db = db_]() -> std::function<void()> {
        mobile::DatabaseScope scope(db);
        auto candidatos = ActivityCreationData::candidates(code, user);
        return [this, candidatos = std::move(candidatos)]() mutable { mostrarCandidatos(std::move(candidatos)); };
    });
}

void ZCreacionActividad::mostrarCandidatos(std::vector<Head> candidatos) {
    candidatos_ = std::move(candidatos);
    candidatosLeidos_ = true;
    // Folded once: a keystroke is then one pass over the names, without a query.
    nombresPlegados_.clear();
    // Kept parallel to candidatos_: the filter uses one index for both, so the two must have the
    // same length and order whenever either changes.
    nombresPlegados_.reserve(candidatos_.size());
    for (const auto& h : candidatos_) nombresPlegados_.push_back(CreationRules::folded(textOf(h.name)));
    std::vector<SameNameRows::Row> rows;
    rows.reserve(candidatos_.size());
    for (const auto& h : candidatos_) rows.push_back({textOf(h.name), textOf(h.town), QString::fromStdString(h.key)});
    const std::vector<QString> beside = SameNameRows::besideNames(rows);
    // Has to be done before the filtering below, which copies candidates into the shown list; a
    // text set later would not reach those copies.
    for (std::size_t i = 0; i < candidatos_.size(); ++i) candidatos_[i].besideName = beside[i];
    // What was typed while they were read applies to them.
    buscandoInterlocutoresEnTabla(searchBar_ ? searchBar_->text() : QString());
}

void ZCreacionActividad::buscandoInterlocutoresEnTabla(const QString& text) {
    // Kind 0 fills pdv_ and any other kind dist_. actualizarAvisoInterlocutores chooses in the
    // same way, so the notice speaks of the list just filtered.
    auto& shown = pInterlocutor_ == 0 ? pdv_ : dist_;
    // Always over the full list, so that deleting characters widens the result again.
    const QString folded = CreationRules::folded(text);
    shown.clear();
    // An empty text keeps everybody. With three candidates of which only the second matches, the
    // shown list holds one copy; clearing the text brings back all three in their original order.
    for (std::size_t i = 0; i < candidatos_.size(); ++i)
        if (folded.isEmpty() || CreationRules::matches(nombresPlegados_[i], folded)) shown.push_back(candidatos_[i]);
    if (contenedorBP_) contenedorBP_->reloadData();
    actualizarAvisoInterlocutores();
}

void ZCreacionActividad::actualizarAvisoInterlocutores() {
    const auto& shown = pInterlocutor_ == 0 ? pdv_ : dist_;
    // All four conditions are needed: the list exists, its reading has ended, no partner is held
    // yet and nothing is left to show. If one fails, the notice is hidden but kept for the next
    // time.
    const bool empty = contenedorBP_ && candidatosLeidos_ && !partnerHeld() && shown.empty();
    if (!empty) {
        if (avisoBP_) avisoBP_->hide();
        return;
    }
    if (!avisoBP_) {
        // Over the list, as its first lines: an empty list with no word looks like one still loading.
        avisoBP_ = new QLabel(contenedorBP_);
        avisoBP_->setGeometry(10, 10, 290, 90);
        avisoBP_->setWordWrap(true);
        avisoBP_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // Lets clicks through to the list, which the label would otherwise cover.
        avisoBP_->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // The second argument separates having no candidates at all from having some that the typed
    // text filters out.
    avisoBP_->setText(
        CreationRules::avisoSinInterlocutores(pInterlocutor_, !candidatos_.empty(), searchBar_ ? searchBar_->text() : QString()));
    avisoBP_->show();
    avisoBP_->raise();
}

QString ZCreacionActividad::avisoInterlocutores() const {
    // isHidden() looks at the label's own state. isVisible() would also be false while a parent is
    // not on screen, and the text would be lost.
    return avisoBP_ && !avisoBP_->isHidden() ? avisoBP_->text() : QString();
}

// For a distributor the headers are tried in a fixed order: cabeceraPdV_, cabeceraDist_,
// cabeceraDistHead_. claveInterlocutor follows the same order, so name and key belong to one
// partner. A type without a partner yields the typed description, even an empty one.
std::optional<std::string> ZCreacionActividad::obtenerNombreInterlocutor() const {
    if (pInterlocutor_ == 0) return cabeceraPdV_ ? cabeceraPdV_->name : std::nullopt;
    if (pInterlocutor_ == 1) {
        if (cabeceraPdV_) return cabeceraPdV_->name;
        if (cabeceraDist_) return cabeceraDist_->name;
        if (cabeceraDistHead_) return cabeceraDistHead_->name;
        return std::nullopt;
    }
    return vDescripcion_.toStdString();
}

// Unlike the name, the key has no substitute: without a partner it is null, and
// accionNuevaActividad then skips the search for open activities.
std::optional<std::string> ZCreacionActividad::claveInterlocutor() const {
    if (pInterlocutor_ == 0) return cabeceraPdV_ ? std::optional<std::string>(cabeceraPdV_->key) : std::nullopt;
    if (pInterlocutor_ == 1) {
        if (cabeceraPdV_) return cabeceraPdV_->key;
        if (cabeceraDist_) return cabeceraDist_->key;
        if (cabeceraDistHead_) return cabeceraDistHead_->key;
    }
    return std::nullopt;
}

bool ZCreacionActividad::partnerHeld() const { return cabeceraPdV_ || cabeceraDist_ || cabeceraDistHead_; }

// --- checks and creation ---

bool ZCreacionActividad::comprobarCampos() const {
    return CreationRules::comprobarCampos({tipoElegido(), partnerHeld(), planificacion_, vDireccion_, vCodigoPostal_});
}

// Without a start the answer is false, so a missing date is not reported as a weekend.
bool ZCreacionActividad::comprobarFinSemana() const {
    return planificacion_ && CreationRules::comprobarFinSemana(*planificacion_);
}

void ZCreacionActividad::accionNuevaActividad() {
    if (creando()) return;
    // A start the user did not pick is taken from the moment of the tap, not from when the form was drawn.
    if (planificacion_ && !planificacionElegida_) planificacion_ = CreationRules::siguienteHueco(mobile::DateTime::now());
    // Comes after the start has been brought up to date, so that both checks judge the date that
    // will be written. Each failing check returns, and one tap shows at most one of these
    // messages.
    if (!comprobarCampos()) {
        kit::AlertView(QStringLiteral("Mensaje"), CreationTexts::kCamposObligatorios, nullptr, CreationTexts::kAceptar).show();
        return;
    }
    if (comprobarFinSemana()) {
        kit::AlertView(AlertTitles::kError, CreationTexts::kFinSemana, nullptr, CreationTexts::kAceptar).show();
        return;
    }
    // Null when the type needs no partner or no key is held. There is then no partner to look up,
    // and the creation begins at once.
    const std::optional<std::string> key = pInterlocutor_ >= 0 ? claveInterlocutor() : std::nullopt;
    if (!key) {
        creacionActividad();
        return;
    }
    // The partner's open activities are read on the worker; the tap waits for them.
    comprobacion_.run(
        this, "de las actividades del interlocutor",
        [this, key = *key, db = db_]() -> std::function<void()> {
            mobile::DatabaseScope scope(db);
            const bool existe = ActivityCreationData::hasOpenActivity(key);
            // The worker only brings back the answer; what follows from it is decided in
            // actividadesComprobadas.
            return [this, existe] { actividadesComprobadas(existe); };
        },
        [] { kit::AlertView(AlertTitles::kError, CreationTexts::kErrorCreacion, nullptr, CreationTexts::kAceptar).show(); });
}

// An open activity with the same partner does not forbid another one; it only asks the user first.
void ZCreacionActividad::actividadesComprobadas(bool existe) {
    if (!existe) {
        creacionActividad();
        return;
    }
    kit::AlertView confirm(QStringLiteral("Mensaje"), CreationTexts::kYaExiste.arg(textOf(obtenerNombreInterlocutor())), this,
                           ButtonTexts::kCancelar, {QStringLiteral("Crear")});
    // The answer comes back through clickedButtonAtIndex, which recognises this alert by the tag,
    // so it must be set before showing.
    confirm.setTag(FILE_LOCAL::kConfirmTag);
    confirm.show();
}

void ZCreacionActividad::clickedButtonAtIndex(kit::AlertView& alert, int index) {
    if (alert.tag() != FILE_LOCAL::kConfirmTag) return;
    if (index == alert.cancelButtonIndex()) {
        MLOG_INFO("El usuario ha cancelado la creación");
        return;
    }
    // The form's checks are not run again here; creacionActividad itself still tests the type, the
    // start and a writing in progress.
    creacionActividad();
}

void ZCreacionActividad::creacionActividad() {
    const auto code = tipoElegido();
    // Reached straight from the tap, after the search for open activities or from the
    // confirmation, so it makes its own tests. creando_ stops a second call from writing the
    // activity twice.
    if (!code || !planificacion_ || creando_) return;
    // The button stays off while the writing runs, whichever path started it.
    creando_ = true;
    if (crearActividad_) crearActividad_->setEnabled(false);
    // Everything is gathered into one value that the worker receives as a copy; later edits in the
    // form do not alter what is being written.
    NuevaActividad n;
    n.code = *code;
    n.typeText = tipos_.model().types[static_cast<std::size_t>(pTipoActividad_)].text.toStdString();
    n.bpRol = pInterlocutor_ == 1   ? CreationRules::kDistributorRole
              : pInterlocutor_ == 0 ? CreationRules::kPointOfSaleRole
                                    : std::string();
    // Without a partner both the role and the number are empty strings, not nulls.
    n.bpNumber = pInterlocutor_ >= 0 ? claveInterlocutor().value_or("") : std::string();
    n.start = *planificacion_;
    n.description = CreationRules::descripcion(n.code, n.typeText, obtenerNombreInterlocutor());
    // Only the type's code decides this flag. Street and post code are copied in either case.
    n.address = n.code == ActivityRules::kAddressType;
    n.street = vDireccion_.toStdString();
    n.postCode = vCodigoPostal_.toStdString();
    n.description0 = vDescripcion_.toStdString();
    // The company name and the objectives are set only if the form holds them; otherwise the
    // fields keep the defaults of NewActivity.
    if (vRazonSocial_) n.companyName = vRazonSocial_->toStdString();
    if (listadoObjetivos_) n.objectives = *listadoObjetivos_;
    // Success and failure both end in creacionTerminada, the step that clears creando_. An outcome
    // that skipped it would leave the form refusing every later attempt.
    PackageDataWorker::runWithFailure(
        this, "de la actividad nueva",
        [this, n, db = db_] {
            // The screen's own database, which it read the choices from.
            mobile::DatabaseScope scope(db);
            ActivityCreationData::write(n);
            return std::function<void()>([this] { creacionTerminada(true); });
        },
        [this] { creacionTerminada(false); });
}

void ZCreacionActividad::creacionTerminada(bool ok) {
    creando_ = false;
    if (!ok) {
        // Nothing was written: the representative may try again.
        if (crearActividad_) crearActividad_->setEnabled(true);
        kit::AlertView(AlertTitles::kError, CreationTexts::kErrorCreacion, nullptr, CreationTexts::kAceptar).show();
        return;
    }
    // The button is not enabled again after a success. The form is dismissed only if it was
    // presented; the delegate is told in either case, but never after a failure.
    if (presentingViewController()) dismissViewController(true);
    if (delegado_) delegado_->refrescoDatosActividad();
}

void ZCreacionActividad::mostrarFormularioObjetivos() {
    const auto code = tipoElegido();
    if (!code) return;
    // The type's objectives are read on the worker; the sheet opens with them.
    lecturaObjetivos_.run(this, "de los objetivos del tipo", [this, code = *code, db = db_]() -> std::function<void()> {
        mobile::DatabaseScope scope(db);
        auto entries = ZObjectiveSelector::read(code);
        // The lambda is mutable so that the entries can be moved out of it into the selector
        // instead of being copied.
        return [this, entries = std::move(entries)]() mutable { presentarObjetivos(std::move(entries)); };
    });
}

void ZCreacionActividad::presentarObjetivos(std::vector<Objective> entries) {
    auto* selector = new ZObjectiveSelector(std::move(entries));
    // Set before presenting, so the selector can ask estaSeleccionado and report through
    // addObjetivo and removeObjetivo from the start.
    selector->setDelegate(this);
    selector->setModalPresentationStyle(kit::ModalPresentationStyle::FormSheet);
    selector->setModalTransitionStyle(kit::ModalTransitionStyle::CrossDissolve);
    // Three categories or more get the tall sheet, 660 by 720; one or two get 660 by 400.
    selector->setPreferredContentSize(selector->categs().size() > 2 ? QSize(660, 720) : QSize(660, 400));
    presentViewController(selector, true);
    setSize(altoVista_);
}

void ZCreacionActividad::addObjetivo(const Objective& objetivo) {
    // The list comes into being with the first objective. Until then it is null, and
    // creacionActividad leaves the objectives of the new activity untouched.
    if (!listadoObjetivos_) listadoObjetivos_.emplace();
    listadoObjetivos_->push_back(objetivo);
    if (contenedor_) contenedor_->reloadData();
}

void ZCreacionActividad::removeObjetivo(const Objective& objetivo) {
    if (!listadoObjetivos_) return;
    // Erases every entry that sameObjective matches, not just the first. Removing the last one
    // leaves an empty list, not a null one.
    std::erase_if(*listadoObjetivos_, [&](const Objective& o) { return ActivityCreationData::sameObjective(o, objetivo); });
    if (contenedor_) contenedor_->reloadData();
}

// Uses the same comparison as removeObjetivo, so whatever is reported as selected here is also
// what a removal finds.
bool ZCreacionActividad::estaSeleccionado(const Objective& objetivo) {
    if (!listadoObjetivos_) return false;
    return std::any_of(listadoObjetivos_->begin(), listadoObjetivos_->end(),
                       [&](const Objective& o) { return ActivityCreationData::sameObjective(o, objetivo); });
}
