#pragma once
// The header or footer a table draws for a section title: a grey band in plain tables, grey text over the
// grouped background in grouped ones.
#include "kit/table/TableTypes.h"

#include <QString>
#include <QWidget>

namespace kit {

class TableSectionView : public QWidget {
    Q_OBJECT
public:
    TableSectionView(QString title, TableViewStyle style, bool footer, QWidget* parent = nullptr);

    QString title() const { return title_; }
    // The height the title needs at `width`.
    static int heightFor(const QString& title, TableViewStyle style, bool footer, int width);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    TableViewStyle style_;
    bool footer_;
};

}  // namespace kit
