#pragma once
// The widget that draws a bar button item in a navigation bar: bordered, done or back-arrow shaped, with
// a title or an image, tinted like its bar. A tap triggers the item.
#include "kit/controller/BarButtonItem.h"

#include <QAbstractButton>
#include <QColor>
#include <QPointer>

namespace kit {

class BarButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kHeight = 30;

    // A button for `item`; with no item it is a back button that shows `title`.
    BarButton(BarButtonItem* item, QColor tint, QWidget* parent = nullptr);
    static BarButton* backButton(const QString& title, QColor tint, QWidget* parent = nullptr);

    BarButtonItem* item() const { return item_; }
    bool isBackButton() const { return back_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<BarButtonItem> item_;
    QColor tint_;
    bool back_ = false;
};

}  // namespace kit
