#include "app/segmentation/ZSegmentacion.h"

#include "SUP_JOQ00CLIE_ACTIVOS.h"
#include "SUP_JOQ00CLIE_IMAGEN.h"
#include "SUP_JOQ00CLIE_TIPOEST.h"
#include "SUP_JOQ00VAL_NIVELIMAGEN.h"
#include "SUP_JOQ00VAL_TIPOESTABLECIM.h"
#include "SUP_MIRVOCRM_SEG_ATTRIB_CUST.h"
#include "SUP_MIRVOOTHER_DATA.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_HEAD_EXT.h"
#include "SUP_MIRVOSEGMENTATION.h"
#include "SUP_MIRVOSEGMENTATION_MULTILINE.h"
#include "SUP_MIRVOSEG_ATTRIB_AUTH_CUST.h"
#include "SUP_MIRVOTEMPORALIDAD_CUST.h"
#include "app/common/AlertTitles.h"
#include "app/common/AppNotifications.h"
#include "app/common/ButtonTexts.h"
#include "app/common/CustomFlatHeader.h"
#include "app/common/DCRoundSwitch.h"
#include "app/common/OptionalText.h"
#include "app/common/PdVItemSeleccionado.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZLabel.h"
#include "app/common/ZUIButton.h"
#include "app/config/Edition.h"
#include "app/network/ZNetworkUtils.h"
#include "app/shell/AppServices.h"
#include "app/sync/CallBackNotifications.h"
#include "foundation/NotificationCenter.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/PopoverController.h"
#include "kit/controls/Button.h"
#include "kit/controls/Label.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/Images.h"
#include "kit/drawing/TextColor.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "mobile/log/Logger.h"

#include <QDate>
#include <QLabel>
#include <QTime>

#include <exception>

namespace {

void habilitarCelda(kit::TableViewCell* cell) {
    cell->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
    cell->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    cell->textLabel()->setEnabled(true);
    kit::setTextColor(cell->detailTextLabel(), Qt::black);
}

void deshabilitarCelda(kit::TableViewCell* cell) {
    cell->setAccessoryType(kit::TableViewCellAccessoryType::None);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    cell->textLabel()->setEnabled(false);
}

// A client record's code as it may be shown: none while its change is a pending deletion.
template <class Record, class Code>
std::optional<std::string> codigoVisible(const std::shared_ptr<Record>& record, Code code) {
    if (!record) return std::nullopt;
    if (!ZSegmentacionRules::muestraCodigo(record->pending(), record->pendingChange())) return std::nullopt;
    return ((*record).*code)();
}

}  // namespace

ZSegmentacion::ZSegmentacion(kit::TableViewStyle style, const QString& pdvKey, QObject* parent) : ZPDVGeneric(style, parent) {
    obtenerDatosPDV(pdvKey);
}

void ZSegmentacion::viewDidLoad() {
    ZPDVGeneric::viewDidLoad();
    setTitle(kTitulo);
    cargarRegistrosCliente();
    const auto& c = PdVItemSeleccionado::getInstance();
    MLOG_INFO("Cliente %@, frente %@, cliente activo %@", c.codCLIENTE().value_or(QString()).toStdString(),
              c.codFrenteCerveza().value_or(QString()).toStdString(), c.tieneClienteActivo() ? "SI" : "NO");
}

ZSegmentacion::~ZSegmentacion() { observadores_.clear(); }

void ZSegmentacion::obtenerDatosPDV(const QString& key) {
    cabeceraPdv_ = SUP_MIRVOPDV_HEAD::findByPrimaryKey(key.toStdString());
    if (cabeceraPdv_) return;
    const auto extended = SUP_MIRVOPDV_HEAD_EXT::findByPDV_KEY(key.toStdString());
    if (!extended.empty()) cabeceraPdvExtendida_ = extended.front();
}

std::optional<QString> ZSegmentacion::obtenerClavePdv() const {
    if (cabeceraPdv_) return textOf(cabeceraPdv_->PDV_KEY());
    if (cabeceraPdvExtendida_) return textOf(cabeceraPdvExtendida_->PDV_KEY());
    return std::nullopt;
}

QString ZSegmentacion::obtenerFrente() const {
    if (cabeceraPdv_) return textOf(cabeceraPdv_->FRENTE_COD());
    if (cabeceraPdvExtendida_) return textOf(cabeceraPdvExtendida_->FRENTE_COD());
    return {};
}

ZSegmentacionRules::Contexto ZSegmentacion::contexto() const {
    const auto& c = PdVItemSeleccionado::getInstance();
    return {c.codFrenteCerveza().value_or(QString()), obtenerFrente(), c.tipologia(), c.soy(0), c.tieneClienteActivo()};
}

// --- Field look-ups --------------------------------------------------------------------------------------------

QString ZSegmentacion::obtenerCampoPara(const kit::IndexPath& ip) const {
    static const QStringList fijos{QStringLiteral("Tipo Establecimiento"), QStringLiteral("Imagen"), QStringLiteral("O/P/B"),
                                   QStringLiteral("Enseña")};
    static const QStringList temporalidad{kTemporalidad, QStringLiteral("Fecha inicio cierre"),
                                          QStringLiteral("Fecha fin cierre"), QStringLiteral("Tipo")};
    const QStringList& labels = ip.section == 0 ? fijos : temporalidad;
    return ip.row >= 0 && ip.row < labels.size() ? labels[ip.row] : QString();
}

QString ZSegmentacion::obtenerNombreCampoPara(const kit::IndexPath& ip) const {
    if (ip.section == 1) return ip.row == 3 ? QStringLiteral("TIPO_TEMPORALIDAD") : QString();
    static const QStringList campos{kTipoEstab, kNivelImg, kOPB, kTematico};
    return ip.row >= 0 && ip.row < campos.size() ? campos[ip.row] : QString();
}

QString ZSegmentacion::textoAtributo(const QString& campo) const {
    if (!datosSegmentacion_) return {};
    const auto valor = ZCustoSelect::attributeText(*datosSegmentacion_, campo.toStdString());
    if (!valor || valor->isEmpty()) return {};
    const auto row = SUP_MIRVOCRM_SEG_ATTRIB_CUST::findByPrimaryKey(campo.toStdString(), valor->toStdString());
    return row ? textOf(row->SEG_TEXT()) : QString();
}

QString ZSegmentacion::obtenerValorCampoFijoPara(const kit::IndexPath& ip) {
    const auto c = contexto();
    if (ip.row <= 1 && ZSegmentacionRules::reglaCliente(c)) {
        if (ip.row == 0) {
            if (!datosEstablecimiento_) return QStringLiteral("");
            const auto code = codigoVisible(datosEstablecimiento_, &SUP_JOQ00CLIE_TIPOEST::COD_TIPOEST);
            establecimiento_ = code ? SUP_JOQ00VAL_TIPOESTABLECIM::findByPrimaryKey(*code) : nullptr;
            return establecimiento_ ? textOf(establecimiento_->DESCRIPCION()) : QString();
        }
        if (!datosImagen_) return QStringLiteral("");
        const auto code = codigoVisible(datosImagen_, &SUP_JOQ00CLIE_IMAGEN::COD_IMAGEN);
        imagen_ = code ? SUP_JOQ00VAL_NIVELIMAGEN::findByPrimaryKey(*code) : nullptr;
        return imagen_ ? textOf(imagen_->DESCRIPCION()) : QString();
    }
    if (ip.row <= 1 && c.frente != ZSegmentacionRules::kFrenteFA) return {};
    return textoAtributo(obtenerNombreCampoPara(ip));
}

mobile::EntityList ZSegmentacion::valoresCampoPara(const kit::IndexPath& ip) const {
    mobile::EntityList out;
    const auto add = [&out](const auto& list) { out.insert(out.end(), list.begin(), list.end()); };
    if (ip.section == 1) {
        add(SUP_MIRVOTEMPORALIDAD_CUST::findAll());
    } else if (ip.row <= 1 && ZSegmentacionRules::reglaCliente(contexto())) {
        if (ip.row == 0)
            add(SUP_JOQ00VAL_TIPOESTABLECIM::findAll());
        else
            add(SUP_JOQ00VAL_NIVELIMAGEN::findAll());
    } else {
        add(SUP_MIRVOCRM_SEG_ATTRIB_CUST::findBySEG_NAME(obtenerNombreCampoPara(ip).toStdString()));
    }
    return out;
}

bool ZSegmentacion::tieneAutorizacionParaCampo(const QString& campo) const {
    const bool edicion = kAppType == "JOQ" && kAppGes == "GC";
    std::optional<QString> codigo;
    if (edicion) {
        if (auto row = SUP_MIRVOSEG_ATTRIB_AUTH_CUST::findByPrimaryKey(campo.toStdString(), obtenerFrente().toStdString(),
                                                                       ZSegmentacionRules::kRelacion.toStdString()))
            codigo = textOf(row->AUTORIZACION());
    }
    const auto c = contexto();
    return ZSegmentacionRules::autorizado(ZSegmentacionRules::codigoAutorizacion(edicion, codigo, c.frenteCabecera), c);
}

// --- Life cycle ------------------------------------------------------------------------------------------------

void ZSegmentacion::cargarRegistrosCliente() {
    datosEstablecimiento_.reset();
    datosImagen_.reset();
    if (!ZSegmentacionRules::reglaCliente(contexto())) return;
    const std::string cliente = PdVItemSeleccionado::getInstance().codCLIENTE().value_or(QString()).toStdString();
    if (cliente.empty()) return;
    datosImagen_ = SUP_JOQ00CLIE_IMAGEN::findByPrimaryKey(cliente);
    datosEstablecimiento_ = SUP_JOQ00CLIE_TIPOEST::findByPrimaryKey(cliente);
}

void ZSegmentacion::observar() {
    if (!observadores_.empty()) return;
    auto& center = foundation::NotificationCenter::defaultCenter();
    observadores_.push_back(
        center.addObserver(AppNotifications::kExitApp, nullptr, this, [this](const auto&) { cerrandoAplicacion(); }));
    observadores_.push_back(center.addObserver(CallBackNotifications::kPDVChangeFrenteNCSuccess, nullptr, this,
                                               [this](const auto&) { changeSuccessNC(); }));
    observadores_.push_back(center.addObserver(CallBackNotifications::kPDVChangeFrenteNCFailure, nullptr, this,
                                               [this](const foundation::Notification& n) { changeFailureNC(n.userInfo); }));
}

void ZSegmentacion::dejarDeObservar() { observadores_.clear(); }

void ZSegmentacion::viewWillAppear(bool animated) {
    // The data first: the table draws its rows as soon as the base asks it to.
    observar();
    const auto key = obtenerClavePdv();
    // Back from under a screen that covered it (the panel did not leave, so it wrote nothing), the choices made
    // before are still to be written: reading the rows again would drop them.
    const bool sinEscribir = (datosSegmentacion_ && datosSegmentacion_->isDirty()) || (other_ && other_->isDirty());
    if (sinEscribir && key && key == claveLeida_) {
        ZPDVGeneric::viewWillAppear(animated);
        tableView()->reloadData();
        return;
    }
    claveLeida_ = key;
    datosSegmentacion_ = key ? obtenerDatosSegmentacionPara(*key) : nullptr;
    other_.reset();
    tipoTemporalidad_.reset();
    if (key) {
        try {
            if (auto root = SUP_MIRVOPDV::findByPrimaryKey(key->toStdString())) {
                root->clearRelationshipObjects();
                root->refresh();
                const auto others = root->OTHERDATA();
                if (!others.empty()) other_ = others.front();
            }
        } catch (const std::exception& e) {
            MLOG_INFO("Exception catched!! -> %@", e.what());
        }
    }
    ZPDVGeneric::viewWillAppear(animated);
    tableView()->reloadData();
}

void ZSegmentacion::viewWillDisappear(bool animated) {
    if (masterCuadroMando()) return;
    ZPDVGeneric::viewWillDisappear(animated);
    cerrarSelector();
    escribir();
    dejarDeObservar();
}

void ZSegmentacion::cerrandoAplicacion() {
    if (masterCuadroMando()) return;
    escribir();
}

void ZSegmentacion::escribir() {
    actualizarSegmentacion();
    tratarOtrosDatos();
}

void ZSegmentacion::changeSuccessNC() {
    const std::string cliente = PdVItemSeleccionado::getInstance().codCLIENTE().value_or(QString()).toStdString();
    datosImagen_ = SUP_JOQ00CLIE_IMAGEN::findByPrimaryKey(cliente);
    datosEstablecimiento_ = SUP_JOQ00CLIE_TIPOEST::findByPrimaryKey(cliente);
    tableView()->reloadData();
}

void ZSegmentacion::changeFailureNC(const QVariantMap& info) {
    tableView()->reloadData();
    const auto texto = textoRechazo(info.value(CallBackNotifications::kClassName).toString(),
                                    info.value(CallBackNotifications::kError).toString());
    if (texto) kit::AlertView(AlertTitles::kError, *texto, nullptr, ButtonTexts::kAceptar).show();
}

std::optional<QString> ZSegmentacion::textoRechazo(const QString& className, const QString& error) {
    QString texto;
    if (className == QLatin1String("SUP_JOQ00CLIE_IMAGEN"))
        texto = kImagenRechazada;
    else if (className == QLatin1String("SUP_JOQ00CLIE_TIPOEST"))
        texto = kTipoRechazado;
    else
        return std::nullopt;
    if (!error.isEmpty()) texto += QStringLiteral("\n Error: ") + error;
    return texto;
}

// --- Segmentation row ------------------------------------------------------------------------------------------

std::shared_ptr<SUP_MIRVOSEGMENTATION> ZSegmentacion::obtenerDatosSegmentacionPara(const QString& key) const {
    for (const auto& row : SUP_MIRVOSEGMENTATION::getPendingObjects())
        if (row && textOf(row->PDV_KEY()) == key) return row;
    return SUP_MIRVOSEGMENTATION::findByPrimaryKey(key.toStdString());
}

bool ZSegmentacion::necesitaActualizarSegmentacionMultilinea(const QString& key) const {
    for (const auto& row : SUP_MIRVOSEGMENTATION_MULTILINE::findByPDV_KEY(key.toStdString())) {
        try {
            row->refresh();
        } catch (const std::exception&) {
        }
        if (row->isPending() && row->replayPending() == 0) return true;
    }
    return false;
}

void ZSegmentacion::actualizarSegmentacion() {
    const auto key = obtenerClavePdv();
    if (!key) return;
    auto root = SUP_MIRVOPDV::findByPrimaryKey(key->toStdString());
    bool queued = false;
    if (datosSegmentacion_ && datosSegmentacion_->isDirty() && root) {
        datosSegmentacion_->setPDV1(root);
        datosSegmentacion_->UPDATE_PDV_SEGMENTATION();
        queued = true;
    }
    if ((queued || necesitaActualizarSegmentacionMultilinea(*key)) && root) root->UPDATE_PDV_GEN_DATA();
}

void ZSegmentacion::asignarAtributo(const QString& campo, const QString& valor) {
    if (!datosSegmentacion_) return;
    const std::string v = valor.toStdString();
    if (campo == kTipoEstab)
        datosSegmentacion_->setZGC_TIPOESTAB(v);
    else if (campo == kNivelImg)
        datosSegmentacion_->setZGC_SGNIVELIMG(v);
    else if (campo == kOPB)
        datosSegmentacion_->setZGC_OPB(v);
    else if (campo == kTematico)
        datosSegmentacion_->setZGC_TIPO_TEMATICO(v);
}

// --- Choices ---------------------------------------------------------------------------------------------------

void ZSegmentacion::customSelectedItem(const ZCustoDictionary& item) {
    const auto found = item.find(ZCustoSelect::kCustoObject);
    if (found == item.end() || !found->second) return;
    const auto& value = found->second;
    if (auto tipo = std::dynamic_pointer_cast<SUP_MIRVOTEMPORALIDAD_CUST>(value)) {
        tipoTemporalidad_ = textOf(tipo->VALUE());
        if (other_) other_->setTIPO_TEMPORALIDAD(tipo->VALUE());
        setModify(true);
        tipoTempChanged_ = true;
    } else if (auto est = std::dynamic_pointer_cast<SUP_JOQ00VAL_TIPOESTABLECIM>(value)) {
        MLOG_INFO("%@ .- %@", est->COD_TIPOEST(), est->DESCRIPCION());
        modificarTipoEstablecimiento(textOf(est->COD_TIPOEST()));
    } else if (auto img = std::dynamic_pointer_cast<SUP_JOQ00VAL_NIVELIMAGEN>(value)) {
        if (!ZSegmentacionRules::imagenElegible(textOf(img->COD_IMAGEN()))) return;
        MLOG_INFO("%@ .- %@", img->COD_IMAGEN(), img->DESCRIPCION());
        modificarImagen(textOf(img->COD_IMAGEN()));
    } else if (auto attr = std::dynamic_pointer_cast<SUP_MIRVOCRM_SEG_ATTRIB_CUST>(value)) {
        const QString campo = textOf(attr->SEG_NAME());
        const QString valor = textOf(attr->SEG_VALUE());
        if (campo == kNivelImg && !ZSegmentacionRules::imagenElegible(valor)) return;
        asignarAtributo(campo, valor);
    } else {
        return;
    }
    cerrarSelector();
    tableView()->reloadData();
}

namespace {

// Writes a client value on the client's record, looked up afresh by the client code so that a record made
// elsewhere (the simulator, an earlier panel) is updated rather than created twice.
template <class Record, class Setter>
void registrarValorCliente(std::shared_ptr<Record>& held, const QString& codigo, Setter set, void (Record::*create)(),
                           void (Record::*update)(), const char* logUpdate, const char* logCreate) {
    const auto& c = PdVItemSeleccionado::getInstance();
    const std::string cliente = c.codCLIENTE().value_or(QString()).toStdString();
    if (cliente.empty()) return;  // nothing to key the record on
    try {
        if (!held || held->CODCLIE() != cliente) held = Record::findByPrimaryKey(cliente);
        const bool nuevo = !held;
        MLOG_INFO("%@", nuevo ? logCreate : logUpdate);
        if (nuevo) held = Record::getInstance();
        held->setCODCLIE(cliente);
        set(*held, codigo.toStdString());
        const auto& activo = c.datosCliente();
        held->setVKORG(activo ? activo->VKORG() : std::string());
        held->setVTWEG(activo ? activo->VTWEG() : std::string());
        held->setSPART(activo ? activo->SPART() : std::string());
        ((*held).*(nuevo ? create : update))();
        held->save();
    } catch (const std::exception& e) {
        MLOG_INFO("%@", e.what());
    }
}

}  // namespace

void ZSegmentacion::modificarTipoEstablecimiento(const QString& codigo) {
    registrarValorCliente(
        datosEstablecimiento_, codigo, [](SUP_JOQ00CLIE_TIPOEST& r, const std::string& v) { r.setCOD_TIPOEST(v); },
        &SUP_JOQ00CLIE_TIPOEST::CLIE_TIPOEST_CREATE, &SUP_JOQ00CLIE_TIPOEST::CLIE_TIPOEST_UPDATE, "UPDATE ESTABLECIMIENTO",
        "CREATE ESTABLECIMIENTO");
}

void ZSegmentacion::modificarImagen(const QString& codigo) {
    registrarValorCliente(
        datosImagen_, codigo, [](SUP_JOQ00CLIE_IMAGEN& r, const std::string& v) { r.setCOD_IMAGEN(v); },
        &SUP_JOQ00CLIE_IMAGEN::CLIE_IMAGEN_CREATE, &SUP_JOQ00CLIE_IMAGEN::CLIE_IMAGEN_UPDATE, "UPDATE IMAGEN", "CREATE IMAGEN");
}

void ZSegmentacion::setTypeSeg(const std::optional<QString>& tipo, const std::optional<QString>& imagen) {
    MLOG_INFO("Cambiando segmentación...");
    if (tipo) {
        if (tipo->isEmpty()) asignarAtributo(kTipoEstab, QString());
        modificarTipoEstablecimiento(*tipo);
    }
    if (imagen) {
        if (imagen->isEmpty()) asignarAtributo(kNivelImg, QString());
        modificarImagen(*imagen);
    }
    tableView()->reloadData();
}

void ZSegmentacion::mostrarSegmentador() {
    auto* simulator = new PVSegmSimulation;
    simulator->setDelegate(this);
    simulator->setModalPresentationStyle(kit::ModalPresentationStyle::FormSheet);
    segmentador_ = simulator;
    presentViewController(simulator, true);
}

// --- Table -----------------------------------------------------------------------------------------------------

int ZSegmentacion::numberOfSections(kit::TableView*) { return 2; }

int ZSegmentacion::numberOfRowsInSection(kit::TableView*, int section) {
    return section == 0 ? kCamposFijos : kCamposTemporalidad;
}

int ZSegmentacion::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return kAltoFila; }

int ZSegmentacion::heightForHeaderInSection(kit::TableView*, int section) {
    if (section == 0) return debeMostrarSegmentador() ? 45 : 0;
    return 50;
}

int ZSegmentacion::heightForFooterInSection(kit::TableView*, int) { return 0; }

QWidget* ZSegmentacion::viewForHeaderInSection(kit::TableView*, int section) {
    if (section == 0) {
        if (!debeMostrarSegmentador()) return nullptr;
        auto* header = new QWidget;
        header->resize(750, 40);
        auto* button = ZColorSelector::createFlatButton(header);
        button->setTitle(kSegmentador);
        button->setGeometry(view()->width() - 190, 0, 150, 40);
        button->addTarget([this](kit::Control*) { mostrarSegmentador(); }, kit::ControlEvent::TouchUpInside, this);
        botonSegmentador_ = button;
        return header;
    }
    auto* header = new CustomFlatHeader;
    header->titleLabel()->setText(kTemporalidad);
    return header;
}

kit::TableViewCell* ZSegmentacion::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& ip) {
    return ip.section == 0 ? celdaParaGruposFijos(ip) : celdaTemporalidad(ip);
}

kit::TableViewCell* ZSegmentacion::celdaParaGruposFijos(const kit::IndexPath& ip) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Value1, QStringLiteral("Celda"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::Gray);
    const bool autorizado = datosSegmentacion_ && tieneAutorizacionParaCampo(obtenerNombreCampoPara(ip));
    cell->setAccessoryType(autorizado ? kit::TableViewCellAccessoryType::DisclosureIndicator
                                      : kit::TableViewCellAccessoryType::None);
    kit::setTextColor(cell->detailTextLabel(), autorizado ? QColor(Qt::black) : kit::Color::lightGray());
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(18));
    kit::setTextColor(cell->textLabel(), ZColorSelector::colorForText());
    cell->textLabel()->setText(obtenerCampoPara(ip));
    cell->detailTextLabel()->setFont(ZColorSelector::fontForTextWithSize(17));
    cell->detailTextLabel()->setText(obtenerValorCampoFijoPara(ip));
    if (ip.row <= 1) {
        switch (ZSegmentacionRules::celdaCliente(contexto())) {
            case ZSegmentacionRules::Celda::Habilitada:
                habilitarCelda(cell);
                break;
            case ZSegmentacionRules::Celda::Deshabilitada:
                deshabilitarCelda(cell);
                break;
            case ZSegmentacionRules::Celda::SegunAutorizacion:
                break;
        }
    }
    return cell;
}

namespace {

const QString kFormatoFecha = QStringLiteral("dd/MM/yyyy");

// A stored date shows empty when absent or at the epoch (how a missing date is stored).
std::optional<QString> textoFechaGuardada(const std::optional<mobile::Date>& d) {
    if (!d || (d->year() == 1970 && d->month() == 1 && d->day() == 1)) return std::nullopt;
    return QDate(d->year(), d->month(), d->day()).toString(kFormatoFecha);
}

}  // namespace

QString ZSegmentacion::fechaTrabajo(int row) const {
    const std::optional<QString>& w = row == 1 ? fechaIniTemp_ : fechaFinTemp_;
    if (w) return *w;
    const auto stored =
        other_ ? textoFechaGuardada(row == 1 ? other_->APERTURE_DATE_INI() : other_->APERTURE_DATE_FIN()) : std::nullopt;
    return stored.value_or(QString());
}

QString ZSegmentacion::textoFecha(int row) {
    std::optional<QString>& w = row == 1 ? fechaIniTemp_ : fechaFinTemp_;
    if (reload_ || w) return w.value_or(QString());
    const auto stored =
        other_ ? textoFechaGuardada(row == 1 ? other_->APERTURE_DATE_INI() : other_->APERTURE_DATE_FIN()) : std::nullopt;
    w = stored.value_or(QStringLiteral(""));
    return *w;
}

kit::TableViewCell* ZSegmentacion::celdaTemporalidad(const kit::IndexPath& ip) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Value1, QStringLiteral("Celda"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::Gray);
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(18));
    kit::setTextColor(cell->textLabel(), ZColorSelector::colorForText());
    cell->textLabel()->setText(obtenerCampoPara(ip));
    const bool puede = puedeCambiarTemporalidad();
    const QString flagGuardado = other_ ? textOf(other_->APERTURE_TIME()) : QString();
    switch (ip.row) {
        case 0:
            if (puede) {
                auto* sw = new DCRoundSwitch(QRect(385, 10, 75, 30));
                sw->setOn(false, true, false);
                sw->setOnText(QStringLiteral("Si"));
                sw->setOffText(QStringLiteral("No"));
                sw->setOnTintColor(ZColorSelector::colorForTitles());
                if (!temporalidad_) {
                    temporalidad_ = flagGuardado;
                    oldTemporalidad_ = temporalidad_;
                }
                cell->setAccessoryView(sw);
                // Set on first, then heard: the redrawn switch reports its state like a user's change.
                if (temporalidad_ == QStringLiteral("X")) sw->setOn(true, false, true);
                sw->addTarget([this, sw](kit::Control*) { cambioSeleccion(sw->isOn()); }, kit::ControlEvent::ValueChanged, sw);
                if (temporalidad_ == QStringLiteral("X")) cambioSeleccion(true);
            } else {
                kit::setTextColor(cell->detailTextLabel(), kit::Color::lightGray());
                cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
                cell->detailTextLabel()->setText(
                    temporalidad_.value_or(flagGuardado) == QStringLiteral("X") ? QStringLiteral("Si") : QStringLiteral("No"));
            }
            break;
        case 1:
        case 2: {
            auto* label = new ZLabel(QRect(320, 0, 300, 48), cell);
            label->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            label->setFont(ZColorSelector::fontForTextWithSize(18));
            label->setTextColor(Qt::black);
            const QString w = textoFecha(ip.row);
            label->setText(w);
            if (puede && !w.isEmpty()) {
                auto* clear = new kit::Button(kit::Button::Type::Custom, cell);
                // Centred in the 40-point row: 10 points down, its lower edge stood out of the row.
                clear->setGeometry(620, (kAltoFila - 35) / 2, 35, 35);
                clear->setImage(kit::Images::named(QStringLiteral("closeGreen.png")));
                const int row = ip.row;
                clear->addTarget([this, row](kit::Control*) { row == 1 ? cleanFechaIniTemp() : cleanFechaFinTemp(); },
                                 kit::ControlEvent::TouchUpInside, clear);
            }
            if (!puede) {
                label->move(355, 0);
                label->setTextColor(kit::Color::lightGray());
                cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
            }
            break;
        }
        default: {
            if (puede) {
                cell->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
                kit::setTextColor(cell->detailTextLabel(), Qt::black);
            } else {
                kit::setTextColor(cell->detailTextLabel(), kit::Color::lightGray());
                cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
            }
            if (!tipoTempChanged_) {
                const auto guardado = other_ ? other_->TIPO_TEMPORALIDAD() : std::nullopt;
                if (guardado && guardado->size() == 1) tipoTemporalidad_ = textOf(guardado);
            }
            QString valor;
            if (tipoTemporalidad_)
                if (auto row = SUP_MIRVOTEMPORALIDAD_CUST::findByPrimaryKey(tipoTemporalidad_->toStdString()))
                    valor = textOf(row->TEXTO());
            cell->detailTextLabel()->setText(valor);
        }
    }
    return cell;
}

void ZSegmentacion::cambioSeleccion(bool on) {
    if (on) {
        temporalidad_ = QStringLiteral("X");
    } else {
        temporalidad_ = QStringLiteral("");
        showAvisoTemp_ = true;
        tipoTempChanged_ = true;
        tipoTemporalidad_.reset();
        if (!fechaIniTemp_.value_or(QString()).isEmpty() || !fechaFinTemp_.value_or(QString()).isEmpty()) {
            fechaIniTemp_ = QStringLiteral("");
            fechaFinTemp_ = QStringLiteral("");
        }
        setModify(true);
        tableView()->reloadData();
    }
    if (temporalidad_ != oldTemporalidad_) setModify(true);
    // From the dates as they stand, drawn or not: the switch is drawn before the date rows.
    const bool fechaVacia = fechaTrabajo(1).isEmpty() || fechaTrabajo(2).isEmpty();
    if (temporalidad_ == QStringLiteral("X") && fechaVacia && showAvisoTemp_) {
        kit::AlertView(kAviso, kAvisoFechas, nullptr, ButtonTexts::kAceptar).show();
        showAvisoTemp_ = false;
    }
}

void ZSegmentacion::cambiarFecha(int row, const QString& text) {
    (row == 1 ? fechaIniTemp_ : fechaFinTemp_) = text;
    tableView()->reloadData();
    setModify(true);
}

void ZSegmentacion::cleanFechaIniTemp() { cambiarFecha(1, QStringLiteral("")); }

void ZSegmentacion::cleanFechaFinTemp() { cambiarFecha(2, QStringLiteral("")); }

void ZSegmentacion::changeDate(const QDateTime& date) {
    reload_ = true;
    cambiarFecha(selectedPath_ && selectedPath_->row == 1 ? 1 : 2, date.date().toString(kFormatoFecha));
}

void ZSegmentacion::showPopOverForIndexPath(const kit::IndexPath& ip) {
    if (popoverController() && popoverController()->isPopoverVisible()) popoverController()->dismissPopover(true);
    setPopoverController(nullptr);
    selectedPath_ = ip;
    const QString w = (ip.row == 1 ? fechaIniTemp_ : fechaFinTemp_).value_or(QString());
    std::optional<QDateTime> date;
    if (!w.isEmpty()) date = fechaDesdeTexto(w);
    auto* picker = new ZPickerViewController(date);
    picker->setDelegate(this);
    auto popover = std::make_unique<kit::PopoverController>(picker);
    popover->setDelegate(this);
    popover->setPopoverContentSize(QSize(320, 220), false);
    const QRect rect = tableView()->rectForRowAtIndexPath(ip, view()).translated(40, 0);
    kit::PopoverController* shown = popover.get();
    setPopoverController(std::move(popover));
    shown->presentPopoverFromRect(rect, view(), kit::PopoverController::ArrowDirection::Right, true);
}

QDateTime ZSegmentacion::fechaDesdeTexto(const QString& text) {
    const QDate day = QDate::fromString(text, kFormatoFecha);
    return QDateTime(day, QTime(12, 0));
}

void ZSegmentacion::tratarOtrosDatos() {
    if (!isModify()) return;
    setModify(false);
    const auto key = obtenerClavePdv();
    if (!key) return;
    const auto fecha = [](const std::optional<QString>& w) {
        if (w.value_or(QString()).isEmpty()) return mobile::Date(1970, 1, 1);
        const QDate d = fechaDesdeTexto(*w).date();
        return mobile::Date(d.year(), d.month(), d.day());
    };
    auto root = SUP_MIRVOPDV::findByPrimaryKey(key->toStdString());
    if (auto other = SUP_MIRVOOTHER_DATA::findByPrimaryKey(key->toStdString()); other && root) {
        other->setAPERTURE_DATE_INI(fecha(fechaIniTemp_));
        other->setAPERTURE_DATE_FIN(fecha(fechaFinTemp_));
        other->setAPERTURE_TIME(temporalidad_ ? std::optional<std::string>(temporalidad_->toStdString()) : std::nullopt);
        other->setTIPO_TEMPORALIDAD(tipoTemporalidad_ ? std::optional<std::string>(tipoTemporalidad_->toStdString())
                                                      : std::nullopt);
        other->setPDV1(root);
        other->UPDATE_PDV_OTHER_DATA();
    }
    if (root) sincronizarDatosPDV(root);
}

void ZSegmentacion::sincronizarDatosPDV(const std::shared_ptr<SUP_MIRVOPDV>& root) {
    if (!AppServices::shared().connected() || !ZNetworkUtils::checkNetwork()) return;
    if (root->replayPending() != 0 || root->isPending()) return;
    root->UPDATE_PDV_GEN_DATA();
}

// --- Taps and pickers ------------------------------------------------------------------------------------------

void ZSegmentacion::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& ip) {
    table->deselectRowAtIndexPath(ip, true);
    if (ip.section == 1) {
        if (!puedeCambiarTemporalidad() || temporalidad_ != QStringLiteral("X")) return;
        if (ip.row == 1 || ip.row == 2) {
            showPopOverForIndexPath(ip);
        } else if (ip.row == 3) {
            auto valores = valoresCampoPara(ip);
            auto* picker = new ZCustoSelectTemporalidad(valores);
            picker->setDelegate(static_cast<ZCustoSelectTemporalidadProtocol*>(this));
            mostrarSelector(picker, static_cast<int>(valores.size()), ip);
        }
        return;
    }
    const auto c = contexto();
    if (ip.row <= 1 && ZSegmentacionRules::celdaCliente(c) == ZSegmentacionRules::Celda::Deshabilitada) return;
    const bool autorizado = tieneAutorizacionParaCampo(obtenerNombreCampoPara(ip));
    const auto valores = valoresCampoPara(ip);
    const int n = static_cast<int>(valores.size());
    switch (ZSegmentacionRules::alTocar(ip.row, autorizado, datosSegmentacion_ != nullptr, c)) {
        case ZSegmentacionRules::Selector::Valores: {
            auto* picker = new ZCustoSelect(valores);
            picker->setDelegate(static_cast<ZCustoSelectProtocol*>(this));
            mostrarSelector(picker, n, ip);
            break;
        }
        case ZSegmentacionRules::Selector::TipoEstablecimiento: {
            auto* picker = new TipoEstablecimiento(valores);
            picker->setDelegate(static_cast<TipoEstablecimientoProtocol*>(this));
            mostrarSelector(picker, n, ip);
            break;
        }
        case ZSegmentacionRules::Selector::NivelImagen: {
            auto* picker = new NivelImagen(valores);
            picker->setDelegate(static_cast<NivelImagenProtocol*>(this));
            mostrarSelector(picker, n, ip);
            break;
        }
        case ZSegmentacionRules::Selector::Ninguno:
            break;
    }
}

void ZSegmentacion::mostrarSelector(kit::ViewController* picker, int items, const kit::IndexPath& ip) {
    cerrarSelector();
    contenedor_ = std::make_unique<kit::PopoverController>(picker);
    contenedor_->setDelegate(this);
    contenedor_->setPopoverContentSize(QSize(320, ZSegmentPicker::kAlturaFila * items), false);
    const QRect rect = tableView()->rectForRowAtIndexPath(ip, view()).translated(40, 0);
    contenedor_->presentPopoverFromRect(rect, view(), kit::PopoverController::ArrowDirection::Right, true);
}

void ZSegmentacion::cerrarSelector() {
    if (contenedor_ && contenedor_->isPopoverVisible()) contenedor_->dismissPopover(true);
}
