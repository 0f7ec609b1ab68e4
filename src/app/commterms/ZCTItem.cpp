/*
 * Composes a new condition line in a table form, or shows a stored one closed to editing. Every
 * answer of the model enters at modelShown, which matches the stored line or the user's choices to
 * the new rows before the form is laid out again. While composing, a choice makes the next list
 * available, and the discount, its unit and the threshold together give the policy state. Choices
 * live in members and typed text in input fields that reload() moves into fresh cells, so nothing
 * is kept in a cell. createItem hands the delegate a map of column values.
 */
#include "app/commterms/ZCTItem.h"

#include "app/common/ColumnRules.h"
#include "app/common/RowOrder.h"

#include "app/common/CustomCellBackground.h"
#include "app/common/TableUtils.h"
#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "app/commterms/CTLookup.h"
#include "app/commterms/CommTermsRules.h"
#include "app/commterms/ZCTContainer.h"
#include "app/settings/ZSettingController.h"
#include "foundation/Dates.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/PopoverController.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/drawing/TextColor.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include "SUP_MIRVOPDV_COMM_COND.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>

#include <algorithm>

namespace {

const QString kUnidades = QStringLiteral("Nº de unidades solicitadas\nal distribuidor:");
// %1 takes the unit description of the chosen material; while there is no material, kUnidades asks
// without a unit.
const QString kUnidadesDe = QStringLiteral("Nº de unidades solicitadas\nal distribuidor (%1):");
const QColor kGris(192, 192, 192);

QString texto(const std::string& s) { return QString::fromStdString(s); }

QString fechaTexto(const std::optional<QDateTime>& d) { return d ? d->toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// Noon stays clear of midnight, so a shift of an hour or two cannot move the value to a
// neighbouring day.
QDateTime mediodia(const QDate& d) { return QDateTime(d, QTime(12, 0)); }

// A missing date stays nullopt and does not become an invalid QDateTime, so createItem's test of
// fechaInicio_ sees it as not filled in.
std::optional<QDateTime> fechaModelo(const std::optional<mobile::Date>& d) {
    return d ? std::optional<QDateTime>(mediodia(CTLookup::qdate(*d))) : std::nullopt;
}

// A field of a 50-point form row, centred in it: laid out 15 points down it would hang past the row, its text
// at the row's bottom and most of it under the next row, out of reach of a tap.
QRect inRow(const QRect& frame) { return TableUtils::fieldInRow(frame, 50); }

// The size of the values of the form's rows, typed or shown.
constexpr int kValuePixels = 14;
// The comment beside its label, which ends at 130 points.
constexpr QRect kComentarioFrame(135, 5, 255, 90);

}  // namespace

// The form for composing: item_ is left unset, so code that reads through item_ has to stand
// behind historica().
ZCTItem::ZCTItem(const QString& pdvKey, CTEdicion edicion, QObject* parent)
    : kit::ViewController(parent),
      pdvKey_(pdvKey),
      edicion_(std::move(edicion)),
      model_(this, "del editor de condiciones", ReadFailure::toldByScreen()) {
    read();
}

ZCTItem::ZCTItem(CTLinea item, std::int64_t clave, const QString& pdvKey, CTEdicion edicion, QObject* parent)
    : kit::ViewController(parent),
      pdvKey_(pdvKey),
      edicion_(std::move(edicion)),
      item_(std::move(item)),
      clave_(clave),
      model_(this, "del editor de condiciones", ReadFailure::shown()) {
    // The state comes from the line's own discount and threshold, so the policy row has its value
    // before the first read answers.
    estado_ = CommTermsRules::estado(item_->discount, item_->treshold);
    read();
}

void ZCTItem::read() {
    // Both handlers are in place before load() is called, so no answer or failure can come without
    // someone to take it.
    model_.onShown([this](const CTItemModel&) { modelShown(); });
    model_.onFailed([this] {
        // A list asked for waits for the next read, which its next tap asks for.
        listaPedida_.reset();
        showReadState();
    });
    model_.followSynchronizations({"MIRVO"});
    // The reader captures copies of the two keys and not the editor, so it touches no member while
    // it runs.
    model_.load([key = pdvKey_, clave = clave_] { return CTItemModel::leer(key, clave); });
}

// Runs after each successful read, the first and those that follow a synchronization, so it must
// cope with a half-filled form. The order counts: the members are matched to the new model first,
// layoutPanel then takes a height that depends on tipoObj_, and reload() draws from both. The
// popover comes last because it is placed against a row's final rectangle.
void ZCTItem::modelShown() {
    leido_ = true;
    const CTItemModel& model = model_.model();
    if (historica()) {
        // The line as it is stored now. One the run removed stays as it was: its list closes the editor.
        if (model.linea) {
            item_ = *model.linea;
            estado_ = CommTermsRules::estado(item_->discount, item_->treshold);
        }
        // A product no longer in the model leaves the material's name blank; the rest of the line
        // still shows.
        const CTMaterial* m = model.material(item_->productId);
        material_ = m ? texto(m->descripcion) : QString();
        const CTTipoDescuento* t = model.tipo(item_->discountType);
        // Held as a copy, because t points into a model that the next read replaces.
        tipoObj_ = t ? std::optional<CTTipoDescuento>(*t) : std::nullopt;
        tipo_ = t ? texto(t->descripcion) : QString();
    } else {
        retomarElecciones();
    }
    showReadState();
    layoutPanel();
    reload();
    // An open list shows the rows as they now are (its entries stand for rows of the model just replaced); a list
    // tapped while reading opens now.
    const bool abierta = listaAbierta_ && popOver_ && popOver_->isPopoverVisible();
    // Noted before the clearing below, since showPopOverForIndexPath sets listaAbierta_ and
    // entradas_ again. If nothing reopens, a late pick from the old list fails the listaAbierta_
    // test in selectedObject and changes nothing.
    const std::optional<CTLista> abiertaAntes = listaAbierta_;
    listaAbierta_.reset();
    entradas_.clear();
    // exchange() empties listaPedida_ as it reads it, so a waiting list opens once and not again
    // at the next read. It goes before a list that was already open.
    if (const auto tipo = std::exchange(listaPedida_, std::nullopt); tipo && abre(*tipo))
        showPopOverForIndexPath(*tipo);
    else if (abierta && abre(*abiertaAntes))
        showPopOverForIndexPath(*abiertaAntes);
    else if (abierta)
        popOver_->dismissPopover(true);  // the level above it went with the run
}

// Returns the member itself, so callers can both read and overwrite the level. Whatever is not one
// of the first three falls to formato_: callers must pass one of the four levels, never Material
// or Tipo.
QString& ZCTItem::nivelElegido(CTLista nivel) {
    return nivel == CTLista::Envase     ? tEnvase_
           : nivel == CTLista::Segmento ? segmento_
           : nivel == CTLista::Marca    ? aMarca_
                                        : formato_;
}

// Matches the choices of a line being composed to the model just read. It works from the levels
// down to material, type and threshold, because each step tests what an earlier one may have
// dropped. For example, a format that is gone empties formatoObj_, the material test then fails,
// and soltarMaterial drops the product with its threshold and state.
void ZCTItem::retomarElecciones() {
    const CTItemModel& model = model_.model();
    if (formatoObj_) {
        if (const CTCategoria* c = model.categoria(formatoObj_->categoryId)) {
            // The format's row names every level above it: a level renamed shows its new name.
            formatoObj_ = *c;
            tEnvase_ = texto(c->envase);
            segmento_ = texto(c->segmento);
            aMarca_ = texto(c->marca);
            formato_ = texto(c->formato);
        } else {
            // Only the format goes here. With formatoObj_ empty the block below runs and tests the
            // levels above it one by one.
            formatoObj_.reset();
            formato_.clear();
        }
    }
    if (!formatoObj_) {
        // A level chosen above a format stays while its list still offers it; one gone takes the levels below it.
        bool sigue = true;
        // Goes from the top down, since the list of a level is asked for with the levels above it.
        // If the brand is gone but container and segment are still offered, those two stay,
        // aMarca_ is cleared, and formato_ is cleared too without a lookup. A level not yet chosen
        // does not stop the walk.
        for (CTLista nivel : {CTLista::Envase, CTLista::Segmento, CTLista::Marca, CTLista::Formato}) {
            QString& elegido = nivelElegido(nivel);
            if (sigue && !elegido.isEmpty()) {
                const auto entradas =
                    model.lista(nivel, tEnvase_.toStdString(), segmento_.toStdString(), aMarca_.toStdString(), {});
                sigue = std::any_of(entradas.begin(), entradas.end(), [&](const CTEntrada& e) { return e.texto == elegido; });
            }
            if (!sigue) elegido.clear();
        }
    }
    if (materialObj_) {
        const CTMaterial* m = model.material(materialObj_->productId);
        // Finding the product is not enough: one that now belongs to another category no longer
        // fits the chosen format and is released.
        if (m && formatoObj_ && m->categoryId == formatoObj_->categoryId) {
            materialObj_ = *m;
            material_ = texto(m->descripcion);
        } else {
            soltarMaterial();
        }
    }
    if (tipoObj_) {
        if (const CTTipoDescuento* t = model.tipo(tipoObj_->discountType)) {
            tipoObj_ = *t;
            tipo_ = texto(t->descripcion);
            // A default discount is the type's, not the user's: it shows as it is stored now.
            if (t->defDiscount > mobile::Decimal(0) && descuento_)
                descuento_->setText(CommTermsRules::descuentoPorDefecto(t->defDiscount));
        } else {
            // The dates were filled or asked for by the rules of this type, so they go with it.
            tipoObj_.reset();
            tipo_.clear();
            fechaInicio_.reset();
            fechaFin_.reset();
            estado_.reset();
        }
    }
    // The discount typed is judged against the threshold as it is stored now.
    umbralObj_.reset();
    umbral_.reset();
    // getUmbral asks only for a format, so without this return a threshold would show before a
    // material is chosen.
    if (!materialObj_) return;
    getUmbral();
    // An empty field is left without a state, as when its editing ends.
    if (descuento_ && !descuento_->text().isEmpty()) calculaEstado();
}

// Drops the product and what is derived from it. The type and its dates stay, as they do not
// depend on the product.
void ZCTItem::soltarMaterial() {
    material_.clear();
    // A threshold held for another product would outlive it.
    materialObj_.reset();
    umbralObj_.reset();
    umbral_.reset();
    estado_.reset();
}

// Loading is tested first, so a read started after a failure shows kCargando. Once a read has
// succeeded the title is empty.
void ZCTItem::showReadState() {
    if (!bottomItem_) return;
    bottomItem_->setTitle(model_.loading()                                    ? kCargando
                          : model_.state() == decltype(model_)::State::Failed ? kErrorLectura
                                                                              : QString());
}

// The list or picker in the popover has this editor as its delegate, so it must not stay up after
// it. It is dismissed without animation, as there will be no editor left to wait for one.
ZCTItem::~ZCTItem() {
    if (popOver_) popOver_->dismissPopover(false);
}

// A date is asked for only when the type marks it "-" and brings no default. With "X"
// selectedObject fills in the current date, and with a default it fills in that one, so the row is
// not needed in either case. The same rule serves mostrarFechaFin.
bool ZCTItem::mostrarFechaIni() const { return tipoObj_ && tipoObj_->actInitDate == "-" && !tipoObj_->defInitDate; }
bool ZCTItem::mostrarFechaFin() const { return tipoObj_ && tipoObj_->actFinDate == "-" && !tipoObj_->defFinDate; }

int ZCTItem::formHeight() const {
    if (!historica()) return 600;
    // The sum of the row heights given by heightForRowAtIndexPath: six rows of 50 and the
    // comment's 100 make 400, and each date shown adds 50. The four level rows count 0 here; while
    // composing they bring the form to 600, and date rows beyond that are reached by scrolling. A
    // change of heights there needs the same change here.
    return 400 + (mostrarFechaIni() ? 50 : 0) + (mostrarFechaFin() ? 50 : 0);
}

void ZCTItem::layoutPanel() {
    // A stored line's dates show once its discount type is read.
    const int h = formHeight();
    // A read can answer before the view is loaded, so the table and the bar may not exist yet;
    // viewDidLoad then takes the height itself.
    if (container_) container_->setGeometry(0, 40, kWidth, h);
    // One point is left for the border: with h = 500 the form ends at 540 and the bar begins at
    // 541.
    if (bottomBar_) bottomBar_->setGeometry(0, h + 41, kWidth, 50);
}

void ZCTItem::loadView() {
    auto* root = new QWidget();
    // Tall enough for the largest form: 600 + 41 + 50 = 691 points.
    root->resize(kWidth, 736);
    setView(root);
}

void ZCTItem::viewDidLoad() {
    kit::ViewController::viewDidLoad();
    QWidget* root = view();
    const int h = formHeight();

    nb_ = new kit::NavigationBar(root);
    nb_->setGeometry(0, 0, kWidth, 40);
    nb_->setTintColor(ZColor::greenTervalon());
    kit::LayerStyle::of(nb_)->setBorder(1, Qt::black);
    auto* item = new kit::NavigationItem(historica() ? kCondicion : kNuevo, this);
    item->setHidesBackButton(true);
    if (!historica()) {
        crear_ = new kit::BarButtonItem(
            kCrear, kit::BarButtonItem::Style::Done, [this] { createItem(); }, item);
        item->setRightBarButtonItem(crear_);
    }
    nb_->pushNavigationItem(item, false);

    container_ = new kit::TableView(kit::TableViewStyle::Plain, root);
    container_->setGeometry(0, 40, kWidth, h);
    kit::LayerStyle::of(container_)->setBorder(1, Qt::black);
    container_->setBackgroundColor(Qt::white);
    container_->setSeparatorColor(kit::Color::clear());
    container_->setDataSource(this);
    container_->setDelegate(this);

    bottomBar_ = new kit::NavigationBar(root);
    bottomBar_->setGeometry(0, h + 41, kWidth, 50);
    bottomBar_->setTintColor(ZColor::greenTervalon());
    kit::LayerStyle::of(bottomBar_)->setBorder(1, Qt::black);
    auto* bottom = new kit::NavigationItem(QString(), this);
    bottomItem_ = bottom;
    bottom->setHidesBackButton(true);
    cancelar_ = new kit::BarButtonItem(
        isReadOnly() ? kCerrar : kCancelar, kit::BarButtonItem::Style::Done, [this] { cancel(); }, bottom);
    bottom->setRightBarButtonItem(cancelar_);
    if (!historica()) {
        limpiar_ = new kit::BarButtonItem(
            kLimpiar, kit::BarButtonItem::Style::Done, [this] { clearItem(); }, bottom);
        bottom->setLeftBarButtonItem(limpiar_);
    }
    bottomBar_->pushNavigationItem(bottom, false);
    // The read began in the constructor and may have ended before there was a title to set, so the
    // title is brought up to date here.
    showReadState();
    container_->reloadData();
}

// --- Form ---------------------------------------------------------------------------------------------------------

std::optional<ZCTItem::Row> ZCTItem::rowAt(const kit::IndexPath& indexPath) { return rows::at(kRowOrder, indexPath.row); }

// The inverse of rowAt. Both go through kRowOrder, and labels, heights and values are chosen by
// Row, so the rows can change places in that one table.
kit::IndexPath ZCTItem::indexPathOf(Row row) { return {0, rows::indexOf(kRowOrder, row)}; }

// Tells the rows that open a list from the others: nullopt sends a tap on to the date rows, or to
// nothing.
std::optional<CTLista> ZCTItem::listaDe(Row row) {
    switch (row) {
        case Row::Envase:
            return CTLista::Envase;
        case Row::Segmento:
            return CTLista::Segmento;
        case Row::Marca:
            return CTLista::Marca;
        case Row::Formato:
            return CTLista::Formato;
        case Row::Material:
            return CTLista::Material;
        case Row::Tipo:
            return CTLista::Tipo;
        default:
            return std::nullopt;
    }
}

// Searches through listaDe, so the pairing of rows and lists is written once. Envase is the answer
// for a list that has no row.
ZCTItem::Row ZCTItem::filaDe(CTLista lista) {
    for (Row row : kRowOrder)
        if (listaDe(row) == lista) return row;
    return Row::Envase;
}

QString ZCTItem::etiqueta(Row row) const {
    switch (row) {
        case Row::Envase:
            return QStringLiteral("Tipo de Envase:");
        case Row::Segmento:
            return QStringLiteral("Segmento:");
        case Row::Marca:
            return QStringLiteral("Agrupación Marca:");
        case Row::Formato:
            return QStringLiteral("Formato:");
        case Row::Material:
            return QStringLiteral("Material:");
        case Row::Tipo:
            return QStringLiteral("Tipo:");
        case Row::FechaInicio:
            return QStringLiteral("F. inicio:");
        case Row::FechaFin:
            return QStringLiteral("F. Fin:");
        case Row::Descuento:
            return QStringLiteral("Descuento:");
        case Row::Umbral:
            return QStringLiteral("Umbral Definido:");
        case Row::Politica:
            return QStringLiteral("Dentro/Fuera política:");
        case Row::Unidades:
            return materialObj_ ? kUnidadesDe.arg(texto(materialObj_->umeasureDesc)) : kUnidades;
        case Row::Comentario:
            return QStringLiteral("Comentario:");
    }
    return {};
}

int ZCTItem::numberOfRowsInSection(kit::TableView*, int) { return kRows; }

// A height of 0 hides a row without renumbering the others, so the row count and kRowOrder serve
// composing and stored lines alike.
int ZCTItem::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    const auto row = rowAt(indexPath);
    if (!row) return 0;
    switch (*row) {
        case Row::Envase:
        case Row::Segmento:
        case Row::Marca:
        case Row::Formato:
            // A stored line names its material; the levels above it are only for composing.
            return historica() ? 0 : 50;
        case Row::FechaInicio:
            return mostrarFechaIni() ? 50 : 0;
        case Row::FechaFin:
            return mostrarFechaFin() ? 50 : 0;
        case Row::Comentario:
            return 100;
        default:
            return 50;
    }
}

// The text at the right of a row. Discount, units and comment give an empty one, because their own
// fields show the value in the same place.
QString ZCTItem::detalle(Row row) const {
    switch (row) {
        case Row::Envase:
            return tEnvase_;
        case Row::Segmento:
            return segmento_;
        case Row::Marca:
            return aMarca_;
        case Row::Formato:
            return formato_;
        case Row::Material:
            return material_;
        case Row::Tipo:
            return tipo_;
        case Row::FechaInicio:
            return historica() ? CTLookup::fecha(item_->dateIni) : fechaTexto(fechaInicio_);
        case Row::FechaFin:
            return historica() ? CTLookup::fecha(item_->dateFin) : fechaTexto(fechaFin_);
        case Row::Umbral:
            // Three cases: a known threshold shows its text; composing without a material shows
            // nothing, as there is nothing to look up yet; otherwise the row says that none is
            // defined.
            return umbralTexto().value_or(material_.isEmpty() && !historica() ? QString() : CommTermsRules::kNoDefinido);
        case Row::Politica:
            return estado_ ? CommTermsRules::estadoConMotivo(*estado_, umbralTexto()) : QString();
        default:
            return {};
    }
}

// While composing, a list row's label is grey until it or the choice before it is made, which
// follows the order in which abre lets the lists open. The container row differs: it can be tapped
// from the start, yet it stays grey until a container or a type is chosen. A stored line is grey
// throughout.
bool ZCTItem::etiquetaGris(Row row) const {
    if (historica()) return true;
    switch (row) {
        case Row::Envase:
            return tEnvase_.isEmpty() && tipo_.isEmpty();
        case Row::Segmento:
            return segmento_.isEmpty() && tEnvase_.isEmpty();
        case Row::Marca:
            return aMarca_.isEmpty() && segmento_.isEmpty();
        case Row::Formato:
            return formato_.isEmpty() && aMarca_.isEmpty();
        case Row::Material:
            return material_.isEmpty() && formato_.isEmpty();
        case Row::Tipo:
            return tipo_.isEmpty() && material_.isEmpty();
        case Row::Descuento:
            return tipo_.isEmpty();
        case Row::Umbral:
            return !umbral_ && material_.isEmpty();
        case Row::Politica:
            return !estado_ && (!descuento_ || descuento_->text().isEmpty());
        default:
            return false;
    }
}

kit::TableViewCell* ZCTItem::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    // A position outside kRowOrder is drawn as the first kind of row, because the table has to be
    // given a cell.
    const Row row = rowAt(indexPath).value_or(Row::Envase);
    // Every layout makes new cells. The table keeps the ones it drops (they have a reuse identifier) for as long
    // as the editor lives, so the field a dropped cell still holds is never deleted with it.
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Value1, QStringLiteral("Cell%1").arg(indexPath.row));
    cell->setBackgroundView(new CustomCellBackground());
    cell->setSelectedBackgroundView(new CustomCellBackground());
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    QLabel* label = cell->textLabel();
    label->setFont(ZColorSelector::fontForTextWithSize(20));
    kit::setTextColor(label, etiquetaGris(row) ? kGris : ZColorSelector::colorForTitles());
    label->setText(etiqueta(row));
    // A label and a value that do not both fit the row (the policy with its reason) take a smaller label, not a cut.
    cell->setMinimumTitlePixelSize(12);
    // The comment's label stands at the top of its row, beside the comment's first line.
    if (row == Row::Comentario) label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QLabel* detail = cell->detailTextLabel();
    // The values typed or shown in the row's fields read like its other values.
    QFont valueFont = detail ? detail->font() : label->font();
    valueFont.setPixelSize(kValuePixels);
    if (detail) {
        detail->setFont(valueFont);
        QColor color = Qt::black;
        // A state can be set and still empty, as after a change of unit; that is no verdict and
        // stays black. kFuera is red, any other text green.
        if (row == Row::Politica && estado_ && !estado_->isEmpty())
            color = *estado_ == CommTermsRules::kFuera ? Qt::red : QColor(0, 128, 0);
        kit::setTextColor(detail, color);
        detail->setText(detalle(row));
    }

    QWidget* content = cell->contentView();
    // A default above 0 belongs to the type: it shows in green, locked and in percent. A default
    // of 0 leaves the discount to the user.
    const bool defecto = tipoObj_ && tipoObj_->defDiscount > mobile::Decimal(0);
    if (row == Row::Descuento && historica()) {
        auto* field = new kit::TextField(content);
        field->setFont(valueFont);
        field->setGeometry(inRow(QRect(140, 15, 200, 50)));
        field->setTextAlignment(Qt::AlignRight);
        // The sign is dropped for display: a stored -5 shows as 5. A line without a discount shows
        // an empty field.
        const auto& d = item_->discount;
        // The stored size, as the policy judges it.
        field->setText(d ? CommTermsRules::formato(d->isNegative() ? -*d : *d, 2) : QString());
        field->setEnabled(false);
        // A single segment that just displays the stored unit; no target is added, so a tap on it
        // changes nothing.
        auto* sc = new kit::SegmentedControl({texto(item_->discountUnit.value_or(std::string()))}, content);
        sc->setGeometry(357, 5, 35, 40);
        sc->setTintColor(ZColor::greenTervalon());
        sc->setSelectedSegmentIndex(0);
    } else if (row == Row::Descuento && !tipo_.isEmpty()) {
        // Made once and then moved from cell to cell, because the typed text lives in the field: a
        // new one at each layout would lose it. The units and comment fields below work the same
        // way.
        if (!descuento_) {
            descuento_ = new kit::TextField();
            descuento_->setKeyboardType(kit::TextField::KeyboardType::NumbersAndPunctuation);
            descuento_->setTextAlignment(Qt::AlignRight);
            descuento_->setTag(kDescuentoTag);
            descuento_->setDelegate(this);
            ColumnRules::bind(*descuento_, SUP_MIRVOPDV_COMM_COND::metaData(), "DISCOUNT");
            // The unit is a hint, not a value: a "%" left in the field would go out as a discount of 0.
            descuento_->setPlaceholder(QStringLiteral("%"));
            descuentoSc_ = new kit::SegmentedControl({QStringLiteral("%"), QStringLiteral("€/L")});
            descuentoSc_->setTintColor(ZColor::greenTervalon());
            descuentoSc_->setSelectedSegmentIndex(0);
            descuentoSc_->addTarget([this](kit::Control*) { segmentedControlIndexChanged(); }, kit::ControlEvent::ValueChanged);
        }
        descuento_->setParent(content);
        descuento_->setFont(valueFont);
        descuento_->setGeometry(inRow(QRect(105, 15, 200, 50)));
        // Qt hides a widget when its parent changes, so each move into a new cell must be followed
        // by show().
        descuento_->show();
        descuentoSc_->setParent(content);
        descuentoSc_->setGeometry(322, 5, 70, 40);
        descuentoSc_->show();
        descuento_->setTextColor(defecto ? ZColor::greenTervalon() : Qt::black);
        descuento_->setEnabled(!defecto);
        descuentoSc_->setEnabled(!defecto);
        if (defecto) descuentoSc_->setSelectedSegmentIndex(0);
    } else if (row == Row::Unidades) {
        if (historica()) {
            auto* field = new kit::TextField(content);
            field->setFont(valueFont);
            field->setGeometry(inRow(QRect(202, 15, 190, 50)));
            field->setTextAlignment(Qt::AlignRight);
            const auto& u = item_->orderCuant;
            field->setText(u ? CommTermsRules::formato(*u, 0) : QString());
            field->setEnabled(false);
        } else {
            if (!unidades_) {
                unidades_ = new kit::TextField();
                unidades_->setKeyboardType(kit::TextField::KeyboardType::NumbersAndPunctuation);
                unidades_->setTextAlignment(Qt::AlignRight);
                unidades_->setTag(kUnidadesTag);
                unidades_->setDelegate(this);
                ColumnRules::bind(*unidades_, SUP_MIRVOPDV_COMM_COND::metaData(), "ORDER_CUANT");
            }
            unidades_->setParent(content);
            unidades_->setFont(valueFont);
            unidades_->setGeometry(inRow(QRect(202, 15, 190, 50)));
            unidades_->show();
        }
    } else if (row == Row::Comentario) {
        if (historica()) {
            auto* view = new kit::TextView(content);
            view->setGeometry(kComentarioFrame);
            view->setBackgroundColor(kit::Color::clear());
            view->setFont(ZColorSelector::fontForTextWithSize(18));
            view->setEditable(false);
            view->setText(texto(item_->comments.value_or(std::string())));
        } else {
            if (!comentario_) {
                comentario_ = new kit::TextView();
                comentario_->setBackgroundColor(kit::Color::clear());
                comentario_->setFont(ZColorSelector::fontForTextWithSize(18));
                comentario_->setKeyboardType(kit::TextField::KeyboardType::ASCIICapable);
                comentario_->setScrollEnabled(true);
                comentario_->setDelegate(this);
                ColumnRules::bind(*comentario_, SUP_MIRVOPDV_COMM_COND::metaData(), "COMMENTS");
            }
            comentario_->setParent(content);
            comentario_->setGeometry(kComentarioFrame);
            comentario_->show();
        }
    }
    return cell;
}

void ZCTItem::didSelectRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    if (historica()) return;
    const auto row = rowAt(indexPath);
    if (!row) return;
    if (const auto tipo = listaDe(*row)) {
        // A tap on a list whose previous choice is still open does nothing.
        if (abre(*tipo)) showPopOverForIndexPath(*tipo);
    } else if (*row == Row::FechaInicio || *row == Row::FechaFin) {
        // A date row has a height only when the type leaves that date to the user, so the picker
        // is reached in no other case.
        showPopOverDateForIndexPath(*row);
    }
}

// Says whether the choice a list depends on has been made. modelShown asks it too, as a new model
// may have taken that choice away while the list was open or waiting.
bool ZCTItem::abre(CTLista tipo) const {
    switch (tipo) {
        case CTLista::Envase:
            return true;
        case CTLista::Segmento:
            return !tEnvase_.isEmpty();
        case CTLista::Marca:
            return !segmento_.isEmpty();
        case CTLista::Formato:
            return !aMarca_.isEmpty();
        case CTLista::Material:
            // The text shows that a format stands chosen; the object carries the categoryId by
            // which the materials are listed.
            return !formato_.isEmpty() && formatoObj_.has_value();
        case CTLista::Tipo:
            return !material_.isEmpty();
    }
    return false;
}

// --- Lists --------------------------------------------------------------------------------------------------------

void ZCTItem::showPopOverForIndexPath(CTLista tipo) {
    if (!leido_) {
        // The list opens when the first read answers; after a failure the tap reads again. A later read (a
        // synchronization's) leaves the lists to the model it replaces meanwhile.
        listaPedida_ = tipo;
        // A read already on its way is not started again; its answer will find listaPedida_ set.
        if (!model_.loading()) model_.reload();
        showReadState();
        return;
    }
    // The popover receives just the texts and reports back a position. entradas_ keeps the entries
    // in the same order, so selectedObject can go from that position to the row of the model.
    entradas_ = model_.model().lista(tipo, tEnvase_.toStdString(), segmento_.toStdString(), aMarca_.toStdString(),
                                     formatoObj_ ? formatoObj_->categoryId : std::string());
    listaAbierta_ = tipo;
    ZCTContainer::Entradas textos;
    for (const CTEntrada& e : entradas_) textos.push_back(e.texto);
    auto* content = new ZCTContainer(std::move(textos), tipo);
    content->setDelegate(this);
    // 45 points for each entry, so four entries make 180. An empty list gets 40 and not 0, which
    // would leave no visible popover.
    content->setPreferredContentSize(entradas_.empty() ? QSize(360, 40) : QSize(360, 45 * static_cast<int>(entradas_.size())));
    if (popOver_) {
        kit::ViewController* old = popOver_->contentViewController();
        popOver_->setContentViewController(content);
        // Deleted later and not at once, since the old list may still be handling an event.
        if (old && old != content) old->deleteLater();
    } else {
        popOver_ = new kit::PopoverController(content, this);
    }
    // The list points at the row that asked for it, wherever the form has scrolled.
    const QRect tapped = container_->rectForRowAtIndexPath(indexPathOf(filaDe(tipo)), view());
    popOver_->presentPopoverFromRect(QRect(110, tapped.top(), 250, tapped.height()), view(), {}, true);
}

// The popover is made anew for each picker, with a fixed size, while the lists exchange the
// content of an existing one.
void ZCTItem::showPopOverDateForIndexPath(Row row) {
    if (popOver_) {
        if (popOver_->isPopoverVisible()) popOver_->dismissPopover(true);
        popOver_->deleteLater();
        popOver_ = nullptr;
    }
    // changeDate has no row of its own and goes by this one. Clearing listaAbierta_ keeps a read
    // that ends meanwhile from reopening a list over the picker.
    selectedPathItem_ = row;
    listaAbierta_.reset();
    std::optional<QDateTime> min, max;
    const bool inicio = row == Row::FechaInicio;
    // Each date limits the other: with an end of 10 March the start picker stops at 10 March, and
    // with a start of 5 March the end picker begins there. A date not yet set limits nothing.
    if (inicio && fechaFin_) max = fechaFin_;
    if (!inicio && fechaInicio_) min = fechaInicio_;
    auto* picker = ZPickerViewController::initWithDate(inicio ? fechaInicio_ : fechaFin_, min, max);
    picker->setDelegate(this);
    popOver_ = new kit::PopoverController(picker, this);
    popOver_->setPopoverContentSize(QSize(320, 220));
    QRect from = container_->rectForRowAtIndexPath(indexPathOf(row), view()).translated(-50, 0);
    popOver_->presentPopoverFromRect(from, view(), {}, true);
}

// Takes a pick only from the list noted as open and with a position inside it; the popover closes
// in any case. Text and object are stored together, as the form shows the one and createItem sends
// keys from the other.
void ZCTItem::selectedObject(int entrada, CTLista tipo) {
    const CTItemModel& model = model_.model();
    if (listaAbierta_ == tipo && entrada >= 0 && entrada < static_cast<int>(entradas_.size())) {
        const CTEntrada chosen = entradas_[static_cast<std::size_t>(entrada)];
        const QString& text = chosen.texto;
        // This test and those below compare CTLista values, so they rely on the levels being
        // declared from Envase down to Formato, before Material and Tipo.
        if (tipo <= CTLista::Formato) {
            QString& nivel = nivelElegido(tipo);
            const bool cambia = nivel != text;
            nivel = text;
            if (tipo == CTLista::Formato) formatoObj_ = model.categorias.at(chosen.fila);
            // Picking the same entry again keeps the choices made after it. A new brand clears
            // formato_, material and discount, while container and segment stay.
            if (cambia) {
                // A new level voids every level below it.
                if (tipo < CTLista::Segmento) segmento_.clear();
                if (tipo < CTLista::Marca) aMarca_.clear();
                if (tipo < CTLista::Formato) formato_.clear();
                soltarMaterial();
                dropDescuento();
            }
            reload();
        } else if (tipo == CTLista::Material) {
            materialObj_ = model.materiales.at(chosen.fila);
            material_ = text;
            // getUmbral searches only while umbralObj_ is empty, so the row of the previous choice
            // is let go first. The state comes after it, as it is judged against the new
            // threshold.
            umbralObj_.reset();
            getUmbral();
            calculaEstado();
            reload();
        } else {
            tipoObj_ = model.tipos.at(chosen.fila);
            // Compared before tipo_ is overwritten: choosing the same type again must not wipe a
            // typed discount or chosen dates.
            const bool cambia = tipo_ != text;
            tipo_ = text;
            if (cambia) {
                if (descuento_) descuento_->setText(QString());
                estado_.reset();
                if (descuentoSc_) descuentoSc_->setSelectedSegmentIndex(0);
                const QDateTime now = foundation::currentDate();
                // "X" takes the current date; any other mark takes the type's default, or leaves
                // the date unset when there is none. An unset start marked "-" then gets its row,
                // and createItem refuses the line until it is filled.
                fechaInicio_ = tipoObj_->actInitDate == "X" ? std::optional<QDateTime>(now) : fechaModelo(tipoObj_->defInitDate);
                fechaFin_ = tipoObj_->actFinDate == "X" ? std::optional<QDateTime>(now) : fechaModelo(tipoObj_->defFinDate);
                if (tipoObj_->defDiscount > mobile::Decimal(0)) {
                    reload();  // the field exists once the type is chosen
                    if (descuento_) descuento_->setText(CommTermsRules::descuentoPorDefecto(tipoObj_->defDiscount));
                    // Judged right here, because the field of a default discount is locked and no
                    // end of editing will come to do it.
                    getUmbral();
                    calculaEstado();
                }
            }
            reload();
            container_->scrollToRowAtIndexPath(indexPathOf(Row::Tipo), kit::TableViewScrollPosition::Top, true);
        }
    }
    listaAbierta_.reset();
    if (popOver_) popOver_->dismissPopover(true);
}

void ZCTItem::changeDate(const QDateTime& date) {
    if (selectedPathItem_ == Row::FechaInicio)
        fechaInicio_ = date;
    else
        fechaFin_ = date;
    reload();
}

// --- Threshold and policy ------------------------------------------------------------------------------------------

bool ZCTItem::enEuros() const {
    enum Unidad { Porcentaje, EurosPorLitro };  // the discount's segments, in their order
    // Until the control exists the unit counts as percent, which is also the segment it starts
    // with.
    return descuentoSc_ && descuentoSc_->selectedSegmentIndex() == EurosPorLitro;
}

// A stored line shows the threshold saved with it, not the one the model would give now. nullopt
// means none, which detalle puts into words.
std::optional<QString> ZCTItem::umbralTexto() const {
    if (historica()) {
        if (!item_->treshold) return std::nullopt;
        return CommTermsRules::umbralDeLinea(item_->treshold, item_->discountUnit);
    }
    return umbral_;
}

// Gives the value in the unit now selected, so discount and threshold are compared, and sent, in
// the same unit.
std::optional<mobile::Decimal> ZCTItem::umbralValor() const {
    if (!umbralObj_) return std::nullopt;
    return enEuros() ? umbralObj_->eurosLitro : umbralObj_->porcentaje;
}

// Looks the row up by format and synchronization user, then writes its text. A change of unit also
// comes through here: the row is kept and the text alone is redone.
void ZCTItem::getUmbral() {
    // A row once found serves the rest of the editing.
    if (!umbralObj_ && formatoObj_)
        umbralObj_ = model_.model().umbralPara(*formatoObj_, ZSettingController::upperCaseSyncUser().toStdString());
    calculaUmbral();
}

void ZCTItem::calculaUmbral() {
    if (!umbralObj_) return;
    // One row holds both values, say 10 in percent and 0.5 in euros per litre; the selected
    // segment decides which is shown, with its unit.
    umbral_ = enEuros() ? CommTermsRules::formato(umbralObj_->eurosLitro, 2) + QStringLiteral(" €/L")
                        : CommTermsRules::formato(umbralObj_->porcentaje, 2) + QStringLiteral(" %");
}

// Judges the text as it stands in the field. Without a field there is nothing to judge and the
// state is left alone.
void ZCTItem::calculaEstado() {
    if (!descuento_) return;
    estado_ = CommTermsRules::estadoEntrada(descuento_->text(), umbralValor());
}

void ZCTItem::segmentedControlIndexChanged() {
    // A number typed for one unit means something else in the other: 5 % is not 5 €/L. The field
    // is emptied so that it cannot be carried over.
    if (descuento_) descuento_->setText(QString());
    // Empty but set: etiquetaGris tests for an unset state, so the policy label does not fall back
    // to grey.
    estado_ = QString();
    getUmbral();
    reload();
}

// Serves the discount and the units, which both have this editor as delegate. The edit is judged
// against the text before the change, with the range it would replace.
bool ZCTItem::shouldChangeCharactersInRange(kit::TextField* field, kit::TextRange range, const QString& text) {
    return CommTermsRules::aceptaNumero(field->text(), range.location, range.length, text);
}

void ZCTItem::textFieldDidEndEditing(kit::TextField* field) {
    // The units play no part in the policy, so leaving their field needs no new state and no new
    // layout.
    if (field != descuento_) return;
    if (field->text().isEmpty())
        estado_.reset();
    else
        calculaEstado();
    reload();
}

bool ZCTItem::shouldChangeTextInRange(kit::TextView* view, kit::TextRange range, const QString& text) {
    return CommTermsRules::aceptaComentario(view->text(), range.location, range.length, text);
}

// --- Buttons ------------------------------------------------------------------------------------------------------

void ZCTItem::createItem() {
    if (historica()) return;
    // The field as it stands now decides, not the last test.
    calculaEstado();
    const QString discount = descuento_ ? descuento_->text() : QString();
    const QString units = unidades_ ? unidades_->text() : QString();
    const auto valor = CommTermsRules::numero(discount);
    const auto cantidad = CommTermsRules::numero(units);
    // The start date is required whatever the type, the end date only when the type leaves it to
    // the user. Discount and units must both read as numbers. The comment may stay empty.
    const bool completo = !tEnvase_.isEmpty() && !segmento_.isEmpty() && !aMarca_.isEmpty() && !formato_.isEmpty() &&
                          !material_.isEmpty() && !tipo_.isEmpty() && materialObj_ && tipoObj_ && descuento_ &&
                          !discount.isEmpty() && valor && cantidad && fechaInicio_ && (!mostrarFechaFin() || fechaFin_);
    if (!completo) {
        kit::AlertView(kMensaje, kFaltanCampos, nullptr, kAceptar).show();
        return;
    }
    // The keys are column names. An end date or a threshold that is not there is left out of the
    // map, while a missing comment goes as an empty text.
    QVariantMap d;
    d[QStringLiteral("PRODUCT_ID")] = texto(materialObj_->productId);
    d[QStringLiteral("COMMENTS")] = comentario_ ? comentario_->text() : QString();
    d[QStringLiteral("DISCOUNT_TYPE")] = texto(tipoObj_->discountType);
    d[QStringLiteral("DATE_INI")] = fechaInicio_->date();
    if (fechaFin_) d[QStringLiteral("DATE_FIN")] = fechaFin_->date();
    // Sent as decimal text and not as a double, so 12.35 arrives as exactly that.
    d[QStringLiteral("DISCOUNT")] = QString::fromStdString(valor->toString());
    d[QStringLiteral("DISCOUNT_UNIT")] = enEuros() ? QStringLiteral("L") : QStringLiteral("%");
    if (const auto t = umbralValor()) d[QStringLiteral("TRESHOLD")] = QString::fromStdString(t->toString());
    // Only a discount outside the policy is marked; a state that is inside, empty or unset goes
    // out as an empty text.
    d[QStringLiteral("STATUS")] = estado_ && *estado_ == CommTermsRules::kFuera ? CommTermsRules::kStatusFuera : QString();
    if (unidades_) d[QStringLiteral("ORDER_CUANT")] = QString::fromStdString(cantidad->toString());
    d[QStringLiteral("ORDER_UNIT")] = texto(materialObj_->umeasure);
    if (auto* del = delegate_.get()) del->createItem(d);
}

void ZCTItem::cancel() {
    // A local copy, because the first call may lead to this editor being destroyed, and delegate_
    // with it. Asking the copy again also covers a delegate that has gone in between.
    kit::Weak<ZCTItemProtocol> d = delegate_;
    if (auto* del = d.get()) del->cancel();
    if (auto* del = d.get()) del->cancelSelectedPath();
}

// Deleting a child widget takes it out of its cell, and the guarded pointers then read null. The
// next layout with a type set sees that and builds both again, empty and in percent.
void ZCTItem::dropDescuento() {
    delete descuento_.data();
    delete descuentoSc_.data();
}

// Returns the form to its first state. All members are emptied before reload(), which draws from
// them, and the input fields are deleted because the typed text lives in them.
void ZCTItem::clearItem() {
    umbral_.reset();
    estado_.reset();
    tipo_.clear();
    tEnvase_.clear();
    segmento_.clear();
    aMarca_.clear();
    formato_.clear();
    material_.clear();
    fechaInicio_.reset();
    fechaFin_.reset();
    tipoObj_.reset();
    materialObj_.reset();
    formatoObj_.reset();
    umbralObj_.reset();
    dropDescuento();
    delete unidades_.data();
    delete comentario_.data();
    reload();
}

void ZCTItem::reload() {
    // A read may answer before viewDidLoad has made the table; the first layout is then done
    // there.
    if (!container_) return;
    // The layout moves every field into a new row, which takes the focus off the one the user just tapped.
    QWidget* focused = QApplication::focusWidget();
    // Guarded, in case the layout deletes the widget. The focus may sit on a widget inside a
    // field, hence the ancestor test and the keeping of the focused widget itself.
    QPointer<QWidget> keep;
    for (QWidget* field : {static_cast<QWidget*>(descuento_.data()), static_cast<QWidget*>(unidades_.data()),
                           static_cast<QWidget*>(comentario_.data())})
        if (field && focused && field->isAncestorOf(focused)) keep = focused;
    container_->reloadData();
    // A field whose row was not laid out again is not visible and must not take the focus.
    if (keep && keep->isVisible()) keep->setFocus(Qt::MouseFocusReason);
}
