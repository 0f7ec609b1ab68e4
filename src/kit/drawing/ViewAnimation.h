#pragma once
// Block animations of views: the changes made through the setters below inside `changes` are animated
// from their current values to the new ones, then `completion` runs (finished false when a later animation
// of the same property took over). Outside an animation block the setters change the view at once.
// Durations pass through kit::Animation, so with animations instant (tests) the end state is reached and
// the completion has run before animate() returns.
//
//     kit::ViewAnimation::animate(0.5, [&] { kit::ViewAnimation::setAlpha(block, 0); },
//                                 [&](bool) { block->deleteLater(); });
#include <QColor>
#include <QPoint>
#include <QRect>
#include <functional>

class QWidget;

namespace kit {

class ViewAnimation {
public:
    enum class Curve { EaseInOut, EaseIn, EaseOut, Linear };
    using Completion = std::function<void(bool finished)>;

    static void animate(double duration, const std::function<void()>& changes, Completion completion = {});
    static void animate(double duration, double delay, Curve curve, const std::function<void()>& changes,
                        Completion completion = {});

    // Animatable properties of any widget.
    static void setAlpha(QWidget* view, qreal alpha);
    static qreal alpha(const QWidget* view);
    static void setFrame(QWidget* view, const QRect& frame);
    static void setCenter(QWidget* view, const QPoint& center);
    static void setBackgroundColor(QWidget* view, const QColor& color);
    static QColor backgroundColor(const QWidget* view);

    // True while the calling code runs inside `changes`.
    static bool isRecording();
    // Running animations (tests, and views that must not be touched mid-flight).
    static int runningCount();
};

}  // namespace kit
