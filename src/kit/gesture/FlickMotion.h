#pragma once
// The coast after a flick: content let go at a speed goes on and slows down as a tablet's list does, until it
// rests or meets its end. Its steps run on the process timers, so a virtual clock drives them in tests; with
// instant animations it comes to rest at once.
#include <QPointF>
#include <functional>
#include <memory>

namespace foundation {
class Timer;
}

namespace kit {

class FlickMotion {
public:
    // Moves the content by `delta`, the way the finger went; answers false when it could go no further that way.
    using Step = std::function<bool(QPointF delta)>;

    // Speed kept per millisecond of the coast.
    static constexpr double kDeceleration = 0.998;
    // Below this (points per second) a release is no flick, and a coast ends.
    static constexpr double kMinimumSpeed = 20;
    static constexpr double kMaximumSpeed = 8000;

    FlickMotion();
    ~FlickMotion();
    FlickMotion(const FlickMotion&) = delete;
    FlickMotion& operator=(const FlickMotion&) = delete;

    // Starts a coast at the finger's `velocity` at the release (points per second); `done` runs once it rests.
    // Returns whether there is a coast at all.
    bool start(QPointF velocity, Step step, std::function<void()> done = {});
    // Ends a coast where it is (a finger came down on it), without `done`.
    void stop();
    bool isCoasting() const { return static_cast<bool>(timer_); }

    // How far a coast at `velocity` goes before it rests.
    static QPointF distance(QPointF velocity);

private:
    void tick();
    void finish();

    QPointF velocity_;
    QPointF travelled_;
    double startMs_ = 0;
    Step step_;
    std::function<void()> done_;
    std::unique_ptr<foundation::Timer> timer_;
    // A step may take the content's owner, and this with it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace kit
