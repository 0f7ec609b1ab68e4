/*
 * Builds table furniture from child widgets, most of whose look comes from the layer style
 * attached to each. The framed box is the shared piece: heading bands lay one per column, and
 * summary cells add one around their value. Widgets are created under the parent they are given,
 * which then owns them, so callers must not keep the returned pointers beyond its life.
 */
#include "app/commterms/CTChrome.h"

#include "app/common/TableUtils.h"
#include "app/common/ZColorSelector.h"
#include "app/config/Edition.h"
#include "kit/controls/ImageView.h"
#include "kit/controls/Label.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/table/TableViewCell.h"

#include <QLinearGradient>

kit::ImageView* CTChrome::recuadro(const QRect& frame, QWidget* parent) {
    auto* box = new kit::ImageView(QImage(), parent);
    box->setGeometry(frame);
    auto* style = kit::LayerStyle::of(box);
    style->setMasksToBounds(true);
    style->setBorder(1, Qt::gray);
    return box;
}

QWidget* CTChrome::vistaGradientTabSub(QWidget* view, const QSize& reference) {
    // The gradient spans the reference's height, not the view's own: with a reference 40 high, the
    // shade at 20 is midway, about 212.
    QLinearGradient gradient(0, 0, 0, reference.height());
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(1, QColor(169, 169, 169));
    auto* style = kit::LayerStyle::of(view);
    style->setBackground(QBrush(gradient));
    style->setCornerRadius(5);
    style->setMasksToBounds(true);
    return view;
}

QWidget* CTChrome::bandaTitulo(const QRect& frame, const QString& titulo, QWidget* parent) {
    auto* band = new QWidget(parent);
    band->setGeometry(frame);
    auto* style = kit::LayerStyle::of(band);
    style->setBackgroundColor(ZColorSelector::colorForTitles());
    style->setCornerRadius(5);
    style->setMasksToBounds(true);
    auto* label = new kit::Label(band);
    label->setGeometry(0, 0, frame.width(), frame.height());
    TableUtils::tituloTab(label, kAppType);
    // Set after the shared title styling so that the size of 24 prevails over any font chosen
    // there.
    label->setFont(ZColorSelector::fontForTextWithSize(24));
    label->setText(titulo);
    return band;
}

QWidget* CTChrome::bandaColumnas(const QRect& frame, const std::vector<Columna>& columnas, QWidget* parent) {
    auto* band = new QWidget(parent);
    band->setGeometry(frame);
    vistaGradientTabSub(band, frame.size());
    // Later siblings stack above earlier ones, so finishing the boxes first keeps each heading
    // above every box.
    for (const auto& c : columnas) recuadro(QRect(c.x, 0, c.ancho, frame.height()), band);
    for (const auto& c : columnas) {
        auto* label = new kit::Label(band);
        label->setGeometry(c.x, 0, c.ancho, frame.height());
        label->setNumberOfLines(1);
        TableUtils::subtituloTab(label);
        label->setText(c.titulo);
    }
    return band;
}

kit::Label* CTChrome::celda(kit::TableViewCell* cell, int x, int ancho, int alto, const QString& texto, bool centrado) {
    auto* label = new kit::Label(cell->contentView());
    // Five points stay free on each side: a column at 100 that is 80 wide gets a label at 105, 70
    // wide.
    label->setGeometry(x + 5, 0, ancho - 10, alto);
    TableUtils::labelsTabForData(label);
    if (centrado) label->setTextAlignment(Qt::AlignCenter);
    label->setAdjustsFontSizeToFitWidth(true);
    label->setText(texto);
    // A text longer than the column at the smallest readable size takes two smaller lines of its box.
    TableUtils::fitInColumn(label, QRect(x + 5, 0, ancho - 10, alto), QRect(x, 0, ancho, alto + 1), label->font(), 10);
    recuadro(QRect(x, 0, ancho, alto + 1), cell);
    return label;
}
