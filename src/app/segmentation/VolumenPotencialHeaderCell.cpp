/*
 * Builds on the ordinary row cell: the base constructor creates the labels and background, then
 * this one colours the background, turns the grey borders black and writes the fixed titles in
 * white.
 */
#include "app/segmentation/VolumenPotencialHeaderCell.h"

#include "app/common/ZColor.h"
#include "kit/drawing/LayerStyle.h"

QStringList VolumenPotencialHeaderCell::titulos() {
    return {QStringLiteral("Tipo"),     QStringLiteral("Tipo de Envase"),
            QStringLiteral("Segmento"), QStringLiteral("Agrupación Marca"),
            QStringLiteral("Formato"),  QStringLiteral("Volumen Litros/Año")};
}

VolumenPotencialHeaderCell::VolumenPotencialHeaderCell() : VolumenPotencialCell(kHeaderIdentifier) {
    kit::LayerStyle::of(vBackground())->setBackgroundColor(ZColor::greenTervalon());
    setBordes(Qt::black, 0.8);
    setTexts(titulos(), Qt::white);
}
