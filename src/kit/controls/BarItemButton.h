#pragma once
// The button that shows a bar button item in a toolbar: plain (text or image), bordered (a bezel in the
// bar's tint) or done (a blue bezel).
#include "kit/controller/BarButtonItem.h"
#include "kit/controls/Control.h"

#include <QPointer>

namespace kit {

class BarItemButton : public Control {
    Q_OBJECT
public:
    BarItemButton(BarButtonItem* item, QWidget* parent);

    BarButtonItem* item() const { return item_; }
    void setTint(const QColor& tint);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool bordered() const;
    QPointer<BarButtonItem> item_;
    QColor tint_;
};

}  // namespace kit
