#include "app/actions/ZCeldaAccionCell.h"

#include "app/actions/AccionReglas.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZLabel.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

ZCeldaAccionCell::ZCeldaAccionCell(kit::TableViewCellStyle style, const QString& reuseIdentifier, QWidget* parent)
    : kit::TableViewCell(style, reuseIdentifier, parent) {}

kit::Label* ZCeldaAccionCell::etiqueta(const QRect& frame) {
    auto* label = new ZLabel(frame, false, this);
    label->show();
    return label;
}

kit::Label* ZCeldaAccionCell::ajustada(const QRect& frame, const std::optional<QString>& texto, int tamano, int lineas,
                                       bool gris) {
    kit::Label* label = etiqueta(frame);
    if (!texto) {
        label->setText(QString());
        return label;
    }
    label->setFont(tamaFuenteParaTexto(*texto, *label, tamano));
    label->setNumberOfLines(lineas);
    label->setLineBreakMode(lineas == 2 ? kit::Label::LineBreakMode::WordWrap : kit::Label::LineBreakMode::Clip);
    label->setTextColor(gris ? ZColorSelector::colorForGreyedText() : QColor(Qt::black));
    label->setText(*texto);
    return label;
}

// The name, type and status frames are 30 points high but start 20 points apart, so their centred lines (23 and
// 21 points high) would run over each other: each goes right below the text above it instead. The name is
// fitted to its 30 points first, so the three end above the validity line.
void ZCeldaAccionCell::apilar() {
    int y = 5;
    for (kit::Label* label : {nombre_.data(), tipo_.data(), estatus_.data()}) {
        if (!label) continue;
        const int linea = static_cast<int>(std::ceil(QFontMetricsF(label->font()).height()));
        const int texto = label->text().isEmpty() ? linea : label->sizeThatFits(QSize(label->width(), 0)).height();
        const int alto = std::min(texto, label->height());
        label->setGeometry(label->x(), y, label->width(), alto);
        y += alto;
    }
}

void ZCeldaAccionCell::setNombre(const std::optional<QString>& nombre) {
    nombre_ = ajustada(QRect(10, 5, 300, 30), nombre, 20, 2, false);
    apilar();
}

void ZCeldaAccionCell::setTipo(const std::optional<QString>& tipo) {
    tipo_ = ajustada(QRect(20, 25, 300, 30), tipo, 18, 0, true);
    apilar();
}

void ZCeldaAccionCell::setEstatus(const std::optional<QString>& estatus) {
    estatus_ = ajustada(QRect(20, 45, 300, 30), estatus, 18, 0, true);
    apilar();
}

void ZCeldaAccionCell::setIntervaloFecha(const std::optional<mobile::Date>& inicio, const std::optional<mobile::Date>& fin) {
    kit::Label* label = etiqueta(QRect(20, 70, 300, 30));
    label->setFont(ZColorSelector::fontForTextWithSize(14));
    // Both dates must show whole: the line shrinks rather than losing the end date.
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumFontSize(9);
    label->setTextColor(Qt::black);
    label->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setText(AccionReglas::textoValidez(inicio, fin));
}

QFont ZCeldaAccionCell::tamaFuenteParaTexto(const QString& texto, const kit::Label& contenedor, int tamaFuente) {
    int s = tamaFuente;
    while (s > 0) {
        const QFontMetrics metrics(ZColorSelector::fontForTextWithSize(s));
        const QRect medido = metrics.boundingRect(QRect(0, 0, contenedor.width(), 10000), Qt::TextWordWrap, texto);
        if (medido.height() <= contenedor.height()) break;
        --s;
    }
    return ZColorSelector::fontForTextWithSize(s);
}
