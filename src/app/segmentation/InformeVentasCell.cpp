/*
 * Lays out a report row as three stacked bands: category columns, month titles and month values.
 * The constructor creates the labels once, and the setters only change texts and visibility.
 * setMeses() opens or collapses the lower bands through ctScTitleHeight_, which layoutBands() then
 * turns into geometry, as it does again on each resize.
 */
#include "app/segmentation/InformeVentasCell.h"

#include "app/common/ZLabel.h"
#include "app/segmentation/VolumenPotencialCell.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/drawing/LayerStyle.h"

#include <algorithm>

QStringList InformeVentasCell::meses() {
    return {QStringLiteral("Enero"),      QStringLiteral("Febrero"), QStringLiteral("Marzo"),     QStringLiteral("Abril"),
            QStringLiteral("Mayo"),       QStringLiteral("Junio"),   QStringLiteral("Julio"),     QStringLiteral("Agosto"),
            QStringLiteral("Septiembre"), QStringLiteral("Octubre"), QStringLiteral("Noviembre"), QStringLiteral("Diciembre")};
}

InformeVentasCell::InformeVentasCell() : kit::TableViewCell(kit::TableViewCellStyle::Default, kIdentifier) {
    vBackgroundData_ = new QWidget(this);
    vBackgroundMonth_ = new QWidget(this);
    vBackgroundQuantity_ = new QWidget(this);
    for (auto*& label : columnas_) {
        label = new ZLabel(vBackgroundData_);
        label->setTextAlignment(Qt::AlignCenter);
        kit::LayerStyle::of(label)->setBorder(0.8, QColor(Qt::gray));
    }
    scTitle_ = new kit::SegmentedControl(meses(), vBackgroundMonth_);
    scTitle_->setEnabled(false);
    for (auto*& label : meses_) {
        label = new ZLabel(vBackgroundQuantity_);
        label->setTextAlignment(Qt::AlignCenter);
        // Each value in a frame of its own.
        kit::LayerStyle::of(label)->setBorder(0.8, QColor(Qt::gray));
    }
    // A new cell starts collapsed; this also gives the bands their first geometry.
    setMeses(std::nullopt);
}

void InformeVentasCell::setDatos(const QStringList& texts) {
    for (std::size_t i = 0; i < columnas_.size(); ++i) {
        // value() gives an empty string past the end of the list, so a short list blanks the
        // remaining columns.
        columnas_[i]->setText(texts.value(static_cast<int>(i)));
        columnas_[i]->changeFontColor(Qt::black);
    }
}

QStringList InformeVentasCell::datos() const {
    QStringList out;
    for (const auto* label : columnas_) out << label->text();
    return out;
}

void InformeVentasCell::setMeses(const std::optional<QStringList>& values) {
    // The title height doubles as the expanded flag that expandida() tests. A list that is present
    // but empty still expands the row, with twelve blank values.
    ctScTitleHeight_ = values ? kAlturaTitulos : 0;
    vBackgroundMonth_->setVisible(values.has_value());
    vBackgroundQuantity_->setVisible(values.has_value());
    for (std::size_t i = 0; i < meses_.size(); ++i) {
        meses_[i]->setText(values ? values->value(static_cast<int>(i)) : QString());
        meses_[i]->changeFontColor(Qt::black);
    }
    layoutBands();
}

QStringList InformeVentasCell::valoresMeses() const {
    QStringList out;
    // A collapsed row gives an empty list, not twelve empty strings.
    if (!expandida()) return out;
    for (const auto* label : meses_) out << label->text();
    return out;
}

void InformeVentasCell::resizeEvent(QResizeEvent* event) {
    kit::TableViewCell::resizeEvent(event);
    layoutBands();
}

void InformeVentasCell::layoutBands() {
    const int w = width();
    vBackgroundData_->setGeometry(0, 0, w, kAlturaCerrada);
    for (std::size_t i = 0; i < columnas_.size(); ++i)
        columnas_[i]->setGeometry(VolumenPotencialCell::columna(static_cast<int>(i), w, kAlturaCerrada));
    vBackgroundMonth_->setGeometry(0, kAlturaCerrada, w, ctScTitleHeight_);
    scTitle_->setGeometry(0, 0, w, ctScTitleHeight_);
    const int y = kAlturaCerrada + ctScTitleHeight_;
    // An open row of 110 has its values at y = 45 + 28 = 73 with a height of 37. The max() keeps
    // the height from going negative while the cell is still lower than y.
    vBackgroundQuantity_->setGeometry(0, y, w, std::max(0, height() - y));
    const int n = static_cast<int>(meses_.size());
    for (int i = 0; i < n; ++i) {
        // Both edges come from the full width, so rounding leaves no gaps and the last label ends
        // exactly at w. With w = 500 the first label spans 0 to 41 and the second 41 to 83.
        const int x = w * i / n;
        meses_[static_cast<std::size_t>(i)]->setGeometry(x, 0, w * (i + 1) / n - x, vBackgroundQuantity_->height());
    }
}
