#pragma once
// The corporate title bar of the activity screens: a green navigation bar with a black border and its title.
#include <QRect>
#include <QString>

class QWidget;
namespace kit {
class NavigationBar;
class NavigationItem;
}  // namespace kit

class ActivityBars {
public:
    ActivityBars() = delete;
    static kit::NavigationBar* titleBar(QWidget* parent, const QRect& frame, const QString& title,
                                        kit::NavigationItem** item = nullptr);
};
