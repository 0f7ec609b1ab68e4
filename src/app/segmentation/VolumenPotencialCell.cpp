/*
 * Lays out a table row as six bordered labels over a background widget, with column widths shared
 * out by fixed weights. The same width calculation is offered to other views through columna, so
 * their columns can line up with these.
 */
#include "app/segmentation/VolumenPotencialCell.h"

#include "app/common/ZLabel.h"
#include "kit/drawing/LayerStyle.h"

namespace {

// Relative widths of the columns; the litres column is the widest.
constexpr int kPesos[VolumenPotencialCell::kColumnas] = {18, 15, 15, 18, 14, 20};

}  // namespace

VolumenPotencialCell::VolumenPotencialCell(const QString& identifier)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, identifier) {
    // Created before the labels, so that as an earlier sibling it stays behind them.
    vBackground_ = new QWidget(this);
    for (auto*& label : labels_) {
        label = new ZLabel(this);
        label->setTextAlignment(Qt::AlignCenter);
        // A line type such as "Facturado por Distribuidor" takes two lines of its column.
        label->setNumberOfLines(2);
        kit::LayerStyle::of(label)->setBorder(0.8, QColor(Qt::gray));
    }
}

void VolumenPotencialCell::setTexts(const QStringList& texts, const QColor& color) {
    for (int i = 0; i < kColumnas; ++i) {
        // A list shorter than six blanks the remaining columns, so no old text is left behind.
        labels_[i]->setText(i < texts.size() ? texts[i] : QString());
        labels_[i]->changeFontColor(color);
    }
}

QStringList VolumenPotencialCell::texts() const {
    QStringList out;
    for (const auto* label : labels_) out << label->text();
    return out;
}

void VolumenPotencialCell::resizeEvent(QResizeEvent* event) {
    kit::TableViewCell::resizeEvent(event);
    vBackground_->setGeometry(rect());
    for (int i = 0; i < kColumnas; ++i) labels_[i]->setGeometry(columna(i, width(), height()));
}

QRect VolumenPotencialCell::columna(int i, int width, int height) {
    int total = 0;
    for (int p : kPesos) total += p;
    int x = 0;
    for (int c = 0; c < i; ++c) x += width * kPesos[c] / total;
    // The last column takes what integer division left over. At width 520 the first five get 93,
    // 78, 78, 93 and 72, and the last gets 106 instead of 104, so the row is filled to its edge.
    const int w = i == kColumnas - 1 ? width - x : width * kPesos[i] / total;
    return QRect(x, 0, w, height);
}

void VolumenPotencialCell::setBordes(const QColor& color, qreal width) {
    for (auto* label : labels_) kit::LayerStyle::of(label)->setBorder(width, color);
}
