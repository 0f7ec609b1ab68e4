#include "app/activity/ZActivityDetail.h"

#include "SUP_MIRVOA_ACTVT_COMMENTS.h"
#include "app/common/ColumnRules.h"

#include "SUP_CMKTACTION.h"
#include "SUP_CMKTLEAD.h"
#include "SUP_CMKTZNO_RFC_SURVEY_CREATE_IM_ZNO_TT_SURVEY_RESP.h"
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOACTVT_CLOSED.h"
#include "SUP_MIRVOACTVT_OBJECTIVE_CUST.h"
#include "SUP_MIRVOACTVT_RESULT_CUST.h"
#include "SUP_MIRVOACTVT_TYPE_CUST.h"
#include "SUP_MIRVOA_ACTVT_COMMENTS.h"
#include "SUP_MIRVOA_ACTVT_OBJECTIVES.h"
#include "SUP_MIRVOA_ACTVT_RESPONSIBLE.h"
#include "SUP_MIRVOA_ACTVT_RESULTS.h"
#include "SUP_MIRVOC_ACTVT_COMMENTS.h"
#include "SUP_MIRVOC_ACTVT_OBJECTIVES.h"
#include "SUP_MIRVOC_ACTVT_RESPONSIBLE.h"
#include "SUP_MIRVOC_ACTVT_RESULTS.h"
#include "SUP_MIRVOEMPLOYEE.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVORESELLER.h"
#include "app/activity/ActivityFormRules.h"
#include "app/activity/ActivityHeader.h"
#include "app/activity/ActivityQuota.h"
#include "app/activity/ActivitySurvey.h"
#include "app/activity/ZActivityControl.h"
#include "app/activity/ZActivityForm.h"
#include "app/activity/ZActivityRoot.h"
#include "app/activityrules/ActivityRules.h"
#include "app/common/ButtonTexts.h"
#include "app/common/CustomFlatHeader.h"
#include "app/common/OptionalText.h"
#include "app/common/PdVItemSeleccionado.h"
#include "app/common/StoredText.h"
#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZLabel.h"
#include "app/common/ZUIButton.h"
#include "app/config/Edition.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/RootViewController.h"
#include "app/shell/ShellScreens.h"
#include "app/shell/ZPDVGeneric.h"
#include "app/web/WebAddresses.h"
#include "foundation/Dates.h"
#include "foundation/Dispatch.h"
#include "foundation/NotificationCenter.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/PopoverController.h"
#include "kit/controls/Label.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/drawing/TextColor.h"
#include "mobile/log/Logger.h"

namespace activity_detail_detail {

const std::string kNull = "NULL";
constexpr int kCommentHeight = 250;

kit::TableViewCell* newDetailCell(kit::TableViewCellStyle style) {
    auto* cell = new kit::TableViewCell(style, QStringLiteral("Celda"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(18));
    kit::setTextColor(cell->textLabel(), ZColorSelector::colorForText());
    return cell;
}

void colour(QLabel* label, const QColor& colour, int size) {
    if (!label) return;
    label->setFont(ZColorSelector::fontForTextWithSize(size));
    kit::setTextColor(label, colour);
}

template <class Rows, class Kept = std::nullptr_t>
std::vector<ZActivityDetail::Row> rowsOf(const Rows& rows, bool objectives, bool dedupe, bool skipDeletes, Kept* kept = nullptr) {
    std::vector<ZActivityDetail::Row> out;
    if constexpr (!std::is_same_v<Kept, std::nullptr_t>)
        if (kept) kept->clear();
    for (const auto& r : rows) {
        std::string code;
        if constexpr (requires { r->OBJECTIVE_CODE(); })
            code = r->OBJECTIVE_CODE();
        else
            code = r->RESULT_CODE();
        (void)objectives;
        if (code == kNull || r->isDeleted()) continue;
        if constexpr (requires { r->pendingChange(); })
            if (skipDeletes && r->pending() && r->pendingChange() == u'D') continue;
        if (dedupe &&
            std::any_of(out.begin(), out.end(), [&](const auto& o) { return o.code == code && o.group == r->CODEGRUPPE(); }))
            continue;
        out.push_back({code, r->CODEGRUPPE(), r->OBJ_TYPE(), r->OBJ_ID()});
        if constexpr (!std::is_same_v<Kept, std::nullptr_t>)
            if (kept) kept->push_back(r);
    }
    return out;
}

}  // namespace activity_detail_detail

ZActivityDetail::ZActivityDetail(const ZActivityRef& activity, int type, QObject* parent)
    : kit::TableViewController(kit::TableViewStyle::Grouped, parent) {
    if (auto open = std::dynamic_pointer_cast<SUP_MIRVOACTVT_ACTIVE>(activity.object)) {
        // The caller's object when its row is still there; else the row of the same surrogate key.
        open_ = SUP_MIRVOACTVT_ACTIVE::findByPrimaryKey(open->ACTVT_ID()) ? open : nullptr;
        if (!open_)
            for (const auto& a : SUP_MIRVOACTVT_ACTIVE::findAll())
                if (a->surrogateKey() == open->surrogateKey()) open_ = a;
    } else {
        closed_ = std::dynamic_pointer_cast<SUP_MIRVOACTVT_CLOSED>(activity.object);
    }
    fields_ = ActivityFields(open_, closed_);
    type_ = type != 0 && open_ && ZActivityControl::puedeModificarActividad(open_) ? 1 : 0;
    if (!tieneActividad()) {
        kit::AlertView(QStringLiteral("Aviso"), QStringLiteral("Los datos de la actividad no estan disponibles en su tablet"),
                       nullptr, ButtonTexts::kAceptar)
            .show();
        return;
    }
    crearListaObjetivos();
    crearListaResultados();
    commentObjec_ = getCommentForType("ZP01");
    commentResult_ = getCommentForType("ZP02");
    commentNext_ = getCommentForType("ZP03");
    if (fields_.type() == "ZP40" && commentResult_.empty())
        commentResult_ =
            "Cliente Visitados: \n Clientes Propios: \n Clientes Competencia: \n Evaluación Preventa: \n "
            "Conclusiones mercado:";
    if (open_) writer_ = std::make_unique<ActivityCommentWriter>(open_->ACTVT_ID());
}

ZActivityDetail::~ZActivityDetail() = default;

bool ZActivityDetail::esVisitaAM() const { return ActivityRules::esVisitaAM(fields_.type()); }

kit::TextView* ZActivityDetail::textoComentario(const std::string& tipo) const {
    return tipo == "ZP01" ? coTextView_.data() : tipo == "ZP02" ? crTextView_.data() : nvTextView_.data();
}

// --- data ---

void ZActivityDetail::crearListaObjetivos() {
    const std::string id = fields_.id();
    if (open_) open_->clearRelationshipObjects();
    if (type_ == 1 || open_)
        objetivos_ =
            activity_detail_detail::rowsOf(SUP_MIRVOA_ACTVT_OBJECTIVES::findByACTVT_ID(id), true, true, false, &objetivosA_);
    else
        objetivos_ = activity_detail_detail::rowsOf(SUP_MIRVOC_ACTVT_OBJECTIVES::findByACTVT_ID(id), true, true, false);
}

void ZActivityDetail::crearListaResultados() {
    const std::string id = fields_.id();
    if (type_ == 1 || open_)
        resultados_ =
            activity_detail_detail::rowsOf(SUP_MIRVOA_ACTVT_RESULTS::findByACTVT_ID(id), false, false, true, &resultadosA_);
    else
        resultados_ = activity_detail_detail::rowsOf(SUP_MIRVOC_ACTVT_RESULTS::findByACTVT_ID(id), false, false, true);
}

std::string ZActivityDetail::getCommentForType(const std::string& tipo) {
    std::vector<std::string> rows;
    if (open_) {
        open_->clearRelationshipObjects();
        for (const auto& c : open_->AACTVTCOMMENTSs())
            if (c->TEXTID() == tipo && !StoredText::gone(*c))
                rows.push_back(
                    StoredText::firstOf({c->ACTVT_UPDATE_COMMENTSIM_TEXT(), c->ACTVT_UPSERT_COMMENTIM_TEXT(), c->TEXT()}));
    } else if (closed_) {
        closed_->clearRelationshipObjects();
        for (const auto& c : closed_->CACTVTCOMMENTSs())
            if (c->TEXTID() == tipo) rows.push_back(c->TEXT().value_or(std::string()));
    }
    return mobile::text::joinLines(rows);
}

QString ZActivityDetail::textoCodigo(const Row& row, bool objective) const {
    const std::string type = fields_.type().value_or("");
    if (objective) {
        for (const auto& o : SUP_MIRVOACTVT_OBJECTIVE_CUST::findByACTVT_TYPE(type))
            if (o->OBJECTIVE_CODE() == row.code && o->CODEGRUPPE() == row.group)
                return QString::fromStdString(o->OBJECTIVE_DESC());
    } else {
        for (const auto& r : SUP_MIRVOACTVT_RESULT_CUST::findByACTVT_TYPE(type))
            if (r->RESULT_CODE() == row.code && r->CODEGRUPPE() == row.group) return QString::fromStdString(r->RESULT_DESC());
    }
    return {};
}

// --- header ---

const std::vector<ActivityHeader::Field>& ZActivityDetail::crearCamposCabecera() {
    responsables_.clear();
    if (open_)
        for (const auto& r : open_->AACTVTRESPONSIBLEs()) responsables_.push_back({r->ISMAIN(), r->NAME_FIRST(), r->NAME_LAST()});
    else if (closed_)
        for (const auto& r : closed_->CACTVTRESPONSIBLEs())
            responsables_.push_back({r->ISMAIN(), r->NAME_FIRST(), r->NAME_LAST()});
    camposCabecera_ =
        ActivityHeader::crearCamposCabecera(fields_.type(), fields_.partner(), ActivityHeader::secundarios(responsables_).size());
    return camposCabecera_;
}

QString ZActivityDetail::valorCabecera(int row) {
    if (row < 0 || row >= static_cast<int>(camposCabecera_.size())) return {};
    using Field = ActivityHeader::Field;
    switch (camposCabecera_[static_cast<std::size_t>(row)]) {
        case Field::Type: {
            const auto t = SUP_MIRVOACTVT_TYPE_CUST::findByPrimaryKey(fields_.type().value_or(""));
            return t ? QString::fromStdString(t->ACTVT_TY_DESC()) : QString();
        }
        case Field::Account:
            return textOf(fields_.partner());
        case Field::Description:
            return textOf(fields_.description());
        case Field::Street:
            return QString::fromStdString(fields_.street());
        case Field::PostCode:
            return QString::fromStdString(fields_.postCode());
        case Field::CompanyName:
            return QString::fromStdString(fields_.companyName());
        case Field::Status:
            return ActivityHeader::obtenerEstado(fields_.status(), ZActivityControl::estaPendienteCerrar(fields_.id()));
        case Field::DateTime:
            return ActivityHeader::obtenerFecha(fields_.startDate(), fields_.startTime());
        case Field::MainManager: {
            const auto employee = SUP_MIRVOEMPLOYEE::findByPrimaryKey(ZSettingController::upperCaseSyncUser().toStdString());
            return ActivityHeader::obtenerNombreGestorPrincipal(responsables_, employee ? employee->FNAME() : std::nullopt,
                                                                employee ? employee->LNAME() : std::nullopt,
                                                                ZSettingController::upperCaseSyncUser());
        }
        case Field::SecondaryManager: {
            const auto secondaries = ActivityHeader::secundarios(responsables_);
            const int index = row - (static_cast<int>(camposCabecera_.size()) - static_cast<int>(secondaries.size()));
            return index >= 0 && index < static_cast<int>(secondaries.size())
                       ? ActivityHeader::nombre(secondaries[static_cast<std::size_t>(index)])
                       : QString();
        }
    }
    return {};
}

QString ZActivityDetail::obtenerTituloDetalle() const {
    std::optional<std::string> partner;
    const auto role = fields_.partnerRole();
    const std::string number = fields_.partner().value_or("");
    if (role == "ZCRPDV") {
        if (auto h = SUP_MIRVOPDV_HEAD::findByPrimaryKey(number)) partner = h->NAME();
    } else if (role == "ZMVDIS") {
        if (auto r = SUP_MIRVORESELLER::findByPrimaryKey(number)) partner = r->NAME();
    }
    return ActivityHeader::obtenerTituloDetalle(fields_.type(), fields_.description(), fields_.companyName(), partner);
}

// --- life cycle ---

void ZActivityDetail::viewDidLoad() {
    tableView()->setScrollEnabled(true);
    tableView()->setDataSource(this);
    tableView()->setDelegate(this);
    QPointer<ZActivityDetail> self(this);
    exitApp_ = foundation::NotificationCenter::defaultCenter().addObserver(kExitApp, nullptr, this, [self](const auto&) {
        if (self) self->cerrandoAplicacion();
    });
}

void ZActivityDetail::viewWillAppear(bool animated) {
    kit::TableViewController::viewWillAppear(animated);
    // Beside its master column the column's own back button would be a second way out that leaves the column
    // behind.
    ZPDVGeneric::showBackButtonForOrientation(*this);
    setTitle(obtenerTituloDetalle());
    // The activity's partner becomes the point of sale in hand.
    const auto partner = fields_.partner();
    try {
        PdVItemSeleccionado::getInstance().update(partner ? std::optional<QString>(QString::fromStdString(*partner))
                                                          : std::nullopt);
    } catch (const std::exception& e) {
        // The screen still shows; the point of sale reads as one without typology or roles.
        MLOG_ERROR("No se pudo leer el punto de venta de la actividad: %@", std::string(e.what()));
        PdVItemSeleccionado::getInstance().reset();
    }
    colocarBotones();
}

void ZActivityDetail::colocarBotones() {
    QPointer<ZActivityDetail> self(this);
    QList<kit::BarButtonItem*> right;
    const auto tipo = fields_.type();
    if (ActivitySurvey::esTipoEvaluable(tipo)) {
        auto* ultima = new kit::BarButtonItem(
            kUltimaEvaluacion, kit::BarButtonItem::Style::Bordered,
            [self] {
                if (self) self->verUltimaEvaluacion();
            },
            navigationItem());
        navigationItem()->setLeftBarButtonItem(ultima);
        const PdVItemSeleccionado& pdv = PdVItemSeleccionado::getInstance();
        if (pdv.tipologia() == 1 && pdv.soy(0) && open_ && ZActivityControl::puedeModificarActividad(open_) &&
            hayEncuesta(fields_.partner().value_or("")) && !ActivitySurvey::hecha(open_->ACTVT_ID())) {
            auto* evaluar = new kit::BarButtonItem(
                kEvaluar, kit::BarButtonItem::Style::Bordered,
                [self] {
                    if (self) self->realizarEncuesta();
                },
                navigationItem());
            right << evaluar;
        }
    }
    if (type_ == 1 && open_ && (fromHistory_ || finalizarPropio_) && right.size() <= 1) {
        auto* finalizar = new kit::BarButtonItem(
            kFinalizar, kit::BarButtonItem::Style::Bordered,
            [self] {
                if (self) self->finalizarDesdeDetalle();
            },
            navigationItem());
        right.prepend(finalizar);
    }
    navigationItem()->setRightBarButtonItems(right);
}

void ZActivityDetail::setFromHistory(bool on) {
    fromHistory_ = on;
    if (on && type_ == 1) colocarBotones();
}

void ZActivityDetail::viewWillDisappear(bool animated) {
    // The back end's page laid over the screen: nothing of leaving happens.
    if (fromVerUltimaEvaluacion_) {
        fromVerUltimaEvaluacion_ = false;
        return;
    }
    kit::TableViewController::viewWillDisappear(animated);
    exitApp_.reset();
    if (showingForm_) return;
    chequearComentarios();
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
    if (writer_) writer_->chequearComentarios();
}

void ZActivityDetail::setNavigateDelegate(RootViewController* d) { navigateDelegate_ = d; }
void ZActivityDetail::setRootDelegate(ZActivityRoot* d) { rootDelegate_ = d; }

int ZActivityDetail::cuantasFilas() const {
    if (open_) {
        if (open_->STATUS() == ActivityRules::kFinished) return 2;
        return ZActivityControl::puedeModificarActividad(open_) ? 5 : 2;
    }
    if (closed_) return closed_->BP_NUMBER().value_or("").empty() ? 1 : 2;
    return 2;
}

bool ZActivityDetail::navigateToPDV() {
    toPdV_ = true;
    const std::string number = fields_.partner().value_or("");
    const std::string role = fields_.partnerRole().value_or("");
    bool exists = false;
    if (!number.empty())
        exists = role == "ZCRPDV" ? static_cast<bool>(SUP_MIRVOPDV::findByPrimaryKey(number))
                                  : static_cast<bool>(SUP_MIRVORESELLER::findByPrimaryKey(number));
    if (!exists) {
        alerta(QStringLiteral("Error"), kDescargarDetalle);
        return false;
    }
    QPointer<RootViewController> menu = navigateDelegate_;
    if (kit::NavigationController* nav = navigationController()) nav->popViewController(false);
    if (menu)
        menu->selectedNavigateToPDV(QString::fromStdString(number), QString::fromStdString(role),
                                    QString::fromStdString(fields_.id()));
    return true;
}

void ZActivityDetail::navigateBack() {
    kit::NavigationController* nav = navigationController();
    if (!nav || nav->viewControllers().size() < 2) return;
    nav->popToViewController(nav->viewControllers()[1], false);
}

void ZActivityDetail::alerta(const QString& title, const QString& message) const {
    kit::AlertView(title, message, nullptr, ButtonTexts::kAceptar).show();
}

// --- table ---

int ZActivityDetail::numberOfSections(kit::TableView*) {
    if (!tieneActividad()) return 1;
    return esVisitaAM() ? 3 : 4;
}

int ZActivityDetail::numberOfRowsInSection(kit::TableView*, int section) {
    switch (section) {
        case 0:
            return static_cast<int>(crearCamposCabecera().size());
        case 1:
            return static_cast<int>(objetivos_.size()) + 1;
        case 2:
            return static_cast<int>(resultados_.size()) + 1;
        case 3:
            return 2;
        default:
            return 0;
    }
}

int ZActivityDetail::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath& ip) {
    const bool comment = (ip.section == 1 && ip.row == static_cast<int>(objetivos_.size())) ||
                         (ip.section == 2 && ip.row == static_cast<int>(resultados_.size())) || (ip.section == 3 && ip.row == 1);
    return comment ? activity_detail_detail::kCommentHeight : 40;
}

int ZActivityDetail::heightForHeaderInSection(kit::TableView*, int) { return 50; }

QWidget* ZActivityDetail::viewForHeaderInSection(kit::TableView*, int section) {
    static const char* const kTitles[] = {"Información Actividad", "Objetivo", "Resultado", "Próxima Visita"};
    if (section < 0 || section > 3) return nullptr;
    auto* header = new CustomFlatHeader(QRect(0, 0, 600, 40));
    if (header->titleLabel()) header->titleLabel()->setText(QString::fromUtf8(kTitles[section]));
    if (!open_ || open_->STATUS() == ActivityRules::kFinished || !ZActivityControl::puedeModificarActividad(open_)) return header;
    QPointer<ZActivityDetail> self(this);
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
    if (section == 1 && tieneObjetivos())
        button(kSeleccionarObjetivos, QRect(460, 6, 210, 36), [self] {
            if (self) self->actionInsertObj();
        });
    if (section == 2 && tieneResultados()) {
        button(kSeleccionarResultados, QRect(460, 6, 210, 36), [self] {
            if (self) self->actionInsertResu();
        });
        if (mostrarAcciones())
            button(kAcciones, QRect(47, 50, 180, 33), [self] {
                if (self) self->mostrarAccionesOnline();
            });
    }
    return header;
}

kit::TextView* ZActivityDetail::crearTexto(const std::string& tipo, const std::string& text) {
    auto* view = new kit::TextView;
    view->setGeometry(10, 30, 600, 220);
    view->setFont(ZColorSelector::fontForTextWithSize(18));
    view->setTextColor(Qt::blue);
    view->setBackgroundColor(Qt::transparent);
    view->setText(QString::fromStdString(text));
    view->setEditable(type_ == 1);
    ColumnRules::bindParameter(*view, SUP_MIRVOA_ACTVT_COMMENTS::metaData(), "ACTVT_UPDATE_COMMENTS", "IM_TEXT");
    QPointer<ZActivityDetail> self(this);
    connect(view, &kit::TextView::textChanged, this, [self, tipo](const QString& t) {
        if (!self) return;
        const std::string value = t.toStdString();
        (tipo == "ZP01" ? self->commentObjec_ : tipo == "ZP02" ? self->commentResult_ : self->commentNext_) = value;
        if (self->writer_) self->writer_->edit(tipo, value);
    });
    return view;
}

kit::TableViewCell* ZActivityDetail::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& ip) {
    using activity_detail_detail::newDetailCell;
    if (ip.section == 0) {
        auto* cell = newDetailCell(kit::TableViewCellStyle::Value1);
        cell->textLabel()->setText(ip.row < static_cast<int>(camposCabecera_.size())
                                       ? ActivityHeader::etiqueta(camposCabecera_[static_cast<std::size_t>(ip.row)])
                                       : QString());
        activity_detail_detail::colour(cell->textLabel(), ZColor::greenTervalon(), 19);
        if (cell->detailTextLabel()) {
            cell->detailTextLabel()->setText(valorCabecera(ip.row));
            activity_detail_detail::colour(cell->detailTextLabel(), Qt::black, 17);
        }
        return cell;
    }
    const auto commentCell = [&](const QString& label, int width, const std::string& tipo, const std::string& text,
                                 QPointer<kit::TextView>& slot) {
        auto* cell = newDetailCell(kit::TableViewCellStyle::Default);
        auto* title = new ZLabel(QRect(10, 0, width, 35), cell->contentView());
        title->setText(label);
        title->changeFontSize(18);
        title->widenToText();
        slot = crearTexto(tipo, text);
        slot->setParent(cell->contentView());
        return cell;
    };
    if (ip.section == 1) {
        if (ip.row == static_cast<int>(objetivos_.size()))
            return commentCell(QStringLiteral("Comentario Objetivo"), 180, "ZP01", commentObjec_, coTextView_);
        auto* cell = newDetailCell(ip.row == 0 ? kit::TableViewCellStyle::Default : kit::TableViewCellStyle::Value1);
        cell->textLabel()->setText(textoCodigo(objetivos_[static_cast<std::size_t>(ip.row)], true));
        return cell;
    }
    if (ip.section == 2) {
        if (ip.row == static_cast<int>(resultados_.size()))
            return commentCell(QStringLiteral("Comentario Resultado"), 250, "ZP02", commentResult_, crTextView_);
        auto* cell = newDetailCell(kit::TableViewCellStyle::Value1);
        const Row& row = resultados_[static_cast<std::size_t>(ip.row)];
        cell->textLabel()->setText(textoCodigo(row, false));
        // What an activation result answers: the action or activation it names.
        if (cell->detailTextLabel() && checkIfNeedPopUp(ip.row) && row.objId && !row.objId->empty()) {
            QString detail;
            if (row.objType == "1") {
                if (auto a = SUP_CMKTACTION::findByPrimaryKey(*row.objId))
                    detail = QString::fromStdString(a->DESCRIPTION().value_or(""));
            } else if (row.objType == "2") {
                if (auto l = SUP_CMKTLEAD::findByPrimaryKey(*row.objId))
                    detail = QString::fromStdString(l->LEAD_DESC().value_or(""));
            }
            cell->detailTextLabel()->setText(detail);
            cell->detailTextLabel()->setFont(ZColorSelector::fontForTextWithSize(15));
        }
        return cell;
    }
    if (ip.row == 1) return commentCell(QStringLiteral("Comentario Próxima visita"), 250, "ZP03", commentNext_, nvTextView_);
    auto* cell = newDetailCell(kit::TableViewCellStyle::Value1);
    cell->textLabel()->setText(QStringLiteral("Fecha próxima visita"));
    if (cell->detailTextLabel()) {
        const auto date = nextVisitDate_ ? std::optional<mobile::Date>(nextVisitDate_->date())
                          : open_        ? open_->NEXT_VISIT_DATE_INI()
                          : closed_      ? closed_->NEXT_VISIT_DATE_INI()
                                         : std::nullopt;
        const auto time = nextVisitDate_ ? std::optional<mobile::Time>(nextVisitDate_->time())
                          : open_        ? open_->NEXT_VISIT_TIME_INI()
                          : closed_      ? closed_->NEXT_VISIT_TIME_INI()
                                         : std::nullopt;
        cell->detailTextLabel()->setText(ActivityHeader::obtenerFecha(date, time));
        activity_detail_detail::colour(cell->detailTextLabel(), Qt::black, 17);
    }
    return cell;
}

void ZActivityDetail::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& ip) {
    table->deselectRowAtIndexPath(ip, false);
    if (type_ != 1 || !open_) return;
    if (ip.section == 3 && ip.row == 0)
        showPopOverForDate();
    else if (ip.section == 2 && ip.row < static_cast<int>(resultados_.size()) && kAppGes == "GA" && checkIfNeedPopUp(ip.row))
        actionInsertResu();
}

void ZActivityDetail::showPopOverForDate() {
    if (popover_ && popover_->isPopoverVisible()) popover_->dismissPopover(true);
    if (!popover_) {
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
    const QRect cell = tableView()->rectForRowAtIndexPath(kit::IndexPath::forRow(0, 3), tableView()->viewport());
    popover_->presentPopoverFromRect(cell, tableView()->viewport(), kit::PopoverController::ArrowDirection::Right, true);
}

void ZActivityDetail::changeDate(const QDateTime& date) {
    nextVisitDate_ = mobile::DateTime(mobile::Date(date.date().year(), date.date().month(), date.date().day()),
                                      mobile::Time(date.time().hour(), date.time().minute(), 0));
    tableView()->reloadData();
}

// --- closing ---

bool ZActivityDetail::isPendingCreated() const { return open_ && open_->isCreated(); }

ZActivityDetail::Finalize ZActivityDetail::canFinalize() {
    Finalize out;
    if (!open_) return out;
    std::vector<std::string> codes;
    for (const auto& r : ActivityClosing::resultsOf(open_->ACTVT_ID())) codes.push_back(r.code);
    const std::optional<std::string> nextComment = commentNext_;
    out.ok = ActivityClosing::canFinalize(open_->ACTVT_TYPE(), codes, nextVisitDate_.has_value(), nextComment);
    // The quota check runs only where the representatives manage activations themselves.
    if (kAppGes == "GA" && !tieneCuota()) {
        out.cuotaError = ActivityClosing::kCuotaError;
        out.ok = false;
    }
    return out;
}

QString ZActivityDetail::errorFinalize(const std::optional<QString>& given) {
    std::vector<std::string> codes;
    if (open_)
        for (const auto& r : ActivityClosing::resultsOf(open_->ACTVT_ID())) codes.push_back(r.code);
    const std::optional<std::string> nextComment = commentNext_;
    return ActivityClosing::errorFinalize(given, fields_.type(), codes, nextVisitDate_.has_value(), nextComment);
}

bool ZActivityDetail::tieneCuota() { return ActivityQuota::tieneCuota(open_); }

std::optional<std::string> ZActivityDetail::encuestaAntesDeCerrar() {
    if (!open_) return std::nullopt;
    const PdVItemSeleccionado& pdv = PdVItemSeleccionado::getInstance();
    const auto tipo = fields_.type();
    // The cheap tests first: the rules are read only for an evaluated visit.
    if (!ActivitySurvey::esTipoEvaluable(tipo) || pdv.tipologia() != 1 || !pdv.soy(0)) return std::nullopt;
    const auto survey = hayEncuesta(fields_.partner().value_or(""));
    if (!ActivitySurvey::pideEncuesta(tipo, pdv.tipologia(), pdv.soy(0), survey, ActivitySurvey::hecha(open_->ACTVT_ID())))
        return std::nullopt;
    return survey;
}

void ZActivityDetail::finalizarDesdeDetalle() {
    if (!open_) return;
    if (isPendingCreated()) {
        alerta(QStringLiteral("Error"), ActivityClosing::kPendienteCreacionServidor);
        return;
    }
    const Finalize test = canFinalize();
    if (!test.ok) {
        alerta(QStringLiteral("Error"), errorFinalize(test.cuotaError));
        return;
    }
    if (const auto survey = encuestaAntesDeCerrar())
        mostrarEvaluacion(nullptr, *survey, open_->ACTVT_ID(), false);
    else
        finalizeActivityInBackGround();
    navigationItem()->setRightBarButtonItems({});
}

void ZActivityDetail::finalizeActivityInBackGround() {
    if (!open_) return;
    const std::string id = open_->ACTVT_ID();
    // The closing writes the edited comments itself, after the writes already queued.
    ClosingInput input;
    input.nextVisit = nextVisitDate_;
    input.nextComment = commentNext_;
    input.countQuota = kAppGes == "GA";
    if (writer_) {
        if (writer_->modified("ZP01")) input.objectiveComment = commentObjec_;
        if (writer_->modified("ZP02")) input.resultComment = commentResult_;
        if (writer_->modified("ZP03")) input.nextCommentEdited = commentNext_;
        writer_ = std::make_unique<ActivityCommentWriter>(id);
    }
    if (const auto failure = ActivityClosing::finalizeActivityGuarded(open_, input)) {
        alerta(QStringLiteral("Error"), *failure);
    } else {
        type_ = 0;
    }
    navigationItem()->setRightBarButtonItems({});
    tableView()->reloadData();
    if (fromHistory_ && navigationController()) navigationController()->popViewController(true);
}

// --- survey and pages ---

std::optional<std::string> ZActivityDetail::hayEncuesta(const std::string& pdvKey) const {
    try {
        return ActivitySurvey::hayEncuesta(pdvKey);
    } catch (const std::exception& e) {
        MLOG_ERROR("No se pudieron leer las reglas de la encuesta: %@", std::string(e.what()));
        return std::nullopt;
    }
}

void ZActivityDetail::realizarEncuesta() {
    if (!open_) return;
    if (isPendingCreated()) {
        alerta(QStringLiteral("Error"), ActivitySurvey::kPendienteCreacion);
        return;
    }
    if (const auto survey = hayEncuesta(fields_.partner().value_or("")))
        mostrarEvaluacion(nullptr, *survey, open_->ACTVT_ID(), true);
}

kit::ViewController* ZActivityDetail::mostrarEvaluacion(ZActivityRoot* controller, const std::string& survey, const std::string&,
                                                        bool desdeBotonEncuesta) {
    controlNavegacion_ = controller;
    const auto& factory = ShellScreens::shared().activitySurvey;
    if (!factory || !open_) {
        MLOG_INFO("Encuesta no disponible");
        return nullptr;
    }
    ActivitySurveyRequest request;
    request.survey = QString::fromStdString(survey);
    // Always the screen's own activity.
    request.activityId = QString::fromStdString(open_->ACTVT_ID());
    request.desdeBotonEncuesta = desdeBotonEncuesta;
    QPointer<ZActivityDetail> self(this);
    request.done = [self, desdeBotonEncuesta](bool finished, const std::string& surveyId, const SurveyLines& answers) {
        if (!self || !finished) return;
        if (desdeBotonEncuesta)
            self->enviarEncuestaSinFinalizarActividad(surveyId, answers);
        else
            self->enviarEncuesta(surveyId, answers);
    };
    kit::ViewController* screen = factory(request);
    if (!screen) return nullptr;
    screen->setModalPresentationStyle(kit::ModalPresentationStyle::FormSheet);
    screen->setModalTransitionStyle(kit::ModalTransitionStyle::CrossDissolve);
    screen->setPreferredContentSize(QSize(900, 620));
    presentViewController(screen, true);
    return screen;
}

bool ZActivityDetail::crearRespuestasEncuesta(const std::string& surveyId, const SurveyLines& answers) {
    if (!open_) return false;
    try {
        ActivitySurvey::enviarRespuestas(surveyId, open_->ACTVT_ID(), open_->ACTVT_TYPE().value_or(""), answers,
                                         mobile::DateTime::now().date());
        return true;
    } catch (const std::exception& e) {
        MLOG_INFO("%@", std::string(e.what()));
        // Not kept: the survey may be answered again, and the representative knows.
        ActivitySurvey::olvidarHecha(open_->ACTVT_ID());
        alerta(QStringLiteral("Error"), ActivitySurvey::kErrorRespuestas);
        return false;
    }
}

void ZActivityDetail::enviarEncuesta(const std::string& surveyId, const SurveyLines& answers) {
    // Without its answers the visit is not closed: the survey is asked for again next time.
    if (!crearRespuestasEncuesta(surveyId, answers)) return;
    if (controlNavegacion_)
        controlNavegacion_->finalizarYCerrar();
    else
        finalizeActivityInBackGround();
}

void ZActivityDetail::enviarEncuestaSinFinalizarActividad(const std::string& surveyId, const SurveyLines& answers) {
    QList<kit::BarButtonItem*> right = navigationItem()->rightBarButtonItems();
    if (right.size() == 2)
        navigationItem()->setRightBarButtonItems({right.front()});
    else if (right.size() == 1)
        navigationItem()->setRightBarButtonItems({});
    crearRespuestasEncuesta(surveyId, answers);
}

kit::ViewController* ZActivityDetail::abrirPagina(int tipo) {
    const auto& factory = ShellScreens::shared().webPageWithRequest;
    WebPageScreenRequest request;
    request.url = WebAddresses::ldapServlet();
    request.tipo = tipo;
    request.pdv = QString::fromStdString(fields_.partner().value_or(""));
    kit::ViewController* page = factory ? factory(request) : nullptr;
    if (!page) return nullptr;
    fromVerUltimaEvaluacion_ = true;
    foundation::NotificationCenter::defaultCenter().post(kNotificationVerUltima, this);
    presentViewController(page, true);
    return page;
}

kit::ViewController* ZActivityDetail::verUltimaEvaluacion() { return abrirPagina(5); }
kit::ViewController* ZActivityDetail::mostrarAccionesOnline() { return abrirPagina(4); }

// --- objective and result form ---

bool ZActivityDetail::tieneObjetivos() const {
    return !SUP_MIRVOACTVT_OBJECTIVE_CUST::findByACTVT_TYPE(fields_.type().value_or("")).empty();
}

bool ZActivityDetail::tieneResultados() const {
    return !SUP_MIRVOACTVT_RESULT_CUST::findByACTVT_TYPE(fields_.type().value_or("")).empty();
}

bool ZActivityDetail::mostrarAcciones() const {
    std::vector<FormCode> codes;
    for (const auto& r : resultados_) codes.push_back({r.code, r.group, {}});
    return ActivityFormRules::mostrarAcciones(codes);
}

bool ZActivityDetail::checkIfNeedPopUp(int index) const {
    if (index < 0 || index >= static_cast<int>(resultados_.size())) return false;
    const Row& row = resultados_[static_cast<std::size_t>(index)];
    for (const auto& r : SUP_MIRVOACTVT_RESULT_CUST::getResultsRelatedToLeadsByActvt(fields_.type().value_or("")))
        if (r && r->RESULT_CODE() == row.code && r->CODEGRUPPE() == row.group) return true;
    return false;
}

ZActivityForm* ZActivityDetail::actionInsertObj() { return abrirFormulario(true); }
ZActivityForm* ZActivityDetail::actionInsertResu() { return abrirFormulario(false); }

ZActivityForm* ZActivityDetail::abrirFormulario(bool forObj) {
    if (!open_) return nullptr;
    const std::string tipo = fields_.type().value_or("");
    std::vector<FormValueRow> values;
    if (forObj)
        for (const auto& o : SUP_MIRVOACTVT_OBJECTIVE_CUST::findByACTVT_TYPE(tipo))
            values.push_back({o->ACTVT_TYPE(), o->OBJECTIVE_CODE(), o->OBJECTIVE_DESC(), o->CODEGRUPPE(), o->GRUPPE_DESC()});
    else
        for (const auto& r : SUP_MIRVOACTVT_RESULT_CUST::findByACTVT_TYPE(tipo))
            values.push_back({r->ACTVT_TYPE(), r->RESULT_CODE(), r->RESULT_DESC(), r->CODEGRUPPE(), r->GRUPPE_DESC()});
    const std::size_t categories = ActivityFormRules::createTitles(values).size();
    auto* form = new ZActivityForm(
        forObj ? QStringLiteral("Objetivos") : QStringLiteral("Resultados"), std::move(values), forObj,
        forObj ? ZActivityForm::Objectives(objetivosA_.begin(), objetivosA_.end()) : ZActivityForm::Objectives(),
        forObj ? ZActivityForm::Results() : ZActivityForm::Results(resultadosA_.begin(), resultadosA_.end()), open_);
    form->setDelegate(this);
    form->setModalPresentationStyle(kit::ModalPresentationStyle::FormSheet);
    form->setModalTransitionStyle(kit::ModalTransitionStyle::CrossDissolve);
    form->setPreferredContentSize(ActivityFormRules::preferredSize(forObj, categories));
    presentViewController(form, true);
    return form;
}

void ZActivityDetail::updateView() {
    QPointer<ZActivityDetail> self(this);
    foundation::mainAsync([self] {
        if (!self) return;
        if (self->open_) self->open_->clearRelationshipObjects();
        self->crearListaObjetivos();
        self->crearListaResultados();
        self->tableView()->reloadData();
    });
}

QWidget* ZActivityDetail::getView() { return view(); }
