#include "app/activity/ZCreacionActividad.h"

#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOACTVT_OBJECTIVE_CUST.h"
#include "SUP_MIRVOACTVT_TYPE_CUST.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVORESELLER.h"
#include "app/activity/ActivityBars.h"
#include "app/activity/CreationRules.h"
#include "app/activity/CreationTexts.h"
#include "app/activity/ZActivityControl.h"
#include "app/activity/ZObjectiveSelector.h"
#include "app/activityrules/ActivityRules.h"
#include "app/common/ButtonTexts.h"
#include "app/common/OptionalText.h"
#include "app/common/PackageDataWorker.h"
#include "app/common/Utils.h"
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
#include "mobile/db/Transaction.h"
#include "mobile/log/Logger.h"

#include <QDateTime>

#include <algorithm>

namespace creacion_actividad_detail {

constexpr int kConfirmTag = 7301;

// Everything the writing needs, taken on the main thread.
struct NuevaActividad {
    std::string code;
    std::string typeText;
    std::string bpRol;
    std::string bpNumber;
    mobile::DateTime start;
    std::string description;
    bool address = false;
    std::string street, postCode, description0;
    std::optional<std::string> companyName;
    std::vector<ZCreacionActividad::Objective> objectives;
};

void write(const NuevaActividad& n) {
    auto a = SUP_MIRVOACTVT_ACTIVE::getInstance();
    mobile::Transaction transaction(SUP_MIRVOMIRVODB::instance(), mobile::Transaction::Inner::Join);
    a->setBP_ROL(n.bpRol);
    a->setBP_NUMBER(n.bpNumber);
    int duration = ZActivityControl::duracionTipo(n.code);
    if (duration == 0) duration = ActivityRules::kDefaultDuration;
    const auto end = ActivityRules::plusMinutes(n.start, duration);
    a->setDATE_INI(n.start.date());
    a->setTIME_INI(n.start.time());
    a->setDATE_FIN(end.date());
    a->setTIME_FIN(end.time());
    a->setACTVT_TYPE(n.code);
    a->setACTVT_CAT(CreationRules::kManualCreation);
    a->setACTVT_DESC(n.description);
    const auto window = ActivityRules::planningWindow(n.start, duration);
    a->setDATE_MAX_INI(window.ini);
    a->setDATE_MAX_FIN(window.fin);
    a->setACTVT_ID(ZActivityControl::generacionIdVirtual());
    a->setSTATUS(ActivityRules::kPlanned);
    a->setSTREET(n.address ? n.street : std::string());
    a->setPOST_CODE(n.address ? n.postCode : std::string());
    a->setCOMPANY_NAME(n.address && n.companyName ? *n.companyName : std::string());
    if (n.address) a->setACTVT_DESC(n.description0);
    ZActivityControl::crearResponsableParaActividad(a);
    ZActivityControl::crearObjetivosParaActividad(a, n.objectives);
    a->setCRUSR(ZSettingController::upperCaseSyncUser().toStdString());
    a->CREATE_ACTVT();
    transaction.commit();
}

}  // namespace creacion_actividad_detail

using creacion_actividad_detail::NuevaActividad;

ZCreacionActividad::ZCreacionActividad(QObject* parent) : ZCreacionActividad(Mode::Agenda, {}, {}, parent) {}

ZCreacionActividad::ZCreacionActividad(Mode mode, const QString& partner, const QString& role, QObject* parent)
    : kit::ViewController(parent), mode_(mode), db_(SUP_MIRVOMIRVODB::instance()) {
    if (mode == Mode::Agenda) return;
    esDetalle_ = true;
    esVistaIndirecto_ = mode == Mode::Indirect;
    if (role == QStringLiteral("P")) {
        pInterlocutor_ = 0;
        cabeceraPdV_ = SUP_MIRVOPDV_HEAD::findByPrimaryKey(partner.toStdString());
    } else if (role == QStringLiteral("D")) {
        pInterlocutor_ = 1;
        cabeceraDist_ = SUP_MIRVORESELLER::findByPrimaryKey(partner.toStdString());
    }
}

ZCreacionActividad* ZCreacionActividad::initConInterlocutor(const QString& partner, const QString& role, QObject* parent) {
    return new ZCreacionActividad(Mode::Partner, partner, role, parent);
}

ZCreacionActividad* ZCreacionActividad::initVistaIndirecto(const QString& partner, const QString& role, QObject* parent) {
    return new ZCreacionActividad(Mode::Indirect, partner, role, parent);
}

ZCreacionActividad::~ZCreacionActividad() = default;

kit::TextField* ZCreacionActividad::campoTexto(const QString& row) const {
    if (row == CreationTexts::kDescripcion) return tfDescripcion_;
    if (row == CreationTexts::kCodigoPostal) return tfCodPostal_;
    if (row == CreationTexts::kDireccion) return tfDireccion_;
    if (row == CreationTexts::kNombrePdV) return tfRazonSocial_;
    return nullptr;
}

// --- types and partners ---

std::vector<ZCreacionActividad::Type> ZCreacionActividad::obtenerTiposActividad() const {
    const TypeSource source = CreationRules::agendaSource(kAppType, kAppGes);
    mobile::ObjectList<SUP_MIRVOACTVT_TYPE_CUST> base;
    switch (source) {
        case TypeSource::ZS:
            base = SUP_MIRVOACTVT_TYPE_CUST::findByPrefACTVT_TYPE("ZS%");
            break;
        case TypeSource::ZP:
            base = SUP_MIRVOACTVT_TYPE_CUST::findActvtTypeForGC_QELT();
            break;
        case TypeSource::GA:
            base = SUP_MIRVOACTVT_TYPE_CUST::findActvtTypeForGA_QELT();
            break;
        case TypeSource::None:
            return {};
    }
    std::vector<Type> types;
    for (const auto& t : base)
        if (CreationRules::offeredInAgenda(source, t->ACTVT_TYPE())) types.push_back(t);
    for (const auto& t : SUP_MIRVOACTVT_TYPE_CUST::findByPrefACTVT_TYPE("ZG%")) types.push_back(t);
    return types;
}

std::vector<ZCreacionActividad::Type> ZCreacionActividad::obtenerTipoActividadParaInterlocutor() const {
    mobile::ObjectList<SUP_MIRVOACTVT_TYPE_CUST> base;
    switch (CreationRules::partnerSource(kAppType, kAppGes)) {
        case TypeSource::GA:
            base = SUP_MIRVOACTVT_TYPE_CUST::findActvtTypeForGA_QELT();
            break;
        case TypeSource::ZP:
            base = SUP_MIRVOACTVT_TYPE_CUST::findByPrefACTVT_TYPE("ZP%");
            break;
        default:
            base = SUP_MIRVOACTVT_TYPE_CUST::findByPrefACTVT_TYPE("ZS%");
            break;
    }
    const auto front = cabeceraPdV_ ? cabeceraPdV_->FRENTE_COD() : std::nullopt;
    std::vector<Type> types;
    for (const auto& t : base)
        if (CreationRules::offeredForPartner(kAppType, kAppGes, esVistaIndirecto_, pInterlocutor_, front, t->ACTVT_TYPE()))
            types.push_back(t);
    return types;
}

bool ZCreacionActividad::necesitaInterlocutor(const std::string& code) {
    pInterlocutor_ = CreationRules::necesitaInterlocutor(code);
    return pInterlocutor_ >= 0;
}

std::optional<std::string> ZCreacionActividad::tipoElegido() const {
    if (tiposActividad_.empty() || pTipoActividad_ >= static_cast<int>(tiposActividad_.size())) return std::nullopt;
    return tiposActividad_[static_cast<std::size_t>(pTipoActividad_)]->ACTVT_TYPE();
}

void ZCreacionActividad::cargarCandidatos(const std::string& code) {
    candidatos_.clear();
    const QString user = ZSettingController::upperCaseSyncUser();
    const QString type = QString::fromStdString(code);
    mobile::ObjectList<SUP_MIRVOPDV_HEAD> list;
    switch (CreationRules::candidateSource(code)) {
        case 0:
            list = Utils::obtenerPuntosVenta(type, user);
            break;
        case 1:
            list = SUP_MIRVOPDV_HEAD::findByFrenteCod(std::string("FA"));
            break;
        case 2:
            list = Utils::obtenerPuntosVentaPotenciales(type, user);
            break;
        case 3:
            list = Utils::obtenerPuntosVentaIndirecto(type, user);
            break;
        default:
            break;
    }
    candidatos_.assign(list.begin(), list.end());
    if (CreationRules::candidateSource(code) != 3)
        std::stable_sort(candidatos_.begin(), candidatos_.end(),
                         [](const Head& a, const Head& b) { return a->NAME().value_or("") < b->NAME().value_or(""); });
    // Folded once: a keystroke is then one pass over the names, without a query.
    nombresPlegados_.clear();
    nombresPlegados_.reserve(candidatos_.size());
    for (const auto& h : candidatos_) nombresPlegados_.push_back(CreationRules::folded(textOf(h->NAME())));
    pdv_.clear();
    dist_.clear();
    (pInterlocutor_ == 0 ? pdv_ : dist_) = candidatos_;
}

void ZCreacionActividad::buscandoInterlocutoresEnTabla(const QString& text) {
    auto& shown = pInterlocutor_ == 0 ? pdv_ : dist_;
    // Always over the full list, so that deleting characters widens the result again.
    const QString folded = CreationRules::folded(text);
    shown.clear();
    for (std::size_t i = 0; i < candidatos_.size(); ++i)
        if (folded.isEmpty() || CreationRules::matches(nombresPlegados_[i], folded)) shown.push_back(candidatos_[i]);
    if (contenedorBP_) contenedorBP_->reloadData();
}

std::optional<std::string> ZCreacionActividad::obtenerNombreInterlocutor() const {
    if (pInterlocutor_ == 0) return cabeceraPdV_ ? cabeceraPdV_->NAME() : std::nullopt;
    if (pInterlocutor_ == 1) {
        if (cabeceraPdV_) return cabeceraPdV_->NAME();
        if (cabeceraDist_) return cabeceraDist_->NAME();
        if (cabeceraDistHead_) return cabeceraDistHead_->NAME();
        return std::nullopt;
    }
    return vDescripcion_.toStdString();
}

std::optional<std::string> ZCreacionActividad::claveInterlocutor() const {
    if (pInterlocutor_ == 0) return cabeceraPdV_ ? std::optional<std::string>(cabeceraPdV_->PDV_KEY()) : std::nullopt;
    if (pInterlocutor_ == 1) {
        if (cabeceraPdV_) return cabeceraPdV_->PDV_KEY();
        if (cabeceraDist_) return cabeceraDist_->RESLLER_NUM();
        if (cabeceraDistHead_) return cabeceraDistHead_->PDV_KEY();
    }
    return std::nullopt;
}

bool ZCreacionActividad::partnerHeld() const { return cabeceraPdV_ || cabeceraDist_ || cabeceraDistHead_; }

// --- checks and creation ---

bool ZCreacionActividad::comprobarCampos() const {
    return CreationRules::comprobarCampos({tipoElegido(), partnerHeld(), planificacion_, vDireccion_, vCodigoPostal_});
}

bool ZCreacionActividad::comprobarFinSemana() const {
    return planificacion_ && CreationRules::comprobarFinSemana(*planificacion_);
}

bool ZCreacionActividad::comprobarActividadesExistentes() const {
    if (pInterlocutor_ < 0) return false;
    const auto key = claveInterlocutor();
    if (!key) return false;
    mobile::DatabaseScope scope(db_);
    for (const auto& a : SUP_MIRVOACTVT_ACTIVE::findByBuinessPartner(*key))
        if (a->STATUS() == "E0002" || a->STATUS() == "E0001") return true;
    return false;
}

void ZCreacionActividad::accionNuevaActividad() {
    if (creando_) return;
    if (!comprobarCampos()) {
        kit::AlertView(QStringLiteral("Mensaje"), CreationTexts::kCamposObligatorios, nullptr, CreationTexts::kAceptar).show();
        return;
    }
    if (comprobarFinSemana()) {
        kit::AlertView(QStringLiteral("Error"), CreationTexts::kFinSemana, nullptr, CreationTexts::kAceptar).show();
        return;
    }
    if (comprobarActividadesExistentes()) {
        kit::AlertView confirm(QStringLiteral("Mensaje"), CreationTexts::kYaExiste.arg(textOf(obtenerNombreInterlocutor())), this,
                               ButtonTexts::kCancelar, {QStringLiteral("Crear")});
        confirm.setTag(creacion_actividad_detail::kConfirmTag);
        confirm.show();
        return;
    }
    creacionActividad();
}

void ZCreacionActividad::clickedButtonAtIndex(kit::AlertView& alert, int index) {
    if (alert.tag() != creacion_actividad_detail::kConfirmTag) return;
    if (index == alert.cancelButtonIndex()) {
        MLOG_INFO("El usuario ha cancelado la creación");
        return;
    }
    creacionActividad();
}

void ZCreacionActividad::creacionActividad() {
    const auto code = tipoElegido();
    if (!code || !planificacion_ || creando_) return;
    // The button stays off while the writing runs, whichever path started it.
    creando_ = true;
    if (crearActividad_) crearActividad_->setEnabled(false);
    NuevaActividad n;
    n.code = *code;
    n.typeText = tiposActividad_[static_cast<std::size_t>(pTipoActividad_)]->ACTVT_TY_DESC();
    n.bpRol = pInterlocutor_ == 1   ? CreationRules::kDistributorRole
              : pInterlocutor_ == 0 ? CreationRules::kPointOfSaleRole
                                    : std::string();
    n.bpNumber = pInterlocutor_ >= 0 ? claveInterlocutor().value_or("") : std::string();
    n.start = *planificacion_;
    n.description = CreationRules::descripcion(n.code, n.typeText, obtenerNombreInterlocutor());
    n.address = n.code == ActivityRules::kAddressType;
    n.street = vDireccion_.toStdString();
    n.postCode = vCodigoPostal_.toStdString();
    n.description0 = vDescripcion_.toStdString();
    if (vRazonSocial_) n.companyName = vRazonSocial_->toStdString();
    if (listadoObjetivos_) n.objectives = *listadoObjetivos_;
    QPointer<ZCreacionActividad> self(this);
    PackageDataWorker::run(this, "de la actividad nueva", [self, n, db = db_] {
        bool ok = true;
        try {
            // The screen's own database, which it read the choices from.
            mobile::DatabaseScope scope(db);
            creacion_actividad_detail::write(n);
        } catch (const std::exception& e) {
            ok = false;
            MLOG_INFO("Error al llamar la operacion de creación");
            MLOG_ERROR("ERROR: %@", std::string(e.what()));
        }
        return std::function<void()>([self, ok] { self->creacionTerminada(ok); });
    });
}

void ZCreacionActividad::creacionTerminada(bool ok) {
    creando_ = false;
    if (!ok) {
        // Nothing was written: the representative may try again.
        if (crearActividad_) crearActividad_->setEnabled(true);
        kit::AlertView(QStringLiteral("Error"), CreationTexts::kErrorCreacion, nullptr, CreationTexts::kAceptar).show();
        return;
    }
    if (presentingViewController()) dismissViewController(true);
    if (delegado_) delegado_->refrescoDatosActividad();
}

void ZCreacionActividad::mostrarFormularioObjetivos() {
    const auto code = tipoElegido();
    if (!code) return;
    auto* selector = new ZObjectiveSelector(*code);
    selector->setDelegate(this);
    selector->setModalPresentationStyle(kit::ModalPresentationStyle::FormSheet);
    selector->setModalTransitionStyle(kit::ModalTransitionStyle::CrossDissolve);
    selector->setPreferredContentSize(selector->categs().size() > 2 ? QSize(660, 720) : QSize(660, 400));
    presentViewController(selector, true);
    setSize(altoVista_);
}

void ZCreacionActividad::addObjetivo(const Objective& objetivo) {
    if (!listadoObjetivos_) listadoObjetivos_.emplace();
    listadoObjetivos_->push_back(objetivo);
    if (contenedor_) contenedor_->reloadData();
}

void ZCreacionActividad::removeObjetivo(const Objective& objetivo) {
    if (!listadoObjetivos_) return;
    std::erase_if(*listadoObjetivos_, [&](const Objective& o) {
        return o->ACTVT_TYPE() == objetivo->ACTVT_TYPE() && ZObjectiveSelector::objectiveIsEqualTo(o, objetivo);
    });
    if (contenedor_) contenedor_->reloadData();
}

bool ZCreacionActividad::estaSeleccionado(const Objective& objetivo) {
    if (!listadoObjetivos_) return false;
    return std::any_of(listadoObjetivos_->begin(), listadoObjetivos_->end(), [&](const Objective& o) {
        return o->ACTVT_TYPE() == objetivo->ACTVT_TYPE() && ZObjectiveSelector::objectiveIsEqualTo(o, objetivo);
    });
}
