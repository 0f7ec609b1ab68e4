/*
 * Builds the editor of one volume line and, in create mode, derives its rows, greying and value
 * lists from one selection, sel_. A tap on an open category row loads that level through listas_
 * and shows it in a ZVContainer popover; the chosen text comes back through selectedObject, which
 * replaces sel_ and reloads the table. Creating checks completeness, looks up the categories
 * through PackageDataWorker, and asks the delegate about duplicates before handing the line over.
 * Update mode has a single row and passes the field's text straight to the delegate. The typed
 * volume lives in the text field, not in sel_.
 */
#include "app/segmentation/ZVPItem.h"

#include "app/segmentation/ZVPCalculos.h"

#include "app/common/ButtonTexts.h"
#include "app/common/ColumnRules.h"
#include "app/common/CustomCellBackground.h"
#include "app/common/PackageDataWorker.h"
#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "app/segmentation/VolumePotentialStore.h"
#include "app/segmentation/ZVPLineas.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/PopoverController.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/drawing/TextColor.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <QLabel>

namespace {

// Indexed by table row, so the order has to match the kFila constants that fila() switches on.
const QString kTitulosItem[ZVPItemRules::kFilasCrear] = {QStringLiteral("Tipo:"),     QStringLiteral("Tipo de Envase:"),
                                                         QStringLiteral("Segmento:"), QStringLiteral("Agrupación Marca:"),
                                                         QStringLiteral("Formato:"),  QStringLiteral("Volumen Litros/Año:")};

}  // namespace

ZVPItem::ZVPItem(int tipo, QObject* parent) : kit::ViewController(parent) { sel_.tipo = tipo; }

// sel_ keeps its defaults in this mode; the volume waits in updVolume_ until the first cell builds
// the text field.
ZVPItem::ZVPItem(Modo modo, const QString& volume, QObject* parent)
    : kit::ViewController(parent), modo_(modo), updVolume_(volume) {}

ZVPItem::~ZVPItem() = default;

// --- Layout --------------------------------------------------------------------------------------------------------

void ZVPItem::loadView() {
    // The view is 91 taller than the table: 40 for the top bar, 1 between the table and the bottom
    // bar, and 50 for the bottom bar. In update mode that makes 50 + 91 = 141.
    const int h = isUpdate() ? kAlturaFila : kAlturaFila * ZVPItemRules::kFilasCrear;
    auto* root = new QWidget();
    root->resize(kAncho, h + 91);
    const auto barra = [root](const QRect& frame) {
        auto* bar = new kit::NavigationBar(root);
        bar->setGeometry(frame);
        bar->setTintColor(ZColor::greenTervalon());
        kit::LayerStyle::of(bar)->setBorder(1, Qt::black);
        return bar;
    };
    nb_ = barra(QRect(0, 0, kAncho, 40));
    container_ = new kit::TableView(QRect(0, 40, kAncho, h), kit::TableViewStyle::Plain, root);
    kit::LayerStyle::of(container_)->setBorder(1, Qt::black);
    container_->setBackgroundColor(Qt::white);
    container_->setSeparatorColor(Qt::transparent);
    container_->setScrollEnabled(false);
    bottomBar_ = barra(QRect(0, h + 41, kAncho, 50));
    setView(root);
}

// Fills the bars and the table that loadView created, so nb_, container_ and bottomBar_ must
// already be set.
void ZVPItem::viewDidLoad() {
    kit::ViewController::viewDidLoad();
    auto* top = new kit::NavigationItem(isUpdate() ? kModificarVolumen : kNuevoRegistro);
    top->setHidesBackButton(true);
    auto* crear =
        new kit::BarButtonItem(isUpdate() ? kModificar : kCrear, kit::BarButtonItem::Style::Bordered, [this] { createItem(); });
    top->setRightBarButtonItem(crear);
    nb_->pushNavigationItem(top, false);
    auto* bottom = new kit::NavigationItem(QString());
    auto* limpiar = new kit::BarButtonItem(kLimpiar, kit::BarButtonItem::Style::Bordered, [this] { clearItem(); });
    auto* cancelar = new kit::BarButtonItem(kCancelar, kit::BarButtonItem::Style::Bordered, [this] { cancel(); });
    bottom->setLeftBarButtonItem(limpiar);
    bottom->setRightBarButtonItem(cancelar);
    bottomBar_->pushNavigationItem(bottom, false);
    container_->setDataSource(this);
    container_->setDelegate(this);
    container_->reloadData();
}

// --- Rows ----------------------------------------------------------------------------------------------------------

int ZVPItem::numberOfRowsInSection(kit::TableView*, int) { return isUpdate() ? 1 : ZVPItemRules::kFilasCrear; }

int ZVPItem::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return kAlturaFila; }

std::pair<QString, QString> ZVPItem::fila(int row) const {
    // Comes before the range check and the selection rules: the single row of update mode is the
    // volume, whatever the create-mode rows say.
    if (isUpdate()) return {kVolumen, QString()};
    if (row < 0 || row >= ZVPItemRules::kFilasCrear) return {};
    // Tested before the switch, so the row keeps its title but shows no detail, even if sel_ holds
    // a value for it.
    if (ZVPItemRules::filaInactiva(row, sel_)) return {kTitulosItem[row], QString()};
    switch (row) {
        case ZVPItemRules::kFilaTipo:
            return {kTitulosItem[row], ZVPItemRules::nombreTipo(sel_.tipo)};
        case ZVPItemRules::kFilaEnvase:
            return {kTitulosItem[row], sel_.tEnvase.value_or(QString())};
        case ZVPItemRules::kFilaSegmento:
            return {kTitulosItem[row], sel_.segmento.value_or(QString())};
        case ZVPItemRules::kFilaMarca:
            return {kTitulosItem[row], sel_.aMarca.value_or(QString())};
        case ZVPItemRules::kFilaFormato:
            return {kTitulosItem[row], sel_.formato.value_or(QString())};
        // The volume row ends here with no detail text, because its figure is drawn by the text
        // field placed over the cell.
        default:
            return {kTitulosItem[row], QString()};
    }
}

kit::TableViewCell* ZVPItem::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& ip) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Value1, QStringLiteral("Cell"));
    cell->setBackgroundView(new CustomCellBackground);
    cell->setSelectedBackgroundView(new CustomCellBackground);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    const auto [titulo, detalle] = fila(ip.row);
    // The rule knows the create-mode rows. In update mode row 0 is the volume, so applying the
    // rule there would test the wrong row.
    const bool inactiva = !isUpdate() && ZVPItemRules::filaInactiva(ip.row, sel_);
    cell->textLabel()->setText(titulo);
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(20));
    kit::setTextColor(cell->textLabel(), inactiva ? ZColorSelector::colorForGreyedText() : ZColorSelector::colorForTitles());
    QFont detailFont = cell->detailTextLabel()->font();
    detailFont.setPixelSize(14);
    cell->detailTextLabel()->setFont(detailFont);
    cell->detailTextLabel()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    kit::setTextColor(cell->detailTextLabel(), Qt::black);
    cell->detailTextLabel()->setText(detalle);
    if (isUpdate() || ip.row == ZVPItemRules::kFilaVolumen) {
        // One field for the editor's life: moved into each new cell, so it keeps its text across reloads.
        if (!volumen_) {
            volumen_ = new kit::TextField;
            volumen_->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            volumen_->setFont(detailFont);
            volumen_->setTextColor(Qt::black);
            volumen_->setDelegate(this);
            // The number pad has no decimal separator: an update could not be given decimals.
            volumen_->setKeyboardType(isUpdate() ? kit::TextField::KeyboardType::DecimalPad
                                                 : kit::TextField::KeyboardType::NumbersAndPunctuation);
            // Own and competitors' lines keep the volume in columns of one precision.
            volumen_->setTextLimit(
                ZVPCalculos::limiteVolumen(ColumnRules::limitOf(VolumePotentialStore::volumeColumns(), "VOL")));
            // Set just once, when the field is built; doing it on every reload would overwrite
            // what the user has typed.
            if (isUpdate()) volumen_->setText(updVolume_);
        }
        // Qt hides a widget when its parent changes, so show() has to follow each move. Placed at
        // 202 with a width of 190, the field ends at 392, 8 short of the table's right edge.
        volumen_->setParent(cell);
        volumen_->setGeometry(202, 0, 190, kAlturaFila);
        volumen_->show();
    }
    return cell;
}

void ZVPItem::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& ip) {
    table->deselectRowAtIndexPath(ip, false);
    // The volume row opens no list: a tap anywhere on it puts the cursor in the field.
    if (isUpdate() || ip.row == ZVPItemRules::kFilaVolumen) {
        if (volumen_) volumen_->becomeFirstResponder();
        return;
    }
    if (ZVPItemRules::abreLista(ip.row, sel_)) showPopOverForIndexPath(ip);
}

namespace {

// Builds a separate value from the selection, with unchosen levels as empty texts. The list read
// and the category lookup both work on this copy, so neither reads sel_ while the user may be
// changing it.
VolumePotentialStore::Choice eleccion(const ZVPItemRules::Seleccion& sel) {
    return {ZVPItemRules::listasCompetencia(sel), sel.tEnvase.value_or(QString()), sel.segmento.value_or(QString()),
            sel.aMarca.value_or(QString()), sel.formato.value_or(QString())};
}

// The kind and volume rows have no level in the store, and neither does an unknown row; they
// answer nullopt.
std::optional<VolumePotentialStore::Level> nivelDeFila(int row) {
    using Level = VolumePotentialStore::Level;
    switch (row) {
        case ZVPItemRules::kFilaEnvase:
            return Level::Container;
        case ZVPItemRules::kFilaSegmento:
            return Level::Segment;
        case ZVPItemRules::kFilaMarca:
            return Level::Mark;
        case ZVPItemRules::kFilaFormato:
            return Level::Format;
        default:
            return std::nullopt;
    }
}

}  // namespace

void ZVPItem::showPopOverForIndexPath(const kit::IndexPath& ip) {
    const auto nivel = nivelDeFila(ip.row);
    // These cases need no read and are shown at once. The kind row offers its fixed names; the
    // container row without a kind gets an empty list, which ZVContainer draws as its placeholder.
    if (!nivel || (ip.row == ZVPItemRules::kFilaEnvase && sel_.tipo == ZVPItemRules::kNinguno)) {
        mostrarLista(ip, ip.row == ZVPItemRules::kFilaTipo ? ZVPItemRules::nombresTipo() : QStringList());
        return;
    }
    const auto choice = eleccion(sel_);
    // Registered before the load starts, so that the callback carrying this row is in place when
    // the values arrive.
    listas_.onShown([this, ip](const QStringList& datos) { mostrarLista(ip, datos); });
    listas_.load([nivel, choice] { return VolumePotentialStore::values(*nivel, choice); });
}

void ZVPItem::mostrarLista(const kit::IndexPath& ip, const QStringList& datos) {
    if (popOver_ && popOver_->isPopoverVisible()) popOver_->dismissPopover(false);
    // The row number doubles as the list's tipo: a choice made in the list of row 2 comes back to
    // selectedObject with tipo 2, and elegir uses it to tell which level was chosen.
    auto* list = new ZVContainer(datos, ip.row);
    list->setDelegate(this);
    popOver_ = std::make_unique<kit::PopoverController>(list);
    popOver_->setPopoverContentSize(list->tamano(), false);
    // Beside its row, pointing at it: a popover with no permitted direction has no place to go.
    const QRect row = container_->rectForRowAtIndexPath(ip, view());
    // The rectangle is in the coordinates of view(), from which the popover is presented, and not
    // in those of the table, which starts 40 lower.
    popOver_->presentPopoverFromRect(QRect(110, row.y(), 250, row.height()), view(),
                                     kit::PopoverController::ArrowDirection::Right, true);
}

void ZVPItem::selectedObject(const QString& value, int tipo) {
    if (!value.isEmpty()) {
        // The whole selection is replaced and the whole table reloaded, since one choice can
        // change which other rows are inactive.
        sel_ = ZVPItemRules::elegir(sel_, tipo, value);
        container_->reloadData();
    }
    // Closes for an empty value too, which leaves the selection as it was. The controller object
    // is kept until mostrarLista replaces it, as this call comes from the tap handler of the list
    // it shows.
    if (popOver_) popOver_->dismissPopover(true);
}

bool ZVPItem::shouldChangeCharactersInRange(kit::TextField* field, kit::TextRange range, const QString& replacement) {
    // A null field counts as an empty text.
    return ZVPItemRules::aceptaCambio(field ? field->text() : QString(), range, replacement);
}

// --- Buttons -------------------------------------------------------------------------------------------------------

void ZVPItem::avisar(const QString& message) {
    kit::AlertView(QStringLiteral("Mensaje"), message, nullptr, ButtonTexts::kAceptar).show();
}

void ZVPItem::createItem() {
    auto* d = delegate_.get();
    if (isUpdate()) {
        // The text goes over as typed, with no check here, and the editor closes whether or not
        // there is a delegate.
        const QString text = volumen_ ? volumen_->text() : QString();
        if (d) d->updateItem(text);
        dismissViewController(true);
        return;
    }
    // Checked before the delegate, so missing fields are reported even when nobody is there to
    // take the line.
    if (!ZVPItemRules::completo(sel_, volumen_ ? volumen_->text() : QString())) {
        avisar(ZVPLineas::kFaltanCampos);
        return;
    }
    if (!d) return;
    ZVPItemResultado r;
    r.tipo = ZVPItemRules::nombreTipo(sel_.tipo);
    // As typed: creating and updating read the volume through the same reader.
    r.volumen = volumen_ ? volumen_->text() : QString();
    const auto choice = eleccion(sel_);
    // The worker's part touches just its copies, r and choice, and fills in the categories; it is
    // mutable because r is changed. Work on the editor itself waits in the returned function,
    // which calls entregar.
    PackageDataWorker::run(this, "de la línea nueva", [this, r, choice]() mutable {
        const auto found = VolumePotentialStore::categories(choice);
        r.data = found.own;
        r.dataF = found.format;
        r.dataM = found.material;
        return std::function<void()>([this, r] { entregar(r); });
    });
}

void ZVPItem::entregar(ZVPItemResultado r) {
    // Fetched again because the reference is weak and the delegate may have gone away during the
    // lookup.
    auto* d = delegate_.get();
    if (!d) return;
    // The kind picks the question: with competitor lists compExiste is asked, otherwise
    // propExiste. A line already there ends in a message, and createItem is not called.
    if (ZVPItemRules::listasCompetencia(sel_) ? d->compExiste(r) : d->propExiste(r)) {
        avisar(ZVPLineas::kLineaExiste);
        return;
    }
    // On success the screen takes the editor away; a refusal leaves it open with its values.
    if (const auto refusal = d->createItem(r)) avisar(*refusal);
}

void ZVPItem::clearItem() {
    // The field must be emptied by hand, since a reload reuses it with its text. In update mode it
    // ends up empty and does not return to updVolume_.
    if (volumen_) volumen_->setText(QString());
    // Drops the kind given to the constructor as well, not just the choices made afterwards.
    sel_ = ZVPItemRules::Seleccion{};
    if (container_) container_->reloadData();
}

void ZVPItem::cancel() {
    auto* d = delegate_.get();
    if (isUpdate()) {
        if (d) d->cancelSelectedPath();
        dismissViewController(true);
        return;
    }
    // In create mode the editor does not dismiss itself: it tells the delegate, and without one
    // nothing happens. Update mode above closes either way.
    if (!d) return;
    d->cancel();
    d->cancelSelectedPath();
}
