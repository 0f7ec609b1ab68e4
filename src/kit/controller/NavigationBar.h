#pragma once
// The 44-point bar over a navigation stack (or standing alone, as a screen's own bar): the top item's title
// centred (or its title view), its bar items on each side and a back button to the item below it.
#include "kit/controller/NavigationItem.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <utility>

class QAbstractButton;

namespace kit {

class BarButton;

class NavigationBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 44;
    static constexpr int kTitlePixelSize = 17;

    explicit NavigationBar(QWidget* parent = nullptr);
    ~NavigationBar() override;

    // The items, bottom first; the bar owns those nobody else owns. A bar with no items shows one of its own.
    QList<NavigationItem*> items() const;
    void setItems(const QList<NavigationItem*>& items, bool animated = false);
    void pushNavigationItem(NavigationItem* item, bool animated = false);
    void popNavigationItem(bool animated = false);
    NavigationItem* topItem();
    NavigationItem* backItem() const;

    QColor tintColor() const { return tint_; }
    void setTintColor(const QColor& tint);
    // What the back button reads when the item below has neither back item nor title.
    static QString defaultBackTitle();
    // The look of every bar not given its own: the application's style, set once at launch on the main thread.
    // An invalid colour goes back to the kit's.
    static void setAppearanceBarTintColor(const QColor& tint);
    static void setAppearanceTitleColor(const QColor& color);
    static QColor appearanceBarTintColor();
    static QColor appearanceTitleColor();

    // The widgets now shown (tests tap them).
    QAbstractButton* backButton() const;
    QWidget* widgetForItem(const BarButtonItem* item) const;
    QString shownTitle() const;

Q_SIGNALS:
    // The back button was tapped.
    void backRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void relayout();
    void scheduleRebuild();

    QList<QPointer<NavigationItem>> items_;
    NavigationItem* ownItem_ = nullptr;
    QColor tint_;
    QPointer<BarButton> back_;
    QList<QPointer<QWidget>> left_;
    QList<QPointer<QWidget>> right_;
    QList<std::pair<QPointer<BarButtonItem>, QPointer<QWidget>>> shownCustom_;
    QPointer<QWidget> titleView_;
    QRect titleRect_;
};

}  // namespace kit
