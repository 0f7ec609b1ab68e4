#pragma once
// The header of the volume table (and of the monthly report): the six column titles on the corporate green.
#include "app/segmentation/VolumenPotencialCell.h"

class VolumenPotencialHeaderCell : public VolumenPotencialCell {
    Q_OBJECT
public:
    static inline const QString kHeaderIdentifier = QStringLiteral("VolumenPotencialHeaderCell");
    static QStringList titulos();

    VolumenPotencialHeaderCell();
};
