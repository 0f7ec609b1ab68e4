#pragma once
// A 44-point bar of BarButtonItems laid out left to right: flexible spaces share the room that is left,
// fixed spaces take their width, custom views keep their size, titled and image items become buttons.
#include <QColor>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace kit {

class BarButtonItem;

class Toolbar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 44;
    enum class BarStyle { Default, Black };

    explicit Toolbar(QWidget* parent = nullptr);
    ~Toolbar() override;

    QList<BarButtonItem*> items() const;
    // The toolbar does not own the items; an item that is destroyed drops out.
    void setItems(const QList<BarButtonItem*>& items, bool animated = false);

    QColor tintColor() const { return tint_; }
    void setTintColor(const QColor& color);
    BarStyle barStyle() const { return style_; }
    void setBarStyle(BarStyle style);
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent);
    void setBackgroundImage(const QImage& image);

    // The widget that shows `item` (its button, or its custom view); null for spaces.
    QWidget* viewForItem(const BarButtonItem* item) const;
    QSize sizeHint() const override { return QSize(320, kHeight); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void relayout();

    struct Entry {
        QPointer<BarButtonItem> item;
        QPointer<QWidget> view;
        bool ownsView = false;
    };
    QList<Entry> entries_;
    QColor tint_;
    BarStyle style_ = BarStyle::Default;
    bool translucent_ = false;
    QImage background_;
};

}  // namespace kit
