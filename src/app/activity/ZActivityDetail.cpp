#include "app/activity/ZActivityDetail.h"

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
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVORESELLER.h"
#include "app/activity/ActivityHeader.h"
#include "app/activity/ActivityRules.h"
#include "app/activity/ZActivityControl.h"
#include "app/common/CustomFlatHeader.h"
#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZLabel.h"
#include "app/settings/ZSettingController.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/PopoverController.h"
#include "kit/controls/Label.h"

namespace activity_detail_detail {

const std::string kNull = "NULL";
constexpr int kCommentHeight = 250;

QString detailText(const std::optional<std::string>& s) { return QString::fromStdString(s.value_or("")); }

kit::TableViewCell* newDetailCell(kit::TableViewCellStyle style) {
    auto* cell = new kit::TableViewCell(style, QStringLiteral("Celda"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(18));
    QPalette p = cell->textLabel()->palette();
    p.setColor(QPalette::WindowText, ZColorSelector::colorForText());
    cell->textLabel()->setPalette(p);
    return cell;
}

void colour(QLabel* label, const QColor& colour, int size) {
    if (!label) return;
    label->setFont(ZColorSelector::fontForTextWithSize(size));
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

template <class Rows>
std::vector<ZActivityDetail::Row> rowsOf(const Rows& rows, bool objectives, bool dedupe, bool skipDeletes) {
    std::vector<ZActivityDetail::Row> out;
    for (const auto& r : rows) {
        std::string code;
        if constexpr (requires { r->OBJECTIVE_CODE(); }) code = r->OBJECTIVE_CODE();
        else code = r->RESULT_CODE();
        (void)objectives;
        if (code == kNull || r->isDeleted()) continue;
        if constexpr (requires { r->pendingChange(); })
            if (skipDeletes && r->pending() && r->pendingChange() == u'D') continue;
        if (dedupe && std::any_of(out.begin(), out.end(), [&](const auto& o) { return o.code == code && o.group == r->CODEGRUPPE(); }))
            continue;
        out.push_back({code, r->CODEGRUPPE(), r->OBJ_TYPE(), r->OBJ_ID()});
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
    type_ = type != 0 && open_ && ZActivityControl::puedeModificarActividad(open_) ? 1 : 0;
    if (!tieneActividad()) {
        kit::AlertView(QStringLiteral("Aviso"), QStringLiteral("Los datos de la actividad no estan disponibles en su tablet"),
                       nullptr, QStringLiteral("Aceptar"))
            .show();
        return;
    }
    crearListaObjetivos();
    crearListaResultados();
    commentObjec_ = getCommentForType("ZP01");
    commentResult_ = getCommentForType("ZP02");
    commentNext_ = getCommentForType("ZP03");
    if (campo("ACTVT_TYPE") == "ZP40" && commentResult_.empty())
        commentResult_ = "Cliente Visitados: \n Clientes Propios: \n Clientes Competencia: \n Evaluación Preventa: \n "
                         "Conclusiones mercado:";
    if (open_) writer_ = std::make_unique<ActivityCommentWriter>(open_->ACTVT_ID());
}

ZActivityDetail::~ZActivityDetail() = default;

std::optional<std::string> ZActivityDetail::campo(const char* name) const {
    if (open_) return open_->getAttributeValue(name).optString();
    if (closed_) return closed_->getAttributeValue(name).optString();
    return std::nullopt;
}

bool ZActivityDetail::esVisitaAM() const { return ActivityRules::esVisitaAM(campo("ACTVT_TYPE")); }

kit::TextView* ZActivityDetail::textoComentario(const std::string& tipo) const {
    return tipo == "ZP01" ? coTextView_.data() : tipo == "ZP02" ? crTextView_.data() : nvTextView_.data();
}

// --- data ---

void ZActivityDetail::crearListaObjetivos() {
    const std::string id = campo("ACTVT_ID").value_or("");
    if (open_) open_->clearRelationshipObjects();
    if (type_ == 1 || open_)
        objetivos_ = activity_detail_detail::rowsOf(SUP_MIRVOA_ACTVT_OBJECTIVES::findByACTVT_ID(id), true, true, false);
    else
        objetivos_ = activity_detail_detail::rowsOf(SUP_MIRVOC_ACTVT_OBJECTIVES::findByACTVT_ID(id), true, true, false);
}

void ZActivityDetail::crearListaResultados() {
    const std::string id = campo("ACTVT_ID").value_or("");
    if (type_ == 1 || open_)
        resultados_ = activity_detail_detail::rowsOf(SUP_MIRVOA_ACTVT_RESULTS::findByACTVT_ID(id), false, false, true);
    else
        resultados_ = activity_detail_detail::rowsOf(SUP_MIRVOC_ACTVT_RESULTS::findByACTVT_ID(id), false, false, true);
}

std::string ZActivityDetail::getCommentForType(const std::string& tipo) {
    std::string text;
    if (open_) {
        open_->clearRelationshipObjects();
        for (const auto& c : open_->AACTVTCOMMENTSs()) {
            if (c->TEXTID() != tipo) continue;
            if (auto t = c->ACTVT_UPDATE_COMMENTSIM_TEXT()) text += *t;
            else if (auto u = c->ACTVT_UPSERT_COMMENTIM_TEXT()) text += *u;
            else if (c->TEXT()) text += *c->TEXT();
        }
    } else if (closed_) {
        closed_->clearRelationshipObjects();
        for (const auto& c : closed_->CACTVTCOMMENTSs())
            if (c->TEXTID() == tipo && c->TEXT()) text += *c->TEXT();
    }
    return text;
}

QString ZActivityDetail::textoCodigo(const Row& row, bool objective) const {
    const std::string type = campo("ACTVT_TYPE").value_or("");
    if (objective) {
        for (const auto& o : SUP_MIRVOACTVT_OBJECTIVE_CUST::findByACTVT_TYPE(type))
            if (o->OBJECTIVE_CODE() == row.code && o->CODEGRUPPE() == row.group) return QString::fromStdString(o->OBJECTIVE_DESC());
    } else {
        for (const auto& r : SUP_MIRVOACTVT_RESULT_CUST::findByACTVT_TYPE(type))
            if (r->RESULT_CODE() == row.code && r->CODEGRUPPE() == row.group) return QString::fromStdString(r->RESULT_DESC());
    }
    return {};
}

// --- header ---

QStringList ZActivityDetail::crearCamposCabecera() {
    std::vector<ResponsibleName> responsibles;
    if (open_)
        for (const auto& r : open_->AACTVTRESPONSIBLEs()) responsibles.push_back({r->ISMAIN(), r->NAME_FIRST(), r->NAME_LAST()});
    else if (closed_)
        for (const auto& r : closed_->CACTVTRESPONSIBLEs()) responsibles.push_back({r->ISMAIN(), r->NAME_FIRST(), r->NAME_LAST()});
    camposCabecera_ = ActivityHeader::crearCamposCabecera(campo("ACTVT_TYPE"), campo("BP_NUMBER"),
                                                          ActivityHeader::secundarios(responsibles).size());
    return camposCabecera_;
}

QString ZActivityDetail::valorCabecera(int row) {
    if (row < 0 || row >= camposCabecera_.size()) return {};
    const QString label = camposCabecera_[row];
    std::vector<ResponsibleName> responsibles;
    if (open_)
        for (const auto& r : open_->AACTVTRESPONSIBLEs()) responsibles.push_back({r->ISMAIN(), r->NAME_FIRST(), r->NAME_LAST()});
    else if (closed_)
        for (const auto& r : closed_->CACTVTRESPONSIBLEs()) responsibles.push_back({r->ISMAIN(), r->NAME_FIRST(), r->NAME_LAST()});
    using activity_detail_detail::detailText;
    if (label == QStringLiteral("Tipo de Actividad")) {
        const auto t = SUP_MIRVOACTVT_TYPE_CUST::findByPrimaryKey(campo("ACTVT_TYPE").value_or(""));
        return t ? QString::fromStdString(t->ACTVT_TY_DESC()) : QString();
    }
    if (label == QStringLiteral("Cuenta")) return detailText(campo("BP_NUMBER"));
    if (label == QStringLiteral("Descripción")) return detailText(campo("ACTVT_DESC"));
    if (label == QStringLiteral("Dirección")) return detailText(campo("STREET"));
    if (label == QStringLiteral("Codigo Postal")) return detailText(campo("POST_CODE"));
    if (label == QStringLiteral("Nombre PdV")) return detailText(campo("COMPANY_NAME"));
    if (label == QStringLiteral("Estado"))
        return ActivityHeader::obtenerEstado(campo("STATUS"), ZActivityControl::estaPendienteCerrar(campo("ACTVT_ID").value_or("")));
    if (label == QStringLiteral("Fecha y Hora")) {
        const auto date = open_ ? open_->DATE_INI() : closed_ ? closed_->DATE_INI() : std::nullopt;
        const auto time = open_ ? open_->TIME_INI() : closed_ ? closed_->TIME_INI() : std::nullopt;
        return ActivityHeader::obtenerFecha(date, time);
    }
    if (label == QStringLiteral("Gestor Principal")) {
        const auto employee = SUP_MIRVOEMPLOYEE::findByPrimaryKey(ZSettingController::upperCaseSyncUser().toStdString());
        return ActivityHeader::obtenerNombreGestorPrincipal(responsibles, employee ? employee->FNAME() : std::nullopt,
                                                            employee ? employee->LNAME() : std::nullopt,
                                                            ZSettingController::upperCaseSyncUser());
    }
    const auto secondaries = ActivityHeader::secundarios(responsibles);
    const int index = row - (static_cast<int>(camposCabecera_.size()) - static_cast<int>(secondaries.size()));
    return index >= 0 && index < static_cast<int>(secondaries.size())
               ? ActivityHeader::nombre(secondaries[static_cast<std::size_t>(index)])
               : QString();
}

QString ZActivityDetail::obtenerTituloDetalle() const {
    std::optional<std::string> partner;
    const auto role = campo("BP_ROL");
    const std::string number = campo("BP_NUMBER").value_or("");
    if (role == "ZCRPDV") {
        if (auto h = SUP_MIRVOPDV_HEAD::findByPrimaryKey(number)) partner = h->NAME();
    } else if (role == "ZMVDIS") {
        if (auto r = SUP_MIRVORESELLER::findByPrimaryKey(number)) partner = r->NAME();
    }
    return ActivityHeader::obtenerTituloDetalle(campo("ACTVT_TYPE"), campo("ACTVT_DESC"), campo("COMPANY_NAME").value_or(""),
                                                partner);
}

// --- life cycle ---

void ZActivityDetail::viewDidLoad() {
    tableView()->setScrollEnabled(true);
    tableView()->setDataSource(this);
    tableView()->setDelegate(this);
}

void ZActivityDetail::viewWillAppear(bool animated) {
    kit::TableViewController::viewWillAppear(animated);
    setTitle(obtenerTituloDetalle());
    colocarBotones();
}

void ZActivityDetail::colocarBotones() {
    if (type_ != 1 || !open_) {
        navigationItem()->setRightBarButtonItems({});
        return;
    }
    QPointer<ZActivityDetail> self(this);
    auto* finalizar = new kit::BarButtonItem(QStringLiteral("Finalizar"), kit::BarButtonItem::Style::Bordered,
                                             [self] { if (self) self->finalizarDesdeDetalle(); }, navigationItem());
    navigationItem()->setRightBarButtonItems({finalizar});
}

void ZActivityDetail::viewWillDisappear(bool animated) {
    kit::TableViewController::viewWillDisappear(animated);
    chequearComentarios();
}

void ZActivityDetail::chequearComentarios() {
    if (writer_) writer_->chequearComentarios();
}

// --- table ---

int ZActivityDetail::numberOfSections(kit::TableView*) {
    if (!tieneActividad()) return 1;
    return esVisitaAM() ? 3 : 4;
}

int ZActivityDetail::numberOfRowsInSection(kit::TableView*, int section) {
    switch (section) {
        case 0: return static_cast<int>(crearCamposCabecera().size());
        case 1: return static_cast<int>(objetivos_.size()) + 1;
        case 2: return static_cast<int>(resultados_.size()) + 1;
        case 3: return 2;
        default: return 0;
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
        cell->textLabel()->setText(ip.row < camposCabecera_.size() ? camposCabecera_[ip.row] : QString());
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
        cell->textLabel()->setText(textoCodigo(resultados_[static_cast<std::size_t>(ip.row)], false));
        return cell;
    }
    if (ip.row == 1) return commentCell(QStringLiteral("Comentario Próxima visita"), 250, "ZP03", commentNext_, nvTextView_);
    auto* cell = newDetailCell(kit::TableViewCellStyle::Value1);
    cell->textLabel()->setText(QStringLiteral("Fecha próxima visita"));
    if (cell->detailTextLabel()) {
        const auto date = nextVisitDate_ ? std::optional<mobile::Date>(nextVisitDate_->date())
                                         : open_ ? open_->NEXT_VISIT_DATE_INI() : closed_ ? closed_->NEXT_VISIT_DATE_INI() : std::nullopt;
        const auto time = nextVisitDate_ ? std::optional<mobile::Time>(nextVisitDate_->time())
                                         : open_ ? open_->NEXT_VISIT_TIME_INI() : closed_ ? closed_->NEXT_VISIT_TIME_INI() : std::nullopt;
        cell->detailTextLabel()->setText(ActivityHeader::obtenerFecha(date, time));
        activity_detail_detail::colour(cell->detailTextLabel(), Qt::black, 17);
    }
    return cell;
}

void ZActivityDetail::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& ip) {
    table->deselectRowAtIndexPath(ip, false);
    if (type_ != 1 || !open_) return;
    if (ip.section == 3 && ip.row == 0) showPopOverForDate();
}

void ZActivityDetail::showPopOverForDate() {
    if (popover_ && popover_->isPopoverVisible()) popover_->dismissPopover(true);
    if (!popover_) {
        const QDateTime start = nextVisitDate_ ? QDateTime(QDate(nextVisitDate_->date().year(), nextVisitDate_->date().month(),
                                                                 nextVisitDate_->date().day()),
                                                           QTime(nextVisitDate_->time().hour(), nextVisitDate_->time().minute()))
                                               : QDateTime::currentDateTime();
        auto* picker = new ZPickerViewController(start);
        picker->setDatePickerMode(ZPickerViewController::kModeDateAndTime);
        picker->setDelegate(this);
        popover_ = new kit::PopoverController(picker, this);
        popover_->setPopoverContentSize(QSize(320, 250), true);
    }
    const QRect cell = tableView()->rectForRowAtIndexPath(kit::IndexPath::forRow(0, 3));
    popover_->presentPopoverFromRect(cell.translated(0, -tableView()->contentOffset().y()), tableView()->viewport(),
                                     kit::PopoverController::ArrowDirection::Right, true);
}

void ZActivityDetail::changeDate(const QDateTime& date) {
    nextVisitDate_ = mobile::DateTime(mobile::Date(date.date().year(), date.date().month(), date.date().day()),
                                      mobile::Time(date.time().hour(), date.time().minute(), 0));
    tableView()->reloadData();
}

// --- closing ---

void ZActivityDetail::finalizarDesdeDetalle() {
    if (!open_) return;
    const auto alert = [](const QString& message) {
        kit::AlertView(QStringLiteral("Error"), message, nullptr, QStringLiteral("Aceptar")).show();
    };
    if (open_->isCreated()) {
        alert(ActivityClosing::kPendienteCreacionServidor);
        return;
    }
    const std::string id = open_->ACTVT_ID();
    std::vector<std::string> codes;
    for (const auto& r : ActivityClosing::resultsOf(id)) codes.push_back(r.code);
    const std::optional<std::string> nextComment = commentNext_;
    if (!ActivityClosing::canFinalize(open_->ACTVT_TYPE(), codes, nextVisitDate_.has_value(), nextComment)) {
        alert(ActivityClosing::errorFinalize(std::nullopt, open_->ACTVT_TYPE(), codes, nextVisitDate_.has_value(), nextComment));
        return;
    }
    // The closing writes the edited comments itself, after the writes already queued.
    ClosingInput input;
    input.nextVisit = nextVisitDate_;
    input.nextComment = commentNext_;
    if (writer_) {
        if (writer_->modified("ZP01")) input.objectiveComment = commentObjec_;
        if (writer_->modified("ZP02")) input.resultComment = commentResult_;
        if (writer_->modified("ZP03")) input.nextCommentEdited = commentNext_;
        writer_ = std::make_unique<ActivityCommentWriter>(id);
    }
    if (const auto failure = ActivityClosing::finalizeActivityGuarded(open_, input)) alert(*failure);
    navigationItem()->setRightBarButtonItems({});
    type_ = 0;
    tableView()->reloadData();
    if (fromHistory_ && navigationController()) navigationController()->popViewController(true);
}
