#include "kit/table/FingerScroll.h"

#include "kit/gesture/WheelTravel.h"

namespace kit {

FingerScroll::FingerScroll(Qt::Orientation axis, std::function<int()> offset, std::function<void(int)> setOffset)
    : axis_(axis), offset_(std::move(offset)), setOffset_(std::move(setOffset)) {}

bool FingerScroll::press(const QPoint& pos, qint64 timestampMs) {
    const bool stopped = flick_.isCoasting();
    flick_.stop();
    pressPos_ = lastPos_ = pos;
    pressOffset_ = offset_();
    velocity_.clear();
    velocity_.add(timestampMs, pos);
    return stopped;
}

void FingerScroll::track(const QPoint& pos, qint64 timestampMs) {
    lastPos_ = pos;
    velocity_.add(timestampMs, pos);
}

void FingerScroll::follow(const QPoint& pos) { setOffset_(pressOffset_ - along(pos - pressPos_)); }

void FingerScroll::release(qint64 timestampMs, std::function<void()> rested) {
    // The release counts where the last move was: a finger that rested before it lifted has no speed, and a
    // release sent from far away to end the touch (a recogniser took it) flicks nothing.
    velocity_.add(timestampMs, lastPos_);
    const QPointF v = velocity_.velocity();
    const QPointF speed = axis_ == Qt::Vertical ? QPointF(0, v.y()) : QPointF(v.x(), 0);
    const bool coasting = flick_.start(
        speed,
        [this](QPointF delta) {
            const int before = offset_();
            setOffset_(before - along(delta));
            return offset_() != before;
        },
        rested);
    if (!coasting && rested) rested();
}

bool FingerScroll::wheel(const QWheelEvent& event, int line) {
    if (event.modifiers() & Qt::ControlModifier) return false;
    const QPoint travel = wheelTravel(event, line);
    const int by = axis_ == Qt::Vertical ? travel.y() : (travel.x() != 0 ? travel.x() : travel.y());
    if (by == 0) return false;
    flick_.stop();
    const int before = offset_();
    setOffset_(before - by);
    return offset_() != before;
}

}  // namespace kit
