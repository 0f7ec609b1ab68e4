#pragma once
// The five-column cell of the condition details: code, description, amount with its unit, the quantity the
// amount refers to and the unit of measure, side by side in 30/30/20/10/10 % of the width. With the identifier
// "header" it is the column header.
#include "kit/table/TableViewCell.h"

namespace kit {
class Label;
}

class PDVAAEEDetailsCell : public kit::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kHeader = QStringLiteral("header");
    static inline const QString kCell = QStringLiteral("Cell");

    explicit PDVAAEEDetailsCell(const QString& reuseIdentifier, QWidget* parent = nullptr);

    QString reuseID() const { return reuseID_; }
    kit::Label* label1() const { return labels_[0]; }
    kit::Label* label2() const { return labels_[1]; }
    kit::Label* label3() const { return labels_[2]; }
    kit::Label* label4() const { return labels_[3]; }
    kit::Label* label5() const { return labels_[4]; }

private:
    QString reuseID_;
    kit::Label* labels_[5] = {};
};
