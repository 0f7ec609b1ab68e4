#pragma once
// A row of the volume table: six bordered columns (type, container, segment, brand grouping, format, litres).
#include "kit/table/TableViewCell.h"

#include <QColor>
#include <QStringList>

class ZLabel;

class VolumenPotencialCell : public kit::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("VolumenPotencialCell");
    static constexpr int kColumnas = 6;

    explicit VolumenPotencialCell(const QString& identifier = kIdentifier);

    // The six texts, in column order, in one colour.
    void setTexts(const QStringList& texts, const QColor& color);
    QStringList texts() const;
    QWidget* vBackground() const { return vBackground_; }
    // Borders of the column labels (grey in rows, black in the header).
    void setBordes(const QColor& color, qreal width);
    // The frame of column i in a band of that size (the monthly report lines its columns up with the table's).
    static QRect columna(int i, int width, int height);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* vBackground_ = nullptr;
    ZLabel* labels_[kColumnas] = {};
};
