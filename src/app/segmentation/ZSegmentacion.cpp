/*
 * Shows and edits the segmentation fields and the seasonality of one point of sale. Reads go
 * through reader_ into model_, and showModel redraws the table from it. Choices of the row's own
 * fields wait in atributos_ and the seasonality in its working values until the panel leaves or
 * the application closes, when escribir queues both; establishment type and image level chosen
 * from the client's lists are queued at once. A write that fails gives its pending values back for
 * the next leaving. Drawing has effects here: the cells fill the working values from the model the
 * first time they are built.
 */
#include "app/segmentation/ZSegmentacion.h"

#include "app/common/AlertTitles.h"
#include "app/common/AppNotifications.h"
#include "app/common/ButtonTexts.h"
#include "app/common/CustomFlatHeader.h"
#include "app/common/DCRoundSwitch.h"
#include "app/common/OptionalText.h"
#include "app/common/PackageDataWorker.h"
#include "app/common/PdVItemSeleccionado.h"
#include "app/common/PointOfSaleWrites.h"
#include "app/common/RowOrder.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZLabel.h"
#include "app/common/ZUIButton.h"
#include "app/segmentation/SegmentationStore.h"
#include "app/sync/CallBackNotifications.h"
#include "foundation/Dispatch.h"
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
#include <utility>

namespace {

// Makes a client field tappable whatever the authorization drew before: arrow, black detail and
// mouse events on.
void habilitarCelda(kit::TableViewCell* cell) {
    cell->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
    cell->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    cell->textLabel()->setEnabled(true);
    kit::setTextColor(cell->detailTextLabel(), Qt::black);
}

// With mouse events transparent, Qt passes a tap by the cell and its children as if they were not
// there. didSelectRowAtIndexPath tests the same rule again for a selection that arrives some other
// way.
void deshabilitarCelda(kit::TableViewCell* cell) {
    cell->setAccessoryType(kit::TableViewCellAccessoryType::None);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    cell->textLabel()->setEnabled(false);
}

using Field = SegmentationModel::Field;

// Turns an attribute name, which is also the list name a chosen value carries, back into its
// field; an unknown name gives none.
std::optional<Field> campoDeNombre(const QString& campo) {
    for (const Field field : ZSegmentacion::kCampos)
        if (SegmentationModel::attribute(field) == campo) return field;
    return std::nullopt;
}

// Copies what the rules need from the selected point of sale, so that a read off the main thread
// works on values and not on the shared selection. Missing texts become empty.
SegmentationModel::Context contextoLeido() {
    const auto& c = PdVItemSeleccionado::getInstance();
    return {c.codFrenteCerveza().value_or(QString()),         c.tipologia(),   c.soy(0), c.tieneClienteActivo(),
            c.codCLIENTE().value_or(QString()).toStdString(), c.soloConsulta()};
}

}  // namespace

// Only wires the reader; the first read is asked for in viewWillAppear.
ZSegmentacion::ZSegmentacion(kit::TableViewStyle style, const QString& pdvKey, QObject* parent)
    : ZPDVGeneric(style, parent), clave_(pdvKey) {
    reader_.onShown([this](const SegmentationModel& model) { showModel(model); });
    reader_.followSynchronizations({"MIRVO", "JOQ00"});
}

void ZSegmentacion::viewDidLoad() {
    ZPDVGeneric::viewDidLoad();
    setTitle(kTitulo);
    const auto& c = PdVItemSeleccionado::getInstance();
    MLOG_INFO("Cliente %@, frente %@, cliente activo %@", c.codCLIENTE().value_or(QString()).toStdString(),
              c.codFrenteCerveza().value_or(QString()).toStdString(), c.tieneClienteActivo() ? "SI" : "NO");
}

// The observers go first, while the members their handlers use still exist.
ZSegmentacion::~ZSegmentacion() { observadores_.clear(); }

void ZSegmentacion::load() {
    // An earlier read answering late holds less than the latest record written: the reader keeps the latest. The
    // read waits for the writes given before it, so a panel opened again before its last leaving's write has run
    // shows what that write stored.
    reader_.load([key = clave_, context = contextoLeido()] {
        PointOfSaleWrites::awaitQueued();
        return SegmentationModel::read(key, context);
    });
}

// Replaces the model but leaves pending choices and edited dates alone. The seasonality type is
// dropped unless the user changed it, so the next drawing takes it from the new read.
void ZSegmentacion::showModel(SegmentationModel model) {
    model_ = std::move(model);
    // From here on numberOfSections lets the table draw.
    loaded_ = true;
    if (!tipoTempChanged_) tipoTemporalidad_.reset();
    if (tableView()) tableView()->reloadData();
}

std::optional<QString> ZSegmentacion::obtenerClavePdv() const { return model_.pdvKey; }

QString ZSegmentacion::obtenerFrente() const { return model_.frenteCabecera; }

// Built anew at each call from the current selection and the last model, so the rules follow a
// role or client that has changed since the read.
ZSegmentacionRules::Contexto ZSegmentacion::contexto() const { return model_.contexto(contextoLeido()); }

// --- Field look-ups --------------------------------------------------------------------------------------------

std::optional<ZSegmentacion::Field> ZSegmentacion::campoEn(const kit::IndexPath& ip) {
    if (rows::at(kSecciones, ip.section) != Seccion::GruposFijos) return std::nullopt;
    return rows::at(kCampos, ip.row);
}

std::optional<ZSegmentacion::FilaTemporalidad> ZSegmentacion::filaTemporalidadEn(const kit::IndexPath& ip) {
    if (rows::at(kSecciones, ip.section) != Seccion::Temporalidad) return std::nullopt;
    return rows::at(kFilasTemporalidad, ip.row);
}

QString ZSegmentacion::obtenerCampoPara(const kit::IndexPath& ip) const {
    if (const auto campo = campoEn(ip)) {
        switch (*campo) {
            case Field::TipoEstablecimiento:
                return QStringLiteral("Tipo Establecimiento");
            case Field::Imagen:
                return QStringLiteral("Imagen");
            case Field::OPB:
                return QStringLiteral("O/P/B");
            case Field::Ensena:
                return QStringLiteral("Enseña");
        }
    }
    if (const auto fila = filaTemporalidadEn(ip)) {
        switch (*fila) {
            case FilaTemporalidad::Temporalidad:
                return kTemporalidad;
            case FilaTemporalidad::FechaInicio:
                return QStringLiteral("Fecha inicio cierre");
            case FilaTemporalidad::FechaFin:
                return QStringLiteral("Fecha fin cierre");
            case FilaTemporalidad::Tipo:
                return QStringLiteral("Tipo");
        }
    }
    return {};
}

// The name under which a row's value is known. The two date rows and the switch row give an empty
// name, which tieneAutorizacionParaCampo answers with false.
QString ZSegmentacion::obtenerNombreCampoPara(const kit::IndexPath& ip) const {
    if (filaTemporalidadEn(ip) == FilaTemporalidad::Tipo) return QStringLiteral("TIPO_TEMPORALIDAD");
    const auto campo = campoEn(ip);
    return campo ? SegmentationModel::attribute(*campo) : QString();
}

// The order of the tests decides what is seen. A client field under the client rule shows the
// stored value, even over a pending choice, since such choices are written at once. A client field
// outside that rule is blank unless the front is kFrenteFA. What remains shows the pending choice
// if there is one, else the stored value.
QString ZSegmentacion::obtenerValorCampoFijoPara(const kit::IndexPath& ip) {
    const auto campo = campoEn(ip);
    if (!campo) return {};
    const auto c = contexto();
    const bool deCliente = ZSegmentacionRules::campoCliente(*campo);
    if (deCliente && ZSegmentacionRules::reglaCliente(c)) return model_.field(*campo).stored;
    if (deCliente && c.frente != ZSegmentacionRules::kFrenteFA) return {};
    if (const auto it = atributos_.find(*campo); it != atributos_.end()) return it->second.text;
    return model_.field(*campo).stored;
}

// The seasonality rows share one list, though only the type row opens a picker with it.
std::vector<ZCustoValue> ZSegmentacion::valoresCampoPara(const kit::IndexPath& ip) const {
    if (filaTemporalidadEn(ip)) return model_.seasonalityTypes;
    const auto campo = campoEn(ip);
    return campo ? model_.field(*campo).options : std::vector<ZCustoValue>{};
}

bool ZSegmentacion::tieneAutorizacionParaCampo(const QString& campo) const {
    const auto field = campoDeNombre(campo);
    return field && model_.field(*field).authorized;
}

// --- Life cycle ------------------------------------------------------------------------------------------------

void ZSegmentacion::observar() {
    // Appearing again without having left would otherwise add a second set, and each outcome would
    // then be handled twice.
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
    // Before the read, so that an outcome arriving while it runs is not missed.
    observar();
    // Read again each time: back from under a screen that covered it, the choices made before are still to be
    // written and stay beside the new read.
    load();
    ZPDVGeneric::viewWillAppear(animated);
    // Draws at once with what is at hand; showModel draws again when the read answers.
    tableView()->reloadData();
}

// Under masterCuadroMando the panel does nothing here: no write is queued and the observers stay.
void ZSegmentacion::viewWillDisappear(bool animated) {
    if (masterCuadroMando()) return;
    ZPDVGeneric::viewWillDisappear(animated);
    cerrarSelector();
    // After the selector has closed and before the observers go. The queued writes work with
    // copies and do not wait for the panel.
    escribir();
    dejarDeObservar();
}

// Closing the application may be followed by the window's own leaving. Writing twice is avoided
// because both writers clear their pending state as they queue.
void ZSegmentacion::cerrandoAplicacion() {
    if (masterCuadroMando()) return;
    escribir();
}

void ZSegmentacion::escribir() {
    actualizarSegmentacion();
    tratarOtrosDatos();
}

void ZSegmentacion::changeSuccessNC() { load(); }

// Reads again for any rejection, but alerts only for the two records textoRechazo knows.
void ZSegmentacion::changeFailureNC(const QVariantMap& info) {
    load();
    const auto texto = textoRechazo(info.value(CallBackNotifications::kClassName).toString(),
                                    info.value(CallBackNotifications::kError).toString());
    if (texto) kit::AlertView(AlertTitles::kError, *texto, nullptr, ButtonTexts::kAceptar).show();
}

// The class name of the rejected record picks the text, and none means that the rejection is not
// told here. An error is added on a second line after " Error: "; an empty one leaves the text
// alone.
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

void ZSegmentacion::actualizarSegmentacion() {
    const auto key = obtenerClavePdv();
    if (!key) return;
    // The write needs just the codes; the full values, with their texts, stay in elegidos so that
    // a failed write can show them again.
    std::map<Field, QString> valores;
    for (const auto& [campo, valor] : atributos_) valores[campo] = valor.code;
    // The choices go with the write: a second leaving (the closing, then the window) does not write them again.
    auto elegidos = std::exchange(atributos_, {});
    PointOfSaleWrites::queue(
        this, "de la segmentación", [key = key->toStdString(), valores] { SegmentationStore::writeSegmentation(key, valores); },
        PointOfSaleWrites::kSegmentationBlocked,
        [this, elegidos = std::move(elegidos)](bool written) {
            // Not written: the choices wait for the next leaving, unless chosen again meanwhile.
            if (!written)
                for (const auto& [campo, valor] : elegidos) atributos_.emplace(campo, valor);
            // The panel shows them again from the store.
            if (!elegidos.empty()) load();
        });
}

// Without a segmentation row there is nothing to hold the choice, so it is dropped. A second
// choice for the same field replaces the first.
void ZSegmentacion::asignarAtributo(const ZCustoValue& valor) {
    if (!model_.hasSegmentation) return;
    if (const auto campo = campoDeNombre(valor.list)) atributos_[*campo] = valor;
}

// --- Choices ---------------------------------------------------------------------------------------------------

void ZSegmentacion::customSelectedItem(const ZCustoValue& value) {
    if (value.list == SegmentationModel::kListaTemporalidad) {
        tipoTemporalidad_ = value.code;
        setModify(true);
        // Keeps the next drawing or read from putting the stored type back over this choice.
        tipoTempChanged_ = true;
    } else if (value.list == SegmentationModel::kListaTipoEstablecimiento) {
        MLOG_INFO("%@ .- %@", value.code.toStdString(), value.text.toStdString());
        modificarTipoEstablecimiento(value.code);
    } else if (value.list == SegmentationModel::kListaNivelImagen) {
        if (!ZSegmentacionRules::imagenElegible(value.code)) return;
        MLOG_INFO("%@ .- %@", value.code.toStdString(), value.text.toStdString());
        modificarImagen(value.code);
    } else if (campoDeNombre(value.list)) {
        // The image level can also come as the row's own field, so the same test is needed on this
        // route.
        if (value.list == kNivelImg && !ZSegmentacionRules::imagenElegible(value.code)) return;
        asignarAtributo(value);
    } else {
        return;
    }
    cerrarSelector();
    tableView()->reloadData();
}

// The client's record is looked up before it is created or updated: off the main thread, one write after another
// so two quick choices keep their order, and the panel reads again once each has landed.
void ZSegmentacion::escribirCliente(std::function<void(const SegmentationStore::Client&)> escribir, const QString& fallo) {
    PointOfSaleWrites::queue(
        this, "de la segmentación del cliente",
        [client = SegmentationStore::selectedClient(), escribir = std::move(escribir)] { escribir(client); }, fallo,
        [this](bool) { load(); });
}

void ZSegmentacion::modificarTipoEstablecimiento(const QString& codigo) {
    escribirCliente(
        [codigo](const SegmentationStore::Client& client) { SegmentationStore::writeEstablishmentType(client, codigo); },
        kTipoRechazado);
}

void ZSegmentacion::modificarImagen(const QString& codigo) {
    escribirCliente([codigo](const SegmentationStore::Client& client) { SegmentationStore::writeImageLevel(client, codigo); },
                    kImagenRechazada);
}

// Takes the simulator's result. An absent value leaves its field untouched, while an empty one
// clears it: the row's own field gets an empty pending choice and the client write receives the
// empty code.
void ZSegmentacion::setTypeSeg(const std::optional<QString>& tipo, const std::optional<QString>& imagen) {
    MLOG_INFO("Cambiando segmentación...");
    if (tipo) {
        if (tipo->isEmpty()) asignarAtributo({kTipoEstab, QString(), QString()});
        modificarTipoEstablecimiento(*tipo);
    }
    if (imagen) {
        if (imagen->isEmpty()) asignarAtributo({kNivelImg, QString(), QString()});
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

// Nothing is drawn before the first read: the seasonality's working values start from what it read.
int ZSegmentacion::numberOfSections(kit::TableView*) { return loaded_ ? rows::count(kSecciones) : 0; }

// Four seasonality rows or the fixed fields, according to the section; a section outside the list
// has none.
int ZSegmentacion::numberOfRowsInSection(kit::TableView*, int section) {
    const auto shown = rows::at(kSecciones, section);
    if (shown == Seccion::GruposFijos) return rows::count(kCampos);
    return shown ? rows::count(kFilasTemporalidad) : 0;
}

int ZSegmentacion::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return kAltoFila; }

// Must agree with viewForHeaderInSection: when the simulator button is not offered, the height is
// 0 and no view is made.
int ZSegmentacion::heightForHeaderInSection(kit::TableView*, int section) {
    if (rows::at(kSecciones, section) == Seccion::GruposFijos) return debeMostrarSegmentador() ? 45 : 0;
    return 50;
}

int ZSegmentacion::heightForFooterInSection(kit::TableView*, int) { return 0; }

QWidget* ZSegmentacion::viewForHeaderInSection(kit::TableView*, int section) {
    if (rows::at(kSecciones, section) == Seccion::GruposFijos) {
        if (!debeMostrarSegmentador()) return nullptr;
        auto* header = new QWidget;
        header->resize(750, 40);
        auto* button = ZColorSelector::createFlatButton(header);
        button->setTitle(kSegmentador);
        // Ends 40 points short of the right edge, as 190 less the width of 150 leaves.
        button->setGeometry(view()->width() - 190, 0, 150, 40);
        button->addTarget(this, &ZSegmentacion::mostrarSegmentador, kit::ControlEvent::TouchUpInside);
        botonSegmentador_ = button;
        return header;
    }
    auto* header = new CustomFlatHeader;
    header->titleLabel()->setText(kTemporalidad);
    return header;
}

// Rows that are not a fixed field go to the seasonality cell, which returns a bare cell for an
// unknown row.
kit::TableViewCell* ZSegmentacion::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& ip) {
    return campoEn(ip) ? celdaParaGruposFijos(ip) : celdaTemporalidad(ip);
}

kit::TableViewCell* ZSegmentacion::celdaParaGruposFijos(const kit::IndexPath& ip) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Value1, QStringLiteral("Celda"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::Gray);
    // A field can be edited only when the point of sale has a segmentation row and the user is
    // authorized for that field.
    const bool autorizado = model_.hasSegmentation && tieneAutorizacionParaCampo(obtenerNombreCampoPara(ip));
    cell->setAccessoryType(autorizado ? kit::TableViewCellAccessoryType::DisclosureIndicator
                                      : kit::TableViewCellAccessoryType::None);
    kit::setTextColor(cell->detailTextLabel(), autorizado ? QColor(Qt::black) : ZColorSelector::colorForGreyedText());
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(18));
    kit::setTextColor(cell->textLabel(), ZColorSelector::colorForText());
    cell->textLabel()->setText(obtenerCampoPara(ip));
    cell->detailTextLabel()->setFont(ZColorSelector::fontForTextWithSize(17));
    cell->detailTextLabel()->setText(obtenerValorCampoFijoPara(ip));
    // Runs last because it overrides the look drawn from the authorization: client fields follow
    // the client rule, and SegunAutorizacion leaves them as they are.
    if (const auto campo = campoEn(ip); campo && ZSegmentacionRules::campoCliente(*campo)) {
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

// Gives the working date itself, to be changed in place. Unset means not yet taken from the model;
// an empty text means that there is no date.
std::optional<QString>& ZSegmentacion::fechaEditada(FilaTemporalidad fila) {
    return fila == FilaTemporalidad::FechaInicio ? fechaIniTemp_ : fechaFinTemp_;
}

// The date in force without touching the working values: the edited one if set, even when empty,
// else the stored one. That lets it answer before the date rows have been drawn.
QString ZSegmentacion::fechaTrabajo(FilaTemporalidad fila) const {
    const bool inicio = fila == FilaTemporalidad::FechaInicio;
    const std::optional<QString>& w = inicio ? fechaIniTemp_ : fechaFinTemp_;
    if (w) return *w;
    const auto& o = model_.other;
    const auto stored = o ? textoFechaGuardada(inicio ? o->start : o->end) : std::nullopt;
    return stored.value_or(QString());
}

// Unlike fechaTrabajo, this fills the working date the first time a row is drawn. Afterwards the
// working date is returned and later reads do not change it, so an edit survives a new read. A
// stored epoch day is taken as an empty text.
QString ZSegmentacion::textoFecha(FilaTemporalidad fila) {
    std::optional<QString>& w = fechaEditada(fila);
    // Once a date has been picked the model is no longer consulted, and an unset date shows empty.
    if (reload_ || w) return w.value_or(QString());
    const auto& o = model_.other;
    const auto stored = o ? textoFechaGuardada(fila == FilaTemporalidad::FechaInicio ? o->start : o->end) : std::nullopt;
    w = stored.value_or(QStringLiteral(""));
    return *w;
}

// Besides drawing, this starts the working values: the switch row takes the stored flag, the date
// rows their dates and the type row its code. Users who may not change the seasonality get the
// same values greyed and without controls.
kit::TableViewCell* ZSegmentacion::celdaTemporalidad(const kit::IndexPath& ip) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Value1, QStringLiteral("Celda"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::Gray);
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(18));
    kit::setTextColor(cell->textLabel(), ZColorSelector::colorForText());
    cell->textLabel()->setText(obtenerCampoPara(ip));
    const bool puede = puedeCambiarTemporalidad();
    const QString flagGuardado = model_.other ? model_.other->flag : QString();
    const auto fila = filaTemporalidadEn(ip);
    if (!fila) return cell;
    switch (*fila) {
        case FilaTemporalidad::Temporalidad:
            if (puede) {
                auto* sw = new DCRoundSwitch(QRect(385, 10, 75, 30));
                sw->setOn(false, true, false);
                sw->setOnText(QStringLiteral("Si"));
                sw->setOffText(QStringLiteral("No"));
                sw->setOnTintColor(ZColorSelector::colorForTitles());
                // Only the first drawing takes the stored flag. oldTemporalidad_ keeps it as the
                // reference against which cambioSeleccion decides whether something changed.
                if (!temporalidad_) {
                    temporalidad_ = flagGuardado;
                    oldTemporalidad_ = temporalidad_;
                }
                cell->setAccessoryView(sw);
                // Set on first, then heard: the redrawn switch reports its state like a user's change.
                if (temporalidad_ == QStringLiteral("X")) sw->setOn(true, false, true);
                sw->addTarget([this, sw](kit::Control*) { cambioSeleccion(sw->isOn()); }, kit::ControlEvent::ValueChanged, sw);
                // Gives a flag that is already on the check for missing dates. With "X" stored,
                // working and old values are equal, so drawing alone does not mark the panel as
                // modified.
                if (temporalidad_ == QStringLiteral("X")) cambioSeleccion(true);
            } else {
                kit::setTextColor(cell->detailTextLabel(), ZColorSelector::colorForGreyedText());
                cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
                // Where no switch was drawn the working flag may be unset, so the stored one
                // stands in.
                cell->detailTextLabel()->setText(
                    temporalidad_.value_or(flagGuardado) == QStringLiteral("X") ? QStringLiteral("Si") : QStringLiteral("No"));
            }
            break;
        case FilaTemporalidad::FechaInicio:
        case FilaTemporalidad::FechaFin: {
            auto* label = new ZLabel(QRect(320, 0, 300, 48), cell);
            label->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            label->setFont(ZColorSelector::fontForTextWithSize(18));
            label->setTextColor(Qt::black);
            const QString w = textoFecha(*fila);
            label->setText(w);
            // Nothing to clear without a date, so the button appears only beside one.
            if (puede && !w.isEmpty()) {
                auto* clear = new kit::Button(kit::Button::Type::Custom, cell);
                // Centred in the 40-point row: 10 points down, its lower edge stood out of the row.
                clear->setGeometry(620, (kAltoFila - 35) / 2, 35, 35);
                clear->setImage(kit::Images::named(QStringLiteral("closeGreen.png")));
                // Captured as a plain value, because the row variable is gone by the time the
                // button is tapped.
                const bool inicio = fila == FilaTemporalidad::FechaInicio;
                clear->addTarget([this, inicio](kit::Control*) { inicio ? cleanFechaIniTemp() : cleanFechaFinTemp(); },
                                 kit::ControlEvent::TouchUpInside, clear);
            }
            if (!puede) {
                label->move(355, 0);
                label->setTextColor(ZColorSelector::colorForGreyedText());
                cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
            }
            break;
        }
        case FilaTemporalidad::Tipo: {
            if (puede) {
                cell->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
                kit::setTextColor(cell->detailTextLabel(), Qt::black);
            } else {
                kit::setTextColor(cell->detailTextLabel(), ZColorSelector::colorForGreyedText());
                cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
            }
            // Until the user changes the type, it follows the stored one, and a stored code counts
            // only when its length is exactly one. After a change, or after switching off, the
            // working type stands even if it is empty.
            if (!tipoTempChanged_) {
                const auto guardado = model_.other ? model_.other->type : std::nullopt;
                if (guardado && guardado->size() == 1) tipoTemporalidad_ = textOf(guardado);
            }
            cell->detailTextLabel()->setText(tipoTemporalidad_ ? model_.seasonalityText(*tipoTemporalidad_) : QString());
        }
    }
    return cell;
}

// Reached by the user's tap and by drawing a switch that is on. Switching on sets the flag and may
// warn about dates; switching off also clears the type and both dates.
void ZSegmentacion::cambioSeleccion(bool on) {
    if (on) {
        temporalidad_ = QStringLiteral("X");
    } else {
        temporalidad_ = QStringLiteral("");
        // Switching off arms the warning again, so the next switching on without dates shows it
        // once more.
        showAvisoTemp_ = true;
        // Marks the empty type as the user's, otherwise the redraw below would bring the stored
        // type back.
        tipoTempChanged_ = true;
        tipoTemporalidad_.reset();
        if (!fechaIniTemp_.value_or(QString()).isEmpty() || !fechaFinTemp_.value_or(QString()).isEmpty()) {
            // Set to empty texts and not to unset, which a redraw could fill again from the model.
            fechaIniTemp_ = QStringLiteral("");
            fechaFinTemp_ = QStringLiteral("");
        }
        setModify(true);
        tableView()->reloadData();
    }
    // Compares with the flag first drawn: switching on where "" was stored marks a change,
    // redrawing a stored "X" does not.
    if (temporalidad_ != oldTemporalidad_) setModify(true);
    // From the dates as they stand, drawn or not: the switch is drawn before the date rows.
    const bool fechaVacia =
        fechaTrabajo(FilaTemporalidad::FechaInicio).isEmpty() || fechaTrabajo(FilaTemporalidad::FechaFin).isEmpty();
    if (temporalidad_ == QStringLiteral("X") && fechaVacia && showAvisoTemp_) {
        kit::AlertView(kAviso, kAvisoFechas, nullptr, ButtonTexts::kAceptar).show();
        // Disarmed once shown, since each redraw of a switch that is on comes through here.
        showAvisoTemp_ = false;
    }
}

// Common end of picking and clearing a date. An empty text means no date, and the redraw then
// removes the clear button from that row.
void ZSegmentacion::cambiarFecha(FilaTemporalidad fila, const QString& text) {
    fechaEditada(fila) = text;
    tableView()->reloadData();
    setModify(true);
}

void ZSegmentacion::cleanFechaIniTemp() { cambiarFecha(FilaTemporalidad::FechaInicio, QStringLiteral("")); }

void ZSegmentacion::cleanFechaFinTemp() { cambiarFecha(FilaTemporalidad::FechaFin, QStringLiteral("")); }

// The picker sends only a date, so the row remembered by showPopOverForIndexPath tells which one
// it is; anything other than the start row is taken as the end.
void ZSegmentacion::changeDate(const QDateTime& date) {
    reload_ = true;
    const bool inicio = selectedPath_ && filaTemporalidadEn(*selectedPath_) == FilaTemporalidad::FechaInicio;
    cambiarFecha(inicio ? FilaTemporalidad::FechaInicio : FilaTemporalidad::FechaFin, date.date().toString(kFormatoFecha));
}

void ZSegmentacion::showPopOverForIndexPath(const kit::IndexPath& ip) {
    // A popover still open is dismissed before it is released, so the two pickers are not on show
    // together.
    if (popoverController() && popoverController()->isPopoverVisible()) popoverController()->dismissPopover(true);
    setPopoverController(nullptr);
    // Remembered for changeDate, which has no other way to know the row.
    selectedPath_ = ip;
    const QString w =
        (filaTemporalidadEn(ip) == FilaTemporalidad::FechaInicio ? fechaIniTemp_ : fechaFinTemp_).value_or(QString());
    std::optional<QDateTime> date;
    // With no working date the picker gets none and chooses its own starting point.
    if (!w.isEmpty()) date = fechaDesdeTexto(w);
    auto* picker = new ZPickerViewController(date);
    picker->setDelegate(this);
    auto popover = std::make_unique<kit::PopoverController>(picker);
    popover->setDelegate(this);
    popover->setPopoverContentSize(QSize(320, 220), false);
    const QRect rect = tableView()->rectForRowAtIndexPath(ip, view()).translated(40, 0);
    // The move below empties the unique pointer, so the plain pointer is taken first in order to
    // present the popover.
    kit::PopoverController* shown = popover.get();
    setPopoverController(std::move(popover));
    shown->presentPopoverFromRect(rect, view(), kit::PopoverController::ArrowDirection::Right, true);
}

// Noon keeps the day the same if the time is moved by an hour or so, where midnight could fall
// into the day before. Text that does not match the format gives an invalid date.
QDateTime ZSegmentacion::fechaDesdeTexto(const QString& text) {
    const QDate day = QDate::fromString(text, kFormatoFecha);
    return QDateTime(day, QTime(12, 0));
}

// Queues the seasonality when something was modified. The working values are copied into the write
// and remain in the panel, so a failure only has to set the mark again.
void ZSegmentacion::tratarOtrosDatos() {
    if (!isModify()) return;
    // Cleared before queueing, so a second leaving queues nothing; an edit made while the write
    // waits sets the mark again and goes with the next leaving.
    setModify(false);
    const auto key = obtenerClavePdv();
    if (!key) return;
    const auto fecha = [](const std::optional<QString>& w) {
        // The epoch day stands for no date, and textoFechaGuardada turns it back into an empty row
        // when it is read.
        if (w.value_or(QString()).isEmpty()) return mobile::Date(1970, 1, 1);
        const QDate d = fechaDesdeTexto(*w).date();
        return mobile::Date(d.year(), d.month(), d.day());
    };
    const SegmentationStore::Seasonality temporada{temporalidad_, fecha(fechaIniTemp_), fecha(fechaFinTemp_), tipoTemporalidad_};
    PointOfSaleWrites::queue(
        this, "de la temporalidad",
        [key = key->toStdString(), temporada] { SegmentationStore::writeSeasonality(key, temporada); },
        PointOfSaleWrites::kOtherDataBlocked,
        [this](bool written) {
            // The working values are still the panel's: not written, the next leaving tries again.
            if (!written) setModify(true);
        });
}

// --- Taps and pickers ------------------------------------------------------------------------------------------

void ZSegmentacion::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& ip) {
    table->deselectRowAtIndexPath(ip, true);
    if (const auto fila = filaTemporalidadEn(ip)) {
        // Dates and type can be edited only while the seasonality is on; with the switch off the
        // rows are drawn but do not answer.
        if (!puedeCambiarTemporalidad() || temporalidad_ != QStringLiteral("X")) return;
        if (fila == FilaTemporalidad::FechaInicio || fila == FilaTemporalidad::FechaFin) {
            showPopOverForIndexPath(ip);
        } else if (fila == FilaTemporalidad::Tipo) {
            auto valores = valoresCampoPara(ip);
            auto* picker = new ZCustoSelectTemporalidad(valores);
            picker->setDelegate(static_cast<ZCustoSelectTemporalidadProtocol*>(this));
            mostrarSelector(picker, static_cast<int>(valores.size()), ip);
        }
        return;
    }
    const auto campo = campoEn(ip);
    if (!campo) return;
    const auto c = contexto();
    // A disabled client cell is refused before the rules are asked which picker to open.
    if (ZSegmentacionRules::campoCliente(*campo) &&
        ZSegmentacionRules::celdaCliente(c) == ZSegmentacionRules::Celda::Deshabilitada)
        return;
    const bool autorizado = tieneAutorizacionParaCampo(obtenerNombreCampoPara(ip));
    const auto valores = valoresCampoPara(ip);
    const int n = static_cast<int>(valores.size());
    // The rules choose the picker from the field, the authorization and the client context; the
    // pickers differ in the protocol they report to, and Ninguno leaves the tap without effect.
    switch (ZSegmentacionRules::alTocar(*campo, autorizado, model_.hasSegmentation, c)) {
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

// One selector at a time: the open one is dismissed before its owner is replaced.
void ZSegmentacion::mostrarSelector(kit::ViewController* picker, int items, const kit::IndexPath& ip) {
    cerrarSelector();
    contenedor_ = std::make_unique<kit::PopoverController>(picker);
    contenedor_->setDelegate(this);
    // Tall enough to show every value without scrolling: four values give 4 x 45 = 180 points.
    contenedor_->setPopoverContentSize(QSize(320, ZSegmentPicker::kAlturaFila * items), false);
    const QRect rect = tableView()->rectForRowAtIndexPath(ip, view()).translated(40, 0);
    contenedor_->presentPopoverFromRect(rect, view(), kit::PopoverController::ArrowDirection::Right, true);
}

// Dismisses but keeps the object. customSelectedItem calls this from inside the picker's own tap,
// so destroying the popover here could remove the picker while its code is still running.
void ZSegmentacion::cerrarSelector() {
    if (contenedor_ && contenedor_->isPopoverVisible()) contenedor_->dismissPopover(true);
}
