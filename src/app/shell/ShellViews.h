#pragma once
// Small view helpers of the shell: clear and patterned backgrounds, the fade push of both columns, the
// user-interaction switch of overlapping lists, and the direct subviews of a view with a tag.
#include <QBrush>
#include <QColor>
#include <QList>

#include <functional>

class QWidget;

namespace kit {
class NavigationController;
class ViewController;
}  // namespace kit

class ShellViews {
public:
    static constexpr double kFadeSeconds = 0.3;

    // The corporate green of the bars, opaque: a see-through bar would show the patterned background of the
    // columns through it.
    static QColor barTint();

    // No background of its own: what lies under the view shows through.
    static void setClearBackground(QWidget* view);
    static void setBackground(QWidget* view, const QBrush& brush);
    // A fade of the column's look, then the push without the column's own animation.
    static void fadePush(kit::NavigationController* navigation, kit::ViewController* controller);
    // The same fade, with `controller` taking the top one's place in one step: the screen below never shows in
    // between, so it never takes a reappearance for the user coming back to it.
    static void fadeReplaceTop(kit::NavigationController* navigation, kit::ViewController* controller);
    // The same fade, with the column taken down to its last controller that `keep` accepts (never past its root)
    // and `controller` pushed on it, in one step: the screens uncovered on the way never show.
    static void fadePushAbove(kit::NavigationController* navigation, kit::ViewController* controller,
                              const std::function<bool(const kit::ViewController*)>& keep);
    // Touches go to the view (and its subviews) or pass through to what lies under it.
    static void setUserInteractionEnabled(QWidget* view, bool enabled);
    static bool isUserInteractionEnabled(const QWidget* view);
    // The direct subviews of `view` with `tag`, in stacking order.
    static QList<QWidget*> subviewsWithTag(QWidget* view, int tag);
};
