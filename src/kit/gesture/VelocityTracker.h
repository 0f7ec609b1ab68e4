#pragma once
// The speed of a finger from its last moves: points per second over the last moments before the newest sample,
// zero when it rested there. Timestamps are those of the input events.
#include <QPointF>
#include <deque>
#include <utility>

namespace kit {

class VelocityTracker {
public:
    static constexpr int kWindowMs = 100;

    void clear() { samples_.clear(); }
    void add(qint64 timestampMs, const QPointF& position);
    QPointF velocity() const;

private:
    std::deque<std::pair<qint64, QPointF>> samples_;
};

}  // namespace kit
