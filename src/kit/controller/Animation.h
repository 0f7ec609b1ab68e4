#pragma once
// The one place that decides how long the kit's animations last. Tests set the scale to zero: every
// animation then reaches its end state synchronously and its completion still runs, in order.
#include <QByteArray>
#include <QEasingCurve>
#include <QVariant>
#include <functional>

class QAbstractAnimation;
class QObject;

namespace kit {

class Animation {
public:
    // Durations of the system's own transitions, in seconds (before scaling).
    static constexpr double kNavigationTransition = 0.3;
    static constexpr double kFade = 0.3;
    static constexpr double kModalTransition = 0.4;
    static constexpr double kPopover = 0.2;
    static constexpr double kAlert = 0.2;
    static constexpr double kRowAnimation = 0.3;
    static constexpr double kSelectionFade = 0.3;

    // 1 plays animations as designed; 0 makes them instant (tests).
    static double durationScale();
    static void setDurationScale(double scale);
    static bool isInstant() { return durationScale() <= 0.0; }
    // A duration of the design in seconds, scaled, in milliseconds.
    static int milliseconds(double seconds);

    // Starts `animation` (the kit deletes it when it stops) and calls `done` once it has finished. When
    // animations are instant the end state is reached and `done` runs before this returns.
    static void start(QAbstractAnimation* animation, std::function<void()> done = {});
    // Animates one property of `target` from its current value to `to`.
    static void animate(QObject* target, const QByteArray& property, const QVariant& to, double seconds,
                        std::function<void()> done = {}, QEasingCurve curve = QEasingCurve::InOutQuad);

    // Makes animations instant for its lifetime (tests).
    class Instant {
    public:
        Instant() : previous_(durationScale()) { setDurationScale(0.0); }
        ~Instant() { setDurationScale(previous_); }
        Instant(const Instant&) = delete;
        Instant& operator=(const Instant&) = delete;

    private:
        double previous_;
    };
};

}  // namespace kit
