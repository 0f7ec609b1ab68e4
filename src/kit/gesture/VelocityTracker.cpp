/*
 * Keeps timed positions and derives a velocity from the newest one and the oldest within kWindowMs
 * of it, ignoring those in between.
 */
#include "kit/gesture/VelocityTracker.h"

namespace kit {

void VelocityTracker::add(qint64 timestampMs, const QPointF& position) {
    samples_.emplace_back(timestampMs, position);
    while (samples_.size() > 2 && samples_.back().first - samples_.front().first > 4 * kWindowMs) samples_.pop_front();
}

QPointF VelocityTracker::velocity() const {
    if (samples_.size() < 2) return {};
    const auto& last = samples_.back();
    // The oldest sample inside the window before the last one.
    const std::pair<qint64, QPointF>* first = nullptr;
    for (const auto& s : samples_) {
        if (last.first - s.first <= kWindowMs && &s != &last) {
            first = &s;
            break;
        }
    }
    // No earlier sample in the window means the finger rested; equal timestamps would divide by
    // zero.
    if (!first || last.first <= first->first) return {};
    const double seconds = static_cast<double>(last.first - first->first) / 1000.0;
    // 30 points in 60 ms give 500 points per second.
    return (last.second - first->second) / seconds;
}

}  // namespace kit
