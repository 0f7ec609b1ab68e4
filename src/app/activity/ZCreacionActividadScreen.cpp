// The creation form's screen: its three tables, the rows and cells, the animations and the sizes.
#include "app/activity/ZCreacionActividad.h"

#include "app/activity/ActivityBars.h"
#include "app/activity/CreationRules.h"
#include "app/activity/CreationTexts.h"
#include "app/common/AlertTitles.h"
#include "app/common/ColumnRules.h"
#include "app/common/OptionalText.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZUIButton.h"
#include "foundation/OwnerGuard.h"
#include "kit/controls/DatePicker.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/drawing/TextColor.h"
#include "kit/drawing/ViewAnimation.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <QDateTime>

namespace {
namespace FILE_LOCAL {

// Copies year to minute field by field and drops the seconds, so 14:35:20 becomes 14:35:00.
// fromWallClock goes the other way, and a value that passes through both keeps its date, hour and
// minute.
QDateTime wallClock(const mobile::DateTime& t) {
    return QDateTime(QDate(t.date().year(), t.date().month(), t.date().day()), QTime(t.time().hour(), t.time().minute()));
}

mobile::DateTime fromWallClock(const QDateTime& d) {
    return mobile::DateTime(mobile::Date(d.date().year(), d.date().month(), d.date().day()),
                            mobile::Time(d.time().hour(), d.time().minute(), 0));
}

void styleTable(kit::TableView* table) {
    table->setRowHeight(CreationRules::kRowHeight);
    table->setBackgroundColor(Qt::transparent);
    table->setSeparatorColor(Qt::transparent);
    kit::LayerStyle::of(table)->setCornerRadius(5);
}

// Builds a new cell on each call. The detail goes to the right-hand label of the Value1 style, and
// an empty detail leaves that label blank. The disclosure arrow marks rows whose tap leads
// somewhere else, such as the date or the objectives.
kit::TableViewCell* newCell(const QString& label, const QString& detail, bool disclosure) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Value1, QStringLiteral("Celda"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::Gray);
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(18));
    kit::setTextColor(cell->textLabel(), ZColorSelector::colorForText());
    cell->textLabel()->setText(label);
    if (cell->detailTextLabel()) {
        cell->detailTextLabel()->setFont(ZColorSelector::fontForTextWithSize(15));
        kit::setTextColor(cell->detailTextLabel(), Qt::black);
        cell->detailTextLabel()->setText(detail);
    }
    if (disclosure) cell->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
    return cell;
}

}  // namespace FILE_LOCAL
}  // namespace

using FILE_LOCAL::fromWallClock;
using FILE_LOCAL::newCell;
using FILE_LOCAL::styleTable;
using FILE_LOCAL::wallClock;
constexpr int kCreationRow = CreationRules::kRowHeight;

// Changes only the preferred size. altoVista_ is a separate value that the caller stores itself,
// and seleccionTablaTipo asks for kChoosingHeight without storing it, so the two can differ.
void ZCreacionActividad::setSize(int height) { setPreferredContentSize(QSize(CreationRules::kWidth, height)); }

// Puts the inputs back to their start values before the types are read. No table is built here,
// which is why the other methods test their table pointers before using them.
void ZCreacionActividad::viewDidLoad() {
    pTipoActividad_ = 0;
    vDescripcion_.clear();
    vDireccion_.clear();
    vCodigoPostal_.clear();
    // Only the agenda starts without a partner or a date. In the other two modes the values
    // already held are kept, because the form is opened for a given partner.
    if (mode_ == Mode::Agenda) {
        planificacion_.reset();
        planificacionElegida_ = false;
        cabeceraPdV_.reset();
        cabeceraDist_.reset();
        cabeceraDistHead_.reset();
    }
    cargarTipos();
}

// Lays the form out from the types read. The agenda gets the type list and the button, and waits
// for a tap. The partner modes treat the type at pTipoActividad_, which viewDidLoad set to 0, as
// already chosen and go straight on to the remaining fields.
void ZCreacionActividad::mostrarTipos() {
    if (mode_ == Mode::Agenda) {
        altoVista_ = CreationRules::alturaTipos(tipos_.model().types.size());
        setSize(altoVista_);
        crearContenedorTipo();
        crearBotonNuevaActividad();
        return;
    }
    // With no type to offer, neither tables nor button are made: the form stays at a fixed 140
    // high and only the alert is shown.
    if (tipos_.model().types.empty()) {
        altoVista_ = 140;
        setSize(altoVista_);
        kit::AlertView(AlertTitles::kError, CreationTexts::kSinFrente, nullptr, CreationTexts::kAceptar).show();
        return;
    }
    // Must be set before crearContenedorTipo, which reloads its table at once: with the flag set
    // the table has one row for the chosen type and no header, otherwise it would list all the
    // types.
    tipoSeleccionado_ = true;
    altoVista_ = CreationRules::alturaTipos(tipos_.model().types.size());
    setSize(altoVista_);
    crearBotonNuevaActividad();
    crearContenedorTipo();
    crearContenedorBP();
    // The title and search bar serve to look for a partner, and here it is already given.
    if (cabeceraBP_) cabeceraBP_->hide();
    kit::ViewAnimation::setAlpha(contenedorBP_, 0);
    kit::ViewAnimation::animate(0.5, [this] { kit::ViewAnimation::setAlpha(contenedorBP_, 1); });
    // Runs the same step as a tap on a partner in the agenda: the partner table shrinks to its
    // row, and the date and other fields follow when that animation ends.
    seleccionarBPAnimado();
}

// Runs at each appearance, so a date picker left open is closed first. If the types have not been
// laid out yet there is no table to fade in, and the method ends there.
void ZCreacionActividad::viewWillAppear(bool animated) {
    Q_UNUSED(animated);
    if (tomaFechas_ && mostrandoTomaFechas_) ocultarDatePickerAnimado();
    if (!contenedorTipo_) return;
    kit::ViewAnimation::setAlpha(contenedorTipo_, 0);
    kit::ViewAnimation::animate(1.0, [this] {
        if (contenedorTipo_) kit::ViewAnimation::setAlpha(contenedorTipo_, 1);
    });
}

void ZCreacionActividad::crearContenedorTipo() {
    auto* table = new kit::TableView(QRect(5, 5, 310, 370), kit::TableViewStyle::Plain, view());
    styleTable(table);
    table->setScrollEnabled(false);
    table->setDataSource(this);
    table->setDelegate(this);
    table->show();
    // Stored before reloadData because the data source recognises a table by comparing it with
    // this pointer; a table it does not recognise gets zero rows.
    contenedorTipo_ = table;
    table->reloadData();
}

// Can be called again: header and table are built the first time and only shown and reloaded
// afterwards. The header covers 45 to 135 and the table starts at 135, directly below it.
void ZCreacionActividad::crearContenedorBP() {
    const auto code = tipoElegido();
    if (!code) return;
    necesitaInterlocutor(*code);
    if (!cabeceraBP_) {
        cabeceraBP_ = new QWidget(view());
        cabeceraBP_->setGeometry(0, 45, 350, 90);
        // The title is written once, from the type chosen at that moment. That is enough because
        // seleccionTablaTipo ignores taps after a type has been chosen.
        ActivityBars::titleBar(cabeceraBP_, QRect(5, 0, 310, 45), CreationRules::obtenerTipoInterlocutor(*code));
        searchBar_ = new kit::SearchBar(cabeceraBP_);
        searchBar_->setGeometry(7, 45, 305, 45);
        searchBar_->setKeyboardType(kit::TextField::KeyboardType::ASCIICapable);
        searchBar_->setTintColor(ZColorSelector::colorForTitles());
        searchBar_->setDelegate(this);
    }
    cabeceraBP_->show();
    // The partner is given in partner mode: no candidates to offer.
    if (mode_ == Mode::Agenda) cargarCandidatos(*code);
    if (!contenedorBP_) {
        contenedorBP_ = new kit::TableView(QRect(5, 135, 310, 465), kit::TableViewStyle::Plain, view());
        styleTable(contenedorBP_);
        contenedorBP_->setDataSource(this);
        contenedorBP_->setDelegate(this);
    }
    contenedorBP_->show();
    contenedorBP_->reloadData();
}

// Builds the table of remaining fields once, at alpha 0, so that
// mostrarContenedorRestoDatosAnimado can fade it in. Later calls keep the existing table.
void ZCreacionActividad::crearContenedor() {
    if (contenedor_) return;
    contenedor_ = new kit::TableView(QRect(5, 45, 310, 300), kit::TableViewStyle::Plain, view());
    styleTable(contenedor_);
    contenedor_->setScrollEnabled(false);
    contenedor_->setDataSource(this);
    contenedor_->setDelegate(this);
    kit::ViewAnimation::setAlpha(contenedor_, 0);
    contenedor_->show();
}

// Needs altoVista_ to be set already: the button is 40 high and sits on the bottom edge, so a
// height of 420 puts it at 380.
void ZCreacionActividad::crearBotonNuevaActividad() {
    crearActividad_ = ZColorSelector::createFlatButton(view());
    crearActividad_->setTitle(CreationTexts::kCrearActividad);
    crearActividad_->setGeometry(5, altoVista_ - 40, 310, 40);
    crearActividad_->addTarget(this, &ZCreacionActividad::accionNuevaActividad, kit::ControlEvent::TouchUpInside);
    crearActividad_->show();
    crearActividad_->raise();
}

void ZCreacionActividad::recolocarBotonCrearActividad() {
    if (!crearActividad_) return;
    // Reads the preferred size instead of altoVista_, since the form may have been resized by
    // setSize alone. The view's own height is used while no preferred height is set.
    const int height = preferredContentSize().height() > 0 ? preferredContentSize().height() : view()->height();
    crearActividad_->setGeometry(5, height - 40, 310, 40);
    crearActividad_->raise();
}

// Returns the text field behind a row, creating it on first use and handing back the same one
// later. A label that is not one of the four text rows gives null, which the caller takes as
// nothing to edit.
kit::TextField* ZCreacionActividad::crearCampo(const QString& row) {
    QPointer<kit::TextField>* slot = row == CreationTexts::kDescripcion    ? &tfDescripcion_
                                     : row == CreationTexts::kCodigoPostal ? &tfCodPostal_
                                     : row == CreationTexts::kDireccion    ? &tfDireccion_
                                     : row == CreationTexts::kNombrePdV    ? &tfRazonSocial_
                                                                           : nullptr;
    if (!slot) return nullptr;
    if (*slot) return *slot;
    auto* field = new kit::TextField(view());
    // The field has no size of its own: it only receives the keyboard input, and the typed text is
    // seen in the detail label of its row.
    field->setGeometry(0, 0, 0, 0);
    field->setKeyboardType(row == CreationTexts::kCodigoPostal ? kit::TextField::KeyboardType::NumberPad
                                                               : kit::TextField::KeyboardType::ASCIICapable);
    // The row's column on the new activity; the description replaces the composed one for an address visit.
    const char* column = row == CreationTexts::kDescripcion    ? "ACTVT_DESC"
                         : row == CreationTexts::kCodigoPostal ? "POST_CODE"
                         : row == CreationTexts::kDireccion    ? "STREET"
                                                               : "COMPANY_NAME";
    ColumnRules::bind(*field, ActivityCreationData::activityColumns(), column);
    field->setDelegate(this);
    field->addTarget(foundation::guard(this,
                                       [this, row, field](kit::Control*) {
                                           // Each edit is copied to the member that the row is
                                           // drawn from. The label is captured by value, so the
                                           // handler does not depend on the caller's string.
                                           const QString text = field->text();
                                           if (row == CreationTexts::kDescripcion)
                                               vDescripcion_ = text;
                                           else if (row == CreationTexts::kCodigoPostal)
                                               vCodigoPostal_ = text;
                                           else if (row == CreationTexts::kDireccion)
                                               vDireccion_ = text;
                                           else
                                               vRazonSocial_ = text;
                                           // Redraws the rows, as the cell is the only place where
                                           // the new text becomes visible.
                                           if (contenedor_) contenedor_->reloadData();
                                       }),
                     kit::ControlEvent::EditingChanged);
    *slot = field;
    return field;
}

// --- tables ---

int ZCreacionActividad::numberOfRowsInSection(kit::TableView* table, int) {
    // Choosing a type shrinks the list to one row. From then on row 0 stands for the type at
    // pTipoActividad_, not for the first type in the model.
    if (table == contenedorTipo_) return tipoSeleccionado_ ? 1 : static_cast<int>(tipos_.model().types.size());
    if (table == contenedorBP_) {
        // A held partner takes the place of the candidate list as its single row. Otherwise
        // pInterlocutor_ 0 selects pdv_, and any other value selects dist_.
        if (partnerHeld()) return 1;
        if (pInterlocutor_ == 0) return static_cast<int>(pdv_.size());
        return static_cast<int>(dist_.size());
    }
    if (table == contenedor_) return static_cast<int>(camposOtrosDatos_.size());
    return 0;
}

kit::TableViewCell* ZCreacionActividad::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& ip) {
    const auto row = static_cast<std::size_t>(ip.row);
    if (table == contenedorTipo_) {
        if (tipoSeleccionado_ && pTipoActividad_ < static_cast<int>(tipos_.model().types.size()))
            return newCell(CreationTexts::kTipoActividad, tipos_.model().types[static_cast<std::size_t>(pTipoActividad_)].text,
                           true);
        return newCell(row < tipos_.model().types.size() ? tipos_.model().types[row].text : QString(), {}, false);
    }
    if (table == contenedorBP_) {
        if (partnerHeld()) return newCell(CreationTexts::kPuntoVenta, textOf(obtenerNombreInterlocutor()), true);
        const auto& list = pInterlocutor_ == 0 ? pdv_ : dist_;
        // A row beyond the end of the list gets a blank cell instead of reading past the vector.
        if (row >= list.size()) return newCell({}, {}, false);
        return newCell(textOf(list[row].name), list[row].besideName, false);
    }
    const QString label = row < static_cast<std::size_t>(camposOtrosDatos_.size()) ? camposOtrosDatos_[ip.row] : QString();
    if (label == CreationTexts::kFecha) {
        // Drawing the row also fixes a first date if there is none. planificacionElegida_ stays
        // false, so this value does not count as picked by the user.
        if (!planificacion_) planificacion_ = CreationRules::siguienteHueco(mobile::DateTime::now());
        return newCell(label, wallClock(*planificacion_).toString(QStringLiteral("dd/MM/yyyy HH:mm")), true);
    }
    if (label == CreationTexts::kObjetivos) return newCell(label, QString::number(objetivosElegidos()), true);
    if (label == CreationTexts::kDescripcion) return newCell(label, vDescripcion_, false);
    if (label == CreationTexts::kCodigoPostal) return newCell(label, vCodigoPostal_, false);
    if (label == CreationTexts::kDireccion) return newCell(label, vDireccion_, false);
    // Stays without a value until the user edits the field, so an untouched name and one that was
    // typed and erased look the same here but are still distinct in the member.
    if (label == CreationTexts::kNombrePdV) return newCell(label, vRazonSocial_.value_or(QString()), false);
    return newCell(label, {}, false);
}

int ZCreacionActividad::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return kCreationRow; }

int ZCreacionActividad::heightForHeaderInSection(kit::TableView* table, int) {
    // Only the type list has a header, and only while a type is still to be chosen. The 50 leaves
    // 5 below the 45 high title bar made in viewForHeaderInSection.
    return table == contenedorTipo_ && !tipoSeleccionado_ ? 50 : 0;
}

QWidget* ZCreacionActividad::viewForHeaderInSection(kit::TableView* table, int) {
    if (table != contenedorTipo_ || tipoSeleccionado_) return nullptr;
    auto* header = new QWidget;
    header->resize(310, 50);
    ActivityBars::titleBar(header, QRect(0, 0, 310, 45), CreationTexts::kTituloTipos);
    return header;
}

// Sends the tap to the step that owns the table. Partner rows react in the agenda only, so the
// partner a form was opened for cannot be dropped by tapping it.
void ZCreacionActividad::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    table->deselectRowAtIndexPath(indexPath, false);
    if (table == contenedorTipo_)
        seleccionTablaTipo(indexPath);
    else if (table == contenedorBP_ && mode_ == Mode::Agenda)
        seleccionTablaBP(indexPath);
    else if (table == contenedor_)
        seleccionarTablaRestoDatos(indexPath);
}

void ZCreacionActividad::seleccionTablaTipo(const kit::IndexPath& indexPath) {
    // The first test matters once the list has shrunk: after choosing row 3 the remaining row has
    // index 0, and a tap on it would otherwise switch the form to the first type.
    if (tipoSeleccionado_ || indexPath.row >= static_cast<int>(tipos_.model().types.size())) return;
    pTipoActividad_ = indexPath.row;
    tipoSeleccionado_ = true;
    setSize(CreationRules::kChoosingHeight);
    const auto code = *tipoElegido();
    contenedorTipo_->reloadData();
    if (necesitaInterlocutor(code)) {
        crearContenedorBP();
        kit::ViewAnimation::setAlpha(contenedorBP_, 0);
        kit::ViewAnimation::animate(0.5, [this] {
            kit::ViewAnimation::setAlpha(contenedorBP_, 1);
            if (cabeceraBP_) kit::ViewAnimation::setAlpha(cabeceraBP_, 1);
        });
        // Comes after setSize, whose height it reads. It also raises the button, because the
        // partner table was created later and would lie on top of it.
        recolocarBotonCrearActividad();
        contenedorBP_->reloadData();
        return;
    }
    mostrarContenedorRestoDatosAnimado();
}

// A tap does one of two things. With a partner held, the only row is that partner and the tap
// gives it up, so the user can choose again; otherwise the row is a candidate and becomes the held
// partner.
void ZCreacionActividad::seleccionTablaBP(const kit::IndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (partnerHeld()) {
        cabeceraPdV_.reset();
        cabeceraDist_.reset();
        cabeceraDistHead_.reset();
        if (mostrandoTomaFechas_) ocultarDatePickerAnimado();
        ocultarContenedorRestoDatosAnimado();
        reSeleccionarBPAnimado();
        // Has to follow ocultarContenedorRestoDatosAnimado, which sets the size to that of the
        // type list and would otherwise override the height needed for choosing a partner.
        setSize(CreationRules::kChoosingHeight);
        if (pInterlocutor_ == 0) recolocarBotonCrearActividad();
    } else if (pInterlocutor_ == 0) {
        if (row >= pdv_.size()) return;
        const auto& head = pdv_[row];
        // A point of sale being merged away has its head deleted (or its deletion queued) on the device.
        if (head.gone) {
            kit::AlertView(AlertTitles::kError, CreationTexts::kDeduplicacion, nullptr, QStringLiteral("OK")).show();
            return;
        }
        // The head is copied out of the list, so a later search that refills pdv_ does not change
        // the chosen partner.
        cabeceraPdV_ = head;
        seleccionarBPAnimado();
    } else {
        if (row >= dist_.size()) return;
        cabeceraDistHead_ = dist_[row];
        seleccionarBPAnimado();
    }
    contenedorBP_->reloadData();
    actualizarAvisoInterlocutores();
}

void ZCreacionActividad::seleccionarTablaRestoDatos(const kit::IndexPath& indexPath) {
    if (indexPath.row >= camposOtrosDatos_.size()) return;
    const QString label = camposOtrosDatos_[indexPath.row];
    if (label == CreationTexts::kFecha) {
        // Any active text field gives up the keyboard before the picker opens. Fields that were
        // never tapped do not exist yet, hence the null test.
        for (auto* field : {tfDescripcion_.data(), tfCodPostal_.data(), tfDireccion_.data(), tfRazonSocial_.data()})
            if (field) field->resignFirstResponder();
        // A second tap on the date row does nothing while the picker is open;
        // mostrarDatePickerAnimado would otherwise add its 220 to the height again.
        if (mostrandoTomaFechas_) return;
        const auto now = mobile::DateTime::now();
        if (!planificacion_) planificacion_ = CreationRules::siguienteHueco(now);
        if (!tomaFechas_) {
            tomaFechas_ = new kit::DatePicker(view());
            // The top edge is the form's height before mostrarDatePickerAnimado enlarges it, so
            // the picker starts where the form ended.
            tomaFechas_->setGeometry(0, altoVista_, 320, 240);
            tomaFechas_->setMinuteInterval(5);
            tomaFechas_->setMinimumDate(wallClock(now));
            tomaFechas_->setDatePickerMode(kit::DatePicker::Mode::DateAndTime);
            tomaFechas_->addTarget(foundation::guard(this,
                                                     [this](kit::Control*) {
                                                         if (!tomaFechas_) return;
                                                         // Each turn of the picker replaces the date and
                                                         // marks it as the user's own, then the reload shows
                                                         // it in the row.
                                                         planificacion_ = fromWallClock(tomaFechas_->date());
                                                         planificacionElegida_ = true;
                                                         if (contenedor_) contenedor_->reloadData();
                                                     }),
                                   kit::ControlEvent::ValueChanged);
            tomaFechas_->setDate(wallClock(*planificacion_));
        }
        mostrarDatePickerAnimado();
        return;
    }
    if (label == CreationTexts::kObjetivos) {
        mostrarFormularioObjetivos();
        return;
    }
    if (auto* field = crearCampo(label)) field->becomeFirstResponder();
}

void ZCreacionActividad::textDidChange(kit::SearchBar*, const QString& text) { buscandoInterlocutoresEnTabla(text); }

bool ZCreacionActividad::shouldChangeCharactersInRange(kit::TextField* field, kit::TextRange, const QString& text) {
    // Only the postal code is filtered; the other fields accept whatever is typed. The range is
    // not used, so the rule judges the incoming text alone.
    return field != tfCodPostal_ || CreationRules::aceptaCodigoPostal(text);
}

// --- animations and sizes ---

void ZCreacionActividad::seleccionarBPAnimado() {
    // The partner table moves up under the type row and shrinks to 50. The remaining fields are
    // laid out in the completion, after the 0.2 seconds, so they do not appear over a table that
    // is still moving.
    kit::ViewAnimation::animate(
        0.2,
        [this] {
            if (cabeceraBP_) kit::ViewAnimation::setAlpha(cabeceraBP_, 0);
            if (contenedorBP_) kit::ViewAnimation::setFrame(contenedorBP_, QRect(5, 45, 310, 50));
        },
        foundation::guard(this, [this](bool) { mostrarContenedorRestoDatosAnimado(); }));
}

// Reverses seleccionarBPAnimado: the table returns to the frame given in crearContenedorBP, and
// the search header becomes visible above it.
void ZCreacionActividad::reSeleccionarBPAnimado() {
    kit::ViewAnimation::animate(0.2, [this] {
        if (contenedorBP_) kit::ViewAnimation::setFrame(contenedorBP_, QRect(5, 135, 310, 465));
        if (cabeceraBP_) kit::ViewAnimation::setAlpha(cabeceraBP_, 1);
    });
}

void ZCreacionActividad::mostrarContenedorRestoDatosAnimado() {
    const auto code = tipoElegido();
    if (!code) return;
    const bool partner = necesitaInterlocutor(*code);
    // A preselected type without a partner (a distributor's "ZS40") shows no partner row.
    if (!partner && contenedorBP_) contenedorBP_->hide();
    crearContenedor();
    // With a partner the table starts at 85, below the partner row that begins at 45. Without one
    // it takes that place itself.
    contenedor_->setGeometry(5, partner ? 85 : 45, 310, 300);
    // Assigned before the reload below, because the table takes its row count and labels from this
    // list.
    camposOtrosDatos_ = CreationRules::camposOtrosDatos(*code);
    altoVista_ = CreationRules::calcularTamanyoVista(*code);
    if (crearActividad_) {
        crearActividad_->setGeometry(5, altoVista_ - 40, 310, 40);
        crearActividad_->raise();
    }
    contenedor_->reloadData();
    kit::ViewAnimation::animate(0.5, [this] {
        if (contenedor_) kit::ViewAnimation::setAlpha(contenedor_, 1);
    });
    setSize(altoVista_);
}

// Takes the fields away but keeps the table for the next partner. The rows go at once while the
// empty table fades, and the height is computed afresh from the type list, which also discards the
// space added for the picker.
void ZCreacionActividad::ocultarContenedorRestoDatosAnimado() {
    if (contenedor_)
        kit::ViewAnimation::animate(0.5, [this] {
            if (contenedor_) kit::ViewAnimation::setAlpha(contenedor_, 0);
        });
    camposOtrosDatos_.clear();
    if (contenedor_) contenedor_->reloadData();
    altoVista_ = CreationRules::alturaTipos(tipos_.model().types.size());
    setSize(altoVista_);
}

// Expects tomaFechas_ to exist, as it does after seleccionarTablaRestoDatos. A form 400 high grows
// to 620.
void ZCreacionActividad::mostrarDatePickerAnimado() {
    mostrandoTomaFechas_ = true;
    altoVista_ += 220;
    setSize(altoVista_);
    tomaFechas_->show();
    tomaFechas_->raise();
    kit::ViewAnimation::animate(0.5, [this] {
        if (tomaFechas_) kit::ViewAnimation::setAlpha(tomaFechas_, 1);
    });
}

void ZCreacionActividad::ocultarDatePickerAnimado() {
    mostrandoTomaFechas_ = false;
    kit::ViewAnimation::animate(
        0.5,
        [this] {
            if (tomaFechas_) kit::ViewAnimation::setAlpha(tomaFechas_, 0);
        },
        [picker = tomaFechas_](bool) {
            // Hidden only when the fade has ended. The lambda holds its own QPointer instead of
            // the form, and that pointer turns null if the picker is destroyed in the meantime.
            if (picker) picker->hide();
        });
}
