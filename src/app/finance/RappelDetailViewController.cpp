/*
 * Shows the conditions of one rappel agreement in a five-column grid, starting from rows the
 * caller has already read. A synchronization that ends makes leido_ read the agreement again
 * through RappelViewController::leerAcuerdos, and mostrarLeido replaces the heading and rows or
 * empties the table. cabecera_ and rows_ are the state that the table callbacks and the title draw
 * from, so they are updated before each reload.
 */
#include "app/finance/RappelDetailViewController.h"

#include "app/common/ButtonTexts.h"
#include "app/common/CustomCellBackground.h"
#include "app/common/CustomFlatHeader.h"
#include "app/common/GoneNotice.h"
#include "app/common/OptionalText.h"
#include "app/common/ZColorSelector.h"
#include "app/finance/FinanceChrome.h"
#include "foundation/Dispatch.h"
#include "foundation/OwnerGuard.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/ViewTag.h"
#include "kit/controls/Label.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/Images.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <array>

namespace {
namespace FILE_LOCAL {

// Both the heading strip and gridCell take this list, which keeps headings and cells on the same
// widths. A condition's textos carry no column names, so their order has to follow this one.
const std::vector<FinanceChrome::GridColumn> kColumns{{77, QStringLiteral("Material")},
                                                      {265, QStringLiteral("Descripción")},
                                                      {81, QStringLiteral("Importe")},
                                                      {62, QStringLiteral("Por")},
                                                      {99, QStringLiteral("UM"), Qt::AlignLeft | Qt::AlignVCenter}};

}  // namespace FILE_LOCAL
}  // namespace

RappelDetailViewController::RappelDetailViewController(const QString& pdvKey,
                                                       std::optional<RappelViewController::Acuerdo> cabecera,
                                                       std::vector<Condicion> data, QObject* parent)
    : kit::ViewController(parent), cabecera_(std::move(cabecera)), rows_(std::move(data)) {
    // Records whether the screen opened with an agreement, the starting point for the later call
    // in mostrarLeido; the result is not needed here. From here on the code uses cabecera_,
    // because the parameter was moved from in the initialiser list.
    enDispositivo_.left(cabecera_.has_value());
    leido_.onShown([this](const Leido& leido) { mostrarLeido(leido); });
    // Nothing is read until a synchronization ends: the rows came with the agreement.
    if (cabecera_)
        leido_.setRead([pdv = pdvKey.toStdString(), codigo = cabecera_->codigo] {
            // If several agreements carry the code, the last one wins. If none does, acuerdo stays
            // empty, which mostrarLeido takes as withdrawn.
            Leido leido;
            for (auto& a : RappelViewController::leerAcuerdos(pdv, codigo)) leido.acuerdo = std::move(a);
            return leido;
        });
    leido_.followSynchronizations({"MIRVO"});
}

// When the agreement is gone, cabecera_ is kept, so the band and title go on naming it while the
// rows disappear. The checks on band_ and table_ cover a result that arrives before the view is
// loaded.
void RappelDetailViewController::mostrarLeido(const Leido& leido) {
    if (leido.acuerdo) {
        cabecera_ = leido.acuerdo;
        rows_ = leido.acuerdo->condiciones;
        if (band_) band_->titleLabel()->setText(textOf(cabecera_->descripcion));
    } else {
        // Its conditions went with it.
        rows_.clear();
    }
    if (table_) table_->reloadDataInPlace();
    // Comes after the reload, so the table is already empty when the notice appears.
    if (enDispositivo_.left(leido.acuerdo.has_value())) GoneNotice::show(QString(), kAcuerdoRetirado, {});
}

void RappelDetailViewController::loadView() {
    auto* root = new QWidget();
    root->resize(700, 656);
    // The pieces stack downwards: the band covers y 20 to 70, the strip 72 to 102, and the table
    // starts at 102 and ends at 642, within the 656 of the root.
    band_ = FinanceChrome::band(root, QRect(20, 20, 580, 50), QStringLiteral("Condiciones del Acuerdo"));
    FinanceChrome::gridStrip(root, QRect(20, 72, 580, 30), FILE_LOCAL::kColumns);
    table_ = new kit::TableView(QRect(20, 102, 580, 540), kit::TableViewStyle::Plain, root);
    table_->setDataSource(this);
    table_->setDelegate(this);
    setView(root);
}

kit::TableView* RappelDetailViewController::ibRappelDetailTable() {
    loadViewIfNeeded();
    return table_;
}

// Does not load the view, unlike ibRappelDetailTable: before loading, the result is an empty
// string.
QString RappelDetailViewController::bandTitle() const { return band_ ? band_->titleLabel()->text() : QString(); }

void RappelDetailViewController::viewDidLoad() {
    kit::ViewController::viewDidLoad();
    table_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
    navigationItem()->setRightBarButtonItem(new kit::BarButtonItem(
        ButtonTexts::kAceptar, kit::BarButtonItem::Style::Bordered, [this] { backAction(); }, this));
    kit::LayerStyle::of(view())->setBackground(QBrush(kit::Images::named(QStringLiteral("JOQBackDetail.png"))));
}

// The title is first set without a number, then completed by the queued block: code "A12" gives
// "Condiciones de Rappel: A12". The block reads cabecera_ when it runs, so a later appearance
// shows what a synchronization has replaced. The guard ties it to this object, which may be gone
// by the time the queue reaches it.
void RappelDetailViewController::viewDidAppear(bool animated) {
    kit::ViewController::viewDidAppear(animated);
    setTitle(kTitulo);
    // Nothing to read: the rows came with the agreement; the title follows on the main queue as after a load.
    foundation::mainAsync(foundation::guard(this, [this] {
        if (cabecera_) {
            setTitle(kTitulo + QString::fromStdString(cabecera_->codigo));
            if (band_) band_->titleLabel()->setText(textOf(cabecera_->descripcion));
        }
        table_->reloadData();
    }));
}

int RappelDetailViewController::numberOfRowsInSection(kit::TableView* table, int) {
    return table == table_ ? static_cast<int>(rows_.size()) : 0;
}

// Must agree with the 22 passed to gridCell. At that height the 540-high table shows 24 whole
// rows.
int RappelDetailViewController::heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath&) {
    return table == table_ ? 22 : 44;
}

kit::TableViewCell* RappelDetailViewController::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    // A negative row becomes a huge unsigned value and fails the bound test too, so an
    // out-of-range row gets a cell without texts.
    const std::size_t at = static_cast<std::size_t>(indexPath.row);
    QStringList texts;
    if (at < rows_.size()) texts = QStringList(rows_[at].textos.begin(), rows_[at].textos.end());
    return FinanceChrome::gridCell(table, FILE_LOCAL::kColumns, 22, ZColorSelector::fontForTextWithSize(11), texts);
}

// The sign is tested before the cast. A foreign table or a row out of range gives an empty key;
// otherwise the key pairs clave with the stored row, so a reload can match rows that have moved.
kit::RowKey RappelDetailViewController::keyForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    if (table != table_ || indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= rows_.size()) return {};
    const Condicion& c = rows_[static_cast<std::size_t>(indexPath.row)];
    return {c.clave, c.stored};
}

// Inside a navigation controller it is that controller which gets dismissed, so the agreement list
// closes along with this screen. Nothing happens when the sheet was not presented.
void RappelDetailViewController::backAction() {
    kit::ViewController* sheet = navigationController() ? static_cast<kit::ViewController*>(navigationController()) : this;
    if (sheet->presentingViewController()) sheet->dismissViewController(true);
}

void RappelDetailViewController::navigateBack() { FinanceChrome::navigateBack(this); }
