/*
 * Shows an agreement's conditions as a modal sheet with a heading, a close button and a
 * five-column table. The constructor takes the data and sets the sheet's style and size,
 * loadView() lays out the widgets, and viewDidLoad() writes the heading and starts the table. For
 * each row, cellForRowAtIndexPath() asks byValueDecimals() how many decimals the whole list needs
 * and passes that to columns(), which makes the texts. Column headings use the same cell class as
 * the rows, so both divide the width alike.
 */
#include "app/agreements/PDVAAEEDetails.h"

#include "app/agreements/AgreementReading.h"
#include "app/agreements/AgreementTexts.h"
#include "app/agreements/PDVAAEEDetailsCell.h"
#include "app/common/ZColorSelector.h"
#include "kit/controls/Button.h"
#include "kit/controls/Label.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/table/TableView.h"

namespace {

// Used for the preferred size of the sheet as well as for the layout, so that the two agree.
constexpr int kDetailsWidth = 700;
constexpr int kDetailsHeight = 600;

}  // namespace

// Both arguments are moved into members. The form-sheet style and the size are set here, so a
// caller has only to present the controller.
PDVAAEEDetails::PDVAAEEDetails(std::shared_ptr<SUP_MIRVOPDV_AAEE_DW> header,
                               mobile::ObjectList<SUP_MIRVOPDV_COMM_TERMS_AAEE_DW> data, QObject* parent)
    : kit::ViewController(parent), cabecera_(std::move(header)), data_(std::move(data)) {
    setModalPresentationStyle(kit::ModalPresentationStyle::FormSheet);
    setPreferredContentSize(QSize(kDetailsWidth, kDetailsHeight));
}

void PDVAAEEDetails::loadView() {
    auto* v = new QWidget;
    v->resize(kDetailsWidth, kDetailsHeight);
    kit::LayerStyle::of(v)->setBackgroundColor(Qt::white);
    auto label = [&](const QRect& r, int size, Qt::Alignment a) {
        auto* l = new kit::Label(v);
        l->setGeometry(r);
        l->setFont(ZColorSelector::fontForTextWithSize(size));
        l->setTextColor(ZColorSelector::colorForText());
        l->setTextAlignment(a);
        return l;
    };
    titleTop_ = label(QRect(20, 10, 400, 30), 20, Qt::AlignLeft | Qt::AlignVCenter);
    titleBottom_ = label(QRect(20, 40, 400, 24), 14, Qt::AlignLeft | Qt::AlignVCenter);
    lbAcuerdo_ = label(QRect(20, 70, 300, 24), 16, Qt::AlignLeft | Qt::AlignVCenter);
    lbFechasValidez_ = label(QRect(330, 70, 350, 24), 16, Qt::AlignRight | Qt::AlignVCenter);
    close_ = new kit::Button(kit::Button::Type::RoundedRect, v);
    // The right edge falls at 700 - 110 + 90 = 680, the same as that of the validity dates (330 +
    // 350), which leaves a margin of 20.
    close_->setGeometry(kDetailsWidth - 110, 12, 90, 34);
    close_->setTitle(agreements::texts::kCerrar);
    close_->addTarget(this, &PDVAAEEDetails::closeModal, kit::ControlEvent::TouchUpInside);
    // The table takes what is left under the heading, 600 - 104 = 496; after its header of 44, ten
    // whole rows of 44 fit.
    table_ = new kit::TableView(QRect(0, 104, kDetailsWidth, kDetailsHeight - 104), kit::TableViewStyle::Plain, v);
    setView(v);
}

void PDVAAEEDetails::viewDidLoad() {
    // Without an agreement the heading stays empty, but the table is still connected and lists the
    // conditions.
    if (cabecera_) {
        setTitle(agreements::texts::kCondiciones.arg(textOf(cabecera_->CODACUER())));
        titleTop_->setText(agreements::texts::kAccionEspecial);
        lbAcuerdo_->setText(textOf(cabecera_->CODACUER()));
        lbFechasValidez_->setText(QStringLiteral("%1 - %2").arg(textOf(agreements::dayMonthYear(cabecera_->FECHAINI())),
                                                                textOf(agreements::dayMonthYear(cabecera_->FECHAFIN()))));
    }
    table_->setDataSource(this);
    table_->setDelegate(this);
    table_->reloadData();
}

void PDVAAEEDetails::closeModal() { dismissViewController(true); }

// Returns exactly five texts in column order; cellForRowAtIndexPath() indexes them 0 to 4 without
// checking the size.
QStringList PDVAAEEDetails::columns(const SUP_MIRVOPDV_COMM_TERMS_AAEE_DW& c, int byValueDecimals) {
    const QString amount = QStringLiteral("%1 %2").arg(textOf(agreements::twoDecimals(c.AMOUNT())), textOf(c.UNIT()));
    // The decimals are passed as both digit arguments of formatDecimal(), so that the quantities
    // of a list are written with one number of decimals.
    return {textOf(c.CODMAT()), textOf(c.DESMAT()), amount,
            textOf(agreements::formatDecimal(c.BYVALUE(), byValueDecimals, byValueDecimals)), textOf(c.MAT_UNIT())};
}

// Finds the longest decimal part by counting the characters after the comma in the plain text. For
// "1,5" that is 3 - 1 - 1 = 1 and for "12,125" it is 6 - 2 - 1 = 3, so the pair gives 3. Whole
// numbers have no comma and count as 0, as does an empty list.
int PDVAAEEDetails::byValueDecimals(const mobile::ObjectList<SUP_MIRVOPDV_COMM_TERMS_AAEE_DW>& rows) {
    int most = 0;
    for (const auto& r : rows) {
        if (!r) continue;
        const QString plain = textOf(agreements::plainDecimal(r->BYVALUE()));
        const qsizetype comma = plain.indexOf(QLatin1Char(','));
        if (comma >= 0) most = std::max(most, static_cast<int>(plain.size() - comma - 1));
    }
    return most;
}

int PDVAAEEDetails::numberOfRowsInSection(kit::TableView*, int) { return static_cast<int>(data_.size()); }

kit::TableViewCell* PDVAAEEDetails::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    // The cast gives null both when there is no cell to reuse and when the cell is of another
    // class; either way a new one is made.
    auto* cell = qobject_cast<PDVAAEEDetailsCell*>(table->dequeueReusableCellWithIdentifier(PDVAAEEDetailsCell::kCell));
    if (!cell) cell = new PDVAAEEDetailsCell(PDVAAEEDetailsCell::kCell);
    // As an unsigned value a negative row becomes very large, so the single comparison below
    // rejects it too.
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row < data_.size()) {
        const QStringList texts = columns(*data_[row], byValueDecimals(data_));
        kit::Label* labels[] = {cell->label1(), cell->label2(), cell->label3(), cell->label4(), cell->label5()};
        for (int i = 0; i < 5; ++i) labels[i]->setText(texts[i]);
    }
    return cell;
}

int PDVAAEEDetails::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return 44; }
int PDVAAEEDetails::heightForHeaderInSection(kit::TableView*, int) { return 44; }

QWidget* PDVAAEEDetails::viewForHeaderInSection(kit::TableView*, int) {
    // The "header" identifier makes the cell choose its heading look. The loop needs five entries
    // in kDetailHeaders, in the order that columns() uses.
    auto* header = new PDVAAEEDetailsCell(PDVAAEEDetailsCell::kHeader);
    kit::Label* labels[] = {header->label1(), header->label2(), header->label3(), header->label4(), header->label5()};
    for (int i = 0; i < 5; ++i) labels[i]->setText(agreements::texts::kDetailHeaders[i]);
    return header;
}
