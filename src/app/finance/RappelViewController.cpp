/*
 * Lists the rappel agreements of one point of sale and opens the conditions of the one chosen.
 * lectura() supplies the read in two stages: leerAcuerdos gathers agreements and conditions, then
 * a returned closure puts them in rows_ and reloads the table. The table callbacks and
 * abrirAcuerdo work from rows_ alone, so a tap needs no query. leerAcuerdos is static and is also
 * used by the detail screen to read its single agreement again.
 */
#include "app/finance/RappelViewController.h"

#include "app/common/ButtonTexts.h"
#include "app/common/OptionalText.h"
#include "app/common/StoredRowKey.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZLabel.h"
#include "app/finance/FinanceChrome.h"
#include "app/finance/FinanceData.h"
#include "app/finance/FinanceRules.h"
#include "app/finance/RappelDetailViewController.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/ViewTransition.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/Images.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include "SUP_MIRVOPDV_COMMT_RAPPEL.h"
#include "SUP_MIRVOPDV_RAPPEL.h"

RappelViewController::RappelViewController(const QString& pdvKey, QObject* parent)
    : FinancePdvScreen(pdvKey, kTitulo, kTitulo, parent) {}

// The two spaces of gap plus the one in the pattern put three between the first date and "Hasta",
// and the text ends in two. Both values go into one arg() call, so neither is scanned for
// placeholders.
QString RappelViewController::validez(const Acuerdo& a) {
    const QString gap = QStringLiteral("  ");
    return QStringLiteral("Desde %1 Hasta %2").arg(FinanceRules::fecha(a.desde) + gap, FinanceRules::fecha(a.hasta) + gap);
}

void RappelViewController::loadView() {
    auto* root = new QWidget();
    root->resize(700, 656);
    FinanceChrome::band(root, QRect(20, 20, 560, 50), QStringLiteral("Acuerdos de Rappel"));
    // The second column starts at 159, one pixel inside the first, which ends at 160, and 159 +
    // 401 reaches the full 560 of the strip.
    FinanceChrome::strip(root, QRect(20, 72, 560, 30),
                         {{0, 160, QStringLiteral("Acuerdo")}, {159, 401, QStringLiteral("Descripción y Periodo")}});
    table_ = new kit::TableView(QRect(20, 102, 560, 540), kit::TableViewStyle::Plain, root);
    table_->setDataSource(this);
    table_->setDelegate(this);
    setView(root);
}

kit::TableView* RappelViewController::ibRappelTable() {
    loadViewIfNeeded();
    return table_;
}

void RappelViewController::viewDidLoad() {
    kit::ViewController::viewDidLoad();
    // The tint applies when the screen sits in a navigation controller; without one the step is
    // skipped.
    if (auto* nav = navigationController()) nav->navigationBar()->setTintColor(ZColorSelector::colorForTitles());
    navigationItem()->setRightBarButtonItem(new kit::BarButtonItem(
        ButtonTexts::kAceptar, kit::BarButtonItem::Style::Bordered, [this] { backAction(); }, this));
    navigationItem()->setHidesBackButton(true);
    kit::LayerStyle::of(table_)->setBackgroundColor(kit::Color::clear());
    table_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
    kit::LayerStyle::of(view())->setBackground(QBrush(kit::Images::named(QStringLiteral("JOQBackDetail.png"))));
}

// Uses no instance state, so it can run with no list screen at hand. The rows keep the order in
// which the queries return them.
std::vector<RappelViewController::Acuerdo> RappelViewController::leerAcuerdos(const std::string& pdvKey,
                                                                              const std::optional<std::string>& codigo) {
    std::vector<Acuerdo> rows;
    for (const auto& r : SUP_MIRVOPDV_RAPPEL::findByID_PDV(pdvKey)) {
        // The filter runs after the query, so giving a code still fetches every agreement of the
        // point of sale, but the conditions of the others are not read.
        if (codigo && r->AGREEMENT_COD() != *codigo) continue;
        // The values are matched to Acuerdo by position, so reordering its fields means reordering
        // this line. The {} is the still empty condiciones, filled by the loop below.
        Acuerdo a{r->AGREEMENT_COD(), r->DESAGR(), r->PERIOD(), r->DATE_VALID_INI(), r->DATE_VALID_END(), {}, storedRowOf(*r)};
        // The second query uses the code just stored in a. Material "M1" held in stored rows 7 and
        // 8 gives the keys "M1/7" and "M1/8". An agreement without conditions stays in the list
        // with an empty vector.
        for (const auto& c : SUP_MIRVOPDV_COMMT_RAPPEL::findByID_PDV_AGR_COD(pdvKey, a.codigo))
            // The material alone may repeat within an agreement: the stored row tells two such rows apart.
            a.condiciones.push_back(
                {QString::fromStdString(c->CODMAT()) + QLatin1Char('/') + QString::number(c->surrogateKey()),
                 FinanceRules::filaCondicion(c->CODMAT(), c->DESMAT(), c->AMOUNT(), c->UNIT(), c->_BY(), c->MAT_UNIT()),
                 storedRowOf(*c)});
        rows.push_back(std::move(a));
    }
    return rows;
}

// The outer function does the reading and changes no member; the closure it returns is what
// touches rows_ and the table. mutable lets the captured rows be moved instead of copied, so the
// closure is good for one run. It uses table_ directly, so the view must be loaded by then.
FinancePdvScreen::Lectura RappelViewController::lectura() {
    return [this](const std::string& key) -> std::function<void()> {
        return [this, rows = leerAcuerdos(key)]() mutable {
            rows_ = std::move(rows);
            table_->reloadDataInPlace();
        };
    };
}

void RappelViewController::viewWillDisappear(bool animated) {
    // The title is the pushed detail's back button.
    setTitle(QStringLiteral("Atrás"));
    kit::ViewController::viewWillDisappear(animated);
}

int RappelViewController::numberOfRowsInSection(kit::TableView* table, int) {
    return table == table_ ? static_cast<int>(rows_.size()) : 0;
}

// 100 is exactly what the lowest label in cellForRowAtIndexPath needs: it starts at y 60 and is 40
// high.
int RappelViewController::heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath&) {
    return table == table_ ? 100 : 44;
}

kit::TableViewCell* RappelViewController::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    // Cells are not reused: each row lays its own labels.
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QString());
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::Gray);
    cell->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
    const std::size_t at = static_cast<std::size_t>(indexPath.row);
    // A row out of range gets the bare cell, because the callback still has to return one. A
    // negative row ends here as well, since the cast makes it very large.
    if (at >= rows_.size()) return cell;
    const Acuerdo& a = rows_[at];
    struct Text {
        QRect frame;
        QString text;
        Qt::Alignment alignment;
        bool data;
    };
    // The frames are 40 high but start 20 or 30 apart, so they overlap on purpose of layout: with
    // vertical centring the text falls at y 20 and 40 on the left, and at 20, 50 and 80 on the
    // right.
    const Text texts[] = {
        {QRect(10, 0, 150, 40), QStringLiteral("Nº Acuerdo:"), Qt::AlignLeft, false},
        {QRect(10, 20, 150, 40), QString::fromStdString(a.codigo), Qt::AlignLeft, true},
        {QRect(170, 0, 150, 40), QStringLiteral("Descripción"), Qt::AlignLeft, false},
        {QRect(260, 0, 270, 40), textOf(a.descripcion), Qt::AlignRight, true},
        {QRect(170, 30, 150, 40), QStringLiteral("Periodo"), Qt::AlignLeft, false},
        {QRect(260, 30, 270, 40), textOf(a.periodo), Qt::AlignRight, true},
        // Right-aligned on x 530 like the values above it: at 535 the disclosure indicator's room cut its end.
        {QRect(230, 60, 300, 40), validez(a), Qt::AlignRight, true},
    };
    for (const Text& t : texts) {
        auto* l = new ZLabel(t.frame, cell->contentView());
        l->changeFontSize(15);
        l->setTextAlignment(t.alignment | Qt::AlignVCenter);
        // Values are drawn in black; captions keep the label's own colour, which tells the two
        // apart.
        if (t.data) l->changeFontColor(Qt::black);
        l->setText(t.text);
    }
    return cell;
}

// The agreement code and stored row identify the line across reloads, whatever its position. The
// sign is tested before the cast, and a row out of range gives an empty key.
kit::RowKey RappelViewController::keyForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    if (table != table_ || indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= rows_.size()) return {};
    const Acuerdo& a = rows_[static_cast<std::size_t>(indexPath.row)];
    return {QString::fromStdString(a.codigo), a.stored};
}

void RappelViewController::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    if (table == table_) abrirAcuerdo(indexPath.row);
}

void RappelViewController::abrirAcuerdo(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return;
    // Copies the agreement, so the detail owns its data and a later replacement of rows_ does not
    // affect it. The conditions are copied again into data, which can then be moved while a stays
    // whole as the detail's heading.
    const Acuerdo a = rows_[static_cast<std::size_t>(row)];
    std::vector<Condicion> data = a.condiciones;
    // Tested before the navigation controller is looked up, so the message appears even without
    // one.
    if (data.empty()) {
        kit::AlertView(QStringLiteral("Información"), kSinInformacion, nullptr, ButtonTexts::kAceptar).show();
        return;
    }
    kit::NavigationController* nav = navigationController();
    // Returns before the detail is created, so no controller is left without a place to go.
    if (!nav) return;
    auto* detail = new RappelDetailViewController(pdvKey(), a, std::move(data));
    // The fade is set up on the navigation view before the push, and the push itself is not
    // animated, so the two effects do not run together.
    kit::ViewTransition::fade(nav->view(), 0.3);
    nav->pushViewController(detail, false);
}

void RappelViewController::backAction() {
    // The sheet is the navigation controller: closing it takes list and detail together.
    kit::ViewController* sheet = navigationController() ? static_cast<kit::ViewController*>(navigationController()) : this;
    // If the sheet was not presented by another controller, there is nothing to dismiss and the
    // button does nothing.
    if (sheet->presentingViewController()) sheet->dismissViewController(true);
}
